#pragma once

#include "styles/BandHeadings.h"
#include "styles/CellStyle.h"
#include "styles/StyleObject.h"

#include "model/format/TimescaleLabelMode.h"
#include "platform/OleDateTime.h"

#include <QStringView>

#include <array>
#include <cstddef>

class CProjectData;
class CXmlReader;
class CXmlWriter;
struct CTimebandRange;

// The time scale of the network chart: bands of, say, one week starting
// on Monday laid across the chart, each box placed in the band of its
// "Start" date, with labels at top and bottom in a label cell and bands
// divided by a line. Element "timescale" with a "cell" and a "line" child.
class CTimebandStyle : public CStyleObject
{
public:
    enum Attr { Show, Empty, Field, Origin, Format, Range, Units, Count, WeekStart, Position, AttrCount };
    enum OriginKind { FromStart, FromFinish, FromEarliest, FromLatest, FromToday };
    enum UnitKind { Minutes, Hours, Days, Weeks, Months, Quarters, HalfYears, Years };
    enum WeekdayKind { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
    static const CRuntimeClass kRuntimeClass;

    CTimebandStyle();
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    void CopyFrom(const CStyleObject& other) override { CopyFromSame(*this, other); }
    void SetDefaults() override;
    bool IsEqual(const CStyleObject& other) const override { return IsEqualSame(*this, other); }
    bool operator==(const CTimebandStyle& other) const;
    QStringView ElementName() const override { return u"timescale"; }

    int Value(int index) const { return m_values[static_cast<std::size_t>(index)]; }
    // The stored heading position as its code, and back.
    BandHeadings GetHeadings() const { return static_cast<BandHeadings>(Value(Position)); }
    void SetHeadings(BandHeadings headings) { SetValue(Position, static_cast<int>(headings)); }
    void SetValue(int index, int value) { m_values[static_cast<std::size_t>(index)] = value; }
    CCellStyle& LabelCell() { return m_cell; }
    const CCellStyle& LabelCell() const { return m_cell; }
    int GetLineStyle() const { return m_lineStyle; }
    int GetLineWidth() const { return m_lineWidth; }
    int GetLineColor() const { return m_lineColor; }
    void SetLine(int style, int width, int color);

    // With week bands, the date moved back to the start of its week (or,
    // for label formats 1-3 counted from the finish or the latest date,
    // forward to the next week start); other units leave it as it is.
    COleDateTime SnapToWeekStart(const COleDateTime& date) const;
    // The date bands are counted from.
    COleDateTime GetRangeDate(const CProjectData& project, const COleDateTime& earliest,
                              const COleDateTime& latest) const;
    // The date that places a task in a band: its start moved forward to
    // working time for a project scheduled from its start, else its end
    // moved back to the end of working time.
    static COleDateTime GetTaskTimebandDate(const CTimebandRange& dates, const CProjectData& project);

    // Each attribute when all is set or it differs from its default, then
    // the label cell whole and the dividing line.
    bool WriteXml(CXmlWriter& writer, bool all) const;
    void Begin(CXmlReader& reader) override;
    void OnStartElement(CXmlReader& reader, QStringView name) override;

private:
    bool IsWeekFormat() const { return TimescaleLabel::IsNumbered(Value(Format)); }

    std::array<int, AttrCount> m_values;
    CCellStyle m_cell;
    int m_lineStyle = 0;
    int m_lineWidth = 0;
    int m_lineColor = 0;
};
