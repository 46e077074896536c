#pragma once

#include "charts/NetworkDialogs.h"
#include "dialogs/DataDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// "Trace": which tasks a trace of the network chart shows, from the
// selected tasks forwards, backwards or both, only critical ones, and how
// many link steps far. "Show All Tasks" ends a trace.
//
// Example: Forwards with "Limit trace to" 1 shows the selected tasks and
// their direct successors; a limit of "0" or "two" is refused with its
// message and the dialog stays open on the field.
class CTraceDlg : public CDataDialog
{
public:
    enum : int {
        ForwardsRadio = 1101,
        BackwardsRadio = 1102,
        BothRadio = 1103,
        CriticalCheck = 1104,
        LimitCheck = 1105,
        LimitEdit = 1106,
        ShowAllButton = 1107
    };
    static constexpr int kMaxLimit = 9999;

    explicit CTraceDlg(const STraceSettings& settings, QWidget* parent = nullptr);
    const STraceSettings& Settings() const { return m_settings; }
    // "Show All Tasks": the dialog closes with the trace's end.
    void ShowAllTasks();

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    STraceSettings m_settings;
    QRadioButton* m_directions[3];
    QCheckBox* m_critical;
    QCheckBox* m_limited;
    QLineEdit* m_limit;
};

// "Task Dependency": one link between two tasks, its type and lag; the type
// "(None)" removes the link.
//
// Example: "Design" to "Build", Finish-to-Start with a lag of "2d"; typing
// "soon" as the lag is refused with the duration's message and the dialog
// stays open on the field.
class CTaskDependencyDlg : public CDataDialog
{
public:
    enum : int { FromLabel = 1201, ToLabel = 1202, TypeCombo = 1203, LagEdit = 1204 };
    // The choices, in the list's order.
    static const char* const kTypeTexts[5];

    explicit CTaskDependencyDlg(const SDependencyEdit& link, QWidget* parent = nullptr);
    const SDependencyEdit& Link() const { return m_link; }
    // The list's choice of a link type, and the type of a choice (4: remove).
    static int ChoiceOfType(int type);
    static int TypeOfChoice(int choice);

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    SDependencyEdit m_link;
    QComboBox* m_type;
};

// The network chart's dialogs as the program shows them.
class CProgramNetworkDialogs : public INetworkDialogs
{
public:
    bool EditTrace(STraceSettings& settings) override;
    bool EditDependency(SDependencyEdit& link) override;
};
