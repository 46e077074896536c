/*
 * Steps date text field by field, first through StepDateField alone, then through key presses, the
 * drop-down calendar and a dialog around the control. The stepping tests hand over a format
 * directly; the fixture installs a British locale before its control is built, so 31/12/2004 reads
 * day first. The control answers through callbacks, which the fixture gathers in changes and
 * closeUps for the tests to compare.
 */
#include "dialogs/controls/DateTimeEdit.h"

#include "platform/LocaleInfo.h"
#include "platform/tests/EventLoop.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// sendEvent returns only after the event is handled, so the event can live on the stack and a
// caller may check the effect on its next line. A key that types something needs its character in
// text as well.
void PressDateKey(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&target, &press);
}

TEST(DateStepping, StepsTheFieldUnderTheCaretAndWraps)
{
    const SShortDateFormat dayFirst{QStringLiteral("dd/MM/yyyy"), QLatin1Char('/')};
    const SShortDateFormat shortYear{QStringLiteral("M/d/yy"), QLatin1Char('/')};
    const SShortDateFormat german{QStringLiteral("dd.MM.yyyy"), QLatin1Char('.')};
    // The caret picks the field: position 4 of 31/12/2004 lies in 12, so the month wraps to 01,
    // the year stays, and the selection 3, 2 covers the new month. The day wraps at 31 whatever
    // the month, so 01/06 stepped down gives 31/06, which is no real date. The year wraps by its
    // width: 0000 to 9999, but 99 to 00.
    const struct
    {
        const char* name;
        const SShortDateFormat* format;
        const char* text;
        int caret;
        int step;
        const char* stepped;
        int selectStart, selectLength;
    } cases[] = {
        {"DayUpPastTheEnd", &dayFirst, "31/12/2004", 1, +1, "01/12/2004", 0, 2},
        {"MonthUpPastTheEnd", &dayFirst, "31/12/2004", 4, +1, "31/01/2004", 3, 2},
        {"YearDown", &dayFirst, "31/12/2004", 10, -1, "31/12/2003", 6, 4},
        {"YearDownPastZero", &dayFirst, "01/01/0000", 8, -1, "01/01/9999", 6, 4},
        {"DayDownPastOne", &dayFirst, "01/06/2004", 0, -1, "31/06/2004", 0, 2},
        {"ShortYearUpPastTheEnd", &shortYear, "3/7/99", 5, +1, "3/7/00", 4, 2},
        {"MonthWithoutLeadingZero", &shortYear, "12/7/04", 0, +1, "1/7/04", 0, 1},
        {"EmptyFieldStartsAtTheLowEnd", &shortYear, "/7/04", 0, +1, "1/7/04", 0, 1},
        {"OtherSeparator", &german, "07.03.2004", 4, -1, "07.02.2004", 3, 2},
    };
    for (const auto& c : cases) {
        QString text = QString::fromLatin1(c.text);
        int start = -1;
        int length = -1;
        ASSERT_TRUE(StepDateField(text, c.caret, c.step, *c.format, {}, start, length)) << c.name;
        EXPECT_EQ(text, QString::fromLatin1(c.stepped)) << c.name;
        EXPECT_EQ(start, c.selectStart) << c.name;
        EXPECT_EQ(length, c.selectLength) << c.name;
    }
}

TEST(DateStepping, AFieldBeyondTheFormatIsLeftAlone)
{
    const SShortDateFormat format{QStringLiteral("dd/MM/yyyy"), QLatin1Char('/')};
    QString text = QStringLiteral("31/12/2004/7");
    int start = -1;
    int length = -1;
    // Caret 12 stands behind the third separator, in a fourth field for which dd/MM/yyyy has no
    // part, so the call returns false and must leave the text as it was.
    EXPECT_FALSE(StepDateField(text, 12, +1, format, {}, start, length));
    EXPECT_EQ(text, QStringLiteral("31/12/2004/7"));
    // With an allowed set its non-digits separate the fields.
    text = QStringLiteral("31-12-2004");
    // The format still names '/', but the allowed set brings in '-', so caret 4 falls in the month
    // and 12 wraps to 01.
    ASSERT_TRUE(StepDateField(text, 4, +1, format, QStringLiteral("0123456789-"), start, length));
    EXPECT_EQ(text, QStringLiteral("31-01-2004"));
}

TEST(DateStepping, AChangedLocaleChangesSeparatorAndOrderTogether)
{
    CFixedLocaleInfo us = CFixedLocaleInfo::UsEnglish();
    CFixedLocaleInfo german = CFixedLocaleInfo::German();
    CScopedLocaleInfo usLocale(us);
    const SShortDateFormat before = SShortDateFormat::FromLocale();
    EXPECT_EQ(before.pattern.left(1), QStringLiteral("M"));
    // The German locale goes in while the US one is still in scope. The value in before is already
    // taken; the next FromLocale call sees the change, and pattern and separator both come from
    // it.
    CScopedLocaleInfo germanLocale(german);
    const SShortDateFormat after = SShortDateFormat::FromLocale();
    EXPECT_EQ(after.separator, QLatin1Char('.'));
    EXPECT_EQ(after.pattern, QStringLiteral("dd.MM.yyyy"));
}

// Members are built in declaration order, so the locale is in force when the control is
// constructed. The callbacks are attached in the constructor body, when changes and closeUps
// already exist.
class DateTimeEditTest : public ::testing::Test
{
protected:
    DateTimeEditTest()
    {
        control.onDateTimeChanged = [this](const QDate& date) { changes.push_back(date); };
        control.onCloseUp = [this] { ++closeUps; };
        control.resize(160, 24);
        control.show();
    }

    CFixedLocaleInfo british = CFixedLocaleInfo::BritishEnglish();
    CScopedLocaleInfo locale{british};
    CDateTimeEditCtrl control;
    std::vector<QDate> changes;
    int closeUps = 0;
};

TEST_F(DateTimeEditTest, UpAndDownStepThroughTheEdit)
{
    control.SetText(QStringLiteral("31/12/2004"));
    control.Edit().setCursorPosition(1);
    PressDateKey(control.Edit(), Qt::Key_Up);
    EXPECT_EQ(control.Text(), QStringLiteral("01/12/2004"));
    EXPECT_EQ(control.Edit().selectedText(), QStringLiteral("01"));
    // One change for SetText and the key together: setting the text from code reports nothing, and
    // the step reports the whole new date once.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes.back(), QDate(2004, 12, 1));
}

TEST_F(DateTimeEditTest, TheFilterBeepsOnALetterAndANonDateSaysSo)
{
    control.SetText(QStringLiteral("1/2"));
    control.Edit().setCursorPosition(3);
    PressDateKey(control.Edit(), Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_EQ(control.Text(), QStringLiteral("1/2"));
    EXPECT_TRUE(changes.empty());
    // The filter judges characters, not dates: the 9 is let through to make 99/99/9, and the
    // change is still reported.
    control.SetText(QStringLiteral("99/99/"));
    control.Edit().setCursorPosition(6);
    PressDateKey(control.Edit(), Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
    EXPECT_EQ(control.Text(), QStringLiteral("99/99/9"));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes.back().isValid()); // no date: an empty date
}

TEST_F(DateTimeEditTest, TheDropDownWritesTheChosenDayAndEscapeRestores)
{
    control.SetText(QStringLiteral("07/03/2004"));
    PressDateKey(control.Edit(), Qt::Key_F4);
    QCalendarWidget* calendar = control.DropDownCalendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2004, 3, 7));

    QWidget* popup = calendar->window();
    popup->adjustSize();
    const QImage shot = popup->grab().toImage();
    shot.save(QStringLiteral("tessival-date-dropdown.png")); // beside the tests, to look at
    EXPECT_GE(shot.width(), 150);
    EXPECT_GE(shot.height(), 120);
    // Structure: the month's day grid below its navigation bar.
    auto* grid = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(grid, nullptr);
    EXPECT_GT(grid->mapTo(popup, QPoint(0, 0)).y(), 10);

    // Stands in for a mouse click on the day. The calendar and popup pointers must not be used
    // after this, as the control gives up its drop-down at once.
    Q_EMIT calendar->clicked(QDate(2004, 3, 21));
    EXPECT_EQ(control.Text(), QStringLiteral("21/03/2004"));
    EXPECT_EQ(control.DropDownCalendar(), nullptr);
    EXPECT_EQ(changes.back(), QDate(2004, 3, 21));
    // The close-up callback may arrive later than the new text, so it is waited for.
    EXPECT_TRUE(WaitFor([&] { return closeUps == 1; }));

    control.DropButton().click();
    ASSERT_NE(control.DropDownCalendar(), nullptr);
    // Text set while the calendar is open is dropped: Escape goes back to what stood there at
    // opening, the 21/03/2004 chosen above.
    control.SetText(QStringLiteral("typed meanwhile"));
    PressDateKey(*control.DropDownCalendar()->window(), Qt::Key_Escape);
    EXPECT_EQ(control.Text(), QStringLiteral("21/03/2004"));
    EXPECT_TRUE(WaitFor([&] { return closeUps == 2; }));

    // The program losing the focus closes it as Escape does.
    control.OpenDropDown();
    ASSERT_NE(control.DropDownCalendar(), nullptr);
    control.SetText(QStringLiteral("typed meanwhile"));
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(control.DropDownCalendar(), nullptr);
    EXPECT_EQ(control.Text(), QStringLiteral("21/03/2004"));
    // Nothing is waited for here: calendar, text and callback must all be settled by the time the
    // signal returns.
    EXPECT_EQ(closeUps, 3);
}

TEST_F(DateTimeEditTest, AReadOnlyControlOpensNothing)
{
    control.SetReadOnly(true);
    EXPECT_FALSE(control.DropButton().isEnabled());
    control.OpenDropDown();
    EXPECT_EQ(control.DropDownCalendar(), nullptr);
    control.SetReadOnly(false);
    // Read-only is lifted first, so the button now depends on the enabled state alone.
    control.setEnabled(false);
    EXPECT_FALSE(control.DropButton().isEnabled());
    control.setEnabled(true);
    EXPECT_TRUE(control.DropButton().isEnabled());
}

} // namespace

namespace {

// Enter and Escape in the date edit go to its owner first; what the owner
// does not take closes the dialog as usual.
TEST(DateTimeEditKeys, EnterAndEscapeAskTheOwnerBeforeTheDialog)
{
    CFixedLocaleInfo british = CFixedLocaleInfo::BritishEnglish();
    CScopedLocaleInfo locale{british};
    const struct
    {
        const char* name;
        int key;
        bool ownerTakes;
        int result; // -1: the dialog stays open
        bool escapeAsked;
    } cases[] = {
        {"OwnerTakesEscape", Qt::Key_Escape, true, -1, true},
        {"OwnerTakesEnter", Qt::Key_Return, true, -1, false},
        {"EscapeGoesOnToCancel", Qt::Key_Escape, false, QDialog::Rejected, true},
        {"EnterGoesOnToTheDefaultButton", Qt::Key_Return, false, QDialog::Accepted, false},
    };
    for (const auto& c : cases) {
        QDialog dialog;
        auto* control = new CDateTimeEditCtrl(&dialog);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        int asked = 0;
        bool escapeAsked = false;
        // True means the key is used up and the dialog does not act on it. False lets it travel on
        // to QDialog, where Escape rejects and Return clicks the default button.
        control->onEnterOrEscape = [&](bool escape) {
            ++asked;
            escapeAsked = escape;
            return c.ownerTakes;
        };
        // QDialog::Rejected is 0, so -1 is needed to tell a dialog still open from a cancelled
        // one.
        int result = -1;
        QObject::connect(&dialog, &QDialog::finished, [&](int code) { result = code; });
        dialog.show();
        control->Edit().setFocus();
        PressDateKey(control->Edit(), c.key);
        EXPECT_EQ(asked, 1) << c.name;
        EXPECT_EQ(escapeAsked, c.escapeAsked) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
}

} // namespace
