/*
 * Backs the connector style with a table of three attributes and three nested line styles, and
 * carries both to and from a chart item. The constructor hands the table to CAttributeStyle, which
 * reaches the line styles through Child. ApplyToItem and ReadFromItem mirror each other field by
 * field through a LumTreeConnector record, so a field added to one belongs in the other as well.
 */
#include "styles/ConnectorStyle.h"

#include "lumtreectrl/LumTreeCtrl.h"

namespace {

constexpr QStringView kConnectorPathWords[] = {u"none", u"dropstem", u"diagonal", u"diagonalstem",
                                               u"independent"};
constexpr QStringView kConnectorCornerWords[] = {u"rightangle", u"diagonal", u"curve"};
constexpr QStringView kConnectorLineIds[] = {u"in", u"out", u"common"};
// The line of each id, in the order of kConnectorLineIds.
constexpr CConnectorStyle::Line kConnectorLineOfId[] = {CConnectorStyle::In, CConnectorStyle::Out,
                                                        CConnectorStyle::Common};

using C = CConnectorStyle;
constexpr StyleAttribute kConnectorAttributes[] = {
    {u"path", StyleValue::Enum, C::Path, kConnectorPathWords},
    {u"crstyle", StyleValue::Enum, C::CornerStyle, kConnectorCornerWords},
    {u"crsize", StyleValue::Length, C::CornerSize},
};
// In Attr order: 1 is the place of "dropstem" in the path words, 0 that of "rightangle" in the
// corner words, and 60 is the corner size.
constexpr int kConnectorDefaults[C::AttrCount] = {1, 0, 60};
constexpr CAttributeStyle::Layout kConnectorLayout{u"connector", kConnectorAttributes, kConnectorDefaults,
                                                   u"line", kConnectorLineIds};

} // namespace

const CRuntimeClass CConnectorStyle::kRuntimeClass{"CConnectorStyle", CRuntimeClass::kSchemaVersionable,
                                                   &CreateRuntimeObject<CConnectorStyle>};

CConnectorStyle::CConnectorStyle() : CAttributeStyle(kConnectorLayout) {}

// The index counts the ids as written (in, out, common), while m_lines follows the Line enum (Out,
// Common, In). Index 0, "in", therefore leads to m_lines[2]. The index is not checked and must be
// 0 to 2.
CAttributeStyle* CConnectorStyle::Child(int index)
{
    return &m_lines[kConnectorLineOfId[index]];
}

bool CConnectorStyle::ApplyToItem(LumTreeHandle item, const CLumTreeCtrl& chart) const
{
    LumTreeConnector record;
    record.mask = LTCF::ALL;
    record.path = GetPath();
    record.cornerStyle = GetCornerStyle();
    record.cornerSize = Value(CornerSize);
    GetLine(In).FillLineRecord(record.inLine);
    GetLine(Out).FillLineRecord(record.outLine);
    GetLine(Common).FillLineRecord(record.commonLine);
    return chart.SetItemConnector(item, record);
}

bool CConnectorStyle::ReadFromItem(LumTreeHandle item, const CLumTreeCtrl& chart)
{
    LumTreeConnector record;
    record.mask = LTCF::ALL;
    // Leaving before the first setter is what keeps this style unchanged when the read is refused.
    if (!chart.GetItemConnector(item, record))
        return false;
    SetPath(record.path);
    SetCornerStyle(record.cornerStyle);
    SetValue(CornerSize, record.cornerSize);
    GetLine(In).TakeLineRecord(record.inLine);
    GetLine(Out).TakeLineRecord(record.outLine);
    GetLine(Common).TakeLineRecord(record.commonLine);
    return true;
}

bool CConnectorStyle::ReplaceOnItem(LumTreeHandle item, const CLumTreeCtrl& chart,
                                    const CConnectorStyle& oldStyle, const CConnectorStyle& newStyle)
{
    return ReplaceOnChartItem(*this, item, chart, oldStyle, newStyle);
}
