#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/format/DelimitedText.h"
#include "model/format/NumberFormat.h"

#include <algorithm>
#include <optional>

namespace {

const QChar kTab = QLatin1Char('\t');
const QChar kQuote = QLatin1Char('"');

// Columns that are placed, numbered or linked rather than stored as values.
bool HasRoleOfItsOwn(int field)
{
    switch (field) {
    case FieldId::Id:
    case FieldId::OutlineLevel:
    case FieldId::UniqueId:
    case FieldId::ResourceNames:
    case FieldId::ResourceInitials:
    case FieldId::ResourceGroup:
    case FieldId::Predecessors:
    case FieldId::Successors:
    case FieldId::UniqueIdPredecessors:
    case FieldId::UniqueIdSuccessors:
    case FieldId::Unknown:
        return true;
    default:
        return false;
    }
}

int ColumnOf(const std::vector<int>& fields, int field)
{
    const auto it = std::find(fields.begin(), fields.end(), field);
    return it == fields.end() ? -1 : static_cast<int>(it - fields.begin());
}

QString Cell(const QStringList& cells, int column)
{
    return column >= 0 && column < cells.size() ? cells[column] : QString();
}

// A whole number in a cell; none for an empty or other cell.
std::optional<int> NumberIn(const QString& cell)
{
    bool ok = false;
    const int value = cell.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::vector<int> CProjectData::PasteFieldIds(const QStringList& titles) const
{
    std::vector<int> fields = ParseFieldIdLine(titles);
    // A title this project gave a field names it too.
    for (size_t column = 0; column < fields.size(); ++column) {
        if (fields[column] != FieldId::Unknown)
            continue;
        const QString title = titles[static_cast<qsizetype>(column)].trimmed();
        for (int n = 0; n < m_fieldTitles.GetTitleCount(); ++n)
            if (m_fieldTitles.GetTitleAt(n).compare(title, Qt::CaseInsensitive) == 0)
                fields[column] = m_fieldTitles.GetFieldAt(n);
    }
    return fields;
}

int CProjectData::PasteTasks(const QString& text, InsertRelation mode, int index, bool fileSettings)
{
    const QStringList lines = SplitDelimitedRows(text, kQuote);
    if (lines.size() < 2 || GetTaskCount() == 0)
        return -1; // nothing to paste, or no top task to paste under

    const std::optional<SUserFormats> user = fileSettings ? std::optional(UseFileFormats()) : std::nullopt;
    QStringList cells;
    SplitDelimitedLine(lines[0], kTab, kQuote, cells);
    const std::vector<int> fields = PasteFieldIds(cells);
    const int idColumn = ColumnOf(fields, FieldId::Id);
    const int levelColumn = ColumnOf(fields, FieldId::OutlineLevel);
    const int namesColumn = ColumnOf(fields, FieldId::ResourceNames);
    const int initialsColumn = ColumnOf(fields, FieldId::ResourceInitials);
    const int predecessorsColumn = ColumnOf(fields, FieldId::Predecessors);

    SplitDelimitedLine(lines[1], kTab, kQuote, cells);
    const int baseLevel = NumberIn(Cell(cells, levelColumn)).value_or(0);

    // Where the block goes and how deep it starts; never before the top task.
    const int last = GetTaskCount() - 1;
    const int at = std::clamp(index, 0, last);
    int position = std::clamp(index, 1, last + 1);
    int level = std::max(GetOutlineLevel(at), 1);
    switch (mode) {
    case InsertRelation::Before:
        break;
    case InsertRelation::AfterSubtree:
        position = std::max(m_outline.SubtreeEnd(at), 1);
        break;
    case InsertRelation::AsFirstChild:
        position = at + 1;
        level = GetOutlineLevel(at) + 1;
        RemoveFromSelection(GetTaskUID(at));
        break;
    case InsertRelation::AsParent: // a pasted block becomes no task's parent
    case InsertRelation::At:
        if (position > 0 && position - 1 < GetTaskCount() && GetOutlineLevel(position - 1) > level)
            level = GetOutlineLevel(position - 1);
        break;
    }
    const int levelOffset = level - baseLevel;

    // The block takes the ID of the first row of the chart's own project it
    // pushes down, or follows the last one before it; its rows are numbered
    // one after another, whatever IDs the text gives.
    int firstId = -1, largestBefore = 0;
    for (int row = 0; row < GetTaskCount(); ++row) {
        if (GetTaskUID(row).ProjectPart() != 0)
            continue;
        if (row < position)
            largestBefore = std::max(largestBefore, GetTaskID(row));
        else if (firstId < 0)
            firstId = GetTaskID(row);
    }
    if (firstId < 0)
        firstId = largestBefore + 1;

    const int firstNewTaskId = static_cast<int>(m_nextTaskId);
    const int firstRow = position;
    std::vector<int> textIds; // the text's own numbers, for its predecessor entries
    const bool wasRollingUp = m_rollingUp;
    m_rollingUp = true;
    int id = firstId;
    for (qsizetype line = 1; line < lines.size(); ++line, ++position, ++id) {
        SplitDelimitedLine(lines[line], kTab, kQuote, cells);
        textIds.push_back(idColumn >= 0 ? NumberIn(Cell(cells, idColumn)).value_or(-1)
                                        : static_cast<int>(line));
        const int previousLevel = GetOutlineLevel(position - 1);
        const int rowLevel =
            std::clamp(NumberIn(Cell(cells, levelColumn)).value_or(0) + levelOffset, 1, previousLevel + 1);
        const CTaskKey key = NewTaskKey(0);
        if (key.IsNone())
            break; // the task ids ran out
        InsertTaskAt(position, id, key, rowLevel);
        m_currentRow = position;
        if (namesColumn >= 0) {
            QString stored;
            if (m_resources.ParseAssignmentText(Cell(cells, namesColumn), Cell(cells, initialsColumn), stored,
                                                m_numberFormat, m_listSeparator, true) &&
                !stored.isEmpty())
                SetTaskAssignments(position, stored);
        }
        for (size_t column = 0; column < fields.size() && column < static_cast<size_t>(cells.size());
             ++column)
            if (!HasRoleOfItsOwn(fields[column]))
                SetFieldFromText(position, fields[column], cells[static_cast<qsizetype>(column)], true);
    }
    const int pastedEnd = position;
    if (predecessorsColumn >= 0) {
        for (qsizetype line = 1; line < lines.size() && firstRow + line - 1 < pastedEnd; ++line) {
            SplitDelimitedLine(lines[line], kTab, kQuote, cells);
            const QString entries = Cell(cells, predecessorsColumn);
            if (!entries.trimmed().isEmpty())
                AddLinksFromIdList(entries, firstRow + static_cast<int>(line) - 1, textIds, firstRow);
        }
    }
    // The chart's own tasks after the block follow its last ID.
    for (int row = pastedEnd; row < GetTaskCount(); ++row)
        if (GetTaskUID(row).ProjectPart() == 0)
            SetTaskID(row, id++);

    if (user)
        RestoreUserFormats(*user);
    m_rollingUp = wasRollingUp;
    m_pendingLinkChanges = true;
    RecalculateRollups();
    CountNetworkTasks();
    m_assignmentsChanged = true;
    SetCurrentRow(firstRow);
    return firstNewTaskId;
}
