#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/format/DateTimeTemplates.h"
#include "model/format/Numbering.h"
#include "model/project/ProjectLocale.h"

namespace {

struct SInvalidValueMessage
{
    int kind;
    int messageId;
};

// The message of a value that does not parse, by the field's kind.
constexpr SInvalidValueMessage kInvalidValueMessages[] = {
    {FieldKind::Flag, 127},                             // "Invalid Flag value"
    {FieldKind::Date, 106},                             // "Invalid Date or Time"
    {FieldKind::Duration, 112},                         // "Invalid Duration"
    {FieldKind::Work, 112},     {FieldKind::Cost, 105}, // "Invalid Currency Value"
    {FieldKind::Number, 108},                           // "Invalid Number"
    {FieldKind::Percent, 109},                          // "Invalid Percentage"
    {FieldKind::Links, 131},                            // "Invalid Dependency"
};
constexpr int kInvalidResourceName = 120, kInvalidResourceInitials = 121, kInvalidFieldValue = 130;

} // namespace

bool CProjectData::IsFieldReadOnly(int field, int taskKind) const
{
    if (taskKind == 1 && GetFieldRollup(field) != 0)
        return true;
    if (!IsLinked() && m_settings.CalculateCostProgress() &&
        (field == FieldId::ActualCost || field == FieldId::RemainingCost))
        return true;
    if (const CTaskFieldValues* task = GetCurrentTask(); task && task->GetFlag(FieldId::ExternalTask))
        return true;
    return GetFieldTable().IsFieldReadOnly(field, taskKind, IsLinked());
}

int CProjectData::GetInvalidValueMessageId(int field)
{
    const int kind = GetFieldTable().GetFieldType(field);
    if (kind == FieldKind::Resource) {
        if (field == FieldId::ResourceNames)
            return kInvalidResourceName;
        if (field == FieldId::ResourceInitials)
            return kInvalidResourceInitials;
        return kInvalidFieldValue;
    }
    for (const SInvalidValueMessage& entry : kInvalidValueMessages)
        if (entry.kind == kind)
            return entry.messageId;
    return kInvalidFieldValue;
}

void CProjectData::GetFieldChoices(int kind, int slot, QStringList& list) const
{
    list.clear();
    switch (kind) {
    case FieldKind::Flag:
        m_numberFormat.FillYesNoStyleNames(list);
        break;
    case FieldKind::Date: {
        // Each local form of the user's date format, shown on one date.
        const COleDateTime sample(2002, 1, 31, 13, 45);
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
