#pragma once

// A box of the chart: one text whose fields are separated by TAB and lines
// by LF, and the three rectangles the sizing gives it: the inner box (the
// box proper), the connector rectangle (where lines end) and the outer box
// (everything drawn, border included). A box is sized at the origin and
// placed by shifting.

#include "chart/ChartGeometry.h"
#include "chart/ChartObject.h"

#include <string>

class CStyleSet;

class CItem : public CChartObject
{
public:
    CItem() = default;
    explicit CItem(const char* text);

    const CChartClass* GetRuntimeClass() const override;
    static const CChartClass classRecord;

    const std::string& GetText() const { return m_text; }
    void SetText(const char* text) { m_text = text ? text : ""; }
    void FreeText() { m_text.clear(); }

    const CChartRect& GetAlignmentRect() const { return m_innerBox; }
    const CChartRect& GetConnectorRect() const { return m_connectorRect; }
    const CChartRect& GetBox() const { return m_outerBox; }
    void SetBoxes(const CChartRect& inner, const CChartRect& connector, const CChartRect& outer)
    {
        m_innerBox = inner;
        m_connectorRect = connector;
        m_outerBox = outer;
    }

    // Moves all three rectangles.
    void Shift(CChartPoint by);
    virtual void BoxSizeSet(const CStyleSet& styleSet);

private:
    std::string m_text;
    CChartRect m_innerBox;
    CChartRect m_connectorRect;
    CChartRect m_outerBox;
};
