#pragma once

#include "styles/StyleObject.h"
#include "styles/TextFont.h"

#include "lumtree/LumTreeBoxCodes.h"

#include <QString>

#include <array>
#include <cstddef>
#include <vector>

class CFieldSet;
class CFontSet;
class CLumTreeCtrl;
class CXmlReader;
class CXmlWriter;
struct LumTreeCellRecord;

// One cell of a box's grid: which task field it shows and how (type,
// alignment, font, colours, a label before or after the value, a bar
// filled by a percentage field), its padding and its four edges. A cell
// showing "Duration" with label "Dur: " shows "Dur: 5d".
//
// A cell is written against the class defaults (or whole, with all), never
// against a base style, and a "cell" element describes the whole cell:
// reading starts from the defaults, so what the element omits is the
// default and not a previous value.
//
// The text, font and bar indexes are derived from the view's field set and
// font set before the cell goes to a chart; they are copied but never
// written or compared.
class CCellStyle : public CStyleObject
{
public:
    enum Attr {
        Type,
        HAlign,
        VAlign,
        Field,
        Format,
        BarField,
        BkColor,
        Color,
        BarColor,
        BarEdge,
        LabelAfter,
        CharLen,
        PadTop,
        PadLeft,
        PadBottom,
        PadRight, // by side
        EdgeWidthTop,
        EdgeWidthLeft,
        EdgeWidthBottom,
        EdgeWidthRight,
        EdgeStyleTop,
        EdgeStyleLeft,
        EdgeStyleBottom,
        EdgeStyleRight,
        EdgeColorTop,
        EdgeColorLeft,
        EdgeColorBottom,
        EdgeColorRight,
        AttrCount
    };
    static const CRuntimeClass kRuntimeClass;

    CCellStyle();
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    void CopyFrom(const CStyleObject& other) override { CopyFromSame(*this, other); }
    void SetDefaults() override;
    // Persistent values, font and label.
    bool IsEqual(const CStyleObject& other) const override;
    bool operator==(const CCellStyle& other) const;
    QStringView ElementName() const override { return u"cell"; }

    int Value(int index) const { return m_values[static_cast<std::size_t>(index)]; }
    void SetValue(int index, int value) { m_values[static_cast<std::size_t>(index)] = value; }
    // The stored type, alignment and bar edge numbers as their codes, and back.
    LtCellType GetType() const { return static_cast<LtCellType>(Value(Type)); }
    void SetType(LtCellType type) { SetValue(Type, static_cast<int>(type)); }
    LtAlign GetHAlign() const { return static_cast<LtAlign>(Value(HAlign)); }
    void SetHAlign(LtAlign align) { SetValue(HAlign, static_cast<int>(align)); }
    LtAlign GetVAlign() const { return static_cast<LtAlign>(Value(VAlign)); }
    void SetVAlign(LtAlign align) { SetValue(VAlign, static_cast<int>(align)); }
    LtBarEdge GetBarEdge() const { return static_cast<LtBarEdge>(Value(BarEdge)); }
    void SetBarEdge(LtBarEdge edge) { SetValue(BarEdge, static_cast<int>(edge)); }
    CTextFont& Font() { return m_font; }
    const CTextFont& Font() const { return m_font; }
    const QString& GetLabel() const { return m_label; }
    void SetLabel(const QString& label) { m_label = label; }
    int GetTextIndex() const { return m_textIndex; }
    int GetFontIndex() const { return m_fontIndex; }
    int GetBarIndex() const { return m_barIndex; }

    // The values of one side: its padding attribute and its edge.
    static constexpr int PadOf(LtSide side) { return PadTop + static_cast<int>(side); }
    void SetEdge(LtSide side, int style, int width, int color);
    int GetEdgeStyle(LtSide side) const { return Value(EdgeStyleTop + static_cast<int>(side)); }
    int GetEdgeWidth(LtSide side) const { return Value(EdgeWidthTop + static_cast<int>(side)); }
    int GetEdgeColor(LtSide side) const { return Value(EdgeColorTop + static_cast<int>(side)); }

    // The element: each attribute when all is set or it differs from the
    // default; "rowspan" and "colspan" when all or 2 or more; "stretch"
    // only when stretch is 0 or more (-1: this cell does not carry its
    // column's flag), and then when all or positive.
    bool WriteXml(CXmlWriter& writer, int rowspan, int colspan, int stretch, bool all) const;
    // Pushes the cell, resets it to the defaults and reads the element.
    void Begin(CXmlReader& reader) override;

    // The text index from the field set (-1 for the special fields when
    // blankSpecial), the bar index likewise (-1 without a bar field).
    void ResolveFields(CFieldSet& fields, bool blankSpecial);
    void ResolveFont(CFontSet& fonts);
    // Adds the field (unless special) and the bar field (unless none) when
    // not yet present.
    void CollectUsedFields(std::vector<int>& fields) const;

    // The chart's record of the cell at (row, column) of a box grid.
    void FillCellRecord(LumTreeCellRecord& record, int row, int column) const;
    // Sends the cell as position (row, column) of a box grid.
    bool ApplyToItem(int grid, int row, int column, const CLumTreeCtrl& chart) const;

private:
    std::array<int, AttrCount> m_values;
    CTextFont m_font;
    QString m_label;
    int m_textIndex = -1;
    int m_fontIndex = 0;
    int m_barIndex = -1;
};
