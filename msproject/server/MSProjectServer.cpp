/*
 * Answers an automation client that drives Microsoft Project: the application object takes calls
 * by member number and hands out project, collection, task and resource objects that work on
 * shared plans. A call goes through tables of members with the call kinds each one takes, and the
 * helpers report failure through an SDispResult while the value goes into the result argument. The
 * server holds the list of open plans, the index of the active one, the selected rows, the last
 * find, the row clipboard and the switches, so most application calls mean "in the active plan".
 * Task and resource objects keep a plan and a unique id, not an element, and look the element up
 * anew for each call. Activate must follow whenever a plan is added or the active one is closed,
 * because it sets up the selection and passes on the calculation mode. The organizer's store holds
 * views, tables and import maps beside the plans and is written to disk after the changes made to
 * it here.
 */
#include "msproject/server/MSProjectServer.h"

#include "model/fields/FieldIds.h"
#include "model/schedule/ScheduleEngine.h"
#include "model/xml/ReadContext.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/fields/TaskFieldDispids.h"
#include "msproject/server/CalendarObjects.h"
#include "msproject/server/MemberTable.h"
#include "msproject/server/Plan.h"
#include "msproject/server/PlanCalendars.h"
#include "msproject/server/PlanSchedule.h"
#include "msproject/server/TableExchange.h"
#include "msproject/server/TaskFields.h"
#include "platform/PathFile.h"
#include "platform/ReadableFile.h"
#include "platform/UiServices.h"
#include "platform/automation/MessageFilter.h"
#include "platform/automation/ObjectRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Not connected to a Project Server: both state numbers 0.
DispatchPtr MakeProjectServerState();

// The switches the link sets and restores, with the values a fresh
// application answers; the date order is month-day-year for the U.S.
// English Microsoft Project this server is.
const std::pair<DispId, CVariant> kSwitchDefaults[] = {
    {AppMember::Calculation, CVariant::FromI2(-1)},
    {AppMember::LegacyExport, CVariant::FromI2(0)},
    {AppMember::DisplayAlerts.legacy, CVariant::FromBool(true)},
    {AppMember::DisplayAlerts.newer, CVariant::FromBool(true)},
    {AppMember::Interruptions98, CVariant::FromBool(true)},
    {AppMember::Interruptions, CVariant::FromBool(true)},
    {AppMember::FourFields, CVariant::FromBool(true)},
    {AppMember::DateOrder, CVariant::FromI2(PlanDateOrder::MonthDayYear)},
    {AppMember::ScreenUpdating, CVariant::FromBool(true)},
};

// The link's update view, under the name of any version.
bool IsUpdateView(const QString& view)
{
    // A prefix test, because RunSetupPlan installs the view with a blank and the version name
    // behind it.
    return view.startsWith(QLatin1String("Quorvane Update View"), Qt::CaseInsensitive);
}

// Saving modes of closing and quitting: only "save" saves; a server
// without windows asks nobody, so "prompt" leaves the file alone.
constexpr int kSaveModeSave = 1;
// The argument of opening a plan that keeps its automatic macros from running.
constexpr size_t kNoAutoArgument = 6;

// Guards the value tables of CProjectObject::Invoke that have no put: reading passes, a put or a
// method call gets WrongKind.
SDispResult GetOnly(InvokeKind kind)
{
    return kind == InvokeKind::PropertyGet ? SDispResult() : SDispResult::Fail(DispStatus::WrongKind);
}

// The answer of a call that needs an open plan when none is.
SDispResult NoPlan()
{
    return {DispStatus::NoObject, QStringLiteral("No plan is open.")};
}

// For a position, unique id or similar key that matches nothing; the text names what was looked
// for, so the client can show it.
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

    // The lister must be callable, since Count and Item call it unchecked. The other two may be
    // null, which takes their members away from the collection.
    CCollectionObject(Lister list, ById byId, Adder add)
        : m_list(std::move(list)), m_byId(std::move(byId)), m_add(std::move(add))
    {
    }

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override;

private:
    // One table serves all collections; what differs between tasks, resources and projects sits in
    // the three functions below.
    static const SMemberEntry<CCollectionObject> kMembers[];

    // Run for each Count and each Item call, so a client that loops by position builds the whole
    // list once per step.
    Lister m_list;
    // Null for collections without a look-up; returns null itself when the id is not in the plan.
    ById m_byId;
    // Null for collections that cannot grow; otherwise it reads the arguments itself and puts the
    // new object into the result.
    Adder m_add;
};

// Collections without a look-up by unique id or an add answer neither
// member: they are not the object's.
const SMemberEntry<CCollectionObject> CCollectionObject::kMembers[] = {
    {CollectionMember::Count, MemberCalls::Get,
     [](CCollectionObject& c, InvokeKind, const CDispArgs&, CVariant& result) {
         const size_t count = c.m_list().size();
         // The 16-bit form is used as long as it can hold the count: 32767 goes out as I2, 32768
         // as I4.
         result = count <= 0x7FFF ? CVariant::FromI2(static_cast<qint16>(count))
                                  : CVariant::FromI4(static_cast<qint32>(count));
         return SDispResult();
     }},
    {CollectionMember::Item, MemberCalls::GetOrMethod,
     [](CCollectionObject& c, InvokeKind, const CDispArgs& in, CVariant& result) {
         if (const SDispResult r = in.Require(1, 1); !r.Ok())
             return r;
         qint32 position = 0;
         if (const SDispResult r = in.GetInt(0, position); !r.Ok())
             return r;
         // The same list serves the range check and the access, so the two cannot disagree.
         const std::vector<DispatchPtr> items = c.m_list();
         // Positions start at 1: with three items 1 to 3 are taken, while 0, -1 and 4 answer
         // BadIndex.
         if (position < 1 || position > static_cast<qint32>(items.size()))
             return Missing(QStringLiteral("There is no item %1.").arg(position));
         result = CVariant::FromDispatch(items[static_cast<size_t>(position - 1)]);
         return SDispResult();
     }},
    {CollectionMember::ItemByUniqueId, MemberCalls::Any,
     [](CCollectionObject& c, InvokeKind kind, const CDispArgs& in, CVariant& result) {
         // The table lets any kind of call through so that this test comes first: a collection
         // without the look-up answers UnknownMember even to a wrong kind of call, as if the
         // member did not exist.
         if (!c.m_byId)
             return SDispResult::Fail(DispStatus::UnknownMember);
         if (!TakesCall(MemberCalls::GetOrMethod, kind))
             return SDispResult::Fail(DispStatus::WrongKind);
         if (const SDispResult r = in.Require(1, 1); !r.Ok())
             return r;
         qint32 id = 0;
         if (const SDispResult r = in.GetInt(0, id); !r.Ok())
             return r;
         // A null object means that no item has this id, and becomes an error rather than an empty
         // result.
         DispatchPtr item = c.m_byId(id);
         if (!item)
             return Missing(QStringLiteral("There is no item with the unique id %1.").arg(id));
         result = CVariant::FromDispatch(std::move(item));
         return SDispResult();
     }},
    {CollectionMember::Add, MemberCalls::Any,
     [](CCollectionObject& c, InvokeKind kind, const CDispArgs& in, CVariant& result) {
         // As with the look-up by id, the missing function is tested before the kind of call, so
         // that UnknownMember wins over WrongKind.
         if (!c.m_add)
             return SDispResult::Fail(DispStatus::UnknownMember);
         if (!TakesCall(MemberCalls::Method, kind))
             return SDispResult::Fail(DispStatus::WrongKind);
         return c.m_add(in, result);
     }},
};

SDispResult CCollectionObject::Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                                      CVariant& result)
{
    // The table look-up gives no answer for a number it does not hold; only then does the fallback
    // apply. An error from a member that was found goes back unchanged.
    return AnswerMember<CCollectionObject>(kMembers, *this, member, kind, CDispArgs(args), result)
        .value_or(SDispResult::Fail(DispStatus::UnknownMember));
}

// Declared ahead because the collections below make these objects, while the task object in turn
// makes a collection of its outline children.
DispatchPtr MakeTaskObject(std::shared_ptr<CPlan> plan, int uid);
DispatchPtr MakeResourceObject(std::shared_ptr<CPlan> plan, int uid);

// Reads the id from the element's UID child; -1 stands in where there is no usable number.
int UidOf(const CPlanElement& element)
{
    return PlanText::ParseInt(element.ChildText(u"UID"), -1);
}

// The arguments of adding an item: its name and, optionally, the 1-based
// position it takes.
SDispResult ReadNameAndPosition(const CDispArgs& in, QString& name, qint32& position)
{
    // Both arguments may be left out, so callers set the name to empty and the position to 0
    // before they call.
    if (const SDispResult r = in.Require(0, 2); !r.Ok())
        return r;
    return in.Read(Arg(0, name), Arg(1, position));
}

// A task of Microsoft Project 4 (before 98): its field members are those of
// that version; the rest as the newer task's.
class CLegacyTaskObject : public IDispatchObject
{
public:
    // Takes over a finished task object and only translates member numbers on the way in; the work
    // is done by the wrapped object.
    explicit CLegacyTaskObject(DispatchPtr task) : m_task(std::move(task)) {}

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override
    {
        // A number of the old version is turned into a field and then into that field's newer
        // number. A negative field means the number is no old field member, and it goes on
        // unchanged, so members beside the fields work as well.
        if (const int field = TaskFieldOfLegacyMember(member); field >= 0)
            member = TaskFieldMember(field);
        return m_task->Invoke(member, kind, args, result);
    }

private:
    // The newer task object that answers after the translation.
    DispatchPtr m_task;
};

DispatchPtr MakeVersionTaskObject(std::shared_ptr<CPlan> plan, int uid, bool legacy)
{
    // The task object is the same for both versions; the legacy flag only decides whether the
    // translating wrapper goes around it.
    DispatchPtr task = MakeTaskObject(std::move(plan), uid);
    return legacy ? std::make_shared<CLegacyTaskObject>(std::move(task)) : task;
}

// The tasks of a plan, or the outline children of one task; legacy: as
// Microsoft Project 4 gives them.
DispatchPtr MakeTaskCollection(std::shared_ptr<CPlan> plan, int parentUid = -1, bool legacy = false)
{
    // The lister captures the plan and the parent's unique id, not an element, so the collection
    // can outlive changes to the plan. It uses the outline as a flat list in which a task's
    // descendants follow it directly with higher levels.
    auto list = [plan, parentUid, legacy]() {
        std::vector<DispatchPtr> items;
        const std::vector<CPlanElement*> tasks = plan->VisibleTasks();
        size_t begin = 0;
        // Used only with a parent; for the whole plan every visible task is listed whatever its
        // level.
        int childLevel = 1;
        if (parentUid >= 0) {
            const auto parent = std::find_if(tasks.begin(), tasks.end(), [parentUid](const CPlanElement* t) {
                return UidOf(*t) == parentUid;
            });
            // The parent was removed after the collection was made: the list is then empty and
            // Count answers 0.
            if (parent == tasks.end())
                return items;
            begin = static_cast<size_t>(parent - tasks.begin()) + 1;
            // Children lie one level below the parent. With levels 1, 2, 3, 2, 1 and the first
            // task as parent this is 2: the second and fourth tasks are listed, the third is
            // skipped as a grandchild, and the last ends the loop.
            childLevel = PlanText::ParseInt((*parent)->ChildText(u"OutlineLevel"), 1) + 1;
        }
        for (size_t i = begin; i < tasks.size(); ++i) {
            const int level = PlanText::ParseInt(tasks[i]->ChildText(u"OutlineLevel"), 1);
            // The first task above the child level closes the parent's branch; going on would
            // collect the children of later tasks.
            if (parentUid >= 0 && level < childLevel)
                break;
            if (parentUid < 0 || level == childLevel)
                items.push_back(MakeVersionTaskObject(plan, UidOf(*tasks[i]), legacy));
        }
        return items;
    };
    // A null result makes the collection answer that there is no item with this id.
    auto byId = [plan, legacy](int uid) {
        return plan->TaskByUniqueId(uid) ? MakeVersionTaskObject(plan, uid, legacy) : nullptr;
    };
    // Adds to the plan and answers the new task's object. The arguments and the plan's own refusal
    // are tested before AddTask runs, so a refused call changes nothing.
    auto add = [plan](const CDispArgs& in, CVariant& result) {
        QString name;
        qint32 position = 0;
        const SDispResult r = ReadNameAndPosition(in, name, position);
        if (r.Ok() && plan->RefusesTask(name))
            return SDispResult::Error(QStringLiteral("The task \"%1\" cannot be added.").arg(name));
        // The id is taken from the new element at once; the object handed out keeps that id and
        // not the element.
        if (r.Ok())
            result = CVariant::FromDispatch(MakeTaskObject(plan, UidOf(plan->AddTask(name, position))));
        return r;
    };
    return std::make_shared<CCollectionObject>(list, byId, add);
}

// Built like the task collection, but without outline or legacy form: one object per resource,
// found by position or unique id.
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
    // Unlike adding a task, this has no refusal by name; the resource is added as soon as both
    // arguments read well.
    auto add = [plan](const CDispArgs& in, CVariant& result) {
        QString name;
        qint32 position = 0;
        const SDispResult r = ReadNameAndPosition(in, name, position);
        if (r.Ok())
            result =
                CVariant::FromDispatch(MakeResourceObject(plan, UidOf(plan->AddResource(name, position))));
        return r;
    };
    return std::make_shared<CCollectionObject>(list, byId, add);
}

// One task, found again by its unique id at every call: a task that was
// removed in the meantime answers an error instead of a stale element.
class CTaskObject : public IDispatchObject
{
public:
    // Does not check that the id exists; Invoke does so on each call.
    CTaskObject(std::shared_ptr<CPlan> plan, int uid) : m_plan(std::move(plan)), m_uid(uid) {}

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override;

private:
    // Indenting makes the task a child of the task above; its own children
    // move with it. The first task cannot be indented, nor a task outdented
    // from the top level.
    SDispResult Shift(CPlanElement& task, int delta)
    {
        // The row above and the descendants are found by position in the visible tasks, the
        // outline's flat order.
        const std::vector<CPlanElement*> tasks = m_plan->VisibleTasks();
        const auto it = std::find(tasks.begin(), tasks.end(), &task);
        const int level = PlanText::ParseInt(task.ChildText(u"OutlineLevel"), 1);
        if (delta > 0) {
            // The test for the first row must come first, because it keeps the access to the row
            // above within the list. A row above with a lower level means the task is its child
            // already: levels 1 then 2 are refused, while 2 then 2 may become 2 then 3.
            if (it == tasks.begin() || PlanText::ParseInt((*(it - 1))->ChildText(u"OutlineLevel"), 1) < level)
                return SDispResult::Error(QStringLiteral("The task cannot be indented further."));
        } else if (level <= 1) {
            return SDispResult::Error(QStringLiteral("The task is already at the top of the outline."));
        }
        // Moves the descendants by the same step so that the branch keeps its shape. Indenting the
        // first of levels 2, 3, 4, 2 gives 3, 4, 5, 2: the loop ends at the first task that is not
        // deeper than the old level.
        for (auto child = it + 1; child != tasks.end(); ++child) {
            const int childLevel = PlanText::ParseInt((*child)->ChildText(u"OutlineLevel"), 1);
            if (childLevel <= level)
                break;
            (*child)->SetChildText(u"OutlineLevel", QString::number(childLevel + delta));
        }
        task.SetChildText(u"OutlineLevel", QString::number(level + delta));
        // The outline decides which tasks are summaries, so the plan is marked changed and then
        // calculated again.
        m_plan->SetDirty();
        m_plan->Recalculate();
        return {};
    }

    // A call of one of the task's members beside its fields.
    struct STaskCall
    {
        // Gives the table's functions access to the plan and the unique id.
        CTaskObject& object;
        // Looked up by Invoke for this one call; it must not be kept beyond it.
        CPlanElement& task;
    };
    static const SMemberEntry<STaskCall> kMembers[];

    // Shared ownership: a client that still holds a task object keeps the plan alive even after
    // ClosePlan has taken it off the server's list.
    std::shared_ptr<CPlan> m_plan;
    // The only link to the task; the element is searched by it for each call.
    int m_uid;
};

// These members are asked before the task's fields, so a number listed here takes precedence over
// a field with the same number.
const SMemberEntry<CTaskObject::STaskCall> CTaskObject::kMembers[] = {
    {TaskMember::UniqueId.newer, MemberCalls::Get,
     [](STaskCall& call, InvokeKind, const CDispArgs&, CVariant& result) {
         result = CVariant::FromI4(call.object.m_uid);
         return SDispResult();
     }},
    {TaskMember::Indent.newer, MemberCalls::Method,
     [](STaskCall& call, InvokeKind, const CDispArgs&, CVariant&) {
         return call.object.Shift(call.task, 1);
     }},
    {TaskMember::Outdent.newer, MemberCalls::Method,
     [](STaskCall& call, InvokeKind, const CDispArgs&, CVariant&) {
         return call.object.Shift(call.task, -1);
     }},
    {TaskMember::Delete.newer, MemberCalls::Method,
     [](STaskCall& call, InvokeKind, const CDispArgs&, CVariant&) {
         // Takes the subtasks along, so this must be the last use of the element. The object
         // itself stays with the client, and its next call answers NoObject because the id is no
         // longer found.
         call.object.m_plan->RemoveTaskWithSubtasks(&call.task);
         return SDispResult();
     }},
    {TaskMember::OutlineShow.newer, MemberCalls::Method,
     [](STaskCall&, InvokeKind, const CDispArgs&, CVariant&) { return SDispResult(); }},
    {TaskMember::OutlineChildren.newer, MemberCalls::Get,
     [](STaskCall& call, InvokeKind, const CDispArgs&, CVariant& result) {
         // Passes the unique id as the parent, so the collection looks for this task again at each
         // of its own calls.
         result = CVariant::FromDispatch(MakeTaskCollection(call.object.m_plan, call.object.m_uid));
         return SDispResult();
     }},
    // Plans of this server hold no external tasks.
    {TaskMember::ExternalTask, MemberCalls::Get,
     [](STaskCall& call, InvokeKind, const CDispArgs&, CVariant& result) {
         result = CVariant::FromBool(PlanText::ParseFlag(call.task.ChildText(u"ExternalTask")));
         return SDispResult();
     }},
    // The name of the calendar the task works in, empty for the project's;
    // put, the calendar of that name (the project's puts the task back on it).
    {TaskMember::Calendar, MemberCalls::GetOrPut,
     [](STaskCall& call, InvokeKind kind, const CDispArgs& in, CVariant& result) {
         CPlan& plan = *call.object.m_plan;
         if (kind == InvokeKind::PropertyGet) {
             const CPlanElement* calendar = PlanTaskCalendar(plan, call.task);
             result = CVariant::FromText(calendar ? calendar->ChildText(u"Name") : QString());
             return SDispResult();
         }
         QString name;
         if (const SDispResult r = in.Require(1, 1); !r.Ok())
             return r;
         if (const SDispResult r = in.GetText(0, name); !r.Ok())
             return r;
         // The name is resolved before anything is written: an unknown calendar leaves the task on
         // the one it had.
         const CPlanElement* calendar = PlanCalendarNamed(plan, name);
         if (!calendar)
             return SDispResult{DispStatus::BadIndex,
                                QStringLiteral("The plan has no calendar \"%1\".").arg(name)};
         // The task refers to its calendar by unique id, not by name. Other working times can move
         // the task's dates, hence the recalculation that follows.
         call.task.SetChildText(u"CalendarUID", calendar->ChildText(u"UID").trimmed());
         plan.SetDirty();
         plan.Recalculate();
         return SDispResult();
     }},
    {TaskMember::SyncNumber.newer, MemberCalls::Get,
     [](STaskCall&, InvokeKind, const CDispArgs&, CVariant& result) {
         // A constant answer: no such number is kept for a task.
         result = CVariant::FromI4(0);
         return SDispResult();
     }},
    {TaskMember::FieldText.newer, MemberCalls::Method,
     [](STaskCall& call, InvokeKind, const CDispArgs& in, CVariant& result) {
         if (const SDispResult r = in.Require(1, 1); !r.Ok())
             return r;
         qint32 id = 0;
         if (const SDispResult r = in.GetInt(0, id); !r.Ok())
             return r;
         // The argument is a member number, looked up just as Invoke does for a direct read of the
         // field; the difference is that the value comes back as text.
         const SPlanTaskField* field = TaskFieldOfMember(id);
         if (!field)
             return SDispResult::Error(QStringLiteral("The plan has no field %1.").arg(id));
         result = CVariant::FromText(GetTaskFieldText(*call.object.m_plan, call.task, *field));
         return SDispResult();
     }},
};

SDispResult CTaskObject::Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                                CVariant& result)
{
    // Done first for every call, so each member below can rely on an existing task.
    CPlanElement* task = m_plan->TaskByUniqueId(m_uid);
    if (!task)
        return SDispResult{DispStatus::NoObject, QStringLiteral("The task no longer exists in the plan.")};
    const CDispArgs in(args);
    STaskCall call{*this, *task};
    // An empty answer means that the table does not hold the member; the search then goes on among
    // the plan's task fields.
    if (const std::optional<SDispResult> answer =
            AnswerMember<STaskCall>(kMembers, call, member, kind, in, result))
        return *answer;
    const SPlanTaskField* field = TaskFieldOfMember(member);
    if (!field)
        return SDispResult::Fail(DispStatus::UnknownMember);
    if (kind == InvokeKind::PropertyGet) {
        // Fields take no index, so a read with any argument is refused instead of ignoring it.
        if (!args.empty())
            return SDispResult::Fail(DispStatus::BadParamCount);
        result = GetTaskField(*m_plan, *task, *field);
        return {};
    }
    if (kind == InvokeKind::PropertyPut) {
        if (const SDispResult r = in.Require(1, 1); !r.Ok())
            return r;
        // The raw variant goes on, because the conversion depends on the field. The check for
        // exactly one argument above is what makes the access to the first one valid.
        return PutTaskField(*m_plan, *task, *field, args[0]);
    }
    // A field can be read or put; calling it as a method ends here.
    return SDispResult::Fail(DispStatus::WrongKind);
}

DispatchPtr MakeTaskObject(std::shared_ptr<CPlan> plan, int uid)
{
    return std::make_shared<CTaskObject>(std::move(plan), uid);
}

// One resource, with the same scheme as a task: the object keeps the unique id and finds the
// element again at each call. It knows just the members of its table and has no general search
// among fields.
class CResourceObject : public IDispatchObject
{
public:
    CResourceObject(std::shared_ptr<CPlan> plan, int uid) : m_plan(std::move(plan)), m_uid(uid) {}

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override;

private:
    struct SResourceCall
    {
        // Gives access to the plan, for marking it changed, and to the unique id.
        CResourceObject& object;
        // Valid for the current call only, like the element of a task call.
        CPlanElement& resource;
    };
    static const SMemberEntry<SResourceCall> kMembers[];

    // A text member kept in the resource's element of that name.
    static SDispResult TextMember(SResourceCall& call, const char* element, InvokeKind kind,
                                  const CDispArgs& in, CVariant& result)
    {
        // Serves both reading and putting. The new text is read from the arguments before the
        // element is touched, so a failed conversion changes nothing; a successful put marks the
        // plan changed without recalculating it.
        const QString name = QLatin1String(element);
        if (kind == InvokeKind::PropertyGet) {
            result = CVariant::FromText(call.resource.ChildText(name));
            return {};
        }
        if (const SDispResult r = in.Require(1, 1); !r.Ok())
            return r;
        QString text;
        if (const SDispResult r = in.GetText(0, text); !r.Ok())
            return r;
        call.resource.SetChildText(name, text);
        call.object.m_plan->SetDirty();
        return {};
    }

    // Keeps the plan alive as long as a client holds the resource.
    std::shared_ptr<CPlan> m_plan;
    int m_uid;
};

const SMemberEntry<CResourceObject::SResourceCall> CResourceObject::kMembers[] = {
    {ResourceMember::UniqueId.newer, MemberCalls::Get,
     [](SResourceCall& call, InvokeKind, const CDispArgs&, CVariant& result) {
         result = CVariant::FromI4(call.object.m_uid);
         return SDispResult();
     }},
    {ResourceMember::Delete.newer, MemberCalls::Method,
     [](SResourceCall& call, InvokeKind, const CDispArgs&, CVariant&) {
         // The element must not be used after this. Later calls on the object fail the look-up in
         // Invoke and answer NoObject.
         call.object.m_plan->RemoveResource(&call.resource);
         return SDispResult();
     }},
    {ResourceMember::Name.newer, MemberCalls::GetOrPut,
     [](SResourceCall& call, InvokeKind kind, const CDispArgs& in, CVariant& result) {
         return TextMember(call, "Name", kind, in, result);
     }},
    {ResourceMember::Initials.newer, MemberCalls::GetOrPut,
     [](SResourceCall& call, InvokeKind kind, const CDispArgs& in, CVariant& result) {
         return TextMember(call, "Initials", kind, in, result);
     }},
    {ResourceMember::Group.newer, MemberCalls::GetOrPut,
     [](SResourceCall& call, InvokeKind kind, const CDispArgs& in, CVariant& result) {
         return TextMember(call, "Group", kind, in, result);
     }},
};

SDispResult CResourceObject::Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                                    CVariant& result)
{
    // Comes before the member look-up, so a removed resource answers NoObject even for a member
    // number that does not exist.
    CPlanElement* resource = m_plan->ResourceByUniqueId(m_uid);
    if (!resource)
        return SDispResult{DispStatus::NoObject,
                           QStringLiteral("The resource no longer exists in the plan.")};
    SResourceCall call{*this, *resource};
    return AnswerMember<SResourceCall>(kMembers, call, member, kind, CDispArgs(args), result)
        .value_or(SDispResult::Fail(DispStatus::UnknownMember));
}

DispatchPtr MakeResourceObject(std::shared_ptr<CPlan> plan, int uid)
{
    return std::make_shared<CResourceObject>(std::move(plan), uid);
}

// Project members over a text, date, number or flag element of the plan.
enum class ProjectValue { Text, Date, Time, I2, I4, Flag, Hours };

// One row joins a member number to the plan element holding its value and to the conversion
// between the element's text and the client's variant.
struct SProjectMember
{
    // The number the client calls.
    DispId member;
    // The name of a child of the project's root element; ProjectSettingDefault uses it as its key
    // too.
    const char* element;
    // Selects the conversion in ProjectValueOf and the reverse one in PutProjectValue; a new kind
    // needs a branch in both.
    ProjectValue kind;
    // False makes a put answer WrongKind, while reading still works.
    bool writable;
};

// The Hours rows name elements that hold minutes: 480 in the element is 8 for the client, and a
// put of 8 writes 480.
const SProjectMember kProjectMembers[] = {
    {ProjectMember::Company, "Company", ProjectValue::Text, true},
    {ProjectMember::Manager, "Manager", ProjectValue::Text, true},
    {ProjectMember::Comments, "Comments", ProjectValue::Text, true},
    {ProjectMember::Title, "Title", ProjectValue::Text, true},
    {ProjectMember::Subject, "Subject", ProjectValue::Text, true},
    {ProjectMember::Author, "Author", ProjectValue::Text, true},
    {ProjectMember::Keywords, "Keywords", ProjectValue::Text, true},
    {ProjectMember::Start, "StartDate", ProjectValue::Date, true},
    {ProjectMember::Finish, "FinishDate", ProjectValue::Date, true},
    {ProjectMember::CurrentDate, "CurrentDate", ProjectValue::Date, false},
    {ProjectMember::CurrencySymbol, "CurrencySymbol", ProjectValue::Text, true},
    {ProjectMember::CurrencyPosition, "CurrencySymbolPosition", ProjectValue::I2, true},
    {ProjectMember::CurrencyDigits, "CurrencyDigits", ProjectValue::I2, true},
    {ProjectMember::DurationUnits, "DurationFormat", ProjectValue::I4, false},
    {ProjectMember::WorkUnits, "WorkFormat", ProjectValue::I4, false},
    {ProjectMember::HoursPerDay, "MinutesPerDay", ProjectValue::Hours, true},
    {ProjectMember::HoursPerWeek, "MinutesPerWeek", ProjectValue::Hours, true},
    {ProjectMember::DaysPerMonth, "DaysPerMonth", ProjectValue::I2, true},
    {ProjectMember::DefaultStartTime, "DefaultStartTime", ProjectValue::Time, true},
    {ProjectMember::DefaultFinishTime, "DefaultFinishTime", ProjectValue::Time, true},
    {ProjectMember::ScheduleFromStart, "ScheduleFromStart", ProjectValue::Flag, true},
    {ProjectMember::CriticalSlackLimit, "CriticalSlackLimit", ProjectValue::I4, true},
    {ProjectMember::MultipleCriticalPaths, "MultipleCriticalPaths", ProjectValue::Flag, true},
};

// Summary values of the whole plan, read from its summary row.
// Amounts of the whole plan in minutes, from its summary row's durations.
const std::pair<DispId, int> kSummaryMinutes[] = {
    {ProjectMember::Work, FieldId::Work},
    {ProjectMember::BaselineWork, FieldId::BaselineWork},
    {ProjectMember::ActualWork, FieldId::ActualWork},
    {ProjectMember::BaselineDuration, FieldId::BaselineDuration},
    {ProjectMember::ActualDuration, FieldId::ActualDuration},
    {ProjectMember::Duration, FieldId::Duration},
    {ProjectMember::StartVariance, FieldId::StartVariance},
    {ProjectMember::FinishVariance, FieldId::FinishVariance},
};
// Project settings this server keeps no value for: their neutral answers.
const std::pair<DispId, CVariant> kNeutralMembers[] = {
    {ProjectMember::ScreenUpdating, CVariant::FromBool(false)},
    {ProjectMember::UnkeptFlag, CVariant::FromBool(false)},
    {ProjectMember::PlanOptionFlag, CVariant::FromBool(false)},
    {ProjectMember::PlanOptionNumber, CVariant::FromI4(0)},
};

// Unlike the amounts in minutes above, these go out just as GetTaskField gives them for the
// summary row, without rounding or a change of type.
const std::pair<DispId, int> kSummaryMembers[] = {
    {ProjectMember::ActualStart, FieldId::ActualStart},
    {ProjectMember::ActualFinish, FieldId::ActualFinish},
    {ProjectMember::BaselineStart, FieldId::BaselineStart},
    {ProjectMember::BaselineFinish, FieldId::BaselineFinish},
    {ProjectMember::Cost, FieldId::Cost},
    {ProjectMember::BaselineCost, FieldId::BaselineCost},
    {ProjectMember::ActualCost, FieldId::ActualCost},
    {ProjectMember::PercentComplete, FieldId::PercentComplete},
    {ProjectMember::PercentWorkComplete, FieldId::PercentWorkComplete},
};

// What a plan that leaves a setting out has, by the schema's defaults.
QString ProjectSettingDefault(const char* element)
{
    // Looked at only when the element is absent. An element that is not in this list has empty
    // text as its default.
    static const std::pair<const char*, const char*> kDefaults[] = {
        {"CurrencySymbol", "$"},           {"CurrencyDigits", "2"},    {"MinutesPerDay", "480"},
        {"MinutesPerWeek", "2400"},        {"DaysPerMonth", "20"},     {"DefaultStartTime", "08:00:00"},
        {"DefaultFinishTime", "17:00:00"}, {"ScheduleFromStart", "1"},
    };
    // An exact comparison, letter case included, so the keys must be spelled like the element
    // names in kProjectMembers.
    for (const auto& [name, value] : kDefaults)
        if (qstrcmp(element, name) == 0)
            return QString::fromLatin1(value);
    return {};
}

CVariant ProjectValueOf(const CPlan& plan, const SProjectMember& m)
{
    QString text = plan.ProjectText(QString::fromLatin1(m.element));
    // Empty text alone is not enough: an element that is there but empty, such as a currency
    // symbol set to nothing, keeps its empty value. The default is for a missing element.
    if (text.isEmpty() && !plan.Root().HasChild(QString::fromLatin1(m.element)))
        text = ProjectSettingDefault(m.element);
    switch (m.kind) {
    case ProjectValue::Text:
        return CVariant::FromText(text);
    case ProjectValue::Date: {
        const COleDateTime date = PlanText::ParseDate(text);
        // A date that is missing or does not parse is answered as the text "NA" and not as an
        // error, so a client must be ready for either type.
        return date.IsValid() ? CVariant::FromDate(date) : CVariant::FromText(QStringLiteral("NA"));
    }
    case ProjectValue::Time: {
        // Day zero of automation dates is 30 December 1899, so this date in front leaves a pure
        // time of day: 08:00:00 becomes 8/24, about 0.333.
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
        // Divides by a floating-point 60 so that parts of an hour survive: 450 minutes give 7.5.
        return CVariant::FromDouble(PlanText::ParseInt(text) / 60.0);
    }
    return {};
}

SDispResult PutProjectValue(CPlan& plan, const SProjectMember& m, const CDispArgs& in)
{
    // The caller has checked that the member may be written and that there is exactly one
    // argument. Each branch turns the argument into the element's text form and returns on
    // failure, so the plan is written only at the end, after a successful conversion.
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
        // Drops the date and the T, the first 11 characters: 1899-12-30T08:00:00 becomes 08:00:00.
        // ProjectValueOf puts a date in front again when it reads.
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
        // The same digits that the defaults use for flags.
        text = flag ? QStringLiteral("1") : QStringLiteral("0");
        break;
    }
    case ProjectValue::Hours: {
        double hours = 0;
        if (const SDispResult r = in.GetDouble(0, hours); !r.Ok())
            return r;
        // Zero and negative hours are refused and 168 is still taken. Written as a negated range,
        // the test refuses NaN too, since a comparison with NaN is false.
        if (!(hours > 0 && hours <= 168))
            return SDispResult::Fail(DispStatus::Overflow);
        // Stored as whole minutes: 7.5 hours become 450.
        text = QString::number(std::lround(hours * 60));
        break;
    }
    }
    plan.SetProjectText(QString::fromLatin1(m.element), text);
    return {};
}

// One open plan as the client sees it. Most of its members come from the value tables above; its
// own table holds those that need code, such as the collections, the name and the saved state.
class CProjectObject : public IDispatchObject
{
public:
    CProjectObject(std::shared_ptr<CMSProjectServer> server, std::shared_ptr<CPlan> plan)
        : m_server(std::move(server)), m_plan(std::move(plan))
    {
    }

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override;

private:
    static const SMemberEntry<CProjectObject> kMembers[];

    // Needed to activate the plan and to tell which version's member numbers the tasks and the
    // calendar shall answer to.
    std::shared_ptr<CMSProjectServer> m_server;
    // Shared with the server's list; the project object can still be read after the plan was
    // closed.
    std::shared_ptr<CPlan> m_plan;
};

// The plan's members beside its values, its summary amounts and the
// settings it does not keep (the tables above).
const SMemberEntry<CProjectObject> CProjectObject::kMembers[] = {
    {ProjectMember::Name, MemberCalls::Get,
     [](CProjectObject& p, InvokeKind, const CDispArgs&, CVariant& result) {
         result = CVariant::FromText(p.m_plan->Name());
         return SDispResult();
     }},
    // The path, or the name of a plan never saved.
    {ProjectMember::FullName.newer, MemberCalls::Get,
     [](CProjectObject& p, InvokeKind, const CDispArgs&, CVariant& result) {
         result = CVariant::FromText(p.m_plan->Path().isEmpty() ? p.m_plan->Name() : p.m_plan->Path());
         return SDispResult();
     }},
    {ProjectMember::Activate, MemberCalls::Method,
     [](CProjectObject& p, InvokeKind, const CDispArgs&, CVariant&) {
         // Has no effect for a plan that is no longer open: Activate ignores one that is not in
         // the list.
         p.m_server->Activate(p.m_plan);
         return SDispResult();
     }},
    {ProjectMember::Tasks, MemberCalls::Get,
     [](CProjectObject& p, InvokeKind, const CDispArgs&, CVariant& result) {
         // The -1 asks for all tasks instead of the children of one. The version is asked when the
         // collection is made, and the tasks listed from it keep that form.
         result = CVariant::FromDispatch(MakeTaskCollection(p.m_plan, -1, p.m_server->AnswersAsBefore98()));
         return SDispResult();
     }},
    {ProjectMember::Resources, MemberCalls::Get,
     [](CProjectObject& p, InvokeKind, const CDispArgs&, CVariant& result) {
         result = CVariant::FromDispatch(MakeResourceCollection(p.m_plan));
         return SDispResult();
     }},
    {ProjectMember::Calendar, MemberCalls::Get,
     [](CProjectObject& p, InvokeKind, const CDispArgs&, CVariant& result) {
         // Without a calendar id this is the project's own calendar.
         result = CVariant::FromDispatch(MakeCalendarObject(p.m_plan, p.m_server->AnswersAsBefore98()));
         return SDispResult();
     }},
    {ProjectMember::BaseCalendars, MemberCalls::Get,
     [](CProjectObject& p, InvokeKind, const CDispArgs&, CVariant& result) {
         result = CVariant::FromDispatch(MakeBaseCalendarCollection(p.m_plan));
         return SDispResult();
     }},
    // No change since the plan was opened or last saved. Setting it lets the
    // plan be closed without saving; clearing it marks the plan changed.
    {ProjectMember::Saved, MemberCalls::GetOrPut,
     [](CProjectObject& p, InvokeKind kind, const CDispArgs& in, CVariant& result) {
         if (kind == InvokeKind::PropertyGet) {
             // The opposite of the changed mark, on reading here and on putting below.
             result = CVariant::FromBool(!p.m_plan->IsDirty());
             return SDispResult();
         }
         if (const SDispResult r = in.Require(1, 1); !r.Ok())
             return r;
         bool saved = false;
         if (const SDispResult r = in.GetBool(0, saved); !r.Ok())
             return r;
         p.m_plan->SetDirty(!saved);
         return SDispResult();
     }},
    {ProjectMember::CurrentView, MemberCalls::Get,
     [](CProjectObject& p, InvokeKind, const CDispArgs&, CVariant& result) {
         result = CVariant::FromText(p.m_plan->CurrentView());
         return SDispResult();
     }},
    // The summary row left out.
    {ProjectMember::TaskCount, MemberCalls::Get,
     [](CProjectObject& p, InvokeKind, const CDispArgs&, CVariant& result) {
         result = CVariant::FromI4(static_cast<qint32>(p.m_plan->VisibleTasks().size()));
         return SDispResult();
     }},
    // The tasks that name a subproject file.
    {ProjectMember::InsertedProjects, MemberCalls::Get,
     [](CProjectObject& p, InvokeKind, const CDispArgs&, CVariant& result) {
         // The lister gets its own share of the plan, because the client may release the project
         // object while it still holds the collection.
         const std::shared_ptr<CPlan> plan = p.m_plan;
         result = CVariant::FromDispatch(std::make_shared<CCollectionObject>(
             [plan] {
                 std::vector<DispatchPtr> items;
                 for (const CPlanElement* task : plan->VisibleTasks()) {
                     // A name of nothing but blanks counts as no subproject.
                     if (!task->ChildText(u"SubprojectName").trimmed().isEmpty())
                         items.push_back(MakeTaskObject(plan, UidOf(*task)));
                 }
                 return items;
             },
             nullptr, nullptr));
         return SDispResult();
     }},
};

SDispResult CProjectObject::Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                                   CVariant& result)
{
    const CDispArgs in(args);
    // The object's own members are asked first, then the summary minutes, the neutral settings,
    // the other summary values and at last the plan's elements. The first table that knows the
    // number gives the answer.
    if (const std::optional<SDispResult> answer =
            AnswerMember<CProjectObject>(kMembers, *this, member, kind, in, result))
        return *answer;
    for (const auto& [id, field] : kSummaryMinutes) {
        if (id != member)
            continue;
        if (const SDispResult r = GetOnly(kind); !r.Ok())
            return r;
        // Unique id 0 is the plan's summary row. Without it the amount is answered as 0.
        const CPlanElement* summary = m_plan->TaskByUniqueId(0);
        // The looked-up field is dereferenced here, so a field added to kSummaryMinutes must be
        // one that TaskFieldOfMember knows.
        const double minutes =
            summary ? GetTaskFieldMinutes(*m_plan, *summary, *TaskFieldOfMember(TaskFieldMember(field))) : 0;
        // Whole minutes are what the client gets, rounded to the nearest: 479.6 becomes 480.
        result = CVariant::FromI4(static_cast<qint32>(std::lround(minutes)));
        return {};
    }
    for (const auto& [id, value] : kNeutralMembers) {
        if (id != member)
            continue;
        if (const SDispResult r = GetOnly(kind); !r.Ok())
            return r;
        // The stored variant is copied out as it is, so the type in the table is the type the
        // client receives.
        result = value;
        return {};
    }
    for (const auto& [id, field] : kSummaryMembers) {
        if (id != member)
            continue;
        if (const SDispResult r = GetOnly(kind); !r.Ok())
            return r;
        const SPlanTaskField* taskField = TaskFieldOfMember(TaskFieldMember(field));
        const CPlanElement* summary = m_plan->TaskByUniqueId(0);
        // Without a summary row or a known field the answer is an empty variant, not a zero and
        // not an error.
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
        // Catches both a method call and a put to a member that is marked as not writable.
        if (kind != InvokeKind::PropertyPut || !m.writable)
            return SDispResult::Fail(DispStatus::WrongKind);
        if (const SDispResult r = in.Require(1, 1); !r.Ok())
            return r;
        return PutProjectValue(*m_plan, m, in);
    }
    return SDispResult::Fail(DispStatus::UnknownMember);
}

} // namespace

DispatchPtr MakeProjectObject(std::shared_ptr<CMSProjectServer> server, std::shared_ptr<CPlan> plan)
{
    return std::make_shared<CProjectObject>(std::move(server), std::move(plan));
}

CMSProjectServer::CMSProjectServer()
{
    // This filling also defines what a switch is: Invoke treats a member as one when it is in this
    // map. The type of the default stays in force too, because AnswerSwitch converts every put to
    // the type already held.
    for (const auto& [member, value] : kSwitchDefaults)
        m_switches[member] = value;
}

std::shared_ptr<CMSProjectServer> CMSProjectServer::Create(const QString& globalStorePath,
                                                           const QString& versionName)
{
    // The server has to be owned by a shared pointer from the start, as its members hand out
    // objects through shared_from_this.
    std::shared_ptr<CMSProjectServer> server(new CMSProjectServer());
    server->m_globalPath = globalStorePath;
    server->m_versionName = versionName;
    // Must come after the path is set, because loading reads it from the server.
    server->LoadGlobalStore();
    return server;
}

// The organizer's store as a small XML file of our own:
// <Organizer><Item Kind="1" Name="..."><Field>23</Field>...</Item></Organizer>.
void CMSProjectServer::LoadGlobalStore()
{
    // Without a path the store lives in memory only; SaveGlobalStore makes the same test.
    if (m_globalPath.isEmpty())
        return;
    QFile file(m_globalPath);
    if (!file.open(QIODevice::ReadOnly))
        return; // none yet: an empty store
    CPlanElement root;
    CReadContext context;
    // Both a file that does not parse and one with another root element are passed over; nothing
    // has been taken into the store at this point.
    if (!ReadPlanElements(file.readAll(), root, context) || root.Name() != u"Organizer")
        return; // a store that does not read starts empty and is written anew on the next change
    for (const CPlanElement* item : root.ChildrenNamed(u"Item")) {
        QString kind;
        QString name;
        // The attributes may stand in any order, and others than these two are ignored.
        for (const auto& [attribute, value] : item->Attributes()) {
            if (attribute == u"Kind")
                kind = value;
            else if (attribute == u"Name")
                name = value;
        }
        // An item without a numeric kind or without a name is skipped alone; the items after it
        // are still read.
        bool ok = false;
        const int kindNumber = kind.toInt(&ok);
        if (!ok || name.isEmpty())
            continue;
        std::vector<int> fields;
        for (const CPlanElement* field : item->ChildrenNamed(u"Field"))
            fields.push_back(PlanText::ParseInt(field->Text(), -1));
        // If two items have the same kind and name, the later one replaces the earlier. The order
        // of the fields is kept, as it is the order of a table's columns.
        m_global.items[kindNumber][name] = fields;
    }
}

void CMSProjectServer::SaveGlobalStore() const
{
    if (m_globalPath.isEmpty())
        return;
    // Builds the whole store anew for each save, one Item for each name within each kind; a kind
    // with no names left writes nothing.
    CPlanElement root(QStringLiteral("Organizer"));
    for (const auto& [kind, named] : m_global.items) {
        for (const auto& [name, fields] : named) {
            CPlanElement& item = root.AppendChild(QStringLiteral("Item"));
            // The names must match what LoadGlobalStore looks for, or the items would be skipped
            // at the next start.
            item.Attributes() = {{QStringLiteral("Kind"), QString::number(kind)},
                                 {QStringLiteral("Name"), name}};
            for (const int field : fields)
                item.AppendChild(QStringLiteral("Field")).SetText(QString::number(field));
        }
    }
    // The settings folder may not exist before the first save, and writing a file does not create
    // it.
    QDir().mkpath(QFileInfo(m_globalPath).absolutePath());
    // The global template is a cache of settings: a failed write keeps the old one.
    QString ignored;
    SaveFileBytes(m_globalPath, WritePlanElements(root), ignored);
}

std::shared_ptr<CPlan> CMSProjectServer::ActivePlan() const
{
    // With no open plan the index is 0 and so is the size; the test then gives null, which callers
    // turn into the NoPlan answer.
    return m_active < m_plans.size() ? m_plans[m_active] : nullptr;
}

void CMSProjectServer::Activate(const std::shared_ptr<CPlan>& plan)
{
    // A client can hold a project object whose plan was closed; such a plan is not in the list and
    // the call is ignored.
    const auto it = std::find(m_plans.begin(), m_plans.end(), plan);
    if (it == m_plans.end())
        return;
    // Compared with the active index before that is overwritten below. Another plan, or no
    // selected row, starts at row 1 (0 in an empty plan) and forgets the last find; activating the
    // same plan again keeps its selection.
    const size_t index = static_cast<size_t>(it - m_plans.begin());
    // The selection belongs to the plan that shows it.
    if (index != m_active || m_currentRow == 0) {
        m_currentRow = m_anchorRow = plan->VisibleTasks().empty() ? 0 : 1;
        m_find = {};
    }
    m_active = index;
    // A plan opened after the switch was set, or one just created, learns the current mode here.
    plan->SetCalculatesAutomatically(CalculatesAutomatically());
}

bool CMSProjectServer::CalculatesAutomatically() const
{
    // Any value but 0 means automatic; the default of -1 therefore does.
    return Switch(AppMember::Calculation).I2() != 0;
}

void CMSProjectServer::ApplyCalculationMode()
{
    const bool automatic = CalculatesAutomatically();
    // Goes over all open plans, not just the active one, since the switch belongs to the
    // application.
    for (const std::shared_ptr<CPlan>& plan : m_plans) {
        plan->SetCalculatesAutomatically(automatic);
        // Turning calculation back on brings changed plans up to date.
        if (automatic && plan->IsDirty())
            plan->Calculate();
    }
}

CVariant CMSProjectServer::Switch(DispId member) const
{
    // A member that is no switch gives an empty variant.
    const auto it = m_switches.find(member);
    return it == m_switches.end() ? CVariant() : it->second;
}

SDispResult CMSProjectServer::NewPlan()
{
    // The counter is raised before the name is made, and closing a plan does not lower it, so a
    // number is not used twice by this method.
    auto plan = std::make_shared<CPlan>();
    plan->SetUntitledName(QStringLiteral("Project%1").arg(++m_untitledCount));
    m_plans.push_back(plan);
    Activate(plan);
    return {};
}

SDispResult CMSProjectServer::OpenPlan(const CDispArgs& in)
{
    // The order decides the outcome: a set-up plan is handled by its name, a plan already open is
    // only activated, and just what remains is read from disk.
    QString path;
    bool readOnly = false;
    if (const SDispResult r = in.Read(Arg(0, path), Arg(1, readOnly)); !r.Ok())
        return r;
    if (path.isEmpty())
        return SDispResult::Fail(DispStatus::BadParamCount);
    // The seventh argument keeps a plan's automatic macros from running:
    // the link's set-up plans then install nothing.
    bool noAutomaticMacros = false;
    // The argument is far back in the list and usually left out; it is read only when given, and a
    // value of the wrong type is an error.
    if (in.IsPresent(kNoAutoArgument)) {
        if (const SDispResult r = in.GetBool(kNoAutoArgument, noAutomaticMacros); !r.Ok())
            return r;
    }
    // True means that the set-up was carried out and a plan for it is active already. With macros
    // kept off the path goes on as an ordinary plan file.
    if (!noAutomaticMacros && RunSetupPlan(path))
        return {};
    // A plan that is open already becomes the active one, as it stands.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Plans are told apart by their absolute path, so a relative path from the client finds the
    // same open plan.
    for (const std::shared_ptr<CPlan>& open : m_plans) {
        if (open->Path() == absolute) {
            Activate(open);
            return {};
        }
    }
    // The new plan stays local until it has been read: when opening fails it is dropped, and the
    // list and the active plan are as before.
    auto plan = std::make_shared<CPlan>();
    QString error;
    if (!plan->Open(path, error))
        return SDispResult::Error(error);
    // Taken once here, as the messages below all name the plan.
    const QString name = plan->Name();
    if (!plan->ReadNotes().isEmpty())
        Alert(QStringLiteral("Microsoft Project mended '%1' as it opened it:\n\n%2")
                  .arg(name, plan->ReadNotes().join(QLatin1Char('\n'))));
    // A loop is said as the program says it of a chart it calculates.
    if (const std::vector<int> loop = PlanLinkLoop(*plan); !loop.empty())
        Alert(LinkLoopNotice(loop, loop.size()));
    // A plan the user did not ask to open read-only is read-only because
    // its file cannot be written: the user must know before making changes.
    if (plan->IsHeldElsewhere())
        Alert(
            QStringLiteral("'%1' is being modified by another user and was opened Read-Only: changes to the "
                           "plan can be saved only under a new name.")
                .arg(name));
    else if (plan->IsReadOnly() && !readOnly)
        Alert(QStringLiteral(
                  "'%1' is read-only and was opened Read-Only: changes to the plan can be saved only "
                  "under a new name.")
                  .arg(name));
    // A read-only state the client asked for is set without a message; the one above is for a
    // state it did not ask for.
    if (readOnly)
        plan->SetReadOnly();
    m_plans.push_back(plan);
    Activate(plan);
    return {};
}

SDispResult CMSProjectServer::ClosePlan(const CDispArgs& in)
{
    const std::shared_ptr<CPlan> plan = ActivePlan();
    if (!plan)
        return NoPlan();
    // Stays 0, which does not save, unless the client's argument says otherwise.
    qint32 saveMode = 0;
    if (const SDispResult r = in.GetInt(0, saveMode); !r.Ok())
        return r;
    // An unchanged plan is not written even when saving is asked for. Any other mode drops the
    // changes without a question.
    if (saveMode == kSaveModeSave && plan->IsDirty()) {
        QString error;
        if (!plan->Save(error))
            return SDispResult::Error(error); // the plan stays open: nothing is lost
    }
    // The index is valid here because ActivePlan gave a plan.
    m_plans.erase(m_plans.begin() + static_cast<std::ptrdiff_t>(m_active));
    // The plan that moves up into the gap becomes active, or the new last one. Of three plans with
    // index 2 active, closing leaves two and the index becomes 1; with index 0 active it stays 0
    // and means the former second plan.
    m_active = m_plans.empty() ? 0 : std::min(m_active, m_plans.size() - 1);
    // Row 0 makes Activate set up a fresh selection even though the index may be unchanged while a
    // different plan now stands there.
    m_currentRow = m_anchorRow = 0;
    m_find = {};
    if (!m_plans.empty())
        Activate(m_plans[m_active]);
    return {};
}

SDispResult CMSProjectServer::SavePlanAs(const CDispArgs& in)
{
    // Works on the active plan only; the client activates another one first if it wants that
    // saved.
    const std::shared_ptr<CPlan> plan = ActivePlan();
    if (!plan)
        return NoPlan();
    QString path;
    if (const SDispResult r = in.GetText(0, path); !r.Ok())
        return r;
    // An empty path counts as a missing argument, so nothing is attempted on disk.
    if (path.isEmpty())
        return SDispResult::Fail(DispStatus::BadParamCount);
    QString error;
    return plan->SaveAs(path, error) ? SDispResult() : SDispResult::Error(error);
}

namespace {

// A small object answering through one function: the selection and the
// other helper objects of the application.
class CFunctionObject : public IDispatchObject
{
public:
    using Function = std::function<SDispResult(DispId, InvokeKind, const CDispArgs&, CVariant&)>;
    // The function must not be null, as Invoke calls it without a test. It does its own check of
    // member number and call kind.
    explicit CFunctionObject(Function function) : m_function(std::move(function)) {}

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override
    {
        return m_function(member, kind, CDispArgs(args), result);
    }

private:
    // Owns whatever it captured, so a captured server or plan lives as long as this object does.
    Function m_function;
};

DispatchPtr MakeProjectServerState()
{
    // Made once and captured by the outer object, so repeated reads of the connection give the
    // client the same object. Its two numbers are 0 whatever happens.
    auto connection =
        std::make_shared<CFunctionObject>([](DispId id, InvokeKind kind, const CDispArgs&, CVariant& out) {
            if (id != ServerStateMember::Mode && id != ServerStateMember::Online)
                return SDispResult::Fail(DispStatus::UnknownMember);
            if (kind != InvokeKind::PropertyGet)
                return SDispResult::Fail(DispStatus::WrongKind);
            out = CVariant::FromI2(0);
            return SDispResult();
        });
    // The member number is tested before the kind, so an unknown number gets UnknownMember for any
    // kind of call.
    return std::make_shared<CFunctionObject>(
        [connection](DispId id, InvokeKind kind, const CDispArgs&, CVariant& out) {
            if (id != ServerStateMember::Connection)
                return SDispResult::Fail(DispStatus::UnknownMember);
            if (kind != InvokeKind::PropertyGet)
                return SDispResult::Fail(DispStatus::WrongKind);
            out = CVariant::FromDispatch(connection);
            return SDispResult();
        });
}

// The task element a find names, by its name in the plan's field list
// (with or without blanks, any case); empty when the plan has no such field.
QString FindFieldElement(const QString& name)
{
    static const std::pair<const char*, const char*> kNames[] = {
        {"uniqueid", "UID"},
        {"id", "ID"},
        {"name", "Name"},
        {"subprojectfile", "SubprojectName"},
        {"outlinelevel", "OutlineLevel"},
        {"wbs", "WBS"},
        {"notes", "Notes"},
        {"outlinenumber", "OutlineNumber"},
    };
    // The keys above are lower case without blanks, so the given name is brought to that form:
    // "Unique ID" becomes "uniqueid" and finds UID.
    QString key = name.toLower();
    key.remove(QLatin1Char(' '));
    for (const auto& [field, element] : kNames) {
        if (key == QLatin1String(field))
            return QString::fromLatin1(element);
    }
    return {};
}

// Numbers compare as numbers, other texts without regard to case.
int CompareFindValues(const QString& a, const QString& b)
{
    // Both sides have to be numbers for a numeric comparison: "10" is greater than "9", but
    // against "9a" it is compared as text and comes first, since "1" sorts before "9". Empty text
    // is not a number.
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.trimmed().toDouble(&aNumber);
    const double y = b.trimmed().toDouble(&bNumber);
    if (aNumber && bNumber)
        return x < y ? -1 : x > y ? 1 : 0;
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// Find checks the client's test against this list, and FindMatches has a branch for each. A test
// added here without a branch would act as "contains".
const char* const kFindTests[] = {"equals", "does not equal", "is greater than", "is less than", "contains"};

bool FindMatches(const QString& test, const QString& text, const QString& value)
{
    // Expects the test in lower case and trimmed, as Find leaves it. The text is the task's value
    // and the second operand the value searched for, so "is greater than" means that the task's
    // value is the larger.
    if (test == QLatin1String("equals"))
        return CompareFindValues(text, value) == 0;
    if (test == QLatin1String("does not equal"))
        return CompareFindValues(text, value) != 0;
    if (test == QLatin1String("is greater than"))
        return CompareFindValues(text, value) > 0;
    if (test == QLatin1String("is less than"))
        return CompareFindValues(text, value) < 0;
    // What is left after the four tests above is "contains", because Find lets no other name
    // through.
    return text.contains(value, Qt::CaseInsensitive);
}

} // namespace

void CMSProjectServer::SelectRow(int row, bool extend)
{
    const std::shared_ptr<CPlan> plan = ActivePlan();
    const int count = plan ? static_cast<int>(plan->VisibleTasks().size()) : 0;
    // An empty plan has to be handled apart, since std::clamp needs a lower bound that is not
    // above the upper one. Rows outside are pulled in: in a plan of five, row 9 becomes 5 and row
    // -2 becomes 1.
    m_currentRow = count == 0 ? 0 : std::clamp(row, 1, count);
    // When extending, the anchor stays and the selection spans the rows between it and the current
    // row: anchor 2 and row 5 select rows 2 to 5.
    if (!extend)
        m_anchorRow = m_currentRow;
}

SDispResult CMSProjectServer::Find(const CDispArgs& in, CVariant& result)
{
    // Field, test and value are required; the direction is optional, with forward as the default,
    // and a fifth argument is accepted without being read.
    if (const SDispResult r = in.Require(3, 5); !r.Ok())
        return r;
    SFind find;
    QString field;
    bool forward = true;
    if (const SDispResult r = in.Read(Arg(0, field), Arg(1, find.test), Arg(2, find.value), Arg(3, forward));
        !r.Ok())
        return r;
    // The find keeps the element's name and not the name the client gave, so FindNext can read the
    // tasks directly.
    find.field = FindFieldElement(field);
    if (find.field.isEmpty())
        return SDispResult::Error(QStringLiteral("The plan has no field \"%1\".").arg(field));
    find.test = find.test.trimmed().toLower();
    // Checked before the stored find is replaced: after a refused call FindNext still repeats the
    // earlier one.
    if (std::none_of(std::begin(kFindTests), std::end(kFindTests),
                     [&](const char* test) { return find.test == QLatin1String(test); }))
        return SDispResult::Error(QStringLiteral("\"%1\" is not a test a find knows.").arg(find.test));
    find.valid = true;
    // Kept for FindNext calls to come, and kept even if this search finds nothing.
    m_find = find;
    // A find looks at the current row first, then away from it; when
    // nothing matches the selection stays where it was.
    const int start = m_currentRow;
    // FindNext starts one row beyond the current one, so the row is first moved one step the other
    // way. At row 3 a forward find sets 2 and the search begins at 3; a backward one sets 4 and
    // begins at 3 too.
    if (m_currentRow > 0)
        m_currentRow += forward ? -1 : 1;
    const SDispResult r = FindNext(forward, result);
    // FindNext moves the row only on a match; otherwise the shifted row from above has to be put
    // back here.
    if (!result.Bool())
        m_currentRow = start;
    return r;
}

SDispResult CMSProjectServer::FindNext(bool forward, CVariant& result)
{
    const std::shared_ptr<CPlan> plan = ActivePlan();
    if (!plan)
        return NoPlan();
    // Set before the search, so finding nothing is a successful call that answers false.
    result = CVariant::FromBool(false);
    // Without an earlier find there is nothing to repeat; the answer is false rather than an
    // error.
    if (!m_find.valid)
        return {};
    const std::vector<CPlanElement*> tasks = plan->VisibleTasks();
    // A forward search starts below the current row. A backward one starts above it, or at the
    // last row when none is selected; from row 1 it gets row 0 and ends at once.
    const int count = static_cast<int>(tasks.size());
    // Never wraps: past the last (or first) row the search ends.
    for (int row = forward ? m_currentRow + 1 : (m_currentRow == 0 ? count : m_currentRow - 1);
         row >= 1 && row <= count; row += forward ? 1 : -1) {
        if (FindMatches(m_find.test, tasks[static_cast<size_t>(row - 1)]->ChildText(m_find.field),
                        m_find.value)) {
            // Makes the hit the single selected row, which is also where the next FindNext goes on
            // from.
            SelectRow(row, false);
            result = CVariant::FromBool(true);
            return {};
        }
    }
    return {};
}

SDispResult CMSProjectServer::CopyRows(bool cut)
{
    const std::shared_ptr<CPlan> plan = ActivePlan();
    if (!plan)
        return NoPlan();
    // Row 0 means no selected row, as in an empty plan or on the blank row below the last task.
    if (m_currentRow == 0)
        return SDispResult::Error(QStringLiteral("No row is selected."));
    // Records the view the plan had at the copy or cut; PasteRows does the same.
    m_rowOperationView = plan->CurrentView();
    const std::vector<CPlanElement*> tasks = plan->VisibleTasks();
    // The clipboard belongs to the server and holds clones, so the rows survive their removal from
    // the plan and can be pasted into another plan.
    m_clipboard.clear();
    for (int row = SelectionFirst(); row <= SelectionLast(); ++row)
        m_clipboard.push_back(tasks[static_cast<size_t>(row - 1)]->Clone());
    if (cut) {
        // The list was taken before any removal, so the row numbers still lead to the tasks that
        // were copied while the plan shrinks. Only the selected rows go, by RemoveTask and not by
        // the call that takes the subtasks along.
        for (int row = SelectionLast(); row >= SelectionFirst(); --row)
            plan->RemoveTask(tasks[static_cast<size_t>(row - 1)]);
        // Selects the row that moved up into the place of the first one cut. When the end of the
        // plan was cut, SelectRow falls back to the new last row: cutting rows 4 and 5 of five
        // selects row 3.
        SelectRow(SelectionFirst(), false);
    }
    return {};
}

SDispResult CMSProjectServer::PasteRows()
{
    const std::shared_ptr<CPlan> plan = ActivePlan();
    if (!plan)
        return NoPlan();
    // Tested before the plan is touched. Pasting does not empty the clipboard, so the same rows
    // can be pasted again.
    if (m_clipboard.empty())
        return SDispResult::Error(QStringLiteral("There is nothing to paste."));
    m_rowOperationView = plan->CurrentView();
    // Pasted rows go before the current row with unique ids of their own;
    // links between them follow the new ids, links to other tasks are dropped.
    const int first = m_currentRow == 0 ? static_cast<int>(plan->VisibleTasks().size()) + 1 : m_currentRow;
    // From the unique id a row had when it was copied to the id its copy gets, both as the text
    // the elements hold.
    std::map<QString, QString> newUids;
    std::vector<CPlanElement*> pasted;
    for (size_t i = 0; i < m_clipboard.size(); ++i) {
        // Each copy goes one place further, which keeps the order of the rows: three rows pasted
        // at row 4 become rows 4, 5 and 6.
        CPlanElement& task = plan->InsertTaskCopy(*m_clipboard[i], first + static_cast<int>(i));
        newUids[m_clipboard[i]->ChildText(u"UID")] = task.ChildText(u"UID");
        pasted.push_back(&task);
    }
    m_pastedUids.clear();
    // A second pass, because a row can depend on one further down in the clipboard, whose new id
    // is known only after all copies are in. Links left with the old ids would tie the copies to
    // the original rows.
    for (CPlanElement* task : pasted) {
        for (CPlanElement* link : task->ChildrenNamed(u"PredecessorLink")) {
            const auto it = newUids.find(link->ChildText(u"PredecessorUID"));
            if (it == newUids.end())
                task->RemoveChild(link);
            else
                link->SetChildText(u"PredecessorUID", it->second);
        }
        // Keeps the new ids of the last paste, in row order.
        m_pastedUids.push_back(PlanText::ParseInt(task->ChildText(u"UID")));
    }
    // Done once, after the links are settled; an earlier calculation would work with links to the
    // old ids.
    plan->Recalculate();
    // The first call sets the anchor and the second extends from it, so the pasted block ends up
    // selected: three rows pasted at row 4 select 4 to 6.
    SelectRow(first, false);
    SelectRow(first + static_cast<int>(pasted.size()) - 1, true);
    return {};
}

SDispResult CMSProjectServer::FieldTitle(DispId member, const CDispArgs& in, CVariant& result)
{
    const std::shared_ptr<CPlan> plan = ActivePlan();
    if (!plan)
        return NoPlan();
    // Reading takes the field alone, renaming the field and its new title; any other number of
    // arguments is refused.
    if (const SDispResult r =
            in.Require(member == AppMember::FieldTitle ? 1 : 2, member == AppMember::FieldTitle ? 1 : 2);
        !r.Ok())
        return r;
    qint32 field = 0;
    if (const SDispResult r = in.GetInt(0, field); !r.Ok())
        return r;
    // Custom titles are the aliases of the plan's extended attributes.
    CPlanElement& attributes = plan->Root().EnsureChild(u"ExtendedAttributes");
    // Stays null when the plan has no entry for the field: reading then answers empty text, while
    // renaming adds an entry.
    CPlanElement* attribute = nullptr;
    for (CPlanElement* a : attributes.ChildrenNamed(u"ExtendedAttribute")) {
        if (PlanText::ParseInt(a->ChildText(u"FieldID"), -1) == field)
            attribute = a;
    }
    if (member == AppMember::FieldTitle) {
        // A field without a title of its own answers empty text, so the client can tell it from a
        // renamed one.
        result = CVariant::FromText(attribute ? attribute->ChildText(u"Alias") : QString());
        return {};
    }
    QString title;
    if (const SDispResult r = in.GetText(1, title); !r.Ok())
        return r;
    if (!attribute) {
        // The FieldID is written first, since it is what the loop above finds the entry by at the
        // next call.
        attribute = &attributes.AppendChild(QStringLiteral("ExtendedAttribute"));
        attribute->AppendChild(QStringLiteral("FieldID")).SetText(QString::number(field));
    }
    // Replaces a title given before, or adds the alias to the entry just made. Titles do not
    // affect the dates, so the plan is marked changed without a recalculation.
    attribute->SetChildText(u"Alias", title);
    plan->SetDirty();
    return {};
}

void CMSProjectServer::KeepSelectionInPlan()
{
    // Runs before each row member, because tasks can be removed through their own objects without
    // the selection hearing of it. With current row 8, anchor 6 and five tasks left, both become
    // 5.
    const std::shared_ptr<CPlan> active = ActivePlan();
    const int count = active ? static_cast<int>(active->VisibleTasks().size()) : 0;
    m_currentRow = std::min(m_currentRow, count);
    m_anchorRow = std::min(m_anchorRow, count);
    // Without a current row there is no selection, so an anchor must not remain on its own.
    if (m_currentRow == 0)
        m_anchorRow = 0;
}

SDispResult CMSProjectServer::GotoTask(const CDispArgs& in)
{
    const std::shared_ptr<CPlan> plan = ActivePlan();
    if (!plan)
        return NoPlan();
    qint32 id = 0;
    if (const SDispResult r = in.GetInt(0, id); !r.Ok())
        return r;
    // The row is the task's place in the visible list, which is what the selection counts; the id
    // the client gives only serves to find the task.
    const std::vector<CPlanElement*> tasks = plan->VisibleTasks();
    const CPlanElement* task = plan->TaskById(id);
    // Covers two cases at once: an unknown id gives a null pointer and a task that is not visible
    // is not in the list, and both are reported as missing.
    const auto it = std::find(tasks.begin(), tasks.end(), task);
    if (it == tasks.end())
        return SDispResult{DispStatus::BadIndex, QStringLiteral("There is no task %1.").arg(id)};
    SelectRow(static_cast<int>(it - tasks.begin()) + 1, false);
    return {};
}

// A row up or down, extending the selection when asked (RowStep); a row by
// number, or relative to the current one (SelectRow).
SDispResult CMSProjectServer::SelectRows(DispId member, const CDispArgs& in)
{
    // The second argument has two meanings: for RowStep it extends the selection, for SelectRow it
    // makes the number relative to the current row.
    qint32 row = 0;
    bool flag = false;
    if (const SDispResult r = in.Read(Arg(0, row), Arg(1, flag)); !r.Ok())
        return r;
    const std::shared_ptr<CPlan> plan = ActivePlan();
    // Only an absolute row counts here. In a plan of five tasks, row 6 sets both rows to 0, which
    // PasteRows takes as the place behind the last task; without this case SelectRow would pull 6
    // back to 5.
    if (member == AppMember::SelectRow && !flag && plan &&
        row == static_cast<int>(plan->VisibleTasks().size()) + 1) {
        // The blank row below the last task: a paste there appends.
        m_currentRow = m_anchorRow = 0;
        return {};
    }
    // From row 3, a step of 2 with the flag leaves the anchor and moves the current row to 5.
    // SelectRow with the flag and 2 goes to row 5 as well, but selects that row alone.
    if (member == AppMember::RowStep)
        SelectRow(m_currentRow + row, flag);
    else
        SelectRow(flag ? m_currentRow + row : row, false);
    return {};
}

namespace {

using S = CMSProjectServer;

// Accepts the call with whatever arguments it has and leaves the result empty, so a client's
// sequence of steps goes through.
SDispResult ChangeNoData(S&, InvokeKind, const CDispArgs&, CVariant&)
{
    return {};
}

// The selection: its current task (SelectedTask) or its tasks (Selection;
// its resources are never selected here).
DispatchPtr MakeSelectedTask(std::shared_ptr<S> self)
{
    // The plan and the row are read when the task is asked for, not when this object is made, so a
    // client may keep it while the selection moves.
    return std::make_shared<CFunctionObject>([self](DispId id, InvokeKind, const CDispArgs&, CVariant& out) {
        if (id != SelectedTaskMember::Task)
            return SDispResult::Fail(DispStatus::UnknownMember);
        const std::shared_ptr<CPlan> plan = self->ActivePlan();
        const std::vector<CPlanElement*> tasks = plan ? plan->VisibleTasks() : std::vector<CPlanElement*>();
        const int row = self->CurrentRow();
        // With no plan or no selected row the call succeeds with an empty result, which the client
        // can test for.
        if (row > 0 && row <= static_cast<int>(tasks.size()))
            out = CVariant::FromDispatch(MakeTaskObject(plan, UidOf(*tasks[static_cast<size_t>(row - 1)])));
        return SDispResult();
    });
}

DispatchPtr MakeSelection(std::shared_ptr<S> self)
{
    return std::make_shared<CFunctionObject>([self](DispId id, InvokeKind, const CDispArgs&, CVariant& out) {
        // Succeeds with an empty result, so asking for resources is not an error.
        if (id == SelectionMember::Resources)
            return SDispResult();
        if (id != SelectionMember::Tasks)
            return SDispResult::Fail(DispStatus::UnknownMember);
        const std::shared_ptr<CPlan> plan = self->ActivePlan();
        // No selected row gives an empty result and not a collection with a count of 0.
        if (!plan || self->CurrentRow() == 0)
            return SDispResult();
        // The plan is fixed when the collection is made, while the selected rows are read anew at
        // each call.
        auto list = [self, plan]() {
            std::vector<DispatchPtr> items;
            const std::vector<CPlanElement*> tasks = plan->VisibleTasks();
            for (int row = self->SelectionFirst(); row <= self->SelectionLast(); ++row) {
                // The selection may have moved or the active plan changed since the collection was
                // made, so rows the captured plan does not have are left out.
                if (row >= 1 && row <= static_cast<int>(tasks.size()))
                    items.push_back(MakeTaskObject(plan, UidOf(*tasks[static_cast<size_t>(row - 1)])));
            }
            return items;
        };
        // Counts and gives items by position; look-up by unique id and adding are not offered.
        out = CVariant::FromDispatch(std::make_shared<CCollectionObject>(list, nullptr, nullptr));
        return SDispResult();
    });
}

} // namespace

// Asked after the switches and before the row members. Nothing here relies on the selected rows,
// so they are not brought into range first.
const SMemberEntry<CMSProjectServer> CMSProjectServer::kApplicationMembers[] = {
    {AppMember::Version, MemberCalls::Get,
     [](S& server, InvokeKind, const CDispArgs&, CVariant& result) {
         // The name the server was created with, also used in the names RunSetupPlan installs.
         result = CVariant::FromText(server.m_versionName);
         return SDispResult();
     }},
    {AppMember::Visible, MemberCalls::GetOrPut,
     [](S& server, InvokeKind kind, const CDispArgs& in, CVariant& result) {
         if (kind == InvokeKind::PropertyGet) {
             result = CVariant::FromBool(server.m_visible);
             return SDispResult();
         }
         // The value only has to be remembered for the next read; nothing here shows or hides a
         // window.
         return in.GetBool(0, server.m_visible);
     }},
    {AppMember::ActiveProject, MemberCalls::Get,
     [](S& server, InvokeKind, const CDispArgs&, CVariant& result) {
         // With no plan open the call succeeds and the result stays empty.
         if (const std::shared_ptr<CPlan> plan = server.ActivePlan())
             result = CVariant::FromDispatch(MakeProjectObject(server.shared_from_this(), plan));
         return SDispResult();
     }},
    {AppMember::Projects, MemberCalls::Get,
     [](S& server, InvokeKind, const CDispArgs&, CVariant& result) {
         auto self = server.shared_from_this();
         // The captured share of the server keeps it alive while the client holds the collection,
         // and plans opened or closed meanwhile show up at the next call.
         auto list = [self]() {
             std::vector<DispatchPtr> items;
             for (const std::shared_ptr<CPlan>& plan : self->Plans())
                 items.push_back(MakeProjectObject(self, plan));
             return items;
         };
         result = CVariant::FromDispatch(std::make_shared<CCollectionObject>(list, nullptr, nullptr));
         return SDispResult();
     }},
    {AppMember::PrepareLongCall, MemberCalls::Method, ChangeNoData},
    {AppMember::AmText, MemberCalls::Get,
     [](S&, InvokeKind, const CDispArgs&, CVariant& result) {
         result = CVariant::FromText(QStringLiteral("AM"));
         return SDispResult();
     }},
    {AppMember::PmText, MemberCalls::Get,
     [](S&, InvokeKind, const CDispArgs&, CVariant& result) {
         result = CVariant::FromText(QStringLiteral("PM"));
         return SDispResult();
     }},
    {AppMember::ServerState, MemberCalls::Get,
     [](S&, InvokeKind, const CDispArgs&, CVariant& result) {
         result = CVariant::FromDispatch(MakeProjectServerState());
         return SDispResult();
     }},
    // Eighteen arguments, all empty but two options of the active plan.
    {AppMember::PlanOptions, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant&) {
         // At least 13 arguments, because the second option sits at index 12; up to 18 are taken
         // and the others are not looked at.
         if (const SDispResult r = in.Require(13, 18); !r.Ok())
             return r;
         bool first = false;
         qint32 second = 0;
         if (const SDispResult r = in.Read(Arg(11, first), Arg(12, second)); !r.Ok())
             return r;
         if (!server.ActivePlan())
             return NoPlan();
         // Both options are replaced together, after the arguments and the open plan have been
         // checked.
         server.m_planOptions = {first, second};
         return SDispResult();
     }},
    // Field titles touch no row: they need not count the rows (a reader of
    // every title would count them once a field).
    {AppMember::FieldTitle, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant& result) {
         return server.FieldTitle(AppMember::FieldTitle, in, result);
     }},
    {AppMember::FieldRename, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant& result) {
         return server.FieldTitle(AppMember::FieldRename, in, result);
     }},
};

// Methods, but for the three selection objects, which are read as properties.
const SMemberEntry<CMSProjectServer> CMSProjectServer::kRowMembers[] = {
    {AppMember::Find, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant& result) { return server.Find(in, result); }},
    {AppMember::FindNext, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs&, CVariant& result) { return server.FindNext(true, result); }},
    {AppMember::GotoTask, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant&) { return server.GotoTask(in); }},
    {AppMember::RowStep, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant&) {
         return server.SelectRows(AppMember::RowStep, in);
     }},
    {AppMember::SelectRow, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant&) {
         return server.SelectRows(AppMember::SelectRow, in);
     }},
    {AppMember::CutRows, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs&, CVariant&) { return server.CopyRows(true); }},
    {AppMember::CopyRows, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs&, CVariant&) { return server.CopyRows(false); }},
    {AppMember::PasteRows, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs&, CVariant&) { return server.PasteRows(); }},
    {AppMember::Calculate, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs&, CVariant&) {
         // The client's explicit request to calculate. Unlike the calculation started by
         // ApplyCalculationMode, a failure is reported here with the plan's own explanation.
         const std::shared_ptr<CPlan> plan = server.ActivePlan();
         if (!plan)
             return NoPlan();
         QString problem;
         return plan->Calculate(&problem) ? SDispResult() : SDispResult::Error(problem);
     }},
    {AppMember::BaseCalendarCreate, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant&) {
         const std::shared_ptr<CPlan> plan = server.ActivePlan();
         if (!plan)
             return NoPlan();
         if (const SDispResult r = in.Require(1, 2); !r.Ok())
             return r;
         QString name;
         QString from;
         if (const SDispResult r = in.GetText(0, name); !r.Ok())
             return r;
         if (in.Count() > 1) {
             if (const SDispResult r = in.GetText(1, from); !r.Ok())
                 return r;
         }
         // The source calendar is found before the new one is made, so a wrong source name leaves
         // no half-made calendar in the plan.
         const CPlanElement* source = from.isEmpty() ? nullptr : PlanCalendarNamed(*plan, from);
         if (!from.isEmpty() && !source)
             return SDispResult{DispStatus::BadIndex,
                                QStringLiteral("The plan has no calendar \"%1\".").arg(from)};
         // Null stands for two refusals, a blank name and a name already taken; the message below
         // tells them apart by looking at the name.
         CPlanElement* made = AddPlanBaseCalendar(*plan, name);
         if (!made)
             return SDispResult::Error(
                 name.trimmed().isEmpty()
                     ? QStringLiteral("A calendar needs a name.")
                     : QStringLiteral("The plan already has a calendar \"%1\".").arg(name));
         if (source) {
             // Takes over the working week and the exceptions as copies, so later changes to
             // either calendar do not reach the other. A list the source lacks is simply not
             // added.
             for (const char16_t* list : {u"WeekDays", u"Exceptions"}) {
                 if (const CPlanElement* days = source->Child(list))
                     made->InsertChild(made->Children().size(), days->Clone());
             }
         }
         return SDispResult();
     }},
    // Steps that change no plan data here.
    {AppMember::FilterCompanion, MemberCalls::Method, ChangeNoData},
    {AppMember::RowMode, MemberCalls::Method, ChangeNoData},
    {AppMember::PrepareGotoTask, MemberCalls::Method, ChangeNoData},
    {AppMember::RowTarget, MemberCalls::Method, ChangeNoData},
    {AppMember::SelectedTask, MemberCalls::Get,
     [](S& server, InvokeKind, const CDispArgs&, CVariant& result) {
         // Made afresh for each read, though any of these objects follows the selection as it is
         // when asked.
         result = CVariant::FromDispatch(MakeSelectedTask(server.shared_from_this()));
         return SDispResult();
     }},
    {AppMember::Selection, MemberCalls::Get,
     [](S& server, InvokeKind, const CDispArgs&, CVariant& result) {
         result = CVariant::FromDispatch(MakeSelection(server.shared_from_this()));
         return SDispResult();
     }},
    // An object whose method leaves the update view.
    {AppMember::TaskWork, MemberCalls::Get,
     [](S& server, InvokeKind, const CDispArgs&, CVariant& result) {
         auto self = server.shared_from_this();
         result = CVariant::FromDispatch(
             std::make_shared<CFunctionObject>([self](DispId id, InvokeKind, const CDispArgs&, CVariant&) {
                 if (id != TaskWorkMember::Begin)
                     return SDispResult::Fail(DispStatus::UnknownMember);
                 const std::shared_ptr<CPlan> plan = self->ActivePlan();
                 // Goes back only if the update view is still showing, so a view the client
                 // applied in between is left alone. The view to return to was recorded by
                 // ApplyView.
                 if (plan && IsUpdateView(plan->CurrentView()))
                     plan->SetCurrentView(self->m_viewBeforeUpdate);
                 return SDispResult();
             }));
         return SDispResult();
     }},
};

// Reached only for method calls and after all other tables. Some members have two forms, told
// apart by an argument that is present or not.
const SMemberEntry<CMSProjectServer> CMSProjectServer::kFileMembers[] = {
    {AppMember::FileNew, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs&, CVariant&) { return server.NewPlan(); }},
    // The long form names a table: a text file read through it.
    {AppMember::FileOpen, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant&) {
         // The fifth argument names the table: if it is given the file is imported as text,
         // otherwise it is opened as a plan.
         return in.Count() > 4 && in.IsPresent(4) ? server.ImportText(in) : server.OpenPlan(in);
     }},
    {AppMember::FileClose, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant&) { return server.ClosePlan(in); }},
    {AppMember::FileSave, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs&, CVariant&) {
         const std::shared_ptr<CPlan> plan = server.ActivePlan();
         if (!plan)
             return NoPlan();
         QString error;
         return plan->Save(error) ? SDispResult() : SDispResult::Error(error);
     }},
    {AppMember::FileSaveAs, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant&) {
         // The second argument decides in the same way between a text export through a table and
         // saving the plan under a new path.
         return in.Count() > 1 && in.IsPresent(1) ? server.ExportText(in) : server.SavePlanAs(in);
     }},
    {AppMember::TableEdit, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant&) { return server.EditTable(in); }},
    {AppMember::ViewApply, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant&) { return server.ApplyView(in); }},
    {AppMember::ViewEdit, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant&) { return server.EditView(in); }},
    {AppMember::OrganizerCopy, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant&) {
         return server.OrganizerItem(AppMember::OrganizerCopy, in);
     }},
    {AppMember::OrganizerDelete, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant&) {
         return server.OrganizerItem(AppMember::OrganizerDelete, in);
     }},
    {AppMember::OrganizerTransfer, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant&) {
         return server.OrganizerItem(AppMember::OrganizerTransfer, in);
     }},
    {AppMember::Quit, MemberCalls::Method,
     [](S& server, InvokeKind, const CDispArgs& in, CVariant&) {
         qint32 saveMode = 0;
         // Read before any plan is closed, so a bad argument leaves them all open.
         if (const SDispResult r = in.GetInt(0, saveMode); !r.Ok())
             return r;
         // Each round closes the active plan, and ClosePlan activates another, so the loop ends
         // with the list. A plan that cannot be saved stops it: that plan and the rest stay open,
         // and the client gets the error.
         while (!server.m_plans.empty()) {
             const CVariant mode[] = {CVariant::FromI4(saveMode)};
             if (const SDispResult r = server.ClosePlan(CDispArgs(mode)); !r.Ok())
                 return r;
         }
         return SDispResult();
     }},
};

SDispResult CMSProjectServer::Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                                     CVariant& result)
{
    // Comes before everything else, so a call turned away as busy has had no effect and can be
    // repeated. Each refusal lowers the count until calls are answered again.
    if (m_busyCalls > 0) {
        --m_busyCalls;
        return SDispResult::Fail(DispStatus::Busy);
    }
    // Notes the message filter's waiting time in force at each of the three file calls, the latest
    // one per member.
    if (member == AppMember::FileOpen || member == AppMember::FileSave || member == AppMember::FileSaveAs)
        m_fileCallWaits[member] = MessageFilter::WaitTime();
    const CDispArgs in(args);
    // The switches are asked first, by their presence in the map; a number in the map never
    // reaches the tables below.
    if (const auto it = m_switches.find(member); it != m_switches.end())
        return AnswerSwitch(it->second, member, kind, in, args, result);
    if (const std::optional<SDispResult> answer =
            AnswerMember<CMSProjectServer>(kApplicationMembers, *this, member, kind, in, result))
        return *answer;
    // Found and answered in two steps, unlike the other tables, so that the selection can be
    // brought into the plan between the check of the call kind and the answer.
    if (const SMemberEntry<CMSProjectServer>* row = FindMember<CMSProjectServer>(kRowMembers, member)) {
        if (!TakesCall(row->calls, kind))
            return SDispResult::Fail(DispStatus::WrongKind);
        KeepSelectionInPlan();
        return row->answer(*this, kind, in, result);
    }
    // The file methods are no properties of the application.
    if (kind != InvokeKind::Method)
        return SDispResult::Fail(DispStatus::UnknownMember);
    // A number that none of the tables holds ends here as UnknownMember.
    return AnswerMember<CMSProjectServer>(kFileMembers, *this, member, kind, in, result)
        .value_or(SDispResult::Fail(DispStatus::UnknownMember));
}

SDispResult CMSProjectServer::AnswerSwitch(CVariant& value, DispId member, InvokeKind kind,
                                           const CDispArgs& in, std::span<const CVariant> args,
                                           CVariant& result)
{
    // The value is a reference into the map of switches, so putting changes the stored switch
    // itself.
    if (kind == InvokeKind::PropertyGet) {
        result = value;
        return {};
    }
    if (kind != InvokeKind::PropertyPut)
        return SDispResult::Fail(DispStatus::WrongKind);
    if (const SDispResult r = in.Require(1, 1); !r.Ok())
        return r;
    CVariant changed;
    // Converts to the type the switch already holds, so a client that sends another type still
    // reads back the original one. A failed conversion leaves the old value in place.
    if (const SDispResult r = ChangeVariantType(args[0], value.Type(), changed); !r.Ok())
        return r;
    // Stored before the mode is applied, because ApplyCalculationMode reads the switch from the
    // map.
    value = changed;
    if (member == AppMember::Calculation)
        ApplyCalculationMode();
    // Turning alerts on shows what was held back while they were off. It runs after a put to any
    // switch, and has nothing to show when the list is empty.
    if (AlertsOn()) {
        // The list is emptied before the first message appears, so none is shown twice even if
        // another put arrives while a message box is open.
        const std::vector<QString> held = std::exchange(m_heldAlerts, {});
        for (const QString& text : held)
            Alert(text);
    }
    return {};
}

bool CMSProjectServer::AlertsOn() const
{
    // Each version of the program has its own number for this switch, and turning off either one
    // silences the alerts.
    return Switch(AppMember::DisplayAlerts.newer).Bool() && Switch(AppMember::DisplayAlerts.legacy).Bool();
}

void CMSProjectServer::Alert(const QString& text)
{
    // With alerts off the text is not lost: it waits, in order, until AnswerSwitch finds them on
    // again.
    if (AlertsOn())
        UiServices().MessageBox(text, MB::OK | MB::ICONWARNING);
    else
        m_heldAlerts.push_back(text);
}

namespace {

// The file name by which clients address the organizer's store; OrganizerItem compares it without
// regard to case.
const QString kGlobalStore = QStringLiteral("global.mpt");

// An empty file and a failed read both return empty text, so the caller has to test the error and
// not the text. The content is taken as UTF-8.
QString ReadTextFile(const QString& path, QString& error)
{
    QFile file;
    CFileError failure;
    if (!OpenFileForReading(file, path, failure)) {
        error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), OpenFailureReason(failure));
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

SDispResult CMSProjectServer::EditTable(const CDispArgs& in)
{
    const std::shared_ptr<CPlan> plan = ActivePlan();
    if (!plan)
        return NoPlan();
    // The arguments used lie at 0, 2, 4 and 6; those between are not read.
    QString name;
    bool create = false;
    QString newName;
    QString fieldName;
    if (const SDispResult r = in.Read(Arg(0, name), Arg(2, create), Arg(4, newName), Arg(6, fieldName));
        !r.Ok())
        return r;
    if (name.isEmpty())
        return SDispResult::Error(QStringLiteral("A table needs a name."));
    auto& tables = plan->Tables();
    // A new name makes this a copy, and the create flag and the field are then ignored. A table
    // that already has the new name is replaced.
    if (!newName.isEmpty()) {
        // A copy of an existing table under a new name; the plan's own
        // tables come first, then the organizer's.
        auto source = tables.find(name);
        if (source == tables.end()) {
            const auto global = m_global.Tables().find(name);
            if (global == m_global.Tables().end())
                return SDispResult::Error(QStringLiteral("There is no table \"%1\".").arg(name));
            tables[newName] = global->second;
        } else {
            tables[newName] = source->second;
        }
        return {};
    }
    if (fieldName.isEmpty())
        return SDispResult::Error(QStringLiteral("No field was given for the table \"%1\".").arg(name));
    // Resolved before the table is changed, so an unknown column name does not leave an empty or
    // cut-off table behind.
    const int field = TaskFieldOfColumnName(fieldName);
    if (field < 0)
        return SDispResult::Error(QStringLiteral("The plan has no field \"%1\".").arg(fieldName));
    // Tables are built one column per call: the first call creates the table with its single
    // field, replacing one of that name, and further calls without the flag append. Creating with
    // ID and then adding Name gives the two columns in that order.
    if (create)
        tables[name] = {field};
    else if (const auto table = tables.find(name); table != tables.end())
        table->second.push_back(field);
    else
        return SDispResult::Error(QStringLiteral("There is no table \"%1\".").arg(name));
    return {};
}

SDispResult CMSProjectServer::OrganizerItem(DispId member, const CDispArgs& in)
{
    // Delete: (kind, file, name); copy: (kind, source file, target file,
    // name); transfer into the active plan: (kind, source file, name, new name).
    qint32 kind = 0;
    // For a copy the name is the fourth argument and the target file the third; for a transfer the
    // name is the third and the new name the fourth. Deleting uses no target.
    QString file;
    QString name;
    QString target;
    if (const SDispResult r =
            in.Read(Arg(0, kind), Arg(1, file), Arg(member == AppMember::OrganizerCopy ? 3 : 2, name));
        !r.Ok())
        return r;
    if (member != AppMember::OrganizerDelete) {
        if (const SDispResult r = in.GetText(member == AppMember::OrganizerCopy ? 2 : 3, target); !r.Ok())
            return r;
    }
    if (name.isEmpty())
        return SDispResult::Error(QStringLiteral("No item was named."));
    const std::shared_ptr<CPlan> plan = ActivePlan();
    // A file name other than the organizer's store stands for an open plan,
    // the active one when it is not open.
    const auto store = [&](const QString& fileName) -> SOrganizerStore* {
        // An empty name means the active plan when there is one and the organizer's store
        // otherwise. The store's own file name leads to it in any case.
        if (fileName.isEmpty() || fileName.compare(kGlobalStore, Qt::CaseInsensitive) == 0)
            return fileName.isEmpty() && plan ? &plan->Organizer() : &m_global;
        // Compares the file name alone, so a path given by the client does not have to match the
        // folder the plan lies in.
        for (const std::shared_ptr<CPlan>& open : m_plans) {
            if (open->Name().compare(QFileInfo(fileName).fileName(), Qt::CaseInsensitive) == 0)
                return &open->Organizer();
        }
        return plan ? &plan->Organizer() : nullptr;
    };
    SOrganizerStore* source = store(file);
    if (!source)
        return NoPlan();
    // A kind the store has no items of gives an empty group, and the look-up then reports the name
    // as missing.
    auto& items = source->items[kind];
    const auto it = items.find(name);
    if (it == items.end())
        return SDispResult::Error(QStringLiteral("There is no item \"%1\" in \"%2\".").arg(name, file));
    if (member == AppMember::OrganizerDelete) {
        items.erase(it);
        // Only the organizer's store has its own file; a plan's items belong to the plan and are
        // not written here.
        if (source == &m_global)
            SaveGlobalStore();
        return {};
    }
    // The target is a file only for a copy. A transfer goes into the active plan, which may be
    // missing even when the source was found.
    SOrganizerStore* destination =
        member == AppMember::OrganizerCopy ? store(target) : (plan ? &plan->Organizer() : nullptr);
    if (!destination)
        return NoPlan();
    // Copied out first, as source and destination can be the same store.
    const std::vector<int> columns = it->second;
    // A transfer may rename the item; without a new name, and for a copy, it keeps its own. An
    // item already there under that name is replaced.
    destination->items[kind][member == AppMember::OrganizerTransfer && !target.isEmpty() ? target : name] =
        columns;
    if (destination == &m_global)
        SaveGlobalStore();
    return {};
}

SDispResult CMSProjectServer::ImportText(const CDispArgs& in)
{
    QString path;
    bool readOnly = false;
    // Zero builds a new plan from the file, any other value adds the rows to the active plan.
    qint32 merge = 0;
    QString tableName;
    if (const SDispResult r = in.Read(Arg(0, path), Arg(1, readOnly), Arg(2, merge), Arg(4, tableName));
        !r.Ok())
        return r;
    QString error;
    const QString text = ReadTextFile(path, error);
    // Tests the error and not the text, since an empty file is not a failure to read.
    if (!error.isEmpty())
        return SDispResult::Error(error);
    std::shared_ptr<CPlan> plan = merge ? ActivePlan() : std::make_shared<CPlan>();
    if (!plan)
        return SDispResult{DispStatus::NoObject, QStringLiteral("No plan is open to merge into.")};
    // The columns come from a table or an import map of that name: the
    // plan's own first, then the organizer's store.
    const std::shared_ptr<CPlan> active = ActivePlan();
    // Points into the store where the name is found first. The order is the active plan's tables,
    // its import maps, then the same two of the organizer's store.
    const std::vector<int>* columns = nullptr;
    for (SOrganizerStore* store : {active ? &active->Organizer() : nullptr, &m_global}) {
        if (!store || columns)
            continue;
        // Both kinds of item are lists of field numbers, so either can describe the columns of the
        // text.
        for (std::map<QString, std::vector<int>>* named : {&store->Tables(), &store->ImportMaps()}) {
            if (const auto it = named->find(tableName); it != named->end() && !columns)
                columns = &it->second;
        }
    }
    if (!columns)
        return SDispResult::Error(QStringLiteral("There is no table or import map \"%1\".").arg(tableName));
    // A copy, so the import does not depend on the stored list staying as it is.
    const std::vector<int> fields = *columns;
    // A new plan has not been added to the list yet, so a failed import leaves no trace of it
    // among the open plans.
    if (!ImportTaskRows(*plan, text, fields, merge != 0, error))
        return SDispResult::Error(QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), error));
    if (!merge) {
        // Drops the folder and the last extension only: tasks.new.txt becomes tasks.new. The plan
        // gets a name but no path, as it was never saved as a plan.
        plan->SetUntitledName(QFileInfo(path).completeBaseName());
        if (readOnly)
            plan->SetReadOnly();
        // Leaves the table in the new plan, because ExportText looks for tables in the plan alone
        // and could not use one that exists only in the organizer's store.
        plan->Tables()[tableName] = fields;
        m_plans.push_back(plan);
        Activate(plan);
    }
    return {};
}

SDispResult CMSProjectServer::ExportText(const CDispArgs& in)
{
    const std::shared_ptr<CPlan> plan = ActivePlan();
    if (!plan)
        return NoPlan();
    QString path;
    // When not given, all rows are exported.
    bool selectedOnly = false;
    QString tableName;
    if (const SDispResult r = in.Read(Arg(0, path), Arg(5, selectedOnly), Arg(6, tableName)); !r.Ok())
        return r;
    // Unlike the import, this does not fall back to the organizer's store.
    const auto table = plan->Tables().find(tableName);
    if (table == plan->Tables().end())
        return SDispResult::Error(QStringLiteral("There is no table \"%1\" in the plan.").arg(tableName));
    std::vector<CPlanElement*> rows = plan->VisibleTasks();
    // The update view with its filter shows every row, the inserted
    // projects' included: "the rows shown" are all of them.
    if (selectedOnly && !IsUpdateView(plan->CurrentView())) {
        // Copies the selected rows in plan order. The test for row 1 ends the loop at once when
        // nothing is selected, so the file then gets no task rows; the upper bound keeps a
        // selection from before a removal within the list.
        std::vector<CPlanElement*> selected;
        for (int row = SelectionFirst();
             row >= 1 && row <= SelectionLast() && row <= static_cast<int>(rows.size()); ++row)
            selected.push_back(rows[static_cast<size_t>(row - 1)]);
        rows = selected;
    }
    QString message;
    // The text is built in full before it is written as UTF-8; a failed write comes back with its
    // reason.
    if (!SaveFileBytes(path, ExportTaskRows(*plan, table->second, rows).toUtf8(), message))
        return SDispResult::Error(message);
    return {};
}

QString StandInApplicationProgId(const QString& versionName)
{
    // "12.0" is version 12, "4.1" version 4_1.
    QString number = versionName;
    // Only a trailing ".0" is dropped, so 12.0 gives MSProject.Application.12. In 4.1 the point
    // stays and becomes an underscore, giving MSProject.Application.4_1, because a point would
    // start another part of the name.
    if (number.endsWith(QLatin1String(".0")))
        number.chop(2);
    return QStringLiteral("MSProject.Application.") + number.replace(QLatin1Char('.'), QLatin1Char('_'));
}

void RegisterMSProjectServer(CAutomationRegistry& registry, const QString& versionName)
{
    // Worked out once and copied into both factories, so the name without a version and the one
    // with it lead to the same kind of server.
    const QString ownProgId = StandInApplicationProgId(versionName);
    for (const QString& progId : {QStringLiteral("MSProject.Application"), ownProgId}) {
        // Runs when a client asks for the class, so the store is read at that time and not at
        // registration. The registry is captured by reference and must outlive its factories.
        registry.RegisterClass(progId, [&registry, versionName, ownProgId]() -> DispatchPtr {
            // The organizer's store lives with the user's settings.
            std::shared_ptr<CMSProjectServer> server =
                CMSProjectServer::Create(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                                             QStringLiteral("/global.mpt"),
                                         versionName);
            // Whichever name the client asked for, the server is announced as running under both,
            // so that another client can find it by either.
            registry.RegisterActiveObject(QStringLiteral("MSProject.Application"), server);
            registry.RegisterActiveObject(ownProgId, server);
            return server;
        });
    }
}

namespace {

// The views every plan has.
const char* const kBuiltInViews[] = {"Gantt Chart",    "Task Sheet",      "Task Usage", "Resource Sheet",
                                     "Resource Usage", "Network Diagram", "Calendar",   "Tracking Gantt"};

// What the link's set-up plan installs: its update view and the base tables
// of its exchange, named for this version.
// Named for the version that installs them ("Quorvane Update View 12.0").
const char* const kSetupViews[] = {"Quorvane Update View"};
// The import map that reads the link's scratch file as a new plan: its
// short field list.
const std::pair<const char*, std::vector<int>> kSetupImportMaps[] = {
    {"Quorvane Import Table1", {FieldId::Id, FieldId::OutlineLevel, FieldId::Name, FieldId::Type}},
};
// The order of the fields is the order of the columns. RunSetupPlan appends the version to the
// names of the tables and views, but not to those of the import maps.
const std::pair<const char*, std::vector<int>> kSetupTables[] = {
    {"Quorvane Base Table1", {FieldId::Id}},
    {"Quorvane Base Table2",
     {FieldId::Id, FieldId::UniqueId, FieldId::CostRateTable, FieldId::Predecessors, FieldId::RegularWork,
      FieldId::ResourceNames}},
};

} // namespace

bool CMSProjectServer::RunSetupPlan(const QString& path)
{
    // Only the file's name counts: the file itself is neither opened nor looked for. The beginning
    // tells installing from removing.
    const QString name = QFileInfo(path).fileName();
    const bool setup = name.startsWith(QLatin1String("SetupVOK"), Qt::CaseInsensitive);
    const bool removal = name.startsWith(QLatin1String("RemoveVOK"), Qt::CaseInsensitive);
    // False tells OpenPlan to treat the path as an ordinary plan.
    if ((!setup && !removal) || !name.endsWith(QLatin1String(".mpp"), Qt::CaseInsensitive))
        return false;
    // Appends a blank and the version, so the items of several versions can stand side by side in
    // one store.
    const auto versioned = [this](const char* item) {
        return QString::fromLatin1(item) + QLatin1Char(' ') + m_versionName;
    };
    // Installing again overwrites the entries, and removing ones that are not there does nothing,
    // so both can be repeated.
    for (const char* view : kSetupViews) {
        if (setup)
            m_global.Views()[versioned(view)] = {};
        else
            m_global.Views().erase(versioned(view));
    }
    for (const auto& [table, columns] : kSetupTables) {
        if (setup)
            m_global.Tables()[versioned(table)] = columns;
        else
            m_global.Tables().erase(versioned(table));
    }
    // These names stay without the version, so a removal by one version takes the map away for all
    // versions that share the store.
    for (const auto& [map, columns] : kSetupImportMaps) {
        if (setup)
            m_global.ImportMaps()[QString::fromLatin1(map)] = columns;
        else
            m_global.ImportMaps().erase(QString::fromLatin1(map));
    }
    // One write after all three lists are changed, instead of one for each item.
    SaveGlobalStore();
    // The plan itself opens empty and read-only, so that the caller can close it.
    auto plan = std::make_shared<CPlan>();
    // Carries the file's name, so the caller finds the plan it believes it opened as the active
    // one.
    plan->SetUntitledName(name);
    plan->SetReadOnly();
    m_plans.push_back(plan);
    Activate(plan);
    return true;
}

SDispResult CMSProjectServer::ApplyView(const CDispArgs& in)
{
    const std::shared_ptr<CPlan> plan = ActivePlan();
    if (!plan)
        return NoPlan();
    QString view;
    if (const SDispResult r = in.GetText(0, view); !r.Ok())
        return r;
    // Built-in views match in any letter case; other views are looked up by the name as given.
    const bool builtIn = std::any_of(std::begin(kBuiltInViews), std::end(kBuiltInViews), [&](const char* v) {
        return view.compare(QLatin1String(v), Qt::CaseInsensitive) == 0;
    });
    if (!builtIn && plan->Organizer().Views().count(view) == 0) {
        // A view of the organizer's store comes into the plan when applied.
        if (m_global.Views().count(view) == 0)
            return SDispResult::Error(QStringLiteral("There is no view \"%1\".").arg(view));
        // The entry is empty, because for a view only the name is kept. It makes the next look-up
        // succeed in the plan itself.
        plan->Organizer().Views()[view] = {};
    }
    // Recorded only on the way in from another view. Applying the update view a second time would
    // otherwise record the update view itself, and the TaskWork object could no longer lead back.
    if (IsUpdateView(view) && !IsUpdateView(plan->CurrentView()))
        m_viewBeforeUpdate = plan->CurrentView();
    plan->SetCurrentView(view);
    return {};
}

SDispResult CMSProjectServer::EditView(const CDispArgs& in)
{
    const std::shared_ptr<CPlan> plan = ActivePlan();
    if (!plan)
        return NoPlan();
    QString view;
    if (const SDispResult r = in.GetText(0, view); !r.Ok())
        return r;
    if (view.isEmpty())
        return SDispResult::Error(QStringLiteral("A view needs a name."));
    // The access alone adds the view if it is missing and leaves one that exists as it was.
    plan->Organizer().Views()[view];
    return {};
}
