#pragma once

#include "msproject/server/Plan.h"
#include "platform/automation/Dispatch.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

// The stand-in Microsoft Project application: it answers the link's calls
// by member id over plans stored as Microsoft Project XML files, and
// answers as Microsoft Project "12.0". It keeps its state in memory: the
// open plans, the active one and the switches the link sets and restores.
// Plans are saved only when a call asks for it.
//
// Every call that cannot be answered (an unknown member, an argument of a
// kind that does not convert, no active plan, a task that is gone) answers
// an automation error; none throws or crashes.
class CMSProjectServer : public IDispatchObject, public std::enable_shared_from_this<CMSProjectServer>
{
public:
    static std::shared_ptr<CMSProjectServer> Create();

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override;

    // For the server's own objects and for tests.
    const std::vector<std::shared_ptr<CPlan>>& Plans() const { return m_plans; }
    std::shared_ptr<CPlan> ActivePlan() const;
    void Activate(const std::shared_ptr<CPlan>& plan);
    // The value of a switch the link sets and restores.
    CVariant Switch(DispId member) const;

private:
    CMSProjectServer();

    SDispResult NewPlan();
    SDispResult OpenPlan(const CDispArgs& in);
    SDispResult ClosePlan(const CDispArgs& in);
    SDispResult SavePlanAs(const CDispArgs& in);

    std::vector<std::shared_ptr<CPlan>> m_plans;
    size_t m_active = 0; // index into m_plans when any is open
    int m_untitledCount = 0;
    bool m_visible = false;
    std::map<DispId, CVariant> m_switches;
};

// Automation objects over one plan, made by the application and by each other.
DispatchPtr MakeProjectObject(std::shared_ptr<CMSProjectServer> server, std::shared_ptr<CPlan> plan);
