#include "app/HelpWindow.h"

#include "app/CommandIds.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPointer>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kHelpRoot = QStringLiteral("qrc:/help/");

QUrl HelpUrl(const QString& page)
{
    return QUrl(kHelpRoot + page);
}

// Which page explains a message, by the message's string id. Messages not
// listed open the page of messages at its start.
struct SMessagePage
{
    int first;
    int last;
    const char* page;
};

constexpr SMessagePage kMessagePages[] = {
    {105, 112, "messages.html#values"},       // a typed value that is not one
    {113, 113, "messages.html#names"},        // page layout names
    {114, 115, "msproject.html#messages"},    // no Microsoft Project
    {120, 122, "messages.html#values"},       // resource names, file names
    {123, 123, "messages.html#files"},        // the template is missing
    {126, 126, "messages.html#names"},        // view names
    {127, 131, "messages.html#values"},       // flags, fields, dependencies
    {132, 132, "printing.html"},              // deleting a page layout
    {135, 136, "msproject.html#messages"},    // the linked plan
    {137, 137, "printing.html"},              // saving a picture
    {139, 139, "start.html"},                 // deleting a view
    {141, 142, "messages.html#charts"},       // merging a view or a page layout
    {143, 143, "msproject.html"},             // unlinking
    {151, 151, "messages.html#files"},        // a file of an old version
    {153, 158, "files.html#morrendt"},        // the other edition
    {160, 160, "messages.html#summary"},      // the project summary task
    {4862, 4868, "scheduling.html#problems"}, // the schedule
    {5100, 5102, "messages.html#files"},      // read-only and unreadable charts
    {5103, 5103, "msproject.html#messages"},  // out of date
    {5108, 5108, "messages.html#files"},      // values that could not be read
    {5109, 5109, "msproject.html#messages"},  // the linked plan
    {5120, 5123, "messages.html#charts"},     // view and page-layout files
    {61696, 61733, "messages.html#files"},    // the file system
};

} // namespace

QUrl HelpPageForTopic(int topic)
{
    if (topic == kHelpSpecialStateTopic)
        return HelpUrl(QStringLiteral("printing.html#preview"));
    if (topic >= kHelpPromptBase && topic < kHelpPromptBase + 0x10000) {
        const int id = topic - kHelpPromptBase;
        for (const SMessagePage& range : kMessagePages)
            if (id >= range.first && id <= range.last)
                return HelpUrl(QString::fromLatin1(range.page));
        return HelpUrl(QStringLiteral("messages.html"));
    }
    // Every other topic, and the contents itself.
    return HelpUrl(QStringLiteral("index.html"));
}

CHelpWindow* CHelpWindow::Instance(bool create)
{
    // The window lives until the program ends (Qt deletes it with the
    // application's top-level widgets) or the user closes it.
    static QPointer<CHelpWindow> window;
    if (!window && create)
        window = new CHelpWindow;
    return window;
}

CHelpWindow::CHelpWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Tessival Help"));
    resize(720, 560);

    auto* contents = new QToolButton(this);
    contents->setText(QStringLiteral("&Contents"));
    m_back = new QToolButton(this);
    m_back->setText(QStringLiteral("&Back"));
    m_forward = new QToolButton(this);
    m_forward->setText(QStringLiteral("&Forward"));
    for (QToolButton* button : {contents, m_back, m_forward})
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpPage"));
    // Pages of the help stay in the window; addresses outside it go to the
    // user's browser.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        const QUrl target = m_browser->source().resolved(link);
        if (target.scheme() == QLatin1String("qrc"))
            m_browser->setSource(target);
        else
            QDesktopServices::openUrl(target);
    });
    connect(contents, &QToolButton::clicked, this, [this] { ShowPage(HelpPageForTopic(0)); });
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(contents);
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser);
}

void CHelpWindow::ShowTopic(int topic)
{
    ShowPage(HelpPageForTopic(topic));
}

void CHelpWindow::ShowPage(const QUrl& page)
{
    m_browser->setSource(page);
    show();
    raise();
    activateWindow();
}

QUrl CHelpWindow::CurrentPage() const
{
    return m_browser->source();
}
