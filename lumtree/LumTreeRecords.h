#pragma once

#include "lumtree/LumTreeLineCodes.h"
#include "lumtree/LumTreeMessages.h"
#include "lumtree/LumTreeTypes.h"

#include <cstdint>

class QPainter;
class QPaintDevice;
class QString;
class QWidget;

// Records of the chart control's messages, with their fields in the order
// the messages define them. Records live on the sender's stack for the call;
// pointers inside them are only read or written during the call.

// One item's fields; `mask` (LTIF) says which fields are read on a set and
// filled on a get. On a set `text` is read (null reads as empty); on a get
// the control assigns the text into the caller's string, so no pointer into
// the control ever leaves it.
struct LumTreeItem {
    std::uint32_t mask = 0;
    LumTreeHandle item = 0;
    std::int32_t state = 0;          // LTIS bits
    QString* text = nullptr;         // not owned
    std::int32_t reserved16 = 0;
    std::int32_t data = 0;           // the task index
    std::int32_t heightGroup = -1;   // custom value 1: boxes of one group >= 0 share their height
    std::int32_t widthGroup = -1;    // custom value 2: ... and their width
    std::int32_t boxKind = 0;        // the grid the box shows
    std::int32_t connectorIn = LTCP::CENTRE;   // where connectors enter
    std::int32_t connectorOut = LTCP::CENTRE;  // where they leave
    std::int32_t summaryAlign = LTSA::CENTRE;  // over the subtasks
    std::int32_t alignMode = LTAM::BOXNEAREST; // along the level axis
    std::int32_t stem = -50;         // stem of listed children: negative percent of the box, else units
    std::int32_t drop = 360;         // drop from the box to its first listed child
    std::int32_t siblingOffset = 180; // space before the box along the sibling axis
    std::int32_t levelOffset = 0;     // offset along the level axis while alignMode is INDEPENDENT
    std::int32_t connectorAlign = 0; // 1: the children's connector bar lines up with the row's
    std::int32_t arrangement = LTAR::ACROSS; // of the children under the box
    std::int32_t textValue1 = 0;
    std::int32_t textValue2 = 0;
    std::int32_t reserved84 = 0;
    std::int32_t reserved88 = 0;
    std::int32_t collate = 0;        // 1 collated leaf; on the chart-grid item: the grid mode
};

// Insert record: parent (LTI_ROOT for the top level), insert-after item
// (LTI_LAST, LTI_FIRST or a sibling), then the item.
struct LumTreeInsertItem {
    LumTreeHandle parent = LTI_ROOT;
    LumTreeHandle insertAfter = LTI_LAST;
    LumTreeItem item;
};

struct LumTreeChartAttrs {
    std::uint32_t mask = 0;         // LTCA
    std::int32_t network = 0;       // 1: the program places the boxes
    std::int32_t value = 0;         // kept for the program
    std::int32_t pageDisplay = 0;   // 1: page breaks are shown
    std::int32_t hSpacing = 0;      // between boxes across, chart units
    std::int32_t vSpacing = 0;      // between levels, chart units
    LtColor background = LT_COLOR_DEFAULT;
};

// Page geometry in twips; all six sizes 0 means no page grid.
struct LumTreePageLayout {
    std::uint32_t mask = 0;          // LTPL
    std::int32_t firstWidth = 0;     // width left on the first page
    std::int32_t firstHeight = 0;
    std::int32_t pageWidth = 0;
    std::int32_t pageHeight = 0;
    std::int32_t lastWidth = 0;      // width on the last page
    std::int32_t lastHeight = 0;
    std::int32_t hPlacement = 0;     // PagePlacement code
    std::int32_t vPlacement = 0;     // PagePlacement code
    std::int32_t adjust = 0;         // 1: boxes move off page breaks
    std::int32_t pageImage = 0;      // set alone with LTPL::PAGEIMAGE
    LtColor breakColor = 0xC0C0C0;
    std::int32_t lineSetting = 5;    // clearance kept from a page break when adjusting, in points
    std::int32_t lastValue = 0;
};

// One arrow head: its shape, size in chart units, colours.
struct LumTreeArrow {
    LtArrowHead style = LtArrowHead::None;
    std::int32_t size = 144;
    LtColor color = 0;
    LtColor background = 0;
};

// One dependency line of the network layout.
struct LumTreeLine {
    LumTreeHandle predecessor = 0;
    LumTreeHandle successor = 0;
    std::int32_t hasPoints = 0;
    LtCornerStyle cornerStyle = LtCornerStyle::RightAngle;
    std::int32_t cornerSize = 60;
    const QString* label = nullptr;      // not owned; null: no label
    LumTreePoint anchor;                 // where the label stands
    std::int32_t anchorCode = LTTA::BOTTOM | LTTA::CENTRE; // LTTA bits: the label's alignment at the anchor
    LtColor labelColor = LT_COLOR_DEFAULT;
    std::int32_t labelFont = 0;          // index into the chart's fonts
    const QString* connectorText = nullptr; // not owned; the hidden task's text of an off-page connector
    LumTreeRect connectorRect;
    LtColor connectorFill = LT_COLOR_DEFAULT;
    LtColor connectorEdge = LT_COLOR_DEFAULT;
    LtColor connectorFontColor = LT_COLOR_DEFAULT;
    LtColor lineColor = 0;
    std::int32_t lineStyle = 0;
    std::int32_t lineWidth = 0;
    LumTreeArrow startArrow;
    LumTreeArrow endArrow;
    std::int32_t pointCount = 0;
    const LumTreePoint* points = nullptr; // not owned
};

// Chart-grid row and column sizes. On a get the control fills at most the
// counts given; it never writes past them.
struct LumTreeArrays {
    std::int32_t rowCount = 0;
    std::int32_t columnCount = 0;
    std::int32_t* rows = nullptr;    // not owned
    std::int32_t* columns = nullptr; // not owned
};

// A box placed by the network layout at its centre; placed 0 hides it.
struct LumTreeItemPos {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t placed = 0;
};

struct LumTreeHitTest {
    std::int32_t x = 0; // client pixels
    std::int32_t y = 0;
    std::uint32_t flags = 0; // LTHT
    LumTreeHandle item = 0;
    std::int32_t part = -1;
};

// Drawing a chart-unit rectangle into a painter, as it prints: without the
// selection marks and page breaks that only the window shows. The
// painter's transform maps chart units to its device; the destination
// offset moves the drawing by that many chart units.
struct LumTreeDrawInfo {
    QPainter* painter = nullptr; // not owned
    LumTreeRect source;
    std::int32_t destX = 0;
    std::int32_t destY = 0;
    std::int32_t mode = 0;       // LTDM
    std::int32_t value = 0;      // the caller's (the preview flag); drawing prints the same either way
    LtColor background = LT_COLOR_NONE;
};

// In: `left` carries the item. Out: the rectangle.
struct LumTreePartRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// A cell of a box (row, column) and its rectangle in chart units.
struct LumTreeItemBox {
    std::int32_t row = 0;
    std::int32_t column = 0;
    LumTreeRect rect;
};

// LTM_GROWFRAME: what a page grid added to the frame.
struct LumTreeFrameGrowth {
    std::int32_t addedWidth = 0;
    std::int32_t addedHeight = 0;
    LumTreeRect frame;
};

// LTM_SAVEVIEWSTATE / LTM_RESTOREVIEWSTATE: the chart point at the window's top left.
struct LumTreeViewState {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// What the control tells its owner. `code` is LTN::CURRENTCHANGED with
// LTN::CHANGED_CURRENT in `mask`, or LTN::RCLICK with the client point.
struct LumTreeNotify {
    QWidget* from = nullptr; // not owned
    std::intptr_t id = 0;
    std::int32_t code = 0;
    std::uint32_t mask = 0;
    LumTreeHandle newItem = 0;
    LumTreeHandle oldItem = 0;
    LumTreePoint point;
};
