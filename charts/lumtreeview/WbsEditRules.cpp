#include "charts/lumtreeview/WbsEditRules.h"

#include "lumtree/LumTreeMessages.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>

namespace WbsEdit {

namespace {

constexpr int kBorderZone = 5;
constexpr int kDragSquare = 2;
constexpr int kDragThreshold = 5;
constexpr long long kUnitsPerInchPercent = 144000; // 1440 units an inch at 100 %

bool IsWordBoundary(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c.isPunct();
}

} // namespace

ScreenDirection DragDirection(const QPoint& from, const QPoint& to)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    if (std::abs(dx) < kDragThreshold && std::abs(dy) < kDragThreshold)
        return ScreenDirection::None;
    if (std::abs(dx) > std::abs(dy))
        return dx < 0 ? ScreenDirection::Left : ScreenDirection::Right;
    return dy < 0 ? ScreenDirection::Up : ScreenDirection::Down;
}

BorderZone BorderTest(const QRect& box, const QPoint& point)
{
    if (!box.contains(point))
        return BorderZone::Outside;
    if (point.x() - box.left() < kBorderZone)
        return BorderZone::Left;
    if (box.right() - point.x() < kBorderZone)
        return BorderZone::Right;
    if (point.y() - box.top() < kBorderZone)
        return BorderZone::Top;
    if (box.bottom() - point.y() < kBorderZone)
        return BorderZone::Bottom;
    return BorderZone::Inside;
}

BoxResize ResizeMode(BorderZone border, bool networkChart)
{
    if (border == BorderZone::Outside)
        return BoxResize::Off;
    if (border == BorderZone::Inside)
        return BoxResize::Inside;
    if (networkChart)
        return BoxResize::AnyWay;
    return border == BorderZone::Top || border == BorderZone::Bottom ? BoxResize::UpDown : BoxResize::Across;
}

bool LeftDragSquare(const QPoint& press, const QPoint& point)
{
    return point.x() < press.x() - kDragSquare || point.x() >= press.x() + kDragSquare ||
           point.y() < press.y() - kDragSquare || point.y() >= press.y() + kDragSquare;
}

int PixelsToUnits(int pixels, int pixelsPerInch, int zoom)
{
    if (pixelsPerInch <= 0 || zoom <= 0)
        return 0;
    return int(pixels * kUnitsPerInchPercent / (long long)(pixelsPerInch * zoom));
}

int UnitsToPixels(int units, int pixelsPerInch, int zoom)
{
    return int((long long)units * pixelsPerInch * zoom / kUnitsPerInchPercent);
}

int ScreenPixelsPerInch(bool vertical)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 96;
    return int(vertical ? screen->logicalDotsPerInchY() : screen->logicalDotsPerInchX());
}

std::optional<InsertRelation> InsertRelationOfMove(TreeMove move)
{
    switch (move) {
    case TreeMove::PreviousSibling:
        return InsertRelation::Before;
    case TreeMove::NextSibling:
        return InsertRelation::AfterSubtree;
    case TreeMove::Parent:
        return InsertRelation::AsParent;
    case TreeMove::Child:
        return InsertRelation::AsFirstChild;
    case TreeMove::None:
        break;
    }
    return std::nullopt;
}

DropPlace DropPosition(const QRect& box, const QPoint& point, bool before, bool after, bool subtask,
                       bool across)
{
    if (!before)
        return after     ? DropPlace(InsertRelation::AfterSubtree)
               : subtask ? DropPlace(InsertRelation::AsFirstChild)
                         : std::nullopt;
    if (!after)
        return InsertRelation::Before;
    const int first = across ? box.left() : box.top();
    const int last = across ? box.right() + 1 : box.bottom() + 1; // the far edge as the control gives it
    const int at = across ? point.x() : point.y();
    const int length = last - first;
    if (!subtask)
        return at >= first + length / 2 ? InsertRelation::AfterSubtree : InsertRelation::Before;
    const int third = length / 3;
    if (at < first + third)
        return InsertRelation::Before;
    return at <= last - third ? InsertRelation::AsFirstChild : InsertRelation::AfterSubtree;
}

int DropSideBits(DropPlace position, bool across, int orientation, bool listed)
{
    if (!position)
        return 0;
    switch (*position) {
    case InsertRelation::Before:
        return SideMark(across ? LtSide::Left : LtSide::Top);
    case InsertRelation::AfterSubtree:
        return SideMark(across ? LtSide::Right : LtSide::Bottom);
    case InsertRelation::AsFirstChild:
        switch (orientation) {
        case LTOR::TOPBOTTOM:
            return SideMark(listed ? LtSide::Right : LtSide::Bottom);
        case LTOR::BOTTOMTOP:
            return SideMark(listed ? LtSide::Right : LtSide::Top);
        case LTOR::LEFTRIGHT:
            return SideMark(listed ? LtSide::Bottom : LtSide::Right);
        case LTOR::RIGHTLEFT:
            return SideMark(listed ? LtSide::Bottom : LtSide::Left);
        default:
            return 0;
        }
    case InsertRelation::At:
    case InsertRelation::AsParent:
        return 0; // no drop lands there
    }
    return 0;
}

SDropRights OwnDragRights(const SDropTarget& target, int draggedCount, bool linked, bool foreign)
{
    if (draggedCount <= 0 || (linked && draggedCount > 1) || !target.exists)
        return {};
    const bool onDragged = target.isDragged || target.insideDragged;
    SDropRights rights;
    rights.moveBefore = rights.moveAfter = !target.isTop && !onDragged;
    rights.moveSubtask = !target.leafWithLinks && !onDragged;
    rights.copyBefore = rights.copyAfter = !target.topIsDragged && !foreign && !target.isTop;
    rights.copySubtask = !target.leafWithLinks && !target.topIsDragged && !foreign;
    rights.copyFormat = !target.isDragged && draggedCount == 1;
    return rights;
}

SDropRights ForeignDragRights(const SDropTarget& target)
{
    if (!target.exists)
        return {};
    SDropRights rights;
    rights.moveSubtask = rights.copySubtask = true;
    rights.moveBefore = rights.moveAfter = rights.copyBefore = rights.copyAfter = !target.isTop;
    return rights;
}

bool FindMatches(const QString& boxText, const QString& text, bool matchCase, bool wholeWord)
{
    if (text.isEmpty())
        return false;
    const QString haystack = matchCase ? boxText : boxText.toLower();
    const QString needle = matchCase ? text : text.toLower();
    const qsizetype at = haystack.indexOf(needle);
    if (at < 0)
        return false;
    if (!wholeWord)
        return true;
    const qsizetype end = at + needle.size();
    return (at == 0 || IsWordBoundary(haystack[at - 1])) &&
           (end == haystack.size() || IsWordBoundary(haystack[end]));
}

} // namespace WbsEdit
