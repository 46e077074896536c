#pragma once

#include <QIcon>

struct CommandEntry;
class QStyle;

// The icon of a command on a toolbar: the style's standard icon where the
// table names one, else a small drawing for the chart commands that have
// one (summary alignment, connectors), else none (the button shows text).
QIcon CommandIcon(const CommandEntry& entry, const QStyle& style);
