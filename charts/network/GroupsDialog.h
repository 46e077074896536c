#pragma once

#include "styles/NetworkGroupList.h"

class CGroupStyle;
class CProjectData;

// The network chart's "Groups" dialog, which the application shell
// provides: it edits copies of the chart's group style and group list
// (whether and how the boxes are grouped, which groups show in which
// order, the heading looks) and answers true on OK, when the view makes
// the undoable change. Until the shell installs it, the stand-in says the
// dialog is not available and answers false.
class IGroupsDialog
{
public:
    virtual ~IGroupsDialog() = default;
    // projectSummary: the view shows the project's own box, so the outline's
    // top group shows its heading.
    virtual bool EditGroups(const CProjectData& project, CGroupStyle& groups, CNetworkGroupList& nodes,
                            bool projectSummary) = 0;
};

// The installed dialog; never null.
IGroupsDialog& GroupsDialog();
// Installs a dialog (not owned), or the stand-in with nullptr.
void SetGroupsDialog(IGroupsDialog* dialog);
