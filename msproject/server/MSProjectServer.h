#pragma once

#include "msproject/fields/PlanVersionNames.h"
#include "msproject/server/MemberTable.h"
#include "msproject/server/Plan.h"
#include "platform/automation/Dispatch.h"

#include <QString>

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <vector>

// The stand-in Microsoft Project application: it answers the link's calls
// by member id over plans stored as Microsoft Project XML files, and
// answers as Microsoft Project "12.0" unless made as an older one (it then
// gives its version's number and names the link's set-up items for it; the
// members it answers stay those of 2007). It keeps its state in memory: the
// open plans, the active one and the switches the link sets and restores.
// Plans are saved only when a call asks for it.
//
// Every call that cannot be answered (an unknown member, an argument of a
// kind that does not convert, no active plan, a task that is gone) answers
// an automation error; none throws or crashes.
class CMSProjectServer : public IDispatchObject, public std::enable_shared_from_this<CMSProjectServer>
{
public:
    // A server whose organizer's store ("global.mpt") lives in the file at
    // globalStorePath (read now, written after every change); only in
    // memory when the path is empty.
    // versionName is the version it answers as ("8.0" for Microsoft
    // Project 98).
    static std::shared_ptr<CMSProjectServer> Create(const QString& globalStorePath = {},
                                                    const QString& versionName = QStringLiteral("12.0"));
    const QString& VersionName() const { return m_versionName; }
    // Whether it is a Microsoft Project before 98 ("4.0", "4.1"), whose
    // calendar objects answer by that version's member numbers.
    bool AnswersAsBefore98() const { return PlanVersionFromString(m_versionName) < PlanVersion::Project98; }

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override;

    // For the server's own objects and for tests.
    const std::vector<std::shared_ptr<CPlan>>& Plans() const { return m_plans; }
    std::shared_ptr<CPlan> ActivePlan() const;
    void Activate(const std::shared_ptr<CPlan>& plan);
    // The value of a switch the link sets and restores.
    CVariant Switch(DispId member) const;
    // Whether plans calculate on every change (the client's calculation switch).
    bool CalculatesAutomatically() const;

    // The selected rows of the active plan: 1-based positions among its
    // visible tasks, first to last; 0 when no row is selected.
    int CurrentRow() const { return m_currentRow; }
    int SelectionFirst() const { return std::min(m_anchorRow, m_currentRow); }
    int SelectionLast() const { return std::max(m_anchorRow, m_currentRow); }
    // The next count calls of the application answer that it is busy, as
    // Microsoft Project does while it shows a dialog box.
    void SetBusyCalls(int count) { m_busyCalls = count; }
    // The message filter's wait time the client had at its last call that
    // opens (AppMember::FileOpen), saves (FileSave) or saves as or exports
    // (FileSaveAs) a plan; -1 before the first.
    int WaitTimeAtLastCall(DispId member) const
    {
        const auto it = m_fileCallWaits.find(member);
        return it == m_fileCallWaits.end() ? -1 : it->second;
    }
    // The view the active plan showed when rows were last cut, copied or
    // pasted.
    const QString& RowOperationView() const { return m_rowOperationView; }
    // The unique ids the last paste gave the pasted tasks, in row order.
    const std::vector<int>& PastedUniqueIds() const { return m_pastedUids; }
    // The two plan options the client last switched (AppMember::PlanOptions).
    std::pair<bool, qint32> PlanOptions() const { return m_planOptions; }
    // The tables of the organizer's store ("global.mpt").
    const SOrganizerStore& GlobalStore() const { return m_global; }

private:
    void ApplyCalculationMode();
    void LoadGlobalStore();
    void SaveGlobalStore() const;
    CMSProjectServer();

    SDispResult NewPlan();
    SDispResult OpenPlan(const CDispArgs& in);
    SDispResult ClosePlan(const CDispArgs& in);
    SDispResult SavePlanAs(const CDispArgs& in);

    // The application's members: properties and its own methods, the
    // finding, selecting and moving of rows of the active plan (each first
    // keeps the selection within the plan), and the methods on files,
    // tables, views and the organizer, which other calls do not find.
    static const SMemberEntry<CMSProjectServer> kApplicationMembers[];
    static const SMemberEntry<CMSProjectServer> kRowMembers[];
    static const SMemberEntry<CMSProjectServer> kFileMembers[];
    // Task objects may have removed or added rows since the last call: the
    // selection shrinks to the rows there are.
    void KeepSelectionInPlan();
    // A get or put of a switch the link sets and restores.
    SDispResult AnswerSwitch(CVariant& value, DispId member, InvokeKind kind, const CDispArgs& in,
                             std::span<const CVariant> args, CVariant& result);
    SDispResult GotoTask(const CDispArgs& in);
    SDispResult SelectRows(DispId member, const CDispArgs& in);
    SDispResult Find(const CDispArgs& in, CVariant& result);
    SDispResult FindNext(bool forward, CVariant& result);
    void SelectRow(int row, bool extend);
    SDispResult CopyRows(bool cut);
    SDispResult PasteRows();
    SDispResult FieldTitle(DispId member, const CDispArgs& in, CVariant& result);
    // Tables, the organizer store and the exchange of rows through tables.
    SDispResult EditTable(const CDispArgs& in);
    SDispResult OrganizerItem(DispId member, const CDispArgs& in);
    SDispResult ImportText(const CDispArgs& in);
    SDispResult ExportText(const CDispArgs& in);
    SDispResult ApplyView(const CDispArgs& in);
    SDispResult EditView(const CDispArgs& in);
    // Opening the link's set-up or removal plan installs or removes its
    // view and tables in the organizer's store; false for other files.
    bool RunSetupPlan(const QString& path);

    struct SFind
    {
        QString field; // the task element searched
        QString test;  // "equals", "is greater than", ...
        QString value;
        bool valid = false;
    };

    std::vector<std::shared_ptr<CPlan>> m_plans;
    int m_currentRow = 0;
    int m_anchorRow = 0;
    SFind m_find;
    std::vector<std::unique_ptr<CPlanElement>> m_clipboard;
    std::vector<int> m_pastedUids;
    QString m_rowOperationView;
    int m_busyCalls = 0;
    std::map<DispId, int> m_fileCallWaits;
    std::pair<bool, qint32> m_planOptions{false, 0};
    QString m_globalPath;
    QString m_versionName;
    // The organizer's own store of tables ("global.mpt"), kept in memory.
    SOrganizerStore m_global;
    size_t m_active = 0; // index into m_plans when any is open
    int m_untitledCount = 0;
    bool m_visible = false;
    std::map<DispId, CVariant> m_switches;
    // The view a plan showed before the link's update view replaced it; the
    // link's switch back restores it.
    QString m_viewBeforeUpdate;
};

// Automation objects over one plan, made by the application and by each other.
DispatchPtr MakeProjectObject(std::shared_ptr<CMSProjectServer> server, std::shared_ptr<CPlan> plan);

class CAutomationRegistry;

// Installs the stand-in as the Microsoft Project application class
// ("MSProject.Application" and the name of its version: "...Application.12"
// for "12.0", "...Application.8" for "8.0", "...Application.4_1" for
// "4.1"). A created server registers itself as the running one, so that a
// later look-up finds it.
void RegisterMSProjectServer(CAutomationRegistry& registry,
                             const QString& versionName = QStringLiteral("12.0"));
// The application class name of a version of the stand-in.
QString StandInApplicationProgId(const QString& versionName);
