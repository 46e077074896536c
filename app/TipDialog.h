#pragma once

#include <QDialog>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

// One tip of the tips file.
struct STip
{
    QString text;
    QString heading = QStringLiteral("Did you know");
    QString footer;
    int topic = 0; // help topic of "Tell Me More"; 0: none
};

// Reads the tips file ("Tips.txt" beside the program): one tip a line, its
// fields separated by tabs (text, heading, footer, help topic). Lines that
// begin with a space, a tab or ';' are blank or comments. Reading goes round
// to the first tip after the last.
class CTipsReader
{
public:
    bool Open(const QString& path);
    bool IsOpen() const { return m_file.isOpen(); }
    // The file's modification time as the settings keep it
    // ("Wed Jan 02 02:03:55 1980").
    QString TimeStamp() const;
    bool Seek(qint64 position);
    qint64 Position() const { return m_file.pos(); }
    // The next tip; false when the file holds no tip line at all (then it is
    // not read round for ever) or cannot be read.
    bool Next(STip& tip);

    // The tip of one line of the file.
    static STip ParseLine(const QString& line);

private:
    QFile m_file;
};

// The Tip of the Day: shows one tip at a time and remembers in the
// settings (section "Tip") where it stopped and whether it shows at start.
class CTipDlg : public QDialog
{
public:
    // Reads the settings and the first tip; a path other than the program's
    // own tips file is for tests.
    explicit CTipDlg(QWidget* parent = nullptr, const QString& tipsPath = {});
    ~CTipDlg() override; // keeps the reading position

    // Whether the tips show when the program starts.
    bool ShowAtStartup() const { return m_startup; }
    const STip& Tip() const { return m_tip; }

    // "Next Tip".
    void OnNextTip();
    // "Tell Me More": the help at the tip's topic.
    void OnTellMeMore();
    void accept() override;

    // The program's tips file: "Tips.txt" in the program's folder.
    static QString DefaultTipsPath();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ReadNextTip();
    void ShowTip();

    CTipsReader m_reader;
    STip m_tip;
    bool m_startup = true;
    QLabel* m_heading = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_footer = nullptr;
    QWidget* m_frame = nullptr;
    QWidget* m_picture = nullptr;
    QCheckBox* m_startupBox = nullptr;
    QPushButton* m_more = nullptr;
    QPushButton* m_next = nullptr;
};

// How the Tip of the Day command runs its dialog: exec() unless a test
// installed its own.
using TipDialogRunner = std::function<int(CTipDlg&)>;
[[nodiscard]] TipDialogRunner* SetTipDialogRunner(TipDialogRunner* runner);
