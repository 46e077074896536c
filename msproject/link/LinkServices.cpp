#include "msproject/link/LinkServices.h"

#include "document/DocumentLink.h"
#include "document/ModelNotices.h"
#include "model/exchange/TextDataSource.h"
#include "model/project/LinkPath.h"
#include "model/project/ProjectData.h"
#include "model/xml/ReadContext.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/link/CalendarTransfer.h"
#include "msproject/link/LinkedPlan.h"
#include "msproject/link/LinkedPlanCoordinator.h"
#include "msproject/link/LinkedPlanSave.h"
#include "msproject/link/MSProjectObject.h"
#include "msproject/link/PlanFetch.h"
#include "msproject/link/ProjectFields.h"
#include "msproject/link/Refetch.h"
#include "msproject/link/TransferChart.h"
#include "msproject/link/WriteBack.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The model's link to Microsoft Project: every linked operation of the
// model opens its plan through it.
class CMSProjectModelLink : public CMSProjectLink
{
public:
    std::unique_ptr<CPlan> OpenProjectInApplication(const QString& linkPath, const QString&,
                                                    CReadContext* report) override
    {
        auto plan = std::make_unique<CLinkedPlan>();
        const std::optional<QString> path =
            linkPath.isEmpty() ? std::nullopt : std::optional<QString>(linkPath);
        if (!::OpenProjectInApplication(path, QString(), plan->Application(), plan->Project(), 0, false,
                                        false)) {
            if (report != nullptr)
                report->AddNotice(
                    QStringLiteral("Microsoft Project could not open the linked plan '%1'.").arg(linkPath));
            return nullptr;
        }
        return plan;
    }
    bool ReloadFromProject(CProjectData& model, const QString& linkPath, bool) override
    {
        return OpenFromProject(model, linkPath, model.GetLinkVersionName(), false);
    }
    int GetMSProjectVersion(const QString&) override
    {
        // The newest installed version serves every plan.
        for (auto it = kKnownPlanVersions.rbegin(); it != kKnownPlanVersions.rend(); ++it) {
            if (IsVersionInstalled(*it))
                return GetMSProjectVersionName(*it).section(QLatin1Char('.'), 0, 0).toInt();
        }
        return 0;
    }
};

// Connects to the chart's linked plan, with the chart's version and
// language; false after telling the user why.
bool OpenLinkedPlan(const CProjectData& project, CMSProjectApp& application, CMSProjectApp& plan)
{
    return ::OpenProjectInApplication(project.GetLinkPath(), project.GetLinkVersionName(), application, plan,
                                      project.GetLanguage(), false, false);
}

// Runs work on the linked plan of a linked chart under the wait cursor;
// false when the chart is not linked, the plan cannot be reached or work
// says so.
template <typename Work> bool WithLinkedPlan(const CProjectData& project, Work&& work)
{
    if (!project.IsLinked())
        return false;
    const CWaitCursor wait;
    CMSProjectApp application;
    CMSProjectApp plan;
    return OpenLinkedPlan(project, application, plan) && work(application, plan);
}

// The document's link: opening data sources, the change flags and the
// fields the views show.
class CMSProjectDocumentLink : public CDocumentLink
{
public:
    bool OpenLinkedDataSource(CProjectData& project, const QString& planName, const QString& versionName,
                              const QString& file) override
    {
        DispatchPtr application;
        const bool opened = OpenDataSource(project, file, versionName, planName, &application);
        KeepRunning(project, std::move(application));
        return opened;
    }
    void CloseLinkedData(CProjectData& project) override
    {
        m_running.erase(&project);
        m_planFiles.erase(&project);
    }
    bool GetActivePlanLinkPath(QString& linkPath) override
    {
        QString path, version, name;
        bool hasDate = false;
        if (!FindActivePlan(path, version, name, hasDate)) {
            UiServices().MessageBox(LoadResourceString(StringId::MSProjectNotRunning), MB::OK, {},
                                    StringId::MSProjectNotRunning);
            return false;
        }
        linkPath = MakeLinkPath(path, name);
        return !linkPath.isEmpty();
    }
    bool HasPendingLinkChanges(const CProjectData& project) override
    {
        return project.HasPendingLinkChanges();
    }
    void ClearPendingLinkChanges(CProjectData& project) override { project.SetPendingLinkChanges(false); }
    bool IsOutOfDate(const CProjectData& project) override { return project.IsOutOfDate(); }
    bool RefreshesAfterEdits(const CProjectData& project) override { return project.RefreshesAfterEdits(); }
    bool SaveLinkedPlan(CProjectData& project) override
    {
        CReadContext report;
        const bool saved = SaveLinkedPlanFile(project, &report);
        // The chart's own save is no change behind its back.
        NotePlanFileSeen(project);
        QStringList notices;
        for (const auto& notice : report.Notices())
            notices << notice.text;
        // A plan Microsoft Project could not save in its own file (one that
        // is read-only) keeps its changes only under a new name.
        if (!saved && !notices.isEmpty() && project.IsLinkActive() && PlanHoldsUnsavedChanges(project)) {
            const QString question =
                notices.join(QStringLiteral("\n\n")) + QStringLiteral("\n\nSave the plan under a new name?");
            return UiServices().MessageBox(question, MB::YESNO | MB::ICONWARNING) == ID::YES &&
                   SaveLinkedPlanAs(project);
        }
        for (const QString& notice : notices)
            UiServices().MessageBox(notice, MB::OK | MB::ICONWARNING);
        return saved;
    }
    bool HasUnsavedPlanChanges(CProjectData& project) override
    {
        // Only the Microsoft Project the chart keeps running holds changes:
        // none is started to be asked.
        return m_running.contains(&project) && PlanHoldsUnsavedChanges(project);
    }
    bool SaveLinkedPlanAs(CProjectData& project) override
    {
        QString path;
        if (!ChooseNewPlanFile(path))
            return false;
        const bool saved = WithLinkedPlan(project, [&](CMSProjectApp& application, CMSProjectApp& plan) {
            QString reason;
            const bool done = application.SavePlanShowingStatus(path, QFileInfo(path).fileName(), &reason);
            UiServices().SetStatusText(QString());
            if (!done) {
                UiServices().MessageBox(
                    QStringLiteral("Microsoft Project could not save '%1'.%2")
                        .arg(QFileInfo(path).fileName(),
                             reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason),
                    MB::OK | MB::ICONWARNING);
                return false;
            }
            // The chart follows its plan to the new file.
            const QString fullName = plan.GetTextMember(plan.Pick(ProjectMember::FullName), true);
            project.SetLinkPath(fullName.isEmpty() ? path : fullName);
            project.SetLinkedPlanPath(project.GetLinkPath());
            return true;
        });
        if (saved)
            NotePlanFileSeen(project);
        return saved;
    }
    bool TransferToPlan(CProjectData& project, std::vector<CTaskKey>& oldKeys,
                        std::vector<CTaskKey>& newKeys) override
    {
        oldKeys.clear();
        newKeys.clear();
        QString path = project.GetLinkPath();
        const SVersionChoice choice = TransferChart(path);
        std::vector<int> planTasks;
        if (!choice.Chosen() || choice.version <= PlanVersion::None ||
            !SaveToProject(project, path, GetMSProjectVersionName(choice.version), oldKeys, planTasks))
            return false;
        // The plan was built in display order: each task is the plan's task
        // of the same number, whose unique id is that number.
        for (const int task : planTasks)
            newKeys.push_back(CTaskKey(static_cast<std::uint32_t>(task)));
        // From now on the chart's edits go to the plan, which must stay open
        // between them as it does for a chart opened from a plan.
        Reconnect(project);
        // A Microsoft Project without a window shows the user no new plan:
        // the user learns from us where it is.
        if (!ActivateMSProjectWindow())
            UiServices().MessageBox(QStringLiteral("The chart was saved as the Microsoft Project plan '%1'.")
                                        .arg(QDir::toNativeSeparators(project.GetLinkPath())),
                                    MB::OK | MB::ICONINFORMATION);
        return true;
    }
    void Unlink(CProjectData& project, std::vector<CTaskKey>& oldKeys,
                std::vector<CTaskKey>& newKeys) override
    {
        oldKeys.clear();
        newKeys.clear();
        CMSProjectApp application;
        CMSProjectApp plan;
        if (project.IsLinked() && OpenLinkedPlan(project, application, plan)) {
            // The chart goes on alone: the whole plan with its calendar and
            // schedule, nothing left to fetch later, keys of its own.
            const CWaitCursor wait;
            FetchCalendarInfo(project, application, plan);
            UiServices().SetStatusText({});
            SPlanLinkState& state = project.PlanLink();
            oldKeys = std::exchange(state.detachedOldKeys, {});
            newKeys = std::exchange(state.detachedNewKeys, {});
        } else {
            // A plan out of reach gives nothing more: the chart keeps what it holds.
            CDocumentLink::Unlink(project, oldKeys, newKeys);
        }
        m_running.erase(&project);
        m_planFiles.erase(&project);
    }
    bool GotoProject(CProjectData& project, CTaskKey current) override
    {
        if (!project.IsLinked())
            return false;
        CMSProjectApp application;
        CMSProjectApp plan;
        if (!OpenLinkedPlan(project, application, plan))
            return false;
        // The task by its unique id; one the plan no longer knows by its
        // row, the task's ID.
        bool selected =
            !current.IsNone() && application.SetTaskFieldFilter(static_cast<int>(current.Value()));
        if (selected) {
            application.PrepareGotoTask();
        } else {
            const int row = project.FindTaskIndex(current);
            selected = row >= 0 && application.GotoTaskNumber(project.GetTaskID(row));
        }
        ActivateMSProjectWindow();
        return selected;
    }
    void SetChangedFields(CProjectData& project, const std::vector<int>& fields) override
    {
        // A chart open on its plan fetches the fields its views start to show.
        if (project.IsLinked() && project.IsLinkActive() && project.GetTaskCount() > 1)
            UpdateChangedFields(project, fields, false);
        else
            ::SetChangedFields(project, fields);
    }
    void SetChangedFieldValues(CProjectData& project, const std::vector<int>& values) override
    {
        ::SetChangedFieldValues(project, values);
    }
    bool RefetchFromProject(CProjectData& project) override
    {
        if (!project.IsLinked())
            return false;
        // The plan's file as it is now, not a copy Microsoft Project read
        // before the file was replaced.
        if (CheckPlanFile(project) == EPlanFile::Changed)
            ClosePlanCopyOlderThanItsFile(project.GetLinkPath(), project.GetLinkVersionName());
        const bool fetched = ReloadLinkedChart(project, false);
        CMSProjectApp application;
        CMSProjectApp plan;
        if (fetched && project.IsLinked() && OpenLinkedPlan(project, application, plan))
            KeepRunning(project, application.ObjectPtr());
        else
            KeepRunning(project, nullptr);
        return fetched;
    }
    bool RefetchTaskData(CProjectData& project) override { return RefetchAllTasks(project); }
    bool RefetchTaskFields(CProjectData& project, int row, const std::vector<int>& fields) override
    {
        return row >= 0 && ReadFieldsOfTask(project, project.GetTaskUID(row), fields);
    }
    // The chart's tasks and the plan's project values again, by the route
    // the registry's task count chooses: what Microsoft Project worked out
    // from the chart's edits (dates, roll-ups, links) is shown, and the
    // chart is up to date.
    bool FetchProjectInfo(CProjectData& project) override { return RefetchTaskData(project); }
    bool WriteFieldTitlesToPlan(const CProjectData& project) override
    {
        return RefreshLinkedProject(project);
    }
    bool ReadCalendarFromPlan(CProjectData& project) override
    {
        return WithLinkedPlan(project, [&project](CMSProjectApp&, CMSProjectApp& plan) {
            return ::ReadCalendarFromPlan(project.GetCalendar(), plan);
        });
    }
    bool WriteCalendarToPlan(const CProjectData& project, const CCalendar& previous) override
    {
        return WithLinkedPlan(project,
                              [&project, &previous](CMSProjectApp& application, CMSProjectApp& plan) {
                                  if (!WriteCalendarChangesToPlan(previous, project.GetCalendar(), plan))
                                      return false;
                                  application.CalculatePlan();
                                  return true;
                              });
    }
    QString NearestInstalledVersion(const QString& stored, bool serverPlan) override
    {
        const PlanVersion version = PickInstalledVersion(PlanVersionFromString(stored), serverPlan);
        return version > PlanVersion::None ? GetMSProjectVersionName(version) : stored;
    }
    QString UnavailableText() const override { return LoadResourceString(StringId::MSProjectNotInstalled); }
    // Connects to the linked plan and keeps its Microsoft Project running.
    bool Reconnect(CProjectData& project) override
    {
        if (!project.IsLinked())
            return false;
        CMSProjectApp application;
        CMSProjectApp plan;
        if (!OpenLinkedPlan(project, application, plan))
            return false;
        KeepRunning(project, application.ObjectPtr());
        return true;
    }
    bool IsAvailable() const override
    {
        return std::any_of(kKnownPlanVersions.begin(), kKnownPlanVersions.end(), IsVersionInstalled);
    }

    EPlanFile CheckPlanFile(const CProjectData& project) override
    {
        const auto it = m_planFiles.find(&project);
        if (!project.IsLinked() || it == m_planFiles.end())
            return EPlanFile::Unchanged;
        const SPlanFileStamp now = StampOf(project);
        if (!now.exists)
            return it->second.exists ? EPlanFile::Missing : EPlanFile::Unchanged;
        return now == it->second ? EPlanFile::Unchanged : EPlanFile::Changed;
    }
    void NotePlanFileSeen(const CProjectData& project) override
    {
        if (project.IsLinked())
            m_planFiles[&project] = StampOf(project);
        else
            m_planFiles.erase(&project);
    }

private:
    // The plan's file as the chart last saw it: whether it was there, when
    // it was written and how long it was.
    struct SPlanFileStamp
    {
        bool exists = false;
        QDateTime written;
        qint64 size = 0;
        bool operator==(const SPlanFileStamp&) const = default;
    };
    static SPlanFileStamp StampOf(const CProjectData& project)
    {
        QString file = project.GetLinkPath(), name;
        SplitLinkPath(file, name);
        const QFileInfo info(file);
        if (file.isEmpty() || IsProjectServerName(project.GetLinkPath()) || !info.exists())
            return {};
        return {true, info.lastModified(), info.size()};
    }

    // Whether Microsoft Project holds the linked plan with changes it has
    // not saved.
    static bool PlanHoldsUnsavedChanges(const CProjectData& project)
    {
        bool unsaved = false;
        WithLinkedPlan(project, [&unsaved](CMSProjectApp&, CMSProjectApp& plan) {
            unsaved = !plan.IsPlanSaved();
            return true;
        });
        return unsaved;
    }
    // Microsoft Project keeps running, with the plan open as the chart's
    // edits left it, while a chart links to it (a program that ends when
    // nobody holds it would lose them between two calls).
    void KeepRunning(CProjectData& project, DispatchPtr application)
    {
        if (project.IsLinked() && application)
            m_running[&project] = std::move(application);
        else
            m_running.erase(&project);
        NotePlanFileSeen(project);
    }

    std::map<const CProjectData*, DispatchPtr> m_running;
    std::map<const CProjectData*, SPlanFileStamp> m_planFiles;
};

} // namespace

CMSProjectLink& MSProjectModelLink()
{
    static CMSProjectModelLink link;
    return link;
}

CDocumentLink& MSProjectDocumentLink()
{
    static CMSProjectDocumentLink link;
    return link;
}

CLinkedEdits& MSProjectLinkedEdits()
{
    static CLinkedPlanCoordinator coordinator;
    return coordinator;
}

void SetChangedFields(CProjectData& model, const std::vector<int>& fields)
{
    SPlanLinkState& link = model.PlanLink();
    link.dependencyFields = HasDependencyField(fields);
    link.fieldsInUse = fields;
    StripFixedFields(link.fieldsInUse);
}

bool OpenDataSource(CProjectData& model, const QString& path, const QString& versionName,
                    const QString& subName, DispatchPtr* application)
{
    const CWaitCursor wait;
    model.ClearSelection();
    model.CollapsedKeys().Clear();
    model.HiddenKeys().Clear();
    if (path == GetLinkPathPrefix())
        return OpenFromProject(model, std::nullopt, versionName, true, application);
    if (!versionName.isEmpty() || IsProjectFileName(path, subName))
        return OpenFromProject(model, MakeLinkPath(path, subName), versionName, true, application);
    CReadContext report;
    report.SetSourceName(QFileInfo(path).fileName());
    const bool opened = OpenTextDataSource(model, path, report);
    if (!report.Messages().empty())
        UiServices().MessageBox(ListedMessages(report), MB::OK | (opened ? MB::ICONWARNING : MB::ICONERROR));
    // What the schedule met (a loop of links), as every other open says it.
    if (opened)
        ShowNotices(report);
    return opened;
}
