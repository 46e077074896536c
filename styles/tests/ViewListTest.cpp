// The named views of a document: names, the current view, the "views"
// element and view files.
#include "styles/ViewList.h"
#include "platform/InstalledService.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/VOKViewStyle.h"
#include "styles/ViewListShell.h"
#include "styles/tests/StyleTestSupport.h"

#include "platform/RegistryStore.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// A shell whose dialogs answer what the test chose and whose frame shows
// whatever it is asked to.
class CTestShell : public CViewListShell
{
public:
    // The fixture sets this to its temporary folder, which is what makes a path count as inside or
    // outside the template folder in the export test.
    QString GetTemplateFolder() override { return templateFolder; }
    // The request is recorded before the answer is given, so a test can check title and filter
    // even after Cancel. An empty choice makes the result false, which callers take as Cancel.
    bool ChooseViewFiles(const SViewFileDialog& dialog, QStringList& paths) override
    {
        lastDialog = dialog;
        paths = chosen;
        return !chosen.isEmpty();
    }
    // The names pile up in the order of the calls, so a test can compare the whole list with what
    // it expects. The result is true whatever the view.
    bool ShowInActiveFrame(const CViewStyle& view) override
    {
        shown << view.GetName();
        return true;
    }

    QString templateFolder;
    QStringList chosen; // none: Cancel
    SViewFileDialog lastDialog;
    QStringList shown;
};

// A view element with all its attributes and differences: equal texts, equal views.
QString ViewXml(const CViewStyle& view)
{
    // The view's own name goes into the text, so two views that differ in nothing but their names
    // compare as different. A test that reads a view back under another name must set the name
    // first.
    return WriteText([&](CXmlWriter& w) { view.WriteXml(w, view.GetName(), true, true); });
}

QString ListXml(CViewList& list)
{
    // Both flags are set as in ViewXml, so the text holds the differences of each view beside the
    // current names and the mode. Comparing it before and after a call shows whether the list
    // changed.
    return WriteText([&](CXmlWriter& w) { list.WriteXml(w, true, true); });
}

// The order is that of the list, so comparing the result checks positions and count as well as
// names.
QStringList Names(const CViewList& list)
{
    QStringList names;
    for (int i = 0; i < list.GetCount(); ++i)
        names << list.GetAt(i)->GetName();
    return names;
}

// A list of a tree chart "Plan", a network chart "Network" and a task sheet "Sheet".
void AddThreeKinds(CViewList& list)
{
    // AddNewView gives each view a name of its own, which SetName then replaces. The order
    // matters: tests reach these views as GetAt(0), GetAt(1) and GetAt(2).
    list.AddNewView(CViewList::TreeChart).SetName(QStringLiteral("Plan"));
    list.AddNewView(CViewList::NetworkChart).SetName(QStringLiteral("Network"));
    list.AddNewView(CViewList::TaskSheet).SetName(QStringLiteral("Sheet"));
}

// Members are built in the order they are declared and destroyed in reverse. The shell therefore
// stands above the scope that installs it, and is still alive when that scope ends.
class ViewListTest : public StyleTest
{
protected:
    // The body runs after all members are built, so the temporary folder already has its path
    // here.
    ViewListTest() { shell.templateFolder = folder.path(); }

    QString Path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    // WriteOnly empties a file that exists, so one name can be used again with other bytes, as the
    // loop over damaged files does. The file is closed when the function returns, before the test
    // reads it.
    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }
    // Reads a "views" element as the document does: as a child of its root.
    bool ReadViews(CViewList& list, const QString& text) { return ReadText(list, text); }

    QTemporaryDir folder;
    CTestShell shell;
    // Messages add up over a test. A test that counts them per case has to clear the list before
    // each call.
    CRecordingUiServices ui;

private:
    CScopedRegistryRoot m_registry;
    // Installs the test's shell for the life of the fixture, so the list's dialogs and frame calls
    // end in the members above.
    CServiceScope<CViewListShell> m_shellInstalled{SetViewListShell, &shell};
};

TEST_F(ViewListTest, UniqueNames)
{
    CViewList list;
    // The indexes matter below: "Plan" is view 0 and "Plan 1" is view 1, and an own index of 0 in
    // a case means the view "Plan".
    for (const char* name : {"Plan", "Plan 1", "View", "Copy of Plan"})
        list.AddNewView(CViewList::TreeChart).SetName(QString::fromLatin1(name));
    struct Case
    {
        const char* name;
        QString base;
        // The view that is about to bear the name, whose present name does not count as taken; -1
        // stands for no such view.
        int ownIndex;
        QString expected;
    };
    // The number is the first free one, counted from 1: for "Plan" both "Plan" and "Plan 1" are
    // taken, which gives "Plan 2". With base "Plan 1" and own index 0 the name belongs to view 1,
    // so it counts as taken and becomes "Plan 1 1": a number already in the base is kept as text.
    const Case cases[] = {
        {"free name", QStringLiteral("Costs"), -1, QStringLiteral("Costs")},
        {"taken, with 1 taken too", QStringLiteral("Plan"), -1, QStringLiteral("Plan 2")},
        {"taken by the view itself", QStringLiteral("Plan"), 0, QStringLiteral("Plan")},
        {"taken by itself and another", QStringLiteral("Plan 1"), 0, QStringLiteral("Plan 1 1")},
        {"case matters", QStringLiteral("plan"), -1, QStringLiteral("plan")},
        {"empty", QString(), -1, QStringLiteral("View 1")},
        {"blanks and line feeds", QStringLiteral(" \n "), -1, QStringLiteral("View 1")},
        {"a tab is no blank", QStringLiteral("\t"), -1, QStringLiteral("\t")},
        {"number already in the name", QStringLiteral("Copy of Plan"), -1, QStringLiteral("Copy of Plan 1")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.MakeUniqueName(c.base, c.ownIndex), c.expected) << c.name;
}

TEST_F(ViewListTest, NewCopiedAndDefaultViewsGetTheirNames)
{
    CViewList list;
    // Null comes only from the empty list here. Once there are views, an unknown name yields the
    // first one, as checked further down.
    EXPECT_EQ(list.GetView(u"x"), nullptr);
    CViewStyle& first = list.AddNewView(CViewList::TreeChart);
    CViewStyle& network = list.AddNewView(CViewList::NetworkChart);
    CViewStyle& sheet = list.AddNewView(CViewList::TaskSheet);
    // A kind that is none of the known ones gives a tree chart instead of failing.
    CViewStyle& fallback = list.AddNewView(7);
    // The first view takes the bare base name and the later ones are numbered from 1, whatever
    // their kind.
    EXPECT_EQ(Names(list), (QStringList{"View", "View 1", "View 2", "View 3"}));
    EXPECT_TRUE(CViewList::IsTreeChartViewStyle(&first));
    EXPECT_NE(dynamic_cast<CNetworkViewStyle*>(&network), nullptr);
    EXPECT_NE(dynamic_cast<CTaskSheetViewStyle*>(&sheet), nullptr);
    EXPECT_TRUE(CViewList::IsTreeChartViewStyle(&fallback));

    network.SetDescription(QStringLiteral("Boxes & lines"));
    // The references taken above are used again after this and further additions, so the list must
    // keep its views at fixed addresses while it grows.
    CViewStyle* copy = list.CopyView(network);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), QStringLiteral("Copy of View 1"));
    EXPECT_NE(dynamic_cast<CNetworkViewStyle*>(copy), nullptr);
    EXPECT_EQ(copy->GetDescription(), network.GetDescription());
    // The second copy finds "Copy of View 1" taken. Its number goes behind the whole name, giving
    // "Copy of View 1 1" and not "Copy of View 2".
    EXPECT_EQ(list.CopyView(network)->GetName(), QStringLiteral("Copy of View 1 1"));

    // A network view called "Default" keeps its name; the tree view gets a number.
    network.SetName(QStringLiteral("Default"));
    // Unlike AddNewView, this also makes the new view current, and under the name it really got,
    // "Default 1".
    CViewStyle& added = list.AddDefaultTreeView();
    EXPECT_EQ(added.GetName(), QStringLiteral("Default 1"));
    EXPECT_EQ(list.GetCurrentViewName(), QStringLiteral("Default 1"));
    // An unknown name falls back to the first view, while a known one is found whatever its kind,
    // here the network view.
    EXPECT_EQ(list.GetView(u"unknown"), &first);
    EXPECT_EQ(list.GetView(u"Default"), &network);
}

TEST_F(ViewListTest, RenameRefusesBlankAndTakenNames)
{
    CViewList list;
    AddThreeKinds(list);
    CViewStyle& plan = *list.FindViewByName(u"Plan");
    list.SetCurrentViewName(QStringLiteral("Plan"));
    // Names of nothing but blanks and line feeds are refused, not replaced by a made-up name as in
    // MakeUniqueName.
    EXPECT_FALSE(list.RenameView(plan, QStringLiteral(" \n")));
    EXPECT_FALSE(list.RenameView(plan, QStringLiteral("Sheet")));
    EXPECT_EQ(plan.GetName(), QStringLiteral("Plan"));
    // A view may be given the name it already has, since only the names of other views count as
    // taken.
    EXPECT_TRUE(list.RenameView(plan, QStringLiteral("Plan")));
    EXPECT_TRUE(list.RenameView(plan, QStringLiteral("Outline")));
    EXPECT_EQ(plan.GetName(), QStringLiteral("Outline"));
    // The current view is kept by name, so renaming it must carry the new name over. Without that
    // the list would point to a view that no longer exists.
    EXPECT_EQ(list.GetCurrentViewName(), QStringLiteral("Outline"));
    EXPECT_TRUE(list.RenameView(*list.FindViewByName(u"Sheet"), QStringLiteral("Rows")));
    // Renaming a view that is not current leaves the current name alone.
    EXPECT_EQ(list.GetCurrentViewName(), QStringLiteral("Outline"));
}

TEST_F(ViewListTest, CurrentViewFallsBackToCreateViewThenFirstTreeView)
{
    struct Case
    {
        const char* name;
        QString current;
        QString createView;
        QString expected;
    };
    // The order of choice is the current view, then the create view, then the first tree view.
    // Each of the first two counts only if it exists with exactly that spelling and is a tree
    // view. "Gone" with create view "Sheet" fails both tests, so "Plan" is taken.
    const Case cases[] = {
        {"a tree view stays", QStringLiteral("Second"), QStringLiteral("Plan"), QStringLiteral("Second")},
        {"unknown: the create view", QStringLiteral("Gone"), QStringLiteral("Second"),
         QStringLiteral("Second")},
        {"unknown, create view unknown: the first", QStringLiteral("Gone"), QStringLiteral("Nope"),
         QStringLiteral("Plan")},
        {"a network view: the create view", QStringLiteral("Network"), QStringLiteral("Second"),
         QStringLiteral("Second")},
        {"create view not a tree view: the first", QStringLiteral("Gone"), QStringLiteral("Sheet"),
         QStringLiteral("Plan")},
        {"case matters", QStringLiteral("second"), QString(), QStringLiteral("Plan")},
    };
    for (const Case& c : cases) {
        CViewList list;
        // The network view stands first on purpose, so that "the first tree view" at index 1
        // differs from the first view of the list.
        list.AddNewView(CViewList::NetworkChart).SetName(QStringLiteral("Network"));
        list.AddNewView(CViewList::TreeChart).SetName(QStringLiteral("Plan"));
        list.AddNewView(CViewList::TaskSheet).SetName(QStringLiteral("Sheet"));
        list.AddNewView(CViewList::TreeChart).SetName(QStringLiteral("Second"));
        list.SetCurrentViewName(c.current);
        // The result is 1 in each case, though the chosen view is "Plan" at index 1 in some and
        // "Second" at index 3 in others. It is therefore not the index of the current view.
        EXPECT_EQ(list.EnsureCurrentTreeView(c.createView), 1) << c.name;
        EXPECT_EQ(list.GetCurrentViewName(), c.expected) << c.name;
    }

    CViewList noTree;
    noTree.AddNewView(CViewList::TaskSheet).SetName(QStringLiteral("Sheet"));
    noTree.SetCurrentViewName(QStringLiteral("Sheet"));
    // Without a tree view the result is -1 and the current name stays, although it names a task
    // sheet.
    EXPECT_EQ(noTree.EnsureCurrentTreeView(QStringLiteral("Sheet")), -1);
    EXPECT_EQ(noTree.GetCurrentViewName(), QStringLiteral("Sheet"));
}

TEST_F(ViewListTest, ViewsElementReadsNamesModeAndEveryKind)
{
    CViewList list;
    ASSERT_TRUE(ReadViews(list, QStringLiteral("<views current=\"Old\" current_vok=\"Plan 1\" "
                                               "current_nd=\"Net\" current_ts=\"Rows\" mode=\"online\">"
                                               "<vok_view id=\"Plan\" description=\"first\"/>"
                                               "<vok_view id=\"Plan\" description=\"second\"/>"
                                               "<other><nd_view id=\"Net\"/><views/></other>"
                                               "<ts_view id=\"Rows\"/>"
                                               "<vok_view/>"
                                               "</views>")));
    // The second "Plan" is numbered, not dropped or merged, and the view without an id becomes
    // "Unknown". "Net" is found inside an element the list does not know, and the inner empty
    // "views" element does not end the reading, or "Rows" would be missing.
    EXPECT_EQ(Names(list), (QStringList{"Plan", "Plan 1", "Net", "Rows", "Unknown"}));
    EXPECT_EQ(list.GetAt(1)->GetDescription(), QStringLiteral("second"));
    // current_vok wins over current, which says "Old". It also names the second view by the number
    // it received while being read.
    EXPECT_EQ(list.GetCurrentViewName(), QStringLiteral("Plan 1"));
    EXPECT_EQ(list.GetCurrentNetworkViewName(), QStringLiteral("Net"));
    EXPECT_EQ(list.GetCurrentTaskSheetViewName(), QStringLiteral("Rows"));
    EXPECT_EQ(list.GetMode(), CViewList::Online);
    // The element name decides the class: nd_view gives a network view and ts_view a task sheet.
    EXPECT_NE(dynamic_cast<CNetworkViewStyle*>(list.GetAt(2)), nullptr);
    EXPECT_NE(dynamic_cast<CTaskSheetViewStyle*>(list.GetAt(3)), nullptr);

    // The task sheet's name outlives RemoveAll and is never written.
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.GetCurrentViewName().isEmpty());
    EXPECT_TRUE(list.GetCurrentNetworkViewName().isEmpty());
    EXPECT_EQ(list.GetCurrentTaskSheetViewName(), QStringLiteral("Rows"));
    // Empty current names leave out their attributes, while the mode survives RemoveAll and is
    // still written.
    EXPECT_EQ(ListXml(list), QStringLiteral("<views mode=\"online\"></views>"));
}

TEST_F(ViewListTest, ViewsElementWithoutNamesOrWithAnUnknownModeReadsAsNormal)
{
    CViewList list;
    // Mode and name are set beforehand to show that reading replaces them and does not just leave
    // the defaults of a new list.
    list.SetMode(CViewList::Page);
    list.SetCurrentViewName(QStringLiteral("Before"));
    ASSERT_TRUE(ReadViews(
        list, QStringLiteral("<views current=\"Plan\" mode=\"Page\"><vok_view id=\"Plan\"/></views>")));
    // Mode names are compared with case: "Page" is not "page", so the mode falls back to Normal
    // and the earlier Page does not stay.
    EXPECT_EQ(list.GetMode(), CViewList::Normal);
    // Without current_vok the plain current attribute supplies the name.
    EXPECT_EQ(list.GetCurrentViewName(), QStringLiteral("Plan"));
    EXPECT_EQ(list.GetCurrentView(), list.GetAt(0));
}

TEST_F(ViewListTest, ViewsElementRoundTrips)
{
    CViewList list;
    AddThreeKinds(list);
    // The text has the line feeds of a stored buffer, before and behind the element, so the bytes
    // can be compared exactly after reading.
    list.GetAt(0)->SetBuffer("\n<vok_diff>\n\t<treediff id=\"7\"/>\n</vok_diff>\n");
    list.SetCurrentViewName(QStringLiteral("Plan"));
    list.SetCurrentNetworkViewName(QStringLiteral("Network"));
    list.SetMode(CViewList::Page);
    const QString text = ListXml(list);
    // The current name is written twice, as current and as current_vok, when the current view is a
    // tree chart. The attributes must keep this order, since the text is compared from its start.
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("<views current=\"Plan\" current_vok=\"Plan\" current_nd=\"Network\" mode=\"page\">")))
        << text.toStdString();
    EXPECT_EQ(list.GetCurrentTreeViewName(), QStringLiteral("Plan"));

    CViewList read;
    ASSERT_TRUE(ReadViews(read, text));
    // This must hold before the loop, which uses the indexes of one list to reach into the other.
    ASSERT_EQ(Names(read), Names(list));
    for (int i = 0; i < list.GetCount(); ++i)
        EXPECT_EQ(ViewXml(*read.GetAt(i)), ViewXml(*list.GetAt(i))) << i;
    // The buffer is compared byte for byte, so white space changed by writing and reading would
    // show.
    EXPECT_EQ(read.GetAt(0)->GetBuffer(), list.GetAt(0)->GetBuffer());
    // Writing the list that was read gives the same text again, so repeated saving does not change
    // a document.
    EXPECT_EQ(ListXml(read), text);
}

TEST_F(ViewListTest, ViewFilesRoundTripUnderTheFileTitle)
{
    CViewList list;
    AddThreeKinds(list);
    // The cast to a reference throws if the first view is no tree chart, which would end the test
    // at once.
    auto& tree = dynamic_cast<CVOKViewStyle&>(*list.GetAt(0));
    tree.Set(CVOKViewStyle::Orientation, 2);
    tree.SetDescription(QStringLiteral("Left to right"));
    tree.SetBuffer("<vok_diff>\n\t<treediff id=\"7\"/>\n</vok_diff>\n");
    for (int i = 0; i < list.GetCount(); ++i) {
        const CViewStyle& view = *list.GetAt(i);
        SCOPED_TRACE(view.GetName().toStdString());
        // The file title differs from the view's name on purpose. "Plan" goes to "Plan file.vov",
        // so a name taken from the title can be told from one kept from the view.
        const QString path = Path(view.GetName() + QStringLiteral(" file.vov"));
        ASSERT_TRUE(list.WriteViewFile(path, view));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << bytes.constData();
        // The name is left out because the file title replaces it on import.
        EXPECT_FALSE(bytes.contains("_view id=")) << "written without its name";
        EXPECT_FALSE(bytes.contains("_diff")) << "written without the boxes' own formats";

        CViewList imported;
        // The second argument asks for the imported view to become the current one, which is
        // checked below.
        ASSERT_TRUE(imported.ImportViewFile(path, true));
        ASSERT_EQ(imported.GetCount(), 1);
        CViewStyle& read = *imported.GetAt(0);
        EXPECT_EQ(read.GetName(), view.GetName() + QStringLiteral(" file"));
        EXPECT_EQ(imported.GetCurrentViewName(), read.GetName());
        // The file holds neither the name nor the differences, but ViewXml writes both. They are
        // put back here, so the comparison is left with the settings the file has to carry.
        read.SetName(view.GetName());
        read.SetBuffer(view.GetBuffer());
        EXPECT_EQ(ViewXml(read), ViewXml(view));
    }
    // Neither writing nor reading a good file may bother the user with a message.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ViewListTest, ImportedViewTakesTheFileTitleMadeUnique)
{
    // The id inside the file is another one than the title, to show that "Other" is not used.
    const QString path = WriteFile(QStringLiteral("Summary.vov"), "<vok_view id=\"Other\"/>");
    CViewList list;
    list.AddNewView(CViewList::TreeChart).SetName(QStringLiteral("Plan"));
    list.SetCurrentViewName(QStringLiteral("Plan"));
    ASSERT_TRUE(list.ImportViewFile(path, false));
    ASSERT_TRUE(list.ImportViewFile(path, true));
    // The same file imported twice gives two views. The first takes the free title "Summary", the
    // second becomes "Summary 1".
    EXPECT_EQ(Names(list), (QStringList{"Plan", "Summary", "Summary 1"}));
    EXPECT_EQ(list.GetCurrentViewName(), QStringLiteral("Summary 1"));

    // A file of several views: the last takes the title, the others keep theirs.
    ASSERT_TRUE(list.ImportViewBytes("<views><nd_view id=\"Net\"/><ts_view id=\"Rows\"/></views>",
                                     QStringLiteral("Pair.vov"), false));
    // "Net" keeps the name from its element, while "Rows" is last and is renamed to the title
    // "Pair".
    EXPECT_EQ(Names(list), (QStringList{"Plan", "Summary", "Summary 1", "Net", "Pair"}));
    EXPECT_TRUE(ui.messages.empty());
}

// Nothing half-read stays, the names stay, and the user learns why.
TEST_F(ViewListTest, AFileThatFailsLeavesTheListAsItWas)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    // In the first case view A is already complete when the error in B is met, so the import has
    // to take back finished views too. The "no view" case is well-formed XML and gets a message of
    // its own.
    const Case cases[] = {
        {"broken after two views", "<views><vok_view id=\"A\"/><nd_view id=\"B\"><border></nd_view>",
         QStringLiteral(
             "The view file 'Bad.vov' could not be read, so no view was taken from it.\n\nBad.vov: line 1")},
        {"broken inside the first", "<vok_view id=\"A\"><grid>", QStringLiteral("could not be read")},
        {"not XML", "Plan\tDuration", QStringLiteral("could not be read")},
        {"no view", "<views current=\"X\"><layout/></views>",
         QStringLiteral("The view file 'Bad.vov' holds no view, so nothing was taken from it.")},
        {"empty", "", QStringLiteral("could not be read")},
    };
    for (const Case& c : cases) {
        CViewList list;
        AddThreeKinds(list);
        list.SetCurrentViewName(QStringLiteral("Sheet"));
        // The whole text is kept, so a change to the views, their order, the current name or the
        // mode would show.
        const QString before = ListXml(list);
        ui.messages.clear();
        // The import asks to make the view current, yet after a failure "Sheet" has to stay
        // current. The file is written anew under the same name for each case.
        EXPECT_FALSE(list.ImportViewFile(WriteFile(QStringLiteral("Bad.vov"), c.bytes), true)) << c.name;
        EXPECT_EQ(ListXml(list), before) << c.name;
        // The count must be right before the first message is looked at, or the index below could
        // reach into an empty list.
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_TRUE(ui.messages[0].text.contains(c.message))
            << c.name << ": " << ui.messages[0].text.toStdString();
    }
    ui.messages.clear();
    CViewList list;
    // A missing file is reported like a damaged one, with a single message and no view added.
    EXPECT_FALSE(list.ImportViewFile(Path(QStringLiteral("missing.vov")), true));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(ViewListTest, FolderLoadsInNameOrderAndSkipsNamesTheListHas)
{
    QDir(folder.path()).mkdir(QStringLiteral("views"));
    const QString views = Path(QStringLiteral("views"));
    // Two of the names differ only in case, so the file system must tell them apart. Otherwise the
    // later one would overwrite the earlier and the counts below would be one lower.
    for (const char* name : {"b.vov", "C.VOV", "a.vov", "B.vov", "notes.txt"})
        WriteFile(QStringLiteral("views/") + QString::fromLatin1(name), "<vok_view/>");
    QDir(views).mkdir(QStringLiteral("folder.vov"));

    CViewList list;
    // Four of the six entries count: the pattern matches "C.VOV" in spite of its case, "notes.txt"
    // does not match, and "folder.vov" is a directory.
    EXPECT_EQ(list.LoadViewFolder(views, QStringLiteral("*.vov"), false), 4);
    // The order ignores case, so "B" and "b" both stand between "a" and "C". Without that the
    // capitals would come first.
    EXPECT_EQ(Names(list), (QStringList{"a", "B", "b", "C"}));
    // When the list is not merged into, the view loaded last becomes the current one.
    EXPECT_EQ(list.GetCurrentViewName(), QStringLiteral("C"));

    CViewList merged;
    merged.AddNewView(CViewList::NetworkChart).SetName(QStringLiteral("b"));
    merged.SetCurrentViewName(QStringLiteral("b"));
    // Here "b" is skipped although the list's "b" is a network view, because only the name counts.
    // "B" is another name and is added, which makes three with "a" and "C".
    EXPECT_EQ(merged.LoadViewFolder(views, QStringLiteral("*.vov"), true), 3);
    EXPECT_EQ(Names(merged), (QStringList{"b", "a", "B", "C"}));
    // With merging on, the current view stays as it was.
    EXPECT_EQ(merged.GetCurrentViewName(), QStringLiteral("b"));
    // A folder that does not exist yields 0 without a message.
    EXPECT_EQ(merged.LoadViewFolder(Path(QStringLiteral("missing")), QStringLiteral("*.vov"), true), 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ViewListTest, ImportAndExportGoThroughTheDialogs)
{
    CViewList list;
    AddThreeKinds(list);
    // No files are chosen yet, so the shell answers Cancel. The dialog has still been recorded and
    // is checked next.
    EXPECT_FALSE(list.ImportViews()) << "Cancel";
    EXPECT_EQ(shell.lastDialog.title, QStringLiteral("Import Views"));
    EXPECT_EQ(shell.lastDialog.filter, QStringLiteral("VOK Views|*.vov|All Files|*.*||"));
    EXPECT_TRUE(shell.lastDialog.multiple);

    // Exported into the views-and-layouts folder, the view joins the list under the file's title.
    CViewStyle& plan = *list.FindViewByName(u"Plan");
    // The name contains a dot, to show what the proposed file name makes of it.
    plan.SetName(QStringLiteral("Plan v2.1"));
    shell.chosen = {Path(QStringLiteral("Plan v2.vov"))};
    ASSERT_TRUE(list.ExportView(plan));
    EXPECT_EQ(shell.lastDialog.title, QStringLiteral("Export View"));
    // The proposal loses what follows the last dot, as an extension would: "Plan v2.1" becomes
    // "Plan v2".
    EXPECT_EQ(shell.lastDialog.proposedName, QStringLiteral("Plan v2"));
    EXPECT_EQ(shell.lastDialog.defaultExtension, QStringLiteral("vov"));
    EXPECT_FALSE(shell.lastDialog.open);
    EXPECT_TRUE(QFile::exists(shell.chosen.front()));
    // The exported view keeps its own name, and a second view named after the file is added at the
    // end.
    EXPECT_EQ(Names(list), (QStringList{"Plan v2.1", "Network", "Sheet", "Plan v2"}));
    // The file is written again, but no "Plan v2 1" is added. Export thus skips a taken name where
    // an import of the same file would number it.
    ASSERT_TRUE(list.ExportView(plan)) << "a second export finds the name taken";
    EXPECT_EQ(list.GetCount(), 4);

    // Elsewhere it does not.
    QDir(folder.path()).mkdir(QStringLiteral("elsewhere"));
    shell.chosen = {Path(QStringLiteral("elsewhere/Other.vov"))};
    ASSERT_TRUE(list.ExportView(plan));
    EXPECT_EQ(list.GetCount(), 4);

    // One path lies outside the template folder, which makes no difference to an import.
    shell.chosen = {Path(QStringLiteral("elsewhere/Other.vov")), Path(QStringLiteral("Plan v2.vov"))};
    ASSERT_TRUE(list.ImportViews());
    // Files are taken in the order they were chosen. "Plan v2" is already there, so the second
    // file's view becomes "Plan v2 1", and being the last it is also the current one.
    EXPECT_EQ(Names(list), (QStringList{"Plan v2.1", "Network", "Sheet", "Plan v2", "Other", "Plan v2 1"}));
    EXPECT_EQ(list.GetCurrentViewName(), QStringLiteral("Plan v2 1"));
}

TEST_F(ViewListTest, AViewFileThatCannotBeWrittenIsReportedAndNothingIsAdded)
{
    const QString existing = WriteFile(QStringLiteral("Kept.vov"), "<vok_view/>");
    CViewList list;
    AddThreeKinds(list);
    struct Case
    {
        const char* name;
        QString path;
    };
    // Both paths make the write fail: one has no parent folder, the other is itself a folder and
    // cannot be opened as a file.
    const Case cases[] = {
        {"missing folder", Path(QStringLiteral("missing/Plan.vov"))},
        {"a folder in the way", folder.path()},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        EXPECT_FALSE(list.WriteViewFile(c.path, *list.GetAt(0))) << c.name;
        EXPECT_EQ(ui.messages.size(), 1u) << c.name;
        // The same path is tried through the dialog. Export must report the failure once, not once
        // for writing and again for adding the view.
        shell.chosen = {c.path};
        ui.messages.clear();
        EXPECT_FALSE(list.ExportView(*list.GetAt(0))) << c.name;
        EXPECT_EQ(ui.messages.size(), 1u) << c.name;
        // The second path is the template folder itself, so this also shows that a failed write
        // adds no view.
        EXPECT_EQ(list.GetCount(), 3) << c.name;
    }
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("<vok_view/>"));
}

TEST_F(ViewListTest, ShowCurrentViewAsksTheShellAndTheStandInShowsNothing)
{
    CViewList list;
    AddThreeKinds(list);
    EXPECT_FALSE(list.ShowCurrentView()) << "no current view";
    list.SetCurrentViewName(QStringLiteral("Network"));
    EXPECT_TRUE(list.ShowCurrentView());
    EXPECT_EQ(shell.shown, QStringList{"Network"});
    // Replaces the fixture's shell with none for the rest of the test. Both calls after it must
    // return false without having a shell to ask.
    const CServiceScope noShell(SetViewListShell, nullptr);
    EXPECT_FALSE(list.ShowCurrentView());
    EXPECT_FALSE(list.ImportViews());
}

TEST_F(ViewListTest, SnapshotsAndPageLayoutsReachEveryView)
{
    CViewList list;
    AddThreeKinds(list);
    // Task 7 has a difference in two views and task 8 in one, so the calls below can show that
    // they reach beyond the first view. The network view has no buffer, which must not make them
    // fail.
    list.GetAt(0)->SetBuffer("<vok_diff>\n\t<treediff id=\"7\"/>\n\t<treediff id=\"8\"/>\n</vok_diff>\n");
    list.GetAt(2)->SetBuffer("<ts_diff>\n\t<tsdiff id=\"7\"/>\n</ts_diff>\n");
    const CTaskKey keys[] = {CTaskKey(7)};
    const CSnapshotKey key(2);
    // The same keys are given twice: as the tasks to take out and as the ids to store them under.
    // Storing moves the differences of task 7 out of both buffers.
    ASSERT_TRUE(list.StoreSnapshotInAll(key, keys, keys));
    std::vector<CTaskKey> left;
    list.CollectItemDiffKeysOfAll(left);
    EXPECT_EQ(left, std::vector<CTaskKey>{CTaskKey(8)});
    ASSERT_TRUE(list.ApplySnapshotToAll(key, 0));
    left.clear();
    list.CollectItemDiffKeysOfAll(left);
    // Task 7 comes back in the tree and the sheet but is listed once. It stands behind 8 because
    // applying adds to the end of a buffer.
    EXPECT_EQ(left, (std::vector<CTaskKey>{CTaskKey(8), CTaskKey(7)}));
    list.RemoveSnapshotFromAll(key);
    // The key is no longer known after the removal, which ApplySnapshot reports as -1.
    EXPECT_EQ(list.GetAt(0)->ApplySnapshot(key, 0), -1);

    list.GetAt(1)->SetPageLayoutName(QStringLiteral("A3"));
    list.RenamePageLayout(QStringLiteral("A3"), QStringLiteral("Wide"));
    EXPECT_EQ(list.GetAt(1)->GetPageLayoutName(), QStringLiteral("Wide"));
    EXPECT_TRUE(list.GetAt(1)->IsChanged());
    // Only views that use the renamed layout are marked as changed; this one did not use "A3".
    EXPECT_FALSE(list.GetAt(0)->IsChanged());
    // The function is asked for each view's layout name and its answer is stored. "Wide" is
    // answered with itself and stays, other names become "Default".
    list.ResolvePageLayouts(
        [](const QString& name) { return name == u"Wide" ? name : QStringLiteral("Default"); });
    EXPECT_EQ(list.GetAt(0)->GetPageLayoutName(), QStringLiteral("Default"));
    EXPECT_EQ(list.GetAt(1)->GetPageLayoutName(), QStringLiteral("Wide"));
    list.ClearChangedFlags();
    EXPECT_FALSE(list.GetAt(1)->IsChanged());
}

} // namespace
