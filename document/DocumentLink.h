#pragma once

#include "model/project/TaskKey.h"

#include <QString>

#include <vector>

class CCalendar;
class CProjectData;

// What a document asks of the Microsoft Project link about its model: to
// open a data source (a plan or a text file; MPX files the document reads
// itself) as the model's linked data, whether the link is active, and the
// link's change flags. The program installs the link; until it does, the
// stand-in opens no data source (it says so and fails), no link is active,
// nothing is pending and there is no plan to fetch fields from.
class CDocumentLink
{
public:
    virtual ~CDocumentLink() = default;

    // Opens the data source as the model's linked data; reports its own
    // failures to the user.
    virtual bool OpenLinkedDataSource(CProjectData& project, const QString& planName,
                                      const QString& versionName, const QString& file) = 0;
    virtual void CloseLinkedData(CProjectData& project) = 0;
    // The link path of the plan active in Microsoft Project, for a chart
    // made from the chart template; false when there is none.
    virtual bool GetActivePlanLinkPath(QString& linkPath) = 0;
    // Tasks were inserted or deleted since the last save.
    virtual bool HasPendingLinkChanges(const CProjectData& project) = 0;
    virtual void ClearPendingLinkChanges(CProjectData& project) = 0;
    // The chart no longer matches the plan.
    virtual bool IsOutOfDate(const CProjectData& project) = 0;
    // Lets Microsoft Project save the linked plan when it has unsaved
    // changes; says itself when Microsoft Project could not save it, and
    // then offers to save the plan under a new name.
    virtual bool SaveLinkedPlan(CProjectData& project) = 0;
    // Whether the linked plan holds changes that are saved nowhere yet (its
    // file may be read-only); false when the plan cannot be reached.
    virtual bool HasUnsavedPlanChanges(CProjectData& /*project*/) { return false; }
    // Lets Microsoft Project save the linked plan under a new name the user
    // chooses and links the chart to it; false when the user cancelled or
    // the plan was not saved (the user was told why).
    virtual bool SaveLinkedPlanAs(CProjectData& /*project*/) { return false; }
    // The fields the views show, which the link fetches from the plan.
    virtual void SetChangedFields(CProjectData& project, const std::vector<int>& fields) = 0;
    // Given with them, one value a field: how many views show it.
    virtual void SetChangedFieldValues(CProjectData& /*project*/, const std::vector<int>& /*values*/) {}
    // Whether the chart is fetched again from the plan after each edit that
    // went to it (the link's "refresh after edit" setting).
    virtual bool RefreshesAfterEdits(const CProjectData& /*project*/) { return false; }
    // Fetches the chart's tasks again from the plan; false when nothing was
    // fetched.
    virtual bool RefetchFromProject(CProjectData& /*project*/) { return false; }
    // Fetches the field values of the chart's tasks again from the plan,
    // keeping its tasks; false when the plan could not be reached.
    virtual bool RefetchTaskData(CProjectData& /*project*/) { return false; }
    // What became of the linked plan's file since the chart last read it
    // from the plan or saved the plan: someone changed it, or it is no
    // longer where the link says.
    enum class EPlanFile { Unchanged, Changed, Missing };
    virtual EPlanFile CheckPlanFile(const CProjectData& /*project*/) { return EPlanFile::Unchanged; }
    // The chart has seen the plan's file as it is now (it read it, or the
    // user chose to keep the chart as it is).
    virtual void NotePlanFileSeen(const CProjectData& /*project*/) {}
    // Fetches the project information from the plan: the chart's tasks
    // (what the plan worked out from the chart's edits) and the project's
    // summary values; the chart is up to date afterwards.
    virtual bool FetchProjectInfo(CProjectData& /*project*/) { return false; }
    // Gives the linked plan the chart's custom field titles, after the user
    // changed them; false when nothing was written (no plan, or one that
    // keeps no titles).
    virtual bool WriteFieldTitlesToPlan(const CProjectData& /*project*/) { return false; }
    // The linked plan's working-time calendar becomes the chart's, so that
    // an edit starts from what the plan holds; false, changing nothing,
    // when the plan could not be read.
    virtual bool ReadCalendarFromPlan(CProjectData& /*project*/) { return false; }
    // Gives the linked plan what changed in the chart's working-time
    // calendar since previous and lets it schedule by it; false when the
    // plan did not take it.
    virtual bool WriteCalendarToPlan(const CProjectData& /*project*/, const CCalendar& /*previous*/)
    {
        return false;
    }
    // The chart keeps its tasks and gives up its link: the link path goes,
    // and tasks that carried the plan's keys get keys of the chart's own,
    // listed old and new in the same order (empty when no key changed).
    virtual void Unlink(CProjectData& project, std::vector<CTaskKey>& oldKeys,
                        std::vector<CTaskKey>& newKeys);
    // Connects the linked chart to its plan again; false, reported by the
    // caller, when Microsoft Project does not answer.
    virtual bool Reconnect(CProjectData& /*project*/) { return false; }
    // Writes the chart's changed values to the plan, fetches them again and
    // shows the task in Microsoft Project; false when it did not answer.
    virtual bool GotoProject(CProjectData& /*project*/, CTaskKey /*current*/) { return false; }
    // The installed Microsoft Project version nearest to a chart's stored
    // one (its version string, "9.0"); the stand-in keeps the stored one.
    virtual QString NearestInstalledVersion(const QString& stored, bool /*serverPlan*/) { return stored; }
    // Moves a self-contained chart into a new plan that the user names and
    // links the chart to it; the chart's tasks take the plan's keys, listed
    // old and new in display order. False when the user cancelled or the
    // plan was not saved (the user has been told why).
    virtual bool TransferToPlan(CProjectData& /*project*/, std::vector<CTaskKey>& oldKeys,
                                std::vector<CTaskKey>& newKeys)
    {
        oldKeys.clear();
        newKeys.clear();
        return false;
    }
    // Whether Microsoft Project can be reached at all on this system; the
    // stand-in cannot.
    virtual bool IsAvailable() const { return false; }
    // What the user is told when it cannot.
    virtual QString UnavailableText() const;
    // Fetches these fields of row's task again from the plan, so that a
    // sheet shows what the plan holds now; false when nothing was fetched.
    virtual bool RefetchTaskFields(CProjectData& /*project*/, int /*row*/, const std::vector<int>& /*fields*/)
    {
        return false;
    }
};

// The text every place that meets a missing Microsoft Project link shows
// (the stand-ins' notice when a plan is asked for).
QString MSProjectLinkUnavailableText();

// The link in force; never null.
CDocumentLink& DocumentLink();
// Installs a link (not owned), or the stand-in with nullptr.
[[nodiscard]] CDocumentLink* SetDocumentLink(CDocumentLink* link);
