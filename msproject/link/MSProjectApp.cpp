#include "msproject/link/MSProjectApp.h"

#include "msproject/link/ExchangeFields.h"

#include "platform/InstalledService.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "platform/automation/ObjectRegistry.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <functional>

namespace {

struct SVersionRow
{
    const char* displayName;
    const char* version;
    const char* applicationProgId;
    const char* projectProgId;
};

const std::array<SVersionRow, kMSProjectVersionCount> kVersions = {{
    {"", "", "MSProject.Application.8", "MSProject.Project.8"},
    {"Microsoft Project 4", "4.0", "MSProject.Application.4", "MSProject.Project.4"},
    {"Microsoft Project 4.1 (Project 95)", "4.1", "MSProject.Application.4_1", "MSProject.Project.4_1"},
    {"Microsoft Project 98", "8.0", "MSProject.Application.8", "MSProject.Project.8"},
    {"Microsoft Project 2000", "9.0", "MSProject.Application.9", "MSProject.Project.9"},
    {"Microsoft Project 2002", "10.0", "MSProject.Application.10", "MSProject.Project.9"},
    // A second 2003 row: never installed nor running, reached only when an
    // instance reports "11.0b" itself.
    {"Microsoft Project 2003", "11.0b", "MSProject.Application.10", "MSProject.Project.9"},
    {"Microsoft Project 2003", "11.0", "MSProject.Application.11", "MSProject.Project.9"},
    {"Microsoft Project 2007", "12.0", "MSProject.Application.12", "MSProject.Project.9"},
}};

constexpr int kSecond2003 = 6;

bool InRange(int index)
{
    return index >= 0 && index < kMSProjectVersionCount;
}

// Application members the driver itself calls.
constexpr DispId kProjects = 0x1388, kVisible = 0x138E, kVersion = 0x139C, kServerState = 0x13AE;
constexpr DispId kAlertsLegacy = 0x1424, kAlerts = 0x1425;
constexpr DispId kCount = 0xFFF5, kItem = 0, kProjectName = 42, kProjectActivate = 13;
constexpr DispId kOpenPlanFullName = 0, kOpenPlanFullNameLegacy = 3;

class CNoVersionList : public CVersionListDialog
{
public:
    int ChooseVersion(const QStringList&, int) override { return -1; }
};

CInstalledService<CVersionListDialog, CNoVersionList> g_versionList;

} // namespace

QString GetMSProjectDisplayName(int index)
{
    return QString::fromLatin1(kVersions[static_cast<size_t>(InRange(index) ? index : 0)].displayName);
}

QString GetMSProjectVersionName(int index)
{
    return InRange(index) ? QString::fromLatin1(kVersions[static_cast<size_t>(index)].version) : QString();
}

int VersionIndexFromString(const QString& text)
{
    for (int i = 1; i < kMSProjectVersionCount; ++i) {
        if (text == QLatin1String(kVersions[static_cast<size_t>(i)].version))
            return i;
    }
    return 0;
}

QString GetMSProjectApplicationProgId(int index)
{
    return QString::fromLatin1(kVersions[static_cast<size_t>(InRange(index) ? index : 0)].applicationProgId);
}

QString GetMSProjectProjectProgId(int index)
{
    return QString::fromLatin1(kVersions[static_cast<size_t>(InRange(index) ? index : 0)].projectProgId);
}

bool IsVersionInstalled(int index)
{
    if (!InRange(index) || index == kSecond2003)
        return false;
    // The automation layer's registry stands for the system's class
    // registrations: a version is installed when its application class is.
    return AutomationRegistry().IsInstalled(GetMSProjectApplicationProgId(index));
}

int IsVersionRunning(int index)
{
    if (!InRange(index) || index == kSecond2003)
        return 0;
    CMSProjectApp app;
    if (!app.AttachRunning(GetMSProjectApplicationProgId(index)))
        return 0;
    app.ReadVersion();
    const int answered = app.VersionIndex();
    app.Release();
    if (answered < 0)
        return 2;
    return answered == index ? 1 : 0;
}

int PickInstalledVersion(int preferred, bool serverProject)
{
    std::vector<int> order;
    switch (preferred) {
    case 0:
        order = {0, 2, 3};
        break;
    case 1:
        order = {1, 2, 3};
        break;
    case 2:
        order = {2, 3};
        break;
    case 3:
        order = {3, 4, 8, 7, 6, 5};
        break;
    case 4:
        order = {4, 8, 7, 6, 5, 3};
        break;
    case 5:
        order = {5, 8, 7, 6};
        break;
    case 6:
        order = {6, 8, 7, 5};
        break;
    case 7:
        order = {7, 8, 6, 5};
        break;
    case 8:
        order = {8};
        break;
    default:
        return preferred;
    }
    // Project Server plans need a version that knows Project Server.
    if (preferred >= 5 && preferred <= 7 && !serverProject)
        order.insert(order.end(), {4, 3});
    for (const int index : order) {
        if (IsVersionInstalled(index))
            return index;
    }
    return preferred;
}

CVersionListDialog& VersionListDialog()
{
    return g_versionList.Get();
}

CVersionListDialog* SetVersionListDialog(CVersionListDialog* dialog)
{
    return g_versionList.Install(dialog);
}

int SelectVersionFromList(const std::vector<int>& indexes)
{
    if (indexes.empty())
        return -1;
    if (indexes.size() == 1)
        return indexes.front();
    QStringList names;
    for (const int index : indexes)
        names << GetMSProjectDisplayName(index);
    const int chosen = VersionListDialog().ChooseVersion(names, static_cast<int>(indexes.size()) - 1);
    return chosen >= 0 && chosen < static_cast<int>(indexes.size()) ? indexes[static_cast<size_t>(chosen)]
                                                                    : -1;
}

int ChooseMSProjectVersion(bool runningOnly)
{
    std::vector<int> versions;
    for (int index = 1; index < kMSProjectVersionCount; ++index) {
        if (IsVersionRunning(index) == 1)
            versions.push_back(index);
    }
    if (versions.empty()) {
        if (runningOnly)
            return -3;
        for (int index = 1; index < kMSProjectVersionCount; ++index) {
            if (IsVersionInstalled(index))
                versions.push_back(index);
        }
        if (versions.empty())
            return -2;
    }
    return SelectVersionFromList(versions);
}

bool ActivateMSProjectWindow()
{
    // The stand-in Microsoft Project has no window of its own to bring up.
    return false;
}

bool CMSProjectApp::AttachRunning(const QString& progId, SDispResult* error)
{
    Release();
    DispatchPtr object;
    const SDispResult r = AutomationRegistry().GetActiveObject(progId, object);
    if (!r.Ok() || !object) {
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
    if (!GetProperty(m_object.get(), kVersion, version).Ok()) {
        m_versionIndex = -1;
        return {};
    }
    m_versionIndex = VersionIndexFromString(version.Text());
    return version.Text();
}

bool CMSProjectApp::Connect(const QString& versionString)
{
    const QString progId = GetMSProjectApplicationProgId(VersionIndexFromString(versionString));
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
    if (m_versionIndex < 0) {
        UiServices().MessageBox(
            QStringLiteral(
                "Microsoft Project is not responding - it is probably showing a dialog box or in print "
                "preview.\n\nSwitch programs, correct the situation then return to Tessival to "
                "continue."),
            MB::OK);
        return false;
    }
    // Microsoft Project's own alerts stay off while the link works.
    PutProperty(m_object.get(), m_versionIndex < 3 ? kAlertsLegacy : kAlerts, CVariant::FromBool(false));
    // A hidden Microsoft Project would be shown minimised; the stand-in has
    // no window to show.
    CVariant visible;
    GetProperty(m_object.get(), kVisible, visible);
    return true;
}

bool CMSProjectApp::AttachProject(DispatchPtr project, int versionIndex)
{
    Release();
    m_versionIndex = versionIndex;
    m_isApplication = false;
    if (project) {
        m_object = std::move(project);
        return true;
    }
    DispatchPtr created;
    if (!AutomationRegistry().CreateObject(GetMSProjectProjectProgId(versionIndex), created).Ok() ||
        !created) {
        UiServices().MessageBox(QStringLiteral("unable to create MS Project project object"), MB::OK);
        return false;
    }
    m_object = std::move(created);
    return true;
}

bool CMSProjectApp::FindOpenProject(const QString& name, bool activate)
{
    return FindOpenPlanBy(
        kProjectName, [&name](const QString& text) { return text.compare(name, Qt::CaseInsensitive) == 0; },
        activate);
}

bool CMSProjectApp::FindOpenPlanFile(const QString& path, bool activate)
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    return FindOpenPlanBy(
        m_versionIndex < 3 ? kOpenPlanFullNameLegacy : kOpenPlanFullName,
        [&wanted](const QString& text) {
            return !text.isEmpty() &&
                   QFileInfo(text).absoluteFilePath().compare(wanted, Qt::CaseInsensitive) == 0;
        },
        activate);
}

bool CMSProjectApp::FindOpenPlanBy(DispId member, const std::function<bool(const QString&)>& matches,
                                   bool activate)
{
    CVariant projects;
    if (!GetProperty(m_object.get(), kProjects, projects).Ok() || !projects.Dispatch())
        return false;
    CVariant count;
    if (!GetProperty(projects.Dispatch().get(), kCount, count).Ok())
        return false;
    CVariant number;
    if (!ChangeVariantType(count, VariantType::I4, number).Ok())
        return false;
    for (qint32 i = 1; i <= number.I4(); ++i) {
        CVariant item;
        if (!GetProperty(projects.Dispatch().get(), kItem, item, {CVariant::FromI4(i)}).Ok() ||
            !item.Dispatch())
            continue;
        CMSProjectApp project;
        project.AttachProject(item.Dispatch(), m_versionIndex);
        CVariant text;
        GetProperty(project.Object(), member, text);
        if (!matches(text.Text()))
            continue;
        if (activate) {
            CVariant ignored;
            CallMethod(project.Object(), kProjectActivate, ignored);
        }
        return true;
    }
    return false;
}

bool CMSProjectApp::GetProjectServerState(int& a, int& b)
{
    if (m_versionIndex == 8) {
        a = b = 0;
        return true;
    }
    if (m_versionIndex < 5)
        return false;
    CVariant state;
    CVariant connection;
    if (!GetProperty(m_object.get(), kServerState, state).Ok() || !state.Dispatch() ||
        !GetProperty(state.Dispatch().get(), 2, connection).Ok() || !connection.Dispatch())
        return false;
    CVariant first;
    CVariant second;
    if (!GetProperty(connection.Dispatch().get(), 6, first).Ok() ||
        !GetProperty(connection.Dispatch().get(), 7, second).Ok())
        return false;
    a = first.I2();
    b = second.I2();
    return true;
}

void CMSProjectApp::Release()
{
    // Only the application object has the alerts switch.
    if (m_object && m_isApplication && m_versionIndex >= 0)
        PutProperty(m_object.get(), m_versionIndex < 3 ? kAlertsLegacy : kAlerts, CVariant::FromBool(true));
    m_object.reset();
    m_isApplication = false;
}

namespace {

constexpr DispId kCurrencySymbol = 0x13ED, kCurrencyPosition = 0x13EE, kCurrencyDigits = 0x13EF;
constexpr DispId kDurationUnits = 0x13F4, kWorkUnits = 0x13F5, kHoursPerDay = 0x13FD, kHoursPerWeek = 0x13FE;
constexpr DispId kDaysPerMonth = 0x1408, kDefaultStart = 0x13FB, kDefaultFinish = 0x1403;
constexpr DispId kScheduleFromStart = 0x0C, kCriticalSlack = 0x13F3, kMultipleCriticalPaths = 0x4A;
constexpr DispId kCalendar = 0x33, kResources = 0x02, kTasks = 0x01, kTaskCount = 0x28, kCurrentDate = 0x18;
constexpr DispId kComments = 0x0E;
// The work amounts answer in a kind the automation library converts first.
constexpr DispId kWorkFirst = 0x64, kWorkLast = 0x66;
constexpr int kCurrencySymbolLength = 7;

} // namespace

QString CMSProjectApp::GetProjectText(DispId member)
{
    QString text = GetTextMember(member);
    // Microsoft Project ends its comment lines with a bare carriage return.
    if (member == kComments)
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
    if (answer.Type() == VariantType::Date)
        value = answer.Date();
}

bool CMSProjectApp::SetProjectDate(DispId member, const COleDateTime& value)
{
    return Put(member, CVariant::FromDate(value));
}

bool CMSProjectApp::HasValidCurrentDate()
{
    COleDateTime date = COleDateTime::Null();
    GetProjectDate(kCurrentDate, date);
    return !date.IsNull();
}

qint32 CMSProjectApp::GetProjectInteger(DispId member)
{
    if (member >= kWorkFirst && member <= kWorkLast)
        return GetConvertedIntMember(member);
    return GetIntMember(member);
}

COleCurrency CMSProjectApp::GetProjectCurrency(DispId member)
{
    const CVariant answer = Get(member);
    CVariant currency;
    if (answer.IsAbsent() || !Check(ChangeVariantType(answer, VariantType::Currency, currency), false))
        return {};
    return currency.Currency();
}

QString CMSProjectApp::GetCurrencySymbol()
{
    return GetTextMember(kCurrencySymbol).left(kCurrencySymbolLength);
}

bool CMSProjectApp::SetCurrencySymbol(const QString& symbol)
{
    return PutTextMember(kCurrencySymbol, symbol);
}

int CMSProjectApp::GetCurrencyPosition()
{
    return GetIntMember(kCurrencyPosition);
}

bool CMSProjectApp::SetCurrencyPosition(int position)
{
    return Put(kCurrencyPosition, CVariant::FromI2(static_cast<qint16>(position)));
}

int CMSProjectApp::GetCurrencyDigits()
{
    return GetIntMember(kCurrencyDigits, true);
}

bool CMSProjectApp::SetCurrencyDigits(int digits)
{
    return Put(kCurrencyDigits, CVariant::FromI2(static_cast<qint16>(digits)), true);
}

namespace {

// From Microsoft Project 98 on the units are numbered 3, 5, 7, ... for the
// program's 0, 1, 2, ...
int UnitCodeFromAnswer(int versionIndex, int answer)
{
    return versionIndex < 3 ? answer : (answer - 3) / 2;
}

} // namespace

int CMSProjectApp::GetDefaultDurationUnits()
{
    return UnitCodeFromAnswer(m_versionIndex, GetIntMember(kDurationUnits));
}

int CMSProjectApp::GetDefaultWorkUnits()
{
    return UnitCodeFromAnswer(m_versionIndex, GetIntMember(kWorkUnits));
}

double CMSProjectApp::GetHoursPerDay()
{
    return Get(kHoursPerDay).Double();
}

bool CMSProjectApp::SetHoursPerDay(double hours)
{
    return Put(kHoursPerDay, CVariant::FromDouble(hours));
}

double CMSProjectApp::GetHoursPerWeek()
{
    return Get(kHoursPerWeek).Double();
}

bool CMSProjectApp::SetHoursPerWeek(double hours)
{
    return Put(kHoursPerWeek, CVariant::FromDouble(hours));
}

void CMSProjectApp::GetDaysPerMonth(int& value)
{
    if (m_versionIndex < 4)
        return;
    const CVariant answer = Get(kDaysPerMonth, true);
    if (answer.Type() == VariantType::I2 || answer.Type() == VariantType::I4)
        value = VariantInteger(answer);
}

bool CMSProjectApp::SetDaysPerMonth(double days)
{
    if (m_versionIndex < 4)
        return false;
    return Put(kDaysPerMonth, CVariant::FromI2(static_cast<qint16>(days + 0.5)), true);
}

void CMSProjectApp::GetDefaultStartTime(COleDateTime& value)
{
    GetProjectDate(kDefaultStart, value);
}

bool CMSProjectApp::SetDefaultStartTime(const COleDateTime& value)
{
    return Put(kDefaultStart, CVariant::FromDate(value));
}

void CMSProjectApp::GetDefaultFinishTime(COleDateTime& value)
{
    GetProjectDate(kDefaultFinish, value);
}

bool CMSProjectApp::SetDefaultFinishTime(const COleDateTime& value)
{
    return Put(kDefaultFinish, CVariant::FromDate(value));
}

bool CMSProjectApp::GetScheduleFromStart()
{
    return GetBoolMember(kScheduleFromStart);
}

bool CMSProjectApp::SetScheduleFromStart(bool value)
{
    return PutBoolMember(kScheduleFromStart, value);
}

qint32 CMSProjectApp::GetCriticalSlack()
{
    return GetIntMember(kCriticalSlack);
}

bool CMSProjectApp::SetCriticalSlack(qint32 days)
{
    return Put(kCriticalSlack, CVariant::FromI4(days));
}

bool CMSProjectApp::GetMultipleCriticalPaths()
{
    return m_versionIndex >= 3 && GetBoolMember(kMultipleCriticalPaths);
}

bool CMSProjectApp::SetMultipleCriticalPaths(bool value)
{
    return m_versionIndex >= 3 && PutBoolMember(kMultipleCriticalPaths, value);
}

DispatchPtr CMSProjectApp::GetCalendar()
{
    return GetObjectMember(kCalendar, true);
}

DispatchPtr CMSProjectApp::GetResources()
{
    return GetObjectMember(kResources);
}

DispatchPtr CMSProjectApp::GetTasks()
{
    return GetObjectMember(kTasks);
}

int CMSProjectApp::GetTaskCountPlusOne()
{
    return GetIntMember(kTaskCount) + 1;
}

bool CMSProjectApp::GetBoolFromVersion5(DispId member)
{
    return m_versionIndex >= 5 && GetBoolMember(member, true);
}

qint32 CMSProjectApp::GetIntFromVersion5(DispId member)
{
    return m_versionIndex >= 5 ? GetIntMember(member, true) : 0;
}
