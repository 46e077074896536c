// The handlers that apply, duplicate, renumber, rebase, split and list
// the box differences of a view.
#include "styles/DiffCopyHandlers.h"
#include "styles/DiffDuplicateHandler.h"
#include "styles/DiffIdCollector.h"
#include "styles/ItemDiffHandler.h"
#include "styles/MemoryXmlWriter.h"

#include "DiffTestSupport.h"

#include <functional>
#include <vector>

namespace {

// XML difference text is parsed into a handler, and the tests check what the handler did with it.
// Item handlers change chart items, which are read back as BoxLook values; copying handlers write
// to memory writers, whose text is compared without its layout; the collector adds to a key list.
// The names given here tell a handler which element is the root, which one stands for an item and
// which attribute holds its id. Where a handler takes two key lists, they are paired by position.
const CDiffNames kNames{QStringLiteral("vok_diff"), QStringLiteral("treediff"), QStringLiteral("id")};

// Uses a new reader for each text, so only the handler can carry state from one parse to the next.
bool Parse(const QByteArray& text, CXmlHandler& handler)
{
    CXmlReader reader;
    return reader.Parse(text, handler);
}

// --- Applying differences to chart items ------------------------------------

using ItemDiffHandler = DiffChartTest;

// The expected result is a snapshot of every shown item with the case's change made to it.
// Comparing whole maps also proves that items the text doesn't name, and values it doesn't
// mention, stayed as they were.
TEST_F(ItemDiffHandler, AppliesEachElementOverWhatTheItemShows)
{
    using Change = std::function<void(std::map<std::uint32_t, BoxLook>&)>;
    struct Case
    {
        const char* name;
        const char* items;
        // Edits the snapshot, not the chart; an empty function means the text must have no effect.
        Change change;
    };
    const Case cases[] = {
        {"unknown task changes nothing",
         R"(<treediff id="77"><border bkcolor="red"/><item htgrp="5"/></treediff>)", [](auto&) {}},
        {"missing id changes nothing", R"(<treediff><border bkcolor="red"/></treediff>)", [](auto&) {}},
        {"elements outside an item element change nothing",
         R"(<border bkcolor="red"/><treediff id="5"/><item htgrp="5"/>)", [](auto&) {}},
        {"fill only", R"(<treediff id="5"><border bkcolor="red"/></treediff>)",
         [](auto& looks) { looks[5].border.SetValue(CBorderStyle::BkColor, 0x0000FF); }},
        {"edge, line and placement",
         R"(<treediff id="9"><item htgrp="4"/><connector><line id="out" width="2pt"/></connector>)"
         R"(<border><border_edge id="left" color="lime"/></border></treediff>)",
         [](auto& looks) {
             looks[9].item.SetValue(CItemStyle::HeightGroup, 4);
             // The 2pt of the text is expected as 40, so a width counts twentieths of a point.
             looks[9].connector.GetLine(CConnectorStyle::Out).SetValue(CLineStyle::Width, 40);
             looks[9].border.Edge(LtSide::Left).SetValue(CBorderEdgeStyle::Color, 0x00FF00);
         }},
        {"subproject task", R"(<treediff id="4194311"><border bkcolor="red"/></treediff>)",
         [](auto& looks) { looks[kSubTask].border.SetValue(CBorderStyle::BkColor, 0x0000FF); }},
        {"top task", R"(<treediff id="0"><item listmode="none"/></treediff>)",
         [](auto& looks) { looks[0].item.SetValue(CItemStyle::ListMode, LTAR::ACROSS); }},
        {"an item that refuses is skipped and the next one still served",
         R"(<treediff id="5"><border bkcolor="red"/></treediff>)"
         R"(<treediff id="12"><border bkcolor="blue"/><item htgrp="7"/></treediff>)"
         R"(<treediff id="9"><item htgrp="4"/></treediff>)",
         [](auto& looks) {
             // Task 12 has no entry to change here: the fixture maps it to a handle the chart
             // doesn't have and leaves it out of the shown items. The color red is 0x0000FF
             // because red sits in the lowest byte.
             looks[5].border.SetValue(CBorderStyle::BkColor, 0x0000FF);
             looks[9].item.SetValue(CItemStyle::HeightGroup, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases have changed the chart, so the busy look is sent again before the snapshot
        // is taken.
        for (const auto& [key, item] : shown)
            SetLook(key, BusyLook());
        std::map<std::uint32_t, BoxLook> expected = Looks();
        c.change(expected);
        CTreeItemDiffHandler handler(chart, project, items, kNames);
        // Parsing must succeed even for unknown ids and refused items; they are passed over, not
        // reported as errors.
        ASSERT_TRUE(Parse(Diff(c.items), handler));
        EXPECT_TRUE(Looks() == expected);
    }
}

// This handler gets neither project nor map, so the id in the text is the chart's item handle
// itself.
TEST_F(ItemDiffHandler, PlainHandlerTakesTheIdAsTheItem)
{
    // The handle is known only at run time, so the text is put together here. The pointer into the
    // temporary stays valid until the statement ends, and Diff has copied the characters by then.
    const QByteArray text =
        Diff(("<treediff id=\"" + QByteArray::number(ItemOf(9)) + "\"><border bkcolor=\"red\"/></treediff>")
                 .constData());
    CItemDiffHandler handler(chart, kNames);
    ASSERT_TRUE(Parse(text, handler));
    EXPECT_EQ(Read(ItemOf(9)).border.Value(CBorderStyle::BkColor), 0x0000FF);
    // Still the fill of the busy look, so the change reached the named item only.
    EXPECT_EQ(Read(ItemOf(5)).border.Value(CBorderStyle::BkColor), 0xCCFFCC);
}

// The id is a task key here and is resolved to an item through the project and the map. The 3 is
// simply handed back by GetExtraValue.
TEST_F(ItemDiffHandler, NetworkHandlerKeepsTheLastKeyRead)
{
    const CDiffNames names{QStringLiteral("nd_diff"), QStringLiteral("boxdiff"), QStringLiteral("id")};
    CNetworkItemDiffHandler handler(chart, project, items, 3, names);
    ASSERT_TRUE(
        Parse(R"(<nd_diff><boxdiff id="4194311"><border bkcolor="red"/></boxdiff></nd_diff>)", handler));
    EXPECT_EQ(handler.GetLastKey(), CTaskKey(kSubTask));
    EXPECT_EQ(handler.GetExtraValue(), 3);
    EXPECT_EQ(Read(ItemOf(kSubTask)).border.Value(CBorderStyle::BkColor), 0x0000FF);
    // The same handler parses a second text whose item has no id, which must replace the key left
    // from the first text by none.
    ASSERT_TRUE(Parse(R"(<nd_diff><boxdiff><border bkcolor="red"/></boxdiff></nd_diff>)", handler));
    EXPECT_TRUE(handler.GetLastKey().IsNone());
}

// --- Copying handlers ----------------------------------------------------------

const char kTwoItems[] = R"(<treediff id="5"><border bkcolor="red"/></treediff>)"
                         R"(<treediff id="9"><item htgrp="2"/><connector path="none"/></treediff>)";

// A listed item is written again with its content and other attributes, but under the new key. A
// listed key that the text doesn't contain yields no copy.
TEST(DiffDuplicateHandler, AppendsCopiesUnderTheirNewKeys)
{
    struct Case
    {
        const char* name;
        const char* items;
        // Paired by position: with {5, 9} and {30, 31}, item 5 is copied as 30 and item 9 as 31.
        Keys keys, newKeys;
        // True also writes the input itself, root included, with the copies inside that root.
        // False writes the copies alone, without a root.
        bool copy;
        const char* expected;
    };
    const Case cases[] = {
        {"one of two listed", kTwoItems, K({9}), K({20}), true,
         R"(<vok_diff><treediff id="5"><border bkcolor="red"/></treediff>)"
         R"(<treediff id="9"><item htgrp="2"/><connector path="none"/></treediff>)"
         R"(<treediff id="20"><item htgrp="2"/><connector path="none"/></treediff></vok_diff>)"},
        {"none listed", kTwoItems, K({6}), K({20}), true,
         R"(<vok_diff><treediff id="5"><border bkcolor="red"/></treediff>)"
         R"(<treediff id="9"><item htgrp="2"/><connector path="none"/></treediff></vok_diff>)"},
        {"copies only", kTwoItems, K({5, 9}), K({30, 31}), false,
         R"(<treediff id="30"><border bkcolor="red"/></treediff>)"
         R"(<treediff id="31"><item htgrp="2"/><connector path="none"/></treediff>)"},
        {"subproject task and item without id",
         R"(<treediff><item htgrp="1"/></treediff><treediff id="4194311" x="y"><item htgrp="3"/></treediff>)",
         K({0x00400007}), K({0x00400010}), false,
         R"(<treediff id="4194320" x="y"><item htgrp="3"/></treediff>)"},
        {"empty root", "", K({5}), K({20}), true, "<vok_diff/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemoryXmlWriter out;
        CDiffDuplicateHandler handler(out.Writer(), kNames, c.keys, c.newKeys, c.copy);
        // An empty string stands for a root that closes itself, which Diff can't produce because
        // it writes separate start and end tags.
        ASSERT_TRUE(Parse(*c.items ? Diff(c.items) : "<vok_diff/>", handler));
        EXPECT_EQ(Compact(out.TakeBytes()), QString::fromUtf8(c.expected));
    }
}

// Unlike duplicating, this replaces the id, so each item appears once in the output.
TEST(DiffRemapCopyHandler, RenumbersListedItemsOnly)
{
    CMemoryXmlWriter out;
    // Key 9 is listed twice and its first partner counts, giving 90 and not 91. The output follows
    // the order of the text, 5 before 9, not that of the list.
    CDiffRemapCopyHandler handler(out.Writer(), kNames, K({9, 5, 9}), K({90, 50, 91}));
    ASSERT_TRUE(Parse(Diff(kTwoItems), handler));
    EXPECT_EQ(Compact(out.TakeBytes()),
              R"(<vok_diff><treediff id="50"><border bkcolor="red"/></treediff>)"
              R"(<treediff id="90"><item htgrp="2"/><connector path="none"/></treediff>)"
              R"(</vok_diff>)");
}

// Items are copied without the root element, with the offset added to their ids: 17 and 100 give
// 117. Items without an id pass through unchanged.
TEST(DiffRebaseCopyHandler, MovesIdsByTheOffsetWithoutTheRoot)
{
    struct Case
    {
        const char* name;
        const char* items;
        // With 0, ids of subproject tasks are copied as they are. With any other offset here, an
        // id above 4194303 can't be relative, so that item is dropped with its content, while 2
        // and 0x00400000 give 4194306.
        std::uint32_t offset;
        const char* expected;
    };
    const Case cases[] = {
        {"chart task with an offset", R"(<treediff id="17"><item htgrp="1"/></treediff>)", 100,
         R"(<treediff id="117"><item htgrp="1"/></treediff>)"},
        {"chart task as it is", R"(<treediff id="17"/>)", 0, R"(<treediff id="17"/>)"},
        {"subproject task as it is", R"(<treediff id="4194311"><border color="red"/></treediff>)", 0,
         R"(<treediff id="4194311"><border color="red"/></treediff>)"},
        {"largest task id with an offset", R"(<treediff id="4194303"/>)", 1, R"(<treediff id="4194304"/>)"},
        {"no relative id above the task-id part",
         R"(<treediff id="4194304"><border color="red"/></treediff><treediff id="2"/>)", 0x00400000,
         R"(<treediff id="4194306"/>)"},
        {"item without id stays as it is", R"(<treediff><item htgrp="1"/></treediff>)", 5,
         R"(<treediff><item htgrp="1"/></treediff>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemoryXmlWriter out;
        CDiffRebaseCopyHandler handler(out.Writer(), kNames, c.offset);
        ASSERT_TRUE(Parse(Diff(c.items), handler));
        EXPECT_EQ(Compact(out.TakeBytes()), QString::fromUtf8(c.expected));
    }
}

// Listed items go to the second writer under their new keys and without a root. The root and
// everything not listed go to the first, so an empty list sends the whole text there and leaves
// the second empty.
TEST(DiffSplitHandler, RoutesListedItemsToTheSecondWriter)
{
    struct Case
    {
        const char* name;
        // The order of the list doesn't matter: {9, 5} still writes item 5 first, as the text
        // does.
        Keys keys, newKeys;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"empty key list",
         {},
         {},
         R"(<vok_diff>)"
         R"(<treediff id="5"><border bkcolor="red"/></treediff>)"
         R"(<treediff id="9"><item htgrp="2"/><connector path="none"/></treediff><treediff/></vok_diff>)",
         ""},
        {"one listed", K({5}), K({55}),
         R"(<vok_diff><treediff id="9"><item htgrp="2"/><connector path="none"/></treediff>)"
         R"(<treediff/></vok_diff>)",
         R"(<treediff id="55"><border bkcolor="red"/></treediff>)"},
        {"all listed", K({9, 5}), K({9, 5}), "<vok_diff><treediff/></vok_diff>",
         R"(<treediff id="5"><border bkcolor="red"/></treediff>)"
         R"(<treediff id="9"><item htgrp="2"/><connector path="none"/></treediff>)"},
    };
    // The added element has no id, so no key can match it and it must stay with the first writer
    // in each case.
    const QByteArray text = Diff((QByteArray(kTwoItems) + "<treediff/>").constData());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemoryXmlWriter first, second;
        CDiffSplitHandler handler(first.Writer(), second.Writer(), kNames, c.keys, c.newKeys);
        ASSERT_TRUE(Parse(text, handler));
        EXPECT_EQ(Compact(first.TakeBytes()), QString::fromUtf8(c.first));
        EXPECT_EQ(Compact(second.TakeBytes()), QString::fromUtf8(c.second));
    }
}

// The collector appends to the list it is given and looks there before adding, so what the caller
// put in beforehand counts as well.
TEST(DiffIdCollector, ListsEachKeyOnce)
{
    // Key 9 is present before parsing and must not be added again. The item without an id and the
    // id on a different element add nothing.
    Keys keys = K({9});
    CDiffIdCollector collector(kNames, keys);
    ASSERT_TRUE(Parse(Diff(R"(<treediff id="5"/><treediff id="9"/><treediff id="4194311"/><treediff id="5"/>)"
                           R"(<treediff/><item id="3"/>)"),
                      collector));
    EXPECT_EQ(keys, K({9, 5, 0x00400007}));
}

// Reading skips leading blanks, accepts a sign and stops at the first character that is no digit,
// so " 12ab" gives 12. Accepted values run from -2147483648 to 4294967295, and negative ones wrap
// to 32 bits: -1 becomes 0xFFFFFFFF.
TEST(DiffIds, ReadAsThirtyTwoBitWords)
{
    struct Case
    {
        const char* text;
        // Empty when the text is no usable id, in which case the collector must add no key.
        std::optional<std::uint32_t> id;
    };
    const Case cases[] = {
        {"17", 17u},
        {" 12ab", 12u},
        {"+3", 3u},
        {"4294967295", 0xFFFFFFFFu},
        {"-1", 0xFFFFFFFFu},
        {"-2147483648", 0x80000000u},
        {"4294967296", std::nullopt},
        {"-2147483649", std::nullopt},
        {"x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<CTaskKey> keys;
        CDiffIdCollector collector(kNames, keys);
        ASSERT_TRUE(Parse(Diff(("<treediff id=\"" + QByteArray(c.text) + "\"/>").constData()), collector));
        // Each text holds one item, so the list has at most one key, and an empty list stands for
        // a refused id.
        EXPECT_EQ(keys.empty() ? std::nullopt : std::optional<std::uint32_t>(keys[0].Value()), c.id);
    }
}

} // namespace
