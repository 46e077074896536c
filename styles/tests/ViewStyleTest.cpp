// The view style base: its difference buffers, snapshots for undo and the
// capture of a difference element while a view element is read.
#include "styles/ViewStyle.h"
#include "styles/ItemDiffHandler.h"

#include "DiffTestSupport.h"

#include <functional>
#include <vector>

namespace {

// Expected items take the same way through Diff and Compact as a stored buffer, so line feeds
// between elements do not count in a comparison.
QString CompactDiff(const char* items)
{
    return Compact(Diff(items));
}

// The smallest kind: a tree chart's names and an element "test_view" that
// holds nothing but its difference elements.
class CTestViewStyle : public CViewStyle
{
public:
    static const CRuntimeClass kRuntimeClass;

    // The virtual call is bound to this class while its constructor runs, so a class derived from
    // it would not have its own SetDefaults called here.
    CTestViewStyle() { SetDefaults(); }
    // CopyFrom has to follow the base's copy constructor, because it transfers the settings that a
    // copy is meant to have. The test of copies at the end shows what is left out.
    CTestViewStyle(const CTestViewStyle& other) : CViewStyle(other) { CopyFrom(other); }

    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    const CRuntimeClass* GetViewClass() const override { return nullptr; }
    QStringView GetDiffElementName() const override { return u"vok_diff"; }
    QStringView GetItemDiffElementName() const override { return u"treediff"; }
    QStringView GetIdAttributeName() const override { return u"id"; }
    int GetMenuId() const override { return 247; }
    void ResetToDefaults(GridContent) override { SetDefaults(); }
    void UpdateDerivedData() override {}
    void CollectUsedFields(std::vector<int>&) const override {}
    // The name and the last flag are ignored, so the element has no id. Only the flag for
    // differences decides whether the buffer is written.
    bool WriteXml(CXmlWriter& writer, QStringView, bool includeDifferences, bool) const override
    {
        writer.StartElement(u"test_view");
        writer.CloseStartTag(false);
        if (includeDifferences)
            WriteBuffer(writer);
        return writer.EndElement(u"test_view");
    }
    void CopyFrom(const CViewStyle& other) override { CopyCommonFrom(other); }
    void SetDefaults() override { ResetCommon(); }

    // Pushing the style as handler sends it the events of its own element. The captures must be
    // started before the first difference element arrives.
    void Begin(CXmlReader& reader) override
    {
        reader.PushHandler(*this);
        StartDiffCaptures();
    }
    // Elements other than the difference element are passed over without an error.
    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        if (name == GetDiffElementName())
            CaptureDiffElement(reader, name);
    }
    void OnEndElement(CXmlReader& reader, QStringView name) override
    {
        // Only the style's own end tag finishes the reading. The captures are closed first, then
        // the handler gives the reader back to the one below; without the pop the parent would
        // never get its own end tag.
        if (name == u"test_view") {
            FinishDiffCaptures();
            reader.PopHandler();
        }
    }
};

// The last entry lets the class be created from its runtime description, which needs the default
// constructor above.
const CRuntimeClass CTestViewStyle::kRuntimeClass{"CTestViewStyle", CRuntimeClass::kSchemaVersionable,
                                                  &CreateRuntimeObject<CTestViewStyle>};

const char kItem5[] = R"(<treediff id="5"><border bkcolor="red"/></treediff>)";
const char kItem9[] = R"(<treediff id="9"><item htgrp="2"/></treediff>)";
// Its id is the task that the undo test calls kSubTask. It is far above the others, which matters
// when ids are merged with an offset.
const char kItemSub[] = R"(<treediff id="4194311"><border bkcolor="blue"/></treediff>)";

// The order 5, 9, then the subproject task is what the expected texts below rely on, since
// removing items keeps the order of the rest.
QByteArray ThreeItems()
{
    return Diff((QByteArray(kItem5) + kItem9 + kItemSub).constData());
}

TEST(ViewStyleSnapshots, StoreLoadAndRemoveByKey)
{
    CTestViewStyle style;
    const CSnapshotKey key = CSnapshotKey::Allocate();
    style.SetBuffer(ThreeItems());

    // The first keys pick the tasks, the second give the ids under which they are stored. Storing
    // moves: item 5 is in the snapshot and no longer in the buffer.
    ASSERT_TRUE(style.StoreSnapshot(key, K({5}), K({5})));
    EXPECT_EQ(Compact(*style.Snapshots().Find(key)), CompactDiff(kItem5));
    EXPECT_EQ(Compact(style.GetBuffer()), CompactDiff((QByteArray(kItem9) + kItemSub).constData()));

    // Stored again under the same key: only the second stays.
    ASSERT_TRUE(style.StoreSnapshot(key, K({9}), K({9})));
    // The new snapshot replaces the old one and is not added to it, so item 5 is now in neither
    // the store nor the buffer.
    EXPECT_EQ(style.Snapshots().Count(), 1);
    EXPECT_EQ(Compact(*style.Snapshots().Find(key)), CompactDiff(kItem9));
    EXPECT_EQ(Compact(style.GetBuffer()), CompactDiff(kItemSub));

    const QByteArray before = style.GetBuffer();
    // For a key without a snapshot, loading and applying return -1 and removing does nothing. The
    // buffer stays the same to the byte.
    EXPECT_EQ(style.LoadSnapshot(key.After()), -1);
    EXPECT_EQ(style.ApplySnapshot(key.After(), 0), -1);
    style.RemoveSnapshot(key.After());
    EXPECT_EQ(style.GetBuffer(), before);
    EXPECT_EQ(style.Snapshots().Count(), 1);

    // Loading replaces the whole buffer, so the subproject item that was in it is gone, whereas
    // ApplySnapshot would merge. The result is the new length in bytes.
    const qsizetype length = style.LoadSnapshot(key);
    EXPECT_EQ(length, style.GetBuffer().size());
    EXPECT_EQ(Compact(style.GetBuffer()), CompactDiff(kItem9));
    EXPECT_NE(style.Snapshots().Find(key), nullptr); // loading copies

    style.RemoveSnapshot(key);
    EXPECT_EQ(style.Snapshots().Count(), 0);
}

TEST(ViewStyleSnapshots, TasksWithoutDifferencesStoreAnEmptyElement)
{
    CTestViewStyle style;
    const CSnapshotKey key = CSnapshotKey::Allocate();
    style.SetBuffer(ThreeItems());
    const QString content = Compact(style.GetBuffer());

    // The tasks have no items in the buffer, but the buffer itself is not empty. A snapshot is
    // therefore stored, with an element that holds nothing.
    ASSERT_TRUE(style.StoreSnapshot(key, K({77, 78}), K({77, 78})));
    EXPECT_EQ(Compact(*style.Snapshots().Find(key)), "<vok_diff></vok_diff>");
    EXPECT_EQ(Compact(style.GetBuffer()), content);

    const QByteArray stored = style.GetBuffer();
    // Applying the empty snapshot counts as success, unlike the -1 for an unknown key, and does
    // not even change the white space.
    EXPECT_EQ(style.ApplySnapshot(key, 0), 1);
    EXPECT_EQ(style.GetBuffer(), stored);

    // With no differences at all there is nothing to keep.
    CTestViewStyle empty;
    // Storing still returns true here, so a caller cannot tell from the result that no snapshot
    // was made. A later ApplySnapshot then gives -1.
    ASSERT_TRUE(empty.StoreSnapshot(key, K({5}), K({5})));
    EXPECT_EQ(empty.Snapshots().Count(), 0);
    EXPECT_EQ(empty.ApplySnapshot(key, 0), -1);
}

TEST(ViewStyleSnapshots, CommittedBuffersComeBackAsCopies)
{
    CTestViewStyle style;
    const CSnapshotKey key = CSnapshotKey::Allocate();
    style.CommitBuffer(key); // nothing to commit
    EXPECT_EQ(style.Snapshots().Count(), 0);

    style.SetBuffer(Diff(kItem5));
    // Committing moves the complete buffer into the snapshot and leaves none behind, whatever
    // tasks it contains.
    style.CommitBuffer(key);
    EXPECT_TRUE(style.GetBuffer().isEmpty());
    style.SetBuffer(Diff(kItem9));
    // After() gives a second key that belongs to the same action, so the state before and the
    // state after can be kept side by side.
    style.CommitBuffer(key.After());

    EXPECT_EQ(style.LoadSnapshot(key), Diff(kItem5).size());
    EXPECT_EQ(style.GetBuffer(), Diff(kItem5));
    EXPECT_EQ(style.LoadSnapshot(key.After()), Diff(kItem9).size());
    EXPECT_EQ(style.GetBuffer(), Diff(kItem9));
    // Both snapshots are still there after being loaded, so undo and redo can use them again.
    EXPECT_EQ(style.Snapshots().Count(), 2);
}

TEST(ViewStyleSnapshots, KeysOfTwoActionsNeverMeet)
{
    const CSnapshotKey first = CSnapshotKey::Allocate();
    const CSnapshotKey second = CSnapshotKey::Allocate();
    EXPECT_FALSE(first.IsNone());
    // Allocated keys have even values, and After() of one key must not be the next allocated key.
    // Otherwise one action would overwrite the snapshot of another.
    EXPECT_EQ(first.Value() % 2, 0u);
    EXPECT_NE(first.After(), second);
    EXPECT_NE(second.After(), first);
}

TEST(ViewStyleDiffs, MergeKeepsTheBufferWhole)
{
    struct Case
    {
        const char* name;
        QByteArray current;
        std::uint32_t offset;
        const char* expected; // items; null: the merge fails and nothing changes
    };
    // One small id and the large one, so that the case with an offset can treat them differently.
    const QByteArray merged = Diff(R"(<treediff id="1"/><treediff id="4194311"/>)");
    // With offset 0 the ids are taken as they are. With offset 40 they are relative: 1 becomes 41,
    // and the large id is left out of the result. New items always go behind those already in the
    // buffer.
    const Case cases[] = {
        {"into an empty buffer", {}, 0, R"(<treediff id="1"/><treediff id="4194311"/>)"},
        {"after the items as we write them", Diff(kItem5), 0,
         R"(<treediff id="5"><border bkcolor="red"/></treediff><treediff id="1"/><treediff id="4194311"/>)"},
        {"a buffer without its final line feed", Diff(kItem5).chopped(1), 0,
         R"(<treediff id="5"><border bkcolor="red"/></treediff><treediff id="1"/><treediff id="4194311"/>)"},
        {"an empty root element", "<vok_diff/>", 0, R"(<treediff id="1"/><treediff id="4194311"/>)"},
        {"relative ids of a paste", Diff(kItem5), 40,
         R"(<treediff id="5"><border bkcolor="red"/></treediff><treediff id="41"/>)"},
        {"a buffer that does not parse", "<vok_diff><treediff id=\"5\">", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestViewStyle style;
        style.SetBuffer(c.current);
        EXPECT_EQ(style.MergeItemDiffs(merged, c.offset), c.expected != nullptr);
        if (c.expected == nullptr) {
            // A failed merge must leave the bytes as they were, including the damage, and not a
            // partly merged text.
            EXPECT_EQ(style.GetBuffer(), c.current);
            continue;
        }
        EXPECT_EQ(Compact(style.GetBuffer()), CompactDiff(c.expected));
        // The final line feed is there even when the buffer lacked it before, as in the third
        // case.
        EXPECT_TRUE(style.GetBuffer().endsWith("</vok_diff>\n"));
    }

    CTestViewStyle style;
    style.SetBuffer(Diff(kItem5));
    // The same holds when the added text is the broken one: the merge fails and the good buffer
    // stays. An empty text, in contrast, is a success that changes nothing.
    EXPECT_FALSE(style.MergeItemDiffs("<vok_diff><treediff id=\"1\">", 0));
    EXPECT_EQ(style.GetBuffer(), Diff(kItem5));
    EXPECT_TRUE(style.MergeItemDiffs({}, 0));
    EXPECT_EQ(style.GetBuffer(), Diff(kItem5));
}

// Tasks copied, moved, cut and pasted take their boxes' formats along.
TEST(ViewStyleDiffs, FormatsFollowTheirTasks)
{
    CTestViewStyle style;
    style.SetBuffer(Diff((QByteArray(kItem5) + kItem9).constData()));

    // The copy for task 20 is added at the end and task 5 keeps its own item.
    ASSERT_TRUE(style.CopyItemDiffs(K({5}), K({20})));
    // Renumbering changes the id in place, so 90 stands where 9 stood, before the copied 20.
    ASSERT_TRUE(style.RenumberItemDiffs(K({9}), K({90})));
    EXPECT_EQ(Compact(style.GetBuffer()),
              CompactDiff(R"(<treediff id="5"><border bkcolor="red"/></treediff>)"
                          R"(<treediff id="90"><item htgrp="2"/></treediff>)"
                          R"(<treediff id="20"><border bkcolor="red"/></treediff>)"));

    Keys listed;
    ASSERT_TRUE(style.CollectItemDiffKeys(listed));
    EXPECT_EQ(listed, K({5, 90, 20}));

    // Cut tasks 5 and 90 are kept under ids relative to the first; the
    // paste gives them the keys from 300 on.
    const QByteArray current = style.GetBuffer();
    // Preserving copies and does not cut, so the buffer must stay the same. Tasks 5 and 90 are
    // kept under the ids 0 and 1.
    ASSERT_TRUE(style.PreserveItemDiffs(K({5, 90}), K({0, 1})));
    EXPECT_EQ(style.GetBuffer(), current);
    EXPECT_EQ(Compact(style.GetPreservedBuffer()),
              CompactDiff(R"(<treediff id="0"><border bkcolor="red"/></treediff>)"
                          R"(<treediff id="1"><item htgrp="2"/></treediff>)"));
    const CSnapshotKey paste = CSnapshotKey::Allocate();
    // The snapshot has to be made before the preserved buffer is freed, as it takes its content
    // from there.
    style.KeepPreservedAsSnapshot(paste);
    style.FreePreservedBuffer();
    // Drops the items of the cut tasks from the buffer, which leaves only 20.
    ASSERT_TRUE(style.RefreshBuffer(K({5, 90})));
    // The offset is added to the relative ids: 0 becomes 300 and 1 becomes 301. Both are placed
    // behind item 20.
    EXPECT_EQ(style.ApplySnapshot(paste, 300), 1);
    EXPECT_EQ(Compact(style.GetBuffer()),
              CompactDiff(R"(<treediff id="20"><border bkcolor="red"/></treediff>)"
                          R"(<treediff id="300"><border bkcolor="red"/></treediff>)"
                          R"(<treediff id="301"><item htgrp="2"/></treediff>)"));
}

TEST(ViewStyleDiffs, EmptyBufferChangesNothing)
{
    CTestViewStyle style;
    Keys listed;
    // An empty buffer is no error: these calls return true and create neither items nor a root
    // element.
    EXPECT_TRUE(style.CopyItemDiffs(K({5}), K({6})));
    EXPECT_TRUE(style.RenumberItemDiffs(K({5}), K({6})));
    EXPECT_TRUE(style.RefreshBuffer(K({5})));
    EXPECT_TRUE(style.CollectItemDiffKeys(listed));
    // An old preserved buffer is set on purpose. Preserving from an empty buffer must clear it, or
    // the next paste would bring back formats from an earlier cut.
    style.SetPreservedBuffer(Diff(kItem5));
    EXPECT_TRUE(style.PreserveItemDiffs(K({5}), K({6})));
    EXPECT_TRUE(style.GetBuffer().isEmpty());
    EXPECT_TRUE(style.GetPreservedBuffer().isEmpty());
    EXPECT_TRUE(listed.empty());
}

// A buffer cut short (a file read in part) is never rewritten from what
// could be read of it: every operation fails and keeps it, and no snapshot
// is stored.
TEST(ViewStyleDiffs, BufferThatDoesNotParseIsKept)
{
    // Neither the item nor the root element is closed, so task 5 can be seen in the text although
    // the text as a whole cannot be parsed.
    const QByteArray broken = "<vok_diff><treediff id=\"5\"><border bkcolor=\"red\"/>";
    const CSnapshotKey key = CSnapshotKey::Allocate();
    struct Case
    {
        const char* name;
        // Each entry returns the operation's own success, so one loop can expect false from them
        // all.
        std::function<bool(CTestViewStyle&)> run;
    };
    const Case cases[] = {
        {"store", [&](CTestViewStyle& s) { return s.StoreSnapshot(key, K({5}), K({5})); }},
        {"refresh", [](CTestViewStyle& s) { return s.RefreshBuffer(K({5})); }},
        {"copy", [](CTestViewStyle& s) { return s.CopyItemDiffs(K({5}), K({6})); }},
        {"renumber", [](CTestViewStyle& s) { return s.RenumberItemDiffs(K({5}), K({6})); }},
        {"preserve", [](CTestViewStyle& s) { return s.PreserveItemDiffs(K({5}), K({6})); }},
        {"merge", [](CTestViewStyle& s) { return s.MergeItemDiffs(Diff(R"(<treediff id="1"/>)"), 0); }},
        {"collect",
         [](CTestViewStyle& s) {
             Keys keys;
             // The result is false only if collecting fails and also hands out no keys, so task 5
             // must not be listed from the readable part.
             return s.CollectItemDiffKeys(keys) || !keys.empty();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestViewStyle style;
        style.SetBuffer(broken);
        EXPECT_FALSE(c.run(style));
        // Compared byte for byte, so a buffer that was repaired or shortened would fail here.
        EXPECT_EQ(style.GetBuffer(), broken);
        EXPECT_EQ(style.Snapshots().Count(), 0);
    }
}

using ViewStyleUndo = DiffChartTest;

// Deleting tasks moves their box formats into a snapshot; Undo merges them
// back under the same keys, subproject tasks included, and the rebuilt
// chart shows them again.
TEST_F(ViewStyleUndo, DeleteThenUndoRestoresTheBoxes)
{
    CTestViewStyle style;
    style.SetBuffer(ThreeItems());
    const CSnapshotKey action = CSnapshotKey::Allocate();

    // The keys are stored unchanged, which is why the undo below applies the snapshot with offset
    // 0.
    ASSERT_TRUE(style.StoreSnapshot(action, K({5, kSubTask}), K({5, kSubTask})));
    EXPECT_EQ(Compact(style.GetBuffer()), CompactDiff(kItem9));

    EXPECT_EQ(style.ApplySnapshot(action, 0), 1);
    // The restored items come behind item 9 and not at their old places. The order in the buffer
    // changes, the boxes they belong to do not.
    EXPECT_EQ(Compact(style.GetBuffer()), CompactDiff((QByteArray(kItem9) + kItem5 + kItemSub).constData()));

    // The handler takes the element names from the style and sets the formats on the chart's items
    // while the buffer is parsed.
    CTreeItemDiffHandler handler(chart, project, items, style.DiffNames());
    CXmlReader reader;
    ASSERT_TRUE(reader.Parse(style.GetBuffer(), handler));
    // Colours hold red in the lowest byte: "red" is 0x0000FF and "blue" in the next check is
    // 0xFF0000.
    EXPECT_EQ(Read(ItemOf(5)).border.Value(CBorderStyle::BkColor), 0x0000FF);
    EXPECT_EQ(Read(ItemOf(kSubTask)).border.Value(CBorderStyle::BkColor), 0xFF0000);
    EXPECT_EQ(Read(ItemOf(9)).item.Value(CItemStyle::HeightGroup), 2);
}

// The view element is wrapped in a root element because a style is read as a child of a document.
// The result also asks whether the root handler came to its end, which needs the style to have
// popped itself.
bool ReadView(CTestViewStyle& style, const char* text)
{
    CXmlReader reader;
    RootHandler root(style);
    return reader.Parse(QByteArray("<doc>") + text + "</doc>", root) && root.ended;
}

TEST(ViewStyleRead, DifferenceElementsBecomeTheBuffer)
{
    CTestViewStyle style;
    ASSERT_TRUE(ReadView(style, R"(<test_view><vok_diff><treediff id="5"/></vok_diff></test_view>)"));
    EXPECT_EQ(Compact(style.GetBuffer()), R"(<vok_diff><treediff id="5"/></vok_diff>)");
    // The text read has no line feed, but the buffer is given its usual ending.
    EXPECT_TRUE(style.GetBuffer().endsWith("</vok_diff>\n"));

    // A view element without one keeps what the style holds.
    ASSERT_TRUE(ReadView(style, "<test_view/>"));
    EXPECT_EQ(Compact(style.GetBuffer()), R"(<vok_diff><treediff id="5"/></vok_diff>)");

    // A second one in the same view element adds its boxes to the first's.
    ASSERT_TRUE(ReadView(style,
                         R"(<test_view><vok_diff><treediff id="9"/></vok_diff>)"
                         R"(<vok_diff><treediff id="4194311"><border color="red"/></treediff></vok_diff>)"
                         R"(</test_view>)"));
    // The item of task 5 from the earlier read is gone. The first difference element of a view
    // replaces the old buffer, and only further ones in the same view are merged into it.
    EXPECT_EQ(
        Compact(style.GetBuffer()),
        R"(<vok_diff><treediff id="9"/><treediff id="4194311"><border color="red"/></treediff>)"
        R"(</vok_diff>)");
}

// A difference element without an item's difference is held one way,
// whoever made it: the same boxes give the same chart file.
TEST(ViewStyleBuffer, AnElementWithoutDifferencesIsHeldOneWay)
{
    // The one form for an element without items, with a line feed before it, inside it and behind
    // it. It differs from having no buffer at all, which is checked below.
    const QByteArray none = "\n<vok_diff>\n</vok_diff>\n";
    for (const QByteArray& made : {QByteArray("<vok_diff/>"), QByteArray("<vok_diff/>\n"),
                                   QByteArray("<vok_diff>\n</vok_diff>\n"), none}) {
        CTestViewStyle style;
        style.SetBuffer(made);
        EXPECT_EQ(style.GetBuffer(), none) << made.toStdString();
    }
    CTestViewStyle style;
    style.SetBuffer({});
    EXPECT_TRUE(style.GetBuffer().isEmpty()) << "no buffer stays none";
    style.SetBuffer(Diff(kItem5));
    // A buffer with items is kept exactly as given; only the form without items is brought into
    // line.
    EXPECT_EQ(style.GetBuffer(), Diff(kItem5));
}

TEST(ViewStyleSettings, CopiesAndResetsLeaveSnapshotsToTheirActions)
{
    CTestViewStyle style;
    style.SetName(QStringLiteral("Critical path"));
    style.SetPageLayoutName(QStringLiteral("A4"));
    style.SetDescription(QStringLiteral("Red boxes"));
    style.SetProjectSummary(true);
    style.SetChanged(true);
    style.SetBuffer(Diff(kItem5));
    style.SetPreservedBuffer(Diff(kItem9));
    style.CommitBuffer(CSnapshotKey::Allocate());
    // Committing has emptied the buffer, so it is filled again. Otherwise the empty buffer of the
    // copy would prove nothing.
    style.SetBuffer(Diff(kItem5));

    // The copy takes the settings but not the changed flag, the buffer or the snapshots, since
    // those belong to the original's state.
    const CTestViewStyle copy(style);
    EXPECT_EQ(copy.GetName(), "Critical path");
    EXPECT_EQ(copy.GetPageLayoutName(), "A4");
    EXPECT_EQ(copy.GetDescription(), "Red boxes");
    EXPECT_TRUE(copy.GetProjectSummary());
    EXPECT_FALSE(copy.IsChanged());
    EXPECT_TRUE(copy.GetBuffer().isEmpty());
    EXPECT_EQ(copy.Snapshots().Count(), 0);

    style.SetDefaults();
    EXPECT_TRUE(style.GetName().isEmpty());
    EXPECT_FALSE(style.GetProjectSummary());
    EXPECT_TRUE(style.GetBuffer().isEmpty());
    EXPECT_TRUE(style.GetPreservedBuffer().isEmpty());
    // A reset clears the settings and both buffers but keeps the snapshot, so the action that made
    // it can still be undone.
    EXPECT_EQ(style.Snapshots().Count(), 1);
}

} // namespace
