#pragma once

#include "charts/NetworkDialogs.h"
#include "dialogs/DataDialog.h"

class QCheckBox;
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

// The network chart's dialogs as the program shows them: Trace; the Task
// Dependency dialog is not there yet and says so.
class CProgramNetworkDialogs : public INetworkDialogs
{
public:
    bool EditTrace(STraceSettings& settings) override;
    bool EditDependency(SDependencyEdit& link) override;
};
