#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

// The program's help: pages of HTML built into the program (app/help/),
// shown in one help window with Contents, Back and Forward. A help topic is
// the number a message box, a frame or a tip carries: 0 is the contents,
// 0x30000 plus a message's string id the page that explains that message,
// 0x200EC the print preview.
QUrl HelpPageForTopic(int topic);

class CHelpWindow : public QWidget
{
public:
    // The one help window; made on first use when create is set (else null
    // until then).
    static CHelpWindow* Instance(bool create = true);

    // Shows the window on the topic's page, raised above the program.
    void ShowTopic(int topic);
    void ShowPage(const QUrl& page);

    QTextBrowser* Browser() const { return m_browser; }
    // The page shown, with its fragment ("qrc:/help/printing.html#preview").
    QUrl CurrentPage() const;

private:
    CHelpWindow();

    QTextBrowser* m_browser = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
};
