// The random edit sequences of the document's own test, run in the
// program's window on the sample chart, with three more ways of editing a
// user has there: the Task Information sheet (from the chart or the task
// sheet, a value typed on its General page, OK or Cancel), typing into the
// entry bar or a cell of the task sheet, and switching views. Every step
// recorded undoes and redoes to the chart saved before and after it, byte
// for byte. Seeds 1-4 and those of faults found in the suite;
// TESSIVAL_UNDO_SEEDS=1-1000 tries a range by hand.
#include "app/CommandIds.h"
#include "app/EntryBar.h"
#include "app/tests/FileDialogAnswers.h"
#include "app/tests/WindowUserFixture.h"
#include "charts/lumtreeview/LumTreeView.h"
#include "charts/sheet/MyGridCtrl.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "dialogs/taskinfo/TaskInfoGeneralPage.h"
#include "dialogs/taskinfo/TaskInfoSheet.h"
#include "document/tests/EditSequence.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "styles/TaskSheetViewStyle.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <string>

namespace {

class EditSequenceProgramTest : public WindowUserTest
{
protected:
    // A value of full precision for a field of any kind a user types into.
    static QString TypedValue(const SEditSequence::Draw& draw, const CProjectData& project, int row,
                              int field)
    {
        switch (GetFieldTable().GetFieldType(field)) {
        case FieldKind::Date:
            return FullPrecisionText(draw, project, row, FieldId::Date1);
        case FieldKind::Duration:
        case FieldKind::Work:
            return FullPrecisionText(draw, project, row, FieldId::Duration1);
        case FieldKind::Cost:
            return FullPrecisionText(draw, project, row, FieldId::Cost1);
        case FieldKind::Number:
            return FullPrecisionText(draw, project, row, FieldId::Number1);
        case FieldKind::Percent:
            return FullPrecisionText(draw, project, row, FieldId::PercentComplete);
        default:
            return FullPrecisionText(draw, project, row, field);
        }
    }

    // Keys as typed, to whichever widget has the keyboard, then Enter; a
    // message box a refused value brings up is answered, and Escape takes
    // back what is still being typed. On a chart, keys into a field that
    // cannot be written start nothing and Enter would open Task
    // Information: it is pressed only while the entry bar takes the keys.
    void TypeAndEnter(const QString& text)
    {
        Type(text);
        if (Sheet() != nullptr || frame->EntryBar()->IsBeingTypedInto())
            Press(Qt::Key_Return);
        if (frame->EntryBar()->IsBeingTypedInto())
            Press(Qt::Key_Escape);
        // The program's loop runs what the keys posted (Escape's cancel).
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(frame);
    }

    // Task Information on the task of row, from the view shown: on a chart
    // its box is made current and Enter pressed; on the task sheet its row
    // is the one in the keyboard and the menu's command opens it.
    std::string TaskInformation(const SEditSequence::Draw& draw, int row)
    {
        CProjectData& project = chart->GetProject();
        // Which value to type (none: the name is typed as it is), and how
        // the sheet closes.
        const int tabs = draw(9);
        const bool cancel = draw(6) == 0;
        std::string what;
        const auto fill = [&](QDialog& dialog) {
            auto* sheet = dynamic_cast<CTaskInfoSheet*>(&dialog);
            ASSERT_NE(sheet, nullptr);
            what = "task information \"" + sheet->windowTitle().toStdString() + "\"";
            for (int n = 0; n < tabs; ++n)
                Press(Qt::Key_Tab);
            // The value of the field the keyboard reached.
            CTaskInfoGeneralPage& page = sheet->GeneralPage();
            const struct
            {
                int control;
                int field;
            } kControls[] = {{CTaskInfoGeneralPage::NameEdit, FieldId::Name},
                             {CTaskInfoGeneralPage::DurationEdit, FieldId::Duration},
                             {CTaskInfoGeneralPage::PercentEdit, FieldId::PercentComplete},
                             {CTaskInfoGeneralPage::VokEdit, FieldId::Vok},
                             {CTaskInfoGeneralPage::WorkEdit, FieldId::Work},
                             {CTaskInfoGeneralPage::CostEdit, FieldId::Cost},
                             {CTaskInfoGeneralPage::StartEdit, FieldId::Start},
                             {CTaskInfoGeneralPage::FinishEdit, FieldId::Finish},
                             {CTaskInfoGeneralPage::ConstraintDateEdit, FieldId::ConstraintDate}};
            QWidget* focus = QApplication::focusWidget();
            bool typed = false;
            for (const auto& entry : kControls) {
                QLineEdit* edit = page.Edit(entry.control);
                if (focus != edit && (focus == nullptr || !page.Control(entry.control)->isAncestorOf(focus)))
                    continue;
                const QString text = tabs == 0 ? edit->text() : TypedValue(draw, project, row, entry.field);
                what += " " + std::to_string(entry.field) + "=\"" + text.toStdString() + "\"";
                Press(Qt::Key_A, QString(), Qt::ControlModifier);
                Type(text);
                typed = true;
            }
            // On a button or a list Enter would do what they do: the sheet
            // is cancelled.
            Press(cancel || !typed ? Qt::Key_Escape : Qt::Key_Return);
            // A value refused: the message is answered, the sheet cancelled.
            if (dialog.isVisible())
                Press(Qt::Key_Escape);
            what += cancel || !typed ? " cancelled" : "";
        };
        InModal(
            [&] {
                if (Sheet() != nullptr)
                    frame->ExecuteCommand(Cmd::TaskInformation);
                else
                    Press(Qt::Key_Return);
            },
            fill);
        QApplication::setActiveWindow(frame);
        return what.empty() ? "task information, none shown" : what;
    }

    // Makes the task of row the one the view shown has in the keyboard (on
    // a chart its box is current, on the task sheet a cell of its row, of a
    // column drawn); false when the view does not show the task.
    bool GoToTask(const SEditSequence::Draw& draw, int row)
    {
        if (CProjectTaskSheetView* sheet = Sheet()) {
            const CTaskSheetViewStyle& style = sheet->CurrentStyle();
            const int field = style.GetColumnField(draw(std::max(style.GetColumnCount(), 1)));
            const int gridRow = sheet->GetRowOfTask(row);
            if (gridRow <= 0)
                return false;
            sheet->Grid()->SetFocusCell(gridRow, style.FindColumnOfField(field));
            sheet->Grid()->setFocus();
            return true;
        }
        CLumTreeView* view = ChartView();
        if (view == nullptr || view->ItemOfTask(row) == 0)
            return false;
        view->Chart().SetCurrent(view->ItemOfTask(row));
        view->ChartWindow()->setFocus();
        // Tab moves on to another field of the box.
        for (int n = draw(3); n > 0; --n)
            Press(Qt::Key_Tab);
        return true;
    }

    // A value typed into the field the keyboard is in: the entry bar's on a
    // chart, the cell's on the task sheet.
    std::string TypeIntoField(const SEditSequence::Draw& draw, int row)
    {
        int field = -1;
        if (CProjectTaskSheetView* sheet = Sheet())
            field = sheet->CurrentStyle().GetColumnField(sheet->Grid()->GetFocusCell().col);
        else if (ChartView() != nullptr)
            field = ChartView()->CurrentFieldId();
        if (field < 0)
            return "typing, no field";
        const QString text = TypedValue(draw, chart->GetProject(), row, field);
        // A text the field's first key would not start (a blank) is left.
        if (text.isEmpty() || text.front().isSpace())
            return "typing, nothing";
        TypeAndEnter(text);
        return "typed " + std::to_string(field) + " \"" + text.toStdString() + "\"";
    }

    std::string SwitchView(const SEditSequence::Draw& draw)
    {
        const int commands[] = {Cmd::NextView, Cmd::PreviousView, Cmd::TaskSheetView};
        const int command = commands[draw(3)];
        frame->ExecuteCommand(command);
        QApplication::setActiveWindow(frame);
        if (ChartView() != nullptr)
            ChartView()->ChartWindow()->setFocus();
        return "view " + std::to_string(command);
    }

    // The chart as it saves now. Its current task follows the keyboard in
    // the task sheet, which showing the sheet, Undo and Redo take to a task
    // of theirs: the file is compared without it (the document's own test
    // compares it too).
    QByteArray Saved()
    {
        const QString state = QDir(folder.path()).filePath(QStringLiteral("state.vok"));
        EXPECT_TRUE(chart->SaveFile(state, false, false, 0, false));
        QFile file(state);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        const qsizetype at = bytes.indexOf("<outline current=\"");
        if (at >= 0)
            bytes.remove(at, bytes.indexOf('>', at) + 1 - at);
        return bytes;
    }

    // A copy of the sample, opened with File Open.
    void OpenSample()
    {
        FileDialogAnswers dialogs;
        dialogs.path = QDir(folder.path()).filePath(QStringLiteral("seed.vok"));
        QFile::remove(dialogs.path);
        QFile::copy(QStringLiteral(TESSIVAL_SAMPLES "/office-move.vok"), dialogs.path);
        QFile::setPermissions(dialogs.path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(frame->ExecuteCommand(Cmd::FileOpen));
        TakeOpenedChart();
    }

    void RunSeed(unsigned seed)
    {
        OpenSample();
        SEditSequence sequence;
        sequence.saved = [this] { return Saved(); };
        sequence.undo = [&] { frame->ExecuteCommand(Cmd::EditUndo); };
        sequence.redo = [&] { frame->ExecuteCommand(Cmd::EditRedo); };
        // The task is found in the view before the chart is saved: going
        // there may make it the chart's current task.
        sequence.operations = {
            [&](const SEditSequence::Draw& draw, int row) -> SEditSequence::Step {
                if (!GoToTask(draw, row))
                    return [] { return std::string("task information, not shown"); };
                return [&draw, row, this] { return TaskInformation(draw, row); };
            },
            [&](const SEditSequence::Draw& draw, int row) -> SEditSequence::Step {
                if (!GoToTask(draw, row))
                    return [] { return std::string("typing, not shown"); };
                return [&draw, row, this] { return TypeIntoField(draw, row); };
            },
            [&](const SEditSequence::Draw& draw, int) -> SEditSequence::Step {
                return [&draw, this] { return SwitchView(draw); };
            },
        };
        sequence.Run(*chart, seed);
        chart->SetModifiedFlag(false);
        frame->ExecuteCommand(Cmd::FileClose);
        // Its windows go now, before the next chart's.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

TEST_F(EditSequenceProgramTest, RandomEditsThroughTheWindowUndoAndRedoToTheSameFiles)
{
    ShowWindow(1600, 800);
    // 61, 134 and 899: a task that became a summary (of a box listed under
    // its phase, of a box of the network, after a delete) kept its task
    // box's settings, which Undo could not take back. 953: a recalculation
    // with nothing to redo kept its nodes without dates, and the next redo
    // gave a summary no free slack.
    RunEditSequences(4, {61, 134, 899, 953}, [this](unsigned seed) { RunSeed(seed); });
}

// What the sequences found, each alone. Leaving a view and coming back with
// Undo saves the chart as it was, from every view of the sample (a view
// that stored its boxes without a difference and one that never did save
// alike); the task sheet View Task Sheet brought into the chart goes again
// with Undo and comes back with Redo.
TEST_F(EditSequenceProgramTest, SwitchingViewsAndBackSavesTheSameChart)
{
    ShowWindow(1600, 800);
    OpenSample();
    const QStringList views = chart->GetChartViewNames();
    ASSERT_EQ(views.size(), 3) << "the sample's views, and no task sheet";
    for (const QString& view : views) {
        SCOPED_TRACE(view.toStdString());
        ASSERT_EQ(chart->GetCurrentViewName(), view);
        const QByteArray shown = Saved();
        ASSERT_TRUE(frame->ExecuteCommand(Cmd::NextView));
        ASSERT_TRUE(frame->ExecuteCommand(Cmd::EditUndo));
        ExpectSameFile(Saved(), shown);
        ASSERT_TRUE(frame->ExecuteCommand(Cmd::EditRedo)); // on to the next view
    }

    const QByteArray withoutSheet = Saved();
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::TaskSheetView));
    ASSERT_TRUE(chart->IsTaskSheetCurrent());
    const QByteArray withSheet = Saved();
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::EditUndo));
    EXPECT_EQ(chart->GetChartViewNames(), views);
    ExpectSameFile(Saved(), withoutSheet);
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::EditRedo));
    EXPECT_TRUE(chart->IsTaskSheetCurrent());
    ExpectSameFile(Saved(), withSheet);
}

} // namespace
