#pragma once

#include "charts/networklayout/NetworkPlacement.h"

#include "styles/NetworkGroupList.h"

#include <QString>

#include <vector>

class CNetworkViewStyle;
class CNumberFormat;
class CProjectData;

// The layout's plain input read from a project and a network view's
// style: every task in display order with its dates and flags, the links,
// the view's groups and its saved box positions. Under outline grouping a
// task belongs to the group of its summary task.
namespace netlayout {

SLayoutInput LayoutInputFromProject(const CProjectData& project, const CNetworkViewStyle& style);

// The layout's groups of the style's group list, with the user's flags,
// and those flags written back after the layout's folding changed them.
std::vector<SLayoutGroup> LayoutGroupsOf(const CNetworkGroupList& nodes);
void KeepGroupFlags(const std::vector<SLayoutGroup>& groups, CNetworkGroupList& nodes);

// The field whose text of the predecessor a line label mode (a
// CDependencyStyle::LineLabel) shows: ID, Unique ID or VOK, with or without
// the type; 0 for the other modes.
int LineLabelField(int labelMode);

// A line's label: "typelag" gives "FS+2d", "lag" "+2d", "pred" the
// predecessor's text then the type and lag ("12FS+2d"), "prednotype"
// "12+2d". The lag is shown only when it has an amount.
QString LineLabelText(const CNumberFormat& format, int labelMode, const QString& predecessorText, int type,
                      int lag);

} // namespace netlayout
