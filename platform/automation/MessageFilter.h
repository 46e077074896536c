#pragma once

// The process's patience with a busy automation server. A server that is in
// the middle of something (Microsoft Project showing a dialog box, or still
// opening a large plan) answers a call with DispStatus::Busy; the client
// helpers of Dispatch.h then call again until the wait time has passed and
// only then report it. Calls known to take long (opening, importing,
// exporting and saving a plan) wait longer than the others.
namespace MessageFilter {

constexpr int kNormalWaitMs = 5'000;
constexpr int kLongCallWaitMs = 300'000;

// The wait time in force, in milliseconds.
int WaitTime();
void SetWaitTime(int milliseconds);

} // namespace MessageFilter

// The long wait time for the length of one long call; the wait time in
// force before comes back when it ends.
class CLongCallWait
{
public:
    CLongCallWait();
    ~CLongCallWait();
    CLongCallWait(const CLongCallWait&) = delete;
    CLongCallWait& operator=(const CLongCallWait&) = delete;

private:
    int m_previous;
};
