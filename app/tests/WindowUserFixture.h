#pragma once

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "app/tests/FileDialogAnswers.h"
#include "charts/lumtreeview/LumTreeView.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "platform/UiServices.h"
#include "platform/gui/MDIChildWnd.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// The program in its window as a user has it: the window shown and active
// (so that the keyboard focus is real), a chart in it, and keys typed to
// whichever widget has the keyboard, as the user types them.
class WindowUserTest : public StartedApp
{
protected:
    // The program started, its window shown at width x height and active.
    void ShowWindow(int width, int height)
    {
        Start({});
        frame = GetMainFrame();
        frame->showNormal();
        frame->resize(width, height);
        QApplication::setActiveWindow(frame);
        QCoreApplication::processEvents();
    }
#ifdef TESSIVAL_SAMPLES
    // The program's window active at width x height, with a copy of the
    // sample chart opened by File Open as the user opens it.
    void OpenSampleInWindow(int width, int height)
    {
        ShowWindow(width, height);
        FileDialogAnswers dialogs;
        dialogs.path = CopyOfSample();
        ASSERT_TRUE(frame->ExecuteCommand(Cmd::FileOpen));
        TakeOpenedChart();
    }
#endif
    // The chart a command opened (File New, File Open), its window maximized.
    void TakeOpenedChart()
    {
        chart = dynamic_cast<CProgramDocument*>(frame->GetActiveDocument());
        ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
        frame->MDIGetActive()->showMaximized();
        QCoreApplication::processEvents();
    }

    QWidget* ActiveView() const
    {
        CMDIChildWnd* child = frame->MDIGetActive();
        return child != nullptr ? dynamic_cast<QWidget*>(child->GetActiveView()) : nullptr;
    }
    CLumTreeView* ChartView() const { return dynamic_cast<CLumTreeView*>(ActiveView()); }
    CProjectTaskSheetView* Sheet() const { return dynamic_cast<CProjectTaskSheetView*>(ActiveView()); }
    // View Task Sheet; the sheet, or null (said) when none came.
    CProjectTaskSheetView* ShowSheet()
    {
        frame->ExecuteCommand(Cmd::TaskSheetView);
        CProjectTaskSheetView* sheet = Sheet();
        EXPECT_NE(sheet, nullptr);
        return sheet;
    }

    // One key: its code, text and modifiers, to the widget with the focus.
    void Press(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget has the keyboard for key " << key;
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        if (QWidget* now = QApplication::focusWidget())
            QApplication::sendEvent(now, &release);
    }
    // Keys as typed: letters (capitals with Shift), digits and signs, and
    // '\t' Tab, '\n' Enter, '\x1b' Escape, '\x02' Home.
    void Type(const QString& keys)
    {
        for (const QChar c : keys) {
            switch (c.unicode()) {
            case '\t':
                Press(Qt::Key_Tab);
                break;
            case '\n':
                Press(Qt::Key_Return);
                break;
            case 0x1b:
                Press(Qt::Key_Escape);
                break;
            case 0x02:
                Press(Qt::Key_Home);
                break;
            default:
                Press(c.toUpper().unicode(), QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
            }
        }
    }

    // Runs a command whose modal dialog act handles while it is shown;
    // false when no dialog came up.
    bool InModalDialog(int command, const std::function<void(QDialog&)>& act)
    {
        return InModal([&] { frame->ExecuteCommand(command); }, act);
    }
    // The same for a dialog that keys or clicks open (trigger).
    bool InModal(const std::function<void()>& trigger, const std::function<void(QDialog&)>& act)
    {
        bool reached = false;
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                reached = true;
                QApplication::setActiveWindow(dialog);
                act(*dialog);
                // Whatever happened, the test goes on.
                if (dialog->isVisible())
                    QTimer::singleShot(0, dialog, [dialog] { dialog->done(QDialog::Accepted + 7); });
            }
        });
        trigger();
        return reached;
    }

    CMainFrame* frame = nullptr;
    CProgramDocument* chart = nullptr;
    CRecordingUiServices ui;
};
