// The views of a chart file: read into the view list, completed from the
// views-and-layouts folder, and written back.
#include "document/ProjectDocument.h"
#include "document/tests/DocumentTestSupport.h"
#include "model/xml/XmlWriter.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/VOKViewStyle.h"

#include <QBuffer>

namespace {

// Wraps a fragment in the smallest chart these tests open. An empty argument leaves the file with
// no "views" element at all, which is a case of its own in FilesWrittenByEarlierBuildsOpen.
QByteArray Chart(const QByteArray& views)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>\n\t<proj>\n\t\t<calendar/>\n\t</proj>\n" +
           views + "\n</project>\n";
}

// Turns a list into one string, so that a single comparison covers everything WriteXml puts out
// for it. What WriteXml leaves out cannot show up as a difference here.
QString ListXml(CViewList& list)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CXmlWriter writer(&buffer);
    list.WriteXml(writer, true, true);
    // The bytes are read while the writer is still alive, so anything it holds back has to be
    // pushed into the buffer first.
    writer.Flush();
    return QString::fromUtf8(bytes);
}

// The "views" element of a file, as text.
QString ViewsOf(const QByteArray& file)
{
    const qsizetype start = file.indexOf("<views");
    // The cut ends just before the closing tag. When either tag is missing the result is a null
    // string, so two files without views compare equal.
    const qsizetype end = file.indexOf("</views>");
    return start < 0 || end < 0 ? QString() : QString::fromUtf8(file.mid(start, end - start));
}

// Names come in list order, so comparing them checks the order of the views as well as which ones
// are there.
QStringList Names(const CViewList& list)
{
    QStringList names;
    for (int i = 0; i < list.GetCount(); ++i)
        names << list.GetAt(i)->GetName();
    return names;
}

class DocumentViewsTest : public DocumentTest
{
protected:
    // Gives back the full path, so that a call can stand directly as the argument of
    // OnOpenDocument.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        WriteBytes(Path(name), bytes);
        return Path(name);
    }
};

// The round trip is compared twice: as lists in memory through ListXml, and as file text through
// ViewsOf after a second save.
TEST_F(DocumentViewsTest, AllThreeKindsOpenSaveAndReopenEqual)
{
    CProjectDocument document;
    document.OnNewDocument();
    CViewList& views = document.GetViewList();
    ASSERT_EQ(Names(views), QStringList{"Default"});
    // A cast to a reference throws when the view is of another kind, so the test fails here
    // instead of going on with a wrong object.
    auto& tree = dynamic_cast<CVOKViewStyle&>(*views.GetAt(0));
    // The value 2 is what orient="leftright" reads as, as the next test shows.
    tree.Set(CVOKViewStyle::Orientation, 2);
    tree.SetBuffer("\n<vok_diff>\n\t<treediff id=\"1\"/>\n</vok_diff>\n");
    CViewStyle& network = views.AddNewView(CViewList::NetworkChart);
    network.SetName(QStringLiteral("Network"));
    network.SetBuffer("\n<nd_diff>\n\t<boxdiff id=\"1\"/>\n</nd_diff>\n");
    // This view keeps the name AddNewView gave it, expected below as "View". The ampersand in its
    // description has to be escaped on writing and restored on reading.
    views.AddNewView(CViewList::TaskSheet).SetDescription(QStringLiteral("Rows & columns"));
    views.SetCurrentNetworkViewName(QStringLiteral("Network"));
    views.SetMode(CViewList::Page);
    // Taken before the save, so a change the save itself made to the list would not slip into the
    // expected text.
    const QString expected = ListXml(views);

    const QString first = Path(QStringLiteral("first.vok"));
    ASSERT_TRUE(document.SaveFile(first, false, false, 0, false));
    const QByteArray saved = ReadBytes(first);
    // Looks at the file text itself: a part that WriteXml dropped would be missing from both
    // ListXml strings and go unnoticed there.
    for (const char* element : {"<vok_view id=\"Default\"", "<nd_view id=\"Network\"", "<ts_view id=\"View\"",
                                "<treediff id=\"1\"/>", "<boxdiff id=\"1\"/>"})
        EXPECT_TRUE(saved.contains(element)) << element;

    CProjectDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(first)) << ui.LastMessage().toStdString();
    CViewList& read = reopened.GetViewList();
    EXPECT_EQ(ListXml(read), expected);
    // Naming a current network view leaves the current view alone, so this is still the tree view.
    EXPECT_EQ(read.GetCurrentViewName(), QStringLiteral("Default"));
    EXPECT_EQ(read.GetMode(), CViewList::Page);
    EXPECT_NE(dynamic_cast<CNetworkViewStyle*>(read.GetAt(1)), nullptr);
    EXPECT_NE(dynamic_cast<CTaskSheetViewStyle*>(read.GetAt(2)), nullptr);
    const QString second = Path(QStringLiteral("second.vok"));
    ASSERT_TRUE(reopened.SaveFile(second, false, false, 0, false));
    EXPECT_EQ(ViewsOf(ReadBytes(second)), ViewsOf(saved));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

// Earlier builds kept "views" as they found it: such a file opens with its
// views, and none when it had none.
TEST_F(DocumentViewsTest, FilesWrittenByEarlierBuildsOpen)
{
    const QString kept =
        Write(QStringLiteral("kept.vok"),
              Chart("\t<views current=\"Plan\" current_vok=\"Plan\" mode=\"online\">\n"
                    "\t\t<vok_view id=\"Plan\" orient=\"leftright\" description=\"Kept &amp; sound\">\n"
                    "\t\t\t<vok_diff>\n"
                    "\t\t\t\t<treediff id=\"1\">\n"
                    "\t\t\t\t\t<border color=\"red\"/>\n"
                    "\t\t\t\t</treediff>\n"
                    "\t\t\t</vok_diff>\n"
                    "\t\t</vok_view>\n"
                    "\t\t<nd_view id=\"Network\"/>\n"
                    "\t</views>"));
    CProjectDocument document;
    ASSERT_TRUE(document.OnOpenDocument(kept)) << ui.LastMessage().toStdString();
    CViewList& views = document.GetViewList();
    EXPECT_EQ(Names(views), (QStringList{"Plan", "Network"}));
    EXPECT_EQ(views.GetCurrentViewName(), QStringLiteral("Plan"));
    EXPECT_EQ(views.GetMode(), CViewList::Online);
    const auto& plan = dynamic_cast<const CVOKViewStyle&>(*views.GetAt(0));
    EXPECT_EQ(plan.Get(CVOKViewStyle::Orientation), 2);
    EXPECT_EQ(plan.GetDescription(), QStringLiteral("Kept & sound"));
    EXPECT_TRUE(plan.GetBuffer().contains("<border color=\"red\"/>")) << plan.GetBuffer().constData();

    const QString saved = Path(QStringLiteral("saved.vok"));
    ASSERT_TRUE(document.SaveFile(saved, false, false, 0, false));
    CProjectDocument again;
    ASSERT_TRUE(again.OnOpenDocument(saved));
    // The nested markup has to come back byte for byte, white space included. The plan reference
    // points into the first document, which must stay alive until here.
    EXPECT_EQ(again.GetViewList().GetAt(0)->GetBuffer(), plan.GetBuffer());

    // With no "views" element and no .vov file in the folder, the chart still ends up with one
    // view, "Default", which is current.
    CProjectDocument without;
    ASSERT_TRUE(without.OnOpenDocument(Write(QStringLiteral("bare.vok"), Chart({}))));
    EXPECT_EQ(Names(without.GetViewList()), QStringList{"Default"});
    EXPECT_EQ(without.GetViewList().GetCurrentViewName(), QStringLiteral("Default"));
}

// The current view has to be a tree view. The file's own choice is tried first, then the create
// view, then the first vok_view in the list. With "Gone" and "Zzz" the answer is A, although Net
// stands before it.
TEST_F(DocumentViewsTest, CurrentViewFallsBackToCreateViewThenFirstTreeView)
{
    struct Case
    {
        const char* name;
        QByteArray current;
        QString createView;
        QString expected;
    };
    const Case cases[] = {
        {"a tree view", "B", QStringLiteral("A"), QStringLiteral("B")},
        {"unknown: the create view", "Gone", QStringLiteral("B"), QStringLiteral("B")},
        {"unknown, no such create view: the first tree view", "Gone", QStringLiteral("Zzz"),
         QStringLiteral("A")},
        {"a network view: the create view", "Net", QStringLiteral("B"), QStringLiteral("B")},
        {"create view a network view: the first tree view", "Gone", QStringLiteral("Net"),
         QStringLiteral("A")},
    };
    for (const Case& c : cases) {
        // Set before the open, because the current view is settled while the file is read.
        app.createView = c.createView;
        const QString path =
            Write(QStringLiteral("plan.vok"),
                  Chart("<views current=\"" + c.current +
                        "\"><nd_view id=\"Net\"/><vok_view id=\"A\"/><vok_view id=\"B\"/></views>"));
        CProjectDocument document;
        ASSERT_TRUE(document.OnOpenDocument(path)) << c.name;
        EXPECT_EQ(document.GetViewList().GetCurrentViewName(), c.expected) << c.name;
        // Falling back only picks among the three views of the file; no view is made for an
        // unknown name.
        EXPECT_EQ(document.GetViewList().GetCount(), 3) << c.name;
    }
}

TEST_F(DocumentViewsTest, FolderViewsJoinWithoutTakingNamesOrTheCurrentView)
{
    // The file carries no id, so the view is named after the file. This one clashes with the
    // chart's own Plan and is left out, which the description "own" proves below.
    Write(QStringLiteral("Plan.vov"), "<vok_view description=\"folder\"/>");
    Write(QStringLiteral("Extra.vov"), "<vok_view/>");
    const QString path =
        Write(QStringLiteral("plan.vok"),
              Chart("<views current=\"Plan\"><vok_view id=\"Plan\" description=\"own\"/></views>"));
    CProjectDocument document;
    ASSERT_TRUE(document.OnOpenDocument(path));
    CViewList& views = document.GetViewList();
    EXPECT_EQ(Names(views), (QStringList{"Plan", "Extra"}));
    EXPECT_EQ(views.GetAt(0)->GetDescription(), QStringLiteral("own"));
    EXPECT_EQ(views.GetCurrentViewName(), QStringLiteral("Plan"));

    // A new chart takes the folder's views and the "NewView" one as current.
    app.newView = QStringLiteral("Plan");
    // The folder supplies tree views here, so the new chart gets no "Default" view.
    CProjectDocument fresh;
    fresh.OnNewDocument();
    EXPECT_EQ(Names(fresh.GetViewList()), (QStringList{"Extra", "Plan"}));
    EXPECT_EQ(fresh.GetViewList().GetCurrentViewName(), QStringLiteral("Plan"));
}

TEST_F(DocumentViewsTest, ChartWithoutTreeViewGetsTheFolderOnesOrDefault)
{
    // There is no tree view here, and the name "Default" is already taken by a task sheet, so the
    // tree view that gets added has to be called "Default 1".
    const QByteArray chart =
        Chart("<views current=\"Net\"><nd_view id=\"Net\"/><ts_view id=\"Default\"/></views>");
    // A network view from the folder joins the list but does not count as the missing tree view.
    Write(QStringLiteral("Boxes.vov"), "<nd_view/>");
    CProjectDocument bare;
    ASSERT_TRUE(bare.OnOpenDocument(Write(QStringLiteral("plan.vok"), chart)));
    // The folder's network view comes once, though the folder is the program's too.
    EXPECT_EQ(Names(bare.GetViewList()), (QStringList{"Net", "Default", "Boxes", "Default 1"}));
    EXPECT_EQ(bare.GetViewList().GetCurrentViewName(), QStringLiteral("Default 1"));

    // The same plan.vok is opened again. Now the folder has a tree view, which joins the list and
    // becomes current, so no "Default 1" is made.
    Write(QStringLiteral("Outline.vov"), "<vok_view/>");
    CProjectDocument withFolder;
    ASSERT_TRUE(withFolder.OnOpenDocument(Path(QStringLiteral("plan.vok"))));
    EXPECT_EQ(withFolder.GetViewList().GetCurrentViewName(), QStringLiteral("Outline"));
    EXPECT_NE(withFolder.GetViewList().FindView(u"Outline"), -1);
    EXPECT_EQ(withFolder.GetViewList().FindView(u"Default 1"), -1);
}

} // namespace
