/*
 * Keeps one project plan as a tree of XML elements, which it reads, edits, schedules and writes.
 * Open parses the bytes, mends ids and values and takes a hold on the file; SaveAs lets go of that
 * hold where needed, writes, and takes it again. Edits change the tree directly, mark the plan
 * dirty and end in Recalculate, which schedules, only renumbers, or waits while a batch is open.
 * Look-ups by unique id use indexes that are dropped when the element generation moves on. The
 * PlanText functions turn the file's texts into values and back.
 */
#include "msproject/server/Plan.h"

#include "msproject/server/PlanEffort.h"
#include "msproject/server/PlanSchedule.h"
#include "msproject/server/TaskFields.h"
#include "platform/PathFile.h"
#include "platform/ReadableFile.h"

#include "model/format/IntegerText.h"
#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "model/project/LinkType.h"
#include "model/xml/ReadContext.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace {

const QString kTasks = QStringLiteral("Tasks");
const QString kTask = QStringLiteral("Task");
const QString kResources = QStringLiteral("Resources");
const QString kResource = QStringLiteral("Resource");

// The first bytes of a compound document, the form of binary plans.
constexpr char kCompoundSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// Shared by the check of the file's suffix and the check of its first bytes, so a renamed binary
// plan is refused in the same words.
QString BinaryPlanMessage(const QString& name)
{
    return QStringLiteral("\"%1\" is a binary Microsoft Project plan (.mpp), which cannot be read on this "
                          "system. Save it in Microsoft Project as a Microsoft Project XML plan (.xml) and "
                          "open that.")
        .arg(name);
}

// Builds the tree of an empty plan. CalendarUID names the calendar with UID 1 made below, and that
// calendar's hours must agree with the minutes settings: two spans of four hours give 480 minutes
// a day, and five such days 2400 a week.
std::unique_ptr<CPlanElement> NewPlanTree()
{
    auto root = std::make_unique<CPlanElement>(QStringLiteral("Project"));
    root->Attributes().emplace_back(QStringLiteral("xmlns"),
                                    QStringLiteral("http://schemas.microsoft.com/project"));
    const QDate today = QDate::currentDate();
    const COleDateTime start(today.year(), today.month(), today.day(), 8, 0, 0);
    const std::pair<const char*, QString> values[] = {
        {"ScheduleFromStart", QStringLiteral("1")},
        {"StartDate", PlanText::FormatDate(start)},
        {"FinishDate", PlanText::FormatDate(start)},
        {"CalendarUID", QStringLiteral("1")},
        {"DefaultStartTime", QStringLiteral("08:00:00")},
        {"DefaultFinishTime", QStringLiteral("17:00:00")},
        {"MinutesPerDay", QStringLiteral("480")},
        {"MinutesPerWeek", QStringLiteral("2400")},
        {"DaysPerMonth", QStringLiteral("20")},
        {"DurationFormat", QStringLiteral("7")},
        {"WorkFormat", QStringLiteral("5")},
        {"CurrencySymbol", QStringLiteral("$")},
        {"CurrencyDigits", QStringLiteral("2")},
        {"CriticalSlackLimit", QStringLiteral("0")},
        {"MultipleCriticalPaths", QStringLiteral("0")},
    };
    for (const auto& [name, value] : values)
        root->SetChildText(QString::fromLatin1(name), value);

    // The standard calendar: Monday to Friday, 08:00-12:00 and 13:00-17:00.
    CPlanElement& calendar =
        root->AppendChild(QStringLiteral("Calendars")).AppendChild(QStringLiteral("Calendar"));
    calendar.AppendChild(QStringLiteral("UID")).SetText(QStringLiteral("1"));
    calendar.AppendChild(QStringLiteral("Name")).SetText(QStringLiteral("Standard"));
    calendar.AppendChild(QStringLiteral("IsBaseCalendar")).SetText(QStringLiteral("1"));
    CPlanElement& weekDays = calendar.AppendChild(QStringLiteral("WeekDays"));
    for (int day = 1; day <= 7; ++day) {
        CPlanElement& weekDay = weekDays.AppendChild(QStringLiteral("WeekDay"));
        weekDay.AppendChild(QStringLiteral("DayType")).SetText(QString::number(day));
        // DayType 1 is Sunday and 7 Saturday. Both are written as days off and, by the continue
        // below, get no WorkingTimes.
        const bool working = day != 1 && day != 7;
        weekDay.AppendChild(QStringLiteral("DayWorking"))
            .SetText(working ? QStringLiteral("1") : QStringLiteral("0"));
        if (!working)
            continue;
        CPlanElement& times = weekDay.AppendChild(QStringLiteral("WorkingTimes"));
        for (const auto& [from, to] :
             {std::pair{"08:00:00", "12:00:00"}, std::pair{"13:00:00", "17:00:00"}}) {
            CPlanElement& time = times.AppendChild(QStringLiteral("WorkingTime"));
            time.AppendChild(QStringLiteral("FromTime")).SetText(QString::fromLatin1(from));
            time.AppendChild(QStringLiteral("ToTime")).SetText(QString::fromLatin1(to));
        }
    }

    // Row 0 stands for the project; IsSummaryRow knows it by its zero UID or ID. It is in Tasks
    // but not in VisibleTasks, so positions and row numbers are counted without it.
    CPlanElement& summary = root->AppendChild(kTasks).AppendChild(kTask);
    summary.AppendChild(QStringLiteral("UID")).SetText(QStringLiteral("0"));
    summary.AppendChild(QStringLiteral("ID")).SetText(QStringLiteral("0"));
    summary.AppendChild(QStringLiteral("Name"));
    summary.AppendChild(QStringLiteral("OutlineLevel")).SetText(QStringLiteral("0"));
    summary.AppendChild(QStringLiteral("Summary")).SetText(QStringLiteral("1"));
    root->AppendChild(kResources);
    root->AppendChild(QStringLiteral("Assignments"));
    return root;
}

// Decides where a project value lives: elements the schema knows go into the tree and the file,
// others into m_unsavedProperties. A negative rank means the schema has no such element under
// Project.
bool IsProjectElement(QStringView element)
{
    return PlanSchemaRank(u"Project", element) >= 0;
}

// Plans this program wrote before it kept to the schema hold the file's
// keywords and comments as elements of the project: they are taken out,
// kept while the plan is open, and not written again.
void TakeUnsavedProperties(CPlanElement& root, std::map<QString, QString>& properties)
{
    for (const char16_t* name : {u"Keywords", u"Comments"}) {
        for (const CPlanElement* element : root.ChildrenNamed(name)) {
            // The text is copied before the element goes. When the file repeats an element, the
            // last one's text stands.
            properties[QString::fromUtf16(name)] = element->Text();
            root.RemoveChild(element);
        }
    }
}

// Every task needs a unique id of its own: the link knows tasks by it. One
// without a readable id, or with another task's, gets the next free one,
// and a note says which.
QStringList GiveTasksUniqueIds(const std::vector<CPlanElement*>& tasks)
{
    // Two passes, so that a new id cannot clash with one read further down. With the ids 3, 3 and
    // x, the first pass keeps the first 3 and leaves next at 4; the second gives 4 to the other 3
    // and 5 to x.
    QSet<int> taken;
    int next = 1;
    std::vector<CPlanElement*> lacking;
    for (CPlanElement* task : tasks) {
        bool ok = false;
        const int uid = task->ChildText(u"UID").trimmed().toInt(&ok);
        // The first task with an id keeps it, so links naming that id mean the first one. Zero
        // passes, as the project's own row has it.
        if (!ok || uid < 0 || taken.contains(uid)) {
            lacking.push_back(task);
            continue;
        }
        taken.insert(uid);
        next = std::max(next, uid + 1);
    }
    QStringList notes;
    for (CPlanElement* task : lacking) {
        const QString old = task->ChildText(u"UID").trimmed();
        bool ok = false;
        // Parsed again only to word the note: a number that is not negative can be here only
        // because an earlier task had it.
        const int number = old.toInt(&ok);
        const QString why = old.isEmpty() ? QStringLiteral("had no unique id")
                            : !ok ? QStringLiteral("had the unique id \"%1\", which is no number").arg(old)
                            : number < 0
                                ? QStringLiteral("had the unique id %1, which no task can have").arg(old)
                                : QStringLiteral("had the unique id %1 of another task").arg(old);
        task->SetChildText(u"UID", QString::number(next));
        notes << QStringLiteral("The task \"%1\" (ID %2) %3; it was given the unique id %4.")
                     .arg(task->ChildText(u"Name"), task->ChildText(u"ID").trimmed(), why)
                     .arg(next);
        ++next;
    }
    return notes;
}

// Either zero is enough. A missing or unreadable value reads as -1, so lacking an ID alone does
// not hide a task.
bool IsSummaryRow(const CPlanElement& task)
{
    return PlanText::ParseInt(task.ChildText(u"UID"), -1) == 0 ||
           PlanText::ParseInt(task.ChildText(u"ID"), -1) == 0;
}

// Indexed by the number in a link's Type element, so the file format fixes the order: 0 is FF, 1
// FS, 2 SF and 3 SS.
const char* const kLinkTypes[] = {"FF", "FS", "SF", "SS"};

} // namespace

CPlan::CPlan() : m_root(NewPlanTree()) {}

CPlan::~CPlan() = default;
// A moved-from plan is left without its element tree, so it may only be destroyed or assigned to.
CPlan::CPlan(CPlan&&) noexcept = default;
CPlan& CPlan::operator=(CPlan&&) noexcept = default;

// Reads the file, then settles whether the plan may be written back. A failure returns with the
// path and the elements as they were, since Read swaps in a new tree only when it is whole. A file
// that can be read but not held still opens, as read-only.
bool CPlan::Open(const QString& path, QString& error)
{
    const QFileInfo info(path);
    // Judged by the suffix before the file is touched; Read looks at the first bytes too and so
    // catches a binary plan under another name.
    if (info.suffix().compare(QLatin1String("mpp"), Qt::CaseInsensitive) == 0) {
        error = BinaryPlanMessage(info.fileName());
        return false;
    }
    QFile file;
    CFileError failure;
    if (!OpenFileForReading(file, path, failure)) {
        error = QStringLiteral("%1: %2").arg(info.fileName(), OpenFailureReason(failure));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns what it got when reading breaks off, so the error is asked for separately;
    // otherwise a cut-off plan would be parsed as if it were whole.
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("%1: %2").arg(info.fileName(), file.errorString());
        return false;
    }
    if (!Read(bytes, info.fileName(), error))
        return false;
    m_path = info.absoluteFilePath();
    // No write bit at all counts too: the administrator may write anything,
    // but a file someone marked read-only is not ours to replace.
    m_readOnly = !info.isWritable() ||
                 (info.permissions() &
                  (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)) == 0;
    // A read-only plan takes no hold, which leaves the file free for other programs to write.
    if (!m_readOnly)
        HoldFile();
    return true;
}

// Keeps the plan's file open so that other programs may read it but not write it. When it cannot
// be opened this way, for whatever cause, the plan becomes read-only. It works on m_path, which
// must be set before the call.
void CPlan::HoldFile()
{
    m_hold.reset();
    CFileError holdError;
    m_hold = OpenPathFile(m_path, FileMode::modeReadWrite | FileMode::shareDenyWrite, holdError);
    if (!m_hold) {
        // Another program has it open for writing: ours is a copy to read.
        m_heldElsewhere = holdError.cause == CFileError::sharingViolation;
        m_readOnly = true;
    }
}

// Gives up saving under the plan's own name, and the hold with it, so that other programs may
// write the file.
void CPlan::SetReadOnly()
{
    m_readOnly = true;
    m_hold.reset();
}

// Parses into a new tree and replaces m_root only after the last check, so unreadable bytes leave
// the present plan untouched. The steps after that work on the new tree in place and collect in
// m_readNotes what they had to change.
bool CPlan::Read(QByteArrayView bytes, const QString& sourceName, QString& error)
{
    // The length is given because the constant ends in a terminating zero that is no part of the
    // signature.
    if (bytes.startsWith(QByteArrayView(kCompoundSignature, 8))) {
        error = BinaryPlanMessage(sourceName);
        return false;
    }
    auto root = std::make_unique<CPlanElement>();
    CReadContext context;
    context.SetSourceName(sourceName);
    if (!ReadPlanElements(bytes, *root, context)) {
        error = context.FirstError();
        return false;
    }
    if (root->Name() != QLatin1String("Project")) {
        error = QStringLiteral("\"%1\" is not a Microsoft Project XML plan.").arg(sourceName);
        return false;
    }
    m_root = std::move(root);
    m_unsavedProperties.clear();
    TakeUnsavedProperties(*m_root, m_unsavedProperties);
    // Other programs read a plan only in the schema's order, which a plan
    // written by hand or by another tool may not keep.
    m_root->SortBySchema();
    m_readNotes = GiveTasksUniqueIds(Tasks());
    const QStringList mended = MendTaskValues(*this);
    m_readNotes += mended;
    m_dirty = false;
    // The file's own dates stand until something changes; mended values
    // change them as an edit does.
    if (mended.isEmpty())
        RenumberOutline();
    else
        Calculate();
    return true;
}

QByteArray CPlan::Write() const
{
    return WritePlanElements(*m_root);
}

// Refuses a plan that has no file or is read-only. SaveAs makes no such check, which is what lets
// a read-only plan be written under another name.
bool CPlan::Save(QString& error)
{
    if (m_path.isEmpty()) {
        error = QStringLiteral("The plan has no file yet: save it under a name.");
        return false;
    }
    if (m_readOnly) {
        error = QStringLiteral("\"%1\" is read-only.").arg(Name());
        return false;
    }
    return SaveAs(m_path, error);
}

// Writes the plan and makes the given path its file. The path and the dirty mark change only after
// the bytes are written, so a failed save leaves the plan tied to its old file with its changes
// still marked.
bool CPlan::SaveAs(const QString& path, QString& error)
{
    const QFileInfo info(path);
    if (info.suffix().compare(QLatin1String("mpp"), Qt::CaseInsensitive) == 0) {
        error =
            QStringLiteral("\"%1\": binary Microsoft Project plans (.mpp) cannot be written on this system. "
                           "Save the plan as a Microsoft Project XML plan (.xml).")
                .arg(info.fileName());
        return false;
    }
    // m_path is absolute too, so the comparison below recognises a save onto the plan's own file
    // even when the given path is relative.
    const QString absolute = info.absoluteFilePath();
    // A temporary file replaces the old one only once it is written whole.
    // The plan's own hold on its file would refuse that: it lets go for the
    // save and takes the file again, the new one or, on failure, the old.
    const bool wasHeld = m_hold != nullptr && absolute == m_path;
    if (wasHeld)
        m_hold.reset();
    CFileError fileError;
    if (!SaveFileBytes(path, Write(), fileError)) {
        // The safe save locks the file it replaces: one another program
        // holds is not replaced under it.
        error = fileError.cause == CFileError::sharingViolation
                    ? QStringLiteral("\"%1\" is open in another program.").arg(info.fileName())
                    : SaveFailureText(fileError, path);
        if (wasHeld)
            HoldFile();
        return false;
    }
    // The path and flags are set before HoldFile, not after: it opens m_path, and it marks the
    // plan read-only again when the new file cannot be held.
    m_path = absolute;
    m_readOnly = false;
    m_heldElsewhere = false;
    m_dirty = false;
    // The new file is the one to hold now.
    HoldFile();
    return true;
}

QString CPlan::Name() const
{
    return m_path.isEmpty() ? m_untitledName : QFileInfo(m_path).fileName();
}

// Looks in the tree for elements the schema knows, else among the properties kept in memory; one
// that was never set there gives an empty text.
QString CPlan::ProjectText(QStringView element) const
{
    if (IsProjectElement(element))
        return m_root->ChildText(element);
    const auto it = m_unsavedProperties.find(element.toString());
    return it == m_unsavedProperties.end() ? QString() : it->second;
}

// Stores where ProjectText looks. Only a schema element whose text really changes marks the plan
// dirty; a property that is not saved does not. Nothing is recalculated here, so a caller that
// changes a value the schedule depends on has to see to that.
void CPlan::SetProjectText(QStringView element, const QString& text)
{
    if (!IsProjectElement(element)) {
        m_unsavedProperties[element.toString()] = text;
        return;
    }
    if (const CPlanElement* child = m_root->Child(element); child && child->Text() == text)
        return;
    m_root->SetChildText(element, text);
    m_dirty = true;
}

// A missing, unreadable, zero or negative value counts as 480, so the result is always positive
// and can be divided by.
int CPlan::MinutesPerDay() const
{
    const int minutes = PlanText::ParseInt(ProjectText(u"MinutesPerDay"), 480);
    return minutes > 0 ? minutes : 480;
}

// Follows the same rule as MinutesPerDay; 2400 is five days of 480 minutes.
int CPlan::MinutesPerWeek() const
{
    const int minutes = PlanText::ParseInt(ProjectText(u"MinutesPerWeek"), 2400);
    return minutes > 0 ? minutes : 2400;
}

int CPlan::WeekStartDay() const
{
    const int day = PlanText::ParseInt(ProjectText(u"WeekStartDay"), 0);
    return day >= 0 && day <= 6 ? day : 0;
}

std::vector<CPlanElement*> CPlan::Tasks() const
{
    const CPlanElement* tasks = m_root->Child(kTasks);
    return tasks ? tasks->ChildrenNamed(kTask) : std::vector<CPlanElement*>();
}

// The rows as a user counts them: the positions given to AddTask and InsertTaskCopy, and the IDs
// RenumberOutline writes, are 1-based places in this list.
std::vector<CPlanElement*> CPlan::VisibleTasks() const
{
    std::vector<CPlanElement*> result = Tasks();
    std::erase_if(result, [](const CPlanElement* task) { return IsSummaryRow(*task); });
    return result;
}

struct CPlan::SLookups
{
    std::uint64_t generation = 0; // of the elements they were made from
    // By unique id. A look-up between two changes scans the plan; the second
    // in a row makes the index, which those after it read until a change:
    // an edit of one task per look-up costs no more than it did.
    std::optional<QHash<int, CPlanElement*>> tasks, resources;
    // Whether the one scan allowed before an index is made has been used since the last change.
    bool taskScanned = false, resourceScanned = false;
    // By the predecessor's unique id: each link and the task it belongs to.
    std::optional<QHash<QString, std::vector<std::pair<const CPlanElement*, const CPlanElement*>>>>
        successors;
    std::optional<QHash<QString, std::vector<const CPlanElement*>>> assignments; // by task unique id
};

// Hands out the indexes for the present state of the elements. The generation is asked of the
// class, not of this plan, so a change elsewhere may empty them as well, which costs time but not
// correctness. They hold bare pointers to elements, so neither the reference nor anything found
// through it may be used across a change.
CPlan::SLookups& CPlan::Lookups() const
{
    if (!m_lookups)
        m_lookups = std::make_unique<SLookups>();
    // Starting over also resets the scanned marks, so the first look-up after a change scans
    // again.
    if (const std::uint64_t now = CPlanElement::Generation(); m_lookups->generation != now) {
        *m_lookups = SLookups();
        m_lookups->generation = now;
    }
    return *m_lookups;
}

namespace {

// Elements by their unique id; the first of a unique id that two share, as
// a scan finds it.
QHash<int, CPlanElement*> ByUniqueId(const std::vector<CPlanElement*>& elements)
{
    QHash<int, CPlanElement*> index;
    index.reserve(static_cast<qsizetype>(elements.size()));
    for (CPlanElement* element : elements) {
        // An element without a readable id is filed under -1, which is how ScanByUniqueId sees it
        // too, so both ways agree.
        const int uid = PlanText::ParseInt(element->ChildText(u"UID"), -1);
        if (!index.contains(uid))
            index.insert(uid, element);
    }
    return index;
}

CPlanElement* ScanByUniqueId(const std::vector<CPlanElement*>& elements, int uid)
{
    for (CPlanElement* element : elements) {
        if (PlanText::ParseInt(element->ChildText(u"UID"), -1) == uid)
            return element;
    }
    return nullptr;
}

// A look-up by unique id among the elements listElements() gives: a scan
// the first time after a change, the index (made then) from the second on.
template <typename ListElements>
CPlanElement* LookUpByUniqueId(std::optional<QHash<int, CPlanElement*>>& index, bool& scanned, int uid,
                               ListElements listElements)
{
    if (!index) {
        // The exchange returns the old mark and sets it: false the first time, which scans, and
        // true the second, which goes on to build the index.
        if (!std::exchange(scanned, true))
            return ScanByUniqueId(listElements(), uid);
        index = ByUniqueId(listElements());
    }
    return index->value(uid, nullptr);
}

} // namespace

// Finds row 0 as well, since it looks through Tasks and not VisibleTasks. Null when no task has
// the id, which a link in a file may well name.
CPlanElement* CPlan::TaskByUniqueId(int uid) const
{
    SLookups& lookups = Lookups();
    return LookUpByUniqueId(lookups.tasks, lookups.taskScanned, uid, [this] { return Tasks(); });
}

// Scans each time. The ID is the row number as last written, so it may be out of date while a
// batch holds back the recalculation; the unique id is the one that lasts.
CPlanElement* CPlan::TaskById(int id) const
{
    for (CPlanElement* task : Tasks()) {
        if (PlanText::ParseInt(task->ChildText(u"ID"), -1) == id)
            return task;
    }
    return nullptr;
}

// One more than the highest id there is, and at least 1: ids 1, 2 and 6 give 7, and the gap stays.
// When the item with the highest id is removed, its number is given out again.
int CPlan::NextUniqueId(QStringView collection, QStringView item) const
{
    int next = 1;
    if (const CPlanElement* parent = m_root->Child(collection)) {
        for (const CPlanElement* element : parent->ChildrenNamed(item))
            next = std::max(next, PlanText::ParseInt(element->ChildText(u"UID")) + 1);
    }
    return next;
}

namespace {

// Where an item inserted before the visible item at a 1-based position goes
// among the children of its parent; at the end when the position is not one.
size_t IndexBefore(const CPlanElement& parent, const std::vector<CPlanElement*>& visible, int position)
{
    if (position < 1 || position > static_cast<int>(visible.size()))
        return parent.Children().size();
    // The position counts visible items, the result counts all children: with row 0 first in the
    // list, position 1 is index 1.
    const CPlanElement* before = visible[static_cast<size_t>(position - 1)];
    const auto& children = parent.Children();
    return static_cast<size_t>(std::find_if(children.begin(), children.end(),
                                            [before](const auto& c) { return c.get() == before; }) -
                               children.begin());
}

// The outline level a task takes at that position: that of the task it goes
// before, else that of the last task.
int OutlineLevelAt(const std::vector<CPlanElement*>& visible, int position)
{
    if (visible.empty())
        return 1;
    const CPlanElement* next = position >= 1 && position <= static_cast<int>(visible.size())
                                   ? visible[static_cast<size_t>(position - 1)]
                                   : visible.back();
    // A level below 1 is raised to 1, because 0 belongs to the project's own row.
    return std::max(1, PlanText::ParseInt(next->ChildText(u"OutlineLevel"), 1));
}

} // namespace

// Inserts a copy of the source before the visible task at the position, or at the end when there
// is none. The copy keeps the source's outline level and links but gets a unique id of its own;
// its ID follows when the outline is renumbered.
CPlanElement& CPlan::InsertTaskCopy(const CPlanElement& source, int position)
{
    CPlanElement& tasks = m_root->EnsureChild(kTasks);
    const size_t index = IndexBefore(tasks, VisibleTasks(), position);
    // Taken before the copy goes in, or the id the copy brings along would count towards the
    // highest one.
    const int uid = NextUniqueId(kTasks, kTask);
    CPlanElement& task = tasks.InsertChild(index, source.Clone());
    task.SetChildText(u"UID", QString::number(uid));
    m_dirty = true;
    Recalculate();
    return task;
}

// Adds a task that starts with the project and lasts one day. Index and level are worked out from
// the rows before the insertion: once the new task stood among them, the position would name the
// new task itself.
CPlanElement& CPlan::AddTask(const QString& name, int position)
{
    CPlanElement& tasks = m_root->EnsureChild(kTasks);
    const std::vector<CPlanElement*> visible = VisibleTasks();
    const size_t index = IndexBefore(tasks, visible, position);
    const int outlineLevel = OutlineLevelAt(visible, position);
    const int uid = NextUniqueId(kTasks, kTask);
    CPlanElement& task = tasks.InsertChild(index, kTask);
    task.SetChildText(u"UID", QString::number(uid));
    // The unique id serves as ID only until RenumberOutline writes the row number.
    task.SetChildText(u"ID", QString::number(uid));
    task.SetChildText(u"Name", name);
    task.SetChildText(u"OutlineLevel", QString::number(outlineLevel));
    task.SetChildText(u"Start", ProjectText(u"StartDate"));
    task.SetChildText(u"Duration", QStringLiteral("PT8H0M0S"));
    task.SetChildText(u"DurationFormat", QStringLiteral("7"));
    m_dirty = true;
    Recalculate();
    return task;
}

// Takes out one task and what refers to it; its subtasks stay. References left behind would name
// an id that NextUniqueId may later give to another task.
bool CPlan::RemoveTask(CPlanElement* task)
{
    CPlanElement* tasks = m_root->Child(kTasks);
    if (!task || !tasks)
        return false;
    // Ids are compared as texts, so a link or assignment is found only when it spells the number
    // as the task does.
    const QString uid = task->ChildText(u"UID");
    // Links to the task and its assignments go with it.
    for (CPlanElement* other : Tasks()) {
        for (CPlanElement* link : other->ChildrenNamed(u"PredecessorLink")) {
            if (link->ChildText(u"PredecessorUID") == uid)
                other->RemoveChild(link);
        }
    }
    RemoveAssignments(u"TaskUID", uid);
    if (!tasks->RemoveChild(task))
        return false;
    m_dirty = true;
    Recalculate();
    return true;
}

// The subtasks are the rows right after the task that have a deeper outline level. With levels 1,
// 2, 3, 2, 1, removing the first row takes the first four. A task that is no visible row goes to
// RemoveTask alone.
bool CPlan::RemoveTaskWithSubtasks(CPlanElement* task)
{
    // This list is a copy, so its iterators stay good while RemoveTask changes the plan.
    const std::vector<CPlanElement*> tasks = VisibleTasks();
    const auto at = std::find(tasks.begin(), tasks.end(), task);
    if (at == tasks.end())
        return RemoveTask(task);
    const int level = PlanText::ParseInt(task->ChildText(u"OutlineLevel"), 1);
    auto end = at + 1;
    while (end != tasks.end() && PlanText::ParseInt((*end)->ChildText(u"OutlineLevel"), 1) > level)
        ++end;
    // The last first, so that every task still stands where it was found.
    for (auto it = end; it != at;)
        if (!RemoveTask(*--it))
            return false;
    return true;
}

std::vector<CPlanElement*> CPlan::Resources() const
{
    const CPlanElement* resources = m_root->Child(kResources);
    std::vector<CPlanElement*> result =
        resources ? resources->ChildrenNamed(kResource) : std::vector<CPlanElement*>();
    // Resource 0 is the plan's unassigned placeholder, not one a user sees.
    std::erase_if(result,
                  [](const CPlanElement* r) { return PlanText::ParseInt(r->ChildText(u"UID"), -1) == 0; });
    return result;
}

// Does not find resource 0, as Resources leaves it out; an assignment to that placeholder
// therefore adds no name in ResourceNames.
CPlanElement* CPlan::ResourceByUniqueId(int uid) const
{
    SLookups& lookups = Lookups();
    return LookUpByUniqueId(lookups.resources, lookups.resourceScanned, uid, [this] { return Resources(); });
}

// The position counts the resources without resource 0; outside their range the new one goes to
// the end. ID starts as the unique id, and renumbering then sets it to the place in the list.
CPlanElement& CPlan::AddResource(const QString& name, int position)
{
    CPlanElement& resources = m_root->EnsureChild(kResources);
    const size_t index = IndexBefore(resources, Resources(), position);
    const int uid = NextUniqueId(kResources, kResource);
    CPlanElement& resource = resources.InsertChild(index, kResource);
    resource.AppendChild(QStringLiteral("UID")).SetText(QString::number(uid));
    resource.AppendChild(QStringLiteral("ID")).SetText(QString::number(uid));
    resource.AppendChild(QStringLiteral("Name")).SetText(name);
    m_dirty = true;
    Recalculate();
    return resource;
}

// The assignments go along, as they would otherwise name an id that a later resource may be given.
bool CPlan::RemoveResource(CPlanElement* resource)
{
    CPlanElement* resources = m_root->Child(kResources);
    if (!resource || !resources)
        return false;
    const QString uid = resource->ChildText(u"UID");
    RemoveAssignments(u"ResourceUID", uid);
    if (!resources->RemoveChild(resource))
        return false;
    m_dirty = true;
    Recalculate();
    return true;
}

// The key is the child element compared, TaskUID or ResourceUID, so one loop serves the removal of
// tasks and of resources.
void CPlan::RemoveAssignments(QStringView key, const QString& uid)
{
    if (CPlanElement* assignments = m_root->Child(u"Assignments")) {
        for (CPlanElement* assignment : assignments->ChildrenNamed(u"Assignment")) {
            if (assignment->ChildText(key) == uid)
                assignments->RemoveChild(assignment);
        }
    }
}

std::vector<CPlanElement*> CPlan::Assignments() const
{
    const CPlanElement* assignments = m_root->Child(u"Assignments");
    return assignments ? assignments->ChildrenNamed(u"Assignment") : std::vector<CPlanElement*>();
}

// The last step of an edit. Inside a batch it only notes that a recalculation is due, so until
// that is done row numbers and dates may not fit the tasks. With automatic calculation off it
// renumbers the rows and leaves the dates alone.
void CPlan::Recalculate()
{
    if (m_batchDepth > 0) {
        m_recalculationHeld = true;
        return;
    }
    // A calculation renumbers the outline itself.
    if (m_calculatesAutomatically)
        Calculate();
    else
        RenumberOutline();
}

// Renumbers first, so that scheduling starts from current row numbers and Summary marks. The
// problem text is made anew each time and also stays in m_calculationProblem, which is where it
// can be found after Recalculate, as that passes no pointer and ignores the result.
bool CPlan::Calculate(QString* problem)
{
    RenumberOutline();
    m_calculationProblem.clear();
    const bool scheduled = SchedulePlan(*this, &m_calculationProblem);
    if (problem)
        *problem = m_calculationProblem;
    return scheduled;
}

// Derives ID, OutlineNumber and Summary from the row order and the outline levels. Levels 1, 2, 2,
// 1 give the numbers 1, 1.1, 1.2 and 2, and only the first row is a summary. OutlineLevel itself
// is read but not corrected.
void CPlan::RenumberOutline()
{
    const std::vector<CPlanElement*> tasks = VisibleTasks();
    std::vector<int> numbers; // the outline number's parts down to the current level
    for (size_t i = 0; i < tasks.size(); ++i) {
        CPlanElement& task = *tasks[i];
        task.SetChildText(u"ID", QString::number(i + 1));
        // A row counts as at most one level deeper than the row before: level 3 right after level
        // 1 is taken as 2, and the first row as 1.
        const int level = std::clamp(PlanText::ParseInt(task.ChildText(u"OutlineLevel"), 1), 1,
                                     static_cast<int>(numbers.size()) + 1);
        // Going up cuts off the deeper parts; going down adds a 0 that the increment makes 1.
        // After 1.2, a row of level 1 leaves just the 1, which becomes 2.
        numbers.resize(static_cast<size_t>(level), 0);
        ++numbers.back();
        QStringList parts;
        for (const int n : numbers)
            parts.append(QString::number(n));
        task.SetChildText(u"OutlineNumber", parts.join(QLatin1Char('.')));
        // The last row gets 0 here, below every clamped level, so it is no summary.
        const int nextLevel =
            i + 1 < tasks.size() ? PlanText::ParseInt(tasks[i + 1]->ChildText(u"OutlineLevel"), 1) : 0;
        task.SetChildText(u"Summary", nextLevel > level ? QStringLiteral("1") : QStringLiteral("0"));
    }
    int id = 1;
    for (CPlanElement* resource : Resources())
        resource->SetChildText(u"ID", QString::number(id++));
}

int CPlan::DurationUnitOf(const CPlanElement& task) const
{
    return PlanText::UnitOfFormatCode(
        PlanText::ParseInt(task.ChildText(u"DurationFormat"), PlanText::kDaysFormatCode));
}

// LinkLag counts tenths of a minute: 4800 is 480 minutes, one day at 480 minutes a day. The
// integer division drops parts of a minute. A zero lag gives an empty text, by which LinkText
// knows there is nothing to add.
QString CPlan::LagText(const CPlanElement& link) const
{
    const int tenths = PlanText::ParseInt(link.ChildText(u"LinkLag"));
    if (tenths == 0)
        return {};
    CNumberFormat format;
    format.SetHoursPerDay(MinutesPerDay() / 60.0);
    const int unit = PlanText::UnitOfFormatCode(
        PlanText::ParseInt(link.ChildText(u"LagFormat"), PlanText::kDaysFormatCode));
    const QString text = format.FormatDuration(tenths / 10, unit, false, DurationStyle::Letters);
    return tenths > 0 ? QStringLiteral("+") + text : text;
}

// Writes the number of the task at the other end, then type and lag where needed. For task 5 a
// plain link reads 5 and a start-to-start one 5SS. A lag brings the type along even for
// finish-to-start, as a lag after the bare number would lack it. A type number outside the known
// ones is written as FS.
QString CPlan::LinkText(const CPlanElement& link, const CPlanElement& other, bool byUniqueId) const
{
    QString text = other.ChildText(byUniqueId ? u"UID" : u"ID");
    const int type = PlanText::ParseInt(link.ChildText(u"Type"), LinkType::FinishToStart);
    const QString lag = LagText(link);
    // Finish-to-start without lag is the plain number.
    if (type != LinkType::FinishToStart || !lag.isEmpty())
        text += QLatin1String(kLinkTypes[LinkType::IsValid(type) ? type : LinkType::FinishToStart]) + lag;
    return text;
}

// A link whose predecessor is not in the plan is left out of the text, though it stays in the
// tree.
QString CPlan::PredecessorText(const CPlanElement& task, bool byUniqueId) const
{
    QStringList parts;
    for (const CPlanElement* link : task.ChildrenNamed(u"PredecessorLink")) {
        if (const CPlanElement* predecessor =
                TaskByUniqueId(PlanText::ParseInt(link->ChildText(u"PredecessorUID"), -1)))
            parts.append(LinkText(*link, *predecessor, byUniqueId));
    }
    return parts.join(QLatin1Char(','));
}

// Links are stored with the successor, so they are turned round once: each PredecessorUID leads to
// the links that name it and the tasks holding them, in row order. Later calls read that index
// until an element changes.
QString CPlan::SuccessorText(const CPlanElement& task, bool byUniqueId) const
{
    SLookups& lookups = Lookups();
    if (!lookups.successors) {
        // One pass over every link costs what a scan for this task's
        // successors alone would.
        auto& successors = lookups.successors.emplace();
        for (const CPlanElement* successor : VisibleTasks()) {
            for (const CPlanElement* link : successor->ChildrenNamed(u"PredecessorLink")) {
                ++m_linkReads;
                successors[link->ChildText(u"PredecessorUID")].emplace_back(link, successor);
            }
        }
    }
    QStringList parts;
    const auto found = lookups.successors->constFind(task.ChildText(u"UID"));
    if (found != lookups.successors->constEnd()) {
        for (const auto& [link, successor] : *found) {
            ++m_linkReads;
            parts.append(LinkText(*link, *successor, byUniqueId));
        }
    }
    return parts.join(QLatin1Char(','));
}

namespace {

// Units of 1.0 mean the whole resource; a missing or unreadable value counts as that.
double AssignmentUnits(const CPlanElement& assignment)
{
    bool ok = false;
    const double units = QLocale::c().toDouble(assignment.ChildText(u"Units").trimmed(), &ok);
    return ok ? units : 1.0;
}

// "Bob" for a whole resource, "Bob[50%]" for one at half its time.
QString NameWithUnits(const QString& name, double units)
{
    // Compared with a small margin, since units are floating-point numbers read from decimal text.
    if (std::fabs(units - 1.0) < 1e-9)
        return name;
    return QStringLiteral("%1[%2%]").arg(name, QLocale::c().toString(units * 100, 'g', 6));
}

} // namespace

// Gives the names in the form SetResourceNames reads, such as Ann,Bob[50%]. The assignments are
// grouped by task once and reused until an element changes; those whose resource is not found are
// left out.
QString CPlan::ResourceNames(const CPlanElement& task) const
{
    SLookups& lookups = Lookups();
    if (!lookups.assignments) {
        auto& assignments = lookups.assignments.emplace();
        for (const CPlanElement* assignment : Assignments())
            assignments[assignment->ChildText(u"TaskUID")].push_back(assignment);
    }
    QStringList names;
    const auto found = lookups.assignments->constFind(task.ChildText(u"UID"));
    if (found == lookups.assignments->constEnd())
        return {};
    for (const CPlanElement* assignment : *found) {
        // This look-up goes through Lookups again. Nothing is changed in the loop, so the
        // generation is the same and the list being walked stays valid.
        if (const CPlanElement* resource =
                ResourceByUniqueId(PlanText::ParseInt(assignment->ChildText(u"ResourceUID"), -1)))
            names.append(NameWithUnits(resource->ChildText(u"Name"), AssignmentUnits(*assignment)));
    }
    return names.join(QLatin1Char(','));
}

// Makes the task's assignments match a list such as Ann,Bob[50%]. All entries are read before the
// plan is touched, so a bad one fails with the plan unchanged. Then each entry finds or makes its
// resource and its assignment, and the task's other assignments are removed; an empty list removes
// them all.
bool CPlan::SetResourceNames(CPlanElement& task, const QString& names, QString& error)
{
    struct SEntry
    {
        QString name;
        double units = 1.0;
    };
    std::vector<SEntry> entries;
    for (const QString& part : names.split(QLatin1Char(','))) {
        QString entry = part.trimmed();
        if (entry.isEmpty())
            continue;
        double units = 1.0;
        // In Bob[50%] the bracket is at 3 and the length is 8, so mid takes three characters, 50%,
        // which give units of 0.5. The percent sign may be missing. Without a closing bracket at
        // the end, the whole entry is a name.
        if (const qsizetype open = entry.indexOf(QLatin1Char('['));
            open >= 0 && entry.endsWith(QLatin1Char(']'))) {
            QString amount = entry.mid(open + 1, entry.size() - open - 2).trimmed();
            if (amount.endsWith(QLatin1Char('%')))
                amount.chop(1);
            bool ok = false;
            units = QLocale::c().toDouble(amount.trimmed(), &ok) / 100.0;
            if (!ok || units < 0) {
                error = QStringLiteral("\"%1\" is not a resource with units.").arg(entry);
                return false;
            }
            entry = entry.left(open).trimmed();
        }
        entries.push_back(SEntry{entry, units});
    }
    const QString taskUid = task.ChildText(u"UID");
    // An assignment whose resource stays keeps what it holds (its work
    // done, baselines, its unique id); only its units change.
    std::vector<CPlanElement*> kept;
    CPlanElement& assignments = m_root->EnsureChild(u"Assignments");
    for (const SEntry& entry : entries) {
        // Listed anew for each entry, so that a resource added for an earlier one is found: the
        // same new name twice makes one resource.
        const std::vector<CPlanElement*> resources = Resources();
        const auto found = std::find_if(resources.begin(), resources.end(), [&](const CPlanElement* r) {
            return r->ChildText(u"Name").compare(entry.name, Qt::CaseInsensitive) == 0;
        });
        CPlanElement& resource = found != resources.end() ? **found : AddResource(entry.name);
        const QString resourceUid = resource.ChildText(u"UID");
        CPlanElement* assignment = nullptr;
        // Assignments already kept are passed over, so a resource named twice gets two assignments
        // instead of one whose units are overwritten.
        for (CPlanElement* existing : Assignments()) {
            if (existing->ChildText(u"TaskUID") == taskUid &&
                existing->ChildText(u"ResourceUID") == resourceUid &&
                std::find(kept.begin(), kept.end(), existing) == kept.end())
                assignment = existing;
        }
        if (!assignment) {
            assignment = &assignments.AppendChild(QStringLiteral("Assignment"));
            assignment->SetChildText(u"UID", QString::number(NextUniqueId(u"Assignments", u"Assignment")));
            assignment->SetChildText(u"TaskUID", taskUid);
            assignment->SetChildText(u"ResourceUID", resourceUid);
        }
        // Written only when missing or different, so an unchanged assignment keeps the file's own
        // text for its units.
        if (!assignment->HasChild(u"Units") || std::fabs(AssignmentUnits(*assignment) - entry.units) > 1e-9)
            assignment->SetChildText(u"Units", QLocale::c().toString(entry.units, 'g', 6));
        kept.push_back(assignment);
    }
    for (CPlanElement* assignment : Assignments()) {
        if (assignment->ChildText(u"TaskUID") == taskUid &&
            std::find(kept.begin(), kept.end(), assignment) == kept.end())
            assignments.RemoveChild(assignment);
    }
    // Called once the assignments are settled and before Recalculate, so that the schedule is made
    // from the task as this call leaves it.
    PlanEffort::FollowAssignments(*this, task);
    m_dirty = true;
    Recalculate();
    return true;
}

namespace PlanText {

namespace {

// The number of the digits at `at`, when all `count` of them are there.
bool ReadDigits(QStringView text, qsizetype at, int count, int& value)
{
    if (at + count > text.size())
        return false;
    // A failure midway leaves the digits read so far in value, so a caller that goes on after one
    // must set it itself.
    value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        if (!IsAsciiDigit(text[i]))
            return false;
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return true;
}

qsizetype SkipSpaces(QStringView text, qsizetype at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
    return at;
}

} // namespace

// Read by hand rather than by a pattern: a plan's calculation and its checks
// read every date and duration of every task.
COleDateTime ParseDate(const QString& text)
{
    // "yyyy-mm-dd", then "Thh:mm" and ":ss" where they are whole; what
    // follows is not read.
    const qsizetype at = SkipSpaces(text, 0);
    // The offsets count from the first character that is no space: in 2024-03-05T08:30:00 the
    // month is at 5, the day at 8 and the T at 10. Month and day need two digits, so 2024-3-5
    // gives the empty date.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, at, 4, year) || text.size() <= at + 4 || text[at + 4] != u'-' ||
        !ReadDigits(text, at + 5, 2, month) || text.size() <= at + 7 || text[at + 7] != u'-' ||
        !ReadDigits(text, at + 8, 2, day))
        return {};
    // The time counts only when hours and minutes are complete; otherwise the date stands at
    // midnight. Lengths are compared before characters are read, so a short text is not read past
    // its end.
    const qsizetype time = at + 10;
    if (time + 6 <= text.size() && text[time] == u'T' && text[time + 3] == u':' &&
        ReadDigits(text, time + 1, 2, hour) && ReadDigits(text, time + 4, 2, minute)) {
        // Seconds can be missing on their own: T08:30 and T08:30:5 both give 08:30:00.
        if (time + 9 > text.size() || text[time + 6] != u':' || !ReadDigits(text, time + 7, 2, second))
            second = 0;
    } else {
        // The hour may have been read before the minutes failed, so both go back to 0.
        hour = minute = 0;
    }
    // Two digits can also spell a day that does not exist, as in 2024-02-30, so the date itself is
    // asked whether it is valid.
    const COleDateTime date(year, month, day, hour, minute, second);
    return date.IsValid() ? date : COleDateTime();
}

QString FormatDate(const COleDateTime& date)
{
    COleDateTime::Parts p;
    if (!date.GetParts(p))
        return {};
    // Written digit by digit: a calculation writes a dozen dates a task.
    // Years run from 100 to 9999, so four digits always hold one.
    char16_t text[19];
    // Fills a field from its last digit backwards, which pads it with zeros: 5 in two digits
    // becomes 05.
    const auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = static_cast<char16_t>(u'0' + value % 10);
    };
    put(0, p.year, 4);
    text[4] = u'-';
    put(5, p.month, 2);
    text[7] = u'-';
    put(8, p.day, 2);
    text[10] = u'T';
    put(11, p.hour, 2);
    text[13] = u':';
    put(14, p.minute, 2);
    text[16] = u':';
    put(17, p.second, 2);
    // The array has no terminating zero, so the length is given.
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

// Reads the ISO 8601 form into minutes: PT8H0M0S gives 480. A day has 24 hours here, not a working
// day's, so P1D gives 1440; a month counts as 30 days and a year as 365. The output is written
// only on success.
bool ParseDuration(const QString& text, double& minutes)
{
    // [-]P[nY][nM][nD][T[nH][nM][nS]], each n digits with decimals or none,
    // spaces around the whole.
    qsizetype at = SkipSpaces(text, 0);
    const bool negative = at < text.size() && text[at] == u'-';
    if (negative)
        ++at;
    if (at >= text.size() || text[at] != u'P')
        return false;
    ++at;
    double total = 0;
    // The amounts of one half, in their order: each unit at most once.
    const auto readAmounts = [&](QStringView units, const double* factors) {
        // Each search starts after the unit found last, which enforces the order and refuses
        // repeats: in PT5M3H only S is left after M, so H fails. M means months before the T and
        // minutes after it, through the units and factors passed in.
        qsizetype next = 0;
        while (at < text.size() && IsAsciiDigit(text[at])) {
            const qsizetype start = at;
            while (at < text.size() && IsAsciiDigit(text[at]))
                ++at;
            if (at < text.size() && text[at] == u'.') {
                if (at + 1 >= text.size() || !IsAsciiDigit(text[at + 1]))
                    return false;
                ++at;
                while (at < text.size() && IsAsciiDigit(text[at]))
                    ++at;
            }
            // Digits at the very end have no unit, so the text is no duration.
            if (at >= text.size())
                return false;
            const qsizetype unit = units.indexOf(text[at], next);
            if (unit < 0)
                return false;
            total += QStringView(text).mid(start, at - start).toDouble() * factors[unit];
            next = unit + 1;
            ++at;
        }
        return true;
    };
    static const double dateFactors[] = {365.0 * 1440, 30.0 * 1440, 1440};
    static const double timeFactors[] = {60, 1, 1.0 / 60};
    if (!readAmounts(u"YMD", dateFactors))
        return false;
    if (at < text.size() && text[at] == u'T') {
        ++at;
        if (!readAmounts(u"HMS", timeFactors))
            return false;
    }
    // readAmounts stops without failing at a character that is no digit, so whatever it left over
    // is caught here. P or PT alone passes as zero.
    if (SkipSpaces(text, at) != text.size())
        return false;
    // The bound also keeps the seconds FormatDuration makes of the value, at most 6e13, well
    // within a long long.
    if (!std::isfinite(total) || std::fabs(total) > 1e12)
        return false;
    minutes = negative ? -total : total;
    return true;
}

// Rounds to whole seconds before splitting them, so no part can come out as 60: 90.5 minutes are
// 5430 seconds, PT1H30M30S. Hours run on past 24, as in PT40H0M0S.
QString FormatDuration(double minutes)
{
    const bool negative = minutes < 0;
    const long long seconds = std::llround(std::fabs(minutes) * 60);
    return QString::asprintf("%sPT%lldH%lldM%lldS", negative ? "-" : "", seconds / 3600, seconds / 60 % 60,
                             seconds % 60);
}

// Costs are stored as hundredths: 12345 is 123.45.
COleCurrency ParseCost(const QString& text)
{
    bool ok = false;
    const double hundredths = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? COleCurrency::FromDouble(hundredths / 100.0) : COleCurrency();
}

// Undoes ParseCost: 123.45 is held as 1234500 ten-thousandths and written as 12345.
QString FormatCost(const COleCurrency& money)
{
    // Ten-thousandths to hundredths, keeping what a plan's decimals can hold.
    return QLocale::c().toString(static_cast<double>(money.m_cur) / 100.0, 'g', 17);
}

bool ParseFlag(const QString& text)
{
    const QString t = text.trimmed();
    return t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Odd codes from 3 to 11 are the plain units and even ones from 4 to 12 the elapsed ones, two
// codes to a unit: 7 gives unit 2 and 8 the elapsed unit 2. The estimated code 39 becomes 7 first.
// Codes it does not know give days.
int UnitOfFormatCode(int code)
{
    // The estimated codes are the plain ones + 32; 19 and 20 are percentages.
    if (code >= 35 && code <= 44)
        code -= 32;
    // 51 and 52 are 19 and 20 plus 32; they lie outside the range shifted above and are therefore
    // listed themselves.
    if (code == 19 || code == 20 || code == 51 || code == 52)
        return DurationUnit::Percent;
    if (code >= 3 && code <= 11 && code % 2 == 1)
        return (code - 3) / 2;
    if (code >= 4 && code <= 12 && code % 2 == 0)
        return (code - 4) / 2 + DurationUnit::ElapsedOffset;
    return DurationUnit::Days;
}

// These ranges repeat the estimated codes UnitOfFormatCode handles, so the two functions have to
// change together.
bool IsEstimatedFormatCode(int code)
{
    return (code >= 35 && code <= 44) || code == 51 || code == 52;
}

// Leads back to the codes 3 to 12: unit 2 gives 7, elapsed unit 2 gives 8. The estimated mark does
// not survive the round trip, since 39 also yields unit 2 and comes back as 7.
int FormatCodeOfUnit(int unit)
{
    return unit >= DurationUnit::ElapsedOffset ? (unit - DurationUnit::ElapsedOffset) * 2 + 4 : unit * 2 + 3;
}

// Spaces around the number are allowed, but a decimal, an empty text or a number too large for an
// int gives the fallback. Callers that must tell a missing value from 0 pass -1.
int ParseInt(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace PlanText
