#pragma once

#include "msproject/link/MSProjectApp.h"
#include "msproject/link/TransferChart.h"

// The Microsoft Project link's dialogs: the Select Version list and the
// file dialog of a chart's transfer to a new plan, which starts in the
// document folder and remembers where the plan went. The program's
// services install both.
class CLinkDialogs final : public CVersionListDialog, public CPlanFileDialog
{
public:
    int ChooseVersion(const QStringList& names, int preselected) override;
    bool ChoosePlanFile(const SPlanFileRequest& request, QString& path, int& chosenType) override;
};
