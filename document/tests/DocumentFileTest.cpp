/*
 * Opens, saves and closes charts as real files in a temporary folder, and checks the bytes on
 * disk, the messages shown and the document's state together. Typically a test writes kChart,
 * opens it, changes or breaks something, saves, and compares the file with what it was. A document
 * that opens a chart for writing holds its file, and a second document used as a probe shows
 * whether that hold exists. Failures are brought about for real, with a file size limit, a renamed
 * folder or a pipe. Messages pile up in the shared ui object, so tests clear them before the step
 * they measure.
 */
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "document/tests/DocumentTestSupport.h"
#include "model/fields/FieldIds.h"
#include "platform/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A chart with page layouts this version keeps without reading them, and
// views in a form no version wrote (they are left out).
const QByteArray kChart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "\n<project>"
    "\n\t<proj ListSeperator=\",\">"
    "\n\t\t<calendar>"
    "\n\t\t\t<normalhours s1=\"08:00\" f1=\"12:00\" s2=\"13:00\" f2=\"17:00\"/>"
    "\n\t\t</calendar>"
    "\n\t\t<summary Name=\"Plan\" Title=\"Plan\" Start=\"2024-03-04T08:00\"/>"
    "\n\t\t<tasks>"
    "\n\t\t\t<task ID=\"0\" UniqueID=\"0\" OutlineLevel=\"0\"/>"
    "\n\t\t\t<task ID=\"1\" UniqueID=\"1\" OutlineLevel=\"1\" Name=\"Design\" Duration=\"3d\"/>"
    "\n\t\t</tasks>"
    "\n\t</proj>"
    "\n\t<webInfo template=\"t.htm\" folder=\"/www\" basename=\"plan\"/>"
    "\n\t<printInfo mode=\"1\" orient=\"2\" pagesWide=\"3\"/>"
    "\n\t<pageLayouts>"
    "\n\t\t<layout name=\"Wide &amp; tall\" margin=\"1.5pt\">"
    "\n\t\t\t<header>"
    "\n\t\t\t\tPage &#10;one"
    "\n\t\t\t</header>"
    "\n\t\t</layout>"
    "\n\t</pageLayouts>"
    "\n\t<views current=\"Tree\">"
    "\n\t\t<view name=\"Tree\" class=\"CVOKViewStyle\">"
    "\n\t\t\t<vok_diff>"
    "\n\t\t\t\t<item uid=\"7\" color=\"#FF0000\"/>"
    "\n\t\t\t</vok_diff>"
    "\n\t\t</view>"
    "\n\t</views>"
    "\n</project>\n";

// The text from "<name" to its end tag.
QByteArray Section(const QByteArray& file, const char* name)
{
    // Left without its ">" so that a tag with attributes is found too. It therefore also matches
    // longer names: "view" would find "<views" first, so the name passed in must not begin an
    // earlier tag.
    const QByteArray open = QByteArray("<") + name;
    const QByteArray close = QByteArray("</") + name + ">";
    const qsizetype start = file.indexOf(open);
    const qsizetype end = file.indexOf(close, start);
    // The length runs from the "<" of the start tag to the end of the end tag. If either tag is
    // missing the result is empty.
    return start < 0 || end < 0 ? QByteArray() : file.mid(start, end + close.size() - start);
}

// A view that draws nothing: it notes each hint in order, lets a test act in the middle of a
// document command, and answers the task count.
class RecordingView : public CDocumentView
{
public:
    void OnUpdate(CDocumentView*, int hint, CUpdateObject* object) override
    {
        // Noted before the callback runs, so the list is complete even for a hint during which the
        // test does something else.
        hints.push_back(hint);
        if (onHint)
            onHint(hint);
        // The document asks for the count by sending a hint object that the view fills in. The
        // cast gives null for any other kind of object or for none, and then nothing is answered.
        if (auto* record = dynamic_cast<CViewUpdateHint*>(object); record && hint == Hint::CountTasks) {
            record->m_count = shownTasks;
            record->m_flag = false;
        }
    }
    std::vector<int> hints;
    // The number of tasks this view claims to show; tests set it lower than the real number to
    // stand for hidden tasks.
    int shownTasks = 0;
    std::function<void(int)> onHint; // what else happens as a hint comes
};

class DocumentFileTest : public DocumentTest
{
protected:
    // Runs the step while no file may grow past 64 bytes: writes fail as on
    // a full disk (even for the superuser, whom permissions do not stop).
    template <class Step> static bool WithFullDisk(Step step)
    {
        // Passing the size limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored, the write returns an error instead, and the code under test can handle
        // it.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        ::getrlimit(RLIMIT_FSIZE, &previous);
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again afterwards without special rights.
        rlimit small = previous;
        small.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &small);
        // The result is held back until the limit and the signal handler are restored, so that
        // later steps of the test can write normally.
        const bool result = step();
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        return result;
    }
    // Returns the full path, ready for Open. Tests that loop call it again with the same name to
    // start each case from known bytes.
    QString WriteChart(const QString& name, const QByteArray& bytes = kChart)
    {
        WriteBytes(Path(name), bytes);
        return Path(name);
    }
    // Opens as the application does: the document, then its path.
    static bool Open(CProjectDocument& document, const QString& path)
    {
        // The path is set only after a successful open, so a document that failed to open does not
        // take the name of the file.
        if (!document.OnOpenDocument(path))
            return false;
        document.SetPathName(path);
        return true;
    }
    // Whether some document holds the file: a new one then opens it read-only.
    bool IsHeld(const QString& path)
    {
        // Declared before the probe so that it outlives it. It is there to take the read-only
        // warning that a held file causes, which would otherwise disturb the messages a test
        // counts.
        CRecordingUiServices quiet;
        CProjectDocument probe;
        // False for a free file and also for one that does not open at all. A file with the
        // read-only attribute would give true without being held, so this is meant for writable
        // charts. The probe's own hold ends when it is destroyed on return.
        return probe.OnOpenDocument(path) && probe.IsReadOnly();
    }
};

// Parts of the chart that this version does not interpret must survive a save byte for byte,
// including their indentation and the &#10; reference.
TEST_F(DocumentFileTest, PartsKeptForTheirOwnersAreWrittenBackUnchanged)
{
    const QString path = WriteChart(QStringLiteral("plan.vok"));
    CProjectDocument document;
    ASSERT_TRUE(Open(document, path)) << ui.LastMessage().toStdString();
    EXPECT_TRUE(ui.messages.empty());
    const QString copy = Path(QStringLiteral("copy.vok"));
    ASSERT_TRUE(document.SaveFile(copy, false, false, 0, false));
    const QByteArray saved = ReadBytes(copy);
    EXPECT_EQ(Section(saved, "pageLayouts").toStdString(), Section(kChart, "pageLayouts").toStdString());
    EXPECT_TRUE(saved.contains("<printInfo mode=\"1\" orient=\"2\" pagesWide=\"3\"/>"));
    EXPECT_TRUE(saved.contains("<webInfo template=\"t.htm\" folder=\"/www\" basename=\"plan\"/>"));
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
    EXPECT_TRUE(saved.endsWith("</project>\n"));

    // Read again and saved again, the file does not change.
    CProjectDocument again;
    ASSERT_TRUE(Open(again, copy));
    const QString second = Path(QStringLiteral("second.vok"));
    ASSERT_TRUE(again.SaveFile(second, false, false, 0, false));
    // Compared with the first saved copy and not with kChart, because the first save may differ
    // from it: the views in an unknown form are left out. From then on the file must be stable.
    EXPECT_EQ(ReadBytes(second), saved);
}

// A new chart has none of the three values and gets no element. Setting the folder alone is enough
// for the element to appear, with the other two attributes written as empty.
TEST_F(DocumentFileTest, WebInfoIsWrittenWithAllThreeValuesOrNotAtAll)
{
    CProjectDocument document;
    document.OnNewDocument();
    ASSERT_TRUE(document.SaveFile(Path(QStringLiteral("a.vok")), false));
    EXPECT_FALSE(ReadBytes(Path(QStringLiteral("a.vok"))).contains("webInfo"));
    document.GetWebExport().folder = QStringLiteral("/www");
    ASSERT_TRUE(document.SaveFile(Path(QStringLiteral("b.vok")), false));
    EXPECT_TRUE(ReadBytes(Path(QStringLiteral("b.vok")))
                    .contains("<webInfo template=\"\" folder=\"/www\" basename=\"\"/>"));
}

TEST_F(DocumentFileTest, SecondDocumentOpensAHeldChartReadOnlyWithTheWarning)
{
    const QString path = WriteChart(QStringLiteral("plan.vok"));
    // On the heap, so that it can be closed and destroyed while the second document is still open.
    auto first = std::make_unique<CProjectDocument>();
    ASSERT_TRUE(Open(*first, path));
    EXPECT_FALSE(first->IsReadOnly());
    EXPECT_TRUE(first->IsHoldingFile());
    EXPECT_EQ(first->GetTitle(), QStringLiteral("plan.vok"));

    CProjectDocument second;
    ASSERT_TRUE(Open(second, path));
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_FALSE(second.IsHoldingFile());
    EXPECT_EQ(second.GetTitle(), QStringLiteral("plan.vok : Read-Only"));
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message names the chart without its extension, while the title keeps the extension and
    // adds the read-only mark.
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("'plan' is being modified by another user and will be opened Read-Only."));
    EXPECT_EQ(ui.messages[0].type & MB::ICONMASK, MB::ICONERROR);

    first->OnCloseDocument();
    first.reset();
    // The second document is still open here, but it was opened read-only and holds nothing, so
    // the file is free once the first one is gone.
    EXPECT_FALSE(IsHeld(path));
}

TEST_F(DocumentFileTest, ReadOnlyAttributeOpensReadOnlyWithoutTheWarning)
{
    const QString path = WriteChart(QStringLiteral("plan.vok"));
    // Only the file's mode makes it read-only here. No other document has it open, so the warning
    // about another user would be wrong and none may appear.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    CProjectDocument document;
    ASSERT_TRUE(Open(document, path));
    EXPECT_TRUE(document.IsReadOnly());
    EXPECT_TRUE(ui.messages.empty());
}

// Save on a read-only chart must not write to its path. It turns into Save As, after which the
// document is writable, holds the new file and no longer concerns the old one.
TEST_F(DocumentFileTest, SavingAReadOnlyChartUnderItsNameAsksForAnother)
{
    const QString path = WriteChart(QStringLiteral("plan.vok"));
    CProjectDocument holder;
    ASSERT_TRUE(Open(holder, path));
    CProjectDocument document;
    ASSERT_TRUE(Open(document, path));
    // Opening the held chart has already shown the read-only warning; without this the count below
    // would be 2.
    ui.messages.clear();

    app.saveChoice.path = Path(QStringLiteral("mine.vok"));
    ASSERT_TRUE(document.DoFileSave());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("'plan' is read-only. To save a copy, click OK, and give the "
                             "chart a new name in the Save As dialog box."));
    EXPECT_EQ(app.saveDialogs, 1);
    EXPECT_EQ(app.lastProposal, QStringLiteral("plan"));
    EXPECT_EQ(app.lastDialogTitle, StringId::SaveAsTitle);
    EXPECT_FALSE(document.IsReadOnly());
    EXPECT_EQ(document.GetPathName(), Path(QStringLiteral("mine.vok")));
    EXPECT_EQ(document.GetTitle(), QStringLiteral("mine.vok"));
    EXPECT_TRUE(document.IsHoldingFile());
    // The original still belongs to the first document and must not have been touched by the save.
    EXPECT_EQ(ReadBytes(path), kChart);
}

// A save that cannot happen leaves the old file whole, the document
// modified, and its own file held.
TEST_F(DocumentFileTest, SaveIntoAnUnwritablePlaceFailsAndKeepsEverything)
{
    const QString path = WriteChart(QStringLiteral("plan.vok"));
    // An ordinary file that the first case uses as if it were a folder.
    WriteBytes(Path(QStringLiteral("notes.txt")), "a file, not a folder");
    struct Case
    {
        const char* name;
        QString target;
        QString message;
    };
    // The last case names the temporary folder itself as the file to write. Only the start of each
    // message is compared, as the rest may depend on the system.
    const Case cases[] = {
        {"folder is a file", Path(QStringLiteral("notes.txt/plan.vok")),
         QStringLiteral("The folder of 'plan.vok' does not exist or is not a folder.")},
        {"missing folder", Path(QStringLiteral("missing/plan.vok")),
         QStringLiteral("The folder of 'plan.vok' does not exist or is not a folder.")},
        {"a folder in the way", folder.path(), QStringLiteral("Access to '")},
    };
    for (const Case& c : cases) {
        CProjectDocument document;
        ASSERT_TRUE(Open(document, path));
        // Set by hand, so that a failed save which wrongly cleared the flag would be noticed.
        document.SetModifiedFlag(true);
        ui.messages.clear();
        app.saveChoice.path = c.target;
        // The empty path makes DoSave ask the dialog, whose answer is the target of this case. The
        // document's own path must not change to it when the save fails.
        EXPECT_FALSE(document.DoSave({})) << c.name;
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_TRUE(ui.messages[0].text.startsWith(c.message))
            << c.name << ": " << ui.messages[0].text.toStdString();
        EXPECT_TRUE(document.IsModified()) << c.name;
        EXPECT_EQ(document.GetPathName(), path) << c.name;
        EXPECT_TRUE(document.IsHoldingFile()) << c.name;
        EXPECT_EQ(ReadBytes(path), kChart) << c.name;
    }
}

TEST_F(DocumentFileTest, FullDiskFailsTheSaveAndKeepsTheOldFileAndTheHold)
{
    const QString path = WriteChart(QStringLiteral("plan.vok"));
    CProjectDocument document;
    ASSERT_TRUE(Open(document, path));
    // These characters also serve as a mark: finding all 400 of them in the file at the end shows
    // that the last save wrote the change.
    document.GetWebExport().folder = QString(400, QLatin1Char('x')); // more than the disk takes
    document.SetModifiedFlag(true);

    const bool saved = WithFullDisk([&] { return document.DoFileSave(); });

    EXPECT_FALSE(saved);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(
        QStringLiteral("There is not enough disk space to write 'plan.vok'. The file was left as it was.")));
    EXPECT_EQ(ReadBytes(path), kChart);
    // Hidden files are counted too, so a temporary file with a leading dot would show up. The one
    // entry allowed is plan.vok.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no mirror left behind";
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.IsHoldingFile());
    EXPECT_TRUE(IsHeld(path));

    // A close after it asks again and, the save failing again, stays open.
    ui.answers = {ID::YES};
    // Answering Yes runs the save again under the same limit. Its failure must keep the document
    // open, or the changes would be lost with it.
    const bool mayClose = WithFullDisk([&] { return document.SaveModified(); });
    EXPECT_FALSE(mayClose);
    EXPECT_TRUE(document.IsModified());

    // With room again the same save goes through.
    EXPECT_TRUE(document.DoFileSave());
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(ReadBytes(path).contains(QByteArray(400, 'x')));
    // The successful save put new contents at the path, and the document must still hold the file
    // afterwards.
    EXPECT_TRUE(IsHeld(path));
}

// The chart's folder is renamed away while the chart is written (here as
// the views store their state, when the new file was begun): the save fails
// and says the folder is missing, and the old chart stays whole where the
// folder went, with no new file beside it or anywhere else.
TEST_F(DocumentFileTest, AFolderRenamedAwayDuringTheSaveFailsNamingTheFolder)
{
    const QString charts = Path(QStringLiteral("charts"));
    const QString moved = Path(QStringLiteral("old charts"));
    ASSERT_TRUE(QDir().mkpath(charts));
    const QString path = charts + QStringLiteral("/plan.vok");
    WriteBytes(path, kChart);
    CProjectDocument document;
    ASSERT_TRUE(Open(document, path));
    document.SetModifiedFlag(true);
    bool renamed = false;
    RecordingView view;
    view.onHint = [&](int hint) {
        // Acts on the first BeforeChange only. The flag takes the result of the rename, so the
        // check after the save shows that the folder really did move.
        if (hint == Hint::BeforeChange && !renamed)
            renamed = QDir().rename(charts, moved);
    };
    document.AddView(view);
    ui.messages.clear();

    EXPECT_FALSE(document.DoFileSave());
    // Detached before the first ASSERT, which would leave the function at once. The view is
    // declared after the document and is destroyed before it, so it must not still be attached
    // then.
    document.RemoveView(view);

    ASSERT_TRUE(renamed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(
        QStringLiteral("The folder of 'plan.vok' does not exist or is not a folder.")))
        << ui.messages[0].text.toStdString();
    EXPECT_EQ(QDir(moved).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plan.vok")});
    EXPECT_EQ(ReadBytes(moved + QStringLiteral("/plan.vok")), kChart);
    // The save must not create the missing folder again in order to have somewhere to write.
    EXPECT_FALSE(QFileInfo::exists(charts));
    EXPECT_TRUE(document.IsModified());
}

TEST_F(DocumentFileTest, SaveCopyAsLeavesTheDocumentAsItWas)
{
    const QString path = WriteChart(QStringLiteral("plan.vok"));
    CProjectDocument document;
    ASSERT_TRUE(Open(document, path));
    document.SetModifiedFlag(true);
    app.saveChoice.path = Path(QStringLiteral("copy.vok"));
    // The false makes this a copy: the file is written, but the document keeps its path, its
    // title, its modified flag and its hold on the original.
    ASSERT_TRUE(document.DoSave({}, false));
    EXPECT_EQ(app.lastDialogTitle, StringId::SaveCopyAsTitle);
    EXPECT_TRUE(QFileInfo::exists(app.saveChoice.path));
    EXPECT_EQ(document.GetPathName(), path);
    EXPECT_EQ(document.GetTitle(), QStringLiteral("plan.vok"));
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.HasChartFile());
    EXPECT_TRUE(IsHeld(path));
    // The copy exists and is free for anyone to open; it does not take over the hold.
    EXPECT_FALSE(IsHeld(app.saveChoice.path));
    EXPECT_EQ(ReadBytes(path), kChart);
}

TEST_F(DocumentFileTest, SaveAsMovesTheHoldToTheNewFile)
{
    const QString path = WriteChart(QStringLiteral("plan.vok"));
    CProjectDocument document;
    ASSERT_TRUE(Open(document, path));
    document.SetModifiedFlag(true);
    app.saveChoice.path = Path(QStringLiteral("renamed.vok"));
    // Without the second argument the document moves to the new file: path, hold and recent files
    // follow, the modified flag is cleared, and the old file is released.
    ASSERT_TRUE(document.DoSave({}));
    EXPECT_EQ(document.GetPathName(), app.saveChoice.path);
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(IsHeld(app.saveChoice.path));
    EXPECT_FALSE(IsHeld(path));
    EXPECT_EQ(app.recentFiles.back(), app.saveChoice.path);
}

// No half-read chart is left open, and the file is as it was.
TEST_F(DocumentFileTest, BadFilesOpenNothingAndSayWhy)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString detail;
    };
    // Each detail is a part of the message that tells this fault from the others. The truncated
    // case is cut just before the views, so all that comes before is valid and only the closing
    // tags are absent. The binary case needs its length of 12 (3 bytes and the 9 of "<project>"),
    // since its first byte is zero and would otherwise end the text.
    const Case cases[] = {
        {"empty file", "", QStringLiteral("no element found")},
        {"not XML", "Task\tDuration\nBuild\t5d\n", QStringLiteral("not an XML file")},
        {"wrong root", "<?xml version=\"1.0\"?>\n<calendar/>\n", QStringLiteral("not a <project> file")},
        {"truncated", kChart.left(kChart.indexOf("<views")), QStringLiteral("unexpected end of file")},
        {"broken tag", "<project><proj></project>", QStringLiteral("mismatched tag")},
        {"binary", QByteArray("\x00\xff\xfe<project>", 12), QStringLiteral("plan.vok: line 1")},
        // Read, it was an empty chart that a Save wrote over the file.
        {"nested too deep",
         "<project>" + QByteArray("<proj>").repeated(100000) + QByteArray("</proj>").repeated(100000) +
             "</project>",
         QStringLiteral("elements are nested too deep")},
    };
    for (const Case& c : cases) {
        const QString path = WriteChart(QStringLiteral("plan.vok"), c.bytes);
        ui.messages.clear();
        CProjectDocument document;
        // Called directly and not through Open, as there is no path to set after a failure.
        EXPECT_FALSE(document.OnOpenDocument(path)) << c.name;
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        const QString text = ui.messages[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Unable to open file.\n\nplan.vok: "))) << c.name;
        EXPECT_TRUE(text.contains(c.detail)) << c.name << ": " << text.toStdString();
        EXPECT_FALSE(document.IsHoldingFile()) << c.name;
        EXPECT_FALSE(document.HasChartFile()) << c.name;
        EXPECT_FALSE(document.IsModified()) << c.name;
        // One task is the row that an empty project has by itself, so nothing of the file was
        // kept.
        EXPECT_EQ(document.GetProject().GetTaskCount(), 1) << c.name;
        EXPECT_EQ(document.GetViewList().GetCount(), 0) << c.name;
        EXPECT_EQ(document.GetPageLayouts().GetCount(), 0) << c.name;
        // A failed open must not write anything back, even when the file is empty or not a chart
        // at all.
        EXPECT_EQ(ReadBytes(path), c.bytes) << c.name;
        EXPECT_FALSE(IsHeld(path)) << c.name;
    }
}

// The model returns the schedule's notice and the reader's warning; the
// document shows them in that order, while the file opens, with the status
// texts of the calculation under the wait cursor.
TEST_F(DocumentFileTest, OpeningShowsWhatTheModelReturned)
{
    // Marks all seven days as not working, which leaves the schedule no working time and causes
    // the first message.
    QByteArray days;
    for (const char* day : {"sun", "mon", "tue", "wed", "thu", "fri", "sat"})
        days += QByteArray("<dow day=\"") + day + "\" working=\"no\"/>";
    QByteArray bytes = kChart;
    // Zero hours per day is a value the reader does not accept, which causes the second message,
    // the one that names the attribute.
    bytes.replace("<proj ListSeperator=\",\">", "<proj ListSeperator=\",\" HoursPerDay=\"0\">");
    bytes.replace("</calendar>", days + "</calendar>");
    const QString path = WriteChart(QStringLiteral("plan.vok"), bytes);
    CProjectDocument document;
    ASSERT_TRUE(Open(document, path));

    // Exactly two, and the checks below fix their order: the schedule's notice first, then the
    // reader's warning.
    ASSERT_EQ(ui.messages.size(), 2u) << ui.LastMessage().toStdString();
    EXPECT_EQ(ui.messages[0].text, LoadResourceString(StringId::NoWorkingTime));
    EXPECT_EQ(ui.messages[0].type, MB::OK | MB::ICONWARNING);
    EXPECT_EQ(ui.messages[0].helpId, StringId::NoWorkingTime);
    EXPECT_TRUE(
        ui.messages[1].text.startsWith(QStringLiteral("Some values of 'plan.vok' could not be read")));
    EXPECT_TRUE(ui.messages[1].text.contains(QStringLiteral("HoursPerDay")))
        << ui.messages[1].text.toStdString();
    const auto calculating =
        std::find(ui.statusTexts.begin(), ui.statusTexts.end(), QStringLiteral("Calculating schedule"));
    ASSERT_NE(calculating, ui.statusTexts.end());
    EXPECT_TRUE(ui.statusTexts.front().startsWith(QStringLiteral("Opening"))) << "first the document's own";
    // At least 1, because wait cursors may be nested while a file opens. The depth of 0 afterwards
    // shows that each one was ended.
    EXPECT_GE(ui.maxWaitCursorDepth, 1);
    EXPECT_EQ(ui.waitCursorDepth, 0);
}

// Calculated anew, the schedule's status shows under the wait cursor and its
// notice in a box of its own, as while the file was read.
TEST_F(DocumentFileTest, RecalculatingShowsWhatTheModelReturned)
{
    CProjectDocument document;
    ASSERT_TRUE(Open(document, WriteChart(QStringLiteral("plan.vok"))));
    // Takes the hours from every weekday after the chart was opened with a normal calendar, so the
    // notice can only come from the new calculation.
    for (int weekday = 0; weekday < 7; ++weekday)
        document.GetProject().GetCalendar().SetDayOfWeekHours(weekday, {});
    // Opening the chart has already recorded status texts and a wait cursor, so these are reset to
    // leave only what the recalculation does.
    ui.messages.clear();
    ui.statusTexts.clear();
    ui.maxWaitCursorDepth = 0;

    EXPECT_TRUE(document.RecalculateSchedule());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, LoadResourceString(StringId::NoWorkingTime));
    EXPECT_EQ(ui.messages[0].helpId, StringId::NoWorkingTime);
    // The empty text at the end clears the status line again.
    EXPECT_EQ(ui.statusTexts, (std::vector<QString>{QStringLiteral("Calculating schedule"), QString()}));
    EXPECT_EQ(ui.maxWaitCursorDepth, 1);
    EXPECT_EQ(ui.waitCursorDepth, 0);
}

// A chart whose DTD lies outside it opens (the DTD is never fetched), but an
// entity that DTD would declare is left out of the value: the user is told.
TEST_F(DocumentFileTest, AnEntityOfAnOutsideDtdLeftOutOfAValueIsReported)
{
    QByteArray bytes = kChart;
    // Because the document names an outside DTD, an entity without a declaration is no longer an
    // XML error: the DTD might declare it. Without this line the file could not be read.
    bytes.replace("<project>", "<!DOCTYPE project SYSTEM \"chart.dtd\"><project>");
    // Two references side by side: &amp; is built into XML and becomes "&", while &x; is dropped.
    // "Design &amp; &x;build" therefore reads as "Design & build".
    bytes.replace("Name=\"Design\"", "Name=\"Design &amp; &x;build\"");
    CProjectDocument document;
    ASSERT_TRUE(Open(document, WriteChart(QStringLiteral("plan.vok"), bytes)));
    EXPECT_EQ(document.GetProject().GetTask(1)->GetText(FieldId::Name), QStringLiteral("Design & build"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(
        QStringLiteral("the entity &x; in \"Name\" of <task> was left out: the document's DTD is not read")))
        << ui.messages[0].text.toStdString();
}

// A path that names a pipe (or a device) is never opened for reading, which
// would wait until something is written to it: it is refused at once.
TEST_F(DocumentFileTest, APipeIsRefusedWithoutWaitingOnIt)
{
    // Two extensions, to show that the refusal does not depend on what kind of file the name
    // suggests.
    for (const char* name : {"pipe.vok", "pipe.txt"}) {
        SCOPED_TRACE(name);
        const QString pipe = Path(QString::fromLatin1(name));
        // Nothing ever writes to this pipe, so code that opened it for reading in the usual way
        // would hang the test instead of failing it.
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        ui.messages.clear();
        CProjectDocument document;
        EXPECT_FALSE(document.OnOpenDocument(pipe));
        // The reason is the one message: no general "Unable to open file." after it.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text,
                  QStringLiteral("'%1' is not a file that can be read: it is a pipe or a device.").arg(name));
        EXPECT_FALSE(document.IsHoldingFile());
    }
}

TEST_F(DocumentFileTest, AFileThatCannotBeOpenedIsReported)
{
    CProjectDocument document;
    EXPECT_FALSE(document.OnOpenDocument(Path(QStringLiteral("missing.vok"))));
    // The reason alone: no second, general box after it.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("'missing.vok' was not found.")));
}

// The modified flag alone decides whether the question is asked; the answer then decides whether
// the document may close and whether the file is written.
TEST_F(DocumentFileTest, ClosingAsksOnlyForChangesAndFollowsTheAnswer)
{
    const QString path = WriteChart(QStringLiteral("plan.vok"));
    struct Case
    {
        const char* name;
        bool modified;
        // In the unchanged case this is Cancel, so if the question were asked after all, the close
        // would be refused and the case would fail.
        int answer;
        bool mayClose;
        bool saved;
    };
    const Case cases[] = {
        {"unchanged", false, ID::CANCEL, true, false},
        {"No", true, ID::NO, true, false},
        {"Cancel", true, ID::CANCEL, false, false},
        {"Yes", true, ID::YES, true, true},
    };
    for (const Case& c : cases) {
        // Writes the chart afresh, so that a case which saved does not leave its change in the
        // file for the next.
        WriteChart(QStringLiteral("plan.vok"));
        CProjectDocument document;
        ASSERT_TRUE(Open(document, path));
        // Made in every case, even the unchanged one, where the flag is cleared and the change
        // must therefore not reach the file.
        document.GetWebExport().baseName = QStringLiteral("changed");
        document.SetModifiedFlag(c.modified);
        ui.messages.clear();
        ui.answers = {c.answer};
        EXPECT_EQ(document.SaveModified(), c.mayClose) << c.name;
        EXPECT_EQ(ui.messages.size(), c.modified ? 1u : 0u) << c.name;
        if (c.modified) {
            EXPECT_EQ(ui.messages[0].text, QStringLiteral("Save changes to plan?")) << c.name;
        }
        EXPECT_EQ(ReadBytes(path).contains("basename=\"changed\""), c.saved) << c.name;
    }
}

TEST_F(DocumentFileTest, NewChartSavedTakesTheFileTitleAsProjectName)
{
    CProjectDocument document;
    RecordingView view;
    // Attached before the new chart is made, so the exact list of hints at the end also shows that
    // making it sent none.
    document.AddView(view);
    document.OnNewDocument();
    EXPECT_EQ(document.GetTitle(), QStringLiteral("Untitled"));
    CProjectSummary& summary = document.GetProject().Summary();
    // Checks the starting point: the project title is the placeholder "Untitled", so the "Bridge
    // 2" found later comes from the save.
    ASSERT_EQ(summary.GetText(FieldId::ProjectTitle), document.GetTitle());

    app.saveChoice.path = Path(QStringLiteral("Bridge 2.vok"));
    ASSERT_TRUE(document.DoFileSave());
    EXPECT_EQ(app.lastProposal, QStringLiteral("Untitled"));
    EXPECT_EQ(summary.GetText(FieldId::ProjectName), QStringLiteral("Bridge 2"));
    EXPECT_EQ(summary.GetText(FieldId::ProjectTitle), QStringLiteral("Bridge 2"));
    // The document's title keeps the extension, while the project name and title take the file's
    // name without it.
    EXPECT_EQ(document.GetTitle(), QStringLiteral("Bridge 2.vok"));
    // Views stored their state before the file was written, and learnt of the new title.
    EXPECT_EQ(view.hints, (std::vector<int>{Hint::BeforeChange, Hint::TitlesChanged}));
    document.RemoveView(view);
}

// The text compares what the view shows with the tasks in the chart. The four tasks are numbered
// from 1, and the chart's own first row is not counted.
TEST_F(DocumentFileTest, TaskCountCountsWhatTheViewsShow)
{
    CProjectDocument document;
    document.OnNewDocument();
    for (int i = 1; i <= 4; ++i)
        document.GetProject().AddTask(i, CTaskKey(100 + i), 1);
    RecordingView view;
    document.AddView(view);
    QString text;
    view.shownTasks = 4;
    ASSERT_TRUE(document.GetTaskCountText(text));
    EXPECT_EQ(text, QStringLiteral("4 Tasks"));
    // One shown out of four leaves 4 - 1 = 3 hidden. When all four are shown, the part in brackets
    // is left out.
    view.shownTasks = 1;
    ASSERT_TRUE(document.GetTaskCountText(text));
    EXPECT_EQ(text, QStringLiteral("1 Tasks (3 Hidden)"));
    document.SetTaskCountSuppressed(true);
    // While the count is suppressed the call returns false and does not touch the text, which
    // still holds the earlier result.
    EXPECT_FALSE(document.GetTaskCountText(text));
    EXPECT_EQ(text, QStringLiteral("1 Tasks (3 Hidden)"));
    // The view is destroyed before the document, so it has to be detached first.
    document.RemoveView(view);
}

} // namespace
