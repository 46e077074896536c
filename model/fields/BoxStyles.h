#pragma once

#include <QString>
#include <QStringView>

// The 37 box styles of the charts: the categories of task box that each
// carry their own border ("Critical Task", "Flag4", "Completed Summary").
// A border policy chooses which of three ranges a chart styles its boxes
// by: "criticalpath" uses styles 0-6, "flags" 7-28, "progress" 29-36.
//
// Box styles 9-28 belong to the flag fields: style 9 is the box of a task
// whose first set flag is "Flag1" (field 72), style 19 that of "Flag11"
// (field 174). Their titles are those fields' titles.
namespace BoxStyle {

constexpr int kCount = 37;

enum Policy : int { CriticalPath = 0, Flags = 1, Progress = 2, PolicyCount = 3 };

// The policy words, by index, as view elements store them.
inline constexpr QStringView kPolicyWords[] = {u"criticalpath", u"flags", u"progress"};

// Named styles the code refers to.
enum : int {
    CriticalTask = 0,
    CriticalMilestone = 1,
    CriticalSummary = 2,
    NoncriticalTask = 3,
    NoncriticalMilestone = 4,
    NoncriticalSummary = 5,
    ExternalTask = 6,
    NoFlagTask = 7,
    NoFlagSummary = 8,
    FirstFlag = 9, // "Flag1"; "Flag20" is 28
    NotStartedTask = 29,
    NotStartedMilestone = 30,
    NotStartedSummary = 31,
    InProgressTask = 32,
    InProgressSummary = 33,
    CompletedTask = 34,
    CompletedMilestone = 35,
    CompletedSummary = 36,
};

// The styles of a policy, first to last inclusive.
struct Range
{
    int first;
    int last;
    bool Contains(int index) const { return index >= first && index <= last; }
};
// The range of a policy; that of "criticalpath" for an unknown policy.
Range PolicyRange(int policy);
// The first style of each policy and the end of the last: 0, 7, 29, 37.
inline constexpr int kPolicyStarts[] = {0, 7, 29, kCount};

bool IsValid(int index);
// The name of a style ("Critical Task"); empty outside 0-36.
QString Name(int index);
// The style of a name, compared exactly; -1 for a name of no style.
int Find(QStringView name);

// The flag field of a flag style: 72-81 for 9-18, 174-183 for 19-28, -1
// for every other index.
int FlagFieldOf(int index);

} // namespace BoxStyle
