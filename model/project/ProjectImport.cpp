#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/project/ProjectLocale.h"

#include <algorithm>
#include <iterator>

namespace {

// Columns the record does not take as plain values: the link and resource
// texts are turned into links and assignments by their own steps.
constexpr int kNotStoredColumns[] = {FieldId::Unknown,       FieldId::Predecessors,     FieldId::Successors,
                                     FieldId::ResourceNames, FieldId::ResourceInitials, FieldId::UniqueId,
                                     FieldId::ResourceGroup};

bool IsStoredColumn(int field)
{
    return std::find(std::begin(kNotStoredColumns), std::end(kNotStoredColumns), field) ==
           std::end(kNotStoredColumns);
}

} // namespace

std::vector<int> CProjectData::ParseFieldIdLine(const QStringList& titles)
{
    std::vector<int> fields;
    fields.reserve(static_cast<size_t>(titles.size()));
    for (const QString& title : titles) {
        const int field = GetFieldTable().FindFieldNameIndex(title.trimmed());
        fields.push_back(field < 0 ? FieldId::Unknown : field);
    }
    return fields;
}

std::unique_ptr<CTaskFieldValues> CProjectData::LoadTaskFromLine(CTaskKey key) const
{
    auto record = std::make_unique<CTaskFieldValues>();
    record->SetInt(FieldId::UniqueId, static_cast<int>(key.Value()));
    SetTaskFieldsFromLine(*record);
    return record;
}

void CProjectData::SetTaskFieldsFromLine(CTaskFieldValues& taskRecord) const
{
    CTaskFieldValues* const record = &taskRecord;
    const QStringList& values = m_import.Fields();
    const std::vector<int>& columns = m_import.Columns();
    const QString outlineNumber = m_import.FieldText(FieldId::OutlineNumber);
    const CProjectLocale& catalogue = GetFieldTable();
    const qsizetype count = std::min<qsizetype>(values.size(), static_cast<qsizetype>(columns.size()));
    for (qsizetype column = 0; column < count; ++column) {
        const int field = columns[static_cast<size_t>(column)];
        const QString& text = values[column];
        if (!IsStoredColumn(field))
            continue;
        switch (field) {
        case FieldId::Id:
        case FieldId::OutlineLevel:
            record->SetInt(field, CNumberFormat::StringToInt(text));
            continue;
        case FieldId::UniqueIdPredecessors:
            record->SetPredecessorText(text);
            continue;
        case FieldId::UniqueIdSuccessors:
            record->SetSuccessorText(text);
            continue;
        case FieldId::Vok:
            // A code that only repeats the outline number is not kept.
            record->SetText(field, text != outlineNumber ? text : QString());
            continue;
        default:
            break;
        }
        switch (catalogue.GetFieldType(field)) {
        case FieldKind::Text:
            record->SetText(field, text);
            break;
        case FieldKind::Flag:
            record->SetFlag(field, m_importNumberFormat.IsYesText(text));
            break;
        case FieldKind::Date: {
            COleDateTime date;
            if (m_importDateFormat.ParseDateTime(text, date, GetDefaultTimeForField(field)))
                record->SetDate(field, date);
            break;
        }
        case FieldKind::Duration:
            record->SetDuration(field, static_cast<std::uint32_t>(m_importNumberFormat.ParseDurationText(
                                           text, m_settings.DefaultDurationUnit())));
            break;
        case FieldKind::Work:
            record->SetWork(field, static_cast<std::uint32_t>(m_importNumberFormat.ParseDurationText(
                                       text, m_settings.DefaultWorkUnit())));
            break;
        case FieldKind::Cost: {
            COleCurrency cost;
            if (m_importCurrencyFormat.ParseMoney(text, cost))
                record->SetCost(field, cost);
            break;
        }
        case FieldKind::Integer:
            record->SetInt(field, CNumberFormat::StringToInt(text));
            break;
        case FieldKind::Number:
            record->SetNumber(field, m_importNumberFormat.ParseDouble(text));
            break;
        case FieldKind::List: {
            int value = 0;
            if (catalogue.ParseEnumText(GetLanguage(), catalogue.GetFieldSlot(field), text, value))
                record->SetListValue(field, value);
            break;
        }
        case FieldKind::Percent: {
            int percent = 0;
            if (m_importNumberFormat.ParsePercentInt(text, percent, 100, true))
                record->SetPercent(field, percent);
            break;
        }
        default:
            break; // kinds that are not stored
        }
    }
}

bool CProjectData::ReadImportLineOf(int i)
{
    const CTaskFieldValues* task = GetTask(i);
    if (!task || task->GetSourcePosition() < 0 || !m_import.IsOpen()) {
        m_import.Forget(); // no other task's line stands in for this one
        return false;
    }
    return m_import.ReadLineAt(task->GetSourcePosition());
}

int CProjectData::AddTaskFromLine(std::unique_ptr<CTaskFieldValues> record, std::uint32_t subprojectKeyBase)
{
    CTaskKey key(static_cast<std::uint32_t>(record->GetInt(FieldId::UniqueId)));
    if (key.ProjectPart() == 0) {
        key = CTaskKey::FromParts(subprojectKeyBase, key.Id());
        record->SetInt(FieldId::UniqueId, static_cast<int>(key.Value()));
    }
    const int id = record->GetInt(FieldId::Id);
    int row = GetTaskCount() - 1;
    for (; row >= 0; --row) {
        const CTaskKey other = GetTaskUID(row);
        if (other.ProjectPart() < key.ProjectPart() ||
            (other.ProjectPart() == key.ProjectPart() && GetTaskID(row) < id))
            break;
    }
    NoteTaskKey(key);
    return m_outline.Insert(row + 1, std::move(record));
}
