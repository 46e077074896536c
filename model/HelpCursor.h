#pragma once

#include <Qt>

// The hand cursor shown over hyperlinks. The program used to copy it out of
// the system's help program; Qt has it built in, so this never fails.
inline Qt::CursorShape LoadWinHelpIcon()
{
    return Qt::PointingHandCursor;
}
