#include "msproject/server/MSProjectServer.h"

#include "model/fields/FieldIds.h"
#include "msproject/server/CalendarObjects.h"
#include "msproject/server/TaskFields.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace {

// Member ids of the application object.
namespace App {
constexpr DispId Projects = 0x1388, ActiveProject = 0x138A, Visible = 0x138E, Version = 0x139C;
constexpr DispId FileNew = 0x65, FileOpen = 0x66, FileClose = 0x67, FileSave = 0x6A, FileSaveAs = 0x6B,
                 Quit = 0x72;
constexpr DispId PrepareLongCall = 0x8E0;
} // namespace App

// Member ids of collections.
namespace Coll {
constexpr DispId Item = 0, Count = 0xFFF5, Add = 0xFFF6, ItemByUniqueId = 0xFFF1;
}

// The switches the link sets and restores, with the values a fresh
// application answers.
const std::pair<DispId, CVariant> kSwitchDefaults[] = {
    {0x1401, CVariant::FromI2(-1)},     {0x1405, CVariant::FromI2(0)},
    {0x1424, CVariant::FromBool(true)}, {0x1425, CVariant::FromBool(true)},
    {0x142B, CVariant::FromBool(true)}, {0x1435, CVariant::FromBool(true)},
    {0x13D5, CVariant::FromBool(true)}, {0x13EF, CVariant::FromI2(0)},
};

// Saving modes of closing and quitting: only "save" saves; a server
// without windows asks nobody, so "prompt" leaves the file alone.
constexpr int kSaveModeSave = 1;

SDispResult GetOnly(InvokeKind kind)
{
    return kind == InvokeKind::PropertyGet ? SDispResult() : SDispResult::Fail(DispStatus::WrongKind);
}

SDispResult Missing(const QString& what)
{
    return SDispResult{DispStatus::BadIndex, what};
}

// An object answering the item, count and add members over a list that is
// built afresh for every call, so that it always reflects the plan.
class CCollectionObject : public IDispatchObject
{
public:
    using Lister = std::function<std::vector<DispatchPtr>()>;
    using ById = std::function<DispatchPtr(int)>;
    using Adder = std::function<SDispResult(const CDispArgs&, CVariant&)>;

    CCollectionObject(Lister list, ById byId, Adder add)
        : m_list(std::move(list)), m_byId(std::move(byId)), m_add(std::move(add))
    {
    }

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override
    {
        const CDispArgs in(args);
        switch (member) {
        case Coll::Count: {
            if (const SDispResult r = GetOnly(kind); !r.Ok())
                return r;
            const size_t count = m_list().size();
            result = count <= 0x7FFF ? CVariant::FromI2(static_cast<qint16>(count))
                                     : CVariant::FromI4(static_cast<qint32>(count));
            return {};
        }
        case Coll::Item: {
            if (kind == InvokeKind::PropertyPut)
                return SDispResult::Fail(DispStatus::WrongKind);
            if (const SDispResult r = in.Require(1, 1); !r.Ok())
                return r;
            qint32 position = 0;
            if (const SDispResult r = in.GetInt(0, position); !r.Ok())
                return r;
            const std::vector<DispatchPtr> items = m_list();
            if (position < 1 || position > static_cast<qint32>(items.size()))
                return Missing(QStringLiteral("There is no item %1.").arg(position));
            result = CVariant::FromDispatch(items[static_cast<size_t>(position - 1)]);
            return {};
        }
        case Coll::ItemByUniqueId: {
            if (!m_byId)
                return SDispResult::Fail(DispStatus::UnknownMember);
            if (kind == InvokeKind::PropertyPut)
                return SDispResult::Fail(DispStatus::WrongKind);
            if (const SDispResult r = in.Require(1, 1); !r.Ok())
                return r;
            qint32 id = 0;
            if (const SDispResult r = in.GetInt(0, id); !r.Ok())
                return r;
            DispatchPtr item = m_byId(id);
            if (!item)
                return Missing(QStringLiteral("There is no item with the unique id %1.").arg(id));
            result = CVariant::FromDispatch(std::move(item));
            return {};
        }
        case Coll::Add:
            if (!m_add)
                return SDispResult::Fail(DispStatus::UnknownMember);
            if (kind != InvokeKind::Method)
                return SDispResult::Fail(DispStatus::WrongKind);
            return m_add(in, result);
        default:
            return SDispResult::Fail(DispStatus::UnknownMember);
        }
    }

private:
    Lister m_list;
    ById m_byId;
    Adder m_add;
};

DispatchPtr MakeTaskObject(std::shared_ptr<CPlan> plan, int uid);
DispatchPtr MakeResourceObject(std::shared_ptr<CPlan> plan, int uid);

int UidOf(const CPlanElement& element)
{
    return PlanText::ParseInt(element.ChildText(u"UID"), -1);
}

// The tasks of a plan, or the outline children of one task.
DispatchPtr MakeTaskCollection(std::shared_ptr<CPlan> plan, int parentUid = -1)
{
    auto list = [plan, parentUid]() {
        std::vector<DispatchPtr> items;
        const std::vector<CPlanElement*> tasks = plan->VisibleTasks();
        size_t begin = 0;
        int childLevel = 1;
        if (parentUid >= 0) {
            const auto parent = std::find_if(tasks.begin(), tasks.end(), [parentUid](const CPlanElement* t) {
                return UidOf(*t) == parentUid;
            });
            if (parent == tasks.end())
                return items;
            begin = static_cast<size_t>(parent - tasks.begin()) + 1;
            childLevel = PlanText::ParseInt((*parent)->ChildText(u"OutlineLevel"), 1) + 1;
        }
        for (size_t i = begin; i < tasks.size(); ++i) {
            const int level = PlanText::ParseInt(tasks[i]->ChildText(u"OutlineLevel"), 1);
            if (parentUid >= 0 && level < childLevel)
                break;
            if (parentUid < 0 || level == childLevel)
                items.push_back(MakeTaskObject(plan, UidOf(*tasks[i])));
        }
        return items;
    };
    auto byId = [plan](int uid) { return plan->TaskByUniqueId(uid) ? MakeTaskObject(plan, uid) : nullptr; };
    auto add = [plan](const CDispArgs& in, CVariant& result) {
        if (const SDispResult r = in.Require(0, 2); !r.Ok())
            return r;
        QString name;
        qint32 position = 0;
        if (const SDispResult r = in.GetText(0, name); !r.Ok())
            return r;
        if (const SDispResult r = in.GetInt(1, position); !r.Ok())
            return r;
        result = CVariant::FromDispatch(MakeTaskObject(plan, UidOf(plan->AddTask(name, position))));
        return SDispResult();
    };
    return std::make_shared<CCollectionObject>(list, byId, add);
}

DispatchPtr MakeResourceCollection(std::shared_ptr<CPlan> plan)
{
    auto list = [plan]() {
        std::vector<DispatchPtr> items;
        for (const CPlanElement* resource : plan->Resources())
            items.push_back(MakeResourceObject(plan, UidOf(*resource)));
        return items;
    };
    auto byId = [plan](int uid) {
        return plan->ResourceByUniqueId(uid) ? MakeResourceObject(plan, uid) : nullptr;
    };
    auto add = [plan](const CDispArgs& in, CVariant& result) {
        if (const SDispResult r = in.Require(0, 2); !r.Ok())
            return r;
        QString name;
        qint32 position = 0;
        if (const SDispResult r = in.GetText(0, name); !r.Ok())
            return r;
        if (const SDispResult r = in.GetInt(1, position); !r.Ok())
            return r;
        result = CVariant::FromDispatch(MakeResourceObject(plan, UidOf(plan->AddResource(name, position))));
        return SDispResult();
    };
    return std::make_shared<CCollectionObject>(list, byId, add);
}

// One task, found again by its unique id at every call: a task that was
// removed in the meantime answers an error instead of a stale element.
class CTaskObject : public IDispatchObject
{
public:
    CTaskObject(std::shared_ptr<CPlan> plan, int uid) : m_plan(std::move(plan)), m_uid(uid) {}

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override
    {
        CPlanElement* task = m_plan->TaskByUniqueId(m_uid);
        if (!task)
            return SDispResult{DispStatus::NoObject,
                               QStringLiteral("The task no longer exists in the plan.")};
        const CDispArgs in(args);
        switch (member) {
        case 0: // the default member: the unique id
            if (const SDispResult r = GetOnly(kind); !r.Ok())
                return r;
            result = CVariant::FromI4(m_uid);
            return {};
        case 0x0B400163: // indent
        case 0x0B400164: // outdent
            if (kind != InvokeKind::Method)
                return SDispResult::Fail(DispStatus::WrongKind);
            return Shift(*task, member == 0x0B400163 ? 1 : -1);
        case 0x0B4000EC: // collapse and the further outline method change no data
        case 0x0B400165:
            return kind == InvokeKind::Method ? SDispResult() : SDispResult::Fail(DispStatus::WrongKind);
        case 0x0B400089: // outline children
            if (const SDispResult r = GetOnly(kind); !r.Ok())
                return r;
            result = CVariant::FromDispatch(MakeTaskCollection(m_plan, m_uid));
            return {};
        case 0x0B4000E8: // external task: plans of this server hold none
            if (const SDispResult r = GetOnly(kind); !r.Ok())
                return r;
            result = CVariant::FromBool(PlanText::ParseFlag(task->ChildText(u"ExternalTask")));
            return {};
        case 0x0B4000EE:
            if (const SDispResult r = GetOnly(kind); !r.Ok())
                return r;
            result = CVariant::FromI4(0);
            return {};
        case 0x0B4000E5: { // the text of a field given by its member id
            if (kind != InvokeKind::Method)
                return SDispResult::Fail(DispStatus::WrongKind);
            if (const SDispResult r = in.Require(1, 1); !r.Ok())
                return r;
            qint32 id = 0;
            if (const SDispResult r = in.GetInt(0, id); !r.Ok())
                return r;
            const SPlanTaskField* field = TaskFieldOfMember(id);
            if (!field)
                return SDispResult::Error(QStringLiteral("The plan has no field %1.").arg(id));
            result = CVariant::FromText(GetTaskFieldText(*m_plan, *task, *field));
            return {};
        }
        default:
            break;
        }
        const SPlanTaskField* field = TaskFieldOfMember(member);
        if (!field)
            return SDispResult::Fail(DispStatus::UnknownMember);
        if (kind == InvokeKind::PropertyGet) {
            if (!args.empty())
                return SDispResult::Fail(DispStatus::BadParamCount);
            result = GetTaskField(*m_plan, *task, *field);
            return {};
        }
        if (kind == InvokeKind::PropertyPut) {
            if (const SDispResult r = in.Require(1, 1); !r.Ok())
                return r;
            return PutTaskField(*m_plan, *task, *field, args[0]);
        }
        return SDispResult::Fail(DispStatus::WrongKind);
    }

private:
    // Indenting makes the task a child of the task above; its own children
    // move with it. The first task cannot be indented, nor a task outdented
    // from the top level.
    SDispResult Shift(CPlanElement& task, int delta)
    {
        const std::vector<CPlanElement*> tasks = m_plan->VisibleTasks();
        const auto it = std::find(tasks.begin(), tasks.end(), &task);
        const int level = PlanText::ParseInt(task.ChildText(u"OutlineLevel"), 1);
        if (delta > 0) {
            if (it == tasks.begin() || PlanText::ParseInt((*(it - 1))->ChildText(u"OutlineLevel"), 1) < level)
                return SDispResult::Error(QStringLiteral("The task cannot be indented further."));
        } else if (level <= 1) {
            return SDispResult::Error(QStringLiteral("The task is already at the top of the outline."));
        }
        for (auto child = it + 1; child != tasks.end(); ++child) {
            const int childLevel = PlanText::ParseInt((*child)->ChildText(u"OutlineLevel"), 1);
            if (childLevel <= level)
                break;
            (*child)->SetChildText(u"OutlineLevel", QString::number(childLevel + delta));
        }
        task.SetChildText(u"OutlineLevel", QString::number(level + delta));
        m_plan->SetDirty();
        m_plan->Recalculate();
        return {};
    }

    std::shared_ptr<CPlan> m_plan;
    int m_uid;
};

DispatchPtr MakeTaskObject(std::shared_ptr<CPlan> plan, int uid)
{
    return std::make_shared<CTaskObject>(std::move(plan), uid);
}

class CResourceObject : public IDispatchObject
{
public:
    CResourceObject(std::shared_ptr<CPlan> plan, int uid) : m_plan(std::move(plan)), m_uid(uid) {}

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override
    {
        CPlanElement* resource = m_plan->ResourceByUniqueId(m_uid);
        if (!resource)
            return SDispResult{DispStatus::NoObject,
                               QStringLiteral("The resource no longer exists in the plan.")};
        const CDispArgs in(args);
        const char* element = nullptr;
        switch (member) {
        case 0:
            if (const SDispResult r = GetOnly(kind); !r.Ok())
                return r;
            result = CVariant::FromI4(m_uid);
            return {};
        case 0x0C400099:
            if (kind != InvokeKind::Method)
                return SDispResult::Fail(DispStatus::WrongKind);
            m_plan->RemoveResource(resource);
            return {};
        case 0x0C400001:
            element = "Name";
            break;
        case 0x0C400002:
            element = "Initials";
            break;
        case 0x0C400003:
            element = "Group";
            break;
        default:
            return SDispResult::Fail(DispStatus::UnknownMember);
        }
        const QString name = QLatin1String(element);
        if (kind == InvokeKind::PropertyGet) {
            result = CVariant::FromText(resource->ChildText(name));
            return {};
        }
        if (kind != InvokeKind::PropertyPut)
            return SDispResult::Fail(DispStatus::WrongKind);
        if (const SDispResult r = in.Require(1, 1); !r.Ok())
            return r;
        QString text;
        if (const SDispResult r = in.GetText(0, text); !r.Ok())
            return r;
        resource->SetChildText(name, text);
        m_plan->SetDirty();
        return {};
    }

private:
    std::shared_ptr<CPlan> m_plan;
    int m_uid;
};

DispatchPtr MakeResourceObject(std::shared_ptr<CPlan> plan, int uid)
{
    return std::make_shared<CResourceObject>(std::move(plan), uid);
}

// Project members over a text, date, number or flag element of the plan.
enum class ProjectValue { Text, Date, Time, I2, I4, Flag, Hours };

struct SProjectMember
{
    DispId member;
    const char* element;
    ProjectValue kind;
    bool writable;
};

const SProjectMember kProjectMembers[] = {
    {0x04, "Company", ProjectValue::Text, true},
    {0x05, "Manager", ProjectValue::Text, true},
    {0x0E, "Comments", ProjectValue::Text, true},
    {0x1B, "Title", ProjectValue::Text, true},
    {0x1C, "Subject", ProjectValue::Text, true},
    {0x30, "Author", ProjectValue::Text, true},
    {0x31, "Keywords", ProjectValue::Text, true},
    {0x07, "StartDate", ProjectValue::Date, true},
    {0x08, "FinishDate", ProjectValue::Date, true},
    {0x18, "CurrentDate", ProjectValue::Date, false},
    {0x13ED, "CurrencySymbol", ProjectValue::Text, true},
    {0x13EE, "CurrencySymbolPosition", ProjectValue::I2, true},
    {0x13EF, "CurrencyDigits", ProjectValue::I2, true},
    {0x13F4, "DurationFormat", ProjectValue::I4, false},
    {0x13F5, "WorkFormat", ProjectValue::I4, false},
    {0x13FD, "MinutesPerDay", ProjectValue::Hours, true},
    {0x13FE, "MinutesPerWeek", ProjectValue::Hours, true},
    {0x1408, "DaysPerMonth", ProjectValue::I2, true},
    {0x13FB, "DefaultStartTime", ProjectValue::Time, true},
    {0x1403, "DefaultFinishTime", ProjectValue::Time, true},
    {0x0C, "ScheduleFromStart", ProjectValue::Flag, true},
    {0x13F3, "CriticalSlackLimit", ProjectValue::I4, true},
    {0x4A, "MultipleCriticalPaths", ProjectValue::Flag, true},
};

// Summary values of the whole plan, read from its summary row.
const std::pair<DispId, int> kSummaryMembers[] = {
    {0x8D, FieldId::ActualStart},         {0x8E, FieldId::ActualFinish}, {0x69, FieldId::Cost},
    {0x6A, FieldId::BaselineCost},        {0x6B, FieldId::ActualCost},   {0x84, FieldId::PercentComplete},
    {0x85, FieldId::PercentWorkComplete},
};

CVariant ProjectValueOf(const CPlan& plan, const SProjectMember& m)
{
    const QString text = plan.ProjectText(QString::fromLatin1(m.element));
    switch (m.kind) {
    case ProjectValue::Text:
        return CVariant::FromText(text);
    case ProjectValue::Date: {
        const COleDateTime date = PlanText::ParseDate(text);
        return date.IsValid() ? CVariant::FromDate(date) : CVariant::FromText(QStringLiteral("NA"));
    }
    case ProjectValue::Time: {
        const COleDateTime time = PlanText::ParseDate(QStringLiteral("1899-12-30T") + text);
        return time.IsValid() ? CVariant::FromDate(time) : CVariant::FromText(QStringLiteral("NA"));
    }
    case ProjectValue::I2:
        return CVariant::FromI2(static_cast<qint16>(PlanText::ParseInt(text)));
    case ProjectValue::I4:
        return CVariant::FromI4(PlanText::ParseInt(text));
    case ProjectValue::Flag:
        return CVariant::FromBool(PlanText::ParseFlag(text));
    case ProjectValue::Hours:
        return CVariant::FromDouble(PlanText::ParseInt(text) / 60.0);
    }
    return {};
}

SDispResult PutProjectValue(CPlan& plan, const SProjectMember& m, const CDispArgs& in)
{
    QString text;
    switch (m.kind) {
    case ProjectValue::Text:
        if (const SDispResult r = in.GetText(0, text); !r.Ok())
            return r;
        break;
    case ProjectValue::Date:
    case ProjectValue::Time: {
        COleDateTime date;
        if (const SDispResult r = in.GetDate(0, date); !r.Ok())
            return r;
        text = PlanText::FormatDate(date);
        if (m.kind == ProjectValue::Time)
            text = text.mid(11);
        break;
    }
    case ProjectValue::I2:
    case ProjectValue::I4: {
        qint32 number = 0;
        if (const SDispResult r = in.GetInt(0, number); !r.Ok())
            return r;
        text = QString::number(number);
        break;
    }
    case ProjectValue::Flag: {
        bool flag = false;
        if (const SDispResult r = in.GetBool(0, flag); !r.Ok())
            return r;
        text = flag ? QStringLiteral("1") : QStringLiteral("0");
        break;
    }
    case ProjectValue::Hours: {
        double hours = 0;
        if (const SDispResult r = in.GetDouble(0, hours); !r.Ok())
            return r;
        if (!(hours > 0 && hours <= 168))
            return SDispResult::Fail(DispStatus::Overflow);
        text = QString::number(std::lround(hours * 60));
        break;
    }
    }
    plan.SetProjectText(QString::fromLatin1(m.element), text);
    return {};
}

class CProjectObject : public IDispatchObject
{
public:
    CProjectObject(std::shared_ptr<CMSProjectServer> server, std::shared_ptr<CPlan> plan)
        : m_server(std::move(server)), m_plan(std::move(plan))
    {
    }

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override
    {
        const CDispArgs in(args);
        switch (member) {
        case 42: // name
            if (const SDispResult r = GetOnly(kind); !r.Ok())
                return r;
            result = CVariant::FromText(m_plan->Name());
            return {};
        case 0: // the full name: the path, or the name of a plan never saved
            if (const SDispResult r = GetOnly(kind); !r.Ok())
                return r;
            result = CVariant::FromText(m_plan->Path().isEmpty() ? m_plan->Name() : m_plan->Path());
            return {};
        case 13: // activate
            if (kind != InvokeKind::Method)
                return SDispResult::Fail(DispStatus::WrongKind);
            m_server->Activate(m_plan);
            return {};
        case 1:
            if (const SDispResult r = GetOnly(kind); !r.Ok())
                return r;
            result = CVariant::FromDispatch(MakeTaskCollection(m_plan));
            return {};
        case 2:
            if (const SDispResult r = GetOnly(kind); !r.Ok())
                return r;
            result = CVariant::FromDispatch(MakeResourceCollection(m_plan));
            return {};
        case 0x33:
            if (const SDispResult r = GetOnly(kind); !r.Ok())
                return r;
            result = CVariant::FromDispatch(MakeCalendarObject(m_plan));
            return {};
        case 0x28: // the number of tasks, the summary row left out
            if (const SDispResult r = GetOnly(kind); !r.Ok())
                return r;
            result = CVariant::FromI4(static_cast<qint32>(m_plan->VisibleTasks().size()));
            return {};
        default:
            break;
        }
        for (const auto& [id, field] : kSummaryMembers) {
            if (id != member)
                continue;
            if (const SDispResult r = GetOnly(kind); !r.Ok())
                return r;
            const SPlanTaskField* taskField = TaskFieldOfMember(TaskFieldMember(field));
            const CPlanElement* summary = m_plan->TaskByUniqueId(0);
            result = summary && taskField ? GetTaskField(*m_plan, *summary, *taskField) : CVariant();
            return {};
        }
        for (const SProjectMember& m : kProjectMembers) {
            if (m.member != member)
                continue;
            if (kind == InvokeKind::PropertyGet) {
                result = ProjectValueOf(*m_plan, m);
                return {};
            }
            if (kind != InvokeKind::PropertyPut || !m.writable)
                return SDispResult::Fail(DispStatus::WrongKind);
            if (const SDispResult r = in.Require(1, 1); !r.Ok())
                return r;
            return PutProjectValue(*m_plan, m, in);
        }
        return SDispResult::Fail(DispStatus::UnknownMember);
    }

private:
    std::shared_ptr<CMSProjectServer> m_server;
    std::shared_ptr<CPlan> m_plan;
};

} // namespace

DispatchPtr MakeProjectObject(std::shared_ptr<CMSProjectServer> server, std::shared_ptr<CPlan> plan)
{
    return std::make_shared<CProjectObject>(std::move(server), std::move(plan));
}

CMSProjectServer::CMSProjectServer()
{
    for (const auto& [member, value] : kSwitchDefaults)
        m_switches[member] = value;
}

std::shared_ptr<CMSProjectServer> CMSProjectServer::Create()
{
    return std::shared_ptr<CMSProjectServer>(new CMSProjectServer());
}

std::shared_ptr<CPlan> CMSProjectServer::ActivePlan() const
{
    return m_active < m_plans.size() ? m_plans[m_active] : nullptr;
}

void CMSProjectServer::Activate(const std::shared_ptr<CPlan>& plan)
{
    const auto it = std::find(m_plans.begin(), m_plans.end(), plan);
    if (it != m_plans.end())
        m_active = static_cast<size_t>(it - m_plans.begin());
}

CVariant CMSProjectServer::Switch(DispId member) const
{
    const auto it = m_switches.find(member);
    return it == m_switches.end() ? CVariant() : it->second;
}

SDispResult CMSProjectServer::NewPlan()
{
    auto plan = std::make_shared<CPlan>();
    plan->SetUntitledName(QStringLiteral("Project%1").arg(++m_untitledCount));
    m_plans.push_back(plan);
    m_active = m_plans.size() - 1;
    return {};
}

SDispResult CMSProjectServer::OpenPlan(const CDispArgs& in)
{
    QString path;
    bool readOnly = false;
    if (const SDispResult r = in.GetText(0, path); !r.Ok())
        return r;
    if (const SDispResult r = in.GetBool(1, readOnly); !r.Ok())
        return r;
    if (path.isEmpty())
        return SDispResult::Fail(DispStatus::BadParamCount);
    // A plan that is open already becomes the active one, as it stands.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const std::shared_ptr<CPlan>& open : m_plans) {
        if (open->Path() == absolute) {
            Activate(open);
            return {};
        }
    }
    auto plan = std::make_shared<CPlan>();
    QString error;
    if (!plan->Open(path, error))
        return SDispResult::Error(error);
    if (readOnly)
        plan->SetReadOnly();
    m_plans.push_back(plan);
    m_active = m_plans.size() - 1;
    return {};
}

SDispResult CMSProjectServer::ClosePlan(const CDispArgs& in)
{
    const std::shared_ptr<CPlan> plan = ActivePlan();
    if (!plan)
        return SDispResult{DispStatus::NoObject, QStringLiteral("No plan is open.")};
    qint32 saveMode = 0;
    if (const SDispResult r = in.GetInt(0, saveMode); !r.Ok())
        return r;
    if (saveMode == kSaveModeSave && plan->IsDirty()) {
        QString error;
        if (!plan->Save(error))
            return SDispResult::Error(error); // the plan stays open: nothing is lost
    }
    m_plans.erase(m_plans.begin() + static_cast<std::ptrdiff_t>(m_active));
    m_active = m_plans.empty() ? 0 : std::min(m_active, m_plans.size() - 1);
    return {};
}

SDispResult CMSProjectServer::SavePlanAs(const CDispArgs& in)
{
    const std::shared_ptr<CPlan> plan = ActivePlan();
    if (!plan)
        return SDispResult{DispStatus::NoObject, QStringLiteral("No plan is open.")};
    if (in.Count() > 1 && in.IsPresent(1))
        return SDispResult::Error(QStringLiteral("Saving in another format is not available yet."));
    QString path;
    if (const SDispResult r = in.GetText(0, path); !r.Ok())
        return r;
    if (path.isEmpty())
        return SDispResult::Fail(DispStatus::BadParamCount);
    QString error;
    return plan->SaveAs(path, error) ? SDispResult() : SDispResult::Error(error);
}

SDispResult CMSProjectServer::Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                                     CVariant& result)
{
    const CDispArgs in(args);
    if (const auto it = m_switches.find(member); it != m_switches.end()) {
        if (kind == InvokeKind::PropertyGet) {
            result = it->second;
            return {};
        }
        if (kind != InvokeKind::PropertyPut)
            return SDispResult::Fail(DispStatus::WrongKind);
        if (const SDispResult r = in.Require(1, 1); !r.Ok())
            return r;
        CVariant value;
        if (const SDispResult r = ChangeVariantType(args[0], it->second.Type(), value); !r.Ok())
            return r;
        it->second = value;
        return {};
    }
    switch (member) {
    case App::Version:
        if (const SDispResult r = GetOnly(kind); !r.Ok())
            return r;
        result = CVariant::FromText(QStringLiteral("12.0"));
        return {};
    case App::Visible:
        if (kind == InvokeKind::PropertyGet) {
            result = CVariant::FromBool(m_visible);
            return {};
        }
        if (kind != InvokeKind::PropertyPut)
            return SDispResult::Fail(DispStatus::WrongKind);
        return in.GetBool(0, m_visible);
    case App::ActiveProject:
        if (const SDispResult r = GetOnly(kind); !r.Ok())
            return r;
        if (const std::shared_ptr<CPlan> plan = ActivePlan())
            result = CVariant::FromDispatch(MakeProjectObject(shared_from_this(), plan));
        return {};
    case App::Projects: {
        if (const SDispResult r = GetOnly(kind); !r.Ok())
            return r;
        auto self = shared_from_this();
        auto list = [self]() {
            std::vector<DispatchPtr> items;
            for (const std::shared_ptr<CPlan>& plan : self->Plans())
                items.push_back(MakeProjectObject(self, plan));
            return items;
        };
        result = CVariant::FromDispatch(std::make_shared<CCollectionObject>(list, nullptr, nullptr));
        return {};
    }
    case App::PrepareLongCall:
        return kind == InvokeKind::Method ? SDispResult() : SDispResult::Fail(DispStatus::WrongKind);
    default:
        break;
    }
    if (kind != InvokeKind::Method)
        return SDispResult::Fail(DispStatus::UnknownMember);
    switch (member) {
    case App::FileNew:
        return NewPlan();
    case App::FileOpen:
        return OpenPlan(in);
    case App::FileClose:
        return ClosePlan(in);
    case App::FileSave: {
        const std::shared_ptr<CPlan> plan = ActivePlan();
        if (!plan)
            return SDispResult{DispStatus::NoObject, QStringLiteral("No plan is open.")};
        QString error;
        return plan->Save(error) ? SDispResult() : SDispResult::Error(error);
    }
    case App::FileSaveAs:
        return SavePlanAs(in);
    case App::Quit: {
        qint32 saveMode = 0;
        if (const SDispResult r = in.GetInt(0, saveMode); !r.Ok())
            return r;
        while (!m_plans.empty()) {
            const CVariant mode[] = {CVariant::FromI4(saveMode)};
            if (const SDispResult r = ClosePlan(CDispArgs(mode)); !r.Ok())
                return r;
        }
        return {};
    }
    default:
        return SDispResult::Fail(DispStatus::UnknownMember);
    }
}
