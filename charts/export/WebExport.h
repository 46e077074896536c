#pragma once

#include "charts/export/WebTemplate.h"
#include "lumtree/LumTreeRecords.h"
#include "lumtree/LumTreeTypes.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class CLumTreeCtrl;
class CProjectDocument;
class QPainter;
struct SWebPageMetrics;

// "Save As Web Pages...": the chart as HTML pages made from a template,
// with chart pictures and clickable image maps, one page or a grid of
// pages with an overview. A chart view takes part through IWebChart, so
// that both chart views share the export.

// What a task field gives each box of the web pages: its hyperlink, its
// tooltip or its status text.
enum WebFieldRole : int { WebHyperlink, WebTooltip, WebStatusText, WebFieldRoleCount };

// What the export needs of a chart view.
class IWebChart
{
public:
    virtual ~IWebChart() = default;
    virtual const CLumTreeCtrl& Chart() const = 0;
    virtual CProjectDocument* Document() const = 0;
    // The chart's background (0x00BBGGRR) as the view style sets it.
    virtual LtColor Background() const = 0;
    // The task field chosen for a WebFieldRole of each box; -1 for none.
    virtual int WebField(int which) const = 0;
    virtual void SetWebField(int which, int field) = 0;
    // The current view style's name and description.
    virtual QString ViewName() const = 0;
    virtual QString ViewDescription() const = 0;
    // Legends: a sample box of a kind, its size in pixels of the painter's
    // device; the box styles of the border legend (all, or those the tasks
    // use), their labels and samples.
    virtual QSize MeasureFieldLegend(QPainter& painter, ChartBox::Kind kind) const = 0;
    virtual bool DrawFieldLegend(QPainter& painter, ChartBox::Kind kind, const QRect& rect) const = 0;
    virtual std::vector<int> BorderLegendStyles(bool all) const = 0;
    virtual QString BorderLegendLabel(int boxStyle) const = 0;
    virtual bool DrawBorderLegend(QPainter& painter, int boxStyle, const QRect& rect) const = 0;
    // View modes (0 Normal); the layout pass of the chart.
    virtual int ViewMode() const = 0;
    virtual void SetViewMode(int mode, bool force) = 0;
    virtual void Relayout() = 0;
};

// Neighbours of a page, by the "page" attribute of link tags.
// The texts of each box, in display order.
struct SWebBoxTexts
{
    QStringList links, tooltips, status;
};
// Gathers the chosen fields' texts of every box; a box without a task gets
// empty texts, and a box with a link no status text.
SWebBoxTexts GatherWebBoxTexts(const IWebChart& chart);

// One page to write.
struct SWebPage
{
    QString templatePath, folder, baseName, pictureFolder, pictureBase;
    bool writeShared = false;
    int number = 0; // 0: the home page (the overview or the only page)
    int count = 1;
    QSize picture; // pixels
    LumTreeRect area{};
    int tileWidth = 0, tileHeight = 0; // chart units, overview only
    SWebBoxTexts texts;
    std::array<int, WebNeighbour::Count> neighbours{-1, -1, -1, -1, -1};
    // The boxes' rectangles (chart units) in display order, when the caller
    // has them already; else each page asks the chart.
    const std::vector<LumTreeRect>* boxes = nullptr;
};
// The rectangle of every box in display order (empty where a box has none).
std::vector<LumTreeRect> WebBoxRects(const CLumTreeCtrl& chart);

// The file name of page n (base + n + ".html"; base + ".html" for 0).
QString WebPageFileName(const QString& baseName, int number);
// Writes one page; its path, or empty when the file cannot be created.
// `failed` is set when the HTML could not be written whole.
QString WriteWebPage(IWebChart& chart, const SWebPage& page, bool* failed = nullptr);

// The grid of pages over a chart rectangle: enough pages to hold all of it,
// at least one. (Pagination of the chart's own pages lives with printing.)
struct SWebPageGrid
{
    int columns = 1, rows = 1;
};
SWebPageGrid WebPageGrid(const LumTreeRect& chart, int pageWidth, int pageHeight);

// The settings of the "Save Web Pages" dialog.
struct SWebExportOptions
{
    QString templatePath, folder, baseName;
    bool thumbnail = true;
    bool launchBrowser = true;
    std::array<int, WebFieldRoleCount> fields{-1, -1, -1}; // by WebFieldRole
};

// The dialog's checks: a message for the first value that cannot be taken,
// or empty.
QString CheckWebExportOptions(SWebExportOptions& options);

class CWebExportDialog
{
public:
    virtual ~CWebExportDialog() = default;
    virtual bool Run(SWebExportOptions& options) = 0;

protected:
    CWebExportDialog() = default;
    CWebExportDialog(const CWebExportDialog&) = default;
    CWebExportDialog& operator=(const CWebExportDialog&) = default;
};
CWebExportDialog& WebExportDialog();
[[nodiscard]] CWebExportDialog* SetWebExportDialog(CWebExportDialog* dialog);

// The files of a folder that an export with this base name writes
// (base.html, base3.html, base3.png, baseLS.jpg, baseB2.png, ...).
QStringList WebExportFilesIn(const QString& folder, const QString& baseName);
// Asks before those files are replaced and deletes them on OK; false when
// the user cancelled or a file could not be deleted.
bool ConfirmWebExportOverwrite(const QString& folder, const QString& baseName);

// The default template, written to the user's data folder when the
// views-and-layouts folder has none.
QString DefaultWebTemplatePath();

// Gives the chart control the page layout of web pages of `metrics` (page
// size and padding in twips, scale in percent): pages less the padding for
// the boxes, page breaks in light grey. Answers the page size in chart units.
QSize SetWebPageLayout(const CLumTreeCtrl& chart, const SWebPageMetrics& metrics);
// Online Layout: the pages of the document's template (the default template
// when it names none), or no pages when the template gives no page size.
void LoadWebTemplatePageLayout(const CLumTreeCtrl& chart, CProjectDocument& document);

// Writes the pages with the options (no dialog); the home page's path,
// empty when nothing could be written.
QString ExportWebPages(IWebChart& chart, const SWebExportOptions& options);
// The command: commits a pending entry, asks with the dialog, checks for
// files to replace, exports and opens the home page when asked.
void ExportChartAsWebPages(IWebChart& chart);
