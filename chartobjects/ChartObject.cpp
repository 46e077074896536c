/*
 * Answers class questions at run time by walking the chain of base records, comparing records by
 * address, not name.
 */
#include "chartobjects/ChartObject.h"

const CChartClass CChartObject::classRecord = {"CObject", 0xFFFF, nullptr, nullptr};

bool CChartClass::IsDerivedFrom(const CChartClass* other) const
{
    for (const CChartClass* cls = this; cls; cls = cls->base)
        if (cls == other)
            return true;
    return false;
}

const CChartClass* CChartObject::GetRuntimeClass() const
{
    return &classRecord;
}
