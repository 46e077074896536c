#include "chartobjects/ChartArchive.h"
#include "chartobjects/ChartLibrary.h"
#include "chartobjects/TreeItem.h"

#include "HeapCount.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <initializer_list>
#include <string>

namespace {

QByteArray ArchiveBytes(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

// The class written in full: tag, schema 0, name length 9, "CTreeItem".
QByteArray TreeItemClass()
{
    return ArchiveBytes({0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00}) + QByteArray("CTreeItem");
}

// R (open, selected, focused) with children A and B.
QByteArray WorkedExample()
{
    return TreeItemClass() +
           ArchiveBytes({
               0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x80, // R: prev, next, parent, first = new A
               0x00, 0x00, 0x01, 0x80,                         // A: prev, next = new B
               0x03, 0x00, 0x00, 0x00, 0x02, 0x00,             // B: prev A, next, parent R
               0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             // B: first, last, state
               0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // A: parent R, first, last, state
               0x04, 0x00, 0x01, 0x00,                         // R: last B, state open only
           });
}

TEST(ChartArchive, StoresATreeAsTheWorkedExample)
{
    CTreeItem root("R", nullptr);
    CTreeItem* a = root.CreateChild("A");
    root.CreateChild("B");
    root.OpenItem(false);
    root.SetSelectState(true);
    root.SetFocusState(true);
    a->SetSelectState(true);
    EXPECT_EQ(root.Store(), WorkedExample());
}

TEST(ChartArchive, LoadsTheWorkedExampleWithoutSelectionOrFocus)
{
    CTreeItem::LoadResult loaded = CTreeItem::Load(WorkedExample());
    ASSERT_TRUE(loaded.root) << loaded.message;
    EXPECT_EQ(loaded.stored, loaded.root.get());
    CTreeItem& root = *loaded.root;
    EXPECT_EQ(root.GetState(), CTreeItem::StateOpen);
    ASSERT_EQ(root.GetNChildren(), 2);
    EXPECT_EQ(root.GetFirstChild()->GetNextSib(), root.GetLastChild());
    EXPECT_EQ(root.GetLastChild()->GetPrevSib(), root.GetFirstChild());
    EXPECT_EQ(root.GetLastChild()->GetParent(), &root);
    EXPECT_EQ(root.Store(), WorkedExample());
}

TEST(ChartArchive, RefusesHostileArchivesWithAMessage)
{
    const QByteArray example = WorkedExample();
    const QByteArray rest(10, '\0');
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    const Case cases[] = {
        {"empty", {}, "ends in the middle"},
        {"no object", ArchiveBytes({0, 0}), "holds no object"},
        {"truncated", example.left(example.size() - 1), "too short for the objects it begins"},
        {"more objects than bytes", TreeItemClass() + ArchiveBytes({0x01, 0x80}).repeated(1000),
         "too short for the objects it begins"},
        {"truncated name", ArchiveBytes({0xFF, 0xFF, 0, 0, 0x40, 0}) + "CTree", "class name"},
        {"unknown class", ArchiveBytes({0xFF, 0xFF, 0, 0, 4, 0}) + "CFoo", "unknown class \"CFoo\""},
        {"wrong schema", ArchiveBytes({0xFF, 0xFF, 1, 0, 9, 0}) + "CTreeItem", "schema"},
        {"base class only", ArchiveBytes({0xFF, 0xFF, 0, 0, 5, 0}) + "CItem", "wrong class"},
        // Each followed by the rest of what the first item stores, so that
        // it is the reference that is refused.
        {"unstored object", TreeItemClass() + ArchiveBytes({0x09, 0}) + rest, "not stored"},
        {"class as object", TreeItemClass() + ArchiveBytes({0x01, 0}) + rest, "not stored"},
        {"unnamed class", TreeItemClass() + ArchiveBytes({0, 0, 0, 0, 0, 0, 0x05, 0x80}) + rest, "not named"},
        {"big unstored object", TreeItemClass() + ArchiveBytes({0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}) + rest,
         "not stored"},
        {"trailing bytes", example + ArchiveBytes({0, 0}), "after its last object"},
        {"own parent", TreeItemClass() + ArchiveBytes({0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}), "own ancestor"},
        {"child without parent link",
         TreeItemClass() +
             ArchiveBytes({0, 0, 0, 0, 0, 0, 0x01, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}),
         "links do not agree"},
        {"last child wrong", TreeItemClass() + ArchiveBytes({0, 0, 0, 0, 0, 0, 0x01, 0x80, 0, 0, 0, 0,
                                                             2, 0, 0, 0, 0, 0, 0,    0,    0, 0, 0, 0}),
         "links do not agree"},
        {"root with a sibling", TreeItemClass() + ArchiveBytes({0, 0, 0x01, 0x80, 2, 0, 0, 0, 0, 0, 0, 0,
                                                                0, 0, 0,    0,    0, 0, 0, 0, 0, 0, 0, 0}),
         "more than one tree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTreeItem::LoadResult loaded = CTreeItem::Load(c.bytes);
        EXPECT_FALSE(loaded.root);
        EXPECT_NE(loaded.message.find(c.message), std::string::npos) << loaded.message;
    }
}

// A class name from the file is shown cut short, its control bytes, quotes
// and bytes of other encodings escaped: a message never carries 64 KB of
// raw bytes, nor a terminal's escape sequence.
TEST(ChartArchive, RefusalsShowAClassNameCutAndEscaped)
{
    const QByteArray hostile = QByteArray("C\x1b[2J\"\\\xe9") + QByteArray(65000, 'A');
    const int size = int(hostile.size());
    const QByteArray length = ArchiveBytes({size & 0xFF, size >> 8});
    const struct
    {
        const char* name;
        QByteArray bytes;
        std::string message;
    } cases[] = {
        {"unknown class", ArchiveBytes({0xFF, 0xFF, 0, 0}) + length + hostile,
         "The chart archive names the unknown class \"C\\x1B[2J\\x22\\x5C\\xE9" + std::string(32, 'A') +
             "...\"."},
        {"short name", ArchiveBytes({0xFF, 0xFF, 0, 0, 3, 0}) + "C\tx",
         "The chart archive names the unknown class \"C\\x09x\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CTreeItem::LoadResult loaded = CTreeItem::Load(c.bytes);
        EXPECT_FALSE(loaded.root);
        EXPECT_EQ(loaded.message, c.message);
    }
}

// An archive's objects take no more memory than a whole tree of the same
// size would: every object is refused that the bytes left cannot carry
// beside what the objects begun still need. A run of 2-byte tags, each a
// new tree item, once made an item per tag (about 780 MB for 2 MB).
TEST(ChartArchive, HostileArchivesTakeNoMoreMemoryThanAWholeTreeOfTheirSize)
{
    const QByteArray hostile = TreeItemClass() + ArchiveBytes({0x01, 0x80}).repeated(1 << 20);
    CTreeItem root("root", nullptr);
    while (root.Store().size() < hostile.size())
        for (int i = 0; i < 4096; ++i)
            root.CreateChild("x");
    const QByteArray whole = root.Store();

    const long long wholePeak = HeapPeakWhile([&] { EXPECT_TRUE(CTreeItem::Load(whole).root); });
    const long long hostilePeak = HeapPeakWhile([&] {
        const CTreeItem::LoadResult loaded = CTreeItem::Load(hostile);
        EXPECT_FALSE(loaded.root);
        EXPECT_NE(loaded.message.find("too short for the objects it begins"), std::string::npos)
            << loaded.message;
    });
    EXPECT_LT(hostilePeak, 4 * wholePeak)
        << "a whole tree of " << whole.size() << " bytes takes " << wholePeak << " bytes; " << hostile.size()
        << " hostile bytes take " << hostilePeak;
}

// A chain of items, each the first and last child of the one before, with
// no parent links: whole as an archive, refused as a tree only once the
// last item has been read.
QByteArray ChainWithoutParents(int items)
{
    QByteArray down;
    for (int i = 1; i < items; ++i)
        down += ArchiveBytes({0, 0, 0, 0, 0, 0, 0x01, 0x80}); // prev, next, parent, first = new item
    down += ArchiveBytes({0, 0, 0, 0, 0, 0, 0, 0});
    return TreeItemClass() + down + ArchiveBytes({0, 0, 0, 0}).repeated(items); // last, state
}

// A refused archive costs a few times its own size, never the items it
// names (a tree item takes some 60 times the 12 bytes it is stored in):
// the archive is read whole before any item is made.
TEST(ChartArchive, HostileArchivesAreRefusedInAFewTimesTheirSize)
{
    constexpr int items = 1 << 16;
    const QByteArray chain = ChainWithoutParents(items);
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"links wrong throughout", chain, "links do not agree"},
        {"last byte missing", chain.left(chain.size() - 1), "too short for the objects it begins"},
        {"bytes after the last item", chain + ArchiveBytes({0, 0}), "after its last object"},
        {"a new item per tag", TreeItemClass() + ArchiveBytes({0x01, 0x80}).repeated(items),
         "too short for the objects it begins"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long long peak = HeapPeakWhile([&] {
            const CTreeItem::LoadResult loaded = CTreeItem::Load(c.bytes);
            EXPECT_FALSE(loaded.root);
            EXPECT_NE(loaded.message.find(c.message), std::string::npos) << loaded.message;
        });
        EXPECT_LT(peak, 5 * c.bytes.size()) << c.bytes.size() << " bytes took " << peak;
    }
}

TEST(ChartArchive, DeepTreesStoreLoadAndFreeWithoutRecursing)
{
    // Deeper than any call stack would allow, and past the 16-bit indexes.
    constexpr int depth = 200000;
    auto root = std::make_unique<CTreeItem>("root", nullptr);
    CTreeItem* item = root.get();
    for (int i = 0; i < depth; ++i)
        item = item->CreateChild("x");
    item->CreateSib("y");
    const QByteArray bytes = root->Store();
    CTreeItem::LoadResult loaded = CTreeItem::Load(bytes);
    ASSERT_TRUE(loaded.root) << loaded.message;
    EXPECT_EQ(loaded.root->GetNDescendants(), depth + 1);
    EXPECT_EQ(loaded.root->Store(), bytes);
}

// Loading the library put it on the chain; a host may add it again and find its classes through either link.
TEST(ChartLibraryChain, TheLibraryIsChainedOnLoadAndOnRequest)
{
    ASSERT_FALSE(ChartLibraryChain().empty());
    const std::size_t before = ChartLibraryChain().size();
    const CChartLibraryLink* link = InitChartWndExtDLL();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(ChartLibraryChain().size(), before + 1);
    EXPECT_EQ(ChartLibraryChain().back(), link);
    EXPECT_STREQ(link->module, "chart");
    EXPECT_EQ(link->findClass("CTreeItem"), &CTreeItem::classRecord);
    EXPECT_EQ(ChartLibraryChain().front()->findClass("CLink"), FindChartClass("CLink"));
    EXPECT_EQ(link->findClass("CWnd"), nullptr);
}

} // namespace
