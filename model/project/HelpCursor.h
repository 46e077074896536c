#pragma once

#include <Qt>

// The hand cursor shown over hyperlinks. Windows programs borrowed it from
// the help program; Qt has it built in, so this never fails.
inline Qt::CursorShape LoadWinHelpIcon()
{
    return Qt::PointingHandCursor;
}
