#pragma once

#include "msproject/link/MSProjectApp.h"
#include "msproject/link/MSProjectLink.h"
#include "platform/UiServices.h"

#include <optional>

// A plan open in Microsoft Project as the project model sees it: the
// application and the plan's project object, let go when it goes. Made
// without drivers it answers only its version (what rebuilding links from
// fetched texts needs) and finds no task.
class CLinkedPlan : public CMSProjectLink::CPlan
{
public:
    explicit CLinkedPlan(PlanVersion version) : m_version(version) {}
    CLinkedPlan() = default;
    ~CLinkedPlan() override;
    CLinkedPlan(const CLinkedPlan&) = delete;
    CLinkedPlan& operator=(const CLinkedPlan&) = delete;

    CMSProjectApp& Application() { return m_application; }
    CMSProjectApp& Project() { return m_project; }

    PlanVersion Version() const override
    {
        return m_application.IsAttached() ? m_application.Version() : m_version;
    }
    void BeginWork(const QString& statusText) override;
    bool GetProjectTaskLinkTexts(CTaskKey key, QString& predecessors, QString& successors) override;
    bool ReadLinkEnd(CTaskKey key, int field, SLinkEnd& end) override;
    bool ReadTaskFields(CTaskKey key, CProjectData& model, CTaskFieldValues& record,
                        const std::vector<int>& fields) override;
    bool WriteProjectFields(const CProjectData& model) override;
    bool SetTaskFieldByKey(CTaskKey key, int field, const QString& text) override;
    bool SetTaskFieldValue(CTaskKey key, int field, const QString& text,
                           const SPasteFormats& formats) override;
    QString GetTaskFieldTextByKey(CTaskKey key, int field) override;
    bool HasUnsavedChanges() override;
    bool SavePlan(const QString& shownName, QString& reason) override;
    // The chart's structural edits, made in the plan first.
    int PlanRowOfKey(CTaskKey key) override;
    CTaskKey InsertNewTask(const SPlanPlace& place, bool withPredecessor, int& id) override;
    CTaskKey PasteTasks(const QString& text, const SPlanPlace& place, const SPasteFormats& formats) override;
    int CutOrCopyTasks(CTaskKey rowKey, bool copy, const std::vector<CTaskKey>& keys,
                       std::vector<int>& positions) override;
    CTaskKey PasteCutTasks(const SPlanPlace& place, const std::vector<CTaskKey>& keys,
                           std::vector<CTaskKey>& newKeys) override;
    bool IndentTask(CTaskKey key, bool indent) override;
    bool DeletePlanTask(CTaskKey key, bool outdentChildren) override;
    int AddResource(const QString& name, const QString& initials, const QString& group) override;
    bool UpdateResource(int uid, const QString& name, const QString& initials, const QString& group) override;
    bool DeleteResource(int uid) override;
    // Fetching into the chart's model.
    bool FetchPlanTasks(CProjectData& model) override;
    int FetchChildTasks(CProjectData& model, CTaskKey key, bool outlineOnly) override;
    std::vector<CTaskKey> ReadPlanTasks(CProjectData& model, const std::vector<CTaskKey>& keys) override;

private:
    // The plan's task with the unique id of the key; none when it has none.
    DispatchPtr TaskOfKey(CTaskKey key);

    // Declared first, so that the wait cursor lasts until the drivers are
    // let go.
    std::optional<CWaitCursor> m_wait;
    bool m_statusShown = false;
    PlanVersion m_version = PlanVersion::None;
    CMSProjectApp m_application;
    CMSProjectApp m_project;
};
