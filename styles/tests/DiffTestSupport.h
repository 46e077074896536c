#pragma once

#include "styles/BorderStyle.h"
#include "styles/ChartItemMap.h"
#include "styles/ConnectorStyle.h"
#include "styles/ItemStyle.h"

#include "lumtreectrl/LumTreeCtrl.h"
#include "model/project/ProjectData.h"
#include "platform/RegistryStore.h"

#include "StyleTestSupport.h"

#include <QByteArray>

#include <initializer_list>
#include <map>
#include <vector>

using Keys = std::vector<CTaskKey>;

inline Keys K(std::initializer_list<std::uint32_t> values)
{
    Keys keys;
    for (const std::uint32_t value : values)
        keys.push_back(CTaskKey(value));
    return keys;
}

// A tree chart's difference text around the items, as a buffer holds it.
inline QByteArray Diff(const char* items)
{
    return QByteArray("<vok_diff>") + items + "</vok_diff>\n";
}

// A difference text without its layout (line feeds and TABs), so that
// texts written at different depths compare by what they say.
inline QString Compact(QByteArrayView bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.remove(u'\n');
    text.remove(u'\t');
    return text;
}

// What a chart item shows of the three styles a difference may change.
struct BoxLook
{
    CBorderStyle border;
    CConnectorStyle connector;
    CItemStyle item;

    bool operator==(const BoxLook& other) const
    {
        return border.IsEqual(other.border) && connector.IsEqual(other.connector) && item.IsEqual(other.item);
    }
};

// A project of a top task (key 0), tasks 5 and 9, task 7 of the subproject
// with key base 0x00400000, and task 12 whose item in the view's map the
// chart no longer has; each shown task's item starts with a busy look.
class DiffChartTest : public StyleTest
{
protected:
    static constexpr std::uint32_t kSubTask = 0x00400007u; // 4194311
    static constexpr LumTreeHandle kGoneItem = 0xDEAD;

    DiffChartTest()
    {
        EXPECT_TRUE(chart.Create());
        AddBox(CTaskKey(0), 0, nullptr);
        for (const std::uint32_t key : {5u, 9u, kSubTask})
            AddBox(CTaskKey(key),
                   project.AddTask(static_cast<int>(key & CTaskKey::kIdMask), CTaskKey(key), 1),
                   &shown.at(0));
        project.AddTask(12, CTaskKey(12), 1);
        items.SetItem(CTaskKey(12), kGoneItem);
    }

    static BoxLook BusyLook()
    {
        BoxLook look;
        look.border.SetShape(LtBoxShape::CurvedRectangle);
        look.border.SetValue(CBorderStyle::Width, 40);
        look.border.SetShadowDirection(LtShadowDirection::BottomRight);
        look.border.SetValue(CBorderStyle::ShadowDepth, 60);
        look.border.SetValue(CBorderStyle::BkColor, 0xCCFFCC);
        look.border.Edge(LtSide::Left).SetValue(CBorderEdgeStyle::Color, 0xFF0000);
        look.connector.SetValue(CConnectorStyle::Path, 2);
        look.connector.GetLine(CConnectorStyle::In).SetValue(CLineStyle::Width, 20);
        look.item.SetValue(CItemStyle::ListMode, LTAR::STEMLEFT);
        look.item.SetValue(CItemStyle::Before, 240);
        return look;
    }

    LumTreeHandle ItemOf(std::uint32_t key) const { return shown.at(key); }

    BoxLook Read(LumTreeHandle item) const
    {
        BoxLook look;
        EXPECT_TRUE(look.border.ReadFromItem(item, chart));
        EXPECT_TRUE(look.connector.ReadFromItem(item, chart));
        EXPECT_TRUE(look.item.ReadFromItem(item, chart));
        return look;
    }

    // Every shown task's look, by key.
    std::map<std::uint32_t, BoxLook> Looks() const
    {
        std::map<std::uint32_t, BoxLook> looks;
        for (const auto& [key, item] : shown)
            looks[key] = Read(item);
        return looks;
    }

    void SetLook(std::uint32_t key, const BoxLook& look)
    {
        ASSERT_TRUE(look.border.ApplyToItem(ItemOf(key), chart));
        ASSERT_TRUE(look.connector.ApplyToItem(ItemOf(key), chart));
        ASSERT_TRUE(look.item.ApplyToItem(ItemOf(key), chart));
    }

private:
    void AddBox(CTaskKey key, int index, const LumTreeHandle* parent)
    {
        const LumTreeHandle item = chart.InsertItem(LTIF::TEXT | LTIF::DATA, QString::number(key.Value()),
                                                    index, parent ? *parent : LTI_ROOT);
        items.SetItem(key, item);
        shown[key.Value()] = item;
        SetLook(key.Value(), BusyLook());
    }

    CScopedRegistryRoot m_registry;

protected:
    CProjectData project;
    CChartItemMap items; // the view's, as its style keeps it
    CLumTreeCtrl chart;
    std::map<std::uint32_t, LumTreeHandle> shown;
};
