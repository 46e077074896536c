/*
 * Opens the task sheet for an existing or a new task and passes on what was edited. `Show`
 * collects the changes after OK and adds them to the document's history as one action, while
 * `ShowForNewTask` hands fields and texts to its caller and adds no action. Both open the sheet
 * through `Run` and share the service's list of custom fields.
 */
#include "dialogs/taskinfo/TaskInfoCommand.h"

#include "dialogs/taskinfo/TaskInfoSheet.h"
#include "document/ProjectDocument.h"
#include "document/TaskActions.h"
#include "model/project/ProjectData.h"
#include "platform/InstalledHook.h"

#include <QApplication>

CTaskInfoSheetService::CTaskInfoSheetService() = default;
CTaskInfoSheetService::~CTaskInfoSheetService() = default;

QString TaskInfoSheetTitle(const CProjectData& project, int index)
{
    if (!project.GetTask(index))
        return QStringLiteral("Project Summary Task Information");
    const bool summary = project.GetFlag(index, FieldId::Summary);
    // An external summary task with ID 5 gives "Summary Task Information (ID: 5 - External)".
    return QStringLiteral("%1 (ID: %2%3)")
        .arg(summary ? QStringLiteral("Summary Task Information") : QStringLiteral("Task Information"))
        .arg(project.GetTaskID(index))
        .arg(project.GetFlag(index, FieldId::ExternalTask) ? QStringLiteral(" - External") : QString());
}

namespace {

// One hook serves every instance of the service.
CInstalledHook<CTaskInfoSheetService::Runner> installedTaskInfoRunner;

} // namespace

CTaskInfoSheetService::Runner* CTaskInfoSheetService::SetRunner(Runner* runner)
{
    return installedTaskInfoRunner.Install(runner);
}

int CTaskInfoSheetService::Run(CTaskInfoSheet& sheet)
{
    if (m_documentFolder)
        sheet.HyperlinkPage().SetDocumentFolder(*m_documentFolder);
    return installedTaskInfoRunner.Call(&QDialog::exec, sheet);
}

// Returns false when there is no task or the user cancels, and true after OK even if nothing
// changed.
bool CTaskInfoSheetService::Show(CProjectDocument& document, int index)
{
    CProjectData& project = document.GetProject();
    if (!project.GetTask(index))
        return false;
    // Taken before the sheet runs, since the row index may no longer fit the task afterwards.
    const CTaskKey key = project.GetTaskUID(index);
    CTaskInfoSheet sheet(TaskInfoSheetTitle(project, index), QApplication::activeWindow());
    sheet.InitWithFieldList(project, index, CustomFields(), project.GetFlag(index, FieldId::Summary));
    if (Run(sheet) != QDialog::Accepted)
        return false;
    // The sheet reads the task's present texts, wherever it stands now.
    sheet.SetTaskRow(project.FindTaskIndex(key));
    SFieldChangeRecord record;
    sheet.CollectChanges(project, CustomFields(), record);
    // OK without a change adds no empty step to the history.
    if (!record.IsEmpty())
        document.GetHistory().AddAction(
            std::make_unique<CTaskInfoAction>(key, record.fields, record.newTexts, record.oldTexts));
    return true;
}

// On Cancel `fields` and `texts` stay as they were; after OK they are replaced, entry i of one
// belonging to entry i of the other.
bool CTaskInfoSheetService::ShowForNewTask(CProjectDocument& document, int newId, std::vector<int>& fields,
                                           QStringList& texts)
{
    CProjectData& project = document.GetProject();
    CTaskInfoSheet sheet(QStringLiteral("Task Information (ID: %1)").arg(newId),
                         QApplication::activeWindow());
    sheet.InitDefaults(project, CustomFields(), newId);
    if (Run(sheet) != QDialog::Accepted)
        return false;
    SFieldChangeRecord record;
    sheet.CollectChanges(project, CustomFields(), record);
    fields = record.fields;
    texts = record.newTexts;
    return true;
}
