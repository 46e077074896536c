#pragma once

#include "dialogs/base/DataDialog.h"
#include "grid/GridCtrl.h"
#include "model/calendar/Calendar.h"
#include "model/format/DateTimeFormat.h"

#include <QMetaObject>
#include <QString>

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

// "Calendar": a copy of a project's working-time calendar, edited in a
// month view. The normal hours (up to three shifts) and the weekdays that
// work them apply to every week; days picked in the month get hours of
// their own or become days off ("For selected days:"). The month shows its
// days in week rows from the first day of the week, each day coloured by
// its kind: normal hours pale yellow, hours of its own gold, a weekday's own
// hours yellow, a day off rose.
//
// Hours are checked when the focus leaves their group of six edits, and
// again on OK: "08:00 12:00 13:00 12:30" is refused with "Bad Normal
// Working Hours", the focus goes back to the group's first edit and
// nothing of the group reaches the calendar.
class CCalendarDlg : public CDataDialog, private IGridOwner
{
public:
    // The copy starts as calendar; format gives the times' texts, the
    // month's title, the day names and the first day of the week.
    // programFolder holds the default calendar the program comes with.
    CCalendarDlg(const CCalendar& calendar, const CDateTimeFormat& format, const QString& programFolder,
                 QWidget* parent = nullptr);
    ~CCalendarDlg() override;

    // The edited copy (after OK, what the caller takes back).
    const CCalendar& Calendar() const { return m_calendar; }
    // The day "Go to Today" and the opening show; the clock's by default.
    void SetToday(int year, int month, int day);

    // The month shown: year x 12 + month - 22801, 0 January 1900 to 3599
    // December 2199.
    int MonthPosition() const { return m_year * 12 + m_month - 22801; }
    int ShownYear() const { return m_year; }
    int ShownMonth() const { return m_month; }
    int SelectedDay() const { return m_day; }
    // The days of the shown month that are selected.
    std::vector<int> SelectedDays() const;

    // The controls, for the program and its tests.
    CGridCtrl* MonthGrid() const { return m_grid; }
    QScrollBar* MonthBar() const { return m_monthBar; }
    QLabel* MonthTitle() const { return m_title; }
    // The six times of the normal hours and of the selected days: shift 1
    // from, to, shift 2 from, to, shift 3 from, to.
    QLineEdit* NormalHoursEdit(int index) const { return m_normalEdits[std::size_t(index)]; }
    QLineEdit* DayHoursEdit(int index) const { return m_dayEdits[std::size_t(index)]; }
    // The check box of a weekday, 0 Sunday ... 6 Saturday.
    QCheckBox* WorkingDayBox(int weekday) const { return m_dayBoxes[std::size_t(weekday)]; }
    QPushButton* ResetToNormalButton() const { return m_resetToNormal; }
    QPushButton* SetNonWorkingButton() const { return m_setNonWorking; }
    QPushButton* GoToTodayButton() const { return m_goToToday; }
    QPushButton* SetAsDefaultButton() const { return m_setAsDefault; }
    QPushButton* ResetButton() const { return m_reset; }

    // Shows the month at a position (clamped to 0-3599), keeping the
    // selected day within it. A pending edit of hours is committed first;
    // false, the month unchanged, when it is refused.
    bool ShowMonth(int position);
    // A scroll of the month bar by its code (SB_LINEUP ... SB_BOTTOM).
    bool OnScroll(int code, int thumb = 0);
    // Selects one day of the shown month.
    bool SelectDay(int day);
    void GoToToday();
    void ResetToNormal();
    void SetToNonWorking();
    bool SetAsDefault();
    void ResetToDefault();

    // The grid's cell of a day of the shown month; false for a day outside it.
    bool CellOfDay(int day, int& row, int& column) const;
    // The day shown in a cell; 0 for an empty cell or the heading row.
    int DayInCell(int row, int column) const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Group { Normal, Day };

    long OnGridNotify(CGridCtrl& grid, int code, int row, int col) override;
    void OnFocusChanged(QWidget* old, QWidget* now);
    // Reads a group's six edits; false, with the message shown and the
    // focus on the group's first edit, when they are refused.
    bool CommitGroup(Group group);
    bool CommitPending();
    bool ReadTimes(const std::array<QLineEdit*, 6>& edits, WorkingHours& hours);
    void ShowTimes(const std::array<QLineEdit*, 6>& edits, const WorkingHours& hours);
    void OnWorkingDayClicked();
    void FillMonth();
    void SizeGrid();
    void ShowDayHours();
    void ShowWorkingDays();
    void TakeGridSelection();
    void SelectCells(const std::vector<int>& days);
    COleDateTime DateOf(int day) const;
    int FirstWeekday() const;

    CCalendar m_calendar;
    CDateTimeFormat m_format;
    QString m_programFolder;
    int m_year = 2000, m_month = 1, m_day = 1;
    int m_todayYear, m_todayMonth, m_todayDay;
    std::vector<int> m_selectedDays;
    bool m_normalPending = false;
    bool m_dayPending = false;
    bool m_filling = false;
    bool m_committing = false;
    QMetaObject::Connection m_focusWatch; // the application's focus changes

    CGridCtrl* m_grid;                         // child
    QLabel* m_title;                           // child
    QScrollBar* m_monthBar;                    // child
    std::array<QLineEdit*, 6> m_normalEdits{}; // children
    std::array<QLineEdit*, 6> m_dayEdits{};    // children
    std::array<QCheckBox*, 7> m_dayBoxes{};    // children, by weekday from Sunday
    QPushButton* m_resetToNormal;              // child
    QPushButton* m_setNonWorking;              // child
    QPushButton* m_goToToday;                  // child
    QPushButton* m_setAsDefault;               // child
    QPushButton* m_reset;                      // child
};
