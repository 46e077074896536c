#pragma once

#include <QIcon>

// Tessival's own icon, for the main window and the chart windows: a small
// tree chart, one box over three joined by their lines. Drawn, so that it
// needs no image files or image plug-ins.
QIcon ProgramIcon();
