#include "charts/sheet/TaskSheetEditing.h"

#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldTable.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

bool EditSheetField(CProjectDocument& document, int task, int field, const QString& text)
{
    CProjectData& project = document.GetProject();
    if (!project.SetCurrentTask(task))
        return false;
    if (project.SetFieldFromText(field, text, true) == 0)
        return false;
    document.SetModifiedFlag(true);
    document.RecalculateSchedule();
    CViewUpdateHint record(Hint::Reformat, int(project.GetTaskUID(task).Value()), field);
    document.UpdateAllViews(nullptr, Hint::Reformat, &record);
    return true;
}

QString StepSheetFieldText(CProjectDocument&, const QString& text, int, int)
{
    return text;
}

QString InvalidValueMessage(const CProjectData&, int field)
{
    const int id = CProjectData::GetInvalidValueMessageId(field);
    return id > 0 ? LoadResourceString(id) : QStringLiteral("The field value is invalid");
}

QStringList FieldOptionWords(const CProjectData& project, int field)
{
    QStringList words;
    const CProjectLocale& table = GetFieldTable();
    const int kind = table.GetFieldType(field);
    if (kind == FieldKind::Flag) {
        words << project.GetNumberFormat().FormatYesNo(true, 0)
              << project.GetNumberFormat().FormatYesNo(false, 0);
    } else if (kind == FieldKind::List) {
        const int list = table.GetFieldSlot(field);
        for (int value = 0; value < table.GetEnumValueCount(list); ++value)
            words << table.GetEnumText(project.GetLanguage(), list, value, 0);
    }
    return words;
}

bool IsSteppedField(int field)
{
    return CProjectLocale::IsSteppableType(GetFieldTable().GetFieldType(field));
}

QString ProjectSummaryTaskMessage()
{
    return LoadResourceString(StringId::ProjectSummaryTaskLocked);
}

namespace {

bool TaskEditingNotThere()
{
    AfxMessageBox(CProjectDocument::TaskEditingUnavailableText(), MB::OK | MB::ICONINFORMATION);
    return false;
}

} // namespace

QByteArray SheetTasksAsData(CProjectDocument&, const std::vector<int>&)
{
    return {};
}

bool DeleteSheetTasks(CProjectDocument&, const std::vector<int>&, bool, int)
{
    return TaskEditingNotThere();
}

bool PasteSheetTasks(CProjectDocument&, const QByteArray&, int)
{
    return TaskEditingNotThere();
}

bool InsertSheetTasks(CProjectDocument&, int, int)
{
    return TaskEditingNotThere();
}

bool IndentSheetTasks(CProjectDocument&, const std::vector<int>&, bool)
{
    return TaskEditingNotThere();
}

bool AddSheetTask(CProjectDocument&, int, int, const QString&)
{
    return TaskEditingNotThere();
}

void ShowSheetTaskInfo(CProjectDocument&, int)
{
    AfxMessageBox(
        QStringLiteral("The Task Information sheet is not available in this version of Tessival yet."),
        MB::OK | MB::ICONINFORMATION);
}

bool MoveOrCopySheetTasks(CProjectDocument&, const std::vector<int>&, int, bool)
{
    return TaskEditingNotThere();
}
