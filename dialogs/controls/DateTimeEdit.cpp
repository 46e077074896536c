/*
 * Edits a date as text in the locale's short format, with a calendar that drops down from a
 * button. The line edit handles the keys and reports through callbacks; the control passes changes
 * on as a parsed date. The text is the only stored value: Date() parses it afresh on each call.
 * While the calendar is open, the earlier text is kept so that it can be put back. Closing goes
 * through the popup's hide event, which clears the pointers to it and sends the close-up.
 */
#include "dialogs/controls/DateTimeEdit.h"

#include "model/format/DateTimeFormat.h"
#include "platform/DateOrder.h"
#include "platform/LocaleInfo.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHideEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The fields of a date pattern: runs of one letter ("dd", "MM", "yyyy").
QStringList DatePatternFields(const QString& pattern)
{
    QStringList fields;
    for (qsizetype i = 0; i < pattern.size();) {
        if (!pattern[i].isLetter()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        // A change of letter ends a field even without a separator: "ddMM" gives "dd" and "MM".
        while (end < pattern.size() && pattern[end] == pattern[i])
            ++end;
        fields.append(pattern.mid(i, end - i));
        i = end;
    }
    return fields;
}

// The defaults are those of a month, which DateFieldRange returns for any letter other than d and
// y.
struct SDateFieldRange
{
    int low = 1;
    int high = 12;
    int digits = 0; // written with this many digits; 0: no leading zeros
};

// The field must not be empty, as its first letter is read. "MM" gives 1 to 12 in two digits,
// "yyyy" 0 to 9999 in four. A day runs to 31 whatever the month, since only the one field is known
// here.
SDateFieldRange DateFieldRange(const QString& field)
{
    const QChar letter = field[0].toLower();
    const qsizetype length = field.size();
    SDateFieldRange range;
    if (letter == QLatin1Char('d')) {
        range = {1, 31, 0};
    } else if (letter == QLatin1Char('y')) {
        range = length == 1   ? SDateFieldRange{0, 9, 0}
                : length == 2 ? SDateFieldRange{0, 99, 0}
                              : SDateFieldRange{0, 9999, 4};
    }
    if (length == 2)
        range.digits = 2;
    return range;
}

// The drop-down window: Escape closes it and puts the text back.
class CDateDropDownWnd : public QWidget
{
public:
    explicit CDateDropDownWnd(QWidget* owner) : QWidget(owner, Qt::Popup) {}
    std::function<void()> onEscape;
    // However it closes: Escape, a choice, a click outside or the program
    // losing the focus.
    std::function<void()> onHidden;

protected:
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        if (onHidden)
            onHidden();
        // Deletion waits for the event loop, because the window is still handling its own event
        // here.
        deleteLater();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && onEscape) {
            onEscape();
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

} // namespace

// Reads the locale on each call. Only the first character of the separator is used, and "/" stands
// in for an empty one. Day, month, year with leading zeros, a four-digit year and "." give the
// pattern "dd.MM.yyyy".
SShortDateFormat SShortDateFormat::FromLocale()
{
    SShortDateFormat format;
    const QString separator = GetLocaleString(0, LocaleItem::DateSeparator, QStringLiteral("/"));
    format.separator = separator.isEmpty() ? QLatin1Char('/') : separator[0];
    const QString day =
        GetLocaleInt(0, LocaleItem::DayLeadingZero, 0) != 0 ? QStringLiteral("dd") : QStringLiteral("d");
    const QString month =
        GetLocaleInt(0, LocaleItem::MonthLeadingZero, 0) != 0 ? QStringLiteral("MM") : QStringLiteral("M");
    const QString year =
        GetLocaleInt(0, LocaleItem::FourDigitYear, 0) != 0 ? QStringLiteral("yyyy") : QStringLiteral("yy");
    QStringList order;
    switch (GetLocaleDateOrder(0)) {
    case DateOrder::DayMonthYear:
        order = {day, month, year};
        break;
    case DateOrder::YearMonthDay:
        order = {year, month, day};
        break;
    case DateOrder::MonthDayYear:
        order = {month, day, year};
        break;
    }
    format.pattern = order.join(format.separator);
    return format;
}

// Steps the one field around the caret and wraps within its range, without carrying into its
// neighbours. With "dd.MM.yyyy", "31.12.2024", caret 1 and a step up, the field is "31"; 32
// exceeds 31 and becomes 1, so the text turns into "01.12.2024" with 0 and 2 as the selection. On
// false neither the text nor the selection is changed.
bool StepDateField(QString& text, int caret, int step, const SShortDateFormat& format, const QString& allowed,
                   int& selectStart, int& selectLength)
{
    // With a list of allowed characters, each of them that is not a digit separates fields;
    // without one only the locale's separator does.
    const auto isSeparator = [&format, &allowed](QChar c) {
        if (allowed.isEmpty())
            return c == format.separator;
        return allowed.contains(c) && !c.isDigit();
    };
    caret = std::clamp(caret, 0, int(text.size()));
    // A caret right behind a separator belongs to the field on its right, one right before it to
    // the field on its left.
    int start = caret;
    while (start > 0 && !isSeparator(text[start - 1]))
        --start;
    int end = caret;
    while (end < text.size() && !isSeparator(text[end]))
        ++end;
    // The number of separators before the field is its index in the pattern.
    int place = 0;
    for (int i = 0; i < start; ++i)
        place += isSeparator(text[i]) ? 1 : 0;
    // A text with more fields than the format: the extra ones step nothing.
    const QStringList fields = DatePatternFields(format.pattern);
    if (place >= fields.size())
        return false;
    const SDateFieldRange range = DateFieldRange(fields[place]);
    // Only the sign of `step` counts. An empty or unreadable field counts as 0, so for a day a
    // step up gives 1, and a step down gives -1, which wraps to 31.
    int value = text.mid(start, end - start).trimmed().toInt() + (step > 0 ? 1 : -1);
    if (value < range.low)
        value = range.high;
    else if (value > range.high)
        value = range.low;
    const QString written = range.digits > 0
                                ? QStringLiteral("%1").arg(value, range.digits, 10, QLatin1Char('0'))
                                : QString::number(value);
    text.replace(start, end - start, written);
    selectStart = start;
    selectLength = int(written.size());
    return true;
}

CLocaleEdit::CLocaleEdit(QWidget* parent) : QLineEdit(parent) {}

// Read-only also takes the edit out of Tab and click focus. The background is set to the
// application's base colour in both states.
void CLocaleEdit::SetReadOnlyLook(bool readOnly)
{
    m_readOnlyLook = readOnly;
    setReadOnly(readOnly);
    setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    setCursor(readOnly ? Qt::ArrowCursor : Qt::IBeamCursor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    setPalette(palette);
}

// An empty `allowed` stands for digits and the locale's separator. The list also decides where
// StepDateField splits the text, even with the filter off.
void CLocaleEdit::SetFilter(bool filter, const QString& allowed)
{
    m_filter = filter;
    m_allowed = allowed;
}

// The order of the tests matters: the owner gets Enter and Escape first, then come the drop-down
// keys, then stepping, and only what is left is filtered and typed.
void CLocaleEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) && onEnterOrEscape &&
        onEnterOrEscape(key == Qt::Key_Escape)) {
        event->accept();
        return;
    }
    // Tested before the plain arrows, as Alt+Down would otherwise step a field.
    if (key == Qt::Key_F4 ||
        ((key == Qt::Key_Up || key == Qt::Key_Down) && (event->modifiers() & Qt::AltModifier))) {
        if (onDropDown)
            onDropDown();
        return;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && m_spin && !isReadOnly()) {
        QString value = text();
        int start = 0;
        int length = 0;
        if (StepDateField(value, cursorPosition(), key == Qt::Key_Up ? 1 : -1, SShortDateFormat::FromLocale(),
                          m_allowed, start, length)) {
            setText(value);
            // The caret ends up behind the field but still in it, so pressing the arrow again
            // steps the same field.
            setSelection(start, length);
            // setText does not reach this callback by itself, so the change is reported here.
            if (onTextEdited)
                onTextEdited();
        }
        return;
    }
    const QString typed = event->text();
    // Only typed characters are filtered. Ctrl shortcuts and keys without printable text, such as
    // Backspace, go on to QLineEdit.
    const bool printable =
        !typed.isEmpty() && typed[0].isPrint() && !(event->modifiers() & Qt::ControlModifier);
    if (printable && m_filter && !isReadOnly()) {
        const QChar c = typed[0];
        const bool passes = m_allowed.isEmpty()
                                ? (c.isDigit() || c == SShortDateFormat::FromLocale().separator)
                                : m_allowed.contains(c);
        if (!passes) {
            QApplication::beep();
            return;
        }
    }
    // Comparing the text keeps caret moves and other keys that change nothing from being reported.
    const QString before = text();
    QLineEdit::keyPressEvent(event);
    if (text() != before && onTextEdited)
        onTextEdited();
}

CDateTimeEditCtrl::CDateTimeEditCtrl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    m_edit = new CLocaleEdit(this);
    m_edit->setObjectName(QStringLiteral("DateEdit"));
    m_edit->SetFilter(true);
    m_edit->SetSpin(true);
    setFocusProxy(m_edit);
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("DateDropButton"));
    m_button->setArrowType(Qt::DownArrow);
    m_button->setFocusPolicy(Qt::NoFocus); // the focus stays in the edit
    m_button->setAutoRaise(false);
    m_edit->onTextEdited = [this] { NotifyChange(); };
    m_edit->onDropDown = [this] { OpenDropDown(); };
    // Without a handler the result is false, so the key goes on to the line edit.
    m_edit->onEnterOrEscape = [this](bool escape) { return onEnterOrEscape && onEnterOrEscape(escape); };
    connect(m_button, &QToolButton::clicked, this, [this] {
        if (m_dropDown)
            CloseDropDown(false);
        else
            OpenDropDown();
    });
    // An edit 20 pixels high gives a minimum of 80 by 20 and a starting size of 120 by 20.
    const int height = m_edit->sizeHint().height();
    setMinimumSize(height * 4, height);
    resize(height * 6, height);
}

CDateTimeEditCtrl::~CDateTimeEditCtrl()
{
    if (m_dropDown) {
        // No close-up from a control that is going away.
        static_cast<CDateDropDownWnd*>(m_dropDown.data())->onHidden = nullptr;
        // As a child the popup would otherwise live until the base class destructor, when the
        // members of this class are already gone.
        delete m_dropDown.data();
    }
}

QString CDateTimeEditCtrl::Text() const
{
    return m_edit->text();
}

void CDateTimeEditCtrl::SetText(const QString& text)
{
    m_edit->setText(text);
}

// A blank text, one that cannot be parsed and one that parses to an invalid value all give an
// invalid QDate.
QDate CDateTimeEditCtrl::Date() const
{
    CDateTimeFormat format;
    format.LoadFromLocale(0, true);
    COleDateTime value;
    if (m_edit->text().trimmed().isEmpty() || !format.ParseDateTime(m_edit->text(), value, COleDateTime()) ||
        !value.IsValid())
        return {};
    return QDate(value.GetYear(), value.GetMonth(), value.GetDay());
}

// Setting a date from code sends no change notice; an invalid date empties the text.
void CDateTimeEditCtrl::SetDate(const QDate& date)
{
    m_edit->setText(date.isValid() ? FormatShortDate(date) : QString());
}

// Follows the locale's pattern field by field: 5 March 2024 gives "5/3/24" for "d/M/yy" and
// "05.03.2024" for "dd.MM.yyyy".
QString CDateTimeEditCtrl::FormatShortDate(const QDate& date)
{
    const SShortDateFormat format = SShortDateFormat::FromLocale();
    QStringList parts;
    for (const QString& field : DatePatternFields(format.pattern)) {
        const QChar letter = field[0].toLower();
        const int value = letter == QLatin1Char('d')   ? date.day()
                          : letter == QLatin1Char('m') ? date.month()
                          : field.size() <= 2          ? date.year() % 100
                                                       : date.year();
        const int digits = field.size() >= 2 ? int(field.size()) : 0;
        parts.append(digits > 0 ? QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'))
                                : QString::number(value));
    }
    return parts.join(format.separator);
}

void CDateTimeEditCtrl::SetReadOnly(bool readOnly)
{
    m_edit->SetReadOnlyLook(readOnly);
    // The button needs both a writable and an enabled control; changeEvent applies the same rule
    // when the enabled state changes.
    m_button->setEnabled(!readOnly && isEnabled());
}

QCalendarWidget* CDateTimeEditCtrl::DropDownCalendar() const
{
    return m_dropDown ? m_calendar : nullptr;
}

void CDateTimeEditCtrl::OpenDropDown()
{
    // A second opening while one is shown would overwrite the saved text and the popup pointer.
    if (m_dropDown || m_edit->isReadOnly() || !isEnabled())
        return;
    m_savedText = m_edit->text();
    // A pop-up window: a click outside it closes it, as does the program
    // losing the focus.
    auto* popup = new CDateDropDownWnd(this);
    popup->onEscape = [this] { CloseDropDown(true); };
    popup->setObjectName(QStringLiteral("DateDropDown"));
    m_calendar = new QCalendarWidget(popup);
    m_calendar->setObjectName(QStringLiteral("DateCalendar"));
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const int firstDay = GetLocaleInt(0, LocaleItem::FirstDayOfWeek, 6); // 0 Monday ... 6 Sunday
    // Qt counts Monday as 1 and Sunday as 7, so the locale's 0 to 6 moves up by one.
    m_calendar->setFirstDayOfWeek(static_cast<Qt::DayOfWeek>(firstDay + 1));
    const QDate current = Date();
    // Without a readable date the calendar starts at today, but the text stays as it is until a
    // day is chosen.
    m_calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_calendar);
    // Enter or a double click sends activated, a single click sends clicked; both take the date.
    connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate date) { OnCalendarChosen(date); });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate date) { OnCalendarChosen(date); });
    popup->onHidden = [this] {
        // Closed by a click outside or by the system: nothing is put back.
        m_dropDown = nullptr;
        m_calendar = nullptr;
        m_edit->setFocus();
        // Runs last, with the pointers already cleared, so a handler finds the drop-down closed.
        if (onCloseUp)
            onCloseUp();
    };
    // The program losing the focus puts the text back, as Escape does.
    connect(qApp, &QGuiApplication::applicationStateChanged, popup, [this](Qt::ApplicationState state) {
        // The popup is the context of this connection, which therefore ends with it. Between
        // hiding and deletion m_dropDown is null and CloseDropDown returns at once.
        if (state != Qt::ApplicationActive)
            CloseDropDown(true);
    });
    popup->adjustSize();
    // A popup is a window of its own, so the control's lower left corner is converted to screen
    // coordinates.
    popup->move(mapToGlobal(QPoint(0, height())));
    m_dropDown = popup;
    popup->show();
    m_calendar->setFocus();
}

// The text is set and the change reported before closing, so onDateTimeChanged comes before
// onCloseUp. Closing without restoring keeps the saved text from overwriting the new date.
void CDateTimeEditCtrl::OnCalendarChosen(const QDate& date)
{
    SetDate(date);
    m_edit->selectAll();
    NotifyChange();
    CloseDropDown(false);
}

// Restoring reports a change even if the text is the same as before. Does nothing when no
// drop-down is open.
void CDateTimeEditCtrl::CloseDropDown(bool restore)
{
    if (!m_dropDown)
        return;
    if (restore) {
        m_edit->setText(m_savedText);
        NotifyChange();
    }
    m_dropDown->close(); // its hiding sends the close-up
}

// The handler also hears of incomplete or empty text, as an invalid date.
void CDateTimeEditCtrl::NotifyChange()
{
    if (onDateTimeChanged)
        onDateTimeChanged(Date());
}

void CDateTimeEditCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The button is a square at the right end: at 120 by 20 the edit gets 100 pixels and the
    // button the last 20. A control narrower than its height leaves the edit a width of 0.
    const int side = height();
    m_edit->setGeometry(0, 0, std::max(0, width() - side), side);
    m_button->setGeometry(width() - side, 0, side, side);
}

void CDateTimeEditCtrl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_edit->setFocus();
    // With everything selected, the next typed character replaces the old date.
    m_edit->selectAll();
}

void CDateTimeEditCtrl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        m_button->setEnabled(isEnabled() && !m_edit->isReadOnly());
}
