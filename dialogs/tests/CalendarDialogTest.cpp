// The calendar dialog through its widgets: the month view, moving through
// the months, picking days, hours typed and refused, working days, and the
// default calendar.
#include "dialogs/project/CalendarDialog.h"

#include "model/calendar/CalendarDates.h"
#include "platform/LocaleInfo.h"
#include "platform/Profile.h"
#include "platform/RegistryStore.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Colour() is compared with these exact values, so a day counts as normal or off when its cell
// holds precisely that background, not a similar shade.
constexpr GridColour kNormalDay = GridRgb(255, 255, 224), kDayOff = GridRgb(255, 228, 225);

// Members are built in the order they are declared and destroyed in reverse. So the registry root
// is given a settings folder that already exists and is let go before that folder is deleted, and
// the locale scope ends before the locale it refers to.
class CalendarDialogTest : public ::testing::Test
{
protected:
    CalendarDialogTest() : m_localeScope(m_locale)
    {
        // This runs in the body because the format member is built before the locale scope. Here
        // the US locale is already in force. The first weekday is set after the load, so that the
        // load cannot replace it.
        format.LoadFromLocale(0, true);
        format.m_firstDayOfWeek = 6; // Sunday
    }
    // The dialog shown on Tuesday, 1 December 2026.
    std::unique_ptr<CCalendarDlg> Open(const CCalendar& calendar = CCalendar())
    {
        // The format is handed over at this call, so a test that wants another first weekday must
        // change it before Open().
        auto dialog = std::make_unique<CCalendarDlg>(calendar, format, programFolder.path());
        dialog->SetToday(2026, 12, 1);
        // Qt treats such a window as shown, so isVisible() and focus work, but nothing appears on
        // the desktop. The window is also made active and pending events are run, because the
        // tests about leaving a field depend on focus really moving.
        dialog->setAttribute(Qt::WA_DontShowOnScreen);
        dialog->resize(640, 420);
        dialog->show();
        dialog->activateWindow();
        QApplication::setActiveWindow(dialog.get());
        QCoreApplication::processEvents();
        return dialog;
    }
    // A click on a day, with Ctrl held to add it to the selection.
    static void Click(CCalendarDlg& dialog, int day, unsigned keys = 0)
    {
        // The day is turned into a cell and the cell into a rectangle, and press and release both
        // land at its centre. A failed ASSERT here leaves this helper only; the calling test runs
        // on.
        int row = 0, column = 0;
        ASSERT_TRUE(dialog.CellOfDay(day, row, column));
        QRect cell;
        ASSERT_TRUE(dialog.MonthGrid()->GetCellRect(row, column, cell));
        dialog.MonthGrid()->OnLButtonDown(cell.center(), keys);
        dialog.MonthGrid()->OnLButtonUp(cell.center());
    }
    GridColour Colour(CCalendarDlg& dialog, int day)
    {
        // The result of CellOfDay is not checked, so the day has to belong to the shown month.
        // What comes back is the background held by the cell, not a painted pixel.
        int row = 0, column = 0;
        dialog.CellOfDay(day, row, column);
        return dialog.MonthGrid()->GetCell(row, column)->GetBackClr();
    }
    static void Type(QLineEdit* edit, const QString& text)
    {
        // Taking the focus first means that typing into another group also leaves the previous
        // one. Inserting over the full selection replaces it, so an empty text clears the field.
        // The signal is raised by hand so that its listeners run even if the text is the same as
        // before.
        edit->setFocus();
        edit->selectAll();
        edit->insert(text);
        Q_EMIT edit->textEdited(text);
    }

    QTemporaryDir programFolder;
    QTemporaryDir settings;
    CScopedRegistryRoot registry{settings.path()};
    CDateTimeFormat format;
    CRecordingUiServices ui;

private:
    // It must stay declared above the scope, whose constructor takes it.
    CFixedLocaleInfo m_locale = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo m_localeScope;
};

TEST_F(CalendarDialogTest, TheMonthStartsInTheColumnOfItsFirstWeekday)
{
    // 1 December 2026 is a Tuesday.
    const struct
    {
        // With Monday as 0, Tuesday is 1, so the column of the first is (1 - firstDayOfWeek + 7) %
        // 7. A week starting on Wednesday (2) gives 6, the last column.
        int firstDayOfWeek; // 0 Monday ... 6 Sunday
        const char* heading;
        int column;
    } cases[] = {
        {0, "Mon", 1}, {1, "Tue", 0}, {2, "Wed", 6}, {3, "Thu", 5},
        {4, "Fri", 4}, {5, "Sat", 3}, {6, "Sun", 2},
    };
    for (const auto& row : cases) {
        format.m_firstDayOfWeek = row.firstDayOfWeek;
        const std::unique_ptr<CCalendarDlg> dialog = Open();
        CGridCtrl& grid = *dialog->MonthGrid();
        EXPECT_EQ(grid.GetItemText(0, 0), QString::fromLatin1(row.heading)) << row.heading;
        EXPECT_EQ(grid.GetItemText(1, row.column), QStringLiteral("1")) << row.heading;
        // The cells before the first stay empty; no days of November are shown in them.
        for (int column = 0; column < row.column; ++column)
            EXPECT_EQ(grid.GetItemText(1, column), QString()) << row.heading << " column " << column;
        // The second row starts where the first week ends.
        EXPECT_EQ(grid.GetItemText(2, 0), QString::number(8 - row.column)) << row.heading;
        EXPECT_EQ(dialog->SelectedDay(), 1) << "today";
        EXPECT_EQ(dialog->MonthTitle()->text(), QStringLiteral("December 2026")) << row.heading;
    }
}

TEST_F(CalendarDialogTest, ScrollingStopsAtTheEndsAndKeepsTheDayInTheMonth)
{
    const std::unique_ptr<CCalendarDlg> dialog = Open();
    // A position counts months from January 1900, which is 1900 * 12 + 1 - 22801 = 0. December
    // 2026 is 1523, and December 2199 is 3599, the last one.
    EXPECT_EQ(dialog->MonthPosition(), 2026 * 12 + 12 - 22801);
    EXPECT_EQ(dialog->MonthBar()->value(), dialog->MonthPosition());
    dialog->OnScroll(SB_TOP);
    EXPECT_EQ(dialog->ShownYear(), 1900);
    dialog->OnScroll(SB_LINEUP);
    EXPECT_EQ(dialog->MonthPosition(), 0);
    dialog->OnScroll(SB_BOTTOM);
    EXPECT_EQ(dialog->ShownYear(), 2199);
    EXPECT_EQ(dialog->ShownMonth(), 12);
    dialog->OnScroll(SB_LINEDOWN);
    EXPECT_EQ(dialog->MonthPosition(), 3599);
    // From December 2199 a page up lands in 2198, so a page is at least twelve months.
    dialog->OnScroll(SB_PAGEUP);
    EXPECT_EQ(dialog->ShownYear(), 2198);
    // Moving the bar itself must change the month just as OnScroll does.
    dialog->MonthBar()->setValue(2026 * 12 + 5 - 22801); // May 2026
    EXPECT_EQ(dialog->ShownMonth(), 5);
    Click(*dialog, 31);
    EXPECT_EQ(dialog->SelectedDay(), 31);
    // June has no 31st, so the selected day is drawn back to the 30th instead of running into
    // July.
    dialog->OnScroll(SB_LINEDOWN);
    EXPECT_EQ(dialog->ShownMonth(), 6);
    EXPECT_EQ(dialog->SelectedDay(), 30);
    dialog->GoToTodayButton()->click();
    EXPECT_EQ(dialog->MonthPosition(), 2026 * 12 + 12 - 22801);
    EXPECT_EQ(dialog->SelectedDays(), std::vector<int>{1});
}

TEST_F(CalendarDialogTest, SelectedDaysTakeHoursOfTheirOwnOrAreDaysOff)
{
    const std::unique_ptr<CCalendarDlg> dialog = Open();
    // A plain click replaces the selection, which held today, the 1st. The Ctrl click then adds to
    // it, so the buttons below act on both days.
    Click(*dialog, 2);
    Click(*dialog, 3, GridKeyCtrl);
    EXPECT_EQ(dialog->SelectedDays(), (std::vector<int>{2, 3}));
    EXPECT_EQ(Colour(*dialog, 2), kNormalDay);

    dialog->SetNonWorkingButton()->click();
    EXPECT_EQ(dialog->Calendar().GetDayStatus(2026, 12, 2), int(CCalendar::DayOffByException));
    EXPECT_EQ(dialog->Calendar().GetDayStatus(2026, 12, 3), int(CCalendar::DayOffByException));
    EXPECT_EQ(Colour(*dialog, 3), kDayOff);
    EXPECT_EQ(dialog->DayHoursEdit(0)->text(), QString());

    dialog->ResetToNormalButton()->click();
    EXPECT_EQ(dialog->Calendar().GetDayStatus(2026, 12, 2), int(CCalendar::NormalHours));
    EXPECT_EQ(Colour(*dialog, 2), kNormalDay);

    // The arrow keys pick the next day.
    Click(*dialog, 9);
    // The key event is sent straight to the grid and is handled before sendEvent returns, so the
    // selection can be checked at once.
    dialog->MonthGrid()->setFocus();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(dialog->MonthGrid(), &right);
    EXPECT_EQ(dialog->SelectedDay(), 10);

    // Hours typed for the day go to it when another day is picked.
    Click(*dialog, 4);
    // The four fields are two pairs of start and finish. Clearing the second pair leaves one
    // stretch, stored in minutes after midnight: 7 * 60 = 420 to 11 * 60 = 660.
    Type(dialog->DayHoursEdit(0), QStringLiteral("07:00"));
    Type(dialog->DayHoursEdit(1), QStringLiteral("11:00"));
    Type(dialog->DayHoursEdit(2), QString());
    Type(dialog->DayHoursEdit(3), QString());
    Click(*dialog, 7);
    EXPECT_EQ(dialog->Calendar().GetDayHours(2026, 12, 4), (WorkingHours{420, 660}));
    EXPECT_EQ(dialog->Calendar().GetDayStatus(2026, 12, 4), int(CCalendar::OwnHoursByException));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CalendarDialogTest, RefusedHoursKeepTheDialogOpenOnTheirGroup)
{
    const struct
    {
        const char* name;
        bool normal;
        const char* times[4];
        const char* message;
    } cases[] = {
        {"normal hours out of order", true, {"08:00", "12:00", "13:00", "12:30"}, "Bad Normal Working Hours"},
        {"normal hours not a time", true, {"8 o'clock", "12:00", "", ""}, "Bad Normal Working Hours"},
        {"a finish without a start", true, {"", "12:00", "", ""}, "Bad Normal Working Hours"},
        {"day hours without the last finish", false, {"10:00", "11:00", "10:30", ""}, "Bad Working Hours"},
    };
    for (const auto& row : cases) {
        const CCalendar calendar;
        const std::unique_ptr<CCalendarDlg> dialog = Open(calendar);
        Click(*dialog, 8);
        // All four fields belong to one group, so passing through half-entered hours raises no
        // refusal before accept().
        for (int n = 0; n < 4; ++n)
            Type(row.normal ? dialog->NormalHoursEdit(n) : dialog->DayHoursEdit(n),
                 QString::fromLatin1(row.times[n]));
        // Cleared so that the message found afterwards can come from accept() alone.
        ui.messages.clear();
        dialog->accept();
        ASSERT_FALSE(ui.messages.empty()) << row.name;
        EXPECT_EQ(ui.LastMessage(), QString::fromLatin1(row.message)) << row.name;
        EXPECT_TRUE(dialog->isVisible()) << row.name;
        // The focus goes to the first field of the group, whichever one is wrong. In the first
        // case the finish of 12:30 before the start of 13:00 is in the fourth field.
        EXPECT_EQ(dialog->focusWidget(), row.normal ? dialog->NormalHoursEdit(0) : dialog->DayHoursEdit(0))
            << row.name;
        EXPECT_TRUE(dialog->Calendar() == calendar) << row.name << ": nothing of the group was taken";
    }
}

TEST_F(CalendarDialogTest, LeavingAGroupOfHoursChecksIt)
{
    const std::unique_ptr<CCalendarDlg> dialog = Open();
    Type(dialog->NormalHoursEdit(0), QStringLiteral("09:00"));
    dialog->NormalHoursEdit(1)->setFocus(); // within the group: not yet
    EXPECT_TRUE(ui.messages.empty());
    Type(dialog->NormalHoursEdit(1), QStringLiteral("08:00"));
    // Moving to the grid leaves the group, and 09:00 to 08:00 is refused. The focus is then put
    // back, so the user cannot go on with bad hours.
    dialog->MonthGrid()->setFocus();
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Bad Normal Working Hours"));
    EXPECT_EQ(dialog->focusWidget(), dialog->NormalHoursEdit(0));
    // While refused, the month does not move.
    const int position = dialog->MonthPosition();
    EXPECT_FALSE(dialog->OnScroll(SB_LINEDOWN));
    EXPECT_EQ(dialog->MonthPosition(), position);
    // At this moment 17:00 is still followed by the old second pair. That is tolerated because the
    // focus stays within the group until both fields are cleared. The result is 9 * 60 = 540 to 17
    // * 60 = 1020.
    Type(dialog->NormalHoursEdit(1), QStringLiteral("17:00"));
    Type(dialog->NormalHoursEdit(2), QString());
    Type(dialog->NormalHoursEdit(3), QString());
    dialog->MonthGrid()->setFocus();
    EXPECT_EQ(dialog->Calendar().GetNormalHours(), (WorkingHours{540, 1020}));
}

TEST_F(CalendarDialogTest, WorkingDaysFollowTheirBoxesAndOneMustWork)
{
    const std::unique_ptr<CCalendarDlg> dialog = Open();
    // The boxes count from Sunday as 0, so 1 is Monday and 6 is Saturday. The first day of the
    // week in the format counts differently, with Monday as 0 and Sunday as 6.
    EXPECT_TRUE(dialog->WorkingDayBox(1)->isChecked());
    EXPECT_FALSE(dialog->WorkingDayBox(6)->isChecked());
    dialog->WorkingDayBox(6)->click();
    // A day newly ticked takes over the normal hours.
    EXPECT_EQ(dialog->Calendar().GetDayOfWeekHours(6), dialog->Calendar().GetNormalHours());
    EXPECT_EQ(Colour(*dialog, 5), kNormalDay) << "Saturday 5 December works";
    for (int weekday = 0; weekday < 7; ++weekday)
        if (dialog->WorkingDayBox(weekday)->isChecked())
            dialog->WorkingDayBox(weekday)->click();
    dialog->accept();
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("You must choose at least one working day."));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->focusWidget(), dialog->WorkingDayBox(1)) << "Monday";
    dialog->WorkingDayBox(3)->click();
    dialog->accept();
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
}

TEST_F(CalendarDialogTest, SetAsDefaultWritesTheUsersOwnDefault)
{
    const std::unique_ptr<CCalendarDlg> dialog = Open();
    dialog->WorkingDayBox(6)->click();
    dialog->SetAsDefaultButton()->click();
    EXPECT_TRUE(ui.messages.empty());
    const QString users = GetUserDataFolder();
    EXPECT_TRUE(users.startsWith(settings.path()));
    EXPECT_TRUE(QFile::exists(GetDefaultCalendarPath(users)));
    EXPECT_FALSE(QFile::exists(GetDefaultCalendarPath(programFolder.path()))) << "the program's folder stays";
    EXPECT_EQ(FindDefaultCalendarFolder(programFolder.path()), users);

    // The box is cleared first, so that finding it ticked after the reset proves that the saved
    // default was read again.
    dialog->WorkingDayBox(6)->click();
    dialog->ResetButton()->click();
    EXPECT_TRUE(dialog->WorkingDayBox(6)->isChecked()) << "the user's default again";
    EXPECT_FALSE(dialog->Calendar().GetDayOfWeekHours(6).empty());
}

TEST_F(CalendarDialogTest, ADefaultThatCannotBeWrittenSaysSo)
{
    // The user's settings folder is taken by a file.
    QTemporaryDir blocked;
    // Opening the file for writing creates it under the name the settings folder needs, so that
    // folder cannot be made.
    QFile file(QDir(blocked.path()).filePath(QStringLiteral("Quorvane")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // This root takes the place of the fixture's until the test ends. It is declared after the
    // blocked folder and so is released before that folder is deleted.
    const CScopedRegistryRoot elsewhere(blocked.path());
    const std::unique_ptr<CCalendarDlg> dialog = Open();
    EXPECT_FALSE(dialog->SetAsDefault());
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Unable to save default calendar."));
}

TEST_F(CalendarDialogTest, Screenshot)
{
    CCalendar calendar;
    // Empty hours make the days of the range days off. The hours given for the 31st, 480 to 720,
    // are 08:00 to 12:00 and get a colour of their own.
    calendar.SetExceptionRange(COleDateTime(2026, 12, 24), COleDateTime(2026, 12, 25), WorkingHours());
    calendar.SetExceptionRange(COleDateTime(2026, 12, 31), COleDateTime(), WorkingHours{480, 720});
    const std::unique_ptr<CCalendarDlg> dialog = Open(calendar);
    const QImage shot = dialog->grab().toImage();
    shot.save(QStringLiteral("tessival-calendar-dialog.png")); // beside the tests, under build/, to look at
    // The month stands left of the hours; the days off of Christmas are rose.
    EXPECT_LT(dialog->MonthGrid()->geometry().right(),
              dialog->NormalHoursEdit(0)->mapTo(dialog.get(), QPoint()).x());
    int row = 0, column = 0;
    ASSERT_TRUE(dialog->CellOfDay(25, row, column));
    QRect cell;
    ASSERT_TRUE(dialog->MonthGrid()->GetCellRect(row, column, cell));
    // The cell rectangle is relative to the grid's viewport, so it is mapped to the dialog, whose
    // picture was taken. Three pixels in from the corner lies inside the cell's border. This
    // checks what is painted, where Colour() checks what the cell holds.
    const QPoint inCell = dialog->MonthGrid()->viewport()->mapTo(dialog.get(), cell.topLeft() + QPoint(3, 3));
    EXPECT_EQ(QColor(shot.pixel(inCell)), QColor(255, 228, 225));
    EXPECT_EQ(Colour(*dialog, 31), GridRgb(255, 215, 0)) << "hours of its own";
}

} // namespace
