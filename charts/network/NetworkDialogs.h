#pragma once

#include "model/project/TaskLink.h"

#include <QString>

class CNumberFormat;
class CTimebandStyle;

// The dialogs of the network chart's commands that the application shell
// provides: "Trace" (which tasks a trace shows), "Task Dependency" (the
// type and lag of one link) and "Timescale" (the chart's time bands). Until the shell installs them the
// commands say that the dialog is not available and change nothing.
// Which links a trace follows from the chosen task: to its successors, to
// its predecessors or both ways. The dialog's radio buttons stand in this
// order.
enum class TraceDirection { Forwards = 0, Backwards = 1, Both = 2 };

struct STraceSettings
{
    TraceDirection direction = TraceDirection::Both;
    int limit = 1;     // link steps, used when limited
    bool limited = false;
    bool criticalOnly = false;
    bool showAll = false; // "Show All Tasks": the trace ends
};

// A link as the dialog shows it: "Pack (ID 4)" to "Move", finish-to-start
// (a LinkType) with a lag of two days (packed). Delete removes the link.
struct SDependencyEdit
{
    QString predecessorText;
    QString successorText;
    int type = LinkType::FinishToStart;
    int lag = 0;
    bool remove = false;
    const CNumberFormat* format = nullptr; // the plan's, which shows and reads the lag; not owned
};

class INetworkDialogs
{
public:
    virtual ~INetworkDialogs() = default;
    virtual bool EditTrace(STraceSettings& settings) = 0;
    virtual bool EditDependency(SDependencyEdit& link) = 0;
    // Edits a copy of the view's time bands; "No Timescale" answers true
    // with the bands hidden.
    virtual bool EditTimescale(CTimebandStyle& timeband) = 0;
};

// The installed dialogs; never null: until the shell installs its own, a
// stand-in that says the dialog is not available and answers false.
INetworkDialogs& NetworkDialogs();
// Installs dialogs (not owned), or the stand-in with nullptr.
[[nodiscard]] INetworkDialogs* SetNetworkDialogs(INetworkDialogs* dialogs);
