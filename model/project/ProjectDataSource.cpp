// Opening a delimited text file or an MPX file as a new chart: records
// become tasks, derived fields are filled, and a flat list with "VOK" codes
// gets an outline built from the codes.
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/format/DelimitedText.h"
#include "model/format/EnumWords.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectLocale.h"
#include "model/xml/ReadContext.h"
#include "platform/ReadableFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {

// Code parts deeper than this get no group of their own.
constexpr int kMaxCodeDepth = 11;

// A chart file of the program's first generation.
bool IsOldChartFile(QFile& file)
{
    // peek leaves the read position at the start, so the later test for "MPX" sees the same first
    // bytes. The marker needs 15 bytes, 9 letters from offset 6, and the size is tested first so
    // that a shorter or empty file is not indexed past its end.
    const QByteArray head = file.peek(16);
    return head.size() >= 15 && static_cast<unsigned char>(head[0]) == 0xFF &&
           static_cast<unsigned char>(head[1]) == 0xFF && head.mid(6, 9) == "WTemplate";
}

// A code split at its punctuation and blanks: "1.2-a" gives 1, 2, a.
QStringList SplitCode(const QString& code)
{
    // A part is stored only if it holds something, so runs of separators and leading ones give no
    // empty parts: "1..2" gives 1, 2. An empty code, or one of separators alone, gives an empty
    // list, which BuildOutlineFromCodes takes as no code.
    QStringList parts;
    QString part;
    for (const QChar c : code) {
        if (c.isPunct() || c.isSpace() || c.isSymbol()) {
            if (!part.isEmpty())
                parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.isEmpty())
        parts << part;
    return parts;
}

// The code without its last part and the separators before it.
QString CodeOfParent(const QString& code)
{
    // Works from the right with the same separators as SplitCode: for "1.2-a" the first loop goes
    // back over "a", the second over "-", and "1.2" is left with its own punctuation. A code of
    // one part gives an empty string.
    qsizetype end = code.size();
    while (end > 0 && !(code[end - 1].isPunct() || code[end - 1].isSpace() || code[end - 1].isSymbol()))
        --end;
    while (end > 0 && (code[end - 1].isPunct() || code[end - 1].isSpace() || code[end - 1].isSymbol()))
        --end;
    return code.left(end);
}

// One group of the outline built from codes: its sub-groups by part (in
// the order of the sorted parts) and the tasks placed under it.
struct SCodeGroup
{
    QString part;
    CTaskKey key;
    // Held by pointer, so that a sub-group stays at its address while the vector grows or is
    // sorted.
    std::vector<std::unique_ptr<SCodeGroup>> groups;
    std::vector<CTaskKey> tasks;

    SCodeGroup* Find(const QString& name) const
    {
        for (const auto& group : groups) {
            if (group->part == name)
                return group.get();
        }
        return nullptr;
    }
};

bool LessWithoutCase(const QString& a, const QString& b)
{
    // Parts that differ in case alone compare equal here; the exact comparison then settles them,
    // so two different parts have a fixed order. It is an order of text: "10" comes before "2".
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

} // namespace

void CProjectData::DetectSeparator(const QString& line)
{
    // The TAB wins wherever it occurs, then the list separator in force, then the comma. A line
    // with none of them, such as a single field name, keeps the TAB.
    QChar separator = QLatin1Char('\t');
    if (!line.contains(QLatin1Char('\t'))) {
        if (line.contains(m_listSeparator)) {
            separator = m_listSeparator;
        } else if (line.contains(QLatin1Char(','))) {
            SetListSeparator(QLatin1Char(','));
            separator = QLatin1Char(',');
        }
    }
    m_import.SetFormat(m_import.GetKind(), separator, QLatin1Char('"'));
}

int CProjectData::DetectImportLanguage() const
{
    const CProjectLocale& catalogue = GetFieldTable();
    const auto languageOf = [&](int field, int list) {
        // Judges by the current record alone, so the caller must stand on a record. The first
        // language in the search order that knows the word wins, even if others share it; 0 means
        // that the text is empty or known to none.
        const QString text = m_import.FieldText(field).trimmed();
        if (text.isEmpty())
            return 0;
        for (const int language : EnumLanguageSearchOrder()) {
            int value = 0;
            if (catalogue.ParseEnumText(language, list, text, value))
                return language;
        }
        return 0;
    };
    if (m_import.HasColumn(FieldId::ConstraintType))
        return languageOf(FieldId::ConstraintType, catalogue.GetFieldSlot(FieldId::ConstraintType));
    if (m_import.HasColumn(FieldId::Critical)) {
        const QString text = m_import.FieldText(FieldId::Critical).trimmed();
        for (const int language : EnumLanguageSearchOrder()) {
            CNumberFormat format;
            format.SetLanguage(language);
            bool ignored = false;
            if (format.ParseYesNo(text, ignored))
                return language;
        }
    }
    return 0;
}

bool CProjectData::ImportRecords(bool setLanguage, bool limitOutlineStep, CReadContext* report)
{
    if (!MoveToFirstRecord()) {
        MoveToFirst();
        return false;
    }
    if (setLanguage) {
        // Has to come before the loop, which reads the word in field 34 in this language. A result
        // of 0 keeps the language already set.
        const int language = DetectImportLanguage();
        if (language != 0 && language != m_importNumberFormat.Language())
            m_importNumberFormat.SetLanguage(language);
    }
    const bool hasLevel = m_import.HasColumn(FieldId::OutlineLevel);
    const bool hasId = m_import.HasColumn(FieldId::Id);
    const bool hasUid = m_import.HasColumn(FieldId::UniqueId);
    const auto intOf = [this](int field, int fallback) {
        bool valid = false;
        const int value = m_import.FieldText(field).trimmed().toInt(&valid);
        return valid ? value : fallback;
    };
    // The first record's level is the base that becomes level 1. With levels 3, 5, 4, 2 and the
    // step limited, 5 is cut to 4 and 2 is raised to 3, so the tasks get 1, 2, 2, 1.
    int firstLevel = hasLevel ? intOf(FieldId::OutlineLevel, 1) : 1;
    int counter = 1;
    int previousLevel = firstLevel;
    do {
        int level = hasLevel ? intOf(FieldId::OutlineLevel, 1) : 1;
        // Missing or unreadable numbers fall back in a chain: the unique id to the id, the id to
        // the running number. Without either column the third record gets 3 for both.
        const int id = hasId ? intOf(FieldId::Id, counter) : counter;
        const int uid = hasUid ? intOf(FieldId::UniqueId, id) : id;
        if (id == 0 || uid == 0) {
            // The project's own summary row.
            SetSourcePosition(0, static_cast<int>(m_import.LinePosition()));
            if (m_summary.GetText(FieldId::ProjectTitle).isEmpty())
                m_summary.SetText(FieldId::ProjectTitle, m_import.FieldText(FieldId::Name));
            // A file that opens with a summary row of level 0 has its real top level at 1, so the
            // base moves up; otherwise a level 1 task would be stored as level 2.
            if (firstLevel == 0)
                firstLevel = 1;
            // In a do-while loop this goes on to the condition, so the next record is still read.
            // The counter is not raised, since this row is no task of the list.
            continue;
        }
        level = std::max(level, firstLevel);
        if (limitOutlineStep)
            level = std::min(level, previousLevel + 1);
        previousLevel = level;
        // An id that is negative or too large for a key becomes 0, which the next test treats as
        // unusable, so the task gets a new one.
        CTaskKey key(uid > 0 && uid <= static_cast<int>(CTaskKey::kIdMask) ? static_cast<std::uint32_t>(uid)
                                                                           : 0);
        if (key.Value() == 0 || FindTaskByUID(key) != nullptr) {
            // A unique id met before would make links by unique id
            // ambiguous: the first task keeps it, this one gets a new one.
            const CTaskKey fresh = NewTaskKey(0);
            if (report != nullptr)
                report->AddWarning(
                    0, 0,
                    QStringLiteral("The unique ID %1 of task \"%2\" is used by an earlier task; "
                                   "it gets the unique ID %3.")
                        .arg(uid)
                        .arg(m_import.FieldText(FieldId::Name))
                        .arg(fresh.Value()));
            key = fresh;
        }
        std::unique_ptr<CTaskFieldValues> record = LoadTaskFromLine(key);
        // "Fixed" of older files is the task type.
        if (m_import.HasColumn(34) && !m_import.HasColumn(115)) {
            int value = 0;
            if (GetFieldTable().ParseEnumText(m_importNumberFormat.Language(),
                                              GetFieldTable().GetFieldSlot(115), m_import.FieldText(34),
                                              value))
                record->SetListValue(115, value);
        }
        // These replace what was loaded from the line: the id with its fallback, the key that was
        // really given, and the level counted from the base.
        record->SetInt(FieldId::Id, id);
        record->SetInt(FieldId::UniqueId, static_cast<int>(key.Value()));
        record->SetInt(FieldId::OutlineLevel, level + 1 - firstLevel);
        // Place of the record in the open file. BuildOutlineFromCodes carries it along with the
        // task, and OpenTextDataSource sets it to -1 before the file is closed.
        record->SetSourcePosition(static_cast<int>(m_import.LinePosition()));
        NoteTaskKey(key);
        m_outline.Insert(GetTaskCount(), std::move(record));
        ++counter;
    } while (MoveToNextRecord());
    OutlineEdited();
    return MoveToFirst();
}

bool CProjectData::CompleteImportedFields()
{
    // A field is derived when the file has no column for it but has the columns it follows from; a
    // column that is given stays as read.
    const bool critical = !m_import.HasColumn(FieldId::Critical) && m_import.HasColumn(FieldId::TotalSlack);
    const bool milestone = !m_import.HasColumn(FieldId::Milestone) && m_import.HasColumn(FieldId::Duration);
    const bool actual = !m_import.HasColumn(FieldId::ActualDuration) &&
                        m_import.HasColumn(FieldId::Duration) &&
                        m_import.HasColumn(FieldId::RemainingDuration);
    const bool codes = m_import.HasColumn(FieldId::Vok);
    const bool noStart = m_summary.GetDate(FieldId::ProjectStart).IsNull();
    const bool noFinish = m_summary.GetDate(FieldId::ProjectFinish).IsNull();
    const bool fromStart = m_settings.ScheduleFromStart();
    COleDateTime earliest = COleDateTime::Null(), latest = COleDateTime::Null();
    for (int i = 1; i < GetTaskCount(); ++i) {
        CTaskFieldValues& task = *GetTask(i);
        if (critical)
            task.SetFlag(FieldId::Critical,
                         CPackedDuration::FromPacked(static_cast<int>(task.GetDuration(FieldId::TotalSlack)))
                                 .Amount() == 0);
        if (milestone)
            task.SetFlag(
                FieldId::Milestone,
                CPackedDuration::FromPacked(static_cast<int>(task.GetDuration(FieldId::Duration))).Amount() <
                    1);
        if (actual) {
            const CPackedDuration total =
                CPackedDuration::FromPacked(static_cast<int>(task.GetDuration(FieldId::Duration)));
            const CPackedDuration remaining =
                CPackedDuration::FromPacked(static_cast<int>(task.GetDuration(FieldId::RemainingDuration)));
            // The difference in minutes takes the unit of the duration: 960 minutes with 240
            // remaining give 720 actual.
            task.SetDuration(
                FieldId::ActualDuration,
                static_cast<std::uint32_t>(
                    CPackedDuration(total.Amount() - remaining.Amount(), total.Unit()).Packed()));
        }
        // A code that merely repeats the task's outline number is dropped, so that the task counts
        // as having no code when the groups are built.
        if (codes && task.GetText(FieldId::Vok) == FormatOutlineNumber(i))
            task.SetText(FieldId::Vok, QString());
        // Filled before the earliest and latest dates are gathered below, so that dates taken over
        // from the early or late fields count as well.
        if (task.GetDateRef(FieldId::Start).IsNull())
            task.SetDate(FieldId::Start,
                         task.GetDateRef(fromStart ? FieldId::EarlyStart : FieldId::LateStart));
        if (task.GetDateRef(FieldId::Finish).IsNull())
            task.SetDate(FieldId::Finish,
                         task.GetDateRef(fromStart ? FieldId::EarlyFinish : FieldId::LateFinish));
        const COleDateTime start = task.GetDateRef(FieldId::Start);
        const COleDateTime finish = task.GetDateRef(FieldId::Finish);
        if (!start.IsNull() && start.IsValid() && (earliest.IsNull() || start < earliest))
            earliest = start;
        if (!finish.IsNull() && finish.IsValid() && (latest.IsNull() || finish > latest))
            latest = finish;
    }
    // A project date that was there before the loop is kept. With no usable start among the tasks
    // it stays null.
    if (noStart && !earliest.IsNull())
        m_summary.SetDate(FieldId::ProjectStart, earliest);
    if (noFinish && !latest.IsNull())
        m_summary.SetDate(FieldId::ProjectFinish, latest);
    return MoveToFirst();
}

void CProjectData::BuildOutlineFromCodes()
{
    if (!m_import.HasColumn(FieldId::Vok))
        return;
    // An outline given by the file takes precedence: one task below level 1 is enough. A level
    // column of nothing but 1 still lets the codes build the outline.
    if (m_import.HasColumn(FieldId::OutlineLevel)) {
        for (int i = 1; i < GetTaskCount(); ++i) {
            if (GetOutlineLevel(i) > 1)
                return;
        }
    }
    std::vector<QStringList> codes(static_cast<size_t>(GetTaskCount()));
    size_t depth = 0;
    for (int i = 1; i < GetTaskCount(); ++i) {
        codes[static_cast<size_t>(i)] = SplitCode(GetTask(i)->GetText(FieldId::Vok));
        depth = std::max(depth, static_cast<size_t>(codes[static_cast<size_t>(i)].size()));
    }
    if (depth < 2)
        return;

    // Only the chains of parts that occur become groups (never every
    // combination of the parts met at each depth).
    SCodeGroup root;
    for (int i = 1; i < GetTaskCount(); ++i) {
        const QStringList& parts = codes[static_cast<size_t>(i)];
        // Walks down from the root and adds what is missing. The codes "1.1" and "1.2" share group
        // 1 and add two groups below it. The last part gets a group too, so the task stands one
        // level deeper than its code has parts.
        SCodeGroup* group = &root;
        for (qsizetype p = 0; p < std::min<qsizetype>(parts.size(), kMaxCodeDepth); ++p) {
            SCodeGroup* next = group->Find(parts[p]);
            if (!next) {
                group->groups.push_back(std::make_unique<SCodeGroup>());
                next = group->groups.back().get();
                next->part = parts[p];
            }
            group = next;
        }
    }
    // Each group is a new task of the next unique id, named by its part for
    // now.
    const auto createGroups = [this](auto& self, SCodeGroup& group, int level) -> void {
        std::sort(group.groups.begin(), group.groups.end(),
                  [](const auto& a, const auto& b) { return LessWithoutCase(a->part, b->part); });
        for (const auto& child : group.groups) {
            child->key = NewTaskKey(0);
            const int row = AddTask(-1, child->key, level);
            GetTask(row)->SetText(FieldId::Name, child->part);
            GetTask(row)->SetFlag(FieldId::Summary, true);
            self(self, *child, level + 1);
        }
    };
    // Has to be read before the groups are added: rows 1 to oldCount - 1 are the imported tasks,
    // and codes has no entries beyond them. The lookup by row below relies on these tasks keeping
    // their rows until the new order is restored.
    const int oldCount = GetTaskCount();
    createGroups(createGroups, root, 1);

    // Every imported task goes under the last group of its code's chain,
    // after the group's sub-groups and the tasks placed before it.
    std::vector<CTaskKey> loose;
    for (int i = 1; i < oldCount; ++i) {
        const QStringList& parts = codes[static_cast<size_t>(i)];
        // A task without a code, or with more than 11 parts, goes into no group: it is listed at
        // level 1 after all of them.
        SCodeGroup* group = parts.isEmpty() || parts.size() > kMaxCodeDepth ? nullptr : &root;
        for (qsizetype p = 0; group && p < parts.size(); ++p)
            group = group->Find(parts[p]);
        if (group)
            group->tasks.push_back(GetTaskUID(i));
        else
            loose.push_back(GetTaskUID(i));
    }
    STaskOrder order;
    order.currentKey = CTaskKey(0);
    const auto append = [&order](CTaskKey key, int level) {
        order.keys.push_back(key);
        order.levels.push_back(level);
        order.ids.push_back(static_cast<int>(order.keys.size()) - 1);
    };
    // The summary row comes first with level 0; without it the ids of the rows after it would be
    // one too low.
    append(CTaskKey(0), 0);
    // Lists the tree depth first. For task A with code "1.1" and B with "1.2" the rows are group 1
    // at level 1, its sub-group 1 at level 2, A at 3, sub-group 2 at 2 and B at 3.
    const auto flatten = [&](auto& self, const SCodeGroup& group, int level) -> void {
        for (const auto& child : group.groups) {
            append(child->key, level);
            self(self, *child, level + 1);
        }
        for (const CTaskKey key : group.tasks)
            append(key, level);
    };
    flatten(flatten, root, 1);
    for (const CTaskKey key : loose)
        append(key, 1);
    order.sourcePositions.assign(order.keys.size(), -1);
    for (size_t k = 0; k < order.keys.size(); ++k) {
        if (const CTaskFieldValues* task = FindTaskByUID(order.keys[k]))
            order.sourcePositions[k] = task->GetSourcePosition();
    }
    RestoreTaskOrder(order);

    // Each group takes its full code (and name) from the row after it: an
    // imported task's code, or a sub-group's code without its last part.
    QSet<CTaskKey> groupKeys;
    const auto collect = [&groupKeys](auto& self, const SCodeGroup& group) -> void {
        for (const auto& child : group.groups) {
            groupKeys.insert(child->key);
            self(self, *child);
        }
    };
    collect(collect, root);
    // Runs from the bottom up, so that a following sub-group already has its full code. With the
    // rows group, sub-group, task "1.2" the sub-group takes "1.2" and the group above it "1". It
    // starts at the last row but one because each group looks at the next row.
    for (int i = GetTaskCount() - 2; i >= 1; --i) {
        if (!groupKeys.contains(GetTaskUID(i)))
            continue;
        const CTaskFieldValues* follower = GetTask(i + 1);
        const QString followerCode = follower->GetText(FieldId::Vok);
        const QString code =
            groupKeys.contains(GetTaskUID(i + 1)) ? CodeOfParent(followerCode) : followerCode;
        // The first task below decides the punctuation: if "1-2" and "1.2" share a group, it is
        // named after the one that came first in the file.
        GetTask(i)->SetText(FieldId::Vok, code);
        GetTask(i)->SetText(FieldId::Name, code);
    }
    CalculateSummarySchedule(false);
}

bool CProjectData::OpenTextDataSource(const QString& path, CReadContext& report)
{
    {
        // The block closes the file at its end, before m_import opens the same path.
        QFile file;
        CFileError error;
        if (!OpenFileForReading(file, path, error)) {
            report.AddError(0, 0,
                            QStringLiteral("The file could not be opened: %1").arg(OpenFailureReason(error)));
            return false;
        }
        if (IsOldChartFile(file)) {
            report.AddError(0, 0,
                            QStringLiteral("Tessival cannot open old VOK Chart files.\n\nTo import data, "
                                           "use the old VOK Chart program and save as an MPX file."));
            return false;
        }
        if (file.peek(3) == "MPX") {
            // ImportMpxFile is given the path and not this handle, so the handle is closed first.
            // The steps for text below do not apply to an MPX file, which is why the schedule is
            // calculated here.
            file.close();
            if (!ImportMpxFile(path, report))
                return false;
            CalculateSchedule(false, &report);
            return true;
        }
    }
    m_import.Close();
    m_import.SetFormat(CImportSource::Header, QLatin1Char('\t'), QLatin1Char('"'));
    if (!m_import.Open(path)) {
        report.AddError(0, 0, QStringLiteral("The file could not be opened: %1").arg(m_import.ErrorString()));
        return false;
    }
    if (!m_import.ReadLine() || m_import.Line().trimmed().isEmpty()) {
        m_import.Close();
        report.AddError(0, 0, QStringLiteral("The file holds no line of field names, so no task was read."));
        return false;
    }
    DetectSeparator(m_import.Line());
    m_import.SetFormat(CImportSource::Header, m_import.Separator(), m_import.Quote());
    QStringList titles;
    SplitDelimitedLine(m_import.Line(), m_import.Separator(), m_import.Quote(), titles);
    // A title that names no field is held as Unknown, and one known title among them is enough to
    // go on.
    const std::vector<int> columns = ParseFieldIdLine(titles);
    m_import.SetColumns(columns);
    if (std::none_of(columns.begin(), columns.end(), [](int field) { return field != FieldId::Unknown; })) {
        m_import.Close();
        report.AddError(1, 0,
                        QStringLiteral("The first line names no field (\"Name\", \"Duration\", ...), so the "
                                       "file is not a task list."));
        return false;
    }
    ImportRecords(true, true, &report);
    // Row 0, the summary row, is counted too, so a list with one task has a count of 2.
    if (GetTaskCount() < 2) {
        m_import.Close();
        report.AddError(0, 0, QStringLiteral("The file holds no task."));
        return false;
    }
    // Lists inside the fields use the file's separator unless it is the TAB.
    BuildLinksFromFields(nullptr, &m_importNumberFormat);
    ImportResourceAssignments();
    // Compares codes with outline numbers and so needs the rows as the file gave them.
    // BuildOutlineFromCodes moves the rows and reads the codes left here, so it has to come
    // second.
    CompleteImportedFields();
    BuildOutlineFromCodes();
    InitTitleAndDates(QFileInfo(path).completeBaseName());
    CheckOutlineLevels(&report);
    // The positions mean nothing once the file is closed, so every row gives its own up, the
    // summary row included.
    for (int i = 0; i < GetTaskCount(); ++i)
        SetSourcePosition(i, -1);
    m_import.Close();
    RecalculateRollups();
    CalculateSchedule(false, &report);
    MoveToFirst();
    return true;
}
