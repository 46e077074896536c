#include "styles/ConnectorStyle.h"

#include "lumtreectrl/LumTreeCtrl.h"

namespace {

constexpr QStringView kPathWords[] = {u"none", u"dropstem", u"diagonal", u"diagonalstem", u"independent"};
constexpr QStringView kCornerWords[] = {u"rightangle", u"diagonal", u"curve"};
constexpr QStringView kLineIds[] = {u"in", u"out", u"common"};
// The line of each id, in the order of kLineIds.
constexpr CConnectorStyle::Line kLineOfId[] = {CConnectorStyle::In, CConnectorStyle::Out,
                                               CConnectorStyle::Common};

using C = CConnectorStyle;
constexpr StyleAttribute kAttributes[] = {
    {u"path", StyleValue::Enum, C::Path, kPathWords},
    {u"crstyle", StyleValue::Enum, C::CornerStyle, kCornerWords},
    {u"crsize", StyleValue::Length, C::CornerSize},
};
constexpr int kDefaults[C::AttrCount] = {1, 0, 60};
constexpr CAttributeStyle::Layout kLayout{u"connector", kAttributes, kDefaults, u"line", kLineIds};

} // namespace

const CRuntimeClass CConnectorStyle::kRuntimeClass{"CConnectorStyle", CRuntimeClass::kSchemaVersionable,
                                                   &CreateRuntimeObject<CConnectorStyle>};

CConnectorStyle::CConnectorStyle() : CAttributeStyle(kLayout) {}

CAttributeStyle* CConnectorStyle::Child(int index)
{
    return &m_lines[kLineOfId[index]];
}

bool CConnectorStyle::ApplyToItem(LumTreeHandle item, const CLumTreeCtrl& chart) const
{
    LumTreeConnector record;
    record.mask = LTCF::ALL;
    record.path = Value(Path);
    record.cornerStyle = Value(CornerStyle);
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
    if (!chart.GetItemConnector(item, record))
        return false;
    SetValue(Path, record.path);
    SetValue(CornerStyle, record.cornerStyle);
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
