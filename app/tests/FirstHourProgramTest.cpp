// A new user's first hour in the program's window: File New opens on the
// views the program ships, a plan is typed into the task sheet with keys
// alone, each view shows it as a planner expects (screenshots beside the
// tests: first_hour_*.png), and it prints with a title block and page
// numbers.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/ViewBar.h"
#include "app/tests/WindowUserFixture.h"
#include "charts/lumtreeview/ChartCommands.h"
#include "charts/lumtreeview/LumTreeView.h"
#include "charts/network/ProjectNetworkView.h"
#include "charts/print/PrintStyle.h"
#include "charts/sheet/MyGridCtrl.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "charts/tests/PdfChecks.h"
#include "charts/tests/PrintTestSupport.h"
#include "charts/tree/ProjectVOKView.h"
#include "dialogs/print/PageLayoutsDialog.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"
#include "platform/OleDateTime.h"
#include "platform/gui/MDIChildWnd.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/ViewList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace {

// The plan a new user types: three phases of tasks, linked, ending in a
// milestone. Row n is the task with ID n.
struct SPlanRow
{
    const char* name;
    const char* duration; // empty for a phase
    const char* predecessors;
};

const SPlanRow kPlan[] = {
    {"Planning", "", ""},
    {"Survey the site", "2d", ""},
    {"Draw the floor plan", "3d", "2"},
    {"Agree the budget", "1d", "3"},
    {"Sign the contracts", "1d", "4"},
    {"Building", "", ""},
    {"Strip out the old fittings", "3d", "5"},
    {"Lay the cabling", "4d", "7"},
    {"Fit the partitions", "5d", "7"},
    {"Paint the walls", "3d", "9"},
    {"Fit the kitchen", "2d", "9"},
    {"Lay the carpets", "2d", "10"},
    {"Install the furniture", "2d", "12"},
    {"Test the network", "1d", "8"},
    {"Moving", "", ""},
    {"Pack the old office", "2d", "5"},
    {"Move the crates", "1d", "13,16"},
    {"Unpack", "2d", "17"},
    {"Hand over the old office", "1d", "17"},
    {"Office open", "0d", "14,18"},
};
constexpr int kPlanTasks = int(std::size(kPlan));
// The phases' tasks: first and last row of each.
constexpr std::pair<int, int> kPhaseTasks[] = {{2, 5}, {7, 14}, {16, 20}};

class FirstHourTest : public WindowUserTest
{
protected:
    // The program with an empty chart from File New, its window active and
    // large enough to show a chart.
    void StartNew()
    {
        ShowWindow(1600, 900);
        ASSERT_TRUE(frame->ExecuteCommand(Cmd::FileNew));
        TakeOpenedChart();
    }

    // The arrow keys from the focus cell's row to the row.
    void GoToRow(CMyGridCtrl& grid, int row)
    {
        for (int n = grid.GetFocusCell().row; n > row; --n)
            Press(Qt::Key_Up);
        for (int n = grid.GetFocusCell().row; n < row; ++n)
            Press(Qt::Key_Down);
        ASSERT_EQ(grid.GetFocusCell().row, row);
    }

    // The plan, typed row by row into the sheet of a new chart: a name,
    // Tab and its duration, Tab past the dates to its predecessors, Enter,
    // and Home back to the name; then each phase's tasks selected with
    // Shift+Down and indented with Alt+Shift+Right. Keys alone: after every
    // end of an edit the grid has the keyboard.
    void TypeThePlan()
    {
        CProjectTaskSheetView* sheet = ShowSheet();
        ASSERT_NE(sheet, nullptr);
        CMyGridCtrl& grid = *sheet->Grid();
        const CTaskSheetViewStyle& style = sheet->CurrentStyle();
        const int name = style.FindColumnOfField(FieldId::Name);
        ASSERT_EQ(style.FindColumnOfField(FieldId::Predecessors),
                  style.FindColumnOfField(FieldId::Duration) + 3)
            << "the dates lie between duration and predecessors";
        grid.setFocus();
        grid.SetFocusCell(1, name);
        for (const SPlanRow& row : kPlan) {
            QString keys = QString::fromUtf8(row.name);
            if (*row.duration != '\0')
                keys += QLatin1Char('\t') + QString::fromUtf8(row.duration);
            if (*row.predecessors != '\0')
                keys += QStringLiteral("\t\t\t") + QString::fromUtf8(row.predecessors);
            Type(keys + QStringLiteral("\n\x02"));
            ASSERT_TRUE(grid.hasFocus()) << row.name;
        }
        for (const auto& [first, last] : kPhaseTasks) {
            GoToRow(grid, first);
            for (int row = first; row < last; ++row)
                Press(Qt::Key_Down, {}, Qt::ShiftModifier);
            Press(Qt::Key_Right, {}, Qt::AltModifier | Qt::ShiftModifier);
            ASSERT_TRUE(grid.hasFocus());
        }
    }

    // Chooses a view in the Views bar, as the user does.
    void ChooseView(const QString& name)
    {
        QComboBox* combo = frame->ViewBar()->Combo();
        // The bar shows the view the window shows, as after any idle moment.
        frame->UpdateCommandUI();
        ASSERT_EQ(combo->currentText(), chart->GetViewList().GetCurrentViewName());
        ASSERT_TRUE(combo->isEnabled());
        ASSERT_TRUE(WaitFor([&] { return combo->findText(name) >= 0; })) << name.toStdString();
        const int index = combo->findText(name);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index); // what a choice in the list sends
        ASSERT_TRUE(WaitFor([&] { return chart->GetViewList().GetCurrentViewName() == name; }));
        QCoreApplication::processEvents();
    }

    QStringList ListedViews() const
    {
        QStringList names;
        const QComboBox* combo = frame->ViewBar()->Combo();
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        return names;
    }
};

TEST_F(FirstHourTest, ANewChartOpensOnTheShippedViews)
{
    StartNew();
    EXPECT_EQ(chart->GetViewList().GetCurrentViewName(), kShippedBreakdownView.toString());
    ASSERT_TRUE(WaitFor([&] { return ListedViews().size() >= 4; }));
    EXPECT_EQ(ListedViews(),
              (QStringList{"Network", "Task Sheet", "Work Breakdown", "Work Breakdown Lists"}));
    EXPECT_EQ(frame->ViewBar()->Combo()->currentText(), kShippedBreakdownView.toString());
    EXPECT_EQ(chart->GetPageLayouts().FindLayoutName(QStringLiteral("Default")), QStringLiteral("Default"));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

// The Default layout's editor shows the block it prints: the chart over
// the title, the date and the page number (a picture beside the tests).
TEST_F(FirstHourTest, TheDefaultPageLayoutShowsItsTitleBlockInItsEditor)
{
    StartNew();
    auto& layouts = dynamic_cast<CPrintStyleList&>(chart->GetPageLayouts());
    const int index = layouts.FindByName(QStringLiteral("Default"));
    ASSERT_GE(index, 0);
    CPageLayoutDlg editor(*layouts.GetAt(index), frame, chart);
    EXPECT_TRUE(editor.EveryPage()->isChecked());
    editor.resize(700, 520);
    editor.show();
    QCoreApplication::processEvents();
    const QImage shot = editor.grab().toImage();
    ASSERT_TRUE(shot.save(QStringLiteral("first_hour_page_layout.png")));
    const QString block = editor.Block().GetItemText(editor.BlockItem());
    EXPECT_TRUE(block.contains(QStringLiteral("Page 1 of"))) << block.toStdString();
    EXPECT_TRUE(block.contains(chart->GetProject().FormatTaskFieldAt(0, FieldId::Name, 0)))
        << block.toStdString();
}

// The plan typed with keys alone lands in the model as typed: names,
// durations, links, the phases' outline and a milestone at the end.
TEST_F(FirstHourTest, APlanTypedWithKeysAloneIsThePlan)
{
    StartNew();
    TypeThePlan();
    const CProjectData& project = chart->GetProject();
    ASSERT_EQ(project.GetTaskCount(), kPlanTasks + 1) << ui.LastMessage().toStdString();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    for (int id = 1; id <= kPlanTasks; ++id) {
        const SPlanRow& row = kPlan[id - 1];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(project.FormatTaskFieldAt(id, FieldId::Name, 0), QString::fromUtf8(row.name));
        EXPECT_EQ(project.FormatTaskFieldAt(id, FieldId::Predecessors, 0),
                  QString::fromUtf8(row.predecessors));
        const bool phase = *row.duration == '\0';
        EXPECT_EQ(project.IsSummaryTask(id), phase);
        EXPECT_EQ(project.GetOutlineLevel(id), phase ? 1 : 2);
        if (!phase) {
            EXPECT_EQ(project.FormatTaskFieldAt(id, FieldId::Duration, 0), QString::fromUtf8(row.duration));
        }
    }
    EXPECT_EQ(project.FormatTaskFieldAt(kPlanTasks, FieldId::Milestone, 0), QStringLiteral("Yes"));

    // The schedule: each task starts when its predecessors have finished, a
    // phase spans its tasks, and the milestone ends the project.
    const auto date = [&](int id, int field) { return project.GetTask(id)->GetDateRef(field); };
    EXPECT_EQ(date(2, FieldId::Start), date(0, FieldId::Start));
    for (int id = 1; id <= kPlanTasks; ++id) {
        SCOPED_TRACE(kPlan[id - 1].name);
        for (const QString& predecessor :
             QString::fromUtf8(kPlan[id - 1].predecessors).split(QLatin1Char(','), Qt::SkipEmptyParts))
            EXPECT_GE(date(id, FieldId::Start), date(predecessor.toInt(), FieldId::Finish))
                << predecessor.toStdString();
    }
    for (const auto& [first, last] : kPhaseTasks) {
        COleDateTime start = date(first, FieldId::Start), finish = date(first, FieldId::Finish);
        for (int id = first; id <= last; ++id) {
            start = std::min(start, date(id, FieldId::Start));
            finish = std::max(finish, date(id, FieldId::Finish));
        }
        EXPECT_EQ(date(first - 1, FieldId::Start), start) << kPlan[first - 2].name;
        EXPECT_EQ(date(first - 1, FieldId::Finish), finish) << kPlan[first - 2].name;
    }
    EXPECT_EQ(date(kPlanTasks, FieldId::Finish), date(0, FieldId::Finish));
    EXPECT_EQ(date(kPlanTasks, FieldId::Finish),
              std::max(date(14, FieldId::Finish), date(18, FieldId::Finish)));
}

// The plan in each shipped view, as the window shows it (the pictures are
// written beside the tests to look at): every box or row is there and shows
// what its view names, critical boxes are framed in red and the milestone
// stands on its yellow ground.
TEST_F(FirstHourTest, ScreenshotsOfATwentyTaskPlanInEveryShippedView)
{
    StartNew();
    TypeThePlan();
    const CProjectData& project = chart->GetProject();
    ASSERT_EQ(project.GetTaskCount(), kPlanTasks + 1);
    const auto red = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; };
    const auto yellowGround = [](QRgb p) {
        return qRed(p) > 240 && qGreen(p) > 230 && qBlue(p) > 180 && qBlue(p) < 225;
    };
    const auto count = [](const QImage& image, const auto& test) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += test(image.pixel(x, y)) ? 1 : 0;
        return n;
    };
    const struct
    {
        const char* view;
        const char* picture;
        int boxes;               // -1: a sheet
        std::vector<int> fields; // shown in every task's box
    } views[] = {
        {"Work Breakdown",
         "first_hour_work_breakdown.png",
         kPlanTasks + 1,
         {FieldId::Id, FieldId::Name, FieldId::Duration, FieldId::Start, FieldId::Finish}},
        {"Work Breakdown Lists",
         "first_hour_work_breakdown_lists.png",
         kPlanTasks + 1,
         {FieldId::Id, FieldId::Name, FieldId::Duration, FieldId::Finish}},
        // The phases have no links of their own, and no boxes.
        {"Network",
         "first_hour_network.png",
         kPlanTasks - int(std::size(kPhaseTasks)),
         {FieldId::Id, FieldId::Name, FieldId::Duration, FieldId::Start, FieldId::Finish}},
        {"Task Sheet",
         "first_hour_task_sheet.png",
         -1,
         {FieldId::Id, FieldId::Name, FieldId::Duration, FieldId::Start, FieldId::Finish,
          FieldId::Predecessors}},
    };
    // Wide enough for the work breakdown's sixteen tasks side by side.
    frame->resize(3000, 1000);
    for (const auto& v : views) {
        SCOPED_TRACE(v.view);
        ChooseView(QString::fromUtf8(v.view));
        const QImage shot = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_TRUE(shot.save(QString::fromUtf8(v.picture)));
        if (v.boxes < 0) {
            CProjectTaskSheetView* sheet = Sheet();
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->GetTaskRowCount(), kPlanTasks);
            for (int id = 1; id <= kPlanTasks; ++id)
                for (const int field : v.fields)
                    EXPECT_EQ(sheet->Grid()->GetItemText(id, sheet->CurrentStyle().FindColumnOfField(field)),
                              project.FormatTaskFieldAt(id, field, 0))
                        << "row " << id << " field " << field;
            continue;
        }
        CLumTreeView* view = ChartView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Chart().GetShownCount(), v.boxes);
        for (int id = 1; id <= kPlanTasks; ++id) {
            const LumTreeHandle item = view->ItemOfTask(id);
            if (item == 0 ||
                (project.IsSummaryTask(id) && dynamic_cast<CProjectNetworkView*>(view) != nullptr))
                continue; // a phase of the network has no box
            const QString text = view->Chart().GetItemText(item);
            for (const int field : v.fields)
                EXPECT_TRUE(text.contains(project.FormatTaskFieldAt(id, field, 0)))
                    << "task " << id << " field " << field << ": " << text.toStdString();
        }
        EXPECT_GT(count(shot, red), 100) << "the critical path";
        EXPECT_GT(count(shot, yellowGround), 100) << "the milestone";
    }
}

// The text of each page of a PDF (pdftotext, poppler-utils), its words
// one blank apart; empty when the tool is missing.
QStringList PdfPageTexts(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    process.start(tool, {path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    // Words as they stand, whatever spacing and ligatures (fi as one sign) the page
    // set them with.
    for (QString& page : pages)
        page = page.normalized(QString::NormalizationForm_KC).simplified();
    return pages;
}

// A new chart prints with the shipped "Default" layout: every page carries
// the chart's title, the date and "Page n of N", and the chart's boxes are
// kept off the page breaks.
TEST_F(FirstHourTest, ANewChartPrintsATitleBlockAndPageNumbersOnEveryPage)
{
    StartNew();
    TypeThePlan();
    ChooseView(kShippedBreakdownView.toString());
    PrintAnswers answers;
    answers.pdf = QDir(folder.path()).filePath(QStringLiteral("first.pdf"));
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::FilePrint));
    QFile pdf(answers.pdf);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << ui.LastMessage().toStdString();
    const int pages = PdfPageCount(pdf.readAll());
    ASSERT_GT(pages, 1) << "a chart twenty tasks wide";
    ASSERT_FALSE(ui.statusTexts.empty());
    EXPECT_EQ(ui.statusTexts.back(),
              QStringLiteral("Printed to %1").arg(QDir::toNativeSeparators(answers.pdf)));
    const QStringList texts = PdfPageTexts(answers.pdf);
    ASSERT_EQ(texts.size(), pages);
    const QString title = chart->GetProject().FormatTaskFieldAt(0, FieldId::Name, 0);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const QString& text = texts[page - 1];
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(title)) << text.toStdString();
    }
    for (int page = 1; page <= pages; ++page) {
        const QImage image = RenderPdfPage(answers.pdf, page, 100);
        ASSERT_FALSE(image.isNull());
        image.save(QStringLiteral("first_hour_printed_page_%1.png").arg(page));
    }

    // No box reaches over a page's edge: a box cut by one would print its
    // texts, clipped, on both pages.
    for (const SPlanRow& row : kPlan) {
        const QString name = QString::fromUtf8(row.name);
        EXPECT_EQ(texts.filter(name).size(), 1) << row.name;
    }
}

} // namespace
