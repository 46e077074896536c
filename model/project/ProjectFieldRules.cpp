/*
 * Decides, field by field, whether a task's value may be edited, which message id reports text
 * that does not parse, and which style names a field kind offers. The answers start from the field
 * table or the field's kind; the read-only test adds the project's link state, a calculation
 * setting and the task itself. Results are returned or written to the caller's list, and the
 * project stays unchanged.
 */
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/format/DateTimeTemplates.h"
#include "model/format/Numbering.h"
#include "model/project/ProjectLocale.h"
#include "platform/StringTable.h"

namespace {

struct SInvalidValueMessage
{
    int kind;
    int messageId;
};

// The message of a value that does not parse, by the field's kind.
constexpr SInvalidValueMessage kInvalidValueMessages[] = {
    {FieldKind::Flag, StringId::InvalidFlagValue},     {FieldKind::Date, StringId::InvalidDateOrTime},
    {FieldKind::Duration, StringId::InvalidDuration},  {FieldKind::Work, StringId::InvalidDuration},
    {FieldKind::Cost, StringId::InvalidCurrencyValue}, {FieldKind::Number, StringId::InvalidNumber},
    {FieldKind::Percent, StringId::InvalidPercentage}, {FieldKind::Links, StringId::InvalidDependency},
};

} // namespace

bool CProjectData::IsFieldReadOnly(int row, int field, TaskKind taskKind) const
{
    // The first test that matches refuses the edit; the field table decides only when none does.
    if (taskKind == TaskKind::Summary && GetFieldRollup(field) != 0)
        return true;
    if (!IsLinked() && m_settings.CalculateCostProgress() &&
        (field == FieldId::ActualCost || field == FieldId::RemainingCost))
        return true;
    // A row without a task passes this test, so the table's general rule still answers for it.
    if (const CTaskFieldValues* task = GetTask(row); task && task->GetFlag(FieldId::ExternalTask))
        return true;
    return GetFieldTable().IsFieldReadOnly(field, taskKind, IsLinked());
}

bool CProjectData::IsFieldReadOnly(int row, int field) const
{
    return IsFieldReadOnly(row, field, TaskKindOf(IsSummaryTask(row)));
}

int CProjectData::GetInvalidValueMessageId(int field)
{
    const int kind = GetFieldTable().GetFieldType(field);
    if (kind == FieldKind::Resource) {
        if (field == FieldId::ResourceNames)
            return StringId::InvalidResourceName;
        if (field == FieldId::ResourceInitials)
            return StringId::InvalidResourceInitials;
        return StringId::InvalidFieldValue;
    }
    // A kind without an entry, such as List, runs through the loop and gets the general message.
    for (const SInvalidValueMessage& entry : kInvalidValueMessages)
        if (entry.kind == kind)
            return entry.messageId;
    return StringId::InvalidFieldValue;
}

void CProjectData::GetFieldChoices(int kind, int slot, QStringList& list) const
{
    // Cleared first, so a kind without styles gives an empty list and not the caller's old names.
    // The slot matters only for List.
    list.clear();
    switch (kind) {
    case FieldKind::Flag:
        m_numberFormat.FillYesNoStyleNames(list);
        break;
    case FieldKind::Date: {
        // Each local form of the user's date format, shown on one date.
        const COleDateTime sample(2002, 1, 31, 13, 45);
        // A form's position in the list is its format code. Day 31 cannot be read as a month, and
        // 13:45 tells 12-hour from 24-hour forms.
        for (int code = 0; code < DateTimeCodes::FirstFixed; ++code)
            list << m_dateFormat.FormatDateTime(sample, code);
        break;
    }
    case FieldKind::Duration:
    case FieldKind::Work:
        m_numberFormat.GetDurationStyleNames(list);
        break;
    case FieldKind::Integer:
        FillNumberStyleNames(list);
        break;
    case FieldKind::List:
        GetFieldTable().GetEnumStyleNames(slot, list);
        break;
    case FieldKind::PageNumber:
        FillPageNumberStyleNames(list);
        break;
    case FieldKind::FileName:
        FillFileNameStyleNames(list);
        break;
    default:
        break; // dependency texts have one form
    }
}

bool CProjectData::IsFlagOrListField(int field)
{
    const int kind = GetFieldTable().GetFieldType(field);
    return kind == FieldKind::Flag || kind == FieldKind::List;
}
