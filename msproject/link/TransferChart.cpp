#include "msproject/link/TransferChart.h"

#include "msproject/link/MSProjectApp.h"
#include "platform/InstalledService.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

#include <vector>

namespace {

class CNoPlanFileDialog : public CPlanFileDialog
{
public:
    bool ChoosePlanFile(const SPlanFileRequest&, QString&, int&) override { return false; }
};

CInstalledService<CPlanFileDialog, CNoPlanFileDialog> g_planFileDialog;

constexpr int kTransferHelp = 134;
constexpr int kMaxPathLength = 260;

} // namespace

CPlanFileDialog& PlanFileDialog()
{
    return g_planFileDialog.Get();
}

CPlanFileDialog* SetPlanFileDialog(CPlanFileDialog* dialog)
{
    return g_planFileDialog.Install(dialog);
}

// path is assigned only after a confirmed, non-empty choice; on false the caller's value is
// unchanged.
bool ChooseNewPlanFile(QString& path)
{
    SPlanFileRequest request;
    request.title = QStringLiteral("Save Microsoft Project plan as");
    request.fileTypes << QStringLiteral("Microsoft Project XML plan|*.xml|");
    request.defaultExtension = QStringLiteral("xml");
    QString chosen;
    int type = 0;
    if (!PlanFileDialog().ChoosePlanFile(request, chosen, type) || chosen.isEmpty())
        return false;
    path = chosen.left(kMaxPathLength);
    return true;
}

SVersionChoice TransferChart(QString& planPath)
{
    using Failure = SVersionChoice::Failure;
    std::vector<PlanVersion> installed;
    int preselected = -1;
    // preselected is a position in installed, not in kKnownPlanVersions. With three versions
    // installed and only the second running, it is taken at size 2 and becomes 1; when several
    // run, the last one found wins.
    for (const PlanVersion version : kKnownPlanVersions) {
        if (!IsVersionInstalled(version))
            continue;
        installed.push_back(version);
        if (IsVersionRunning(version) != VersionRunning::No)
            preselected = static_cast<int>(installed.size()) - 1;
    }
    if (installed.empty()) {
        UiServices().MessageBox(LoadResourceString(StringId::MSProjectNotInstalled), MB::OK);
        return {PlanVersion::None, Failure::NoneInstalled};
    }
    const QString question =
        (planPath.isEmpty() ? QStringLiteral("This VOK chart is currently self-contained.")
                            : QStringLiteral("This VOK chart is currently linked to '%1'.").arg(planPath)) +
        QStringLiteral("\n\nTransfering it to Microsoft Project involves creating and saving a new Microsoft "
                       "Project plan (an MPP file).") +
        QStringLiteral(
            "\n\nAll task, resource and project information from this VOK chart will then be stored in "
            "the Microsoft Project plan and this VOK chart will become linked to the Microsoft Project "
            "plan.");
    if (UiServices().MessageBox(question, MB::OKCANCEL | MB::ICONINFORMATION, {}, kTransferHelp) != ID::OK)
        return {PlanVersion::None, Failure::Cancelled};

    SPlanFileRequest request;
    request.title = QStringLiteral("Save Microsoft Project plan");
    // The file types follow the order of installed, since the dialog's answer is used as an index
    // into that vector at the end. Skipping or sorting entries here would pair a file type with
    // the wrong version.
    for (const PlanVersion version : installed)
        request.fileTypes << GetMSProjectDisplayName(version) + QStringLiteral("|*.mpp|");
    // With no version running, the last installed one in the order of kKnownPlanVersions is
    // selected.
    request.selectedType = preselected >= 0 ? preselected : static_cast<int>(installed.size()) - 1;
    request.defaultExtension = QStringLiteral("mpp");
    planPath.clear();
    QString chosen;
    int type = request.selectedType;
    if (!PlanFileDialog().ChoosePlanFile(request, chosen, type) || type < 0 ||
        type >= static_cast<int>(installed.size()))
        return {PlanVersion::None, Failure::Cancelled};
    planPath = chosen.left(kMaxPathLength);
    return {installed[static_cast<size_t>(type)], Failure::None};
}
