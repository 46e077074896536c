#pragma once

#include "lumtree/LumTreeBoxCodes.h"
#include "lumtree/TreeMoves.h"
#include "model/project/InsertRelation.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

// The small rules of editing a work-breakdown chart by keys and mouse, kept
// apart from the view so that each is a plain function of its inputs.
namespace WbsEdit {

// Where a task inserted by a logical move goes: before the current task
// (to the previous sibling), after it (next sibling), as its summary
// (parent) or as its subtask (child); none for no move.
std::optional<InsertRelation> InsertRelationOfMove(TreeMove move);

// The screen direction of a straight drag: none while both differences are
// under 5 pixels, else by the larger difference (a tie goes vertical).
ScreenDirection DragDirection(const QPoint& from, const QPoint& to);

// Where a point lies against a box (client pixels, edges inclusive):
// outside, inside, or in the border zone of a side (within 5 pixels of the
// border; left and right win at the corners).
enum class BorderZone { Outside = -1, Inside = 0, Top = 1, Left = 2, Bottom = 3, Right = 4 };
BorderZone BorderTest(const QRect& box, const QPoint& point);
// The resize mode of a border zone (it picks the cursor): across for the
// left and right zones, up and down for the top and bottom; every border
// zone of a network chart moves the box any way.
enum class BoxResize { Off = -1, Inside = 0, Across = 1, UpDown = 2, AnyWay = 7 };
BoxResize ResizeMode(BorderZone border, bool networkChart);

// Whether a mouse move has left the square around the press point that
// starts a task drag: from 2 pixels left of and above the press point to 2
// right of and below it, the right and bottom edges counting as outside.
bool LeftDragSquare(const QPoint& press, const QPoint& point);

// Chart units and client pixels, per axis: 1440 units an inch at 100 %.
int PixelsToUnits(int pixels, int pixelsPerInch, int zoom);
int UnitsToPixels(int units, int pixelsPerInch, int zoom);
// The screen's logical pixels per inch across (x) or down (y); 96 without a screen.
int ScreenPixelsPerInch(bool vertical);

// A drop goes before the target, after its subtree or under it as its first
// subtask; none where it may not go.
using DropPlace = std::optional<InsertRelation>;

// The place over a target box from the three permissions of the effect
// in force. An across box is cut along x, any other along y: halves when
// before and after are permitted but not subtask, thirds with all three.
DropPlace DropPosition(const QRect& box, const QPoint& point, bool before, bool after, bool subtask,
                       bool across);
// A drop place marks one side of a box or none: one bit a side.
constexpr int SideMark(LtSide side)
{
    return 1 << SideIndex(side);
}

// The side mark of a drop place by whether the box lies across, the chart
// orientation (an LTOR code) and whether the target is listed under its
// parent; 0 for none.
int DropSideBits(DropPlace position, bool across, int orientation, bool listed);

// What a drag may do at a target box: move or copy before, after or as a
// subtask, and copy the box format alone.
struct SDropRights
{
    bool moveBefore = false, moveAfter = false, moveSubtask = false;
    bool copyBefore = false, copyAfter = false, copySubtask = false;
    bool copyFormat = false;
    bool operator==(const SDropRights&) const = default;
};

// The facts about one target that the rules read.
struct SDropTarget
{
    bool exists = false;        // a box lies under the point
    bool isTop = false;         // the project summary task's box
    bool isDragged = false;     // the box of a dragged task
    bool insideDragged = false; // inside the branch of a dragged task
    bool leafWithLinks = false; // not a summary task but has dependency links
    bool topIsDragged = false;  // the project summary task is among the dragged
};

// A drag of this document's own tasks: count dragged, whether the chart is
// linked to a plan (one task at most then), whether a dragged branch holds
// tasks of another project.
SDropRights OwnDragRights(const SDropTarget& target, int draggedCount, bool linked, bool foreign);
// Tasks dragged from another window or document.
SDropRights ForeignDragRights(const SDropTarget& target);

// Whether a box text matches a Find: the first occurrence of the text (in
// lower case without match case) exists and, for whole words, is bounded
// on each side by the text's end, a space, a tab or a punctuation mark.
bool FindMatches(const QString& boxText, const QString& text, bool matchCase, bool wholeWord);

} // namespace WbsEdit
