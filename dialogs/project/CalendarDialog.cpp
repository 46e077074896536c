/*
 * Edits a private copy of a calendar through a month grid, two groups of shift times and seven
 * weekday boxes. Typed hours are marked pending and committed to the copy when the focus leaves
 * their group, before the month or the selected day changes, and on OK. The shown month, the
 * current day and the selected days are shared state: DateOf turns them into the dates that an
 * edit applies to. After a change the day's hours and the grid colours are reloaded from the copy.
 * Two flags, m_filling and m_committing, stop the dialog from reacting to its own updates.
 */
#include "dialogs/project/CalendarDialog.h"

#include "model/calendar/CalendarDates.h"
#include "model/format/DateTimeTemplates.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Positions count months from January 1900 as 0, so the last is 299 x 12 + 11.
constexpr int kLastMonthPosition = 3599; // December 2199
constexpr int kGridId = 1109;
// Both id tables are indexed like the edits: shift x 2, plus 1 for the end of the shift, so index
// 5 is the end of shift 3. Entry 0 is the control named when the whole group fails on OK.
constexpr int kNormalIds[6] = {1016, 1017, 1018, 1044, 1073, 1074};
constexpr int kDayIds[6] = {1019, 1020, 1021, 1045, 1075, 1076};
// The working-day boxes by weekday from Sunday.
constexpr int kWeekdayIds[7] = {1070, 1040, 1041, 1059, 1060, 1068, 1069};
const char* const kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

// The background of a day by its kind in the calendar.
GridColour DayColour(int status)
{
    switch (status) {
    case CCalendar::NormalHours:
        return GridRgb(255, 255, 224);
    case CCalendar::OwnHoursByException:
        return GridRgb(255, 215, 0);
    case CCalendar::WeekdayHours:
        return GridRgb(255, 255, 0);
    default:
        return GridRgb(255, 228, 225);
    }
}

} // namespace

CCalendarDlg::CCalendarDlg(const CCalendar& calendar, const CDateTimeFormat& format,
                           const QString& programFolder, QWidget* parent)
    : CDataDialog(parent), m_calendar(calendar), m_format(format), m_programFolder(programFolder)
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_todayYear = now.GetYear();
    m_todayMonth = now.GetMonth();
    m_todayDay = now.GetDay();

    setWindowTitle(QStringLiteral("Calendar"));
    auto* columns = new QHBoxLayout(this);

    // The month: its title, the days in week rows, the bar that moves it.
    auto* monthColumn = new QVBoxLayout;
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    monthColumn->addWidget(m_title);
    auto* monthRow = new QHBoxLayout;
    // Row 0 holds the day names and the other six hold weeks. Six are needed: a 31-day month that
    // begins in the last column spans 6 + 31 = 37 cells, more than five rows of seven.
    m_grid = new CGridCtrl(7, 7, 1, 0, this);
    m_grid->SetOwner(this, kGridId);
    m_grid->SetEditable(false);
    m_grid->SetRowResize(false);
    m_grid->SetColumnResize(false);
    m_grid->setMinimumSize(7 * 46, 7 * 28);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    monthRow->addWidget(m_grid, 1);
    // The viewport is watched rather than the grid, since its size is what the seven columns and
    // rows have to fill.
    m_grid->viewport()->installEventFilter(this);
    m_monthBar = new QScrollBar(Qt::Vertical, this);
    m_monthBar->setRange(0, kLastMonthPosition);
    m_monthBar->setPageStep(12);
    // The bar has already moved when this runs. If the typed hours are refused, the month stays,
    // so the bar is put back to it, with m_filling set so that this does not ask for another
    // month.
    QObject::connect(m_monthBar, &QScrollBar::valueChanged, this, [this](int position) {
        if (!m_filling && !ShowMonth(position)) {
            m_filling = true;
            m_monthBar->setValue(MonthPosition());
            m_filling = false;
        }
    });
    monthRow->addWidget(m_monthBar);
    monthColumn->addLayout(monthRow, 1);
    m_goToToday = new QPushButton(QStringLiteral("Go to &Today"), this);
    QObject::connect(m_goToToday, &QPushButton::clicked, this, [this] { GoToToday(); });
    monthColumn->addWidget(m_goToToday);
    columns->addLayout(monthColumn, 1);

    // Hours and days.
    auto* settings = new QVBoxLayout;
    const auto addHours = [this, settings](const QString& title, std::array<QLineEdit*, 6>& edits,
                                           const int(&ids)[6], bool& pending) {
        auto* box = new QGroupBox(title, this);
        auto* form = new QGridLayout(box);
        form->addWidget(new QLabel(QStringLiteral("From:"), box), 0, 1);
        form->addWidget(new QLabel(QStringLiteral("To:"), box), 0, 2);
        for (int shift = 0; shift < 3; ++shift) {
            form->addWidget(new QLabel(QStringLiteral("Shift %1:").arg(shift + 1), box), shift + 1, 0);
            for (int end = 0; end < 2; ++end) {
                const int index = shift * 2 + end;
                auto* edit = new QLineEdit(box);
                edit->setMaxLength(64);
                edits[std::size_t(index)] = edit;
                Bind(ids[index], edit);
                form->addWidget(edit, shift + 1, end + 1);
                // The inner capture refers to the member passed as pending, not to the parameter
                // itself, so it stays valid after addHours returns. textEdited fires for the
                // user's typing but not for setText, so filling the edits does not mark them as
                // pending.
                QObject::connect(edit, &QLineEdit::textEdited, this, [&pending] { pending = true; });
            }
        }
        settings->addWidget(box);
    };
    addHours(QStringLiteral("Normal working hours:"), m_normalEdits, kNormalIds, m_normalPending);
    addHours(QStringLiteral("For selected days:"), m_dayEdits, kDayIds, m_dayPending);
    auto* dayButtons = new QHBoxLayout;
    m_resetToNormal = new QPushButton(QStringLiteral("Reset to &Normal"), this);
    m_setNonWorking = new QPushButton(QStringLiteral("Set to Non-&Working"), this);
    QObject::connect(m_resetToNormal, &QPushButton::clicked, this, [this] { ResetToNormal(); });
    QObject::connect(m_setNonWorking, &QPushButton::clicked, this, [this] { SetToNonWorking(); });
    dayButtons->addWidget(m_resetToNormal);
    dayButtons->addWidget(m_setNonWorking);
    settings->addLayout(dayButtons);

    auto* week = new QGroupBox(QStringLiteral("Working days:"), this);
    auto* weekGrid = new QGridLayout(week);
    for (int n = 0; n < 7; ++n) {
        // The loop runs in display order while the boxes are stored from Sunday: n = 0 gives 1,
        // Monday, and n = 6 gives 0, Sunday.
        const int weekday = (n + 1) % 7; // Monday first, Sunday last
        auto* box = new QCheckBox(QString::fromLatin1(kWeekdayNames[weekday]), week);
        m_dayBoxes[std::size_t(weekday)] = box;
        Bind(kWeekdayIds[weekday], box);
        // Four rows to a column: Monday to Thursday on the left, Friday to Sunday on the right.
        weekGrid->addWidget(box, n % 4, n / 4);
        // clicked is used rather than toggled because ShowWorkingDays sets the boxes itself, and
        // that must not count as an edit of the calendar.
        QObject::connect(box, &QCheckBox::clicked, this, [this] { OnWorkingDayClicked(); });
    }
    settings->addWidget(week);

    auto* defaults = new QHBoxLayout;
    m_setAsDefault = new QPushButton(QStringLiteral("Set as &Default"), this);
    m_reset = new QPushButton(QStringLiteral("&Reset"), this);
    QObject::connect(m_setAsDefault, &QPushButton::clicked, this, [this] { SetAsDefault(); });
    QObject::connect(m_reset, &QPushButton::clicked, this, [this] { ResetToDefault(); });
    defaults->addWidget(m_setAsDefault);
    defaults->addWidget(m_reset);
    settings->addLayout(defaults);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    settings->addWidget(buttons);
    columns->addLayout(settings);
    // Without this, Enter in an edit could press one of these buttons instead of OK.
    for (QPushButton* button : {m_resetToNormal, m_setNonWorking, m_goToToday, m_setAsDefault, m_reset})
        button->setAutoDefault(false);

    // The signal comes from the application and covers all its windows. The connection is kept so
    // that the destructor can cut it before the child controls are deleted.
    m_focusWatch = QObject::connect(qApp, &QApplication::focusChanged, this,
                                    [this](QWidget* old, QWidget* now) { OnFocusChanged(old, now); });
}

CCalendarDlg::~CCalendarDlg()
{
    // The controls go after this part of the dialog: neither the focus
    // moving off them nor the grid may reach it any more.
    QObject::disconnect(m_focusWatch);
    m_grid->SetOwner(nullptr, kGridId);
}

void CCalendarDlg::SetToday(int year, int month, int day)
{
    // Only the stored date changes; the month shown follows at the next GoToToday.
    m_todayYear = year;
    m_todayMonth = month;
    m_todayDay = day;
}

void CCalendarDlg::OnInitDialog()
{
    // The exchange fills the edits and clears both pending flags. GoToToday then draws the grid,
    // which the exchange does not touch.
    LoadData();
    GoToToday();
}

void CCalendarDlg::DoDataExchange(CDataExchange& dx)
{
    if (!dx.m_bSaveAndValidate) {
        ShowTimes(m_normalEdits, m_calendar.GetNormalHours());
        m_normalPending = false;
        ShowWorkingDays();
        ShowDayHours();
        return;
    }
    // OK: what is typed must stand, and some day of the week must work.
    if (!CommitGroup(Group::Normal)) {
        dx.Fail(kNormalIds[0]);
        return;
    }
    // The day group is committed only if something was typed. A commit writes an exception for
    // every selected day, so an untouched group would otherwise give those days hours of their
    // own. The normal hours are checked either way.
    if (m_dayPending && !CommitGroup(Group::Day)) {
        dx.Fail(kDayIds[0]);
        return;
    }
    if (std::none_of(m_dayBoxes.begin(), m_dayBoxes.end(),
                     [](const QCheckBox* box) { return box->isChecked(); })) {
        AfxMessageBox(QStringLiteral("You must choose at least one working day."), MB::OK | MB::ICONWARNING);
        dx.Fail(kWeekdayIds[1]);
    }
}

void CCalendarDlg::ShowTimes(const std::array<QLineEdit*, 6>& edits, const WorkingHours& hours)
{
    // A local exchange in the direction of the window lets the format write the text, with each
    // edit in turn offered as control 0.
    CDataExchange dx(false);
    for (std::size_t n = 0; n < edits.size(); ++n) {
        // Hours are a flat list of minutes, from and to by turns: 480, 720, 780, 1020 fill the
        // first four edits with 8:00, 12:00, 13:00 and 17:00. Edits beyond the list get a null
        // time.
        COleDateTime time = n < hours.size() ? MinutesToTime(hours[n]) : COleDateTime::Null();
        if (n < hours.size() && hours[n] == WorkHours::kMinutesPerDay)
            time.m_dt = 1.0; // the end of the day reads as 24:00
        CWidgetText text(edits[n]);
        dx.AddControl(0, &text);
        m_format.DDX_Time(dx, 0, time, true);
    }
}

bool CCalendarDlg::ReadTimes(const std::array<QLineEdit*, 6>& edits, WorkingHours& hours)
{
    std::array<COleDateTime, 6> times;
    for (std::size_t n = 0; n < edits.size(); ++n) {
        CWidgetText text(edits[n]);
        // The first text that is no time ends the reading. The caller passes a local copy of the
        // hours, so a refusal here does not reach the calendar.
        if (!m_format.ReadTimeFromWindow(text, times[n], true))
            return false;
    }
    return ReadHours(hours, times) && WorkHours::IsValid(hours);
}

bool CCalendarDlg::CommitGroup(Group group)
{
    // A commit is refused while the message of an earlier one is still up.
    if (m_committing)
        return false;
    const bool normal = group == Group::Normal;
    const std::array<QLineEdit*, 6>& edits = normal ? m_normalEdits : m_dayEdits;
    WorkingHours hours = normal ? m_calendar.GetNormalHours() : WorkingHours();
    bool accepted = ReadTimes(edits, hours);
    if (accepted && normal) {
        accepted = m_calendar.SetNormalHours(hours);
    } else if (accepted) {
        // Check first, so that a refusal leaves every day as it was.
        for (int day : m_selectedDays)
            accepted = accepted && m_calendar.SetExceptionRange(DateOf(day), DateOf(day), hours);
    }
    if (!accepted) {
        // The message box and FocusControl both move the focus. The flag makes OnFocusChanged
        // ignore that; otherwise the same bad hours could be committed again and the message
        // repeated. The pending flag stays set, so the text is checked again at the next commit.
        m_committing = true;
        AfxMessageBox(normal ? QStringLiteral("Bad Normal Working Hours")
                             : QStringLiteral("Bad Working Hours"),
                      MB::OK | MB::ICONWARNING);
        FocusControl(edits[0]);
        m_committing = false;
        return false;
    }
    (normal ? m_normalPending : m_dayPending) = false;
    // The day's hours may follow the normal ones, unless they are being typed.
    if (normal && !m_dayPending)
        ShowDayHours();
    // Changed hours can change the kind of a day, and with it the colour of its cell.
    FillMonth();
    return true;
}

bool CCalendarDlg::CommitPending()
{
    // The normal hours go first. If they are refused, the day group is not tried, so one message
    // is shown at a time.
    if (m_normalPending && !CommitGroup(Group::Normal))
        return false;
    return !m_dayPending || CommitGroup(Group::Day);
}

void CCalendarDlg::OnFocusChanged(QWidget* old, QWidget* now)
{
    if (m_committing || old == nullptr || !isAncestorOf(old))
        return;
    const auto inGroup = [](const std::array<QLineEdit*, 6>& edits, const QWidget* widget) {
        return std::find(edits.begin(), edits.end(), widget) != edits.end();
    };
    // Leaving a group of hours for a control outside it (another window,
    // such as a message box, is not leaving).
    if (now == nullptr || !isAncestorOf(now))
        return;
    // Moving between two edits of one group does not commit, so a shift can be half typed while
    // the user goes from its start to its end.
    if (m_normalPending && inGroup(m_normalEdits, old) && !inGroup(m_normalEdits, now))
        CommitGroup(Group::Normal);
    else if (m_dayPending && inGroup(m_dayEdits, old) && !inGroup(m_dayEdits, now))
        CommitGroup(Group::Day);
}

int CCalendarDlg::FirstWeekday() const
{
    // Monday is 0 in the format and 1 here; Sunday, 6 in the format, becomes 0.
    return (m_format.m_firstDayOfWeek + 1) % 7; // the format counts from Monday
}

COleDateTime CCalendarDlg::DateOf(int day) const
{
    return COleDateTime(m_year, m_month, day);
}

int CCalendarDlg::DayInCell(int row, int column) const
{
    // The heading row, and any row number below it, has no day.
    if (row < 1)
        return 0;
    // Before "::" the name MonthGrid means the scope with the month arithmetic, although this
    // class has a method of the same name: functions are ignored in that lookup.
    return MonthGrid::DayAt(row, column, FirstWeekday(), DayOfWeek(m_year, m_month, 1),
                            DaysInMonth(m_year, m_month));
}

bool CCalendarDlg::CellOfDay(int day, int& row, int& column) const
{
    if (day < 1 || day > DaysInMonth(m_year, m_month))
        return false;
    MonthGrid::CellOf(day, FirstWeekday(), DayOfWeek(m_year, m_month, 1), row, column);
    return true;
}

std::vector<int> CCalendarDlg::SelectedDays() const
{
    return m_selectedDays;
}

bool CCalendarDlg::ShowMonth(int position)
{
    position = std::clamp(position, 0, kLastMonthPosition);
    // Hours being typed belong to the month they were typed for.
    if (!CommitPending())
        return false;
    // Position 1205 is 1205 / 12 + 1900 = 2000 and 1205 % 12 + 1 = 6, June 2000. MonthPosition is
    // the inverse.
    m_year = position / 12 + 1900;
    m_month = position % 12 + 1;
    // Going from 31 January to February leaves day 28 or 29, and a later month keeps that lower
    // day.
    m_day = std::min(m_day, DaysInMonth(m_year, m_month));
    // When the call did not come from the bar, moving it emits valueChanged, which would start
    // ShowMonth again.
    m_filling = true;
    m_monthBar->setValue(position);
    m_filling = false;
    m_title->setText(m_format.FormatDateTime(DateOf(1), DateTimeCodes::MonthYear));
    FillMonth();
    SelectCells({m_day});
    TakeGridSelection();
    return true;
}

bool CCalendarDlg::OnScroll(int code, int thumb)
{
    const int now = MonthPosition();
    switch (code) {
    case SB_LINEUP:
        return ShowMonth(now - 1);
    case SB_LINEDOWN:
        return ShowMonth(now + 1);
    case SB_PAGEUP:
        // A page is a year. Steps past either end need no check here, since ShowMonth clamps the
        // position.
        return ShowMonth(now - 12);
    case SB_PAGEDOWN:
        return ShowMonth(now + 12);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return ShowMonth(thumb);
    case SB_TOP:
        return ShowMonth(0);
    case SB_BOTTOM:
        return ShowMonth(kLastMonthPosition);
    default:
        return false;
    }
}

void CCalendarDlg::FillMonth()
{
    const int first = FirstWeekday();
    for (int column = 0; column < 7; ++column) {
        const int weekday = (first + column) % 7;
        // Day names are stored from Monday while weekday counts from Sunday: 0 takes name 6 and 1
        // takes name 0.
        m_grid->SetItemText(0, column, m_format.m_shortDayNames[std::size_t((weekday + 6) % 7)]);
    }
    for (int row = 1; row < 7; ++row)
        for (int column = 0; column < 7; ++column) {
            const int day = DayInCell(row, column);
            m_grid->SetItemText(row, column, day > 0 ? QString::number(day) : QString());
            m_grid->SetItemBkColour(row, column,
                                    day > 0 ? DayColour(m_calendar.GetDayStatus(m_year, m_month, day))
                                            : GridRgb(255, 255, 255));
        }
    m_grid->Refresh();
}

void CCalendarDlg::SelectCells(const std::vector<int>& days)
{
    // Selecting cells may report back to OnGridNotify, which would take over a half-made
    // selection. The flag is not a counter: it is off after this call, whatever it was before.
    m_filling = true;
    m_grid->ResetSelectedRange();
    int row = 0, column = 0;
    for (int day : days)
        if (CellOfDay(day, row, column)) {
            m_grid->SetSelectedRange(row, column, row, column, true);
            // With several days the last one ends up with the focus cell.
            m_grid->SetFocusCell(row, column);
        }
    m_filling = false;
}

// Copies the grid's selection into m_selectedDays and picks the current day, whose hours are then
// shown. Days are collected row by row. Showing the hours overwrites the day edits, so callers
// commit pending hours first.
void CCalendarDlg::TakeGridSelection()
{
    std::vector<int> days;
    for (int row = 1; row < 7; ++row)
        for (int column = 0; column < 7; ++column) {
            const int day = DayInCell(row, column);
            if (day > 0 && m_grid->IsCellSelected(row, column))
                days.push_back(day);
        }
    // The focus cell decides the current day. If it is empty or a heading, the first selected day
    // is taken, and with nothing selected the current day stays.
    const CellId focus = m_grid->GetFocusCell();
    const int focusDay = DayInCell(focus.row, focus.col);
    if (focusDay > 0)
        m_day = focusDay;
    else if (!days.empty())
        m_day = days.front();
    // The list is kept from being empty, so that hours typed next have a day to go to.
    if (days.empty())
        days.push_back(m_day);
    m_selectedDays = days;
    ShowDayHours();
}

bool CCalendarDlg::SelectDay(int day)
{
    // The commit is tried last, so a day outside the month is turned down without touching the
    // typed hours.
    if (day < 1 || day > DaysInMonth(m_year, m_month) || !CommitPending())
        return false;
    m_day = day;
    SelectCells({day});
    TakeGridSelection();
    return true;
}

long CCalendarDlg::OnGridNotify(CGridCtrl&, int code, int, int)
{
    // A click reports the new selection, the arrow keys the new focus cell.
    if (m_filling || (code != GridNotifySelChanged && code != GridNotifyFocusChanged))
        return 0;
    // Hours typed for the days selected before go to those days; while
    // they are refused the selection stays with them.
    if (!CommitPending()) {
        // m_selectedDays still holds the old selection, because TakeGridSelection has not run.
        SelectCells(m_selectedDays);
        return 0;
    }
    TakeGridSelection();
    return 0;
}

void CCalendarDlg::ShowDayHours()
{
    // With several days selected the edits show the hours of the current day alone, yet a commit
    // writes them to all of the selected days. Text still being typed is replaced and no longer
    // pending.
    ShowTimes(m_dayEdits, m_calendar.GetDayHours(m_year, m_month, m_day));
    m_dayPending = false;
}

void CCalendarDlg::ShowWorkingDays()
{
    for (int weekday = 0; weekday < 7; ++weekday)
        m_dayBoxes[std::size_t(weekday)]->setChecked(!m_calendar.GetDayOfWeekHours(weekday).empty());
}

void CCalendarDlg::OnWorkingDayClicked()
{
    // Every box is compared with the calendar and the ones that agree are skipped, so a weekday
    // with hours of its own keeps them when another box is clicked. A newly ticked weekday starts
    // with the normal hours.
    for (int weekday = 0; weekday < 7; ++weekday) {
        const bool working = m_dayBoxes[std::size_t(weekday)]->isChecked();
        if (working == !m_calendar.GetDayOfWeekHours(weekday).empty())
            continue;
        m_calendar.SetDayOfWeekHours(weekday, working ? m_calendar.GetNormalHours() : WorkingHours());
    }
    ShowDayHours();
    FillMonth();
}

void CCalendarDlg::GoToToday()
{
    m_day = m_todayDay;
    // For June 2000 the position is 24000 + 6 - 22801 = 1205.
    if (ShowMonth(m_todayYear * 12 + m_todayMonth - 22801))
        SelectDay(m_todayDay);
}

void CCalendarDlg::ResetToNormal()
{
    // Each day gets the hours of its own weekday, not the normal hours as such, so a Sunday that
    // does not work stays a day off.
    for (int day : m_selectedDays) {
        const COleDateTime date = DateOf(day);
        m_calendar.SetExceptionRange(date, date,
                                     m_calendar.GetDayOfWeekHours(DayOfWeek(m_year, m_month, day)));
    }
    ShowDayHours();
    FillMonth();
}

void CCalendarDlg::SetToNonWorking()
{
    // Empty working hours stand for a day off.
    for (int day : m_selectedDays)
        m_calendar.SetExceptionRange(DateOf(day), DateOf(day), WorkingHours());
    ShowDayHours();
    ShowWorkingDays();
    FillMonth();
}

bool CCalendarDlg::SetAsDefault()
{
    // Typed hours are committed first so that the saved default includes them. A refusal has
    // already shown its message; the one below is for a failed save. The default is saved at once
    // and does not wait for OK.
    if (!CommitPending())
        return false;
    if (SaveUsersDefaultCalendar(m_calendar))
        return true;
    AfxMessageBox(QStringLiteral("Unable to save default calendar."), MB::OK | MB::ICONWARNING);
    return false;
}

void CCalendarDlg::ResetToDefault()
{
    // Only the dialog's copy is replaced, so Cancel still drops it. LoadData refreshes the edits
    // and discards pending typing; the grid has to be refilled separately.
    m_calendar.LoadDefault(FindDefaultCalendarFolder(m_programFolder));
    LoadData();
    FillMonth();
}

void CCalendarDlg::SizeGrid()
{
    // Seven equal columns and rows; the last take what is left over.
    const QSize area = m_grid->viewport()->size();
    // A width of 330 gives six columns of 47 and a last one of 48. The minimum of 1 covers a
    // viewport with fewer than seven pixels.
    const int width = std::max(1, area.width() / 7), height = std::max(1, area.height() / 7);
    for (int n = 0; n < 7; ++n) {
        m_grid->SetColumnWidth(n, n < 6 ? width : std::max(1, area.width() - 6 * width));
        m_grid->SetRowHeight(n, n < 6 ? height : std::max(1, area.height() - 6 * height));
    }
    m_grid->Refresh();
}

bool CCalendarDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        SizeGrid();
    // The resize is only observed; the event goes on to the base class and the viewport.
    return CDataDialog::eventFilter(watched, event);
}
