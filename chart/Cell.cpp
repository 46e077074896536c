#include "chart/Cell.h"

const CChartClass CCell::classRecord = {"CCell", 0x80000000, &CChartObject::classRecord,
                                        [] { return static_cast<CChartObject*>(new CCell); }};

const CChartClass* CCell::GetRuntimeClass() const
{
    return &classRecord;
}
