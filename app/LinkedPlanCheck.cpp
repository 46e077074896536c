// The check a linked chart runs when the program becomes active again: the
// user may have worked on its plan meanwhile.
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"

#include "dialogs/link/ResynchronizeDialog.h"
#include "document/DocumentLink.h"
#include "model/project/LinkPath.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

namespace {

// A question's own window activates the program again: that activation
// asks nothing.
bool checkingLinkedPlan = false;

QString PlanFileOf(const CProjectData& project)
{
    QString file = project.GetLinkPath(), name;
    SplitLinkPath(file, name);
    return file;
}

} // namespace

void CProgramDocument::CheckLinkedPlanFile()
{
    if (checkingLinkedPlan)
        return;
    const QScopedValueRollback<bool> guard(checkingLinkedPlan, true);
    CDocumentLink& link = DocumentLink();
    switch (link.CheckPlanFile(GetProject())) {
    case CDocumentLink::EPlanFile::Unchanged:
        return;
    case CDocumentLink::EPlanFile::Changed: {
        const QString text =
            QStringLiteral("The Microsoft Project plan '%1' has changed since the chart '%2' last read it."
                           "\n\nRefresh the chart from the plan now?")
                .arg(QDir::toNativeSeparators(PlanFileOf(GetProject())), GetTitle());
        // The refresh still sees the change, so that it reads the file
        // anew; asked once for each change either way: a chart kept as it
        // is stays so.
        if (AfxMessageBox(text, MB::YESNO | MB::ICONQUESTION) == ID::YES)
            RefetchFromPlan();
        link.NotePlanFileSeen(GetProject());
        return;
    }
    case CDocumentLink::EPlanFile::Missing:
        ResynchronizeLostPlan();
        return;
    }
}

void CProgramDocument::ResynchronizeLostPlan()
{
    const QString plan = PlanFileOf(GetProject());
    CResynchronizeDlg dialog(GetMainFrame());
    dialog.SetChartName(GetTitle());
    dialog.SetPlanPath(QDir::toNativeSeparators(plan));
    dialog.SetNewPlanPath(QFileInfo(plan).absolutePath());
    dialog.SetDocument(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    switch (dialog.Choice()) {
    case CResynchronizeDlg::kClose:
        // The dialog asked about saving the chart already.
        OnCloseDocument();
        return;
    case CResynchronizeDlg::kRenamed: {
        QString file = GetProject().GetLinkPath(), name;
        SplitLinkPath(file, name);
        const QString linkPath = MakeLinkPath(dialog.NewPlanPath(), name);
        GetProject().SetLinkPath(linkPath);
        GetProject().SetLinkedPlanPath(linkPath);
        SetModifiedFlag(true);
        RefetchFromPlan();
        return;
    }
    default:
        // Microsoft Project may still hold the plan open.
        RefetchFromPlan();
        DocumentLink().NotePlanFileSeen(GetProject());
        return;
    }
}
