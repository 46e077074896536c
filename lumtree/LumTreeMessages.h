#pragma once

#include <cstdint>

// Message numbers, field masks and codes of the chart control "LumTreeChart".
// The numbers are those the program sends; the control answers each one
// through `CLumTreeChart::SendMessage` and through a typed method of the
// same name without the prefix.

constexpr unsigned LT_WM_USER = 0x400;

enum LumTreeMessage : unsigned {
    LTM_DRAW = LT_WM_USER + 10,
    LTM_GETCHARTRECT = LT_WM_USER + 11,
    LTM_GETUNITS = LT_WM_USER + 14,
    LTM_SETORIENTATION = LT_WM_USER + 17,
    LTM_GETZOOM = LT_WM_USER + 18,
    LTM_GETZOOMMODE = LT_WM_USER + 19,
    LTM_SETZOOM = LT_WM_USER + 20,
    LTM_INSERTITEM = LT_WM_USER + 21,
    LTM_DELETEITEM = LT_WM_USER + 22,
    LTM_GETITEM = LT_WM_USER + 23,
    LTM_SETITEM = LT_WM_USER + 24,
    LTM_SETFONTCOUNT = LT_WM_USER + 25,
    LTM_SETFONT = LT_WM_USER + 26,
    LTM_SETGRIDCOUNT = LT_WM_USER + 27,
    LTM_SETGRID = LT_WM_USER + 28,
    LTM_SETGRIDCELL = LT_WM_USER + 29,
    LTM_SETGRIDROW = LT_WM_USER + 30,
    LTM_SETGRIDCOLUMN = LT_WM_USER + 31,
    LTM_MERGEGRIDCELLS = LT_WM_USER + 32,
    LTM_GETITEMFORMAT = LT_WM_USER + 33,
    LTM_SETITEMFORMAT = LT_WM_USER + 34,
    LTM_GETITEMEDGE = LT_WM_USER + 35,
    LTM_SETITEMEDGE = LT_WM_USER + 36,
    LTM_GETITEMCONNECTOR = LT_WM_USER + 37,
    LTM_SETITEMCONNECTOR = LT_WM_USER + 38,
    LTM_GETNEXTITEM = LT_WM_USER + 46,
    LTM_HITTEST = LT_WM_USER + 48,
    LTM_GETPROGRESSMARKS = LT_WM_USER + 49,
    LTM_SETPROGRESSMARKS = LT_WM_USER + 50,
    LTM_OUTLINE = LT_WM_USER + 51,
    LTM_GETPARTRECT = LT_WM_USER + 52,
    LTM_ENSUREVISIBLE = LT_WM_USER + 53,
    LTM_SETCURRENT = LT_WM_USER + 54,
    LTM_GETSHOWROOT = LT_WM_USER + 55,
    LTM_SETSHOWROOT = LT_WM_USER + 56,
    LTM_REDRAWITEM = LT_WM_USER + 57,
    LTM_SCROLL = LT_WM_USER + 58,
    LTM_SHOWONLY = LT_WM_USER + 59,
    LTM_GETFRAMERECT = LT_WM_USER + 62,
    LTM_ADJUSTFRAMERECT = LT_WM_USER + 63,
    LTM_GROWFRAME = LT_WM_USER + 64,
    LTM_SETITEMBOX = LT_WM_USER + 65,
    LTM_GETITEMBOX = LT_WM_USER + 66,
    LTM_GETCHARTATTRS = LT_WM_USER + 67,
    LTM_SETCHARTATTRS = LT_WM_USER + 68,
    LTM_SETPAGELAYOUT = LT_WM_USER + 69,
    LTM_GETPAGELAYOUT = LT_WM_USER + 70,
    LTM_RECALC = LT_WM_USER + 71,
    LTM_SELECTITEM = LT_WM_USER + 72,
    LTM_ADDLINE = LT_WM_USER + 73,
    LTM_CLEARLINES = LT_WM_USER + 74,
    LTM_SETGRIDSIZES = LT_WM_USER + 75,
    LTM_SETITEMPOS = LT_WM_USER + 77,
    LTM_GETGRIDSIZES = LT_WM_USER + 78,
    LTM_UPDATEGRIDSIZES = LT_WM_USER + 79,
    LTM_CLIENTTOCHART = LT_WM_USER + 80,
    LTM_CHARTTOCLIENT = LT_WM_USER + 81,
    LTM_RESTOREVIEWSTATE = LT_WM_USER + 82,
    LTM_SAVEVIEWSTATE = LT_WM_USER + 83,
    LTM_GETSHOWNCOUNT = LT_WM_USER + 84,
    // wParam: how many items are about to be inserted; the control makes
    // room for them at once rather than growing as they come.
    LTM_RESERVEITEMS = LT_WM_USER + 85,
};

// Field masks of `LumTreeItem`.
namespace LTIF {
constexpr std::uint32_t TEXT = 0x1;
constexpr std::uint32_t DATA = 0x4;
constexpr std::uint32_t STATE = 0x8;
constexpr std::uint32_t HEIGHTGROUP = 0x80;  // custom value 1
constexpr std::uint32_t WIDTHGROUP = 0x100;  // custom value 2
constexpr std::uint32_t BOXKIND = 0x200;
constexpr std::uint32_t CONNECTORIN = 0x800;
constexpr std::uint32_t CONNECTOROUT = 0x1000;
constexpr std::uint32_t SUMMARYALIGN = 0x2000;
constexpr std::uint32_t ALIGNMODE = 0x4000;
constexpr std::uint32_t STEM = 0x8000;        // summary setting 1
constexpr std::uint32_t DROP = 0x10000;       // summary setting 2
constexpr std::uint32_t SIBLINGOFFSET = 0x20000;
constexpr std::uint32_t LEVELOFFSET = 0x40000;
constexpr std::uint32_t CONNECTORALIGN = 0x80000;
constexpr std::uint32_t ARRANGEMENT = 0x100000;
constexpr std::uint32_t TEXTVALUE1 = 0x800000;
constexpr std::uint32_t TEXTVALUE2 = 0x1000000;
constexpr std::uint32_t COLLATE = 0x8000000;
} // namespace LTIF

// Where a box stands in its row along the level axis (`LumTreeItem::alignMode`):
// as a box nearest the parent, centred or furthest, the same with its whole
// branch, or at its own offset (`levelOffset`) when moved by hand.
namespace LTAM {
constexpr std::int32_t BOXNEAREST = 0, BOXCENTRE = 1, BOXFURTHEST = 2;
constexpr std::int32_t BRANCHNEAREST = 3, BRANCHCENTRE = 4, BRANCHFURTHEST = 5;
constexpr std::int32_t INDEPENDENT = 6;
} // namespace LTAM

// Where connectors meet a box, across the edge they meet
// (`LumTreeItem::connectorIn`, `connectorOut`): at its first end, a quarter
// in, its centre, a quarter from the far end or at the far end. A number
// outside the set counts as the nearer end.
namespace LTCP {
constexpr std::int32_t EDGE1 = 0, INNEREDGE1 = 1, CENTRE = 2, INNEREDGE2 = 3, EDGE2 = 4;
}

// Where a summary box stands over its subtasks (`LumTreeItem::summaryAlign`):
// over the first, centred, over the last, stretched across them or around
// them.
namespace LTSA {
constexpr std::int32_t FIRST = 0, CENTRE = 1, LAST = 2, STRETCH = 3, SURROUND = 4;
}

// How a box's children stand under it (`LumTreeItem::arrangement`): across,
// listed down a stem on the left or on the right, or in two columns.
namespace LTAR {
constexpr std::int32_t ACROSS = 0, STEMLEFT = 1, STEMRIGHT = 2, TWOCOLUMNS = 3;
}

// State bits of `LumTreeItem::state`.
namespace LTIS {
constexpr std::int32_t EXPANDED = 0x1;
constexpr std::int32_t OUTLINEMARK = 0x8; // the mark of outline operation 5
constexpr std::int32_t SELECTED = 0x10;
} // namespace LTIS

// Grid modes of the chart-grid item (its `collate` field): the grid is
// drawn when either drawn bit is set, its headings hiding the dependency
// lines under them or not; LOCKED is added while box positions are locked.
namespace LTGM {
constexpr std::int32_t NONE = 0, LOCKED = 1, OBSCURING = 2, PLAIN = 4;
constexpr std::int32_t DRAWN = OBSCURING | PLAIN;
} // namespace LTGM

// Navigation codes of LTM_GETNEXTITEM.
namespace LTGN {
constexpr int ROOT = 0, NEXTSIBLING = 1, PARENT = 3, FIRSTCHILD = 4, FIRSTDISPLAY = 5, NEXTONLEVEL = 6,
              PREVONLEVEL = 7, CURRENT = 9, FOCUSROOT = 10, CHILDINTO = 11, NEARESTLEFT = 12,
              NEARESTRIGHT = 13, NEARESTUP = 14, NEARESTDOWN = 15, NEXTDISPLAY = 16, PREVDISPLAY = 17,
              HASCOLLAPSED = 18, FIRSTSELECTED = 20, NEXTSELECTED = 21, CHARTGRID = 22;
} // namespace LTGN

// Operations of LTM_OUTLINE.
namespace LTOL {
constexpr int COLLAPSE = 1, EXPAND = 2, FOCUS = 4, MARK = 5;
}

// Part codes of LTM_GETPARTRECT; 0 and up is a cell of the box's grid.
namespace LTPART {
constexpr int BOX = -1, MEASURED = -4, OUTER = -5, BODY = -6, DRAGFRAME = -7, EXTENT = -9;
}

// Flags of `LumTreeHitTest`.
namespace LTHT {
constexpr std::uint32_t ONITEM = 0x8;
constexpr std::uint32_t PART = 0x1000;
constexpr std::uint32_t OUTSIDEPART = 0x20000;
} // namespace LTHT

// Bits of LTM_RECALC's wParam. ITEM (a box changed) and ITEMANDPARENTS (a
// box and the summaries above it changed) do the same: the one item named is
// measured again (every box when none is named); the boxes above are measured
// again through their own changed text.
namespace LTRC {
constexpr unsigned POSITIONS = 0x1;
constexpr unsigned ITEM = 0x2;
constexpr unsigned ITEMANDPARENTS = 0x4;
constexpr unsigned SIZES = 0x8;
} // namespace LTRC

// Zoom modes of LTM_SETZOOM / LTM_GETZOOMMODE.
namespace LTZM {
constexpr int FIXED = 0, FITHEIGHT = 1, FITWIDTH = 2, FITCHART = 3;
}

// Masks of `LumTreeChartAttrs`.
namespace LTCA {
constexpr std::uint32_t VALUE = 1, SPACING = 2, BACKGROUND = 4, PAGEDISPLAY = 8, NETWORK = 16, ALL = 31;
}

// Masks of `LumTreePageLayout`.
namespace LTPL {
constexpr std::uint32_t GEOMETRY = 3, PAGEIMAGE = 4;
}

// Draw modes of `LumTreeDrawInfo`.
namespace LTDM {
constexpr std::int32_t COLOR = 0, MONOCHROME = 1, GREY = 2;
}

// Notification codes and the change flag the control reports to its owner.
namespace LTN {
constexpr std::int32_t CURRENTCHANGED = -902;
constexpr std::int32_t RCLICK = -5;
constexpr std::uint32_t CHANGED_CURRENT = 0x10;
} // namespace LTN

// Alignment bits of a line's label at its anchor (`LumTreeLine::anchorCode`):
// across, the label starts at the anchor, ends there or is centred on it;
// upright, it stands on the anchor (BOTTOM) or on its baseline there.
namespace LTTA {
constexpr std::int32_t LEFT = 0, RIGHT = 2, CENTRE = 6, ACROSS = 6;
constexpr std::int32_t BOTTOM = 8, BASELINE = 24;
} // namespace LTTA

// Orientations of LTM_SETORIENTATION.
namespace LTOR {
constexpr int TOPBOTTOM = 0, BOTTOMTOP = 1, LEFTRIGHT = 2, RIGHTLEFT = 3;
}
