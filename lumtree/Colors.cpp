/*
 * Turns a chart colour value into the QColor to paint, first resolving the none and default values
 * and then applying the display mode.
 */
#include "lumtree/Colors.h"

#include "lumtree/LumTreeMessages.h"

QColor FromRgb(LtColor c)
{
    auto v = static_cast<std::uint32_t>(c);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

QColor CLtColorMode::operator()(LtColor c, LtColorRole role) const
{
    // Tested ahead of the mode, since monochrome would otherwise turn an unpainted fill white.
    if (c == LT_COLOR_NONE)
        return QColor(Qt::transparent);
    QColor color = c == LT_COLOR_DEFAULT ? (role == LtColorRole::Fill ? QColor(Qt::white) : QColor(Qt::black))
                                         : FromRgb(c);
    if (mode == LTDM::MONOCHROME) {
        if (role == LtColorRole::Fill)
            return QColor(Qt::white);
        return color == QColor(Qt::white) ? QColor(Qt::white) : QColor(Qt::black);
    }
    if (mode == LTDM::GREY) {
        // Pure red, 255, becomes grey 87.
        int grey = qGray(color.rgb());
        return QColor(grey, grey, grey);
    }
    return color;
}
