// One task's dates from the date its links give it and its constraint.
#include "model/schedule/SchedulePasses.h"

#include "model/schedule/ScheduleCalendars.h"

void CSchedulePasses::ScheduleNodeForward(CScheduleNode& node, const COleDateTime& date, bool fromLinks) const
{
    const CScheduleCalendar& calendar = CalendarOf(node);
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

    const COleDateTime& from = date.IsValid() ? date : node.lateStart;
    const COleDateTime& actualStart = node.Extra().actualStart;
    if (!actualStart.IsValid() && !ConstraintType::HasDate(node.constraintType)) {
        // Nothing moves the start once snapped: both dates in one step.
        const CWorkingMinuteIndex::SSpan span = calendar.SpanForward(from, duration);
        node.earlyStart = span.start;
        node.earlyFinish = span.finish;
        return;
    }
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

void CSchedulePasses::ScheduleNodeBackward(CScheduleNode& node, const COleDateTime& date, bool fromLinks) const
{
    const CScheduleCalendar& calendar = CalendarOf(node);
    const int duration = node.duration;
    const COleDateTime& cd = node.Extra().constraintDate;
    const auto startFromFinish = [&] { node.lateStart = calendar.AddDuration(node.lateFinish, duration, true); };
    const auto finishFromStart = [&] {
        node.lateFinish = calendar.AddDuration(node.lateStart, duration);
        calendar.SnapBackToWorkingFinish(node.lateFinish, duration);
    };

    const COleDateTime& by = date.IsValid() ? date : node.earlyFinish;
    const COleDateTime& actualFinish = node.Extra().actualFinish;
    if (!actualFinish.IsValid() && !ConstraintType::HasDate(node.constraintType)) {
        // Nothing moves the finish once snapped: both dates in one step.
        const CWorkingMinuteIndex::SSpan span = calendar.SpanBackward(by, duration);
        node.lateStart = span.start;
        node.lateFinish = span.finish;
        return;
    }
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
