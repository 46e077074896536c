/*
 * Drives the Microsoft Project application and its plans: it sets up the link's tables and views,
 * opens, saves, imports and exports plans, and finds and changes tasks by unique id. Shared tables
 * and views carry the version in their name, and where a call that needs them is refused,
 * CheckConfiguration offers to run the set-up plan so that the caller can go on or try again. A
 * temporary view is noted in m_tempView by PrepareTempTable and undone by SelectTableInProject, a
 * pair that CTempViewScope ties to a scope. Settings changed for one operation are read first and
 * put back after it.
 */
#include "model/fields/FieldIds.h"
#include "model/fields/FieldTable.h"
#include "model/format/EnumWords.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/fields/TaskFieldDispids.h"
#include "msproject/link/ExchangeFields.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/MSProjectObject.h"
#include "platform/LocaleInfo.h"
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

// The organizer calls take this as a plan name: it is the target of CopyItemToGlobal and the place
// DeleteGlobalItem deletes from.
const QString kGlobalTemplate = QStringLiteral("global.mpt");
// This is only the base of the view's name; MakeVersionedName adds the version before the name
// reaches Microsoft Project.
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

// The second 2003 row shares the first one's components.
PlanVersion ComponentsVersion(PlanVersion version)
{
    return version == PlanVersion::Project2003b ? PlanVersion::Project2003 : version;
}

} // namespace

// Joins name and version name with one space. Project2003b gets the same name as Project2003, so
// both find the same tables and views.
QString MakeVersionedName(const QString& name, PlanVersion version)
{
    return name + QLatin1Char(' ') + GetMSProjectVersionName(ComponentsVersion(version));
}

// Gives the file name only; RunSetupPlan puts the program folder before it. Project2000 gives
// "SetupVOK2000.mpp", or "RemoveVOK2000.mpp" for removal, and a version missing from the table
// gives an empty name.
QString GetSetupPlanName(PlanVersion version, bool remove)
{
    static const std::map<PlanVersion, const char*> kSuffixes = {
        {PlanVersion::Project95, "41"},      {PlanVersion::Project98, "98"},
        {PlanVersion::Project2000, "2000"},  {PlanVersion::Project2002, "2002"},
        {PlanVersion::Project2003b, "2003"}, {PlanVersion::Project2003, "2003"},
        {PlanVersion::Project2007, "2007"}};
    const auto it = kSuffixes.find(version);
    if (it == kSuffixes.end())
        return {};
    return QLatin1String(remove ? "RemoveVOK" : "SetupVOK") + QLatin1String(it->second) +
           QLatin1String(".mpp");
}

QString GetMacroSecurityKey(PlanVersion version)
{
    // Outside the range from Microsoft Project 2000 to 2007 the key is empty, which SetupMSProject
    // takes as a sign to leave the registry alone. The comparison relies on the order of the
    // PlanVersion values.
    if (version < PlanVersion::Project2000 || version > PlanVersion::Project2007)
        return {};
    const QString office = GetMSProjectVersionName(ComponentsVersion(version));
    return QStringLiteral("Software\\Microsoft\\Office\\%1\\MS Project\\Security").arg(office);
}

DispatchPtr CMSProjectApp::GetActiveProject()
{
    return GetObjectMember(AppMember::ActiveProject, true);
}

bool CMSProjectApp::IsVisible()
{
    return GetBoolMember(AppMember::Visible, true);
}

QString CMSProjectApp::GetFieldTitleByNumber(qint32 number)
{
    return Call(AppMember::FieldTitle, true, {CVariant::FromI4(number)}).Text();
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
    return Check(CallMethod(m_object.get(), AppMember::FileNew, ignored, {CVariant::FromBool(flag)}), true);
}

bool CMSProjectApp::CloseActivePlan(qint32 saveMode, bool noMacros)
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), AppMember::FileClose, ignored,
                            {CVariant::FromI4(saveMode), CVariant::FromBool(!noMacros)}),
                 true);
}

bool CMSProjectApp::QuitMSProject(qint32 saveMode)
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), AppMember::Quit, ignored, {CVariant::FromI4(saveMode)}), true);
}

bool CMSProjectApp::DeleteGlobalItem(OrganizerItem kind, const QString& name)
{
    return DeletePlanItem(kGlobalTemplate, kind, name);
}

bool CMSProjectApp::DeletePlanItem(const QString& planName, OrganizerItem kind, const QString& name)
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), AppMember::OrganizerDelete, ignored,
                            {CVariant::FromI4(OrganizerItemCode(kind)), CVariant::FromText(planName),
                             CVariant::FromText(name), CVariant::FromBool(true)}),
                 true);
}

bool CMSProjectApp::CopyItemToGlobal(const QString& sourceFile, OrganizerItem kind, const QString& name)
{
    // An older item of that name is removed before the copy. The answer is not looked at, because
    // there may be nothing to delete.
    DeleteGlobalItem(kind, name);
    CVariant ignored;
    return Check(
        CallMethod(m_object.get(), AppMember::OrganizerCopy, ignored,
                   {CVariant::FromI4(OrganizerItemCode(kind)), CVariant::FromText(sourceFile),
                    CVariant::FromText(kGlobalTemplate), CVariant::FromText(name), CVariant::FromBool(true)}),
        true);
}

bool CMSProjectApp::SetViewGroup(const QString& viewName, const QString& groupName)
{
    CVariant ignored;
    // The arguments go by position, so the unused ones are sent as Null to keep the group name in
    // ninth place.
    const std::vector<CVariant> args = {CVariant::FromText(MakeVersionedName(viewName, Version())),
                                        CVariant::FromBool(false),
                                        CVariant::Null(),
                                        CVariant::FromI4(ViewScreen::TaskSheet),
                                        CVariant::FromBool(false),
                                        CVariant::FromBool(false),
                                        CVariant::Null(),
                                        CVariant::Null(),
                                        CVariant::FromText(groupName)};
    return Check(CallWith(m_object.get(), AppMember::ViewEdit, args, ignored), true);
}

void CMSProjectApp::PrepareLongCall()
{
    // Earlier versions get no such call, so ImportIntoPlan and ExportThroughTable can call this
    // without testing the version themselves.
    if (Version() < PlanVersion::Project2007)
        return;
    CVariant ignored;
    Check(CallMethod(m_object.get(), AppMember::PrepareLongCall, ignored,
                     {CVariant::Null(), CVariant::Null(), CVariant::FromI4(2)}),
          true);
}

// Called after a refusal that points to missing link components. True means that the user agreed
// and the set-up plan was opened and closed again, so callers take it as leave to repeat what was
// refused. False ends their attempt.
bool CMSProjectApp::CheckConfiguration()
{
    const QString name = GetMSProjectDisplayName(Version());
    const QString missing =
        name + QStringLiteral(" has not been configured to enable us to seamlessly exchange "
                              "information.\r\n\r\n");
    int a = 0;
    int b = 0;
    // State b equal to 1 is taken as being online to Project Server, where set-up is not offered
    // at all; the user is told to quit first. The version test comes first, so the state is not
    // asked for before Microsoft Project 2002.
    if (Version() >= PlanVersion::Project2002 && GetProjectServerState(a, b) && b == 1) {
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
    if (Version() >= PlanVersion::Project2000) {
        text += QStringLiteral("\r\n\r\n(If ") + name +
                QStringLiteral(" prompts you to enable macros, you must choose 'Enable Macros'.");
        if (Version() >= PlanVersion::Project2007)
            text += QStringLiteral(" If ") + QStringLiteral("Tessival") +
                    QStringLiteral(" appears to stop functioning, switch to ") + name +
                    QStringLiteral(" and select 'Enable Macros'.");
        text += QLatin1Char(')');
    }
    constexpr int kConfigurationHelp = 133;
    // Closing the box or answering No both count as a refusal, since only Yes goes on.
    if (UiServices().MessageBox(text, MB::YESNO | MB::ICONINFORMATION, {}, kConfigurationHelp) != ID::YES)
        return false;
    return RunSetupPlan(false);
}

// Works out the language from a word instead of a setting: it reads the constraint type of the
// active plan's summary task (unique id 0) and looks for a language whose word list holds that
// text. The answer is 0 when there is no plan, no summary task or no match.
int CMSProjectApp::DetermineLanguage()
{
    CMSProjectApp project;
    if (!project.AttachProject(GetActiveProject(), Version()))
        return 0;
    CMSProjectObject tasks(project.GetObjectMember(ProjectMember::Tasks, true), Version());
    CMSProjectObject summary(tasks.InvokeItem(0), Version());
    if (!summary.IsAttached())
        return 0;
    const QString text = summary.GetConstraintTypeText();
    // The first language that knows the word wins, so the search order decides between languages
    // that share it. The parsed value itself is not needed.
    for (const int language : EnumLanguageSearchOrder()) {
        int value = 0;
        if (ParseEnumWord(language, EnumList::ConstraintType, text, value))
            return language;
    }
    return 0;
}

// Runs while the set-up plan is open, because DetermineLanguage reads the active plan. In English
// nothing more is needed; in another language the update view gets its group name in that language
// and is copied to the global template.
void CMSProjectApp::InstallLocalisedView(const QString& planPath)
{
    // The language is kept in the member because GetLanguageFieldName reads it, both just below
    // and in the searches by field name.
    m_languageId = DetermineLanguage();
    if (m_languageId == Lang::English)
        return;
    // The view's "No Group" must be named in Microsoft Project's language.
    const std::optional<QString> group =
        m_languageId == 0 ? std::nullopt : GetLanguageFieldName(LanguageName::NoGroup);
    // The name is missing either because the language was not recognised (0) or because the list
    // has no "No Group" for it; both end with the same message.
    if (!group) {
        UiServices().MessageBox(NotIntegratedText(), MB::OK | MB::ICONERROR);
        return;
    }
    // The group is edited before the view is copied; a refused edit ends here and leaves the
    // global template's view alone.
    if (!SetViewGroup(kUpdateView, *group))
        return;
    CopyItemToGlobal(planPath, OrganizerItem::View, MakeVersionedName(kUpdateView, Version()));
}

// Opens the set-up or removal plan read-only with its automatic macros enabled, since they do the
// actual work, then closes it. The settings that could interrupt this are switched off around it.
// The result is whether the plan closed; if it did not open, the result stays false.
bool CMSProjectApp::RunSetupPlan(bool remove)
{
    const QString planPath = GetProgramFolder() + QLatin1Char('/') + GetSetupPlanName(Version(), remove);
    // Microsoft Project 98 refuses its setting without an open plan.
    const auto setSetting98 = [this](bool value) {
        // The put is tried directly first. Only on a refusal is a new plan opened, just for the
        // second put, and closed again.
        if (SetSetting(AppMember::Interruptions98, value))
            return;
        NewPlan(false);
        SetSetting(AppMember::Interruptions98, value);
        CloseActivePlan(0, true);
    };
    const bool setting98 = Version() == PlanVersion::Project98 && GetSetting(AppMember::Interruptions98);
    if (setting98)
        setSetting98(false);
    // True only when the version has the setting and the user had it on. A setting that was off is
    // therefore neither changed here nor switched on at the end.
    const bool setting = Version() >= PlanVersion::Project2002 && GetSetting(AppMember::Interruptions);
    if (setting)
        SetSetting(AppMember::Interruptions, false);

    bool result = false;
    if (OpenPlan(planPath, true, true, false)) {
        if (!remove && Version() >= PlanVersion::Project2000)
            InstallLocalisedView(planPath);
        result = CloseActivePlan(0, false);
    }
    // Reached whether or not the plan opened, so the user's settings come back after a failure
    // too.
    if (setting)
        SetSetting(AppMember::Interruptions, true);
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

// Runs set-up or removal in one installed version: it chooses the version, lowers the macro
// security, connects, runs the plan, then puts the security back and reports. The early returns
// all lie before the first change to the registry, so they have nothing to undo.
bool SetupMSProject(bool uninstall, bool silent)
{
    // Stands first so that it covers the whole run; ReportSetupOutcome asks it whether a message
    // was shown on the way.
    const CMessageWatch said;
    bool done = false;
    std::vector<PlanVersion> installed;
    for (const PlanVersion version : kKnownPlanVersions) {
        if (IsVersionInstalled(version))
            installed.push_back(version);
    }
    if (installed.empty()) {
        if (!silent)
            UiServices().MessageBox(LoadResourceString(StringId::MSProjectNotInstalled), MB::OK);
        return false;
    }
    PlanVersion chosen = PlanVersion::None;
    // A running version comes before one that is not. The list is walked from its end, so among
    // several running versions the last in kKnownPlanVersions is taken. With two installed and
    // only the first running, the first is chosen; with none running, the second.
    for (auto it = installed.rbegin(); it != installed.rend() && chosen == PlanVersion::None; ++it) {
        if (IsVersionRunning(*it) == VersionRunning::Yes)
            chosen = *it;
    }
    const bool wasRunning = chosen != PlanVersion::None;
    if (!wasRunning)
        chosen = installed.back();
    const QString name = GetMSProjectDisplayName(chosen);
    // A silent run takes the choice made above without asking.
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
    // Only a Microsoft Project 95 that was not running before is quit at the end; one the user
    // already had open stays open. In this case the security level is not touched either.
    const bool quitAfterwards = chosen == PlanVersion::Project95 && !wasRunning;
    // Macros of the set-up plan must run: lower the security for the run
    // and put the user's own value (or its absence) back afterwards.
    CRegistryKey security;
    std::optional<quint32> previousLevel;
    bool hadLevel = false;
    if (!quitAfterwards && !GetMacroSecurityKey(chosen).isEmpty() &&
        security.Open(RegistryRoot::CurrentUser, GetMacroSecurityKey(chosen), CRegistryKey::ReadWrite)) {
        quint32 level = 0;
        // A missing value is told apart from a stored one: previousLevel stays empty, and at the
        // end the value is deleted instead of written.
        hadLevel = security.ReadDWord(QStringLiteral("Level"), level);
        if (hadLevel)
            previousLevel = level;
        // When the level cannot be written, nothing was changed. Closing the key makes the IsOpen
        // test below skip the restoring.
        if (!security.WriteDWord(QStringLiteral("Level"), 1))
            security.Close();
    }

    CMSProjectApp app;
    if (app.Connect(GetMSProjectVersionName(chosen))) {
        int a = 0;
        int b = 0;
        bool online = false;
        if (chosen >= PlanVersion::Project2002 && app.GetProjectServerState(a, b) && b == 1 && !silent) {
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
    // Stands outside the connection branch, so the level also goes back when the connection
    // failed.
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

std::optional<QString> CMSProjectApp::GetLanguageFieldName(LanguageName which) const
{
    // The leading :: names the free function, which this member of the same name would otherwise
    // hide. It adds the version and the language held in m_languageId.
    return ::GetLanguageFieldName(which, Version(), m_languageId);
}

// Makes a table as a copy of the versioned template. The template comes with the set-up, so a
// refusal here is what leads DefineExchangeTable to offer it.
bool CMSProjectApp::CreateExchangeTable(const QString& tableName, const QString& templateName)
{
    std::vector<CVariant> args = {CVariant::FromText(MakeVersionedName(templateName, Version())),
                                  CVariant::FromBool(true), CVariant::FromBool(true),
                                  CVariant::FromBool(true), CVariant::FromText(tableName)};
    // Seven Null places bring the closing 0 to the thirteenth position: five arguments, then
    // seven, then one.
    args.insert(args.end(), 7, CVariant::Null());
    args.push_back(CVariant::FromI2(0));
    CVariant ignored;
    return Check(CallWith(m_object.get(), AppMember::TableEdit, args, ignored), true);
}

// Adds one column. With first set, the third argument is true as in CreateExchangeTable, and the
// table is made along with its first column; without it the table must already exist and the
// column joins it.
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
    return Check(CallWith(m_object.get(), AppMember::TableEdit, args, ignored), true);
}

// Builds the table column by column, from a template when one is named. fieldIds is edited in
// place: a field from startIndex on that has no column name in this version is taken out, so the
// caller must go on with the changed list. Entries before startIndex are neither added nor
// checked.
bool CMSProjectApp::DefineExchangeTable(const QString& tableName, std::vector<int>& fieldIds,
                                        const QString& templateName, int startIndex)
{
    bool first = true;
    bool result = true;
    // Cleared on each run and set only where CheckConfiguration answered false, so the caller can
    // tell a missing set-up from other failures.
    m_needsSetUp = false;
    if (!templateName.isEmpty()) {
        if (!CreateExchangeTable(tableName, templateName)) {
            if (!CheckConfiguration()) {
                m_needsSetUp = true;
                return false;
            }
            // After a successful set-up the template should exist, so the table is tried once
            // more; a second refusal is reported and ends the run.
            if (!CreateExchangeTable(tableName, templateName)) {
                UiServices().MessageBox(
                    QStringLiteral("Microsoft Project was set up, but it still cannot make the table '%1' "
                                   "that tasks are exchanged through.")
                        .arg(tableName),
                    MB::OK | MB::ICONERROR);
                return false;
            }
        }
        first = false;
    }
    const bool skipFourFields = Version() == PlanVersion::Project2003 && !GetSetting(AppMember::FourFields);
    // The loop head has no increment on purpose. Erasing entry i moves the next field into its
    // place, so i grows only for a field that stays: in a list of three whose second field has no
    // name, i stays at 1 and the former third field is looked at next.
    for (size_t i = static_cast<size_t>(std::max(startIndex, 0)); i < fieldIds.size();) {
        const int field = fieldIds[i];
        const std::optional<QString> name = ExchangeColumnName(field, Version(), skipFourFields);
        if (!name) {
            fieldIds.erase(fieldIds.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Only ResourceNames gets a second try, under the plain name "ResourceNames", and is
        // dropped from the list without harm to the result if that is refused too. Another refused
        // field turns the result false, while the remaining fields are still tried.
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

bool CMSProjectApp::OpenPlan(const QString& path, bool readOnly, bool runMacros, bool flagC, QString* error)
{
    // The seventh argument keeps the automatic macros from running.
    const std::vector<CVariant> args = {CVariant::FromText(path),
                                        CVariant::FromBool(readOnly),
                                        CVariant::FromBool(flagC),
                                        CVariant::Null(),
                                        CVariant::Null(),
                                        CVariant::Null(),
                                        CVariant::FromBool(!runMacros)};
    CVariant ignored;
    const CLongCallWait longCall;
    const SDispResult result = CallWith(m_object.get(), AppMember::FileOpen, args, ignored);
    // The error text is written only on failure; after a success the caller's string is unchanged.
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
        CVariant::FromText(tableIsVersioned ? tableName : MakeVersionedName(tableName, Version())),
        CVariant::Null(),
        CVariant::FromBool(!runMacros)};
    // From Microsoft Project 98 on five more arguments follow, with formatName in tenth place.
    // Before that the call takes seven and formatName is not used.
    if (Version() >= PlanVersion::Project98)
        args.insert(args.end(), {CVariant::Null(), CVariant::Null(), CVariant::FromText(formatName),
                                 CVariant::Null(), CVariant::Null()});
    // The first refusal offers the set-up whatever the table's name: a link
    // not yet set up is the likely cause, and the one to name.
    int attempt = 0;
    for (;;) {
        ++attempt;
        CVariant ignored;
        if (Check(CallWith(m_object.get(), AppMember::FileOpen, args, ignored), true))
            return true;
        // At most two calls are made. The first refusal leads to the set-up and, if that worked,
        // to the second call; a refusal after the set-up brings the hint about the security
        // settings and ends the loop.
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
    const SDispResult result =
        CallMethod(m_object.get(), AppMember::FileSaveAs, ignored, {CVariant::FromText(path)});
    if (!result.Ok() && reason)
        *reason = result.Text();
    return Check(result, true);
}

bool CMSProjectApp::SavePlan(QString* reason)
{
    CVariant ignored;
    const CLongCallWait longCall;
    const SDispResult result = CallMethod(m_object.get(), AppMember::FileSave, ignored);
    if (!result.Ok() && reason)
        *reason = result.Text();
    return Check(result, true);
}

bool CMSProjectApp::SavePlanShowingStatus(const QString& path, const QString& shownName, QString* reason)
{
    UiServices().SetStatusText(QStringLiteral("Microsoft Project is Saving '%1'").arg(shownName));
    // An empty path saves the plan to its own file; any other path is a save under that name.
    return path.isEmpty() ? SavePlan(reason) : SavePlanAs(path, reason);
}

bool CMSProjectApp::IsPlanSaved()
{
    return GetBoolMember(ProjectMember::Saved, true);
}

bool CMSProjectApp::SetPlanOptions(bool a, qint32 b)
{
    if (Version() < PlanVersion::Project2002)
        return false;
    // Only the twelfth and thirteenth arguments carry a value. The other sixteen are sent as Null
    // to hold their places.
    std::vector<CVariant> args(18, CVariant::Null());
    args[11] = CVariant::FromBool(a);
    args[12] = CVariant::FromI4(b);
    CVariant ignored;
    return Check(CallWith(m_object.get(), AppMember::PlanOptions, args, ignored), true);
}

// Saves the active plan to path through the named table. Plan options and, before Microsoft
// Project 98, an application setting are changed for the time of the save, so each way out after
// that has to put them back.
bool CMSProjectApp::ExportThroughTable(const QString& path, const QString& tableName, bool filtered,
                                       bool tableIsVersioned)
{
    PrepareLongCall();
    // Options that would change the exported rows are off for the export.
    bool optionsChanged = false;
    {
        CMSProjectApp project;
        if (project.AttachProject(GetActiveProject(), Version())) {
            const bool a = project.GetBoolFromVersion5(ProjectMember::PlanOptionFlag);
            const qint32 b = project.GetIntFromVersion5(ProjectMember::PlanOptionNumber);
            // Nothing is changed when both options are already off. Otherwise the user's values
            // are kept in m_savedOptions for restoreOptions.
            if (a || b != 0) {
                optionsChanged = SetPlanOptions(false, 0);
                m_savedOptions = {a, b};
            }
        }
    }
    const auto restoreOptions = [&]() {
        // optionsChanged is true only when SetPlanOptions took the change. Before Microsoft
        // Project 2002 it answers false, and there is nothing to put back.
        if (optionsChanged)
            SetPlanOptions(m_savedOptions.first, m_savedOptions.second);
    };
    const QString table = tableIsVersioned ? tableName : MakeVersionedName(tableName, Version());
    if (Version() >= PlanVersion::Project2000 && !tableIsVersioned) {
        CVariant ignored;
        // A refused transfer ends the export only when CheckConfiguration answers false as well;
        // the options go back before leaving.
        if (!Check(CallMethod(m_object.get(), AppMember::OrganizerTransfer, ignored,
                              {CVariant::FromI2(static_cast<qint16>(OrganizerItemCode(OrganizerItem::Table))),
                               CVariant::FromText(kGlobalTemplate), CVariant::FromText(table),
                               CVariant::FromText(table)}),
                   true) &&
            !CheckConfiguration()) {
            restoreOptions();
            return false;
        }
    }
    if (filtered) {
        // Only a selection of tasks (and no resources) is exported as such.
        CMSProjectObject selection(GetObjectMember(AppMember::Selection, true), Version());
        // When resources are among the selection, or no tasks are, filtered drops to false: the
        // export then covers the plan without the selection and is not refused.
        filtered = selection.IsAttached() && !selection.GetObjectMember(SelectionMember::Resources, true);
        if (filtered) {
            CMSProjectObject tasks(selection.GetObjectMember(SelectionMember::Tasks, true), Version());
            filtered = tasks.IsAttached();
            if (filtered)
                tasks.Count();
        }
    }
    qint32 legacySetting = 0;
    if (Version() < PlanVersion::Project98) {
        // The old value is read before 0 is put, because it is written back after the save
        // whatever the save's outcome.
        legacySetting = GetIntMember(AppMember::LegacyExport, true);
        Put(AppMember::LegacyExport, CVariant::FromI2(0), true);
    }
    const std::vector<CVariant> args = {CVariant::FromText(path),  CVariant::FromI2(3),
                                        CVariant::FromBool(false), CVariant::FromBool(false),
                                        CVariant::FromBool(true),  CVariant::FromBool(filtered),
                                        CVariant::FromText(table)};
    CVariant ignored;
    bool result = false;
    {
        const CLongCallWait longCall;
        result = Check(CallWith(m_object.get(), AppMember::FileSaveAs, args, ignored), true);
    }
    // A refused save must not leave a file at path that a caller could take for a finished export.
    if (!result)
        QFile::remove(path);
    if (Version() < PlanVersion::Project98)
        Put(AppMember::LegacyExport, CVariant::FromI2(static_cast<qint16>(legacySetting)), true);
    restoreOptions();
    return result;
}

bool CMSProjectApp::ApplyUpdateView(const QString& viewName)
{
    // The setting goes back to the user's value whatever the outcome.
    const bool settingOn = Version() >= PlanVersion::Project2002 && GetSetting(AppMember::Interruptions);
    if (settingOn)
        SetSetting(AppMember::Interruptions, false);
    const bool result = ApplyVersionedView(MakeVersionedName(viewName, Version()));
    if (settingOn)
        SetSetting(AppMember::Interruptions, true);
    return result;
}

// Applies the view and, from Microsoft Project 2000 on, checks that it really became the current
// one, because an accepted call alone does not prove it. Earlier versions are taken at their word,
// as is a Microsoft Project whose active plan cannot be reached.
bool CMSProjectApp::ApplyVersionedView(const QString& versioned)
{
    for (int attempt = 1;; ++attempt) {
        CVariant ignored;
        if (!Check(CallMethod(m_object.get(), AppMember::ViewApply, ignored,
                              {CVariant::FromText(versioned), CVariant::Null()}),
                   true)) {
            // A refused call is repeated after each successful set-up, so this branch ends when
            // the view is accepted, the user says no or the set-up fails.
            if (CheckConfiguration())
                continue;
            return false;
        }
        if (Version() < PlanVersion::Project2000)
            return true;
        CMSProjectApp project;
        if (!project.AttachProject(GetActiveProject(), Version()))
            return true;
        if (project.GetTextMember(ProjectMember::CurrentView, true) == versioned)
            return true;
        CMSProjectObject taskWork(GetObjectMember(AppMember::TaskWork, true), Version());
        CVariant none;
        CallMethod(taskWork.Object(), TaskWorkMember::Begin, none);
        // A view that was accepted but is not current gets one more round, and only on the first
        // attempt; after that the answer is false.
        if (attempt == 1 && CheckConfiguration())
            continue;
        return false;
    }
}

// Switches the active plan to the versioned view and notes how to undo it. While a view is already
// applied it answers true and changes nothing, so the first caller's notes are not overwritten.
bool CMSProjectApp::PrepareTempTable(const QString& viewName)
{
    if (m_tempView.applied)
        return true;
    DispatchPtr active = GetActiveProject();
    if (!active)
        return false;
    CMSProjectApp project;
    project.AttachProject(std::move(active), Version());
    STempView state;
    // Plan name and current view are read before the switch, since afterwards the current view
    // would be the temporary one and the way back would be lost.
    state.planName = project.GetTextMember(Pick(ProjectMember::FullName), true);
    state.previousView = project.GetTextMember(ProjectMember::CurrentView, true);
    state.view = MakeVersionedName(viewName, Version());
    if (Version() < PlanVersion::Project98 && !GetCalculation())
        state.switchedOn = SetCalculation(true);
    if (!ApplyUpdateView(viewName)) {
        // Calculation was switched on only for the view, so it goes off again when the view was
        // refused.
        if (state.switchedOn)
            SetCalculation(false);
        return false;
    }
    state.applied = true;
    // The notes are stored only once the view stands. After a failure m_tempView is unchanged and
    // SelectTableInProject has nothing to undo.
    m_tempView = std::move(state);
    return true;
}

void CMSProjectApp::SelectTableInProject()
{
    if (!m_tempView.applied)
        return;
    // The notes are taken out and the member is cleared before the calls below, so a second call
    // returns at once.
    const STempView state = std::exchange(m_tempView, STempView{});
    if (!state.previousView.isEmpty() && state.previousView != state.view) {
        CVariant ignored;
        Check(CallMethod(m_object.get(), AppMember::ViewApply, ignored,
                         {CVariant::FromText(state.previousView), CVariant::Null()}),
              true);
    }
    // Comes after the switch back, so that the view being deleted is no longer the one shown. When
    // the plan already had this view at the start, it is neither left nor deleted.
    if (state.previousView != state.view)
        DeletePlanItem(state.planName, OrganizerItem::View, state.view);
    if (state.switchedOn)
        SetCalculation(false);
}

bool CMSProjectApp::GetScreenUpdating()
{
    return GetBoolMember(AppMember::ScreenUpdating, true);
}

bool CMSProjectApp::SetScreenUpdating(bool on)
{
    return PutBoolMember(AppMember::ScreenUpdating, on, true);
}

bool CMSProjectApp::GetCalculation()
{
    return GetIntMember(AppMember::Calculation, true) != 0;
}

bool CMSProjectApp::SetCalculation(bool on)
{
    // On goes out as -1, the automation form of true, and off as 0. GetCalculation accepts each
    // value other than 0 as on.
    return Put(AppMember::Calculation, CVariant::FromI2(on ? -1 : 0), true);
}

CTempViewScope::CTempViewScope(CMSProjectApp& app, bool screenOff) : m_app(app)
{
    // Asked before PrepareTempTable, which would change the answer. A scope inside another finds
    // the view applied, keeps m_applied false and leaves the undoing to the outer one.
    m_applied = !m_app.IsInTempTable();
    m_ready = m_app.PrepareTempTable(kUpdateView);
    m_applied = m_applied && m_ready;
    if (m_ready && screenOff) {
        // The old state is remembered, so the destructor switches the screen on again only when
        // this scope switched it off.
        m_screenWasOn = m_app.GetScreenUpdating();
        if (m_screenWasOn)
            m_app.SetScreenUpdating(false);
    }
}

CTempViewScope::~CTempViewScope()
{
    if (m_screenWasOn)
        m_app.SetScreenUpdating(true);
    if (m_applied)
        m_app.SelectTableInProject();
}

// Searches the current view for the task with this unique id, using the field and test names in
// Microsoft Project's language. The second search, with the other value of the last flag, runs
// only when the first finds nothing.
bool CMSProjectApp::SetTaskFieldFilter(int uid)
{
    const auto find = [this, uid](bool first) {
        std::vector<CVariant> args = {
            CVariant::FromText(GetLanguageFieldName(LanguageName::UniqueId).value_or(QString())),
            CVariant::FromText(GetLanguageFieldName(LanguageName::Equals).value_or(QString())),
            CVariant::FromI4(uid), CVariant::FromBool(first)};
        if (Version() >= PlanVersion::Project98)
            args.push_back(CVariant::Null());
        CVariant found;
        // Two things must hold: the call was accepted, and it answered that something was found.
        return Check(CallWith(m_object.get(), AppMember::Find, args, found), true) && found.Bool();
    };
    return find(true) || find(false);
}

// Walks through the tasks whose subproject file is greater than a single space, which passes over
// the empty ones, and makes the companion call at each. With enable false only the one call at the
// top is made.
void CMSProjectApp::ApplyFieldFilter(bool enable)
{
    CVariant ignored;
    Check(CallMethod(m_object.get(), AppMember::FilterCompanion, ignored), true);
    if (!enable)
        return;
    const std::vector<CVariant> args = {
        CVariant::FromText(GetLanguageFieldName(LanguageName::SubprojectFile).value_or(QString())),
        CVariant::FromText(GetLanguageFieldName(LanguageName::GreaterThan).value_or(QString())),
        CVariant::FromText(QStringLiteral(" ")), CVariant::FromBool(true), CVariant::Null()};
    CVariant found;
    if (!Check(CallWith(m_object.get(), AppMember::Find, args, found), true) || !found.Bool())
        return;
    // Each step finds the next subproject; a task count bounds the walk so
    // that a Microsoft Project that always answers "more" cannot hang us.
    CMSProjectApp project;
    project.AttachProject(GetActiveProject(), Version());
    // A plan of 10 tasks gives a bound of 11 and so at most 12 steps; without a project the bound
    // is 0 and one step is made.
    const int bound = project.IsAttached() ? project.GetIntMember(ProjectMember::TaskCount, true) + 1 : 0;
    for (int step = 0; step <= bound; ++step) {
        Check(CallMethod(m_object.get(), AppMember::FilterCompanion, ignored), true);
        CVariant more;
        if (!Check(CallMethod(m_object.get(), AppMember::FindNext, more), true) || !more.Bool())
            return;
    }
}

int CMSProjectApp::GetSelectedTask(int& level)
{
    CMSProjectObject selection(GetObjectMember(AppMember::SelectedTask, true), Version());
    CMSProjectObject task(selection.GetObjectMember(SelectedTaskMember::Task, true), Version());
    // With no task selected the answer is 0 and level keeps the caller's value.
    if (!task.IsAttached())
        return 0;
    level = task.GetOutlineLevel();
    return task.GetPropByIndex();
}

bool CMSProjectApp::GotoTaskNumber(int number)
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), AppMember::GotoTask, ignored,
                            {CVariant::FromI4(number), CVariant::Null()}),
                 true);
}

QString CMSProjectApp::GetPlanFieldTitle(int field)
{
    // The application knows a field by the same number that serves as its member id on a task; 0
    // means that this version lacks the field, and the title is empty.
    const qint32 number = GetTaskFieldDispid(Version(), field);
    return number == 0 ? QString() : GetFieldTitleByNumber(number);
}

bool CMSProjectApp::SetPlanFieldTitle(int field, const QString& title)
{
    const qint32 number = GetTaskFieldDispid(Version(), field);
    if (number == 0)
        return false;
    CVariant ignored;
    return Check(CallMethod(m_object.get(), AppMember::FieldRename, ignored,
                            {CVariant::FromI4(number), CVariant::FromText(title)}),
                 true);
}

bool CMSProjectApp::HasSubprojects()
{
    if (Version() < PlanVersion::Project2000)
        return false;
    // InsertedProjects is a member of a project object, so the driver must stand on a plan here
    // and not on the application.
    CMSProjectObject inserted(GetObjectMember(ProjectMember::InsertedProjects, true), Version());
    return inserted.IsAttached() && inserted.GetIntMember(CollectionMember::Count, true) >= 1;
}

// Looks the task up afresh for each operation instead of keeping task objects. Callers wrap the
// answer in a driver at once and test IsAttached, which also covers a null answer.
DispatchPtr CMSProjectApp::TaskByUniqueId(int uid)
{
    // On a driver of the application the active plan's tasks are meant.
    DispatchPtr project = m_isApplication ? GetActiveProject() : m_object;
    CVariant tasks;
    if (!GetProperty(project.get(), ProjectMember::Tasks, tasks).Ok())
        return nullptr;
    CMSProjectObject collection(tasks.Dispatch(), Version());
    return collection.InvokeItem(uid);
}

// Makes count attempts and goes on after a refused one, unlike CMSProjectObject::SetOutlineLevel,
// which stops there. A count of 0 or less changes nothing.
void CMSProjectApp::IndentTask(int uid, int count)
{
    CMSProjectObject task(TaskByUniqueId(uid), Version());
    for (int i = 0; i < count && task.IsAttached(); ++i)
        task.Indent();
}

void CMSProjectApp::OutdentTask(int uid, int count)
{
    CMSProjectObject task(TaskByUniqueId(uid), Version());
    for (int i = 0; i < count && task.IsAttached(); ++i)
        task.Outdent();
}

void CMSProjectApp::ShowTask(int uid)
{
    CMSProjectObject task(TaskByUniqueId(uid), Version());
    if (task.IsAttached())
        task.OutlineShowTask();
}

void CMSProjectApp::DeleteTask(int uid, bool releaseSubtasks)
{
    CMSProjectObject task(TaskByUniqueId(uid), Version());
    if (!task.IsAttached())
        return;
    if (releaseSubtasks) {
        CMSProjectObject children(task.GetOutlineChildren(), Version());
        // The children are raised from the last to the first. A raised child leaves the
        // collection, and going forward would shift the positions still to come: with three
        // children the order is 3, 2, 1.
        for (int position = children.IsAttached() ? children.Count() : 0; position >= 1; --position) {
            CMSProjectObject child(children.Item(position), Version());
            child.Outdent();
        }
    }
    // Comes last because a task takes its remaining subtasks along when it is deleted; only
    // children raised above stay in the plan.
    task.DeleteTask();
}

int CMSProjectApp::GetTaskOutlineLevel(int uid)
{
    CMSProjectObject task(TaskByUniqueId(uid), Version());
    return task.IsAttached() ? task.GetOutlineLevel() : 0;
}

int CMSProjectApp::GetTaskIdOf(int uid)
{
    CMSProjectObject task(TaskByUniqueId(uid), Version());
    // A missing task is told by -1, because 0 is the ID of the plan's summary row.
    return task.IsAttached() ? task.GetTaskId() : -1;
}

QString CMSProjectApp::GetTaskPredecessorsOf(int uid)
{
    CMSProjectObject task(TaskByUniqueId(uid), Version());
    return task.IsAttached() ? task.GetUniqueIdPredecessors() : QString();
}

QString CMSProjectApp::GetTaskSuccessorsOf(int uid)
{
    CMSProjectObject task(TaskByUniqueId(uid), Version());
    return task.IsAttached() ? task.GetUniqueIdSuccessors() : QString();
}

bool CMSProjectApp::SetTaskField(int uid, int field, const CVariant& value)
{
    CMSProjectObject task(TaskByUniqueId(uid), Version());
    return task.IsAttached() && task.SetFieldValue(field, value);
}

DispatchPtr CMSProjectApp::AddTask(const QString& name, int position)
{
    DispatchPtr project = m_isApplication ? GetActiveProject() : m_object;
    CVariant tasks;
    if (!GetProperty(project.get(), ProjectMember::Tasks, tasks).Ok())
        return nullptr;
    CVariant added;
    // From position 1 on, the task is inserted there. A position of 0 or less is left out of the
    // call, and the task goes to the end of the plan.
    const SDispResult r = position >= 1 ? CallMethod(tasks.Dispatch().get(), CollectionMember::Add, added,
                                                     {CVariant::FromText(name), CVariant::FromI4(position)})
                                        : CallMethod(tasks.Dispatch().get(), CollectionMember::Add, added,
                                                     {CVariant::FromText(name)});
    return r.Ok() ? added.Dispatch() : nullptr;
}

bool CMSProjectApp::AddTaskAndRead(const QString& name, int position, int& level, int& id, int& uid)
{
    CMSProjectObject task(AddTask(name, position), Version());
    if (!task.IsAttached())
        return false;
    level = task.GetOutlineLevel();
    id = task.GetTaskId();
    uid = task.GetPropByIndex();
    // False does not prove that nothing was added: the task may stand in the plan while its level
    // or ID could not be read.
    return !task.Failed();
}

bool CMSProjectApp::SelectRowStep(int direction, bool extend)
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), AppMember::RowStep, ignored,
                            {CVariant::FromI2(static_cast<qint16>(direction)), CVariant::FromBool(extend)}),
                 true);
}

bool CMSProjectApp::SelectRowMode()
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), AppMember::RowMode, ignored, {CVariant::FromBool(false)}), true);
}

bool CMSProjectApp::SelectCurrentRow()
{
    CVariant ignored;
    // With the second argument true the row counts relative to the selection, so 0 means the
    // current row. SelectRowNumber passes false and names a row by its number.
    return Check(CallMethod(m_object.get(), AppMember::SelectRow, ignored,
                            {CVariant::FromI2(0), CVariant::FromBool(true), CVariant::Null(),
                             CVariant::Null(), CVariant::Null()}),
                 true);
}

bool CMSProjectApp::SelectRowNumber(int row)
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), AppMember::SelectRow, ignored,
                            {CVariant::FromI4(row), CVariant::FromBool(false), CVariant::Null(),
                             CVariant::Null(), CVariant::Null()}),
                 true);
}

bool CMSProjectApp::CutRows()
{
    return CallMember(AppMember::CutRows, true);
}

bool CMSProjectApp::CopyRows()
{
    return CallMember(AppMember::CopyRows, true);
}

bool CMSProjectApp::PasteRows()
{
    return CallMember(AppMember::PasteRows, true);
}

bool CMSProjectApp::PrepareGotoTask()
{
    return CallMember(AppMember::PrepareGotoTask, true);
}

bool CMSProjectApp::CalculatePlan()
{
    return CallMember(AppMember::Calculate, true);
}

bool CMSProjectApp::CreateBaseCalendar(const QString& name)
{
    CVariant ignored;
    return Check(
        CallMethod(m_object.get(), AppMember::BaseCalendarCreate, ignored, {CVariant::FromText(name)}), true);
}

bool CMSProjectApp::SetRowTarget(qint32 first, qint32 second)
{
    if (Version() < PlanVersion::Project2000)
        return false;
    CVariant ignored;
    // A negative second means that there is none; the argument is then left out altogether and not
    // sent as a number.
    if (second >= 0)
        return Check(CallMethod(m_object.get(), AppMember::RowTarget, ignored,
                                {CVariant::FromI4(first), CVariant::FromI4(second)}),
                     true);
    return Check(CallMethod(m_object.get(), AppMember::RowTarget, ignored, {CVariant::FromI4(first)}), true);
}

DateOrder CMSProjectApp::GetDateOrder()
{
    switch (GetConvertedIntMember(AppMember::DateOrder, true)) {
    case PlanDateOrder::DayMonthYear:
        return DateOrder::DayMonthYear;
    case PlanDateOrder::YearMonthDay:
        return DateOrder::YearMonthDay;
    // Month first is also the answer for a code that is neither of the two above, so the caller
    // always has a usable order.
    default:
        return DateOrder::MonthDayYear;
    }
}

QString CMSProjectApp::GetAmText()
{
    constexpr int kTextLength = 16;
    // The text is cut to 16 characters, as in GetPmText; a shorter one is returned whole.
    return GetTextMember(AppMember::AmText, true).left(kTextLength);
}

QString CMSProjectApp::GetPmText()
{
    constexpr int kTextLength = 16;
    return GetTextMember(AppMember::PmText, true).left(kTextLength);
}
