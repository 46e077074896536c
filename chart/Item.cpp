#include "chart/Item.h"

const CChartClass CItem::classRecord = {"CItem", 0x80000000, &CChartObject::classRecord,
                                        [] { return static_cast<CChartObject*>(new CItem); }};

CItem::CItem(const char* text)
{
    SetText(text);
}

const CChartClass* CItem::GetRuntimeClass() const
{
    return &classRecord;
}

void CItem::Shift(CChartPoint by)
{
    m_innerBox.Offset(by.x, by.y);
    m_connectorRect.Offset(by.x, by.y);
    m_outerBox.Offset(by.x, by.y);
}

void CItem::BoxSizeSet(const CStyleSet&) {}
