#pragma once

// The course of one routed dependency of the network chart. A line between
// two shown boxes takes its course from its link type and from which rows
// and columns are free between the boxes; a line with a label takes the
// labelled form of its course, which enters the successor's left side one
// label step above or below the others. A link whose other end is hidden
// ends at an off-page connector: In at the successor (the predecessor is
// hidden), Out at the predecessor.
//
// Example: a finish-to-start link from a box in row 0 to one two rows below
// and two columns right, with boxes between, is FinishStartAround: out of
// the predecessor's right side, down the channel right of its column, along
// the channel above the successor's row and into the successor's left side.
//
// The chart control never sees them: it gets the line's points.
namespace netlayout {

enum class RouteShape : int {
    Undecided = -1, // while the lines between shown boxes are routed
    // Straight from box to box: every line on the diagonal path, and a
    // finish-to-start line along a free row.
    Straight = 0,
    // Finish-to-start.
    FinishStartAround = 1,
    FinishStartDownBesidePredecessor = 2, // down the channel right of the predecessor, then in
    FinishStartDownBesideSuccessor = 3,   // along the row, down the channel left of the successor
    // Start-to-start, from under (or over) the predecessor's start.
    StartStartAround = 4, // along the predecessor's row channel, down left of the successor
    StartStartDown = 5,   // straight down to the successor's row, then in
    // Start-to-finish, ending over (or under) the successor's finish.
    StartFinishAround = 6,
    StartFinishAlongPredecessorRow = 7,
    StartFinishAlongSuccessorRow = 8,
    // Finish-to-finish, ending over (or under) the successor's finish.
    FinishFinishAround = 9, // down the channel right of the predecessor, along the successor's row
    FinishFinishDown = 10,  // along the predecessor's row, then down
    // Off-page connectors.
    ConnectorInDiagonal = 11,
    ConnectorIn = 12,
    ConnectorInAbove = 13, // over the successor's finish
    ConnectorOutDiagonal = 14,
    ConnectorOutBelow = 15, // from under the predecessor's start
    ConnectorOut = 16,
    // The labelled forms of the lines that end beside the successor.
    FinishStartAroundLabelled = 17,
    FinishStartDownBesideSuccessorLabelled = 18,
    StartStartAroundLabelled = 19,
    StartFinishAroundLabelled = 20,
    StartFinishAlongSuccessorRowLabelled = 21,
    FinishFinishAroundLabelled = 22,
    // A finish-to-start line to the next column: down beside the predecessor
    // or beside the successor, decided once every line of the predecessor is known.
    FinishStartNextColumn = 23,
};

constexpr bool IsConnector(RouteShape shape)
{
    return shape >= RouteShape::ConnectorInDiagonal && shape <= RouteShape::ConnectorOut;
}

// A connector at the successor (its predecessor is hidden).
constexpr bool IsConnectorIn(RouteShape shape)
{
    return shape >= RouteShape::ConnectorInDiagonal && shape <= RouteShape::ConnectorInAbove;
}

// The lines that enter the successor's left side at its middle.
constexpr bool EntersSuccessorLeft(RouteShape shape)
{
    return shape >= RouteShape::Straight && shape <= RouteShape::StartStartDown;
}

// The lines that end over or under the successor's finish.
constexpr bool EndsAtSuccessorFinish(RouteShape shape)
{
    return (shape >= RouteShape::StartFinishAround && shape <= RouteShape::FinishFinishDown) ||
           (shape >= RouteShape::StartFinishAroundLabelled &&
            shape <= RouteShape::FinishFinishAroundLabelled);
}

// The labelled lines that enter the successor's left side one label step
// apart.
constexpr bool IsLabelledEntry(RouteShape shape)
{
    return shape >= RouteShape::FinishStartAroundLabelled && shape <= RouteShape::StartStartAroundLabelled;
}

} // namespace netlayout
