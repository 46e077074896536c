#pragma once

#include "msproject/fields/OrganizerItems.h"
#include "msproject/server/PlanElement.h"
#include "platform/Currency.h"
#include "platform/OleDateTime.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Named items that a plan or the organizer's store ("global.mpt") holds,
// by item kind (`OrganizerItem`, or any other number a caller gives):
// tables and import maps keep the field numbers of their columns, other
// items only a name.
struct SOrganizerStore
{
    std::map<int, std::map<QString, std::vector<int>>> items;

    std::map<QString, std::vector<int>>& Tables() { return items[OrganizerItemCode(OrganizerItem::Table)]; }
    std::map<QString, std::vector<int>>& Views() { return items[OrganizerItemCode(OrganizerItem::View)]; }
    // Import maps keep the field numbers of the columns they read.
    std::map<QString, std::vector<int>>& ImportMaps()
    {
        return items[OrganizerItemCode(OrganizerItem::ImportMap)];
    }
    // Equal when both hold the same items; a kind without items counts as absent.
    friend bool operator==(const SOrganizerStore& a, const SOrganizerStore& b)
    {
        return a.Contains(b) && b.Contains(a);
    }

private:
    bool Contains(const SOrganizerStore& other) const
    {
        for (const auto& [kind, named] : other.items) {
            const auto it = items.find(kind);
            if (!named.empty() && (it == items.end() || it->second != named))
                return false;
        }
        return true;
    }
};

// One open plan of the stand-in server: the tree of a Microsoft Project XML
// file and typed access to the parts the server's objects use. Values stay
// in the file's own text forms inside the tree, so a plan saved without
// edits writes back what it read.
class CPathFile;

class CPlan
{
public:
    // A new plan: an empty project with the usual working time.
    CPlan();
    ~CPlan();
    CPlan(CPlan&&) noexcept;
    CPlan& operator=(CPlan&&) noexcept;

    // Opens a plan file; false with the user's message in error. A binary
    // plan (.mpp) is refused with a message that says so; a file that
    // cannot be written, or that another program holds, opens read-only.
    // A plan opened for writing holds its file until it closes, so that a
    // second program opens it read-only.
    bool Open(const QString& path, QString& error);
    // Reads a plan from bytes (a file's content); false with the message.
    // What reading had to mend (a task without a unique id of its own gets
    // one) is said in the read notes.
    bool Read(QByteArrayView bytes, const QString& sourceName, QString& error);
    const QStringList& ReadNotes() const { return m_readNotes; }
    // Saves to the plan's own file, or under path (which becomes the plan's
    // file). Always through a temporary file that replaces the old one.
    bool Save(QString& error);
    bool SaveAs(const QString& path, QString& error);
    QByteArray Write() const;

    const QString& Path() const { return m_path; }
    // The file name without folder, or the plan's untitled name.
    QString Name() const;
    void SetUntitledName(const QString& name) { m_untitledName = name; }
    bool IsReadOnly() const { return m_readOnly; }
    // Opened read-only on request: saving needs a new name.
    void SetReadOnly();
    // Whether another program held the file when it was opened.
    bool IsHeldElsewhere() const { return m_heldElsewhere; }
    bool IsDirty() const { return m_dirty; }
    void SetDirty(bool dirty = true) { m_dirty = dirty; }

    // The plan's tables and views; they live while the plan is open (plan
    // files do not hold them).
    SOrganizerStore& Organizer() { return m_organizer; }
    std::map<QString, std::vector<int>>& Tables() { return m_organizer.Tables(); }
    // The view the plan shows.
    const QString& CurrentView() const { return m_currentView; }
    void SetCurrentView(const QString& view) { m_currentView = view; }

    CPlanElement& Root() { return *m_root; }
    const CPlanElement& Root() const { return *m_root; }

    // Project-level values, by the element that holds each. Values the plan
    // schema has no element for (the file's keywords and comments) live
    // only while the plan is open: a plan file cannot hold them, and other
    // programs would not read a plan that did.
    QString ProjectText(QStringView element) const;
    void SetProjectText(QStringView element, const QString& text);
    int MinutesPerDay() const;
    int MinutesPerWeek() const;
    // The first day of the plan's week: 0 Sunday (the schema's default) to 6.
    int WeekStartDay() const;

    // Tasks in file order, the project summary (ID 0) included when the file has one.
    std::vector<CPlanElement*> Tasks() const;
    // The tasks a user sees: every task but the project summary.
    std::vector<CPlanElement*> VisibleTasks() const;
    CPlanElement* TaskByUniqueId(int uid) const;
    CPlanElement* TaskById(int id) const;
    // Appends a task named name before the visible task at 1-based
    // position (at the end when 0 or past the end); answers it.
    CPlanElement& AddTask(const QString& name, int position = 0);
    // For tests: a task of this name is refused when it is asked for by
    // automation, as a plan at its task limit or a read-only one refuses.
    void RefuseTasksNamed(const QString& name) { m_refusedTaskName = name; }
    bool RefusesTask(const QString& name) const { return !name.isEmpty() && name == m_refusedTaskName; }
    bool RemoveTask(CPlanElement* task);
    // Removes the task and the tasks of its outline below it, as deleting
    // a summary task does.
    bool RemoveTaskWithSubtasks(CPlanElement* task);
    // Inserts a copy of source before the visible task at 1-based position
    // (at the end when 0 or past the end) with a unique id of its own;
    // answers the copy. The caller mends its links.
    CPlanElement& InsertTaskCopy(const CPlanElement& source, int position);

    std::vector<CPlanElement*> Resources() const;
    CPlanElement* ResourceByUniqueId(int uid) const;
    CPlanElement& AddResource(const QString& name, int position = 0);
    bool RemoveResource(CPlanElement* resource);
    std::vector<CPlanElement*> Assignments() const;

    // Recomputes what the plan derives from its outline and links: IDs in
    // file order, summary flags and outline numbers; with automatic
    // calculation also the schedule (see SchedulePlan).
    void Recalculate();
    // Calculation on every change (the default) or only when asked.
    void SetCalculatesAutomatically(bool automatic) { m_calculatesAutomatically = automatic; }
    bool CalculatesAutomatically() const { return m_calculatesAutomatically; }
    // The outline and the schedule now, whatever the calculation mode; false
    // with the reason when the plan cannot be scheduled (its dates stay).
    bool Calculate(QString* problem = nullptr);
    // Why the last calculation left the dates as they were; empty after one
    // that succeeded.
    const QString& CalculationProblem() const { return m_calculationProblem; }

    // Holds every recalculation back while it lives and runs one at its end
    // when something asked for it: a change of many rows costs one pass,
    // not one per value.
    class CBatch
    {
    public:
        explicit CBatch(CPlan& plan) : m_plan(plan) { ++m_plan.m_batchDepth; }
        ~CBatch()
        {
            if (--m_plan.m_batchDepth == 0 && m_plan.m_recalculationHeld) {
                m_plan.m_recalculationHeld = false;
                m_plan.Recalculate();
            }
        }
        CBatch(const CBatch&) = delete;
        CBatch& operator=(const CBatch&) = delete;

    private:
        CPlan& m_plan;
    };

    // Predecessor and successor texts of a task ("2FS+1d,3"), by ID or by
    // unique id.
    QString PredecessorText(const CPlanElement& task, bool byUniqueId) const;
    QString SuccessorText(const CPlanElement& task, bool byUniqueId) const;
    // How many links the successor texts have read so far. The plan keeps
    // what it found until something changes: texts of every task cost what
    // the tasks and links cost, not their square.
    std::uint64_t LinkReads() const { return m_linkReads; }
    // The names of the resources assigned to a task, comma-separated.
    QString ResourceNames(const CPlanElement& task) const;
    // Assigns the resources a text names ("Bob,Ann[50%]", units in percent)
    // in place of the task's assignments; a name the plan lacks becomes a
    // new resource. False, with nothing changed, for an entry whose units
    // do not read as a percentage.
    bool SetResourceNames(CPlanElement& task, const QString& names, QString& error);

private:
    void RenumberOutline();
    int NextUniqueId(QStringView collection, QStringView item) const;
    int DurationUnitOf(const CPlanElement& task) const;
    QString LagText(const CPlanElement& link) const;
    QString LinkText(const CPlanElement& link, const CPlanElement& other, bool byUniqueId) const;
    void RemoveAssignments(QStringView key, const QString& uid);

    // Holds the open plan file against writers of other programs.
    void HoldFile();

    // The look-ups by unique id, the successor texts and the resource names
    // answer from indexes made from the plan's elements as they stand,
    // each made when first needed and dropped when any element changes.
    struct SLookups;
    SLookups& Lookups() const;
    mutable std::unique_ptr<SLookups> m_lookups;
    mutable std::uint64_t m_linkReads = 0;
    std::unique_ptr<CPlanElement> m_root;
    std::unique_ptr<CPathFile> m_hold; // the open file, while this plan may write it
    SOrganizerStore m_organizer;
    QString m_currentView = QStringLiteral("Gantt Chart");
    QString m_path;
    QString m_untitledName = QStringLiteral("Project1");
    bool m_readOnly = false;
    bool m_heldElsewhere = false;
    bool m_dirty = false;
    bool m_calculatesAutomatically = true;
    int m_batchDepth = 0;
    bool m_recalculationHeld = false;
    QString m_calculationProblem;
    QString m_refusedTaskName;
    std::map<QString, QString> m_unsavedProperties; // by element name
    QStringList m_readNotes;
};

// The text forms of plan files.
namespace PlanText {
// "2026-03-02T08:00:00"; a null date when the text is not one.
COleDateTime ParseDate(const QString& text);
QString FormatDate(const COleDateTime& date);
// ISO 8601 durations ("PT8H0M0S", "-PT30M", "P1DT2H"); minutes, false when
// the text is not a duration. A day counts 24 hours, as the form says.
bool ParseDuration(const QString& text, double& minutes);
QString FormatDuration(double minutes);
// Money in hundredths of the currency unit, as plans hold it.
COleCurrency ParseCost(const QString& text);
QString FormatCost(const COleCurrency& money);
// 0/1 flags; "true" and "false" are read too.
bool ParseFlag(const QString& text);
int ParseInt(const QString& text, int fallback = 0);
// The program's duration unit of a plan's duration format code (7 days, 8
// elapsed days, 19 percent, estimated codes as the plain ones; days for
// codes it does not know), and back.
int UnitOfFormatCode(int code);
int FormatCodeOfUnit(int unit);
// The code of days, which a duration or lag without a code of its own has.
constexpr int kDaysFormatCode = 7;
// An estimated duration's code is its plain unit's + 32 ("d?" is 39).
constexpr int kEstimatedCode = 32;
bool IsEstimatedFormatCode(int code);
} // namespace PlanText
