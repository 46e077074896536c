#pragma once

#include <QString>

#include <map>

// The text of one edit control, as dialog code reads and writes it. Widgets
// implement it in the program; tests use `CTextField`.
class CTextWindow
{
public:
    virtual ~CTextWindow() = default;
    virtual QString GetWindowText() const = 0;
    virtual void SetWindowText(const QString& text) = 0;
};

// A plain text holder standing for an edit control.
class CTextField : public CTextWindow
{
public:
    CTextField() = default;
    explicit CTextField(QString text) : m_text(std::move(text)) {}
    QString GetWindowText() const override { return m_text; }
    void SetWindowText(const QString& text) override { m_text = text; }

private:
    QString m_text;
};

// Reads a window text cut to at most maxChars characters (the program's
// window reads take at most 64).
QString ReadWindowText(const CTextWindow& window, int maxChars = 64);

// One data exchange between a dialog's record and its controls: loading
// (record to controls) or saving (controls to record, with validation). A
// failed validation shows its message, names the control and fails the
// exchange; the dialog then stays open with that control focused.
class CDataExchange
{
public:
    explicit CDataExchange(bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate) {}

    // Controls by id (not owned).
    void AddControl(int id, CTextWindow* window) { m_controls[id] = window; }
    // The control of an id, or nullptr.
    CTextWindow* Control(int id) const;

    // Marks the exchange failed at the control.
    void Fail(int id)
    {
        if (!m_failed) {
            m_failed = true;
            m_failedId = id;
        }
    }
    bool Failed() const { return m_failed; }
    int FailedId() const { return m_failedId; }

    const bool m_bSaveAndValidate;

private:
    std::map<int, CTextWindow*> m_controls; // not owned
    bool m_failed = false;
    int m_failedId = 0;
};
