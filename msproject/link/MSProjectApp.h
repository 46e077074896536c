#pragma once

#include "model/project/PlanVersion.h"
#include "msproject/fields/OrganizerItems.h"
#include "msproject/fields/PlanVersionNames.h"
#include "msproject/link/ExchangeFields.h"
#include "msproject/link/MSProjectDriver.h"
#include "platform/Currency.h"
#include "platform/DateOrder.h"
#include "platform/OleDateTime.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class CProjectData;

// Whether the version is installed: its classes are registered with the
// automation layer (the second 2003 row never is).
bool IsVersionInstalled(PlanVersion version);
// Whether an instance of exactly that version runs; NotAnswering when one
// runs under its class but does not say its version.
enum class VersionRunning { No, Yes, NotAnswering };
VersionRunning IsVersionRunning(PlanVersion version);
// The version for a chart linked with preferred: the first installed one of
// the preferred version's fallback order, else preferred itself.
PlanVersion PickInstalledVersion(PlanVersion preferred, bool serverProject);

// A version chosen for the link, or why none was.
struct SVersionChoice
{
    enum class Failure { None, Cancelled, NoneInstalled, NoneRunning };
    PlanVersion version = PlanVersion::None;
    Failure failure = Failure::None;
    bool Chosen() const { return failure == Failure::None; }
};
// The version to use when nothing is preferred: the running versions, else
// (unless runningOnly) the installed ones, chosen from a list when there
// are several.
SVersionChoice ChooseMSProjectVersion(bool runningOnly);
// One version: that one; several: the user picks from their display names
// (the newest preselected); none when cancelled.
std::optional<PlanVersion> SelectVersionFromList(const std::vector<PlanVersion>& versions);

// The name, a blank and the version string (the second 2003 row uses "11.0").
QString MakeVersionedName(const QString& name, PlanVersion version);
// The set-up or removal plan's file name for a version; empty for none.
QString GetSetupPlanName(PlanVersion version, bool remove);
// The registry key (under the current user's "Software") of the version's
// macro security "Level"; empty below Microsoft Project 2000.
QString GetMacroSecurityKey(PlanVersion version);
// The whole set-up or removal: version choice, questions (none when
// silent), the macro security lowered for the run and the user's own value
// (or its absence) put back after. True when the set-up or removal plan ran.
bool SetupMSProject(bool uninstall, bool silent);

// The Select Version dialog: the list from which the user picks one of
// several installed versions of Microsoft Project by display name; answers
// the chosen position in names, or -1. The program installs its dialog;
// without one a choice among several versions is cancelled.
class CVersionListDialog
{
public:
    virtual ~CVersionListDialog() = default;
    virtual int ChooseVersion(const QStringList& names, int preselected) = 0;

protected:
    CVersionListDialog() = default;
    CVersionListDialog(const CVersionListDialog&) = default;
    CVersionListDialog& operator=(const CVersionListDialog&) = default;
};
CVersionListDialog& VersionListDialog();
// Installs a list (not owned), or the stand-in with nullptr.
[[nodiscard]] CVersionListDialog* SetVersionListDialog(CVersionListDialog* dialog);

// Brings Microsoft Project's window to the front; false when it has none.
bool ActivateMSProjectWindow();

// The automation driver of Microsoft Project's application object, or of
// one plan's project object (AttachProject). It holds its object while it
// lives; Release lets it go and turns Microsoft Project's own message boxes
// back on when it had turned them off.
class CMSProjectApp : public CMSProjectDriver
{
public:
    CMSProjectApp() = default;
    ~CMSProjectApp() { Release(); }

    int LanguageId() const { return m_languageId; }
    void SetLanguageId(int id) { m_languageId = id; }

    // Attaches to a running instance of the version, or starts one; false
    // after telling the user why.
    bool Connect(const QString& versionString);
    // Attaches to the instance running under progId; the failure in error.
    bool AttachRunning(const QString& progId, SDispResult* error = nullptr);
    // Asks the version and sets it (Unanswered when Microsoft Project does
    // not answer); answers the version string.
    QString ReadVersion();
    // Makes this the driver of a plan's project object (a new one of the
    // version's project class when project is null); false after telling
    // the user when none could be made.
    bool AttachProject(DispatchPtr project, PlanVersion version);
    // Whether a plan of that name (any case) is open; activate makes it the
    // active plan.
    bool FindOpenProject(const QString& name, bool activate);
    // Whether the plan of that file is open, whatever its name says;
    // activate makes it the active plan.
    bool FindOpenPlanFile(const QString& path, bool activate);
    // The two Project Server state numbers; false when they cannot be read.
    bool GetProjectServerState(int& a, int& b);
    void Release();

    // Members of a plan's project object (on a driver attached to a plan,
    // ProjectMember). Texts: Company, Manager, Comments, Title, Subject,
    // Author, Keywords.
    QString GetProjectText(DispId member);
    bool SetProjectText(DispId member, const QString& value);
    // Dates: start, finish, actual and baseline start and finish. A get
    // that answers no date leaves value unchanged.
    void GetProjectDate(DispId member, COleDateTime& value);
    bool SetProjectDate(DispId member, const COleDateTime& value);
    // Whether the plan answers a date for its current date.
    bool HasValidCurrentDate();
    // Summary amounts: work (converted), durations, variances and the
    // percentages (2- or 4-byte).
    qint32 GetProjectInteger(DispId member);
    // Costs, whatever kind they answer in.
    COleCurrency GetProjectCurrency(DispId member);
    QString GetCurrencySymbol();
    bool SetCurrencySymbol(const QString& symbol);
    int GetCurrencyPosition();
    bool SetCurrencyPosition(int position);
    int GetCurrencyDigits();
    bool SetCurrencyDigits(int digits);
    // The program's unit codes of the default duration and work units.
    int GetDefaultDurationUnits();
    int GetDefaultWorkUnits();
    double GetHoursPerDay();
    bool SetHoursPerDay(double hours);
    double GetHoursPerWeek();
    bool SetHoursPerWeek(double hours);
    // From Microsoft Project 2000 on; before it value stays as it is.
    void GetDaysPerMonth(int& value);
    bool SetDaysPerMonth(double days);
    void GetDefaultStartTime(COleDateTime& value);
    bool SetDefaultStartTime(const COleDateTime& value);
    void GetDefaultFinishTime(COleDateTime& value);
    bool SetDefaultFinishTime(const COleDateTime& value);
    bool GetScheduleFromStart();
    bool SetScheduleFromStart(bool value);
    qint32 GetCriticalSlack();
    bool SetCriticalSlack(qint32 days);
    // From Microsoft Project 98 on; false and nothing before it.
    bool GetMultipleCriticalPaths();
    bool SetMultipleCriticalPaths(bool value);
    DispatchPtr GetCalendar();
    DispatchPtr GetResources();
    DispatchPtr GetTasks();
    // The plan's task count plus one.
    int GetTaskCountPlusOne();
    // Members only from Microsoft Project 2002 on (false and 0 before).
    bool GetBoolFromVersion5(DispId member);
    qint32 GetIntFromVersion5(DispId member);

    // Application members.
    DispatchPtr GetActiveProject();
    bool IsVisible();
    // The title Microsoft Project gives its field of that number.
    QString GetFieldTitleByNumber(qint32 number);
    // Settings the exchange switches around its work.
    bool GetSetting(DispId member);
    bool SetSetting(DispId member, bool value);
    bool NewPlan(bool flag);
    bool CloseActivePlan(qint32 saveMode, bool noMacros);
    bool QuitMSProject(qint32 saveMode);
    // Named items of "global.mpt".
    bool DeleteGlobalItem(OrganizerItem kind, const QString& name);
    // The same in an open plan; false when it has none.
    bool DeletePlanItem(const QString& planName, OrganizerItem kind, const QString& name);
    bool CopyItemToGlobal(const QString& sourceFile, OrganizerItem kind, const QString& name);
    bool SetViewGroup(const QString& viewName, const QString& groupName);
    // Before opening or exporting: Microsoft Project 2007 wants to be told.
    void PrepareLongCall();

    // The link's components inside Microsoft Project.
    // Tells the user the components are missing and offers to install them;
    // true when they were installed.
    bool CheckConfiguration();
    // Opens the version's set-up (or removal) plan from the program's
    // folder and closes it again; a set-up also gives the update view the
    // group name of Microsoft Project's language.
    bool RunSetupPlan(bool remove);
    // Microsoft Project's interface language from the text of a constraint
    // type; 0 when unknown.
    int DetermineLanguage();

    // Exchange tables.
    std::optional<QString> GetLanguageFieldName(LanguageName which) const;
    bool CreateExchangeTable(const QString& tableName, const QString& templateName);
    bool AddTableField(const QString& tableName, const QString& fieldName, bool first);
    // Builds the table column by column from the field ids at startIndex
    // on; fields the version cannot exchange (and a resource names column
    // it refuses twice) are removed from fieldIds. True when every column
    // was added. A template missing because the link is not set up offers
    // the set-up; declined, the table fails with NeedsSetUp true and the
    // caller says what that means for its work.
    bool DefineExchangeTable(const QString& tableName, std::vector<int>& fieldIds,
                             const QString& templateName, int startIndex);
    bool NeedsSetUp() const { return m_needsSetUp; }

    // Plans.
    // Opens a plan file; runMacros lets the plan's automatic macros run (the
    // set-up plans install the link that way). Why Microsoft Project refused
    // the plan goes into error when given.
    bool OpenPlan(const QString& path, bool readOnly, bool runMacros, bool flagC, QString* error = nullptr);
    // Opens path as a new plan (or merges it into the active one) through
    // a table; a refusal offers the set-up once, a second one explains the
    // macro security setting.
    bool ImportIntoPlan(const QString& path, const QString& tableName, const QString& formatName,
                        bool readOnly, bool runMacros, bool merge, bool tableIsVersioned);
    // Why Microsoft Project refused, in reason when given.
    bool SavePlanAs(const QString& path, QString* reason = nullptr);
    bool SavePlan(QString* reason = nullptr);
    // Saves the active plan under path, or to its own file when path is
    // empty, while the status text says "Microsoft Project is Saving '%1'"
    // with shownName; the text stays for the caller to clear.
    bool SavePlanShowingStatus(const QString& path, const QString& shownName, QString* reason = nullptr);
    // The attached plan's Saved state: false while it has changes Microsoft
    // Project has not saved, and when it cannot tell.
    bool IsPlanSaved();
    // Writes the active plan's rows (the selected ones when filtered and
    // something is selected) through a table; a failed export leaves no file.
    bool ExportThroughTable(const QString& path, const QString& tableName, bool filtered,
                            bool tableIsVersioned);
    bool SetPlanOptions(bool a, qint32 b);
    bool ApplyUpdateView(const QString& viewName);
    // Rows of the active plan are selected in the link's update view:
    // PrepareTempTable remembers the view the plan shows and applies the
    // update view (below Microsoft Project 98 with the calculation on
    // meanwhile); false, with nothing changed, when the view could not be
    // applied. SelectTableInProject shows the remembered view again,
    // removes the update view from the plan and puts the setting back.
    bool PrepareTempTable(const QString& viewName);
    void SelectTableInProject();
    bool IsInTempTable() const { return m_tempView.applied; }
    bool GetScreenUpdating();
    bool SetScreenUpdating(bool on);
    // The application's calculation as a switch (on: -1).
    bool GetCalculation();
    bool SetCalculation(bool on);
    // Selects the task with that unique id; false when there is none.
    bool SetTaskFieldFilter(int uid);
    void ApplyFieldFilter(bool enable);
    // The unique id of the task the user selected (0: none) and its level.
    int GetSelectedTask(int& level);
    bool GotoTaskNumber(int number);
    QString GetPlanFieldTitle(int field);
    bool SetPlanFieldTitle(int field, const QString& title);
    bool HasSubprojects();
    // Row steps of the write-back on the active plan: one row up (-1) or
    // down (1), extending the selection when asked; back to the current
    // row; cut, copy and paste of the selected rows; the preparation before
    // Goto Task shows Microsoft Project; the calculation after writing.
    bool SelectRowStep(int direction, bool extend);
    bool SelectRowMode();
    bool SelectCurrentRow();
    // Selects the row at a 1-based position; one past the last task is the
    // blank row below it, where pasted rows are appended.
    bool SelectRowNumber(int row);
    bool CutRows();
    bool CopyRows();
    bool PasteRows();
    bool PrepareGotoTask();
    bool CalculatePlan();
    // A new base calendar of the active plan working the standard week;
    // false when the plan refused the name (one it holds already).
    bool CreateBaseCalendar(const QString& name);
    // From Microsoft Project 2000 on; second is passed only when >= 0.
    bool SetRowTarget(qint32 first, qint32 second);
    // The application's date order (an unknown number reads as
    // month-day-year), and the two time-of-day texts (at most 16 characters
    // each).
    DateOrder GetDateOrder();
    QString GetAmText();
    QString GetPmText();

    // Reads the outline children of the task this driver is attached to
    // into the model under the progress bar: a child the model lacks is
    // added (and with markNew listed as new); without markNew a child
    // listed as new leaves the list and has its fields read.
    void FetchTasks(CProjectData& model, bool markNew);

    // Tasks of the active plan by unique id.
    void IndentTask(int uid, int count);
    void OutdentTask(int uid, int count);
    void ShowTask(int uid);
    // Deletes the task, its subtasks first moved up a level when asked.
    void DeleteTask(int uid, bool releaseSubtasks);
    int GetTaskOutlineLevel(int uid);
    int GetTaskIdOf(int uid); // -1 when there is no such task
    QString GetTaskPredecessorsOf(int uid);
    QString GetTaskSuccessorsOf(int uid);
    bool SetTaskField(int uid, int field, const CVariant& value);
    // The new task (at a 1-based position when position >= 1).
    DispatchPtr AddTask(const QString& name, int position);
    bool AddTaskAndRead(const QString& name, int position, int& level, int& id, int& uid);

private:
    // The first open plan whose text member matches, made active on request.
    bool FindOpenPlanBy(DispId member, const std::function<bool(const QString&)>& matches, bool activate);
    // The task of a unique id in the active plan, wrapped for the version.
    DispatchPtr TaskByUniqueId(int uid);
    void InstallLocalisedView(const QString& planPath);
    bool ApplyVersionedView(const QString& versioned);

    int m_languageId = 0;
    bool m_needsSetUp = false;                        // the last exchange table lacked the set-up
    std::pair<bool, qint32> m_savedOptions{false, 0}; // the plan options an export switched off
    // While the update view is applied: the plan, its view before, and
    // whether the calculation was switched on for it.
    struct STempView
    {
        bool applied = false;
        QString planName;
        QString previousView;
        QString view;
        bool switchedOn = false;
    };
    STempView m_tempView;
    bool m_isApplication = false; // attached to the application object (Release restores its switch)
};

// The update view for the length of one row operation on the active plan,
// with the application's screen updating off when asked: both are put back
// when the scope ends, whichever way the operation ends. Within an
// operation that has the view already, a scope leaves it to that one.
class CTempViewScope
{
public:
    CTempViewScope(CMSProjectApp& app, bool screenOff);
    ~CTempViewScope();
    CTempViewScope(const CTempViewScope&) = delete;
    CTempViewScope& operator=(const CTempViewScope&) = delete;
    // False when the view could not be applied: no row may be selected.
    bool IsReady() const { return m_ready; }

private:
    CMSProjectApp& m_app;
    bool m_ready = false;
    bool m_applied = false; // this scope applied the view
    bool m_screenWasOn = false;
};
