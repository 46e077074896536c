/*
 * Finds, starts and talks to Microsoft Project through its automation objects. The functions at
 * the top settle which version to use, from those running or installed; a CMSProjectApp then wraps
 * either the application or one plan's project object, and m_isApplication tells which. Connect
 * attaches or starts the application, reads its version and turns its alerts off, and Release
 * turns them on again. The project getters and setters work on the wrapped object, and several
 * test m_version first, so the version has to be set before they are used.
 */
#include "msproject/link/MSProjectApp.h"

#include "msproject/fields/MemberIds.h"
#include "msproject/link/ExchangeFields.h"

#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "platform/automation/ObjectRegistry.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace {

// The dialog is a static inside a function, so it is made at first use and does not depend on the
// order in which other static objects are set up. Until SetVersionListDialog stores one it is
// empty.
VersionListDialog& Dialog()
{
    static VersionListDialog dialog;
    return dialog;
}

// The versions that fall back on each other, by preferred version: the
// first installed one stands in for the preferred one.
std::vector<PlanVersion> FallbackOrder(PlanVersion preferred)
{
    using V = PlanVersion;
    // Each list starts with the preferred version itself, so a substitute is taken only when that
    // one is not installed.
    switch (preferred) {
    case V::None:
        return {V::None, V::Project95, V::Project98};
    case V::Project4:
        return {V::Project4, V::Project95, V::Project98};
    case V::Project95:
        return {V::Project95, V::Project98};
    case V::Project98:
        return {V::Project98,   V::Project2000,  V::Project2007,
                V::Project2003, V::Project2003b, V::Project2002};
    case V::Project2000:
        return {V::Project2000,  V::Project2007, V::Project2003,
                V::Project2003b, V::Project2002, V::Project98};
    case V::Project2002:
        return {V::Project2002, V::Project2007, V::Project2003, V::Project2003b};
    case V::Project2003b:
        return {V::Project2003b, V::Project2007, V::Project2003, V::Project2002};
    case V::Project2003:
        return {V::Project2003, V::Project2007, V::Project2003b, V::Project2002};
    // This list names no substitute.
    case V::Project2007:
        return {V::Project2007};
    // An unanswered version gets the empty list, which makes PickInstalledVersion hand it back
    // unchanged.
    case V::Unanswered:
        break;
    }
    return {};
}

} // namespace

bool IsVersionInstalled(PlanVersion version)
{
    // Project2003b is never reported as installed, so its entries in the fallback lists are passed
    // over.
    if (!HasPlanVersionRow(version) || version == PlanVersion::Project2003b)
        return false;
    // The automation layer's registry stands for the system's class
    // registrations: a version is installed when its application class is.
    return AutomationRegistry().IsInstalled(GetMSProjectApplicationProgId(version));
}

VersionRunning IsVersionRunning(PlanVersion version)
{
    if (!HasPlanVersionRow(version) || version == PlanVersion::Project2003b)
        return VersionRunning::No;
    // This attaches to a running application and never starts one, so the question does not itself
    // bring a version up.
    CMSProjectApp app;
    if (!app.AttachRunning(GetMSProjectApplicationProgId(version)))
        return VersionRunning::No;
    app.ReadVersion();
    const PlanVersion answered = app.Version();
    app.Release();
    if (answered == PlanVersion::Unanswered)
        return VersionRunning::NotAnswering;
    // The attached application may give another version than the one asked for. If Project98 is
    // asked for and Project2000 answers, the result is No, so a program counts only under the
    // version it gives for itself.
    return answered == version ? VersionRunning::Yes : VersionRunning::No;
}

PlanVersion PickInstalledVersion(PlanVersion preferred, bool serverProject)
{
    // For Project2002 without a server the order becomes 2002, 2007, 2003, 2003b, 2000, 98. For a
    // server project it ends at 2003b.
    std::vector<PlanVersion> order = FallbackOrder(preferred);
    if (order.empty())
        return preferred;
    // Project Server plans need a version that knows Project Server.
    if (preferred >= PlanVersion::Project2002 && preferred <= PlanVersion::Project2003 && !serverProject)
        order.insert(order.end(), {PlanVersion::Project2000, PlanVersion::Project98});
    for (const PlanVersion version : order) {
        if (IsVersionInstalled(version))
            return version;
    }
    // With none of them installed the preferred version comes back, so the answer alone does not
    // prove that it is there.
    return preferred;
}

void SetVersionListDialog(VersionListDialog dialog)
{
    Dialog() = std::move(dialog);
}

std::optional<PlanVersion> SelectVersionFromList(const std::vector<PlanVersion>& versions)
{
    if (versions.empty())
        return std::nullopt;
    // A single candidate is taken without asking the user.
    if (versions.size() == 1)
        return versions.front();
    QStringList names;
    for (const PlanVersion version : versions)
        names << GetMSProjectDisplayName(version);
    // Without a dialog there is nobody to ask, and the choice counts as cancelled.
    if (!Dialog())
        return std::nullopt;
    // The dialog gets the names in the order of versions, so its answer can be used as an index
    // into that list. With three versions it is also passed 2, the index of the last.
    const int chosen = Dialog()(names, static_cast<int>(versions.size()) - 1);
    // An answer outside the list, such as -1, means that nothing was chosen.
    if (chosen < 0 || chosen >= static_cast<int>(versions.size()))
        return std::nullopt;
    return versions[static_cast<size_t>(chosen)];
}

SVersionChoice ChooseMSProjectVersion(bool runningOnly)
{
    using Failure = SVersionChoice::Failure;
    // A version that runs but does not answer is left out here, since only Yes counts.
    std::vector<PlanVersion> versions;
    for (const PlanVersion version : kKnownPlanVersions) {
        if (IsVersionRunning(version) == VersionRunning::Yes)
            versions.push_back(version);
    }
    // Installed versions are looked at only when none is running. With Project98 running and
    // Project2003 merely installed, the list holds Project98 alone and no dialog is shown.
    if (versions.empty()) {
        if (runningOnly)
            return {PlanVersion::None, Failure::NoneRunning};
        for (const PlanVersion version : kKnownPlanVersions) {
            if (IsVersionInstalled(version))
                versions.push_back(version);
        }
        if (versions.empty())
            return {PlanVersion::None, Failure::NoneInstalled};
    }
    const std::optional<PlanVersion> chosen = SelectVersionFromList(versions);
    if (!chosen)
        return {PlanVersion::None, Failure::Cancelled};
    return {*chosen, Failure::None};
}

bool ActivateMSProjectWindow()
{
    // The stand-in Microsoft Project has no window of its own to bring up.
    return false;
}

bool CMSProjectApp::AttachRunning(const QString& progId, SDispResult* error)
{
    // The old object goes first, so after a failed attach the wrapper is empty and does not still
    // hold the previous application.
    Release();
    DispatchPtr object;
    const SDispResult r = AutomationRegistry().GetActiveObject(progId, object);
    if (!r.Ok() || !object) {
        // The registry can report success and yet give no object. That case is turned into
        // NoObject, so a caller never finds an Ok result beside a false answer.
        if (error)
            *error = r.Ok() ? SDispResult{DispStatus::NoObject, {}} : r;
        return false;
    }
    m_object = std::move(object);
    m_isApplication = true;
    return true;
}

QString CMSProjectApp::ReadVersion()
{
    CVariant version;
    // A failed read is kept as Unanswered, which Connect and IsVersionRunning test afterwards and
    // which keeps Release from writing to the application.
    if (!GetProperty(m_object.get(), AppMember::Version, version).Ok()) {
        m_version = PlanVersion::Unanswered;
        return {};
    }
    m_version = PlanVersionFromString(version.Text());
    return version.Text();
}

bool CMSProjectApp::Connect(const QString& versionString)
{
    const QString progId = GetMSProjectApplicationProgId(PlanVersionFromString(versionString));
    // A running application is preferred to a new one. When attaching fails m_object is already
    // empty, so the started object can simply take its place.
    if (!AttachRunning(progId)) {
        DispatchPtr started;
        if (!AutomationRegistry().CreateObject(progId, started).Ok() || !started) {
            UiServices().MessageBox(LoadResourceString(StringId::UnableToStartMSProject), MB::OK);
            return false;
        }
        m_object = std::move(started);
        m_isApplication = true;
    }
    ReadVersion();
    // The object stays attached after this failure. The alerts have not been switched off yet, and
    // Release leaves them alone while the version is Unanswered.
    if (m_version == PlanVersion::Unanswered) {
        UiServices().MessageBox(
            QStringLiteral(
                "Microsoft Project is not responding - it is probably showing a dialog box or in print "
                "preview.\n\nSwitch programs, correct the situation then return to Tessival to "
                "continue."),
            MB::OK);
        return false;
    }
    // Microsoft Project's own alerts stay off while the link works.
    PutProperty(m_object.get(), Pick(AppMember::DisplayAlerts), CVariant::FromBool(false));
    // A hidden Microsoft Project would be shown minimised; the stand-in has
    // no window to show.
    CVariant visible;
    GetProperty(m_object.get(), AppMember::Visible, visible);
    return true;
}

bool CMSProjectApp::AttachProject(DispatchPtr project, PlanVersion version)
{
    // Release has to run before the new version is stored, because it decides by the old object's
    // version and kind whether to turn the alerts on again.
    Release();
    m_version = version;
    m_isApplication = false;
    if (project) {
        m_object = std::move(project);
        return true;
    }
    DispatchPtr created;
    // Without a project from the caller a new project object of the given version is created.
    if (!AutomationRegistry().CreateObject(GetMSProjectProjectProgId(version), created).Ok() || !created) {
        UiServices().MessageBox(QStringLiteral("unable to create MS Project project object"), MB::OK);
        return false;
    }
    m_object = std::move(created);
    return true;
}

bool CMSProjectApp::FindOpenProject(const QString& name, bool activate)
{
    return FindOpenPlanBy(
        ProjectMember::Name,
        [&name](const QString& text) { return text.compare(name, Qt::CaseInsensitive) == 0; }, activate);
}

bool CMSProjectApp::FindOpenPlanFile(const QString& path, bool activate)
{
    // Both paths are made absolute before they are compared, so a relative path matches the full
    // name of the same file. A relative path is resolved against the program's current directory.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    return FindOpenPlanBy(
        Pick(ProjectMember::FullName),
        [&wanted](const QString& text) {
            // A plan that gives no full name never matches, even if the path looked for is empty
            // too. Upper and lower case count as the same.
            return !text.isEmpty() &&
                   QFileInfo(text).absoluteFilePath().compare(wanted, Qt::CaseInsensitive) == 0;
        },
        activate);
}

bool CMSProjectApp::FindOpenPlanBy(DispId member, const std::function<bool(const QString&)>& matches,
                                   bool activate)
{
    CVariant projects;
    if (!GetProperty(m_object.get(), AppMember::Projects, projects).Ok() || !projects.Dispatch())
        return false;
    CVariant count;
    if (!GetProperty(projects.Dispatch().get(), CollectionMember::Count, count).Ok())
        return false;
    CVariant number;
    // The count is brought to one integer type first, whichever type the answer came in.
    if (!ChangeVariantType(count, VariantType::I4, number).Ok())
        return false;
    // The collection counts from 1, so the last index is the count itself. An item that cannot be
    // read is passed over and the search goes on.
    for (qint32 i = 1; i <= number.I4(); ++i) {
        CVariant item;
        if (!GetProperty(projects.Dispatch().get(), CollectionMember::Item, item, {CVariant::FromI4(i)})
                 .Ok() ||
            !item.Dispatch())
            continue;
        CMSProjectApp project;
        // The item is wrapped as a project and not as an application, so releasing it does not
        // touch the alerts. It takes over this object's version, as none is read from it.
        project.AttachProject(item.Dispatch(), m_version);
        CVariant text;
        GetProperty(project.Object(), member, text);
        if (!matches(text.Text()))
            continue;
        // Whether activating worked does not change the answer: true means that the plan was
        // found.
        if (activate) {
            CVariant ignored;
            CallMethod(project.Object(), ProjectMember::Activate, ignored);
        }
        return true;
    }
    return false;
}

bool CMSProjectApp::GetProjectServerState(int& a, int& b)
{
    // For this version the answer is 0 and 0 without asking the application.
    if (m_version == PlanVersion::Project2007) {
        a = b = 0;
        return true;
    }
    if (m_version < PlanVersion::Project2002)
        return false;
    CVariant state;
    CVariant connection;
    // The way leads from the application to its server state and on to the connection. Each step
    // needs the object of the step before, so the first one missing ends the call.
    if (!GetProperty(m_object.get(), AppMember::ServerState, state).Ok() || !state.Dispatch() ||
        !GetProperty(state.Dispatch().get(), ServerStateMember::Connection, connection).Ok() ||
        !connection.Dispatch())
        return false;
    CVariant first;
    CVariant second;
    if (!GetProperty(connection.Dispatch().get(), ServerStateMember::Mode, first).Ok() ||
        !GetProperty(connection.Dispatch().get(), ServerStateMember::Online, second).Ok())
        return false;
    // Both values are stored only after both reads have worked, so on failure the caller's a and b
    // stay as they were.
    a = first.I2();
    b = second.I2();
    return true;
}

// The alerts must be put back while the object is still held, so this comes before the reset.
// m_version is kept and can still be read afterwards. A second call finds no object and writes
// nothing.
void CMSProjectApp::Release()
{
    // Only the application object has the alerts switch.
    if (m_object && m_isApplication && m_version != PlanVersion::Unanswered)
        PutProperty(m_object.get(), Pick(AppMember::DisplayAlerts), CVariant::FromBool(true));
    m_object.reset();
    m_isApplication = false;
}

namespace {

// GetCurrencySymbol cuts longer symbols to this length: one of nine characters comes back as its
// first seven. SetCurrencySymbol does not cut.
constexpr int kCurrencySymbolLength = 7;

} // namespace

QString CMSProjectApp::GetProjectText(DispId member)
{
    QString text = GetTextMember(member);
    // Microsoft Project ends its comment lines with a bare carriage return.
    if (member == ProjectMember::Comments)
        NormaliseLineBreaks(text);
    return text;
}

bool CMSProjectApp::SetProjectText(DispId member, const QString& value)
{
    return PutTextMember(member, value);
}

void CMSProjectApp::GetProjectDate(DispId member, COleDateTime& value)
{
    const CVariant answer = Get(member);
    // An answer that is not a date leaves value untouched, so the caller sets it beforehand to
    // what should hold in that case.
    if (answer.Type() == VariantType::Date)
        value = answer.Date();
}

bool CMSProjectApp::SetProjectDate(DispId member, const COleDateTime& value)
{
    return Put(member, CVariant::FromDate(value));
}

bool CMSProjectApp::HasValidCurrentDate()
{
    // The date starts as null because GetProjectDate changes it only for a real date; what is
    // still null afterwards was not answered with one.
    COleDateTime date = COleDateTime::Null();
    GetProjectDate(ProjectMember::CurrentDate, date);
    return !date.IsNull();
}

qint32 CMSProjectApp::GetProjectInteger(DispId member)
{
    // Members from WorkFirst to WorkLast, both included, are read with a conversion. The test
    // relies on the ids in that range all being work values, so a new id between them would be
    // converted as well.
    if (member >= ProjectMember::WorkFirst && member <= ProjectMember::WorkLast)
        return GetConvertedIntMember(member);
    return GetIntMember(member);
}

COleCurrency CMSProjectApp::GetProjectCurrency(DispId member)
{
    const CVariant answer = Get(member);
    CVariant currency;
    // The absent answer is tested first, so no conversion is tried on it. A failed conversion
    // gives the same default currency.
    if (answer.IsAbsent() || !Check(ChangeVariantType(answer, VariantType::Currency, currency), false))
        return {};
    return currency.Currency();
}

QString CMSProjectApp::GetCurrencySymbol()
{
    return GetTextMember(ProjectMember::CurrencySymbol).left(kCurrencySymbolLength);
}

bool CMSProjectApp::SetCurrencySymbol(const QString& symbol)
{
    return PutTextMember(ProjectMember::CurrencySymbol, symbol);
}

int CMSProjectApp::GetCurrencyPosition()
{
    return GetIntMember(ProjectMember::CurrencyPosition);
}

bool CMSProjectApp::SetCurrencyPosition(int position)
{
    return Put(ProjectMember::CurrencyPosition, CVariant::FromI2(static_cast<qint16>(position)));
}

int CMSProjectApp::GetCurrencyDigits()
{
    return GetIntMember(ProjectMember::CurrencyDigits, true);
}

bool CMSProjectApp::SetCurrencyDigits(int digits)
{
    return Put(ProjectMember::CurrencyDigits, CVariant::FromI2(static_cast<qint16>(digits)), true);
}

namespace {

// From Microsoft Project 98 on the units are numbered 3, 5, 7, ... for the
// program's 0, 1, 2, ...
int UnitCodeFromAnswer(PlanVersion version, int answer)
{
    // From Project98 on, 3 gives 0, 5 gives 1 and 7 gives (7 - 3) / 2 = 2. The division drops the
    // remainder, so 8 also gives 2.
    return version < PlanVersion::Project98 ? answer : (answer - 3) / 2;
}

} // namespace

int CMSProjectApp::GetDefaultDurationUnits()
{
    return UnitCodeFromAnswer(m_version, GetIntMember(ProjectMember::DurationUnits));
}

int CMSProjectApp::GetDefaultWorkUnits()
{
    return UnitCodeFromAnswer(m_version, GetIntMember(ProjectMember::WorkUnits));
}

double CMSProjectApp::GetHoursPerDay()
{
    return Get(ProjectMember::HoursPerDay).Double();
}

bool CMSProjectApp::SetHoursPerDay(double hours)
{
    return Put(ProjectMember::HoursPerDay, CVariant::FromDouble(hours));
}

double CMSProjectApp::GetHoursPerWeek()
{
    return Get(ProjectMember::HoursPerWeek).Double();
}

bool CMSProjectApp::SetHoursPerWeek(double hours)
{
    return Put(ProjectMember::HoursPerWeek, CVariant::FromDouble(hours));
}

void CMSProjectApp::GetDaysPerMonth(int& value)
{
    // Versions before Project2000 are not asked, and value keeps what the caller put there.
    if (m_version < PlanVersion::Project2000)
        return;
    const CVariant answer = Get(ProjectMember::DaysPerMonth, true);
    // Only the two integer types are taken; with any other answer the caller's value stays.
    if (answer.Type() == VariantType::I2 || answer.Type() == VariantType::I4)
        value = VariantInteger(answer);
}

bool CMSProjectApp::SetDaysPerMonth(double days)
{
    if (m_version < PlanVersion::Project2000)
        return false;
    // Adding 0.5 before the cast rounds to the nearest whole day for values from 0 up: 20.4
    // becomes 20 and 20.5 becomes 21.
    return Put(ProjectMember::DaysPerMonth, CVariant::FromI2(static_cast<qint16>(days + 0.5)), true);
}

void CMSProjectApp::GetDefaultStartTime(COleDateTime& value)
{
    // As with the other dates, value stays as it was when the answer is not a date.
    GetProjectDate(ProjectMember::DefaultStartTime, value);
}

bool CMSProjectApp::SetDefaultStartTime(const COleDateTime& value)
{
    return Put(ProjectMember::DefaultStartTime, CVariant::FromDate(value));
}

void CMSProjectApp::GetDefaultFinishTime(COleDateTime& value)
{
    GetProjectDate(ProjectMember::DefaultFinishTime, value);
}

bool CMSProjectApp::SetDefaultFinishTime(const COleDateTime& value)
{
    return Put(ProjectMember::DefaultFinishTime, CVariant::FromDate(value));
}

bool CMSProjectApp::GetScheduleFromStart()
{
    return GetBoolMember(ProjectMember::ScheduleFromStart);
}

bool CMSProjectApp::SetScheduleFromStart(bool value)
{
    return PutBoolMember(ProjectMember::ScheduleFromStart, value);
}

qint32 CMSProjectApp::GetCriticalSlack()
{
    return GetIntMember(ProjectMember::CriticalSlackLimit);
}

bool CMSProjectApp::SetCriticalSlack(qint32 days)
{
    return Put(ProjectMember::CriticalSlackLimit, CVariant::FromI4(days));
}

bool CMSProjectApp::GetMultipleCriticalPaths()
{
    // The version is tested first, so an older Microsoft Project is never asked for this member
    // and the answer is false.
    return m_version >= PlanVersion::Project98 && GetBoolMember(ProjectMember::MultipleCriticalPaths);
}

bool CMSProjectApp::SetMultipleCriticalPaths(bool value)
{
    // For versions before Project98 nothing is written and the result is false, the same as for a
    // write that failed.
    return m_version >= PlanVersion::Project98 && PutBoolMember(ProjectMember::MultipleCriticalPaths, value);
}

DispatchPtr CMSProjectApp::GetCalendar()
{
    return GetObjectMember(ProjectMember::Calendar, true);
}

DispatchPtr CMSProjectApp::GetResources()
{
    return GetObjectMember(ProjectMember::Resources);
}

DispatchPtr CMSProjectApp::GetTasks()
{
    return GetObjectMember(ProjectMember::Tasks);
}

int CMSProjectApp::GetTaskCountPlusOne()
{
    // A plan with 12 tasks gives 13.
    return GetIntMember(ProjectMember::TaskCount) + 1;
}

bool CMSProjectApp::GetBoolFromVersion5(DispId member)
{
    // The limit is Project2002, whatever number the method's name carries. Earlier versions give
    // false without being asked.
    return m_version >= PlanVersion::Project2002 && GetBoolMember(member, true);
}

qint32 CMSProjectApp::GetIntFromVersion5(DispId member)
{
    // For earlier versions the answer is 0, which a caller cannot tell from a 0 that was read.
    return m_version >= PlanVersion::Project2002 ? GetIntMember(member, true) : 0;
}
