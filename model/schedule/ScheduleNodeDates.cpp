// One task's dates from the date its links give it and its constraint.
#include "model/schedule/SchedulePasses.h"

#include "model/schedule/ScheduleCalendars.h"

// An actual start or a constraint date moves the dates of the span.
void CSchedulePasses::HeldNodeForward(CScheduleNode& node, const CScheduleCalendar& calendar,
                                      const COleDateTime& from, bool fromLinks) const
{
    const int duration = node.duration;
    const COleDateTime& cd = node.Extra().constraintDate;
    const auto finishFromStart = [&] { node.earlyFinish = calendar.AddDuration(node.earlyStart, duration); };
    // The finish as it stands once snapped back: working time added lands on
    // the start of the next working period, which the constraint date may
    // lie before though the task ends at the end of the last.
    const auto standingFinish = [&] {
        COleDateTime finish = node.earlyFinish;
        calendar.SnapBackToWorkingFinish(finish, duration);
        return finish;
    };
    const auto startFromFinish = [&] {
        node.earlyStart = calendar.AddDuration(node.earlyFinish, duration, true);
        calendar.SnapForwardToWorkingStart(node.earlyStart, duration);
    };

    const COleDateTime& actualStart = node.Extra().actualStart;
    node.earlyStart = from;
    calendar.SnapForwardToWorkingStart(node.earlyStart, duration);
    if (actualStart.IsValid()) {
        node.earlyStart = actualStart;
        finishFromStart();
    } else {
        switch (node.constraintType) {
        case ConstraintType::MustStartOn:
            node.earlyStart = cd;
            finishFromStart();
            break;
        case ConstraintType::MustFinishOn:
            node.earlyFinish = cd;
            startFromFinish();
            break;
        case ConstraintType::StartNoEarlierThan:
            // Before the project start only where no link holds the task later.
            if (node.earlyStart < cd ||
                (!fromLinks && m_options.scheduleFromStart && cd < m_options.projectStart)) {
                node.earlyStart = cd;
                calendar.SnapForwardToWorkingStart(node.earlyStart, duration);
            }
            finishFromStart();
            break;
        case ConstraintType::StartNoLaterThan:
            if (node.earlyStart > cd)
                node.earlyStart = cd;
            finishFromStart();
            break;
        case ConstraintType::FinishNoEarlierThan:
            finishFromStart();
            if (standingFinish() < cd) {
                node.earlyFinish = cd;
                startFromFinish();
            }
            break;
        case ConstraintType::FinishNoLaterThan:
            finishFromStart();
            if (standingFinish() > cd) {
                node.earlyFinish = cd;
                startFromFinish();
            }
            break;
        default:
            finishFromStart();
            break;
        }
    }
    calendar.SnapBackToWorkingFinish(node.earlyFinish, duration);
}

// An actual finish or a constraint date moves the dates of the span.
void CSchedulePasses::HeldNodeBackward(CScheduleNode& node, const CScheduleCalendar& calendar,
                                       const COleDateTime& by, bool fromLinks) const
{
    const int duration = node.duration;
    const COleDateTime& cd = node.Extra().constraintDate;
    const auto startFromFinish = [&] { node.lateStart = calendar.AddDuration(node.lateFinish, duration, true); };
    const auto finishFromStart = [&] {
        node.lateFinish = calendar.AddDuration(node.lateStart, duration);
        calendar.SnapBackToWorkingFinish(node.lateFinish, duration);
    };

    const COleDateTime& actualFinish = node.Extra().actualFinish;
    node.lateFinish = by;
    calendar.SnapBackToWorkingFinish(node.lateFinish, duration);
    if (actualFinish.IsValid()) {
        node.lateFinish = actualFinish;
        startFromFinish();
    } else {
        switch (node.constraintType) {
        case ConstraintType::MustStartOn:
            node.lateStart = cd;
            node.lateFinish = calendar.AddDuration(node.lateStart, duration);
            break;
        case ConstraintType::MustFinishOn:
            node.lateFinish = cd;
            startFromFinish();
            break;
        case ConstraintType::StartNoEarlierThan:
            startFromFinish();
            if (node.lateStart < cd) {
                node.lateStart = cd;
                finishFromStart();
            }
            break;
        case ConstraintType::StartNoLaterThan:
            startFromFinish();
            if (node.lateStart > cd) {
                node.lateStart = cd;
                finishFromStart();
            }
            break;
        case ConstraintType::FinishNoEarlierThan:
            if (node.lateFinish < cd)
                node.lateFinish = cd;
            startFromFinish();
            break;
        case ConstraintType::FinishNoLaterThan:
            // After the project finish only where no link holds the task earlier.
            if (node.lateFinish > cd ||
                (!fromLinks && !m_options.scheduleFromStart && cd > m_options.projectFinish))
                node.lateFinish = cd;
            startFromFinish();
            break;
        default:
            startFromFinish();
            break;
        }
    }
    calendar.SnapForwardToWorkingStart(node.lateStart, duration);
}
