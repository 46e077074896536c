/*
 * Makes structural edits in a running Microsoft Project and turns pasted text into plan tasks and
 * field values. Inserting and pasting share one order of steps: the outline level of the place is
 * read, the rows are made, the top row is set to that level, and for AsParent the target is then
 * indented below it. PasteTasksIntoPlan builds on the rest: its first task goes through
 * InsertTaskInPlan, later ones are added below it, values pass through PlanValueOfText, and
 * predecessors follow in a second pass once the new IDs are known.
 */
#include "msproject/link/PlanEdits.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldTable.h"
#include "model/format/CurrencyFormat.h"
#include "model/format/DateTimeFormat.h"
#include "model/format/DelimitedText.h"
#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectLocale.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/MSProjectObject.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

const QChar kPasteTab = QLatin1Char('\t');
const QChar kPasteQuote = QLatin1Char('"');
// Microsoft Project's own list separator, in which it reads lists.
const QChar kPlanListSeparator = QLatin1Char(',');

// A row that yields no task counts as level 0, so in LevelOfPlace it cannot deepen the result.
int LevelAtRow(CMSProjectObject& tasks, int row)
{
    CMSProjectObject task(tasks.Item(row), tasks.Version());
    return task.IsAttached() ? task.GetOutlineLevel() : 0;
}

// The plan's row for rows placed at the place: its own, or one past the
// last task for 0 and rows beyond the end.
int RowOfPlace(CMSProjectObject& tasks, const SPlanPlace& place)
{
    const int count = tasks.Count();
    // With 5 tasks in the plan, row 3 stays 3, while 0 or 9 becomes 6.
    return place.row <= 0 || place.row > count ? count + 1 : place.row;
}

// The outline level rows placed at the place take, read before they are
// placed: the target's (its summary row counts as level 0), one deeper as
// its first child, and for other relations the deeper level of the row
// above too. Never above the first level.
std::optional<int> LevelOfPlace(CMSProjectObject& tasks, const SPlanPlace& place)
{
    int level = 0;
    // Key 0, the plan's summary row, is not looked up and leaves the level at 0. Any other target
    // that is missing or cannot tell its level makes the whole placement fail instead of guessing
    // a level.
    if (place.target != CTaskKey(0)) {
        CMSProjectObject target(tasks.InvokeItem(static_cast<int>(place.target.Value())), tasks.Version());
        if (!target.IsAttached())
            return std::nullopt;
        level = target.GetOutlineLevel();
        if (target.Failed())
            return std::nullopt;
    }
    switch (place.relation) {
    case InsertRelation::Before:
    case InsertRelation::AfterSubtree:
    case InsertRelation::AsParent:
        break;
    case InsertRelation::AsFirstChild:
        ++level;
        break;
    case InsertRelation::At: {
        const int row = RowOfPlace(tasks, place);
        // With the target at level 2 and the row above at level 3, the new row takes 3 and so
        // stays in the group above it. Row 1 has nothing above, so the target's level stands.
        if (row > 1)
            level = std::max(level, LevelAtRow(tasks, row - 1));
        break;
    }
    }
    // Before, AfterSubtree, AsParent and At can still hold level 0 here when the target is the
    // summary row; a task needs at least level 1.
    return std::max(level, 1);
}

// As the row's parent, the target and its subtree go one level deeper,
// under the first placed row; the plan's summary row stays where it is.
void PutTargetUnderPlace(CMSProjectObject& tasks, const SPlanPlace& place)
{
    if (place.relation != InsertRelation::AsParent || place.target == CTaskKey(0))
        return;
    CMSProjectObject target(tasks.InvokeItem(static_cast<int>(place.target.Value())), tasks.Version());
    if (target.IsAttached())
        target.Indent();
}

// The number GetPropByIndex gives without arguments serves as the task's unique id: the callers
// hand it to InvokeItem later to find the same task again, even after its row has moved.
int UidOf(CMSProjectObject& task)
{
    return task.GetPropByIndex();
}

// Column -1 (a field the header does not name) and a record with fewer cells than the header both
// read as empty text, so callers need no checks of their own.
QString CellOf(const QStringList& cells, int column)
{
    return column >= 0 && column < cells.size() ? cells[column] : QString();
}

// The first match counts when the header names a field twice; -1 means that it is absent, which
// CellOf accepts.
int ColumnOfField(const std::vector<int>& fields, int field)
{
    const auto it = std::find(fields.begin(), fields.end(), field);
    return it == fields.end() ? -1 : static_cast<int>(it - fields.begin());
}

// A list of entries in the text's separator, joined in the catalogue's.
QString InCatalogueSeparator(const QString& text, QChar separator)
{
    const QChar catalogue = kPlanListSeparator;
    if (separator == catalogue)
        return text;
    // With ';' as the separator, "A; B" becomes "A,B". Text that already uses the comma is
    // returned above unchanged, with its spaces.
    QStringList entries = text.split(separator);
    for (QString& entry : entries)
        entry = entry.trimmed();
    return entries.join(catalogue);
}

} // namespace

void UseDurationFormsOfVersion(CNumberFormat& format, PlanVersion version)
{
    if (version < PlanVersion::Project2000) {
        format.SetShowEstimated(false);
        format.SetMonthsAllowed(false);
    }
}

std::optional<CVariant> PlanValueOfText(int field, const QString& text, const SPasteFormats& formats,
                                        PlanVersion version)
{
    const CProjectLocale& catalogue = GetFieldTable();
    const QString trimmed = text.trimmed();
    const int kind = catalogue.GetFieldType(field);
    // Empty text is a value only for a text field, where it clears the content. For the other
    // kinds it gives none, and the paste then leaves the plan's field as it is.
    if (trimmed.isEmpty() && kind != FieldKind::Text)
        return std::nullopt;
    switch (kind) {
    case FieldKind::Text:
        // The text goes in untrimmed: spaces around it belong to a text field's value.
        return CVariant::FromText(text);
    case FieldKind::Resource:
        return CVariant::FromText(InCatalogueSeparator(text, formats.listSeparator));
    case FieldKind::Integer:
    case FieldKind::Percent: {
        bool ok = false;
        // "50", "50%" and "50 %" all give 50. toInt reads whole numbers only, so "12.5%" gives
        // none.
        const int value =
            trimmed.endsWith(QLatin1Char('%')) ? trimmed.chopped(1).trimmed().toInt(&ok) : trimmed.toInt(&ok);
        return ok ? std::optional(CVariant::FromI4(value)) : std::nullopt;
    }
    case FieldKind::Date: {
        COleDateTime date;
        // 30 December 1899 is day zero of an OLE date, so the third argument carries a time of day
        // alone, 8:00.
        if (!formats.date.ParseDateTime(trimmed, date, COleDateTime(1899, 12, 30, 8, 0, 0)) ||
            !date.IsValid())
            return std::nullopt;
        return CVariant::FromDate(date);
    }
    case FieldKind::Cost: {
        COleCurrency money;
        if (!formats.currency.ParseMoney(trimmed, money) || !money.IsValid())
            return std::nullopt;
        return CVariant::FromCurrency(money);
    }
    case FieldKind::Duration:
    case FieldKind::Work: {
        const bool work = kind == FieldKind::Work;
        // Starts as zero hours for work and zero days for a duration; the two kinds also differ in
        // the flags passed to ParseDuration.
        int packed = CPackedDuration(0, work ? DurationUnit::Hours : DurationUnit::Days).Packed();
        if (!formats.number.ParseDuration(trimmed, packed, !work, false, !work))
            return std::nullopt;
        // Microsoft Project reads durations in its own English forms, with
        // the digits that keep every minute.
        CNumberFormat planForms;
        UseDurationFormsOfVersion(planForms, version);
        // The pasted text was read with formats.number, but the result is written with the fresh
        // planForms, so the paste's own language and options do not reach the plan. It travels as
        // text, not as a number.
        return CVariant::FromText(planForms.FormatPackedDurationExact(packed));
    }
    case FieldKind::Flag: {
        bool value = false;
        if (!formats.number.ParseYesNo(trimmed, value))
            return std::nullopt;
        return CVariant::FromBool(value);
    }
    case FieldKind::Number: {
        double value = 0;
        if (!formats.number.ParseDoubleStrict(trimmed, value))
            return std::nullopt;
        return CVariant::FromDouble(value);
    }
    case FieldKind::List: {
        int value = 0;
        // The entry's text is looked up in the language of the paste's number format, and the plan
        // receives the entry's number instead of its text.
        if (!catalogue.ParseEnumText(formats.number.Language(), FieldEntryOf(field).slot, trimmed, value))
            return std::nullopt;
        return CVariant::FromI4(value);
    }
    default:
        return std::nullopt;
    }
}

int InsertTaskInPlan(CMSProjectApp& app, CMSProjectApp& plan, const SPlanPlace& place, const QString& name,
                     int& id)
{
    // Set before the first early return, so that a failure leaves -1 in id whatever the caller had
    // there.
    id = -1;
    const PlanVersion version = plan.Version();
    CMSProjectObject tasks(plan.GetTasks(), version);
    if (!tasks.IsAttached())
        return 0;
    // Rows are placed in the link's own view, unseen until they stand.
    const CTempViewScope view(app, true);
    if (!view.IsReady())
        return 0;
    const std::optional<int> level = LevelOfPlace(tasks, place);
    if (!level)
        return 0;
    const int row = RowOfPlace(tasks, place);
    // With 5 tasks, a place at the end gives row 6, which no task occupies yet; AddTask gets 0 for
    // it.
    CMSProjectObject task(plan.AddTask(name, row > tasks.Count() ? 0 : row), version);
    if (!task.IsAttached())
        return 0;
    task.SetOutlineLevel(*level);
    // Comes after the new task has its level, because the target is to go under it and would
    // otherwise be indented below a row whose level is still about to change.
    PutTargetUnderPlace(tasks, place);
    id = task.GetTaskId();
    return UidOf(task);
}

// Success is judged by looking the task up again and not by what DeleteTask reports. A uid that is
// unknown from the start gives false too, since nothing was deleted.
bool DeleteTaskInPlan(CMSProjectApp& app, int uid, bool outdentChildren)
{
    if (app.GetTaskIdOf(uid) < 0)
        return false;
    app.DeleteTask(uid, outdentChildren);
    return app.GetTaskIdOf(uid) < 0;
}

// The level is compared before and after: a task going from 2 to 3 was indented, one still at 2
// was refused. A level of 0 or less ends the call at once, so the summary row is not moved.
bool IndentTaskInPlan(CMSProjectApp& app, int uid, bool indent)
{
    const int before = app.GetTaskOutlineLevel(uid);
    if (before <= 0)
        return false;
    indent ? app.IndentTask(uid, 1) : app.OutdentTask(uid, 1);
    return app.GetTaskOutlineLevel(uid) != before;
}

bool CutOrCopyTasksInPlan(CMSProjectApp& app, CMSProjectApp& /*plan*/, const std::vector<int>& uids,
                          bool copy, std::vector<int>& positions)
{
    positions.clear();
    if (uids.empty())
        return false;
    const int first = app.GetTaskIdOf(uids.front());
    int last = first;
    for (const int uid : uids) {
        const int id = app.GetTaskIdOf(uid);
        // Checked for the whole list before a view is opened or a row selected, so a missing task
        // changes nothing in the plan. positions may be partly filled by then and is emptied.
        if (id < 0 || first < 0) {
            positions.clear();
            return false;
        }
        // Tasks with IDs 12, 13 and 15 give positions 0, 1 and 3, and last becomes 15. The topmost
        // task must come first in uids: a smaller ID later on would give a negative position and
        // lie outside the selection, which starts at first.
        positions.push_back(id - first);
        last = std::max(last, id);
    }
    // The rows are selected in the link's own view; a cut is not shown
    // until it is done.
    const CTempViewScope view(app, !copy);
    if (!view.IsReady() || !app.SelectRowNumber(first)) {
        positions.clear();
        return false;
    }
    // One step for each row after the first: IDs 12 to 15 take three. A row in between that uids
    // does not name gets its step as well, which is why the tasks must form a block.
    for (int row = first; row < last; ++row)
        app.SelectRowStep(1, true);
    return copy ? app.CopyRows() : app.CutRows();
}

bool PasteCutTasksInPlan(CMSProjectApp& app, CMSProjectApp& plan, const SPlanPlace& place, int count,
                         std::vector<int>& newUids)
{
    newUids.clear();
    const PlanVersion version = plan.Version();
    CMSProjectObject tasks(plan.GetTasks(), version);
    if (!tasks.IsAttached() || count <= 0)
        return false;
    const CTempViewScope view(app, true);
    if (!view.IsReady())
        return false;
    const std::optional<int> level = LevelOfPlace(tasks, place);
    const int row = RowOfPlace(tasks, place);
    if (!level || !app.SelectRowNumber(row) || !app.PasteRows())
        return false;
    // The pasted tasks are taken to be the count rows from the place on. A row without a task ends
    // the search, so newUids can be shorter than count; it fails only when it stays empty.
    for (int n = 0; n < count; ++n) {
        CMSProjectObject task(tasks.Item(row + n), version);
        if (!task.IsAttached())
            break;
        newUids.push_back(UidOf(task));
    }
    if (newUids.empty())
        return false;
    // The block keeps its own shape; its top takes the level of the place.
    CMSProjectObject top(tasks.InvokeItem(newUids.front()), version);
    if (top.IsAttached())
        top.SetOutlineLevel(*level);
    PutTargetUnderPlace(tasks, place);
    return true;
}

int PasteTasksIntoPlan(CMSProjectApp& app, CMSProjectApp& plan, const QString& text, const SPlanPlace& place,
                       const SPasteFormats& formats)
{
    QStringList lines = SplitDelimitedRecords(text, kPasteQuote);
    // An empty record at the end of the text would otherwise become a task without a name.
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    // A header alone, or nothing at all, has no task to insert.
    if (lines.size() < 2)
        return 0;
    const PlanVersion version = plan.Version();
    CMSProjectObject tasks(plan.GetTasks(), version);
    if (!tasks.IsAttached())
        return 0;
    // One view for the whole paste: a plan without it is asked once.
    const CTempViewScope view(app, true);
    if (!view.IsReady())
        return 0;

    QStringList cells;
    SplitDelimitedLine(lines[0], kPasteTab, kPasteQuote, cells);
    std::vector<int> fields;
    // fields runs parallel to the header's cells. A title that matches no field is kept as a
    // negative number, so later columns do not shift, and its column is skipped when values are
    // written.
    for (const QString& title : cells)
        fields.push_back(GetFieldTable().FindFieldNameIndex(title.trimmed()));
    const int idColumn = ColumnOfField(fields, FieldId::Id);
    const int nameColumn = ColumnOfField(fields, FieldId::Name);
    const int levelColumn = ColumnOfField(fields, FieldId::OutlineLevel);
    const int predecessorsColumn = ColumnOfField(fields, FieldId::Predecessors);

    // Ties a row of the text to the task made from it, so that the second pass can turn the text's
    // IDs into the plan's.
    struct SPastedRow
    {
        int textId = -1;
        int newId = -1;
        int newUid = 0; // 0: the row could not be made
    };
    // rows[n] belongs to lines[n + 1]. Rows that could not be made are added too, since the second
    // pass finds its row by line number.
    std::vector<SPastedRow> rows;
    // Stays 0 until a task has been made. If the first row is refused, the next one takes the
    // place instead.
    int firstUid = 0;
    int nextRow = 0;
    int levelDelta = 0;
    for (qsizetype line = 1; line < lines.size(); ++line) {
        SplitDelimitedLine(lines[line], kPasteTab, kPasteQuote, cells);
        SPastedRow pasted;
        bool idRead = false;
        // Without an ID column the rows count as 1, 2, 3 by their line, and predecessor entries
        // are matched against those numbers. An ID cell that is not a number gives -1, which no
        // entry can reach.
        pasted.textId =
            idColumn >= 0 ? CellOf(cells, idColumn).trimmed().toInt(&idRead) : static_cast<int>(line);
        if (idColumn >= 0 && !idRead)
            pasted.textId = -1;
        const int level = CellOf(cells, levelColumn).trimmed().toInt();
        const QString name = CellOf(cells, nameColumn);
        DispatchPtr made;
        if (firstUid == 0) {
            int id = -1;
            if (const int uid = InsertTaskInPlan(app, plan, place, name, id); uid != 0)
                made = tasks.InvokeItem(uid);
        } else {
            // nextRow is one past the task made last, which keeps the pasted rows together and in
            // the order of the text; past the plan's end it turns into 0, as in InsertTaskInPlan.
            made = plan.AddTask(name, nextRow > tasks.Count() ? 0 : nextRow);
        }
        CMSProjectObject task(made, version);
        if (!task.IsAttached()) {
            rows.push_back(pasted); // its values and links are not written
            continue;
        }
        if (firstUid == 0) {
            // The shift from the text's levels to the plan's. A first row of level 3 that lands on
            // level 1 gives -2; a later row of level 4 then goes to 2, and one of level 1 is held
            // at 1. Without a level column the later rows keep the level the plan gave them.
            levelDelta = task.GetOutlineLevel() - level;
        } else if (levelColumn >= 0) {
            task.SetOutlineLevel(std::max(1, level + levelDelta));
        }
        pasted.newId = task.GetTaskId();
        pasted.newUid = UidOf(task);
        if (firstUid == 0)
            firstUid = pasted.newUid;
        nextRow = pasted.newId + 1;
        for (size_t column = 0; column < fields.size() && column < static_cast<size_t>(cells.size());
             ++column) {
            const int field = fields[column];
            // The name was given when the task was made, the level was set above, the ID is the
            // plan's to assign, and predecessors must wait for the second pass.
            if (field < 0 || field == FieldId::Id || field == FieldId::OutlineLevel ||
                field == FieldId::Name || field == FieldId::Predecessors)
                continue;
            // These four are written even if the field table does not count them as simple
            // writable fields.
            const bool special = field == FieldId::ResourceNames || field == FieldId::Duration ||
                                 field == FieldId::Work || field == FieldId::Type;
            if (!special && !GetFieldTable().IsSimpleWritableField(field))
                continue;
            if (const std::optional<CVariant> value =
                    PlanValueOfText(field, cells[static_cast<qsizetype>(column)], formats, task.Version()))
                task.SetFieldValue(field, *value);
        }
        rows.push_back(pasted);
    }

    if (predecessorsColumn >= 0) {
        QHash<int, int> newIdOfText;
        // Filled only after all rows are made, because an entry may name a row further down. The
        // stored IDs still hold: each new task went in below the earlier ones and did not move
        // them. When two rows carry the same ID in the text, the later one is kept.
        for (const SPastedRow& row : rows)
            if (row.newUid != 0 && row.textId >= 0)
                newIdOfText.insert(row.textId, row.newId);
        for (qsizetype line = 1; line < lines.size(); ++line) {
            const SPastedRow& row = rows[static_cast<size_t>(line - 1)];
            if (row.newUid == 0)
                continue;
            SplitDelimitedLine(lines[line], kPasteTab, kPasteQuote, cells);
            QStringList kept;
            for (const QString& entry : CellOf(cells, predecessorsColumn).split(formats.listSeparator)) {
                QString path;
                int id = 0, type = 1, lag = 0;
                // If the row with ID 4 in the text became 21 in the plan, an entry for 4 is
                // written for 21 with its type and lag kept. Entries that do not parse are dropped
                // one by one, without losing the rest of the cell.
                if (entry.trimmed().isEmpty() ||
                    !formats.number.ParsePredecessorText(entry.trimmed(), path, id, type, lag))
                    continue;
                // Only links between pasted rows that were made travel.
                if (const auto it = newIdOfText.constFind(id); it != newIdOfText.constEnd())
                    kept << CNumberFormat().FormatPredecessorById(QString(), *it, type, lag);
            }
            if (kept.isEmpty())
                continue;
            CMSProjectObject task(tasks.InvokeItem(row.newUid), version);
            if (task.IsAttached())
                task.SetFieldValue(FieldId::Predecessors, CVariant::FromText(kept.join(kPlanListSeparator)));
        }
    }
    return firstUid;
}
