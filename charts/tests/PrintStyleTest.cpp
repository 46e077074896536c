/*
 * Checks the page layouts used for printing: how the list keeps names unique, how layouts survive
 * being written as XML and read back, how layout files are imported or refused, and how a layout
 * gives its spare room to the chart cell. Tables of cases feed the two parameterised tests. The
 * round trip writes with WriteLayouts and reads through LayoutsDocument, which hands the right
 * element to the list under test. Where a refusal is expected, a CRecordingUiServices is set up
 * before the call so that the message to the user can be checked.
 */
#include "charts/print/PrintStyle.h"
#include "model/xml/XmlHandler.h"
#include "model/xml/XmlReader.h"
#include "platform/PathFile.h"
#include "platform/UiServices.h"
#include "styles/CellStyle.h"
#include "styles/MemoryXmlWriter.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QStringList Names(const CPrintStyleList& list)
{
    return list.GetNames();
}

struct UniqueNameCase
{
    const char* name;
    QStringList existing;
    const char* base;
    const char* expected;
};

// A taken base gets the first free number, counted from 1: with "Page Layout" and "Page Layout 1"
// present the answer is "Page Layout 2". Names differing only in case are different names, so
// "default" leaves "Default" free.
const UniqueNameCase kUniqueNameCases[] = {
    {"FreeNameStays", {"Default"}, "Title", "Title"},
    {"TakenNameIsNumbered", {"Page Layout"}, "Page Layout", "Page Layout 1"},
    {"NumbersSkipTakenOnes", {"Page Layout", "Page Layout 1"}, "Page Layout", "Page Layout 2"},
    {"BlankBaseIsPageLayout", {}, "   ", "Page Layout"},
    {"CaseCounts", {"default"}, "Default", "Default"},
};

class UniqueName : public testing::TestWithParam<UniqueNameCase>
{
};

TEST_P(UniqueName, NamesStayUnique)
{
    const UniqueNameCase& c = GetParam();
    CPrintStyleList list;
    for (const QString& name : c.existing)
        list.AddNew().SetName(name);
    EXPECT_EQ(list.MakeUniqueName(QString::fromLatin1(c.base), -1), QString::fromLatin1(c.expected));
}

// The generator turns the name field into the test's suffix, and googletest accepts just unique
// names of letters, digits and underscores there, so a new case needs a name without blanks.
INSTANTIATE_TEST_SUITE_P(Cases, UniqueName, testing::ValuesIn(kUniqueNameCases),
                         [](const testing::TestParamInfo<UniqueNameCase>& info) { return info.param.name; });

TEST(PrintStyleList, NewCopiesDefaultsAndRenames)
{
    CPrintStyleList list;
    // On an empty list this adds the single layout "Default" and answers 1.
    EXPECT_EQ(list.EnsureDefault(), 1);
    EXPECT_EQ(Names(list), QStringList{"Default"});
    EXPECT_GE(list.GetAt(0)->ChartCell(), 0); // a new layout is one chart cell
    list.AddNew();
    list.AddNew();
    // The reference stays in use across both AddCopy calls, so adding a layout must not move those
    // already in the list.
    CPrintStyle& source = *list.GetAt(0);
    source.SetDescription(QStringLiteral("Plain"));
    list.AddCopy(source);
    list.AddCopy(source);
    EXPECT_EQ(Names(list), (QStringList{"Default", "Page Layout", "Page Layout 1", "Copy of Default",
                                        "Copy of Default 1"}));
    EXPECT_EQ(list.GetAt(3)->GetDescription(), QStringLiteral("Plain"));

    // Rename answers false for a blank name or one that another layout holds; it does not number
    // the name as MakeUniqueName does. A layout's own name is no conflict.
    EXPECT_FALSE(list.Rename(*list.GetAt(1), QStringLiteral("Default")));
    EXPECT_FALSE(list.Rename(*list.GetAt(1), QStringLiteral("  ")));
    EXPECT_TRUE(list.Rename(*list.GetAt(1), QStringLiteral("Page Layout"))); // its own name
    EXPECT_TRUE(list.Rename(*list.GetAt(1), QStringLiteral("Wall Chart")));
    EXPECT_EQ(list.GetAt(1)->GetName(), QStringLiteral("Wall Chart"));

    EXPECT_EQ(list.GetByNameOrFirst(QStringLiteral("Gone")), list.GetAt(0));
    EXPECT_EQ(list.FindLayoutName(QStringLiteral("Wall Chart")), QStringLiteral("Wall Chart"));
    list.Remove(list.GetAt(1));
    EXPECT_EQ(list.FindByName(QStringLiteral("Wall Chart")), -1);
    list.ResetToDefault();
    EXPECT_EQ(Names(list), QStringList{"Default"});
}

// Reads a "pageLayouts" element as the document hands it over.
class LayoutsDocument : public CXmlHandler
{
public:
    explicit LayoutsDocument(CPrintStyleList& list) : m_list(list) {}
    // Other elements, such as the project around the layouts or one that follows them, are passed
    // over.
    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        if (name == u"pageLayouts")
            m_list.BeginXml(reader, name);
    }

private:
    CPrintStyleList& m_list;
};

// Wraps the list's XML in a project element. The start tag is closed before the list writes, so
// that the layouts become its content, and the writer is flushed before the bytes are taken.
QByteArray WriteLayouts(CPrintStyleList& list, bool full)
{
    CMemoryXmlWriter memory;
    memory.Writer().StartElement(u"project");
    memory.Writer().CloseStartTag(false);
    list.WriteXml(memory.Writer(), full);
    memory.Writer().EndElement(u"project");
    memory.Writer().Flush();
    return memory.TakeBytes();
}

// A layout of a title row over the chart cell, with a border and both switches.
void MakeTitleLayout(CPrintStyle& layout)
{
    layout.ResetAsNew();
    CGridStyle& grid = layout.Grid();
    // The grid has to grow before cell 1 is touched: ResetAsNew leaves a single cell. With one
    // column, cell 0 is the upper row and cell 1 the lower.
    grid.SetSize(2, 1);
    grid.GetCell(0)->SetValue(CCellStyle::Field, 14);
    grid.GetCell(1)->SetValue(CCellStyle::Field, FieldId::Chart);
    grid.GetCell(1)->SetHAlign(LtAlign::End);
    layout.Border().SetValue(CBorderStyle::Width, 30);
    layout.Border().SetValue(CBorderStyle::Color, 0x0000FF);
    layout.SetDescription(QStringLiteral("Title over the chart"));
    layout.SetBorderEveryPage(true);
    layout.SetSheetNumbers(true);
}

TEST(PrintStyleList, PageLayoutsRoundTripInTheDocument)
{
    for (const bool full : {true, false}) {
        CPrintStyleList written;
        written.ResetToDefault();
        MakeTitleLayout(written.AddNew());
        // The characters in this name must be escaped on writing and restored on reading.
        written.GetAt(1)->SetName(QStringLiteral("Title <&> Block"));
        const QByteArray xml = WriteLayouts(written, full);
        CPrintStyleList read;
        LayoutsDocument document(read);
        CXmlReader reader;
        ASSERT_TRUE(reader.Parse(xml, document)) << reader.Context().Text().toStdString();
        ASSERT_EQ(read.GetCount(), 2) << xml.constData();
        EXPECT_EQ(Names(read), Names(written));
        EXPECT_TRUE(read.GetAt(0)->IsEqual(*written.GetAt(0))) << full;
        EXPECT_TRUE(read.GetAt(1)->IsEqual(*written.GetAt(1))) << full << xml.constData();
        // Writing what was read must give the same bytes again, which also catches values that
        // IsEqual might not compare.
        EXPECT_EQ(WriteLayouts(read, full), xml);
    }
}

TEST(PrintStyleList, DocumentLayoutsWithoutOrWithTheSameIdBecomeUnique)
{
    const QByteArray xml = R"(<project><pageLayouts>
        <pageLayout><grid id="frame" rows="1" cols="1"/></pageLayout>
        <pageLayout id="Unknown"/>
        <pageLayout id="Plan"><grid id="other" rows="3" cols="3"/><border/></pageLayout>
        </pageLayouts><after/></project>)";
    CPrintStyleList list;
    LayoutsDocument document(list);
    CXmlReader reader;
    ASSERT_TRUE(reader.Parse(xml, document));
    // The layout without an id becomes "Unknown", so the second one, whose id is "Unknown", has to
    // take "Unknown 1". "Plan" is free and stays.
    EXPECT_EQ(Names(list), (QStringList{"Unknown", "Unknown 1", "Plan"}));
    // A grid whose id is not "frame" is not the layout's: it keeps the
    // chart cell of a new layout.
    EXPECT_EQ(list.GetAt(2)->Grid().GetRows(), 1);
    EXPECT_GE(list.GetAt(2)->ChartCell(), 0);
}

TEST(PageLayoutFile, ImportTwiceNamesByTheTitle)
{
    CPrintStyle layout;
    MakeTitleLayout(layout);
    layout.SetName(QStringLiteral("ignored"));
    const QByteArray file = CPrintStyleList::FileBytes(layout);
    EXPECT_TRUE(file.startsWith("<?xml")) << file.constData();
    // An exported file leaves the layout's own name out; on import the name comes from the file's
    // title, "Title.vop" giving "Title".
    EXPECT_FALSE(file.contains("id=\"ignored\"")) << file.constData();
    CPrintStyleList list;
    list.ResetToDefault();
    ASSERT_TRUE(list.LoadBytes(file, QStringLiteral("Title.vop")));
    ASSERT_TRUE(list.LoadBytes(file, QStringLiteral("Title.vop")));
    EXPECT_EQ(Names(list), (QStringList{"Default", "Title", "Title 1"}));
    // The name is the one thing that import changes, so a copy with the new name must equal what
    // was read.
    CPrintStyle expected = layout;
    expected.SetName(QStringLiteral("Title"));
    EXPECT_TRUE(list.GetAt(1)->IsEqual(expected));
}

struct BadFileCase
{
    const char* name;
    QByteArray bytes;
    const char* message; // part of what the user is told
};

// The truncated file breaks off inside a layout that had already begun, so nothing may be added
// before the whole file has parsed. The two "holds no page layout" files are sound XML whose root
// is not a layout.
const BadFileCase kBadFileCases[] = {
    {"NotXml", "page layout", "could not be read"},
    {"Truncated", R"(<?xml version="1.0"?><pageLayout><grid id="frame" rows="2")", "could not be read"},
    {"NoLayout", R"(<?xml version="1.0"?><view/>)", "holds no page layout"},
    {"LayoutNotAtTheRoot", R"(<?xml version="1.0"?><x><pageLayout/></x>)", "holds no page layout"},
    {"Empty", "", "could not be read"},
};

class PageLayoutBadFile : public testing::TestWithParam<BadFileCase>
{
};

TEST_P(PageLayoutBadFile, AddsAndRenamesNothingAndSaysWhy)
{
    const BadFileCase& c = GetParam();
    CRecordingUiServices ui;
    CPrintStyleList list;
    list.ResetToDefault();
    // The second layout and a file title equal to the first one's name let a stray addition or
    // renaming show in the list of names.
    list.AddNew();
    EXPECT_FALSE(list.LoadBytes(c.bytes, QStringLiteral("Default.vop")));
    EXPECT_EQ(Names(list), (QStringList{"Default", "Page Layout"}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.LastMessage().contains(QString::fromLatin1(c.message))) << ui.LastMessage().toStdString();
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("Default.vop")));
}

INSTANTIATE_TEST_SUITE_P(Cases, PageLayoutBadFile, testing::ValuesIn(kBadFileCases),
                         [](const testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

// A pipe chosen as a layout file to import is refused with its reason, in
// the words a chart gets, never waited on.
TEST(PageLayoutFile, APipeIsRefusedAndSaysWhy)
{
    QTemporaryDir folder;
    const QString pipe = QDir(folder.path()).filePath(QStringLiteral("Pipe.vop"));
    // Nothing opens this pipe for writing, so an ordinary blocking open for reading would hang the
    // test. Mode 0600 lets the owner read it, which keeps file permissions from being the reason
    // for the refusal.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    CRecordingUiServices ui;
    CPrintStyleList list;
    list.ResetToDefault();
    EXPECT_FALSE(list.LoadFile(pipe));
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("Default")});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(),
              QStringLiteral("'Pipe.vop' is not a file that can be read: it is a pipe or a device."));
}

TEST(PageLayoutFile, ExportNameStopsAtTheFirstFileNameStop)
{
    // The slash comes before the dot, so the cut is made there and just "a" is left.
    EXPECT_EQ(CutAtFileTitleStop(QStringLiteral("a/b.c")), QStringLiteral("a"));
}

TEST(PrintStyle, ChartCellTakesTheSpareRoom)
{
    CPrintStyle layout;
    layout.ResetAsNew();
    CGridStyle& grid = layout.Grid();
    grid.SetSize(3, 2);
    grid.GetCell(grid.CellIndex(1, 1))->SetValue(CCellStyle::Field, FieldId::Chart);
    // Stretch starts on the wrong row and column, so NormalizeChartCell has to clear row 0 and
    // column 0 as well as set row 1 and column 1, where the chart cell stands.
    grid.SetRowStretch(0, true);
    grid.SetColumnStretch(0, true);
    layout.NormalizeChartCell();
    EXPECT_FALSE(grid.IsRowStretch(0));
    EXPECT_TRUE(grid.IsRowStretch(1));
    EXPECT_FALSE(grid.IsRowStretch(2));
    EXPECT_FALSE(grid.IsColumnStretch(0));
    EXPECT_TRUE(grid.IsColumnStretch(1));

    // Without chart cell nothing changes.
    CPrintStyle plain;
    plain.Grid().SetSize(1, 1);
    plain.Grid().SetRowStretch(0, true);
    plain.NormalizeChartCell();
    EXPECT_TRUE(plain.Grid().IsRowStretch(0));
}

} // namespace
