#pragma once

#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>

class QCalendarWidget;
class QToolButton;

// The user's short date format as field letters and the date separator, read
// from the locale service each time it is asked, so that a changed locale
// changes both the separator and the order of the fields at once.
struct SShortDateFormat
{
    QString pattern; // "dd/MM/yyyy", "M/d/yy", ...
    QChar separator = QLatin1Char('/');

    static SShortDateFormat FromLocale();
};

// Steps the date field under the caret of a date text, as Up (+1) and Down
// (-1) do in a date edit: the field's place among the separators picks the
// field of the same place in the format, whose letter and length give the
// range ("d" 1-31, "M" 1-12, "y" 0-9, "yy" 0-99, "yyyy" 0-9999, any other
// letter 1-12) and the writing (two letters: two digits, "yyyy": four).
// Stepping past an end wraps to the other end. allowed: the edit's own set of
// characters, whose non-digits then separate the fields. False, with nothing
// changed, when the caret's field has no field in the format.
// On success the field is replaced and selectStart/selectLength select it.
bool StepDateField(QString& text, int caret, int step, const SShortDateFormat& format, const QString& allowed,
                   int& selectStart, int& selectLength);

// An edit for a date text: it can look read-only, take only the characters
// of a date, and step the day, month or year under the caret with Up and
// Down in the order of the user's short date format.
class CLocaleEdit : public QLineEdit
{
public:
    explicit CLocaleEdit(QWidget* parent = nullptr);

    // Looks like a label (no tab stop, arrow pointer) but keeps the window
    // colour.
    void SetReadOnlyLook(bool readOnly);
    bool HasReadOnlyLook() const { return m_readOnlyLook; }
    // Printable characters outside the allowed set (empty: digits and the
    // date separator) beep and are dropped.
    void SetFilter(bool filter, const QString& allowed = {});
    // Up and Down step the date field under the caret.
    void SetSpin(bool spin) { m_spin = spin; }

    // The text changed by typing or stepping.
    std::function<void()> onTextEdited;
    // Alt+Up, Alt+Down or F4: open the drop-down.
    std::function<void()> onDropDown;
    // Enter or Escape (escape true) asks the owner first: true takes the
    // key (a dialog then neither closes nor presses its default button),
    // false lets it go on as usual.
    std::function<bool(bool escape)> onEnterOrEscape;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_readOnlyLook = false;
    bool m_filter = false;
    QString m_allowed;
    bool m_spin = true;
};

// A date entry control: the date edit with a drop-down button that opens a
// month calendar. Choosing a day in the calendar writes it into the edit;
// Escape or a click outside the calendar closes it, Escape putting the
// text back as it was.
class CDateTimeEditCtrl : public QWidget
{
public:
    explicit CDateTimeEditCtrl(QWidget* parent = nullptr);
    ~CDateTimeEditCtrl() override;

    CLocaleEdit& Edit() { return *m_edit; }
    QToolButton& DropButton() { return *m_button; }
    QString Text() const;
    void SetText(const QString& text);
    // The date of the text; invalid when the text is no date.
    QDate Date() const;
    void SetDate(const QDate& date);
    void SetReadOnly(bool readOnly);

    void OpenDropDown();
    // Closes the drop-down; restore puts back the text it opened with.
    void CloseDropDown(bool restore);
    // The open drop-down's calendar, or null.
    QCalendarWidget* DropDownCalendar() const;

    // The date as text in the user's short date format.
    static QString FormatShortDate(const QDate& date);

    // The text changed; the date is invalid when the text is no date.
    std::function<void(const QDate&)> onDateTimeChanged;
    // The drop-down closed.
    std::function<void()> onCloseUp;
    // Enter or Escape in the edit (escape true): true when the owner took
    // the key; unset or false, the key goes on to the dialog as usual.
    std::function<bool(bool escape)> onEnterOrEscape;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void NotifyChange();
    void OnCalendarChosen(const QDate& date);

    CLocaleEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
    QPointer<QWidget> m_dropDown;
    QCalendarWidget* m_calendar = nullptr;
    QString m_savedText;
};
