/*
 * Puts itself in place as the Microsoft Project link and records, as short lines of text, the
 * edits made through the plans it hands out. A plan here holds no tasks: an edit is noted in the
 * link's list and answered with a fixed value or with one the test has set on the link. A test
 * therefore creates the link, sets the answers, runs the model code and compares the list. Plans
 * keep a reference to the link, so it has to outlive them.
 */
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
    // A copy's destructor would clear the installed link while the original is still in use.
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
    // What PasteCutTasks answers, one per call; 0 once the list is used up.
    std::vector<CTaskKey> pastedCutKeys;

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
            // std::to_string turns the flag into 0 or 1, so the last 1 of "insert 101 1 1" means
            // withPredecessor was true.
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
        bool IndentTask(CTaskKey key, bool indent) override
        {
            Note("indent " + Number(key) + " " + std::to_string(indent));
            return true;
        }
        int CutOrCopyTasks(CTaskKey rowKey, bool copy, const std::vector<CTaskKey>& keys,
                           std::vector<int>& positions) override
        {
            Note((copy ? "copy " : "cut ") + Number(rowKey) + " " + std::to_string(keys.size()));
            // Gives back one position per key, counted from 0, so three keys yield 0, 1 and 2.
            positions.clear();
            for (size_t n = 0; n < keys.size(); ++n)
                positions.push_back(static_cast<int>(n));
            return 1;
        }
        CTaskKey PasteCutTasks(CTaskKey rowKey, int relation, const std::vector<CTaskKey>&) override
        {
            Note("paste cut " + Number(rowKey) + " " + std::to_string(relation));
            // front() on an empty vector is undefined, so the used-up list has to be answered
            // before it is read.
            if (m_link.pastedCutKeys.empty())
                return CTaskKey(0);
            const CTaskKey key = m_link.pastedCutKeys.front();
            // Dropping the front key lets the next call answer with the one after it: keys 7 and 8
            // are answered as 7, 8 and then 0.
            m_link.pastedCutKeys.erase(m_link.pastedCutKeys.begin());
            return key;
        }
        CTaskKey PasteTasks(const QString&, int mode, CTaskKey rowKey) override
        {
            // The note puts the row key before the mode, the reverse of the parameter order.
            Note("paste " + Number(rowKey) + " " + std::to_string(mode));
            return m_link.pastedKey;
        }

    private:
        static std::string Number(CTaskKey key) { return std::to_string(key.Value()); }
        void Note(const std::string& call) { m_link.calls.push_back(call); }
        CFakePlanLink& m_link;
    };
};
