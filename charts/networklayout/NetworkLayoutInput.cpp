/*
 * Turns a project and a network view's style into the plain input the layout works on, and passes
 * data over the layout's edge. LayoutInputFromProject copies the style's settings first, because
 * the task loop reads the grouping switches, then gathers the tasks with the range of their band
 * dates, and only then fixes where the bands start, which needs that range. Dates become day
 * numbers, with kNoDate for an invalid one. Group flags go out through LayoutGroupsOf and return
 * by list position through KeepGroupFlags. The two label functions stand apart and serve the text
 * on a link line.
 */
#include "charts/networklayout/NetworkLayoutInput.h"

#include "model/fields/FieldIds.h"
#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "model/project/LinkType.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"
#include "model/project/TaskLink.h"
#include "platform/OleDateTime.h"
#include "styles/DependencyStyle.h"
#include "styles/GroupStyle.h"
#include "styles/NetworkGroupNode.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TimebandStyle.h"

#include <cmath>

namespace netlayout {

// A group id passes from the style to the layout unchanged, so both constants for the milestones
// group have to be equal. A difference stops the build here; otherwise the layout would look for a
// group the style's list does not have.
static_assert(kMilestonesGroup == CNetworkGroupNode::kMilestonesId,
              "layout groups carry the style's group ids");

namespace {

double DayNumber(const COleDateTime& date)
{
    return date.IsValid() ? date.ToLinearDays() : kNoDate;
}

// The length of one time-band unit in days; calendar units of a month and
// more take their average length.
double UnitDays(int units)
{
    switch (units) {
    case CTimebandStyle::Minutes:
        return 1.0 / 1440;
    case CTimebandStyle::Hours:
        return 1.0 / 24;
    case CTimebandStyle::Days:
        return 1;
    case CTimebandStyle::Weeks:
        return 7;
    case CTimebandStyle::Months:
        // Averages over a year of 365.2425 days: a month is 30.436875 days, a quarter 91.310625.
        // Bands of these units take their edges from bandMonths instead, so the average never
        // becomes a band's start.
        return 365.2425 / 12;
    case CTimebandStyle::Quarters:
        return 365.2425 / 4;
    case CTimebandStyle::HalfYears:
        return 365.2425 / 2;
    default:
        return 365.2425;
    }
}

// Calendar months in one unit of a month and more; 0 for shorter units.
int CalendarMonths(int units)
{
    // Has to split the units just as UnitDays does. In both, a unit that is not listed counts as a
    // year.
    switch (units) {
    case CTimebandStyle::Minutes:
    case CTimebandStyle::Hours:
    case CTimebandStyle::Days:
    case CTimebandStyle::Weeks:
        return 0;
    case CTimebandStyle::Months:
        return 1;
    case CTimebandStyle::Quarters:
        return 3;
    case CTimebandStyle::HalfYears:
        return 6;
    default:
        return 12;
    }
}

} // namespace

SLayoutInput LayoutInputFromProject(const CProjectData& project, const CNetworkViewStyle& style)
{
    SLayoutInput input;
    SLayoutSettings& settings = input.settings;
    const CGroupStyle& groups = style.Groups();
    const CTimebandStyle& bands = style.Timeband();
    settings.arrangement = static_cast<NetworkArrangement>(style.Value(CNetworkViewStyle::Arrangement));
    settings.locked = style.IsLocked();
    settings.groupsShown = groups.Value(CGroupStyle::Show) != 0;
    settings.groupByOutline = groups.Value(CGroupStyle::GroupBy) == CGroupStyle::ByOutline;
    settings.milestonesGroup = groups.Value(CGroupStyle::Milestones) != 0;
    settings.hideEmpty = groups.Value(CGroupStyle::HideEmpty) != 0;
    settings.bandsShown = bands.Value(CTimebandStyle::Show) != 0;
    settings.emptyBands = bands.Value(CTimebandStyle::Empty) != 0;
    settings.bandCount = bands.Value(CTimebandStyle::Count);
    settings.bandUnit = UnitDays(bands.Value(CTimebandStyle::Units));
    settings.bandMonths = CalendarMonths(bands.Value(CTimebandStyle::Units));
    const int bandField = bands.Value(CTimebandStyle::Field);

    const int count = project.GetTaskCount();
    input.tasks.reserve(static_cast<std::size_t>(count));
    double earliest = kNoDate;
    double latest = kNoDate;
    for (int i = 0; i < count; ++i) {
        const CTaskFieldValues* record = project.GetTask(i);
        SLayoutTask task;
        task.uid = static_cast<int>(project.GetTaskUID(i).Value());
        task.summary = project.IsSummaryTask(i);
        if (record != nullptr) {
            task.start = DayNumber(record->GetDateRef(FieldId::Start));
            task.finish = DayNumber(record->GetDateRef(FieldId::Finish));
            // Start and finish are already converted, so they are reused. With a blank band field
            // the band date keeps its default, and the task does not widen the range gathered
            // below.
            if (bandField == FieldId::Start)
                task.bandDate = task.start;
            else if (bandField == FieldId::Finish)
                task.bandDate = task.finish;
            else if (bandField != FieldRange::Blank)
                task.bandDate = DayNumber(record->GetDateRef(bandField));
            task.milestone = record->GetFlag(FieldId::Milestone);
            task.critical = record->GetFlag(FieldId::Critical);
        }
        if (settings.groupsShown && settings.groupByOutline) {
            // Only the direct parent counts, not the whole line of summaries. A task without a
            // parent keeps the default group.
            const int parent = project.FindParentIndex(i);
            if (parent >= 0)
                task.group = static_cast<int>(project.GetTaskUID(parent).Value());
        }
        if (IsValidDate(task.bandDate) && (!IsValidDate(earliest) || task.bandDate < earliest))
            earliest = task.bandDate;
        if (IsValidDate(task.bandDate) && (!IsValidDate(latest) || task.bandDate > latest))
            latest = task.bandDate;
        input.tasks.push_back(task);
    }
    // Bands start where the time-band style counts them from (the earliest
    // date, the project's start or finish, ...), a week band on the week's
    // first day, a calendar band on the first day of its month, quarter,
    // half year or year.
    const auto dateOf = [](double day) {
        return IsValidDate(day) ? COleDateTime::FromLinearDays(day) : COleDateTime::Invalid();
    };
    // When no task had a band date, both ends are passed as invalid dates and the style has to
    // find a start by itself. If it finds none, the earliest band date stands in.
    double rangeStart =
        DayNumber(bands.SnapToWeekStart(bands.GetRangeDate(project, dateOf(earliest), dateOf(latest))));
    if (!IsValidDate(rangeStart))
        rangeStart = earliest;
    // Without any date the range starts at day 0. A quarter band whose range starts on 15 May
    // begins on 1 April, bandMonths being 3; a day or week band only loses the time of day, so
    // 1000.6 becomes 1000.
    settings.bandRangeStart = !IsValidDate(rangeStart)  ? 0
                              : settings.bandMonths > 0 ? CalendarPeriodStart(rangeStart, settings.bandMonths)
                                                        : std::floor(rangeStart);
    // A chart that holds all of its plan (any chart not linked) keeps its
    // empty groups unless told to hide them.
    settings.projectFlag = !project.IsLinked() || project.IsComplete();

    for (int i = 0; i < project.GetLinkCount(); ++i) {
        CTaskLink link;
        if (project.GetLink(i, link)) {
            input.links.push_back({static_cast<int>(link.predecessor.Value()),
                                   static_cast<int>(link.successor.Value()), link.type});
        }
    }
    input.groups = LayoutGroupsOf(style.GroupNodes());
    for (const SSavedPosition& position : style.SavedPositions())
        input.saved.push_back({position.uid, position.row, position.column});
    return input;
}

std::vector<SLayoutGroup> LayoutGroupsOf(const CNetworkGroupList& nodes)
{
    std::vector<SLayoutGroup> groups;
    groups.reserve(nodes.size());
    for (const auto& node : nodes) {
        SLayoutGroup group;
        group.id = node->id;
        group.level = node->level;
        group.headerShown = node->headerShown;
        group.contentShown = node->contentShown;
        group.closed = node->closed;
        group.hidden = node->hidden;
        group.focus = node->focus;
        groups.push_back(group);
    }
    return groups;
}

void KeepGroupFlags(const std::vector<SLayoutGroup>& groups, CNetworkGroupList& nodes)
{
    // Groups and nodes are matched by position, so the groups must still be in the order
    // LayoutGroupsOf made them. If the lists differ in length, the surplus is left alone. Ids and
    // levels are not written back.
    for (std::size_t i = 0; i < nodes.size() && i < groups.size(); ++i) {
        CNetworkGroupNode& node = *nodes[i];
        node.headerShown = groups[i].headerShown;
        node.contentShown = groups[i].contentShown;
        node.closed = groups[i].closed;
        node.hidden = groups[i].hidden;
        node.focus = groups[i].focus;
    }
}

int LineLabelField(int labelMode)
{
    using D = CDependencyStyle;
    switch (labelMode) {
    case D::PredecessorId:
    case D::PredecessorIdWithoutType:
        return FieldId::Id;
    case D::PredecessorUniqueId:
    case D::PredecessorUniqueIdWithoutType:
        return FieldId::UniqueId;
    case D::PredecessorVok:
    case D::PredecessorVokWithoutType:
        return FieldId::Vok;
    default:
        return 0;
    }
}

QString LineLabelText(const CNumberFormat& format, int labelMode, const QString& predecessorText, int type,
                      int lag)
{
    using D = CDependencyStyle;
    // The comparisons here and below depend on the order of the enum: the modes without a label
    // come first, and the modes from PredecessorId on show the predecessor's text.
    if (labelMode <= D::NoLabel || labelMode > D::PredecessorVokWithoutType)
        return {};
    const bool withType = labelMode == D::TypeAndLag || labelMode == D::PredecessorId ||
                          labelMode == D::PredecessorUniqueId || labelMode == D::PredecessorVok;
    QString text = labelMode >= D::PredecessorId ? predecessorText : QString();
    if (withType && LinkType::IsValid(type))
        text += format.DependencyCode(type);
    if (CPackedDuration::FromPacked(lag).HasAmount()) {
        const QString lagText = format.FormatPackedDurationEx(lag, DurationStyle::Letters);
        // A negative lag brings its own minus sign, so only the others get a plus: 2 days after
        // "12FS" give "12FS+2d".
        if (!lagText.startsWith(format.MinusSign()))
            text += QLatin1Char('+');
        text += lagText;
    }
    return text;
}

} // namespace netlayout
