/*
 * Keeps the time scale's settings and works out the dates that bands are counted from and tasks
 * are placed by. The settings sit in one integer array indexed by Attr, which an attribute table
 * ties to XML names and words; a label cell and a line stand beside it. The date methods change no
 * settings, and none of them calls another, so combining a range date with the snap to a week is
 * up to the caller. Reading starts in Begin and goes on in OnStartElement for the children.
 */
#include "styles/TimebandStyle.h"

#include "styles/LineStyle.h"
#include "styles/StyleAttributes.h"
#include "styles/TimebandRange.h"

#include "model/calendar/Calendar.h"
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectSummary.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

namespace {

using T = CTimebandStyle;

// In these lists a word's position is the stored value, so reordering them would change what saved
// settings mean.
constexpr QStringView kOriginWords[] = {u"start", u"finish", u"earliest", u"latest", u"today"};
constexpr QStringView kUnitWords[] = {u"minutes", u"hours",     u"days",     u"weeks",
                                      u"months",  u"quarters", u"halfyears", u"years"};
constexpr QStringView kWeekdayWords[] = {u"sun", u"mon", u"tue", u"wed", u"thu", u"fri", u"sat"};
constexpr QStringView kPositionWords[] = {u"top", u"bottom", u"topandbottom"};

// The rows need not follow the order of Attr, because each names its index; the defaults below are
// positional and must.
constexpr StyleAttribute kTimebandAttributes[] = {
    {u"show", StyleValue::YesNo, T::Show},
    {u"empty", StyleValue::YesNo, T::Empty},
    {u"field", StyleValue::Field, T::Field},
    {u"position", StyleValue::Enum, T::Position, kPositionWords},
    {u"origin", StyleValue::Enum, T::Origin, kOriginWords},
    {u"units", StyleValue::Enum, T::Units, kUnitWords},
    {u"weekstart", StyleValue::Enum, T::WeekStart, kWeekdayWords},
    {u"count", StyleValue::Integer, T::Count},
    {u"format", StyleValue::Integer, T::Format},
    {u"range", StyleValue::YesNo, T::Range},
};

// Show, Empty, Field, Origin, Format, Range, Units, Count, WeekStart, Position
constexpr std::array<int, T::AttrCount> kTimebandDefaults = {0,
                                                             1,
                                                             FieldId::Start,
                                                             T::FromStart,
                                                             TimescaleLabel::FirstDated,
                                                             0,
                                                             T::Weeks,
                                                             1,
                                                             T::Monday,
                                                             static_cast<int>(BandHeadings::Both)};

} // namespace

const CRuntimeClass CTimebandStyle::kRuntimeClass{"CTimebandStyle", CRuntimeClass::kSchemaVersionable,
                                                  &CreateRuntimeObject<CTimebandStyle>};

CTimebandStyle::CTimebandStyle()
{
    // m_values has no initializer of its own, so this call gives it its first contents.
    SetDefaults();
}

void CTimebandStyle::SetDefaults()
{
    m_values = kTimebandDefaults;
    m_cell.SetDefaults();
    // These settings have to follow the cell's own reset, which would otherwise overwrite them.
    m_cell.SetValue(CCellStyle::BkColor, 0xFFFFFF);
    m_cell.SetValue(CCellStyle::PadLeft, 55);
    m_cell.SetValue(CCellStyle::PadRight, 55);
    m_cell.SetValue(CCellStyle::PadTop, 0);
    m_cell.SetValue(CCellStyle::PadBottom, 0);
    SetLine(0, 0, 0);
}

bool CTimebandStyle::operator==(const CTimebandStyle& other) const
{
    return m_values == other.m_values && m_cell == other.m_cell && m_lineStyle == other.m_lineStyle &&
           m_lineWidth == other.m_lineWidth && m_lineColor == other.m_lineColor;
}

void CTimebandStyle::SetLine(int style, int width, int color)
{
    m_lineStyle = style;
    m_lineWidth = width;
    m_lineColor = color;
}

COleDateTime CTimebandStyle::SnapToWeekStart(const COleDateTime& date) const
{
    if (Value(Units) != Weeks || !date.IsValid())
        return date;
    const int day = date.GetDayOfWeek();
    // GetDayOfWeek counts from 1 for Sunday, WeekStart from 0.
    const int start = Value(WeekStart) + 1;
    if (day == start)
        return date;
    const bool forward = IsWeekFormat() && (Value(Origin) == FromFinish || Value(Origin) == FromLatest);
    // With weeks starting on Monday (2), a Wednesday (4) moves on by 2 - 4 + 7 = 5 days and a
    // Sunday (1) by one.
    if (forward)
        return AddDays(date, day < start ? start - day : start - day + 7);
    // The same Wednesday moves back 2 days, the Sunday 1 - 2 + 7 = 6.
    return AddDays(date, -(day > start ? day - start : day - start + 7));
}

COleDateTime CTimebandStyle::GetRangeDate(const CProjectData& project, const COleDateTime& earliest,
                                          const COleDateTime& latest) const
{
    // Origin counts only for numbered label formats or without a valid earliest date; otherwise
    // the earliest date wins, even over FromToday.
    if (earliest.IsValid() && !IsWeekFormat())
        return earliest;
    const CProjectSummary& summary = project.Summary();
    switch (Value(Origin)) {
    case FromStart:
        return summary.GetDate(FieldId::ProjectStart);
    case FromFinish:
        return summary.GetDate(FieldId::ProjectFinish);
    case FromEarliest:
        return earliest.IsValid() ? earliest : summary.GetDate(FieldId::ProjectStart);
    case FromLatest:
        return latest.IsValid() ? latest : summary.GetDate(FieldId::ProjectFinish);
    // Takes FromToday and also any value outside the enum.
    default:
        return COleDateTime::GetCurrentTime();
    }
}

// Only the start or the end of the range is used, not its id. The calendar adjusts a local copy,
// so the caller's range stays as it was.
COleDateTime CTimebandStyle::GetTaskTimebandDate(const CTimebandRange& dates, const CProjectData& project)
{
    const CCalendar& calendar = project.GetCalendar();
    COleDateTime date;
    if (project.Settings().ScheduleFromStart()) {
        date = dates.start;
        calendar.SnapForwardToWorkingStart(date, kWorkingSnapDuration.Packed());
    } else {
        date = dates.end;
        calendar.SnapBackToWorkingFinish(date, kWorkingSnapDuration.Packed());
    }
    return date;
}

bool CTimebandStyle::WriteXml(CXmlWriter& writer, bool all) const
{
    writer.StartElement(ElementName());
    // The empty span of defaults leaves nothing to compare with, so each attribute is written.
    WriteStyleValues(writer, kTimebandAttributes, m_values,
                     all ? std::span<const int>() : std::span<const int>(kTimebandDefaults));
    writer.CloseStartTag(false);
    m_cell.WriteXml(writer, 1, 1, -1, true);
    CLineStyle::WriteLineElement(writer, m_lineStyle, m_lineWidth, m_lineColor);
    return writer.EndElement(ElementName());
}

// WriteXml can leave out attributes that stand at their defaults, and Begin does not call
// SetDefaults, so the object should already hold the defaults when reading starts.
void CTimebandStyle::Begin(CXmlReader& reader)
{
    PushSelf(reader);
    ReadStyleValues(reader, kTimebandAttributes, m_values);
}

void CTimebandStyle::OnStartElement(CXmlReader& reader, QStringView name)
{
    if (!IsChildStart(reader))
        return;
    // The cell is handed the reader to read itself, while a line is complete in its attributes.
    if (name == u"cell")
        m_cell.Begin(reader);
    else if (name == u"line")
        CLineStyle::ReadLineAttributes(reader, m_lineStyle, m_lineWidth, m_lineColor);
}
