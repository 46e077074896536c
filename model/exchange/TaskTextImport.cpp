/*
 * Fills task records from the current line of a text source, then goes back to the lines for links
 * and resource assignments. LoadTask runs SetTaskFields, which sends most columns through
 * StoreValue, and then CompleteCost, which needs to know which texts failed to read. The link and
 * assignment steps run once all tasks exist: ReadLineOf moves the source back to the line whose
 * position the task kept. The source's current line is therefore shared state: LoadTask reads it
 * in place, while the later steps replace it. Those steps also need the source still open.
 */
#include "model/exchange/TaskTextImport.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/format/PackedDuration.h"
#include "model/project/PlanLinkTexts.h"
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

// The unique ID counts as not stored because LoadTask sets it from the key; a "Unique ID" text in
// the line must not overwrite a key the caller chose to avoid a duplicate.
bool IsStoredColumn(int field)
{
    return std::find(std::begin(kNotStoredColumns), std::end(kNotStoredColumns), field) ==
           std::end(kNotStoredColumns);
}

} // namespace

// The key goes in first and the columns follow, so a line with no usable values still gives a
// record with a valid identity.
std::unique_ptr<CTaskFieldValues> CTaskTextImport::LoadTask(CTaskKey key,
                                                            std::vector<int>* unreadColumns) const
{
    auto record = std::make_unique<CTaskFieldValues>();
    record->SetInt(FieldId::UniqueId, static_cast<int>(key.Value()));
    std::vector<int> unread;
    // The failures are collected in a local list even when the caller wants none, because
    // CompleteCost must not take a cost that failed to read as given. The caller's list is
    // appended to, so what it held before stays.
    SetTaskFields(*record, &unread);
    CompleteCost(*record, unread);
    if (unreadColumns != nullptr)
        unreadColumns->insert(unreadColumns->end(), unread.begin(), unread.end());
    return record;
}

void CTaskTextImport::CompleteCost(CTaskFieldValues& record, const std::vector<int>& unreadColumns) const
{
    // Scheduling makes a task's cost its actual plus its remaining cost: a
    // line that gives the cost without both would lose it. The missing one
    // is what the cost leaves of the other (none for a line without
    // either), never below zero.
    const auto given = [&](int field) {
        // A field counts as given when it has a column, its text is not blank and that text could
        // be read. The list of failures holds column positions, not field ids, so the field is
        // turned into its column before the search.
        const int column = m_source.ColumnOfField(field);
        return column != CImportSource::kNoColumn && !m_source.FieldText(field).trimmed().isEmpty() &&
               std::find(unreadColumns.begin(), unreadColumns.end(), column) == unreadColumns.end();
    };
    if (!given(FieldId::Cost) || m_project.Settings().CalculateCostProgress())
        return;
    // With both parts given the line's own figures stand, even if they do not add up to the cost.
    const bool remaining = given(FieldId::RemainingCost);
    if (remaining && given(FieldId::ActualCost))
        return;
    // Without a remaining cost the actual cost is the known part, whether given or not. A cost of
    // 500 with 200 remaining gives an actual cost of 300; 500 with an actual cost of 200 gives 300
    // remaining; 500 with an actual cost of 600 would leave -100 and is stored as 0.
    const int known = remaining ? FieldId::RemainingCost : FieldId::ActualCost;
    const COleCurrency rest = record.GetCostRef(FieldId::Cost) - record.GetCostRef(known);
    record.SetCost(remaining ? FieldId::ActualCost : FieldId::RemainingCost,
                   rest.IsValid() && rest.m_cur > 0 ? rest : COleCurrency(0));
}

// Goes through values and columns in step, by position. Columns with special rules are handled in
// the switch and the rest go by their field kind in StoreValue. Fields without a column are not
// touched, which matters when an existing record is updated.
void CTaskTextImport::SetTaskFields(CTaskFieldValues& record, std::vector<int>* unreadColumns) const
{
    const QStringList& values = m_source.Fields();
    const std::vector<int>& columns = m_source.Columns();
    const QString outlineNumber = m_source.FieldText(FieldId::OutlineNumber);
    // A line may be shorter or longer than the header. Missing values at the end leave their
    // fields alone, and values beyond the last column have no field to go to and are ignored.
    const qsizetype count = std::min<qsizetype>(values.size(), static_cast<qsizetype>(columns.size()));
    for (qsizetype column = 0; column < count; ++column) {
        const int field = columns[static_cast<size_t>(column)];
        const QString& text = values[column];
        if (!IsStoredColumn(field))
            continue;
        bool read = true;
        switch (field) {
        case FieldId::Id:
        case FieldId::OutlineLevel:
            record.SetInt(field, CNumberFormat::StringToInt(text));
            break;
        // Links by unique ID are kept as raw text, since the tasks they name may stand further
        // down the file; BuildLinks resolves them later.
        case FieldId::UniqueIdPredecessors:
            record.SetPredecessorText(text);
            break;
        case FieldId::UniqueIdSuccessors:
            record.SetSuccessorText(text);
            break;
        case FieldId::Vok:
            // A code that only repeats the outline number is not kept.
            record.SetText(field, text != outlineNumber ? text : QString());
            break;
        case FieldId::Fixed:
            // The task type where no "Type" column gives it: its words, or
            // whether the duration is fixed.
            if (!m_source.HasColumn(FieldId::Type))
                read = StoreValue(record, FieldId::Type, text);
            break;
        default:
            read = StoreValue(record, field, text);
            break;
        }
        if (!read && unreadColumns != nullptr)
            unreadColumns->push_back(static_cast<int>(column));
    }
}

// Chooses the parser by the field's kind. Text, flags and integers take whatever the conversion
// yields and count as read. Costs, numbers, list values and percentages that do not parse leave
// the field as it was, and are reported as unread unless the text is blank.
bool CTaskTextImport::StoreValue(CTaskFieldValues& record, int field, const QString& text) const
{
    const CProjectLocale& catalogue = GetFieldTable();
    const CNumberFormat& numbers = m_project.ImportNumberFormat();
    const CScheduleSettings& settings = m_project.Settings();
    const bool empty = text.trimmed().isEmpty();
    switch (catalogue.GetFieldType(field)) {
    case FieldKind::Text:
        record.SetText(field, text);
        return true;
    case FieldKind::Flag:
        record.SetFlag(field, numbers.IsYesText(text));
        return true;
    case FieldKind::Date: {
        COleDateTime date;
        if (!m_project.ImportDateTimeFormat().ParseDateTime(text, date,
                                                            m_project.GetDefaultTimeForField(field)))
            return false;
        record.SetDate(field, date);
        return true;
    }
    case FieldKind::Duration:
    case FieldKind::Work: {
        const bool work = catalogue.GetFieldType(field) == FieldKind::Work;
        // Both kinds share the parser and differ in the default unit and in the setter that takes
        // the packed value.
        const int zero = work ? settings.DefaultWorkUnit() : settings.DefaultDurationUnit();
        int packed = zero;
        const bool read = numbers.ParseDuration(text, packed, true, true, true);
        // Unlike the other kinds, a failed duration or work is still written, as an amount of 0.
        // The low four bits of the packed default are its unit, so the zero shows in the project's
        // default unit. A blank text ends up the same way but counts as read.
        if (!read)
            packed = CPackedDuration(0, zero & 0xF).Packed();
        if (work)
            record.SetWork(field, static_cast<std::uint32_t>(packed));
        else
            record.SetDuration(field, static_cast<std::uint32_t>(packed));
        return read || empty;
    }
    case FieldKind::Cost: {
        COleCurrency cost;
        if (!m_project.ImportCurrencyFormat().ParseMoney(text, cost))
            return empty;
        record.SetCost(field, cost);
        return true;
    }
    case FieldKind::Integer:
        record.SetInt(field, CNumberFormat::StringToInt(text));
        return true;
    case FieldKind::Number: {
        // The whole text or nothing: "12abc" is not 12.
        double value = 0;
        if (!numbers.ParseDoubleStrict(text, value))
            return empty;
        record.SetNumber(field, value);
        return true;
    }
    case FieldKind::List: {
        // The file's words, or the user's (a list of names and codes in the
        // user's language says nothing of its own).
        const int list = catalogue.GetFieldSlot(field);
        int value = 0;
        if (!catalogue.ParseEnumText(numbers.Language(), list, text, value) &&
            !catalogue.ParseEnumText(m_project.GetLanguage(), list, text, value))
            return empty;
        record.SetListValue(field, value);
        return true;
    }
    case FieldKind::Percent: {
        int percent = 0;
        if (!numbers.ParsePercentInt(text, percent, 100, true))
            return empty;
        record.SetPercent(field, percent);
        return true;
    }
    default:
        return true; // kinds that are not stored
    }
}

bool CTaskTextImport::ReadLineOf(int i)
{
    const CTaskFieldValues* task = m_project.GetTask(i);
    // A negative position marks a task that did not come from a line, or whose import has ended.
    if (!task || task->GetSourcePosition() < 0 || !m_source.IsOpen()) {
        m_source.Forget(); // no other task's line stands in for this one
        return false;
    }
    return m_source.ReadLineAt(task->GetSourcePosition());
}

// Runs over every row and reads its line again, so the source must be open and the positions still
// set. The result tells whether there was a names column, not whether anything was assigned.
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
        // The parser turns the names into the text the task keeps. A failed or empty result leaves
        // the task's assignments as they were.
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
    m_project.SetCurrentRow(0);
    return true;
}

// The project walks the tasks and asks for a text through the callback when it needs one. Each
// request may move the source to another line, so the current line cannot be relied on afterwards.
// A row without a line answers with an empty text, which gives no links.
int CTaskTextImport::BuildLinks(CPlanLinkTexts* plan, const CNumberFormat* format,
                                std::vector<CProjectData::SImportedLinkFault>* faults)
{
    return m_project.BuildLinksFromFields(
        m_source.Columns(),
        [this](int i, int field) { return ReadLineOf(i) ? m_source.FieldText(field) : QString(); }, plan,
        format, faults);
}
