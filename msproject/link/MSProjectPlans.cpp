#include "model/fields/FieldIds.h"
#include "model/fields/FieldTable.h"
#include "model/format/EnumWords.h"
#include "msproject/fields/TaskFieldDispids.h"
#include "msproject/link/ExchangeFields.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/MSProjectObject.h"
#include "platform/Profile.h"
#include "platform/RegistryKey.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "platform/automation/MessageFilter.h"

#include <QFile>

#include <map>
#include <optional>
#include <utility>

namespace {

// Application members.
constexpr DispId kActiveProject = 0x138A, kTaskWorkObject = 0x138B, kVisibleMember = 0x138E;
constexpr DispId kSelectionObject = 0x13A8, kSelectedTaskObject = 0x13A9, kFieldTitle = 0x13AF;
constexpr DispId kFourFieldsSetting = 0x13D5, kLegacyExportSetting = 0x1405;
constexpr DispId kSetupSetting98 = 0x142B, kSetupSetting = 0x1435;
constexpr DispId kFileNew = 0x65, kFileOpen = 0x66, kFileClose = 0x67, kFileSave = 0x6A, kFileSaveAs = 0x6B;
constexpr DispId kQuit = 0x72, kOrganizerCopy = 0x7F, kOrganizerDelete = 0x80, kOrganizerTransfer = 0x82;
constexpr DispId kViewEdit = 0x12F, kTableEdit = 0x193, kPrepareLongCall = 0x8E0, kViewApply = 0x2BD;
constexpr DispId kGotoTask = 0xD5, kFind = 0xD7, kFilterCompanion = 0x7E6, kFilterNext = 0x7F0;
constexpr DispId kFieldRename = 0x94A, kPlanOptions = 0x94C, kScreenUpdating = 0x13FA, kRowSetting = 0x1401;
// Project members.
constexpr DispId kProjectTasks = 1, kProjectCurrentView = 37, kInsertedProjects = 0x1777;
constexpr DispId kProjectFullName = 0, kProjectFullNameLegacy = 3;
// Whether the plan has no unsaved changes.
constexpr DispId kProjectSaved = 0x2E;
constexpr DispId kPlanCollectionCount = 0xFFF5, kPlanCollectionAdd = 0xFFF6;

constexpr int kNoGroup = 4, kUniqueIdName = 0, kSubprojectName = 1, kEqualsName = 2, kGreaterName = 3;

const QString kGlobalTemplate = QStringLiteral("global.mpt");
const QString kUpdateView = QStringLiteral("Quorvane Update View");

// The arguments of a call as a list, for members with long argument lists.
SDispResult CallWith(IDispatchObject* object, DispId member, const std::vector<CVariant>& args,
                     CVariant& result)
{
    return InvokeMember(object, member, InvokeKind::Method, args, result);
}

QString NotIntegratedText()
{
    return QStringLiteral("Tessival cannot fully integrate with this version of Microsoft Project.\n\n"
                          "Please contact Quorvane for assistance.");
}

} // namespace

QString MakeVersionedName(const QString& name, int versionIndex)
{
    // The second 2003 row shares the first one's components.
    return name + QLatin1Char(' ') + GetMSProjectVersionName(versionIndex == 6 ? 7 : versionIndex);
}

QString GetSetupPlanName(int versionIndex, bool remove)
{
    static const std::map<int, const char*> kSuffixes = {{2, "41"},   {3, "98"},   {4, "2000"}, {5, "2002"},
                                                         {6, "2003"}, {7, "2003"}, {8, "2007"}};
    const auto it = kSuffixes.find(versionIndex);
    if (it == kSuffixes.end())
        return {};
    return QLatin1String(remove ? "RemoveVOK" : "SetupVOK") + QLatin1String(it->second) +
           QLatin1String(".mpp");
}

QString GetMacroSecurityKey(int versionIndex)
{
    if (versionIndex < 4 || versionIndex > 8)
        return {};
    const QString office = GetMSProjectVersionName(versionIndex == 6 ? 7 : versionIndex);
    return QStringLiteral("Software\\Microsoft\\Office\\%1\\MS Project\\Security").arg(office);
}

DispatchPtr CMSProjectApp::GetActiveProject()
{
    return GetObjectMember(kActiveProject, true);
}

bool CMSProjectApp::IsVisible()
{
    return GetBoolMember(kVisibleMember, true);
}

QString CMSProjectApp::GetFieldTitleByNumber(qint32 number)
{
    return Call(kFieldTitle, true, {CVariant::FromI4(number)}).Text();
}

bool CMSProjectApp::GetSetting(DispId member)
{
    return GetBoolMember(member, true);
}

bool CMSProjectApp::SetSetting(DispId member, bool value)
{
    return PutBoolMember(member, value, true);
}

bool CMSProjectApp::NewPlan(bool flag)
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), kFileNew, ignored, {CVariant::FromBool(flag)}), true);
}

bool CMSProjectApp::CloseActivePlan(qint32 saveMode, bool noMacros)
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), kFileClose, ignored,
                            {CVariant::FromI4(saveMode), CVariant::FromBool(!noMacros)}),
                 true);
}

bool CMSProjectApp::QuitMSProject(qint32 saveMode)
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), kQuit, ignored, {CVariant::FromI4(saveMode)}), true);
}

bool CMSProjectApp::DeleteGlobalItem(qint32 kind, const QString& name)
{
    return DeletePlanItem(kGlobalTemplate, kind, name);
}

bool CMSProjectApp::DeletePlanItem(const QString& planName, qint32 kind, const QString& name)
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), kOrganizerDelete, ignored,
                            {CVariant::FromI4(kind), CVariant::FromText(planName), CVariant::FromText(name),
                             CVariant::FromBool(true)}),
                 true);
}

bool CMSProjectApp::CopyItemToGlobal(const QString& sourceFile, qint32 kind, const QString& name)
{
    DeleteGlobalItem(kind, name);
    CVariant ignored;
    return Check(
        CallMethod(m_object.get(), kOrganizerCopy, ignored,
                   {CVariant::FromI4(kind), CVariant::FromText(sourceFile),
                    CVariant::FromText(kGlobalTemplate), CVariant::FromText(name), CVariant::FromBool(true)}),
        true);
}

bool CMSProjectApp::SetViewGroup(const QString& viewName, const QString& groupName)
{
    CVariant ignored;
    const std::vector<CVariant> args = {CVariant::FromText(MakeVersionedName(viewName, VersionIndex())),
                                        CVariant::FromBool(false),
                                        CVariant::Null(),
                                        CVariant::FromI4(5),
                                        CVariant::FromBool(false),
                                        CVariant::FromBool(false),
                                        CVariant::Null(),
                                        CVariant::Null(),
                                        CVariant::FromText(groupName)};
    return Check(CallWith(m_object.get(), kViewEdit, args, ignored), true);
}

void CMSProjectApp::PrepareLongCall()
{
    if (VersionIndex() < 8)
        return;
    CVariant ignored;
    Check(CallMethod(m_object.get(), kPrepareLongCall, ignored,
                     {CVariant::Null(), CVariant::Null(), CVariant::FromI4(2)}),
          true);
}

bool CMSProjectApp::CheckConfiguration()
{
    const QString name = GetMSProjectDisplayName(VersionIndex());
    const QString missing =
        name + QStringLiteral(" has not been configured to enable us to seamlessly exchange "
                              "information.\r\n\r\n");
    int a = 0;
    int b = 0;
    if (VersionIndex() >= 5 && GetProjectServerState(a, b) && b == 1) {
        UiServices().MessageBox(
            missing + QStringLiteral("Because ") + name +
                QStringLiteral(" is currently running and is online to Project Server, you "
                               "should quit ") +
                name + QStringLiteral(" then use the Tools / Microsoft Project / Setup command in ") +
                QStringLiteral("Tessival") + QStringLiteral(" to configure ") + name + QLatin1Char('.'),
            MB::OK | MB::ICONERROR);
        return false;
    }
    QString text = missing + QStringLiteral("Would you like to configure ") + name + QStringLiteral(" now ?");
    if (VersionIndex() >= 4) {
        text += QStringLiteral("\r\n\r\n(If ") + name +
                QStringLiteral(" prompts you to enable macros, you must choose 'Enable Macros'.");
        if (VersionIndex() >= 8)
            text += QStringLiteral(" If ") + QStringLiteral("Tessival") +
                    QStringLiteral(" appears to stop functioning, switch to ") + name +
                    QStringLiteral(" and select 'Enable Macros'.");
        text += QLatin1Char(')');
    }
    constexpr int kConfigurationHelp = 133;
    if (UiServices().MessageBox(text, MB::YESNO | MB::ICONINFORMATION, {}, kConfigurationHelp) != ID::YES)
        return false;
    return RunSetupPlan(false);
}

int CMSProjectApp::DetermineLanguage()
{
    CMSProjectApp project;
    if (!project.AttachProject(GetActiveProject(), VersionIndex()))
        return 0;
    CMSProjectObject tasks(project.GetObjectMember(kProjectTasks, true), VersionIndex());
    CMSProjectObject summary(tasks.InvokeItem(0), VersionIndex());
    if (!summary.IsAttached())
        return 0;
    const QString text = summary.GetConstraintTypeText();
    for (const int language : EnumLanguageSearchOrder()) {
        int value = 0;
        if (ParseEnumWord(language, EnumList::ConstraintType, text, value))
            return language;
    }
    return 0;
}

void CMSProjectApp::InstallLocalisedView(const QString& planPath)
{
    m_languageId = DetermineLanguage();
    constexpr int kEnglish = 9;
    if (m_languageId == kEnglish)
        return;
    // The view's "No Group" must be named in Microsoft Project's language.
    const std::optional<QString> group = m_languageId == 0 ? std::nullopt : GetLanguageFieldName(kNoGroup);
    if (!group) {
        UiServices().MessageBox(NotIntegratedText(), MB::OK | MB::ICONERROR);
        return;
    }
    if (!SetViewGroup(kUpdateView, *group))
        return;
    CopyItemToGlobal(planPath, 0, MakeVersionedName(kUpdateView, VersionIndex()));
}

bool CMSProjectApp::RunSetupPlan(bool remove)
{
    const QString planPath = GetProgramFolder() + QLatin1Char('/') + GetSetupPlanName(VersionIndex(), remove);
    // Microsoft Project 98 refuses its setting without an open plan.
    const auto setSetting98 = [this](bool value) {
        if (SetSetting(kSetupSetting98, value))
            return;
        NewPlan(false);
        SetSetting(kSetupSetting98, value);
        CloseActivePlan(0, true);
    };
    const bool setting98 = VersionIndex() == 3 && GetSetting(kSetupSetting98);
    if (setting98)
        setSetting98(false);
    const bool setting = VersionIndex() >= 5 && GetSetting(kSetupSetting);
    if (setting)
        SetSetting(kSetupSetting, false);

    bool result = false;
    if (OpenPlan(planPath, true, false, false)) {
        if (!remove && VersionIndex() >= 4)
            InstallLocalisedView(planPath);
        result = CloseActivePlan(0, false);
    }
    if (setting)
        SetSetting(kSetupSetting, true);
    if (setting98)
        setSetting98(true);
    return result;
}

namespace {

// The end of a set-up the user asked for: whether it worked, unless a
// message on the way said why it did not.
void ReportSetupOutcome(bool done, bool uninstall, const QString& name, const CMessageWatch& said)
{
    if (done) {
        UiServices().MessageBox(
            uninstall ? QStringLiteral("Tessival's link components were removed from %1.").arg(name)
                      : QStringLiteral("%1 is set up: Tessival can link charts to its plans now.").arg(name),
            MB::OK | MB::ICONINFORMATION);
    } else if (!said.AnyShown()) {
        UiServices().MessageBox(
            QStringLiteral("%1 could not be set up: it did not open Tessival's %2 plan.")
                .arg(name, uninstall ? QStringLiteral("removal") : QStringLiteral("set-up")),
            MB::OK | MB::ICONWARNING);
    }
}

} // namespace

bool SetupMSProject(bool uninstall, bool silent)
{
    const CMessageWatch said;
    bool done = false;
    std::vector<int> installed;
    for (int index = 1; index < kMSProjectVersionCount; ++index) {
        if (IsVersionInstalled(index))
            installed.push_back(index);
    }
    if (installed.empty()) {
        if (!silent)
            UiServices().MessageBox(LoadResourceString(StringId::MSProjectNotInstalled), MB::OK);
        return false;
    }
    int chosen = 0;
    for (auto it = installed.rbegin(); it != installed.rend() && chosen == 0; ++it) {
        if (IsVersionRunning(*it) == 1)
            chosen = *it;
    }
    const bool wasRunning = chosen != 0;
    if (!wasRunning)
        chosen = installed.back();
    const QString name = GetMSProjectDisplayName(chosen);
    if (!silent && installed.size() > 1) {
        const QString question =
            wasRunning
                ? QStringLiteral("Setup can configure ") + name +
                      QStringLiteral(" but has detected more than one version of Microsoft Project.") +
                      QStringLiteral("\n\nTo configure another version of Microsoft Project, close ") + name +
                      QStringLiteral(
                          ", start the other version of Microsoft Project, leave it running and repeat "
                          "this Setup.") +
                      QStringLiteral("\n\nWould you like Setup to configure ") + name + QStringLiteral("?")
                : QStringLiteral("Setup has detected more than one version of Microsoft Project and can only "
                                 "configure the most recently installed version.") +
                      QStringLiteral(
                          "\n\nTo configure a specific version of Microsoft Project, start it, leave it "
                          "running and repeat this Setup.") +
                      QStringLiteral(
                          "\n\nWould you like Setup to configure the most recently installed version "
                          "of Microsoft Project?");
        if (UiServices().MessageBox(question, MB::YESNO | MB::ICONINFORMATION) != ID::YES)
            return false;
    }
    const bool quitAfterwards = chosen == 2 && !wasRunning;
    // Macros of the set-up plan must run: lower the security for the run
    // and put the user's own value (or its absence) back afterwards.
    CRegistryKey security;
    std::optional<quint32> previousLevel;
    bool hadLevel = false;
    if (!quitAfterwards && !GetMacroSecurityKey(chosen).isEmpty() &&
        security.Open(RegistryRoot::CurrentUser, GetMacroSecurityKey(chosen), CRegistryKey::ReadWrite)) {
        quint32 level = 0;
        hadLevel = security.ReadDWord(QStringLiteral("Level"), level);
        if (hadLevel)
            previousLevel = level;
        if (!security.WriteDWord(QStringLiteral("Level"), 1))
            security.Close();
    }

    CMSProjectApp app;
    if (app.Connect(GetMSProjectVersionName(chosen))) {
        int a = 0;
        int b = 0;
        bool online = false;
        if (chosen >= 5 && app.GetProjectServerState(a, b) && b == 1 && !silent) {
            online = true;
            app.Release();
            UiServices().MessageBox(
                QStringLiteral("Could not configure ") + name +
                    QStringLiteral("\r\nbecause it is currently running and is online to "
                                   "Project Server.\r\n\r\n") +
                    QStringLiteral("You can either quit ") + name +
                    QStringLiteral(" then retry configuration, or leave configuration till "
                                   "later.\r\n\r\n") +
                    QStringLiteral("Would you like to retry configuration ?"),
                MB::YESNO | MB::ICONINFORMATION);
        }
        // A released connection has nothing to install into.
        if (!online)
            done = app.RunSetupPlan(uninstall);
        if (quitAfterwards && app.IsAttached() && app.QuitMSProject(2))
            app.Release();
    }
    if (security.IsOpen()) {
        if (previousLevel)
            security.WriteDWord(QStringLiteral("Level"), *previousLevel);
        else
            security.DeleteValue(QStringLiteral("Level"));
    }
    app.Release();
    if (!silent)
        ReportSetupOutcome(done, uninstall, name, said);
    return done;
}

std::optional<QString> CMSProjectApp::GetLanguageFieldName(int which) const
{
    return ::GetLanguageFieldName(which, VersionIndex(), m_languageId);
}

bool CMSProjectApp::CreateExchangeTable(const QString& tableName, const QString& templateName)
{
    std::vector<CVariant> args = {CVariant::FromText(MakeVersionedName(templateName, VersionIndex())),
                                  CVariant::FromBool(true), CVariant::FromBool(true),
                                  CVariant::FromBool(true), CVariant::FromText(tableName)};
    args.insert(args.end(), 7, CVariant::Null());
    args.push_back(CVariant::FromI2(0));
    CVariant ignored;
    return Check(CallWith(m_object.get(), kTableEdit, args, ignored), true);
}

bool CMSProjectApp::AddTableField(const QString& tableName, const QString& fieldName, bool first)
{
    std::vector<CVariant> args;
    if (first) {
        args = {CVariant::FromText(tableName), CVariant::FromBool(true), CVariant::FromBool(true),
                CVariant::FromBool(true),      CVariant::Null(),         CVariant::Null(),
                CVariant::FromText(fieldName)};
        args.insert(args.end(), 5, CVariant::Null());
        args.push_back(CVariant::FromI2(0));
    } else {
        args = {CVariant::FromText(tableName), CVariant::FromBool(true), CVariant::Null(),
                CVariant::FromBool(true),      CVariant::Null(),         CVariant::Null(),
                CVariant::FromText(fieldName)};
    }
    CVariant ignored;
    return Check(CallWith(m_object.get(), kTableEdit, args, ignored), true);
}

bool CMSProjectApp::DefineExchangeTable(const QString& tableName, std::vector<int>& fieldIds,
                                        const QString& templateName, int startIndex)
{
    bool first = true;
    bool result = true;
    if (!templateName.isEmpty()) {
        if (!CreateExchangeTable(tableName, templateName)) {
            if (!CheckConfiguration()) {
                UiServices().MessageBox(QStringLiteral("ERROR 1"), MB::OK);
                return false;
            }
            if (!CreateExchangeTable(tableName, templateName)) {
                UiServices().MessageBox(QStringLiteral("ERROR 2"), MB::OK);
                return false;
            }
        }
        first = false;
    }
    const bool skipFourFields = VersionIndex() == 7 && !GetSetting(kFourFieldsSetting);
    for (size_t i = static_cast<size_t>(std::max(startIndex, 0)); i < fieldIds.size();) {
        const int field = fieldIds[i];
        const std::optional<QString> name = ExchangeColumnName(field, VersionIndex(), skipFourFields);
        if (!name) {
            fieldIds.erase(fieldIds.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (AddTableField(tableName, *name, first)) {
            first = false;
        } else if (field != FieldId::ResourceNames) {
            result = false;
            first = false;
        } else if (AddTableField(tableName, QStringLiteral("ResourceNames"), first)) {
            first = false;
        } else {
            fieldIds.erase(fieldIds.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    return result;
}

bool CMSProjectApp::OpenPlan(const QString& path, bool readOnly, bool noMacros, bool flagC, QString* error)
{
    const std::vector<CVariant> args = {CVariant::FromText(path),
                                        CVariant::FromBool(readOnly),
                                        CVariant::FromBool(flagC),
                                        CVariant::Null(),
                                        CVariant::Null(),
                                        CVariant::Null(),
                                        CVariant::FromBool(!noMacros)};
    CVariant ignored;
    const CLongCallWait longCall;
    const SDispResult result = CallWith(m_object.get(), kFileOpen, args, ignored);
    if (error != nullptr && !result.Ok())
        *error = result.Text();
    return Check(result, true);
}

bool CMSProjectApp::ImportIntoPlan(const QString& path, const QString& tableName, const QString& formatName,
                                   bool readOnly, bool runMacros, bool merge, bool tableIsVersioned)
{
    PrepareLongCall();
    const CLongCallWait longCall;
    std::vector<CVariant> args = {
        CVariant::FromText(path),
        CVariant::FromBool(readOnly),
        CVariant::FromI2(merge ? 1 : 0),
        CVariant::FromBool(true),
        CVariant::FromText(tableIsVersioned ? tableName : MakeVersionedName(tableName, VersionIndex())),
        CVariant::Null(),
        CVariant::FromBool(!runMacros)};
    if (VersionIndex() >= 3)
        args.insert(args.end(), {CVariant::Null(), CVariant::Null(), CVariant::FromText(formatName),
                                 CVariant::Null(), CVariant::Null()});
    // The first refusal offers the set-up whatever the table's name: a link
    // not yet set up is the likely cause, and the one to name.
    int attempt = 0;
    for (;;) {
        ++attempt;
        CVariant ignored;
        if (Check(CallWith(m_object.get(), kFileOpen, args, ignored), true))
            return true;
        if (attempt < 2) {
            if (CheckConfiguration())
                continue;
            return false;
        }
        if (attempt == 2)
            UiServices().MessageBox(
                QStringLiteral("The VOK chart failed to transfer to Microsoft Project.") +
                    QStringLiteral(
                        "\n\nThis could be because your security settings in Microsoft Project are "
                        "set to High.\n\nRun Microsoft Project, goto Tools/Macro/Security, change the "
                        "security settings to Medium, and then try again."),
                MB::OK | MB::ICONINFORMATION);
        return false;
    }
}

bool CMSProjectApp::SavePlanAs(const QString& path, QString* reason)
{
    CVariant ignored;
    const CLongCallWait longCall;
    const SDispResult result = CallMethod(m_object.get(), kFileSaveAs, ignored, {CVariant::FromText(path)});
    if (!result.Ok() && reason)
        *reason = result.Text();
    return Check(result, true);
}

bool CMSProjectApp::SavePlan(QString* reason)
{
    CVariant ignored;
    const CLongCallWait longCall;
    const SDispResult result = CallMethod(m_object.get(), kFileSave, ignored);
    if (!result.Ok() && reason)
        *reason = result.Text();
    return Check(result, true);
}

bool CMSProjectApp::SavePlanShowingStatus(const QString& path, const QString& shownName, QString* reason)
{
    UiServices().SetStatusText(QStringLiteral("Microsoft Project is Saving '%1'").arg(shownName));
    return path.isEmpty() ? SavePlan(reason) : SavePlanAs(path, reason);
}

bool CMSProjectApp::IsPlanSaved()
{
    return GetBoolMember(kProjectSaved, true);
}

bool CMSProjectApp::SetPlanOptions(bool a, qint32 b)
{
    if (VersionIndex() < 5)
        return false;
    std::vector<CVariant> args(18, CVariant::Null());
    args[11] = CVariant::FromBool(a);
    args[12] = CVariant::FromI4(b);
    CVariant ignored;
    return Check(CallWith(m_object.get(), kPlanOptions, args, ignored), true);
}

bool CMSProjectApp::ExportThroughTable(const QString& path, const QString& tableName, bool filtered,
                                       bool tableIsVersioned)
{
    PrepareLongCall();
    // Options that would change the exported rows are off for the export.
    bool optionsChanged = false;
    {
        CMSProjectApp project;
        if (project.AttachProject(GetActiveProject(), VersionIndex())) {
            const bool a = project.GetBoolFromVersion5(0x1781);
            const qint32 b = project.GetIntFromVersion5(0x178E);
            if (a || b != 0) {
                optionsChanged = SetPlanOptions(false, 0);
                m_savedOptions = {a, b};
            }
        }
    }
    const auto restoreOptions = [&]() {
        if (optionsChanged)
            SetPlanOptions(m_savedOptions.first, m_savedOptions.second);
    };
    const QString table = tableIsVersioned ? tableName : MakeVersionedName(tableName, VersionIndex());
    if (VersionIndex() >= 4 && !tableIsVersioned) {
        CVariant ignored;
        if (!Check(CallMethod(m_object.get(), kOrganizerTransfer, ignored,
                              {CVariant::FromI2(1), CVariant::FromText(kGlobalTemplate),
                               CVariant::FromText(table), CVariant::FromText(table)}),
                   true) &&
            !CheckConfiguration()) {
            restoreOptions();
            return false;
        }
    }
    if (filtered) {
        // Only a selection of tasks (and no resources) is exported as such.
        CMSProjectObject selection(GetObjectMember(kSelectionObject, true), VersionIndex());
        filtered = selection.IsAttached() && !selection.GetObjectMember(2, true);
        if (filtered) {
            CMSProjectObject tasks(selection.GetObjectMember(1, true), VersionIndex());
            filtered = tasks.IsAttached();
            if (filtered)
                tasks.Count();
        }
    }
    qint32 legacySetting = 0;
    if (VersionIndex() < 3) {
        legacySetting = GetIntMember(kLegacyExportSetting, true);
        Put(kLegacyExportSetting, CVariant::FromI2(0), true);
    }
    const std::vector<CVariant> args = {CVariant::FromText(path),  CVariant::FromI2(3),
                                        CVariant::FromBool(false), CVariant::FromBool(false),
                                        CVariant::FromBool(true),  CVariant::FromBool(filtered),
                                        CVariant::FromText(table)};
    CVariant ignored;
    bool result = false;
    {
        const CLongCallWait longCall;
        result = Check(CallWith(m_object.get(), kFileSaveAs, args, ignored), true);
    }
    if (!result)
        QFile::remove(path);
    if (VersionIndex() < 3)
        Put(kLegacyExportSetting, CVariant::FromI2(static_cast<qint16>(legacySetting)), true);
    restoreOptions();
    return result;
}

bool CMSProjectApp::ApplyUpdateView(const QString& viewName)
{
    // The setting goes back to the user's value whatever the outcome.
    const bool settingOn = VersionIndex() >= 5 && GetSetting(kSetupSetting);
    if (settingOn)
        SetSetting(kSetupSetting, false);
    const bool result = ApplyVersionedView(MakeVersionedName(viewName, VersionIndex()));
    if (settingOn)
        SetSetting(kSetupSetting, true);
    return result;
}

bool CMSProjectApp::ApplyVersionedView(const QString& versioned)
{
    for (int attempt = 1;; ++attempt) {
        CVariant ignored;
        if (!Check(CallMethod(m_object.get(), kViewApply, ignored,
                              {CVariant::FromText(versioned), CVariant::Null()}),
                   true)) {
            if (CheckConfiguration())
                continue;
            return false;
        }
        if (VersionIndex() < 4)
            return true;
        CMSProjectApp project;
        if (!project.AttachProject(GetActiveProject(), VersionIndex()))
            return true;
        if (project.GetTextMember(kProjectCurrentView, true) == versioned)
            return true;
        CMSProjectObject taskWork(GetObjectMember(kTaskWorkObject, true), VersionIndex());
        CVariant none;
        CallMethod(taskWork.Object(), 9, none);
        if (attempt == 1 && CheckConfiguration())
            continue;
        return false;
    }
}

bool CMSProjectApp::PrepareTempTable(const QString& viewName)
{
    if (m_tempView.applied)
        return true;
    DispatchPtr active = GetActiveProject();
    if (!active)
        return false;
    CMSProjectApp project;
    project.AttachProject(std::move(active), VersionIndex());
    STempView state;
    state.planName =
        project.GetTextMember(VersionIndex() < 3 ? kProjectFullNameLegacy : kProjectFullName, true);
    state.previousView = project.GetTextMember(kProjectCurrentView, true);
    state.view = MakeVersionedName(viewName, VersionIndex());
    if (VersionIndex() < 3 && !GetProp1401())
        state.switchedOn = SetProp1401(true);
    if (!ApplyUpdateView(viewName)) {
        if (state.switchedOn)
            SetProp1401(false);
        return false;
    }
    state.applied = true;
    m_tempView = std::move(state);
    return true;
}

void CMSProjectApp::SelectTableInProject()
{
    if (!m_tempView.applied)
        return;
    const STempView state = std::exchange(m_tempView, STempView{});
    if (!state.previousView.isEmpty() && state.previousView != state.view) {
        CVariant ignored;
        Check(CallMethod(m_object.get(), kViewApply, ignored,
                         {CVariant::FromText(state.previousView), CVariant::Null()}),
              true);
    }
    if (state.previousView != state.view)
        DeletePlanItem(state.planName, 0, state.view);
    if (state.switchedOn)
        SetProp1401(false);
}

bool CMSProjectApp::GetProp13FA()
{
    return GetBoolMember(kScreenUpdating, true);
}

bool CMSProjectApp::SetProp13FA(bool on)
{
    return PutBoolMember(kScreenUpdating, on, true);
}

bool CMSProjectApp::GetProp1401()
{
    return GetIntMember(kRowSetting, true) != 0;
}

bool CMSProjectApp::SetProp1401(bool on)
{
    return Put(kRowSetting, CVariant::FromI2(on ? -1 : 0), true);
}

CTempViewScope::CTempViewScope(CMSProjectApp& app, bool screenOff) : m_app(app)
{
    m_applied = !m_app.IsInTempTable();
    m_ready = m_app.PrepareTempTable(kUpdateView);
    m_applied = m_applied && m_ready;
    if (m_ready && screenOff) {
        m_screenWasOn = m_app.GetProp13FA();
        if (m_screenWasOn)
            m_app.SetProp13FA(false);
    }
}

CTempViewScope::~CTempViewScope()
{
    if (m_screenWasOn)
        m_app.SetProp13FA(true);
    if (m_applied)
        m_app.SelectTableInProject();
}

bool CMSProjectApp::SetTaskFieldFilter(int uid)
{
    const auto find = [this, uid](bool first) {
        std::vector<CVariant> args = {
            CVariant::FromText(GetLanguageFieldName(kUniqueIdName).value_or(QString())),
            CVariant::FromText(GetLanguageFieldName(kEqualsName).value_or(QString())), CVariant::FromI4(uid),
            CVariant::FromBool(first)};
        if (VersionIndex() >= 3)
            args.push_back(CVariant::Null());
        CVariant found;
        return Check(CallWith(m_object.get(), kFind, args, found), true) && found.Bool();
    };
    return find(true) || find(false);
}

void CMSProjectApp::ApplyFieldFilter(bool enable)
{
    CVariant ignored;
    Check(CallMethod(m_object.get(), kFilterCompanion, ignored), true);
    if (!enable)
        return;
    const std::vector<CVariant> args = {
        CVariant::FromText(GetLanguageFieldName(kSubprojectName).value_or(QString())),
        CVariant::FromText(GetLanguageFieldName(kGreaterName).value_or(QString())),
        CVariant::FromText(QStringLiteral(" ")), CVariant::FromBool(true), CVariant::Null()};
    CVariant found;
    if (!Check(CallWith(m_object.get(), kFind, args, found), true) || !found.Bool())
        return;
    // Each step finds the next subproject; a task count bounds the walk so
    // that a Microsoft Project that always answers "more" cannot hang us.
    CMSProjectApp project;
    project.AttachProject(GetActiveProject(), VersionIndex());
    const int bound = project.IsAttached() ? project.GetIntMember(0x28, true) + 1 : 0;
    for (int step = 0; step <= bound; ++step) {
        Check(CallMethod(m_object.get(), kFilterCompanion, ignored), true);
        CVariant more;
        if (!Check(CallMethod(m_object.get(), kFilterNext, more), true) || !more.Bool())
            return;
    }
}

int CMSProjectApp::GetSelectedTask(int& level)
{
    CMSProjectObject selection(GetObjectMember(kSelectedTaskObject, true), VersionIndex());
    CMSProjectObject task(selection.GetObjectMember(1, true), VersionIndex());
    if (!task.IsAttached())
        return 0;
    level = task.GetOutlineLevel();
    return task.GetPropByIndex();
}

bool CMSProjectApp::GotoTaskNumber(int number)
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), kGotoTask, ignored, {CVariant::FromI4(number), CVariant::Null()}),
                 true);
}

QString CMSProjectApp::GetPlanFieldTitle(int field)
{
    const qint32 number = GetTaskFieldDispid(VersionIndex(), field);
    return number == 0 ? QString() : GetFieldTitleByNumber(number);
}

bool CMSProjectApp::SetPlanFieldTitle(int field, const QString& title)
{
    const qint32 number = GetTaskFieldDispid(VersionIndex(), field);
    if (number == 0)
        return false;
    CVariant ignored;
    return Check(CallMethod(m_object.get(), kFieldRename, ignored,
                            {CVariant::FromI4(number), CVariant::FromText(title)}),
                 true);
}

bool CMSProjectApp::HasSubprojects()
{
    if (VersionIndex() < 4)
        return false;
    CMSProjectObject inserted(GetObjectMember(kInsertedProjects, true), VersionIndex());
    return inserted.IsAttached() && inserted.GetIntMember(kPlanCollectionCount, true) >= 1;
}

DispatchPtr CMSProjectApp::TaskByUniqueId(int uid)
{
    // On a driver of the application the active plan's tasks are meant.
    DispatchPtr project = m_isApplication ? GetActiveProject() : m_object;
    CVariant tasks;
    if (!GetProperty(project.get(), kProjectTasks, tasks).Ok())
        return nullptr;
    CMSProjectObject collection(tasks.Dispatch(), VersionIndex());
    return collection.InvokeItem(uid);
}

void CMSProjectApp::IndentTask(int uid, int count)
{
    CMSProjectObject task(TaskByUniqueId(uid), VersionIndex());
    for (int i = 0; i < count && task.IsAttached(); ++i)
        task.Indent();
}

void CMSProjectApp::OutdentTask(int uid, int count)
{
    CMSProjectObject task(TaskByUniqueId(uid), VersionIndex());
    for (int i = 0; i < count && task.IsAttached(); ++i)
        task.Outdent();
}

void CMSProjectApp::ShowTask(int uid)
{
    CMSProjectObject task(TaskByUniqueId(uid), VersionIndex());
    if (task.IsAttached())
        task.OutlineShowTask();
}

void CMSProjectApp::DeleteTask(int uid, bool releaseSubtasks)
{
    CMSProjectObject task(TaskByUniqueId(uid), VersionIndex());
    if (!task.IsAttached())
        return;
    if (releaseSubtasks) {
        CMSProjectObject children(task.GetOutlineChildren(), VersionIndex());
        for (int position = children.IsAttached() ? children.Count() : 0; position >= 1; --position) {
            CMSProjectObject child(children.Item(position), VersionIndex());
            child.Outdent();
        }
    }
    task.DeleteTask();
}

int CMSProjectApp::GetTaskOutlineLevel(int uid)
{
    CMSProjectObject task(TaskByUniqueId(uid), VersionIndex());
    return task.IsAttached() ? task.GetOutlineLevel() : 0;
}

int CMSProjectApp::GetTaskIdOf(int uid)
{
    CMSProjectObject task(TaskByUniqueId(uid), VersionIndex());
    return task.IsAttached() ? task.GetTaskId() : -1;
}

QString CMSProjectApp::GetTaskPredecessorsOf(int uid)
{
    CMSProjectObject task(TaskByUniqueId(uid), VersionIndex());
    return task.IsAttached() ? task.GetUniqueIdPredecessors() : QString();
}

QString CMSProjectApp::GetTaskSuccessorsOf(int uid)
{
    CMSProjectObject task(TaskByUniqueId(uid), VersionIndex());
    return task.IsAttached() ? task.GetUniqueIdSuccessors() : QString();
}

bool CMSProjectApp::SetTaskField(int uid, int field, const CVariant& value)
{
    CMSProjectObject task(TaskByUniqueId(uid), VersionIndex());
    return task.IsAttached() && task.SetFieldValue(field, value);
}

DispatchPtr CMSProjectApp::AddTask(const QString& name, int position)
{
    DispatchPtr project = m_isApplication ? GetActiveProject() : m_object;
    CVariant tasks;
    if (!GetProperty(project.get(), kProjectTasks, tasks).Ok())
        return nullptr;
    CVariant added;
    const SDispResult r = position >= 1 ? CallMethod(tasks.Dispatch().get(), kPlanCollectionAdd, added,
                                                     {CVariant::FromText(name), CVariant::FromI4(position)})
                                        : CallMethod(tasks.Dispatch().get(), kPlanCollectionAdd, added,
                                                     {CVariant::FromText(name)});
    return r.Ok() ? added.Dispatch() : nullptr;
}

bool CMSProjectApp::AddTaskAndRead(const QString& name, int position, int& level, int& id, int& uid)
{
    CMSProjectObject task(AddTask(name, position), VersionIndex());
    if (!task.IsAttached())
        return false;
    level = task.GetOutlineLevel();
    id = task.GetTaskId();
    uid = task.GetPropByIndex();
    return !task.Failed();
}

bool CMSProjectApp::SelectRowStep(int direction, bool extend)
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), 0x802, ignored,
                            {CVariant::FromI2(static_cast<qint16>(direction)), CVariant::FromBool(extend)}),
                 true);
}

bool CMSProjectApp::SelectRowMode()
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), 0x7FA, ignored, {CVariant::FromBool(false)}), true);
}

bool CMSProjectApp::SelectCurrentRow()
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), 0x7FD, ignored,
                            {CVariant::FromI2(0), CVariant::FromBool(true), CVariant::Null(),
                             CVariant::Null(), CVariant::Null()}),
                 true);
}

bool CMSProjectApp::SelectRowNumber(int row)
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), 0x7FD, ignored,
                            {CVariant::FromI4(row), CVariant::FromBool(false), CVariant::Null(),
                             CVariant::Null(), CVariant::Null()}),
                 true);
}

bool CMSProjectApp::CutRows()
{
    return CallMember(0xCA, true);
}

bool CMSProjectApp::CopyRows()
{
    return CallMember(0xCB, true);
}

bool CMSProjectApp::PasteRows()
{
    return CallMember(0xCE, true);
}

bool CMSProjectApp::PrepareGotoTask()
{
    return CallMember(0x816, true);
}

bool CMSProjectApp::CalculatePlan()
{
    return CallMember(0x7F2, true);
}

bool CMSProjectApp::SetRowTarget(qint32 first, qint32 second)
{
    if (VersionIndex() < 4)
        return false;
    CVariant ignored;
    if (second >= 0)
        return Check(
            CallMethod(m_object.get(), 0x31, ignored, {CVariant::FromI4(first), CVariant::FromI4(second)}),
            true);
    return Check(CallMethod(m_object.get(), 0x31, ignored, {CVariant::FromI4(first)}), true);
}

int CMSProjectApp::GetOrderCode()
{
    // Microsoft Project's 0 and 1 are the program's 1 and 0.
    switch (GetConvertedIntMember(0x13EF, true)) {
    case 0:
        return 1;
    case 2:
        return 2;
    default:
        return 0;
    }
}

QString CMSProjectApp::GetAmText()
{
    constexpr int kTextLength = 16;
    return GetTextMember(0x13F6, true).left(kTextLength);
}

QString CMSProjectApp::GetPmText()
{
    constexpr int kTextLength = 16;
    return GetTextMember(0x13F7, true).left(kTextLength);
}
