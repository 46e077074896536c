#pragma once

#include "styles/AttributeStyle.h"

#include "lumtree/LumTreeLineCodes.h"

struct LumTreeArrow;

// An arrow head at one end of a line: a "delta" of size 7.2pt is a filled
// triangle 7.2 points long. It travels to the chart inside its line's
// record. Element "arrow", told apart in a line by "id" "from" or "to".
class CArrowStyle : public CAttributeStyle
{
public:
    enum Attr { Style, Size, Color, BkColor, AttrCount };
    static const CRuntimeClass kRuntimeClass;

    CArrowStyle();
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    void CopyFrom(const CStyleObject& other) override { CopyFromSame(*this, other); }

    // The stored shape number as its code, and back.
    LtArrowHead GetHead() const { return static_cast<LtArrowHead>(Value(Style)); }
    void SetHead(LtArrowHead head) { SetValue(Style, static_cast<int>(head)); }

    void FillArrowRecord(LumTreeArrow& record) const;
    void TakeArrowRecord(const LumTreeArrow& record);
};
