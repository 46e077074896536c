#pragma once

#include "msproject/link/MSProjectLink.h"
#include "platform/InstalledService.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A stand-in Microsoft Project link for the link's tests: every plan it opens
// writes what it is told into calls ("set 500 51 x", "insert 101 1 1",
// "delete 500 1", "paste 101 2") and answers with the keys and ID set here.
// Installed for the life of the object.
class CFakePlanLink : public CMSProjectLink
{
public:
    std::unique_ptr<CPlan> OpenProjectInApplication(const QString& linkPath, const QString&,
                                                    CReadContext*) override
    {
        openedPaths.push_back(linkPath);
        ++opened;
        return reachable ? std::make_unique<CFakePlan>(*this) : nullptr;
    }
    int GetMSProjectVersion(const QString&) override { return 12; }
    bool ReloadFromProject(CProjectData& model, const QString& linkPath, bool) override
    {
        return reload && reload(model, linkPath);
    }

    std::vector<std::string> calls;
    // The version index of Microsoft Project the plans answer.
    PlanVersion version = PlanVersion::Project2003;
    // The "Unique ID Predecessors" and "Unique ID Successors" texts of the
    // plan's tasks by key; the plan knows no others.
    std::map<std::uint32_t, std::pair<QString, QString>> linkTexts;
    // The place of every insert and paste, in order.
    std::vector<SPlanPlace> places;
    // The link path of every plan opened, in order.
    std::vector<QString> openedPaths;
    // The list separator the last pasted text was to be read with.
    QChar pastedListSeparator;
    CTaskKey insertedKey = CTaskKey(500);
    int insertedId = 9;
    CTaskKey pastedKey = CTaskKey(900);
    // What PasteCutTasks answers, one per call; 0 once the list is used up.
    std::vector<CTaskKey> pastedCutKeys;
    // The unique id a resource added to the plan gets.
    int addedResourceUid = 77;
    // What cutting or copying answers; 0 is a plan that refused.
    int cutResult = 1;
    // How many pasted keys the plan answers at most.
    size_t pastedCutCount = 1000;
    // Whether a plan opens at all, and how often one was asked for.
    bool reachable = true;
    int opened = 0;
    // What the plan's fetches do with the model (none: they fail).
    std::function<bool(CProjectData&)> fetchPlanTasks;
    std::function<int(CProjectData&, CTaskKey, bool)> fetchChildTasks;
    std::function<std::vector<CTaskKey>(CProjectData&, const std::vector<CTaskKey>&)> readPlanTasks;
    // What a reload from the plan does with the model (none: it fails).
    std::function<bool(CProjectData&, const QString&)> reload;
    // Whether the plan has unsaved changes, and whether it lets itself be
    // saved (a save notes "save <shown name>" and leaves it unchanged).
    bool unsaved = true;
    bool saves = true;

private:
    class CFakePlan : public CPlan
    {
    public:
        explicit CFakePlan(CFakePlanLink& link) : m_link(link) {}
        PlanVersion Version() const override { return m_link.version; }
        bool GetProjectTaskLinkTexts(CTaskKey key, QString& predecessors, QString& successors) override
        {
            const auto it = m_link.linkTexts.find(key.Value());
            if (it == m_link.linkTexts.end())
                return false;
            predecessors = it->second.first;
            successors = it->second.second;
            return true;
        }
        bool SetTaskFieldByKey(CTaskKey key, int field, const QString& text) override
        {
            Note("set " + Number(key) + " " + std::to_string(field) + " " + text.toStdString());
            return true;
        }
        QString GetTaskFieldTextByKey(CTaskKey, int) override { return {}; }
        // Every task the plan knows stands in the row of its key's ID part.
        int PlanRowOfKey(CTaskKey key) override { return static_cast<int>(key.Id()); }
        CTaskKey InsertNewTask(const SPlanPlace& place, bool withPredecessor, int& id) override
        {
            m_link.places.push_back(place);
            Note("insert " + Number(place.target) + " " + std::to_string(static_cast<int>(place.relation)) +
                 " " + std::to_string(withPredecessor));
            id = m_link.insertedId;
            return m_link.insertedKey;
        }
        bool DeletePlanTask(CTaskKey key, bool outdentChildren) override
        {
            Note("delete " + Number(key) + " " + std::to_string(outdentChildren));
            return true;
        }
        int AddResource(const QString& name, const QString& initials, const QString& group) override
        {
            Note("add resource " +
                 (name + QLatin1Char('|') + initials + QLatin1Char('|') + group).toStdString());
            return m_link.addedResourceUid;
        }
        bool UpdateResource(int uid, const QString& name, const QString& initials,
                            const QString& group) override
        {
            Note("update resource " + std::to_string(uid) + " " +
                 (name + QLatin1Char('|') + initials + QLatin1Char('|') + group).toStdString());
            return true;
        }
        bool DeleteResource(int uid) override
        {
            Note("delete resource " + std::to_string(uid));
            return true;
        }
        bool IndentTask(CTaskKey key, bool indent) override
        {
            Note("indent " + Number(key) + " " + std::to_string(indent));
            return true;
        }
        int CutOrCopyTasks(CTaskKey rowKey, bool copy, const std::vector<CTaskKey>& keys,
                           std::vector<int>& positions) override
        {
            Note((copy ? "copy " : "cut ") + Number(rowKey) + " " + std::to_string(keys.size()));
            positions.clear();
            if (m_link.cutResult == 0)
                return 0;
            for (size_t n = 0; n < keys.size(); ++n)
                positions.push_back(static_cast<int>(n));
            return m_link.cutResult;
        }
        CTaskKey PasteCutTasks(const SPlanPlace& place, const std::vector<CTaskKey>& keys,
                               std::vector<CTaskKey>& newKeys) override
        {
            m_link.places.push_back(place);
            Note("paste cut " + Number(place.target) + " " +
                 std::to_string(static_cast<int>(place.relation)));
            newKeys.clear();
            if (m_link.pastedCutKeys.empty())
                return CTaskKey(0);
            const CTaskKey key = m_link.pastedCutKeys.front();
            m_link.pastedCutKeys.erase(m_link.pastedCutKeys.begin());
            // The plan numbers the pasted tasks on from the first.
            for (size_t n = 0; n < keys.size() && n < m_link.pastedCutCount; ++n)
                newKeys.push_back(key.WithId(key.Id() + static_cast<std::uint32_t>(n)));
            return key;
        }
        bool FetchPlanTasks(CProjectData& model) override
        {
            return m_link.fetchPlanTasks && m_link.fetchPlanTasks(model);
        }
        int FetchChildTasks(CProjectData& model, CTaskKey key, bool outlineOnly) override
        {
            return m_link.fetchChildTasks ? m_link.fetchChildTasks(model, key, outlineOnly) : -1;
        }
        std::vector<CTaskKey> ReadPlanTasks(CProjectData& model, const std::vector<CTaskKey>& keys) override
        {
            return m_link.readPlanTasks ? m_link.readPlanTasks(model, keys) : std::vector<CTaskKey>();
        }
        bool HasUnsavedChanges() override { return m_link.unsaved; }
        bool SavePlan(const QString& shownName, QString& reason) override
        {
            Note("save " + shownName.toStdString());
            if (!m_link.saves) {
                reason = QStringLiteral("The disk is full.");
                return false;
            }
            m_link.unsaved = false;
            return true;
        }
        CTaskKey PasteTasks(const QString&, const SPlanPlace& place, const SPasteFormats& formats) override
        {
            m_link.places.push_back(place);
            m_link.pastedListSeparator = formats.listSeparator;
            Note("paste " + Number(place.target) + " " + std::to_string(static_cast<int>(place.relation)));
            return m_link.pastedKey;
        }

    private:
        static std::string Number(CTaskKey key) { return std::to_string(key.Value()); }
        void Note(const std::string& call) { m_link.calls.push_back(call); }
        CFakePlanLink& m_link;
    };
    CServiceScope<CMSProjectLink> m_installed{SetMSProjectLink, this}; // in force while this lives
};
