#pragma once

#include "model/project/MSProjectLink.h"

#include <memory>
#include <string>
#include <vector>

// A stand-in Microsoft Project link for model tests: every plan it opens
// writes what it is told into calls ("set 500 51 x", "insert 101 1 1",
// "delete 500 1", "paste 101 2") and answers with the keys and ID set here.
// Installed for the life of the object.
class CFakePlanLink : public CMSProjectLink
{
public:
    CFakePlanLink() { SetMSProjectLink(this); }
    ~CFakePlanLink() override { SetMSProjectLink(nullptr); }
    CFakePlanLink(const CFakePlanLink&) = delete;
    CFakePlanLink& operator=(const CFakePlanLink&) = delete;

    std::unique_ptr<CPlan> OpenProjectInApplication(const QString&, const QString&, CReadContext*) override
    {
        return std::make_unique<CFakePlan>(*this);
    }
    int GetMSProjectVersion(const QString&) override { return 12; }

    std::vector<std::string> calls;
    CTaskKey insertedKey = CTaskKey(500);
    int insertedId = 9;
    CTaskKey pastedKey = CTaskKey(900);

private:
    class CFakePlan : public CPlan
    {
    public:
        explicit CFakePlan(CFakePlanLink& link) : m_link(link) {}
        int VersionIndex() const override { return 7; }
        bool GetProjectTaskLinkTexts(CTaskKey, QString&, QString&) override { return false; }
        bool SetTaskFieldByKey(CTaskKey key, int field, const QString& text) override
        {
            Note("set " + Number(key) + " " + std::to_string(field) + " " + text.toStdString());
            return true;
        }
        QString GetTaskFieldTextByKey(CTaskKey, int) override { return {}; }
        CTaskKey InsertNewTask(CTaskKey rowKey, int relation, bool withPredecessor, int& id) override
        {
            Note("insert " + Number(rowKey) + " " + std::to_string(relation) + " " +
                 std::to_string(withPredecessor));
            id = m_link.insertedId;
            return m_link.insertedKey;
        }
        bool DeletePlanTask(CTaskKey key, bool outdentChildren) override
        {
            Note("delete " + Number(key) + " " + std::to_string(outdentChildren));
            return true;
        }
        CTaskKey PasteTasks(const QString&, int mode, CTaskKey rowKey) override
        {
            Note("paste " + Number(rowKey) + " " + std::to_string(mode));
            return m_link.pastedKey;
        }

    private:
        static std::string Number(CTaskKey key) { return std::to_string(key.Value()); }
        void Note(const std::string& call) { m_link.calls.push_back(call); }
        CFakePlanLink& m_link;
    };
};
