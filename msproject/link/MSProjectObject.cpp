/*
 * Drives tasks, resources, calendars, days and shifts of a plan by automation, choosing each
 * call's member id for the version in m_version. Child objects come back as dispatch pointers, and
 * the caller wraps them in a new driver with the same version so that the ids keep fitting. Where
 * a field number is turned into a member id, the value-reading and value-writing methods take 0 as
 * "no such member" and leave without a call. The free functions at the end chain these operations
 * into whole exchanges: a day with its three shifts, and the listing, adding, changing and
 * deleting of resources.
 */
#include "msproject/link/MSProjectObject.h"

#include "model/fields/FieldIds.h"
#include "model/format/DateTimeFormat.h"
#include "model/project/ResourceTable.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/fields/TaskFieldDispids.h"

namespace {

// Shift times are shown as times of day in the fixed 24-hour form.
constexpr int kTimeOfDayFormat = 60;

} // namespace

int CMSProjectObject::Count()
{
    return GetIntMember(CollectionMember::Count);
}

DispatchPtr CMSProjectObject::Item(int position)
{
    return GetObjectMember(CollectionMember::Item, false, {CVariant::FromI4(position)});
}

// Finds the object by its unique id, not by its position as Item does. Before Microsoft Project 98
// the id goes out in a method call, from 98 on in a property read.
DispatchPtr CMSProjectObject::InvokeItem(int number)
{
    if (m_version < PlanVersion::Project98)
        return Call(CollectionMember::ItemByUniqueId, true, {CVariant::FromI4(number)}).Dispatch();
    return GetObjectMember(CollectionMember::ItemByUniqueId, true, {CVariant::FromI4(number)});
}

DispatchPtr CMSProjectObject::AddResourceObject(const QString& name, int number)
{
    return Call(CollectionMember::Add, false, {CVariant::FromText(name), CVariant::FromI4(number)})
        .Dispatch();
}

int CMSProjectObject::GetPropByIndex()
{
    return GetIntMember(Pick(TaskMember::UniqueId), true);
}

int CMSProjectObject::GetTaskId()
{
    return GetIntMember(GetTaskFieldDispid(m_version, FieldId::Id));
}

int CMSProjectObject::GetOutlineLevel()
{
    return GetIntMember(GetTaskFieldDispid(m_version, FieldId::OutlineLevel));
}

bool CMSProjectObject::Indent()
{
    return CallMember(Pick(TaskMember::Indent), true);
}

bool CMSProjectObject::Outdent()
{
    return CallMember(Pick(TaskMember::Outdent), true);
}

void CMSProjectObject::SetOutlineLevel(int target)
{
    // The level is read once and both loops start from it, so at most one of them runs. From level
    // 2 to target 4 the first loop is skipped and Indent runs for i = 2 and i = 3.
    const int current = GetOutlineLevel();
    for (int i = current; i > target; --i) {
        if (!Outdent())
            return;
    }
    for (int i = current; i < target; ++i) {
        if (!Indent())
            return;
    }
}

bool CMSProjectObject::DeleteTask()
{
    return CallMember(Pick(TaskMember::Delete), true);
}

bool CMSProjectObject::OutlineShowTask()
{
    return CallMember(Pick(TaskMember::OutlineShow), true);
}

DispatchPtr CMSProjectObject::GetOutlineChildren()
{
    return GetObjectMember(Pick(TaskMember::OutlineChildren), true);
}

bool CMSProjectObject::IsExternalTask()
{
    // The version is tested first, so the member is not asked for before Microsoft Project 98;
    // there a task counts as not external.
    return m_version >= PlanVersion::Project98 && GetBoolMember(TaskMember::ExternalTask);
}

QString CMSProjectObject::GetUniqueIdPredecessors()
{
    return GetTextMember(GetTaskFieldDispid(m_version, FieldId::UniqueIdPredecessors));
}

QString CMSProjectObject::GetUniqueIdSuccessors()
{
    return GetTextMember(GetTaskFieldDispid(m_version, FieldId::UniqueIdSuccessors));
}

QString CMSProjectObject::GetConstraintTypeText()
{
    return GetFieldDisplayText(FieldId::ConstraintType);
}

int CMSProjectObject::GetSyncNumber()
{
    return GetIntMember(Pick(TaskMember::SyncNumber));
}

bool CMSProjectObject::SetFieldValue(int field, const CVariant& value)
{
    const DispId member = GetTaskFieldDispid(m_version, field);
    if (member == 0)
        return false;
    CVariant put = value;
    // Microsoft Project counts the accrual kinds from 1, the program from 0.
    if (field == FieldId::FixedCostAccrual) {
        // Only the two integer types are shifted, so the program's 0 goes out as 1; a value of
        // another type is put as it came. GetFieldInt takes the 1 off again when reading.
        if (value.Type() == VariantType::I4)
            put = CVariant::FromI4(value.I4() + 1);
        else if (value.Type() == VariantType::I2)
            put = CVariant::FromI2(static_cast<qint16>(value.I2() + 1));
    }
    const bool taken = Put(member, put, true);
    // From Microsoft Project 2000 on a cost put once may be recalculated
    // away; the second put makes it stay.
    if (taken && field == FieldId::Cost && m_version >= PlanVersion::Project2000)
        Put(member, put, true);
    // The answer is that of the first put, whatever became of the second one for a cost.
    return taken;
}

QString CMSProjectObject::GetFieldText(int field)
{
    // A status is asked for as the text Microsoft Project shows, not as the member's own value.
    if (field == FieldId::Status)
        return GetFieldDisplayText(field);
    const DispId member = GetTaskFieldDispid(m_version, field);
    return member == 0 ? QString() : GetTextMember(member, true);
}

// Asks the plan for a field's text by number. Before Microsoft Project 98 that number is the
// program's own field number, up to kLastLegacyTaskField; from 98 on it is the field's member id.
// A field outside either range gives an empty text without a call.
QString CMSProjectObject::GetFieldDisplayText(int field)
{
    qint32 id = 0;
    if (m_version < PlanVersion::Project98) {
        if (field > kLastLegacyTaskField)
            return {};
        id = field;
    } else {
        id = GetTaskFieldDispid(m_version, field);
        if (id == 0)
            return {};
    }
    return Call(Pick(TaskMember::FieldText), true, {CVariant::FromI4(id)}).Text();
}

qint32 CMSProjectObject::GetFieldInt(int field)
{
    const DispId member = GetTaskFieldDispid(m_version, field);
    // Priority from Microsoft Project 2000 on is answered with 0 without a call, just like a field
    // without a member, so a caller cannot take this 0 for the plan's value.
    if (member == 0 || (field == FieldId::Priority && m_version >= PlanVersion::Project2000))
        return 0;
    const qint32 value = GetIntMember(member, true);
    return field == FieldId::FixedCostAccrual ? value - 1 : value;
}

bool CMSProjectObject::GetFieldFlag(int field)
{
    const DispId member = GetTaskFieldDispid(m_version, field);
    if (member == 0)
        return false;
    const CVariant value = Get(member, true);
    // A true Boolean is taken as it is; with another type the flag counts as set when its integer
    // value is not 0.
    return value.Type() == VariantType::Bool ? value.Bool() : VariantInteger(value) != 0;
}

double CMSProjectObject::GetFieldNumber(int field)
{
    const DispId member = GetTaskFieldDispid(m_version, field);
    if (member == 0)
        return 0.0;
    CVariant value = Get(member, true);
    CVariant widened;
    // A double needs no conversion. Otherwise text and absent values are turned down before
    // ChangeVariantType is tried, so an integer 12 is widened to 12.0 while the text "12" gives
    // 0.0.
    if (value.Type() != VariantType::Double && !(value.Type() != VariantType::Text && !value.IsAbsent() &&
                                                 ChangeVariantType(value, VariantType::Double, widened).Ok()))
        return 0.0;
    return value.Type() == VariantType::Double ? value.Double() : widened.Double();
}

COleCurrency CMSProjectObject::GetFieldCurrency(int field)
{
    const DispId member = GetTaskFieldDispid(m_version, field);
    if (member == 0)
        return {};
    const CVariant value = Get(member, true);
    // Currency is taken directly and a double is converted below; every other type falls through
    // to the default currency value at the end.
    if (value.Type() == VariantType::Currency)
        return value.Currency();
    if (value.Type() == VariantType::Double) {
        CVariant currency;
        if (ChangeVariantType(value, VariantType::Currency, currency).Ok())
            return currency.Currency();
    }
    return {};
}

COleDateTime CMSProjectObject::GetFieldDate(int field)
{
    const DispId member = GetTaskFieldDispid(m_version, field);
    if (member == 0)
        return COleDateTime::Null();
    const CVariant value = Get(member, true);
    // Only a real date is accepted: a date that arrives as text gives the null date, with no
    // attempt to parse it.
    return value.Type() == VariantType::Date ? value.Date() : COleDateTime::Null();
}

int CMSProjectObject::GetResourceUniqueId()
{
    return GetIntMember(Pick(ResourceMember::UniqueId));
}

QString CMSProjectObject::GetResourceName()
{
    return GetTextMember(Pick(ResourceMember::Name));
}

QString CMSProjectObject::GetResourceInitials()
{
    return GetTextMember(Pick(ResourceMember::Initials));
}

QString CMSProjectObject::GetResourceGroup()
{
    return GetTextMember(Pick(ResourceMember::Group));
}

bool CMSProjectObject::SetResourceName(const QString& value)
{
    return PutTextMember(Pick(ResourceMember::Name), value);
}

bool CMSProjectObject::SetResourceInitials(const QString& value)
{
    return PutTextMember(Pick(ResourceMember::Initials), value);
}

bool CMSProjectObject::SetResourceGroup(const QString& value)
{
    return PutTextMember(Pick(ResourceMember::Group), value);
}

bool CMSProjectObject::DeleteResource()
{
    return CallMember(Pick(ResourceMember::Delete), false);
}

bool CMSProjectObject::ResetCalendar()
{
    return CallMember(Pick(CalendarMember::Reset), true);
}

DispatchPtr CMSProjectObject::GetWeekday(int day)
{
    CMSProjectObject weekdays(GetObjectMember(Pick(CalendarMember::Weekdays)), m_version);
    if (!weekdays.IsAttached())
        return nullptr;
    DispatchPtr weekday = weekdays.GetObjectMember(CollectionMember::Item, false, {CVariant::FromI4(day)});
    // The temporary driver of the weekdays collection would take its failure along when it goes
    // out of scope, so the failure is handed on here. One that this object already holds is kept,
    // because the first failure is the one to report.
    if (weekdays.Failed() && m_failure.Ok())
        m_failure = weekdays.Failure();
    return weekday;
}

DispatchPtr CMSProjectObject::GetPeriod(const COleDateTime& date)
{
    if (m_version < PlanVersion::Project98) {
        // Microsoft Project 4 takes the date as text.
        CVariant text;
        ChangeVariantType(CVariant::FromDate(date), VariantType::Text, text);
        return Call(CalendarMember::Period.legacy, true, {text}).Dispatch();
    }
    return Call(CalendarMember::Period.newer, true, {CVariant::FromDate(date)}).Dispatch();
}

namespace {

// Index 0 is the working flag and 1 to 3 are the shifts. Before Microsoft Project 98 weekdays and
// periods have separate id tables; from 98 on they share one and isWeekday makes no difference.
DispId DayMemberOf(PlanVersion version, bool isWeekday, int index)
{
    if (version >= PlanVersion::Project98)
        return DayMember::Newer[index];
    return isWeekday ? DayMember::LegacyWeekday[index] : DayMember::LegacyPeriod[index];
}

} // namespace

bool CMSProjectObject::GetWorking(bool isWeekday)
{
    return GetBoolMember(DayMemberOf(m_version, isWeekday, 0));
}

bool CMSProjectObject::SetWorking(bool working, bool isWeekday)
{
    return PutBoolMember(DayMemberOf(m_version, isWeekday, 0), working);
}

DispatchPtr CMSProjectObject::GetShift(int shift, bool isWeekday)
{
    // The range is checked here because DayMemberOf indexes its table unchecked; a shift of 0
    // would also reach the working flag instead of a shift.
    if (shift < 1 || shift > 3)
        return nullptr;
    return GetObjectMember(DayMemberOf(m_version, isWeekday, shift));
}

bool CMSProjectObject::ResetShift()
{
    return CallMember(Pick(ShiftMember::Reset), false);
}

// The value is handed out as a raw variant because it may be a text or a date; ReadDay deals with
// both.
CVariant CMSProjectObject::GetShiftStart()
{
    return Get(Pick(ShiftMember::Start));
}

CVariant CMSProjectObject::GetShiftFinish()
{
    return Get(Pick(ShiftMember::Finish));
}

bool CMSProjectObject::SetShiftStart(const COleDateTime& time)
{
    return Put(Pick(ShiftMember::Start), CVariant::FromDate(time));
}

bool CMSProjectObject::SetShiftFinish(const COleDateTime& time)
{
    return Put(Pick(ShiftMember::Finish), CVariant::FromDate(time));
}

// Entries 0 and 1 of times belong to shift 1, 2 and 3 to shift 2, and 4 and 5 to shift 3. With
// count 4 the third shift has first = 4, and since 4 < 6 it is reset and gets no times.
void WriteDay(CMSProjectObject& day, bool working, const COleDateTime* times, int count, bool isWeekday)
{
    day.SetWorking(working, isWeekday);
    if (!times || count < 2)
        return;
    // Everything after the flag is one guarded run: the first refusal ends it.
    for (int shift = 1; shift <= 3; ++shift) {
        CMSProjectObject object(day.GetShift(shift, isWeekday), day.Version());
        // The reset stands ahead of the checks on the pair, so a shift with no pair or with an
        // invalid time is still reset.
        if (!object.IsAttached() || !object.ResetShift())
            return;
        const int first = (shift - 1) * 2;
        if (count < first + 2)
            continue;
        // An invalid start or finish drops the whole pair but lets the later shifts go on, unlike
        // a refusal by the object, which ends the run.
        if (!times[first].IsValid() || !times[first + 1].IsValid())
            continue;
        if (!object.SetShiftStart(times[first]) || !object.SetShiftFinish(times[first + 1]))
            return;
    }
}

// Overwrites only the entries it gets a text or a date for. On a day that is not working, or after
// a shift that cannot be reached, the caller's texts stay as they were, so they should be preset.
void ReadDay(CMSProjectObject& day, bool& working, QStringList& texts, bool isWeekday)
{
    working = day.GetWorking(isWeekday);
    if (!working)
        return;
    const CDateTimeFormat format;
    auto textOf = [&format](const CVariant& value, QString& text) {
        if (value.Type() == VariantType::Text)
            text = value.Text();
        else if (value.Type() == VariantType::Date)
            text = format.FormatDateTime(value.Date(), kTimeOfDayFormat);
    };
    // A shift is read only when both its entries exist: with five texts, shifts 1 and 2 are read
    // and the loop ends before shift 3, which needs six.
    for (int shift = 1; shift <= 3 && texts.size() >= shift * 2; ++shift) {
        CMSProjectObject object(day.GetShift(shift, isWeekday), day.Version());
        if (!object.IsAttached())
            return;
        textOf(object.GetShiftStart(), texts[(shift - 1) * 2]);
        textOf(object.GetShiftFinish(), texts[(shift - 1) * 2 + 1]);
    }
}

void ReadResources(CMSProjectObject& collection, CResourceTable& table)
{
    table.RemoveAll();
    const int count = collection.Count();
    for (int position = 1; position <= count; ++position) {
        CMSProjectObject resource(collection.Item(position), collection.Version());
        // A position without an object is passed over but still counted, so the number stored with
        // each resource stays its position in the collection: if 3 is empty, the next row is
        // stored as 4.
        if (!resource.IsAttached())
            continue;
        table.Add(position, resource.GetResourceUniqueId(), resource.GetResourceName(),
                  resource.GetResourceInitials(), resource.GetResourceGroup());
    }
}

int AddResource(CMSProjectObject& collection, int id, const QString& name, const QString& initials,
                const QString& group)
{
    CMSProjectObject resource(collection.AddResourceObject(name, id), collection.Version());
    if (!resource.IsAttached())
        return 0;
    // The name went along with the creation; initials and group need a put of their own, and empty
    // ones are not sent.
    if (!initials.isEmpty())
        resource.SetResourceInitials(initials);
    if (!group.isEmpty())
        resource.SetResourceGroup(group);
    return resource.GetResourceUniqueId();
}

bool UpdateResource(CMSProjectObject& collection, int number, const QString& name, const QString& initials,
                    const QString& group)
{
    CMSProjectObject resource(collection.InvokeItem(number), collection.Version());
    if (!resource.IsAttached())
        return false;
    if (!name.isEmpty())
        resource.SetResourceName(name);
    if (!initials.isEmpty())
        resource.SetResourceInitials(initials);
    if (!group.isEmpty())
        resource.SetResourceGroup(group);
    // True tells that the resource was found; what the single puts answered does not enter into
    // it.
    return true;
}

void DeleteResource(CMSProjectObject& collection, int number)
{
    CMSProjectObject resource(collection.InvokeItem(number), collection.Version());
    if (resource.IsAttached())
        resource.DeleteResource();
}

bool WriteResources(CMSProjectObject& collection, const CResourceTable& table)
{
    // Every row is added as a new resource, with no search for one that the collection already
    // holds.
    for (const CResourceTable::SResource& resource : table.Resources())
        AddResource(collection, resource.id, resource.name, resource.initials, resource.group);
    return true;
}
