#pragma once

#include "lumtree/LumTreeBoxCodes.h"
#include "lumtree/LumTreeLineCodes.h"
#include "lumtree/LumTreeRecords.h"
#include "lumtree/LumTreeTypes.h"

#include <QString>

#include <cstdint>

// Records of the style messages: box border and edges, connectors, box
// grids and fonts. Lengths are chart units; a negative length where a
// percentage is allowed is a percentage of the box (-25 is 25%).

// Line styles shared by borders, edges, lines and cell edges.
namespace LTLS {
constexpr std::int32_t SOLID = 0, DASH = 1, DOT = 2, DASHDOT = 3, DASHDOTDOT = 4, NONE = 5;
}

// Box format (LTM_GETITEMFORMAT / LTM_SETITEMFORMAT).
namespace LTBF {
constexpr std::uint32_t SHAPE = 1, WIDTH = 2, STYLE = 4, COLOR = 8, FILL = 16, SHADOWCOLOR = 32,
                        SHADOWDEPTH = 64, SHADOWDIR = 128, ALL = 255;
}
struct LumTreeBoxFormat {
    std::uint32_t mask = 0;
    LtBoxShape shape = LtBoxShape::Rectangle;
    std::int32_t width = 0;
    std::int32_t style = LTLS::SOLID;
    std::int32_t shadowDepth = 0;
    LtShadowDirection shadowDir = LtShadowDirection::None;
    LtColor color = 0;
    LtColor shadowColor = 0;
    LtColor fill = 0xFFFFFF;
};

// One side of the box (LTM_GETITEMEDGE / LTM_SETITEMEDGE); `part` is the
// side's part code (`EdgePartOf`).
namespace LTEF {
constexpr std::uint32_t SHAPE = 1, WIDTH = 2, STYLE = 4, DEPTH = 8, COLOR = 16, FILL = 32, ALL = 63;
}
struct LumTreeEdgeFormat {
    std::int32_t part = EdgePartOf(LtSide::Top);
    std::uint32_t mask = 0;
    LtEdgeShape shape = LtEdgeShape::None;
    std::int32_t width = 0;
    std::int32_t style = LTLS::SOLID;
    std::int32_t depth = 0;        // how far the shape stands out; negative: percent of the side
    LtColor color = 0;
    LtColor fill = 0xFFFFFF;
};

struct LumTreeLineFormat {
    LtColor color = 0;
    std::int32_t style = LTLS::SOLID;
    std::int32_t width = 0;
    LumTreeArrow fromArrow;
    LumTreeArrow toArrow;
};

// Connector (LTM_GETITEMCONNECTOR / LTM_SETITEMCONNECTOR): mask bits in
// record order, path 0x1 up to the common line's to arrow 0x20000.
namespace LTCF {
constexpr std::uint32_t PATH = 0x1, CORNERSTYLE = 0x2, CORNERSIZE = 0x4;
constexpr std::uint32_t IN_LINE = 0x8 * 0x1F;          // five bits from 0x8
constexpr std::uint32_t OUT_LINE = 0x100 * 0x1F;       // five bits from 0x100
constexpr std::uint32_t COMMON_LINE = 0x2000 * 0x1F;   // five bits from 0x2000
constexpr std::uint32_t ALL = 0x3FFFF;
} // namespace LTCF
struct LumTreeConnector {
    std::uint32_t mask = 0;
    LtConnectorPath path = LtConnectorPath::DropStem;
    LtCornerStyle cornerStyle = LtCornerStyle::RightAngle;
    std::int32_t cornerSize = 60;
    LumTreeLineFormat inLine;
    LumTreeLineFormat outLine;
    LumTreeLineFormat commonLine;
};

// LTM_SETGRID: size, framed range and the diagonal flag.
struct LumTreeGridRecord {
    std::int32_t rows = 1;
    std::int32_t columns = 1;
    std::int32_t framedLeft = 0;
    std::int32_t framedTop = 0;
    std::int32_t framedRight = 0;
    std::int32_t framedBottom = 0;
    std::int32_t diagonal = 1;
};

// One cell edge: colour, width, style.
struct LumTreeCellEdge {
    LtColor color = 0;
    std::int32_t width = 0;
    std::int32_t style = LTLS::NONE;
};

// LTM_SETGRIDCELL.
struct LumTreeCellRecord {
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t textIndex = -1;   // entry of the item's tab-separated text; below 0 none
    LtCellType type = LtCellType::Text;
    LtAlign hAlign = LtAlign::Centre;
    LtAlign vAlign = LtAlign::Centre;
    std::int32_t font = 0;
    LtColor fill = LT_COLOR_NONE;
    LtColor color = 0;
    LtColor barColor = 0;
    std::int32_t barIndex = -1;    // entry whose number (a percentage) fills the bar; below 0 none
    LtBarEdge barEdge = LtBarEdge::Left;
    std::int32_t padTop = 20;
    std::int32_t padLeft = 20;
    std::int32_t padBottom = 20;
    std::int32_t padRight = 20;
    std::int32_t charLength = 0;   // text: at most this many characters; wrapped text: line length
    LumTreeCellEdge top;
    LumTreeCellEdge left;
    LumTreeCellEdge bottom;
    LumTreeCellEdge right;
};

// LTM_SETGRIDROW / LTM_SETGRIDCOLUMN.
struct LumTreeRowRecord {
    std::int32_t index = 0;
    std::int32_t unused = 0;
    std::int32_t stretch = 0;
};

// LTM_MERGEGRIDCELLS: the origin cell and the range it covers.
struct LumTreeMergeRecord {
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t firstRow = 0;
    std::int32_t firstColumn = 0;
    std::int32_t lastRow = 0;
    std::int32_t lastColumn = 0;
};

// LTM_SETFONT: a logical font. `height` is the size in points, negative
// (-8 is 8 points); escapement -900 or 900 turns the text by 90 degrees.
struct LumTreeLogFont {
    std::int32_t height = -8;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 1;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    QString faceName = QStringLiteral("Arial");
};
