#pragma once

#include <QString>

#include <vector>

// What model and document code may show the user: message boxes, the status
// text, the message pane, the status-bar progress bar and the wait cursor.
//
// One replaceable service carries them all. The program installs one that
// shows them in its main frame; tests install a `CRecordingUiServices` to read what was
// reported and to choose the answers. With none installed, a console service
// writes to standard error and answers as the user would most safely do
// (OK, Cancel, No), so nothing is ever silently reported as accepted.

// Message box styles and answers, with the framework's values.
namespace MB {
constexpr unsigned OK = 0x0, OKCANCEL = 0x1, ABORTRETRYIGNORE = 0x2, YESNOCANCEL = 0x3, YESNO = 0x4,
                   RETRYCANCEL = 0x5, TYPEMASK = 0xF;
constexpr unsigned ICONERROR = 0x10, ICONQUESTION = 0x20, ICONWARNING = 0x30, ICONINFORMATION = 0x40,
                   ICONMASK = 0xF0;
constexpr unsigned DEFBUTTON2 = 0x100, DEFBUTTON3 = 0x200;
} // namespace MB
namespace ID {
constexpr int OK = 1, CANCEL = 2, ABORT = 3, RETRY = 4, IGNORE = 5, YES = 6, NO = 7;
}

class CUiServices
{
public:
    virtual ~CUiServices() = default;

    // Shows a message box; returns the button chosen (ID values). A box
    // raised with a string-table text passes its number as helpId: the
    // program then offers a Help button for that topic (0: no Help button).
    virtual int MessageBox(const QString& text, unsigned type = MB::OK, const QString& caption = {},
                           int helpId = 0) = 0;

    // The first status-bar pane; an empty text restores the idle text.
    virtual void SetStatusText(const QString& text) = 0;
    // The message pane, changed only when the text differs; empty restores the idle prompt.
    virtual void SetMessageTextIfChanged(const QString& text) = 0;

    // The status-bar progress bar.
    virtual void ProgressSetText(const QString& text) = 0;
    virtual void ProgressSetRange(int low, int high, int step) = 0;
    virtual void ProgressSetPos(int position) = 0;
    virtual void ProgressOffsetPos(int delta) = 0;
    virtual void ProgressClear() = 0;

    // Nested begin/end pairs; the cursor shows while the count is above 0.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
};

// A service with nowhere to show status: only its message boxes do
// anything (a program before its main window exists, a console).
class CMessageOnlyUiServices : public CUiServices
{
public:
    void SetStatusText(const QString&) override {}
    void SetMessageTextIfChanged(const QString&) override {}
    void ProgressSetText(const QString&) override {}
    void ProgressSetRange(int, int, int) override {}
    void ProgressSetPos(int) override {}
    void ProgressOffsetPos(int) override {}
    void ProgressClear() override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

// A service that passes every call on to another, chosen at each call
// (the program's: its main frame once there is one); a derived one adds
// to the calls it overrides.
class CForwardingUiServices : public CUiServices
{
public:
    int MessageBox(const QString& text, unsigned type, const QString& caption, int helpId) override
    {
        return Target().MessageBox(text, type, caption, helpId);
    }
    void SetStatusText(const QString& text) override { Target().SetStatusText(text); }
    void SetMessageTextIfChanged(const QString& text) override { Target().SetMessageTextIfChanged(text); }
    void ProgressSetText(const QString& text) override { Target().ProgressSetText(text); }
    void ProgressSetRange(int low, int high, int step) override
    {
        Target().ProgressSetRange(low, high, step);
    }
    void ProgressSetPos(int position) override { Target().ProgressSetPos(position); }
    void ProgressOffsetPos(int delta) override { Target().ProgressOffsetPos(delta); }
    void ProgressClear() override { Target().ProgressClear(); }
    void BeginWaitCursor() override { Target().BeginWaitCursor(); }
    void EndWaitCursor() override { Target().EndWaitCursor(); }

protected:
    virtual CUiServices& Target() = 0;
};

// A message box nobody can answer (no window, a headless run): the caption
// and text go to standard error and the answer is the one the user would
// most safely give: Cancel where there is one, else No, Abort or OK.
int AnswerOnConsole(const QString& caption, const QString& text, unsigned type);

// The service in force; never null.
CUiServices& UiServices();
// Installs a service (not owned), or the console service with nullptr. A
// CRecordingUiServices alive meanwhile stays in force over it.
[[nodiscard]] CUiServices* SetUiServices(CUiServices* services);
// The service installed with SetUiServices (a recording one aside).
CUiServices& InstalledUiServices();

// Tells whether a message box was shown while it lived, so that a failed
// operation whose callee said why already shows no second, general message
// ("Unable to open file." after "Invalid Duration in line 3").
class CMessageWatch
{
public:
    CMessageWatch();
    bool AnyShown() const;

private:
    unsigned long long m_start;
};

// Shows the wait cursor for the lifetime of the object.
class CWaitCursor
{
public:
    CWaitCursor() { UiServices().BeginWaitCursor(); }
    ~CWaitCursor() { UiServices().EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// Shows a message box with a string-table text; its help topic is the
// text's number unless another is given.
int AfxMessageBox(int stringId, unsigned type = MB::OK, int helpId = -1);
int AfxMessageBox(const QString& text, unsigned type = MB::OK);

// Records every call; answers message boxes from a queue (then with a default).
// In force from construction to destruction, also over a service the
// program installs meanwhile (a test may start the whole program).
class CRecordingUiServices : public CUiServices
{
public:
    CRecordingUiServices();
    ~CRecordingUiServices() override;
    CRecordingUiServices(const CRecordingUiServices&) = delete;
    CRecordingUiServices& operator=(const CRecordingUiServices&) = delete;

    struct Message {
        QString text;
        unsigned type;
        int helpId = 0;
    };
    std::vector<Message> messages;
    std::vector<QString> statusTexts;    // every SetStatusText, in order
    QString messageText;                 // the message pane
    QString progressText;
    int progressLow = 0, progressHigh = 100, progressStep = 1, progressPos = 0;
    bool progressVisible = false;
    int waitCursorDepth = 0;
    int maxWaitCursorDepth = 0;

    std::vector<int> answers; // taken from the front
    int defaultAnswer = ID::OK;

    int MessageBox(const QString& text, unsigned type, const QString& caption, int helpId) override;
    void SetStatusText(const QString& text) override;
    void SetMessageTextIfChanged(const QString& text) override;
    void ProgressSetText(const QString& text) override;
    void ProgressSetRange(int low, int high, int step) override;
    void ProgressSetPos(int position) override;
    void ProgressOffsetPos(int delta) override;
    void ProgressClear() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    QString LastMessage() const { return messages.empty() ? QString() : messages.back().text; }

private:
    CUiServices* m_previous; // not owned
};
