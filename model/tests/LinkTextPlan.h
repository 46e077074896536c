/*
 * Stands in for the link to the project application in tests. The link opens a new plan on each
 * request, whatever path it is given, and the plans write field texts into the link's map, where a
 * test can read them after the plan is gone.
 */
#pragma once

#include "model/project/MSProjectLink.h"

#include <cstdint>
#include <map>
#include <memory>

// A plan that hands out whole link texts and takes field texts.
class FakePlan : public CMSProjectLink::CPlan
{
public:
    explicit FakePlan(std::map<std::uint32_t, QString>& written) : m_written(written) {}
    PlanVersion Version() const override { return PlanVersion::Project2003; }
    bool GetProjectTaskLinkTexts(CTaskKey key, QString& predecessors, QString& successors) override
    {
        // Only task 104 has link texts; other keys are answered with false and leave both texts as
        // they were.
        if (key != CTaskKey(104))
            return false;
        predecessors = QStringLiteral("101,102,103");
        successors.clear();
        return true;
    }
    bool SetTaskFieldByKey(CTaskKey key, int, const QString& text) override
    {
        // The field number is dropped, so a second text for the same task replaces the first.
        m_written[key.Value()] = text;
        return true;
    }
    QString GetTaskFieldTextByKey(CTaskKey, int) override { return {}; }

private:
    // Refers to the link's own map, so the link must outlive its plans.
    std::map<std::uint32_t, QString>& m_written;
};

// A link whose plans write into written, by task key.
class FakeLink : public CMSProjectLink
{
public:
    std::unique_ptr<CPlan> OpenProjectInApplication(const QString&, const QString&, CReadContext*) override
    {
        return std::make_unique<FakePlan>(written);
    }
    int GetMSProjectVersion(const QString&) override { return 12; }
    std::map<std::uint32_t, QString> written;
};
