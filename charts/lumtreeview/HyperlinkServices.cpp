/*
 * Follows a task's hyperlink through two replaceable services, one that opens links and one that
 * drives a word processor. The whole link is tried first, then the part before "#", and only a
 * document opened that second way leads on to the bookmark step. The user sees a message only when
 * neither attempt opens anything.
 */
#include "charts/lumtreeview/HyperlinkServices.h"

#include "model/format/TextUtil.h"
#include "platform/InstalledService.h"
#include "platform/UiServices.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The desktop's handler for the link's type; a file that does not exist
// counts as not opened (the desktop would report that only later).
class CDesktopOpener : public CHyperlinkOpener
{
public:
    bool Open(const QString& link, const QString& folder) override
    {
        const QString base = folder.isEmpty() ? QDir::currentPath() : folder;
        // A relative link becomes a path under base even when no such file exists, instead of
        // being guessed to be a web address. The existence test below can then refuse it.
        const QUrl url = QUrl::fromUserInput(link, base, QUrl::AssumeLocalFile);
        if (!url.isValid())
            return false;
        if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
            return false;
        return QDesktopServices::openUrl(url);
    }
};

// This system has no word processor automation.
class CNoWordProcessor : public CWordProcessorDriver
{
public:
    bool AttachRunning() override { return false; }
    bool GoToBookmark(const QString&) override { return false; }
    void Release() override {}
};

CInstalledService<CHyperlinkOpener, CDesktopOpener> g_opener;
CInstalledService<CWordProcessorDriver, CNoWordProcessor> g_wordProcessor;

// Releases the driver however the bookmark step ends.
class CAttachedDriver
{
public:
    explicit CAttachedDriver(CWordProcessorDriver& driver) : m_driver(driver) {}
    ~CAttachedDriver() { m_driver.Release(); }
    // A copy would release the same driver a second time.
    CAttachedDriver(const CAttachedDriver&) = delete;
    CAttachedDriver& operator=(const CAttachedDriver&) = delete;

private:
    CWordProcessorDriver& m_driver;
};

// The bookmark step: any failure ends it quietly, the file stays open.
void GoToWordBookmark(const QString& bookmark)
{
    CWordProcessorDriver& driver = WordProcessorDriver();
    // Made before the attach attempt, so Release also runs when attaching fails.
    CAttachedDriver attached(driver);
    if (driver.AttachRunning())
        driver.GoToBookmark(bookmark);
}

} // namespace

CHyperlinkOpener& HyperlinkOpener()
{
    return g_opener.Get();
}

CWordProcessorDriver& WordProcessorDriver()
{
    return g_wordProcessor.Get();
}

void SetHyperlinkOpener(CHyperlinkOpener* opener)
{
    g_opener.Install(opener);
}

void SetWordProcessorDriver(CWordProcessorDriver* driver)
{
    g_wordProcessor.Install(driver);
}

bool OpenHyperlink(const QString& link, const QString& folder)
{
    if (link.isEmpty())
        return false;
    CHyperlinkOpener& opener = HyperlinkOpener();
    if (opener.Open(link, folder))
        return true;
    // The search starts at index 1, so "#top", which has no file part, goes straight to the
    // message. "notes.doc#intro" is split into "notes.doc" and "intro".
    if (link.indexOf(QLatin1Char('#'), 1) > 0) {
        QString file, bookmark;
        SplitAtSeparator(link, file, bookmark);
        if (opener.Open(file, folder)) {
            // A bookmark that cannot be reached does not change the result, since the file is
            // already open.
            if (!bookmark.isEmpty() && file.endsWith(QLatin1String(".doc"), Qt::CaseInsensitive))
                GoToWordBookmark(bookmark);
            return true;
        }
    }
    AfxMessageBox(QStringLiteral("Cannot open the specified file."), MB::OK | MB::ICONWARNING);
    return false;
}
