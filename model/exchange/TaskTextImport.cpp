#include "model/exchange/TaskTextImport.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/project/ProjectData.h"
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

std::unique_ptr<CTaskFieldValues> CTaskTextImport::LoadTask(CTaskKey key) const
{
    auto record = std::make_unique<CTaskFieldValues>();
    record->SetInt(FieldId::UniqueId, static_cast<int>(key.Value()));
    SetTaskFields(*record);
    return record;
}

void CTaskTextImport::SetTaskFields(CTaskFieldValues& record) const
{
    const QStringList& values = m_source.Fields();
    const std::vector<int>& columns = m_source.Columns();
    const QString outlineNumber = m_source.FieldText(FieldId::OutlineNumber);
    const CProjectLocale& catalogue = GetFieldTable();
    const CNumberFormat& numbers = m_project.ImportNumberFormat();
    const CScheduleSettings& settings = m_project.Settings();
    const qsizetype count = std::min<qsizetype>(values.size(), static_cast<qsizetype>(columns.size()));
    for (qsizetype column = 0; column < count; ++column) {
        const int field = columns[static_cast<size_t>(column)];
        const QString& text = values[column];
        if (!IsStoredColumn(field))
            continue;
        switch (field) {
        case FieldId::Id:
        case FieldId::OutlineLevel:
            record.SetInt(field, CNumberFormat::StringToInt(text));
            continue;
        case FieldId::UniqueIdPredecessors:
            record.SetPredecessorText(text);
            continue;
        case FieldId::UniqueIdSuccessors:
            record.SetSuccessorText(text);
            continue;
        case FieldId::Vok:
            // A code that only repeats the outline number is not kept.
            record.SetText(field, text != outlineNumber ? text : QString());
            continue;
        default:
            break;
        }
        switch (catalogue.GetFieldType(field)) {
        case FieldKind::Text:
            record.SetText(field, text);
            break;
        case FieldKind::Flag:
            record.SetFlag(field, numbers.IsYesText(text));
            break;
        case FieldKind::Date: {
            COleDateTime date;
            if (m_project.ImportDateTimeFormat().ParseDateTime(text, date,
                                                               m_project.GetDefaultTimeForField(field)))
                record.SetDate(field, date);
            break;
        }
        case FieldKind::Duration:
            record.SetDuration(field, static_cast<std::uint32_t>(
                                          numbers.ParseDurationText(text, settings.DefaultDurationUnit())));
            break;
        case FieldKind::Work:
            record.SetWork(field, static_cast<std::uint32_t>(
                                      numbers.ParseDurationText(text, settings.DefaultWorkUnit())));
            break;
        case FieldKind::Cost: {
            COleCurrency cost;
            if (m_project.ImportCurrencyFormat().ParseMoney(text, cost))
                record.SetCost(field, cost);
            break;
        }
        case FieldKind::Integer:
            record.SetInt(field, CNumberFormat::StringToInt(text));
            break;
        case FieldKind::Number:
            record.SetNumber(field, numbers.ParseDouble(text));
            break;
        case FieldKind::List: {
            int value = 0;
            if (catalogue.ParseEnumText(m_project.GetLanguage(), catalogue.GetFieldSlot(field), text, value))
                record.SetListValue(field, value);
            break;
        }
        case FieldKind::Percent: {
            int percent = 0;
            if (numbers.ParsePercentInt(text, percent, 100, true))
                record.SetPercent(field, percent);
            break;
        }
        default:
            break; // kinds that are not stored
        }
    }
}

bool CTaskTextImport::ReadLineOf(int i)
{
    const CTaskFieldValues* task = m_project.GetTask(i);
    if (!task || task->GetSourcePosition() < 0 || !m_source.IsOpen()) {
        m_source.Forget(); // no other task's line stands in for this one
        return false;
    }
    return m_source.ReadLineAt(task->GetSourcePosition());
}

bool CTaskTextImport::ImportResourceAssignments()
{
    if (!m_source.HasColumn(FieldId::ResourceNames))
        return false;
    const bool hasInitials = m_source.HasColumn(FieldId::ResourceInitials);
    bool assigned = false;
    for (int i = 0; i < m_project.GetTaskCount(); ++i) {
        // A task that has no line of its own must not take the last one read.
        if (!ReadLineOf(i))
            continue;
        QString stored;
        const QString initials = hasInitials ? m_source.FieldText(FieldId::ResourceInitials) : QString();
        if (m_project.Resources().ParseAssignmentText(m_source.FieldText(FieldId::ResourceNames), initials,
                                                      stored, m_project.ImportNumberFormat(),
                                                      m_project.GetListSeparator(), true) &&
            !stored.isEmpty()) {
            m_project.GetTask(i)->SetText(FieldId::TaskResourceInfo, stored);
            assigned = true;
        }
    }
    if (assigned)
        m_project.SetAssignmentsChanged(true);
    m_project.MoveToFirst();
    return true;
}

int CTaskTextImport::BuildLinks(CMSProjectLink::CPlan* plan, const CNumberFormat* format)
{
    return m_project.BuildLinksFromFields(
        m_source.Columns(),
        [this](int i, int field) { return ReadLineOf(i) ? m_source.FieldText(field) : QString(); }, plan,
        format);
}
