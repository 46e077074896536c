/*
 * Turns a chart into a set of HTML pages with pictures. ExportChartAsWebPages gathers the settings
 * from the document, the profile and the chart, lets the dialog change them, saves them back and
 * calls ExportWebPages. That function reads the template's metrics and either cuts the chart into
 * a grid of pages, with an optional overview in front, or draws it as one page. One SWebPage is
 * reused for the pages, so a value set for one of them stays until it is changed. The chart's view
 * mode and page image flag are altered during the run and must be put back at its end.
 */
#include "charts/export/WebExport.h"

#include "charts/export/PictureExport.h"
#include "charts/export/WebExportDialog.h"
#include "charts/export/WebTemplate.h"
#include "document/EntryField.h"
#include "document/ProjectDocument.h"
#include "lumtreectrl/LumTreeCtrl.h"
#include "platform/FileError.h"
#include "platform/InstalledService.h"
#include "platform/PathFile.h"
#include "platform/Profile.h"
#include "platform/ReadableFile.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "styles/ViewList.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

// The export command: the dialog, the page grid, the overview and pages.

namespace {

CInstalledService<CWebExportDialog, CQtWebExportDialog> g_webDialog;

constexpr char kTemplateName[] = "VOKTemplate.html";

// The default base name: the document's title up to the first character a
// base name may not hold.
QString DefaultBaseName(const CProjectDocument* document)
{
    // The suffix goes first, then the rest is cut at the first forbidden character: "Plan.v2.xml"
    // becomes "Plan.v2" and then "Plan". Without a document the result is empty.
    QString title = document != nullptr ? QFileInfo(document->GetTitle()).completeBaseName() : QString();
    if (title.isEmpty() && document != nullptr)
        title = document->GetTitle();
    const qsizetype cut = title.indexOf(QRegularExpression(QStringLiteral("[<>.#%;/\\\\]")));
    return (cut >= 0 ? title.left(cut) : title).trimmed();
}

} // namespace

CWebExportDialog& WebExportDialog()
{
    return g_webDialog.Get();
}

CWebExportDialog* SetWebExportDialog(CWebExportDialog* dialog)
{
    return g_webDialog.Install(dialog);
}

// Trims options.baseName in place, so the caller gets the cleaned name back. The tests run in the
// order name, template, folder, and the first that fails gives the text; an empty string means
// that the values passed.
QString CheckWebExportOptions(SWebExportOptions& options)
{
    options.baseName = options.baseName.trimmed();
    static const QString forbidden = QStringLiteral("<>\t.#%;/\\");
    const bool badName = options.baseName.isEmpty() || options.baseName.size() > 246 ||
                         std::any_of(options.baseName.begin(), options.baseName.end(),
                                     [](QChar c) { return forbidden.contains(c); });
    if (badName)
        return LoadResourceString(StringId::InvalidBaseFilename);
    // A pipe or a device is refused as a chart is, in the same words.
    QFile file;
    CFileError error;
    // Only the notAFile cause is answered here. Other failures go on to the next test, which
    // reports a missing or empty path as a missing template.
    if (!OpenFileForReading(file, options.templatePath, error) && error.cause == CFileError::notAFile)
        return error.Text();
    if (!QFileInfo(options.templatePath).isFile())
        return LoadResourceString(StringId::TemplateMissing);
    if (!QFileInfo(options.folder).isDir())
        return QStringLiteral("Output folder doesn't exist");
    return QString();
}

// A template in the template folder wins. Otherwise the built-in one is kept in the application
// data folder, so a call may write to disk.
QString DefaultWebTemplatePath()
{
    const QString installed = QDir(GetTemplateFolderSetting()).filePath(QLatin1String(kTemplateName));
    if (QFileInfo(installed).isFile())
        return installed;
    const QString own = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                            .filePath(QLatin1String(kTemplateName));
    // The program's own copy follows the program: one an older version
    // wrote is written again.
    QFile kept;
    CFileError error;
    const QByteArray current(DefaultWebTemplate());
    // The comparison is byte for byte, so edits made to this copy are overwritten on the next
    // call. A changed template lasts only in the template folder or under a path of its own.
    if (!OpenFileForReading(kept, own, error) || kept.readAll() != current) {
        kept.close();
        // Saved whole: a template cut short would be taken for the user's
        // own on every later export.
        QDir().mkpath(QFileInfo(own).absolutePath());
        SaveFileBytes(own, current, error);
    }
    return own;
}

// Sets the chart's page layout from the template and returns the page size in chart units. Metrics
// are in twips, 1440 to the inch, and GetUnits gives chart units per inch. With 100 units and a
// scale of 50, a width of 11520 twips is 800 units, and then 1600, because a picture at half scale
// has room for twice the chart. The padding is not scaled.
QSize SetWebPageLayout(const CLumTreeCtrl& chart, const SWebPageMetrics& metrics)
{
    const int units = std::max(chart.GetUnits(), 1);
    const int scale = std::clamp(metrics.scale, 5, 200);
    // Pages and padding in chart units at the template's scale.
    const int pageWidth = static_cast<int>(qint64(metrics.width) * units / 1440 * 100 / scale);
    const int pageHeight = static_cast<int>(qint64(metrics.height) * units / 1440 * 100 / scale);
    const int padding = metrics.padding * units / 1440;
    // SetItemLayout takes twips, so the scaled sizes are converted back; the 1600 units above
    // become 23040. The 64-bit product keeps large pages from overflowing.
    auto twips = [units](int chartUnits) { return static_cast<int>(qint64(chartUnits) * 1440 / units); };
    chart.SetItemLayout(twips(pageWidth - padding), twips(pageHeight - padding), twips(pageWidth),
                        twips(pageHeight), twips(pageWidth - padding), twips(pageHeight - padding), 0, 0, 1,
                        0xC0C0C0, 0, 0);
    return QSize(pageWidth, pageHeight);
}

void LoadWebTemplatePageLayout(const CLumTreeCtrl& chart, CProjectDocument& document)
{
    const QString stored = document.GetWebExport().templateFile;
    SWebPageMetrics metrics;
    // Metrics start without a page size and stay so if the template cannot be opened or its chart
    // tag names none, which leads to the layout with zero sizes below.
    ReadWebPageMetrics(stored.isEmpty() ? DefaultWebTemplatePath() : stored, metrics, ScreenLogicalDpi().x());
    if (metrics.HasPageSize())
        SetWebPageLayout(chart, metrics);
    else
        chart.SetItemLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0C0C0, 5, 0);
}

// Writes the pages and returns the path of the one to open first: the overview if there is one,
// else the first page. options.fields is not read here, so the caller must have set the fields on
// the chart before.
QString ExportWebPages(IWebChart& chart, const SWebExportOptions& options)
{
    CWaitCursor wait;
    CUiServices& ui = UiServices();
    const CLumTreeCtrl& control = chart.Chart();
    const int dpi = ScreenLogicalDpi().x();
    SWebPageMetrics metrics;
    ReadWebPageMetrics(options.templatePath, metrics, dpi);
    // Pages are drawn in the Normal mode. Both branches below put the saved mode back.
    const int savedMode = chart.ViewMode();
    if (savedMode != CViewList::Normal)
        chart.SetViewMode(CViewList::Normal, false);
    const int units = std::max(control.GetUnits(), 1);
    SWebPage page;
    page.templatePath = options.templatePath;
    page.folder = page.pictureFolder = options.folder;
    page.baseName = page.pictureBase = options.baseName;
    QString home;
    bool failed = false;
    // The control knows that it draws page pictures (no page breaks on them)
    // until the pages are written.
    control.SetPageImageFlag(1);
    LumTreeRect chartRect{};
    if (metrics.HasPageSize()) {
        const QSize pageSize = SetWebPageLayout(control, metrics);
        const int pageWidth = pageSize.width(), pageHeight = pageSize.height();
        const int padding = metrics.padding * units / 1440;
        // The order matters: the new page layout has to be applied and the chart laid out again
        // before its rectangle is read, or the grid would be reckoned from the old positions.
        chart.Relayout();
        control.GetChartRect(chartRect);
        chartRect.left -= padding;
        chartRect.top -= padding;
        chartRect.right += padding;
        chartRect.bottom += padding;
        const SWebPageGrid grid = WebPageGrid(chartRect, pageWidth, pageHeight);
        const int pages = grid.columns * grid.rows;
        const bool overview = pages > 1 && options.thumbnail;
        const int total = pages + (overview ? 1 : 0);
        // The picture keeps the template's size whatever the scale: 11520 twips at 96 dpi give 768
        // pixels. The scale acts through the larger chart area that each page covers.
        page.picture = QSize(metrics.width * dpi / 1440, metrics.height * dpi / 1440);
        ui.ProgressSetRange(0, total - 1, 1);
        if (overview) {
            ui.ProgressSetPos(0);
            ui.ProgressSetText(QStringLiteral("Saving page 1 of %1\n").arg(total));
            // The three lists grow together, so entry n - 1 of each belongs to tile n, which links
            // to page n.
            for (int n = 1; n <= pages; ++n) {
                page.texts.links << WebPageFileName(options.baseName, n);
                page.texts.tooltips << QStringLiteral("Page %1").arg(n);
                page.texts.status << QString();
            }
            // One page of an export carries writeShared: the overview if there is one, else the
            // first page.
            page.writeShared = true;
            page.number = 0;
            page.count = pages;
            // The tiles cover the chart whole, the last ones reaching past it.
            page.area = {chartRect.left, chartRect.top, chartRect.left + grid.columns * pageWidth,
                         chartRect.top + grid.rows * pageHeight};
            page.tileWidth = pageWidth;
            page.tileHeight = pageHeight;
            home = WriteWebPage(chart, page, &failed);
            // Clears the tile links and sizes, which the reused page would otherwise carry into
            // the pages that follow.
            page.texts = {};
            page.tileWidth = page.tileHeight = 0;
        }
        page.texts = GatherWebBoxTexts(chart);
        const std::vector<LumTreeRect> boxes = WebBoxRects(control);
        page.boxes = &boxes;
        for (int p = 0; p < pages; ++p) {
            const int position = p + (overview ? 1 : 0);
            ui.ProgressSetPos(position);
            ui.ProgressSetText(QStringLiteral("Saving page %1 of %2\n").arg(position + 1).arg(total));
            // Pages run row by row. With 3 columns and 3 rows, p = 4 is row 1, column 1.
            const int row = p / grid.columns, column = p - row * grid.columns;
            page.area = {chartRect.left + column * pageWidth, chartRect.top + row * pageHeight,
                         chartRect.left + (column + 1) * pageWidth, chartRect.top + (row + 1) * pageHeight};
            page.number = overview || pages > 1 ? p + 1 : 0;
            page.count = pages;
            // The order is that of WebNeighbour: home, up, down, left, right. Values are page
            // numbers counted from 1, with 0 for the overview and -1 for none. For p = 4 in a 3 by
            // 3 grid with an overview they are 0, 2, 8, 4, 6; the left one is p itself, since page
            // p + 1 is being written.
            page.neighbours = {overview ? 0 : -1, row > 0 ? p - grid.columns + 1 : -1,
                               row < grid.rows - 1 ? p + grid.columns + 1 : -1, column > 0 ? p : -1,
                               column < grid.columns - 1 ? p + 2 : -1};
            page.writeShared = p == 0 && !overview;
            // Each page reports into its own flag, so one that succeeds cannot hide an earlier
            // failure.
            bool pageFailed = false;
            const QString path = WriteWebPage(chart, page, &pageFailed);
            failed = failed || pageFailed;
            if (p == 0 && !overview)
                home = path;
        }
        // The page outlives the boxes vector, so the pointer is dropped before this block ends.
        page.boxes = nullptr;
        chart.SetViewMode(savedMode, true);
    } else {
        page.texts = GatherWebBoxTexts(chart);
        control.GetChartRect(chartRect);
        const int padding = metrics.padding * units / 1440;
        chartRect.left -= padding;
        chartRect.top -= padding;
        chartRect.right += padding;
        chartRect.bottom += padding;
        // Without a page size the picture follows the chart. At 100 units to the inch, 96 dpi and
        // a scale of 50, 1000 units become 960 and then 480 pixels.
        page.picture = QSize(
            static_cast<int>(qint64(chartRect.right - chartRect.left) * dpi / units * metrics.scale / 100),
            static_cast<int>(qint64(chartRect.bottom - chartRect.top) * dpi / units * metrics.scale / 100));
        page.writeShared = true;
        page.area = chartRect;
        home = WriteWebPage(chart, page, &failed);
        chart.SetViewMode(savedMode, false);
    }
    control.SetPageImageFlag(0);
    ui.ProgressClear();
    // The warning comes once for the whole run, after the chart has been restored, and whatever
    // path was obtained is still returned.
    if (failed)
        AfxMessageBox(
            QStringLiteral("Not all web pages could be written to '%1'. The disk may be full or the folder "
                           "write-protected.")
                .arg(QDir::toNativeSeparators(options.folder)),
            MB::OK | MB::ICONWARNING);
    return home;
}

void ExportChartAsWebPages(IWebChart& chart)
{
    // An edit in progress is committed first, so that the export sees it; if that does not
    // succeed, nothing is exported.
    if (!EntryField().CommitIfEditing())
        return;
    CProjectDocument* document = chart.Document();
    if (document == nullptr)
        return;
    CProjectDocument::SWebExport& stored = document->GetWebExport();
    SWebExportOptions options;
    options.templatePath = stored.templateFile.isEmpty() ? DefaultWebTemplatePath() : stored.templateFile;
    options.folder = stored.folder.isEmpty()
                         ? QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                               .filePath(QStringLiteral("html"))
                         : stored.folder;
    // The default folder is made when first offered, so that it passes the dialog's check.
    if (stored.folder.isEmpty())
        QDir().mkpath(options.folder);
    options.baseName = stored.baseName.isEmpty() ? DefaultBaseName(document) : stored.baseName;
    options.thumbnail = GetProfileInt(QStringLiteral("Options"), QStringLiteral("WebThumbnailPage"), 1) != 0;
    options.launchBrowser =
        GetProfileInt(QStringLiteral("Options"), QStringLiteral("WebLaunchBrowser"), 1) != 0;
    for (int i = 0; i < WebFieldRoleCount; ++i)
        options.fields[static_cast<std::size_t>(i)] = chart.WebField(i);
    // Settings are stored only after both the dialog and the overwrite question are answered with
    // yes. Cancelling either leaves the document, the profile and the chart's fields as they were.
    if (!WebExportDialog().Run(options))
        return;
    if (!ConfirmWebExportOverwrite(options.folder, options.baseName))
        return;
    // The document is marked modified only on a real change. Accepting the defaults for the first
    // time counts as one, since the stored strings were empty.
    if (stored.templateFile != options.templatePath || stored.folder != options.folder ||
        stored.baseName != options.baseName) {
        stored = {options.templatePath, options.folder, options.baseName};
        document->SetModifiedFlag(true);
    }
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("WebThumbnailPage"), options.thumbnail ? 1 : 0);
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("WebLaunchBrowser"),
                    options.launchBrowser ? 1 : 0);
    // This must come before ExportWebPages, which takes its box texts from the chart and not from
    // the options.
    for (int i = 0; i < WebFieldRoleCount; ++i)
        chart.SetWebField(i, options.fields[static_cast<std::size_t>(i)]);
    const QString home = ExportWebPages(chart, options);
    if (!home.isEmpty())
        UiServices().SetStatusText(
            QStringLiteral("Saved the chart as web pages: %1").arg(QDir::toNativeSeparators(home)));
    if (options.launchBrowser && !home.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(home));
}
