#pragma once

#include "platform/automation/Dispatch.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The versions of Microsoft Project the link knows, by version index: 0
// stands for none, 3 is Microsoft Project 98 and 8 Microsoft Project 2007.
// Indexes compare by size everywhere ("from version 5 on").
constexpr int kMSProjectVersionCount = 9;

QString GetMSProjectDisplayName(int index);
// "12.0" for index 8; empty outside 0-8.
QString GetMSProjectVersionName(int index);
// The index of the exact version string; 0 when none matches.
int VersionIndexFromString(const QString& text);
QString GetMSProjectApplicationProgId(int index);
QString GetMSProjectProjectProgId(int index);

// Whether the version is installed: its classes are registered with the
// automation layer (the second 2003 row never is).
bool IsVersionInstalled(int index);
// 1 when an instance of exactly that version runs, 2 when one runs under
// its class but does not answer, 0 otherwise.
int IsVersionRunning(int index);
// The version for a chart linked with preferred: the first installed one of
// the preferred version's fallback order, else preferred itself.
int PickInstalledVersion(int preferred, bool serverProject);
// The version to use when nothing is preferred: the running versions, else
// (unless runningOnly) the installed ones, chosen from a list when there
// are several. -1 cancelled, -2 none installed, -3 none running.
int ChooseMSProjectVersion(bool runningOnly);
// One version: that one; several: the user picks from their display names
// (the newest preselected); -1 when cancelled.
int SelectVersionFromList(const std::vector<int>& indexes);

// The Select Version dialog: answers the chosen position in names, or -1.
// The program installs its dialog; without one a choice among several
// versions is cancelled.
using VersionListDialog = std::function<int(const QStringList& names, int preselected)>;
void SetVersionListDialog(VersionListDialog dialog);

// Brings Microsoft Project's window to the front; false when it has none.
bool ActivateMSProjectWindow();

// The automation driver of Microsoft Project's application object, or of
// one plan's project object (AttachProject). It holds its object while it
// lives; Release lets it go and turns Microsoft Project's own message boxes
// back on when it had turned them off.
class CMSProjectApp
{
public:
    CMSProjectApp() = default;
    ~CMSProjectApp() { Release(); }
    CMSProjectApp(const CMSProjectApp&) = delete;
    CMSProjectApp& operator=(const CMSProjectApp&) = delete;

    int VersionIndex() const { return m_versionIndex; }
    void SetVersionIndex(int index) { m_versionIndex = index; }
    int LanguageId() const { return m_languageId; }
    void SetLanguageId(int id) { m_languageId = id; }
    IDispatchObject* Object() const { return m_object.get(); }
    bool IsAttached() const { return m_object != nullptr; }

    // Attaches to a running instance of the version, or starts one; false
    // after telling the user why.
    bool Connect(const QString& versionString);
    // Attaches to the instance running under progId; the failure in error.
    bool AttachRunning(const QString& progId, SDispResult* error = nullptr);
    // Asks the version and sets the version index (-1 when Microsoft
    // Project does not answer); answers the version string.
    QString ReadVersion();
    // Makes this the driver of a plan's project object (a new one of the
    // version's project class when project is null); false after telling
    // the user when none could be made.
    bool AttachProject(DispatchPtr project, int versionIndex);
    // Whether a plan of that name (any case) is open; activate makes it the
    // active plan.
    bool FindOpenProject(const QString& name, bool activate);
    // The two Project Server state numbers; false when they cannot be read.
    bool GetProjectServerState(int& a, int& b);
    void Release();

private:
    DispatchPtr m_object;
    int m_versionIndex = 3;
    int m_languageId = 0;
    bool m_isApplication = false; // attached to the application object (Release restores its switch)
};
