#pragma once

#include "charts/network/NetworkPlacement.h"

class CNetworkViewStyle;
class CProjectData;

// The layout's plain input read from a project and a network view's
// style: every task in display order with its dates and flags, the links,
// the view's groups and its saved box positions. Under outline grouping a
// task belongs to the group of its summary task.
namespace netlayout {

SLayoutInput LayoutInputFromProject(const CProjectData& project, const CNetworkViewStyle& style);

} // namespace netlayout
