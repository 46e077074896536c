#pragma once

#include "lumtree/LumTreeLineCodes.h"

#include <QImage>
#include <QSize>

#include <span>

// Image strips for image pickers that choose an arrow head: one image per
// arrow style and size, drawn by the chart's own arrow drawing, so the
// picker shows what the chart will draw. Images run through the styles for
// the first size, then again for the next: the image of style k at size s is
// k + styles.size() * s.
//
// Example: the dependency arrow picker offers the outline, thin, fat and delta
// heads (styles 9, 11, 13, 15) at sizes 144, 180 and 240: twelve images of
// 23 by 17, index 6 the fat head at 180. Load it with
// `picker.SetImages(ArrowImageStrip(styles, sizes), 23, 17, 4)`.
QImage ArrowImageStrip(std::span<const LtArrowHead> styles, std::span<const int> sizes,
                       QSize image = QSize(23, 17));
