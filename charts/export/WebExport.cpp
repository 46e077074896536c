/*
 * Turns one page of a web export into an HTML file and its pictures, and works out the box
 * rectangles, box texts, page grid and old files around it. WriteWebPage scans the template: plain
 * text goes straight to a memory buffer, while tags go to a CPageWriter, which writes HTML in
 * their place and saves pictures to disk as it meets them. The HTML is saved last, so the pictures
 * are on disk before the page that shows them. Box rectangles and texts are matched by position
 * alone, so both are gathered in the same display order.
 */
#include "charts/export/WebExport.h"

#include "charts/export/HtmlFileWriter.h"
#include "charts/export/PictureExport.h"
#include "charts/export/WebTemplate.h"
#include "document/ProjectDocument.h"
#include "imaging/ImageFileWriter.h"
#include "lumtreectrl/LumTreeCtrl.h"
#include "model/fields/FieldIds.h"
#include "model/format/Colors.h"
#include "model/format/Numbering.h"
#include "model/project/ProjectData.h"
#include "platform/FileError.h"
#include "platform/FileOperation.h"
#include "platform/OleDateTime.h"
#include "platform/PathFile.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "platform/gui/MessageBoxes.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

// Writing the pages of a web export: the template's tags, pictures and
// image maps, and the default page.

namespace {

// Shared by the usemap attribute in ChartTag and the map element in WriteImageMap; the browser
// joins the two by this name.
constexpr char kMapName[] = "VOKmap";

// Default and no colour mean the white page the pictures are drawn on.
ColorRef PageColour(LtColor colour)
{
    return colour == LT_COLOR_NONE || colour == LT_COLOR_DEFAULT ? MakeRgb(255, 255, 255)
                                                                 : static_cast<ColorRef>(colour);
}

// Goes through PageColour, as the picture fill does, so that the HTML background and the picture
// background come out the same.
QString ColourText(LtColor colour)
{
    return ColorToHtml(PageColour(colour));
}

QColor QtColour(LtColor colour)
{
    const ColorRef c = PageColour(colour);
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// The chart rectangle `area` drawn into a picture of `size` pixels, with
// the transform from chart units to picture pixels.
struct SRendered
{
    // Stays null when the chart could not be drawn; callers test this and not the scales, which
    // may already be set by then.
    QImage image;
    double scaleX = 0, scaleY = 0;
    LumTreeRect area{};
    // Maps a chart point to the nearest picture pixel. With area.left 100 and scaleX 0.5, x = 301
    // gives 100.5, which lround takes to 101. Points outside the area give pixels outside the
    // picture, so callers clip.
    QPoint ToPicture(int x, int y) const
    {
        return QPoint(static_cast<int>(std::lround((x - area.left) * scaleX)),
                      static_cast<int>(std::lround((y - area.top) * scaleY)));
    }
};

// Paints the area stretched to exactly `size`; the two scales are independent, so a caller that
// wants to keep the proportions must choose the size accordingly. On failure the result has a null
// image.
SRendered RenderArea(const CLumTreeCtrl& chart, const LumTreeRect& area, QSize size, int mode,
                     LtColor background)
{
    SRendered r;
    r.area = area;
    const int w = area.right - area.left, h = area.bottom - area.top;
    // The product is taken in 64 bits because two int sides can overflow: 50000 by 50000 is 2.5
    // billion pixels, more than a 32-bit int holds.
    if (w <= 0 || h <= 0 || size.isEmpty() || qint64(size.width()) * size.height() > kMaxImagePixels)
        return r;
    r.scaleX = double(size.width()) / w;
    r.scaleY = double(size.height()) / h;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return r;
    const bool mono = mode == LTDM::MONOCHROME;
    // Monochrome pictures start from white, since the threshold below would turn a dark background
    // solid black.
    image.fill(mono ? QColor(Qt::white) : QtColour(background));
    QPainter painter(&image);
    // QPainter applies the later transform first: a point is moved by the area's origin and then
    // scaled. That is the same mapping as ToPicture, which keeps the image map over the drawn
    // boxes.
    painter.scale(r.scaleX, r.scaleY);
    painter.translate(-area.left, -area.top);
    const bool drawn = chart.DrawChart(painter, area, mode, LT_COLOR_NONE, 0);
    // Painting has to end before the image is converted or handed on.
    painter.end();
    if (drawn)
        r.image = mono ? image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither) : image;
    return r;
}

// Writes the parts of a single page that depend on the chart. It keeps references to the chart,
// the page and the output, so these must outlive it. The document may be null; tags that need
// project data then write nothing or an empty text.
class CPageWriter
{
public:
    CPageWriter(IWebChart& chart, const SWebPage& page, CHtmlFileWriter& out)
        : m_chart(chart), m_page(page), m_out(out), m_document(chart.Document())
    {
    }

    void WriteTag(const QString& text);
    void WriteDefaultPage();

private:
    QString Extension(const SWebTag& tag) const
    {
        return tag.imageFormat == SWebTag::ImageFormat::Jpeg ? QStringLiteral(".jpg")
                                                             : QStringLiteral(".png");
    }
    // A picture's name as the page refers to it, and its path on disk.
    QString PictureSrc(const QString& fileName) const;
    QString PicturePath(const QString& fileName) const
    {
        return QDir(m_page.pictureFolder).filePath(fileName);
    }
    bool SavePicture(const QImage& image, const QString& fileName, const SWebTag& tag) const;
    // A legend picture of a natural size (pixels) drawn at the tag's scale on
    // the chart's background and saved under its name; failures are shown.
    void SaveLegendPicture(const QSize& natural, const QString& fileName, const SWebTag& tag,
                           const std::function<bool(QPainter&, const QRect&)>& draw) const;
    void ChartTag(const SWebTag& tag, bool withSize);
    void FieldLegendTag(const SWebTag& tag);
    void BorderLegendTag(const SWebTag& tag);
    QString FormatDate(const COleDateTime& date, int code) const;
    void WriteImageMap(const SRendered& rendered);

    IWebChart& m_chart;
    const SWebPage& m_page;
    CHtmlFileWriter& m_out;
    CProjectDocument* m_document;
};

// Gives a path relative to the page where it can. With pages in C:/out, a picture in C:/out gives
// just its name, one in C:/out/img gives img/name, and one elsewhere keeps its full folder. The
// result is not escaped; callers pass it through UrlEscaped.
QString CPageWriter::PictureSrc(const QString& fileName) const
{
    const QString folder = QDir::cleanPath(m_page.pictureFolder);
    const QString output = QDir::cleanPath(m_page.folder);
    if (folder.compare(output, Qt::CaseInsensitive) == 0)
        return fileName;
    // The added slash keeps a sibling such as C:/out2 from passing as a folder inside C:/out.
    if (folder.startsWith(output + QLatin1Char('/'), Qt::CaseInsensitive))
        return folder.mid(output.size() + 1) + QLatin1Char('/') + fileName;
    return folder + QLatin1Char('/') + fileName;
}

// Black and white needs no case here, because callers have already reduced such an image to one
// bit. A null image counts as a failed save, so a failed drawing reaches the user through the same
// message.
bool CPageWriter::SavePicture(const QImage& image, const QString& fileName, const SWebTag& tag) const
{
    const int type = tag.imageFormat == SWebTag::ImageFormat::Jpeg ? PictureType::Jpeg : PictureType::Png;
    const int colour = tag.imageColor == SWebTag::ImageColour::Grayscale ? PictureColour::Grayscale
                                                                         : PictureColour::Automatic;
    return !image.isNull() && WritePictureBitmap(image, PicturePath(fileName), type, colour, false);
}

// The date format belongs to the project, so without a document there is no text, just as for a
// date that is not valid.
QString CPageWriter::FormatDate(const COleDateTime& date, int code) const
{
    if (m_document == nullptr || date.GetStatus() != COleDateTime::valid)
        return QString();
    return m_document->GetProject().GetDateTimeFormat().FormatDateTime(date, code);
}

// Writes one of two maps: with a tile size, a regular grid whose areas link to the tiles' pages;
// otherwise an area for each visible box. In both, entry i of the page's texts belongs to tile or
// box i.
void CPageWriter::WriteImageMap(const SRendered& rendered)
{
    const QRect picture(0, 0, rendered.image.width(), rendered.image.height());
    const SWebBoxTexts& texts = m_page.texts;
    if (m_page.tileWidth > 0 && m_page.tileHeight > 0) {
        // The pixel size of one tile, found by mapping the far corner of the first one.
        const QPoint tile =
            rendered.ToPicture(rendered.area.left + m_page.tileWidth, rendered.area.top + m_page.tileHeight);
        // Must stay the same division as in ChartTag, which sizes the picture as this many whole
        // tiles.
        const int columns = std::max(1, (rendered.area.right - rendered.area.left) / m_page.tileWidth);
        const int rows = std::max(1, (rendered.area.bottom - rendered.area.top) / m_page.tileHeight);
        m_out.WriteString(QStringLiteral("<map name=\"%1\">\r\n").arg(QLatin1String(kMapName)));
        // Tiles run row by row. With 4 columns, i = 5 is column 1 of row 1. The loop also ends
        // with the links, so surplus tiles get no area.
        for (int i = 0; i < columns * rows && i < texts.links.size(); ++i) {
            const int left = (i % columns) * tile.x(), top = (i / columns) * tile.y();
            WriteImageMapArea(m_out, left, top, left + tile.x(), top + tile.y(), texts.links.value(i),
                              texts.tooltips.value(i), texts.status.value(i));
        }
        m_out.WriteString("</map>\r\n");
        return;
    }
    if (texts.links.isEmpty())
        return;
    // Declared outside the branch because `boxes` below may refer to it for the rest of the
    // method.
    std::vector<LumTreeRect> own;
    if (m_page.boxes == nullptr)
        own = WebBoxRects(m_chart.Chart());
    const std::vector<LumTreeRect>& boxes = m_page.boxes != nullptr ? *m_page.boxes : own;
    m_out.WriteString(QStringLiteral("<map name=\"%1\">\r\n").arg(QLatin1String(kMapName)));
    const QRect inChart(QPoint(rendered.area.left, rendered.area.top),
                        QPoint(rendered.area.right, rendered.area.bottom));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const LumTreeRect& box = boxes[i];
        // Boxes without a rectangle and boxes off this page are skipped, but i still advances, so
        // the later boxes keep their own texts.
        if (box.right <= box.left ||
            !inChart.intersects(QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom))))
            continue;
        const QRect area =
            QRect(rendered.ToPicture(box.left, box.top), rendered.ToPicture(box.right, box.bottom))
                .normalized();
        // Clips a box that runs over the page's edge. QRect counts its last pixel as inside, so
        // left plus width is one past it: in a picture 100 wide, a box from 90 to 120 is cut to
        // 90..99 and written as 90 to 100.
        const QRect inside = area.intersected(picture);
        if (inside.isEmpty())
            continue;
        // value() gives an empty string past the end of a list, so lists shorter than the boxes do
        // no harm.
        const qsizetype at = static_cast<qsizetype>(i);
        WriteImageMapArea(m_out, inside.left(), inside.top(), inside.left() + inside.width(),
                          inside.top() + inside.height(), texts.links.value(at), texts.tooltips.value(at),
                          texts.status.value(at));
    }
    m_out.WriteString("</map>\r\n");
}

// Writes the image tag and its map, then saves the picture. A picture that fails brings a message,
// but the page is still written with its image tag.
void CPageWriter::ChartTag(const SWebTag& tag, bool withSize)
{
    // Page 3 of base "plan" gives plan3.png and the home page plan.png. The name depends on the
    // page and format alone, so a second chart tag of the same format on a page writes the same
    // file again.
    const QString name = m_page.pictureBase +
                         (m_page.number > 0 ? QString::number(m_page.number) : QString()) + Extension(tag);
    // Grayscale is drawn in colour here and turned to grey by SavePicture.
    const int mode = tag.imageColor == SWebTag::ImageColour::BlackAndWhite ? LTDM::MONOCHROME : LTDM::COLOR;
    const LtColor background = m_chart.Background();
    const CLumTreeCtrl& chart = m_chart.Chart();
    // The overview keeps the chart's proportions inside the page's picture.
    QSize size = m_page.picture;
    const int w = m_page.area.right - m_page.area.left, h = m_page.area.bottom - m_page.area.top;
    if (m_page.tileWidth > 0 && m_page.tileHeight > 0 && w > 0 && h > 0) {
        // Whole pixels a tile, so that the tiles of the map meet the picture's edges.
        const double fit = std::min(double(size.width()) / w, double(size.height()) / h);
        // For an area of 1000 by 400, tiles of 250 by 200 and a picture of 250 by 200, fit is
        // 0.25. A tile becomes 62 by 50 pixels (62.5 cut down), and 4 by 2 tiles make a picture of
        // 248 by 100.
        const int tileX = std::max(1, int(m_page.tileWidth * fit)),
                  tileY = std::max(1, int(m_page.tileHeight * fit));
        size = QSize(std::max(1, w / m_page.tileWidth) * tileX, std::max(1, h / m_page.tileHeight) * tileY);
    }
    const SRendered rendered = RenderArea(chart, m_page.area, size, mode, background);
    QString img = QStringLiteral("<img") + HtmlAttribute("src", UrlEscaped(PictureSrc(name))) +
                  QStringLiteral(" alt=\"\" border=0 align=top");
    // Uses the adjusted size and not m_page.picture, because the map's coordinates are in pixels
    // of the picture as saved.
    if (withSize)
        img += QStringLiteral(" width=%1 height=%2").arg(size.width()).arg(size.height());
    img += QStringLiteral(" usemap=\"#%1\">\r\n").arg(QLatin1String(kMapName));
    m_out.WriteString(img);
    // Without an image there is no picture rectangle to clip the boxes to, so no map is written.
    if (!rendered.image.isNull())
        WriteImageMap(rendered);
    if (!SavePicture(rendered.image, name, tag))
        AfxMessageBox(StringId::UnableToSaveImage, MB::OK | MB::ICONWARNING);
}

void CPageWriter::SaveLegendPicture(const QSize& natural, const QString& fileName, const SWebTag& tag,
                                    const std::function<bool(QPainter&, const QRect&)>& draw) const
{
    // The percentage is held to 5 to 200 whatever the template says. At 50 percent a natural size
    // of 61 by 21 becomes 30 by 10 pixels; the size never falls below 1 by 1.
    const double scale = std::clamp(tag.scale, 5, 200) / 100.0;
    const QSize size(std::max(1, int(natural.width() * scale)), std::max(1, int(natural.height() * scale)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QtColour(m_chart.Background()));
    QPainter painter(&image);
    // The painter carries the scale, so `draw` gets the unscaled rectangle and needs to know
    // nothing of the tag's percentage.
    painter.scale(scale, scale);
    const bool drawn = draw(painter, QRect(QPoint(0, 0), natural));
    painter.end();
    // Done after painter.end(), since an image must not be replaced while a painter is active on
    // it.
    if (tag.imageColor == SWebTag::ImageColour::BlackAndWhite)
        image = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    if (!drawn || !SavePicture(image, fileName, tag))
        AfxMessageBox(StringId::UnableToSaveImage, MB::OK | MB::ICONWARNING);
}

// The picture's name has no page number, so pages with the same picture base share one file. It is
// drawn only when writeShared is set, while the image tag is written on each page that asks for
// it.
void CPageWriter::FieldLegendTag(const SWebTag& tag)
{
    const QString name = m_page.pictureBase +
                         (tag.item == ChartBox::SummaryKind ? QStringLiteral("LS") : QStringLiteral("LT")) +
                         Extension(tag);
    if (m_page.writeShared) {
        // Measuring needs a painter on some device; nothing is drawn on this one-pixel image.
        QImage probe(1, 1, QImage::Format_ARGB32);
        QPainter measure(&probe);
        const QSize natural = m_chart.MeasureFieldLegend(measure, tag.item);
        measure.end();
        SaveLegendPicture(natural, name, tag, [&](QPainter& painter, const QRect& rect) {
            return m_chart.DrawFieldLegend(painter, tag.item, rect);
        });
    }
    m_out.WriteString(QStringLiteral("<img") + HtmlAttribute("src", UrlEscaped(PictureSrc(name))) +
                      QStringLiteral(" alt=\"") +
                      (tag.item == ChartBox::SummaryKind ? QStringLiteral("Summary Task Fields")
                                                         : QStringLiteral("Task Fields")) +
                      QStringLiteral("\" border=\"0\" align=\"top\">\r\n"));
}

// Writes one table row for each style and no table element, so the template has to put the tag
// inside a table.
void CPageWriter::BorderLegendTag(const SWebTag& tag)
{
    const std::vector<int> styles = m_chart.BorderLegendStyles(tag.all);
    const QString background = ColourText(m_chart.Background());
    // Turns the sample's inches into pixels: at 96 dots per inch it is 60 by 36 before the tag's
    // scale is applied.
    const int dpi = ScreenLogicalDpi().x();
    for (std::size_t i = 0; i < styles.size(); ++i) {
        // The number is the style's position in this list, not the style itself, so pages that
        // share these pictures rely on getting the same list in the same order.
        const QString name = m_page.pictureBase + QStringLiteral("B%1").arg(i) + Extension(tag);
        const QString label = m_chart.BorderLegendLabel(styles[i]);
        if (m_page.writeShared) {
            // A sample of 5/8 by 3/8 of an inch.
            const QSize natural(dpi * 5 / 8, dpi * 3 / 8);
            SaveLegendPicture(natural, name, tag, [&](QPainter& painter, const QRect& rect) {
                return m_chart.DrawBorderLegend(painter, styles[i], rect);
            });
        }
        const QString labelCell =
            (tag.align.isEmpty()
                 ? QStringLiteral("<td>")
                 : QStringLiteral("<td") + HtmlAttribute("align", tag.align) + QLatin1Char('>')) +
            HtmlEscaped(label) + QStringLiteral("</td>\r\n");
        const QString pictureCell = QStringLiteral("<td bgcolor=\"") + background +
                                    QStringLiteral("\" align=\"center\"><img") +
                                    HtmlAttribute("src", UrlEscaped(PictureSrc(name))) +
                                    HtmlAttribute("alt", label) + QStringLiteral("></td>\r\n");
        QString row = QStringLiteral("<tr>");
        // When the tag asks for no label column, the label still reaches the page as the picture's
        // alt text.
        if (tag.labels == SWebTag::Labels::First)
            row += labelCell + pictureCell;
        else if (tag.labels == SWebTag::Labels::Second)
            row += pictureCell + labelCell;
        else
            row += pictureCell;
        m_out.WriteString(row + QStringLiteral("</tr>\r\n"));
    }
}

void CPageWriter::WriteTag(const QString& text)
{
    // Text that does not parse as a tag leaves nothing on the page.
    SWebTag tag;
    if (!ParseWebTag(text, tag))
        return;
    const CProjectData* project = m_document != nullptr ? &m_document->GetProject() : nullptr;
    switch (tag.kind) {
    case SWebTag::Chart:
        ChartTag(tag, true);
        break;
    case SWebTag::PageNumber:
        // Numbered pages show their number. The home page says "Overview" only when there are
        // other pages; a single page shows nothing.
        if (m_page.number >= 1)
            m_out.WriteString(FormatPageNumber(1, m_page.number, m_page.count, tag.format));
        else if (m_page.count > 1)
            m_out.WriteString("Overview");
        break;
    case SWebTag::CurrentDate:
        WriteHtmlEscaped(m_out, FormatDate(COleDateTime::GetCurrentTime(), tag.format));
        break;
    case SWebTag::ProjectInfo: {
        // Indexed by tag.topic, so the order must follow the topics in SWebTag. The assertion
        // below catches a missing entry but not two that are swapped.
        static constexpr int kTopicFields[] = {
            FieldId::ProjectTitle,    FieldId::ProjectAuthor,  FieldId::ProjectCompany,
            FieldId::ProjectManager,  FieldId::ProjectSubject, FieldId::ProjectKeywords,
            FieldId::ProjectComments, FieldId::ProjectStart,   FieldId::ProjectFinish};
        static_assert(std::size(kTopicFields) == SWebTag::kInfoTopicCount);
        if (project == nullptr || tag.topic < SWebTag::Title || tag.topic > SWebTag::FinishDate)
            break;
        const int field = kTopicFields[tag.topic];
        // Topics from StartDate on are dates and use the tag's format; those before it are plain
        // texts.
        if (tag.topic < SWebTag::StartDate)
            WriteHtmlEscaped(m_out, project->Summary().GetText(field));
        else
            WriteHtmlEscaped(m_out, FormatDate(project->Summary().GetDate(field), tag.format));
        break;
    }
    case SWebTag::FieldLegend:
        FieldLegendTag(tag);
        break;
    case SWebTag::BorderLegend:
        BorderLegendTag(tag);
        break;
    case SWebTag::BackgroundColor:
        m_out.WriteString(ColourText(m_chart.Background()));
        break;
    case SWebTag::Link: {
        // The clamp keeps a page value from the template inside the array. An entry of -1 means no
        // neighbour, while 0 is a real one, the home page, hence the test for >= 0.
        const int neighbour = m_page.neighbours[static_cast<std::size_t>(
            std::clamp(tag.page, WebNeighbour::Home, WebNeighbour::Count - 1))];
        // Writes the whole href attribute, so the template supplies the anchor around it and a
        // missing neighbour leaves an anchor without a target.
        if (neighbour >= 0)
            m_out.WriteString(HtmlAttribute("href", UrlEscaped(WebPageFileName(m_page.baseName, neighbour))));
        break;
    }
    case SWebTag::LinkTest:
        // Chooses between the tag's two texts by the same test as the link above, so a template
        // can show something else where a link would lead nowhere.
        m_out.WriteString(m_page.neighbours[static_cast<std::size_t>(
                              std::clamp(tag.page, WebNeighbour::Home, WebNeighbour::Count - 1))] >= 0
                              ? tag.exist
                              : tag.noexist);
        break;
    case SWebTag::ViewInfo:
        if (tag.topic == SWebTag::ViewName)
            WriteHtmlEscaped(m_out, m_chart.ViewName());
        else if (tag.topic == SWebTag::ViewDescription)
            WriteHtmlEscaped(m_out, m_chart.ViewDescription());
        break;
    default:
        break;
    }
}

// Used when the template cannot be scanned: a title and the chart with a default tag. Pages other
// than the home page add their number to the title.
void CPageWriter::WriteDefaultPage()
{
    const QString title =
        m_document != nullptr ? m_document->GetProject().Summary().GetText(FieldId::ProjectTitle) : QString();
    m_out.WriteString("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n<html>\r\n<head>\r\n<title>");
    WriteHtmlEscaped(m_out, title);
    if (m_page.number > 0)
        m_out.WriteString(QStringLiteral(" (Page %1)").arg(m_page.number));
    m_out.WriteString("</title>\r\n</head>\r\n<body bgcolor=\"#FFFFFF\">\r\n<p>\r\n");
    ChartTag(SWebTag{}, false);
    m_out.WriteString("</p>\r\n</body>\r\n</html>\r\n");
}

} // namespace

// Gives "plan.html" for 0 and "plan3.html" for 3. Links between pages use it as well as the saving
// code, so a change to the scheme reaches both.
QString WebPageFileName(const QString& baseName, int number)
{
    return baseName + (number > 0 ? QString::number(number) : QString()) + QStringLiteral(".html");
}

// Pictures are saved while the template is scanned and the HTML only afterwards, so a page that
// cannot be saved may leave its pictures behind. `failed` speaks of the HTML alone; pictures
// report their own failures with a message.
QString WriteWebPage(IWebChart& chart, const SWebPage& page, bool* failed)
{
    const QString path = QDir(page.folder).filePath(WebPageFileName(page.baseName, page.number));
    // The page is made in memory and saved whole, as every file of ours.
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    CHtmlFileWriter out(file);
    CPageWriter writer(chart, page, out);
    const bool scanned = ScanWebTemplate(
        page.templatePath, [&out](const QString& text) { out.WriteString(text); },
        [&writer](const QString& tag) {
            writer.WriteTag(tag);
            return true;
        });
    if (!scanned)
        writer.WriteDefaultPage();
    file.close();
    CFileError error;
    // Nothing is saved once the writer has reported an error, so a page cut short does not reach
    // the disk.
    const bool saved = out.IsOk() && SaveFileBytes(path, bytes, error);
    if (failed != nullptr)
        *failed = !saved;
    return saved ? path : QString();
}

// An item without a body rectangle still gets an entry, an empty one. Leaving it out would shift
// the boxes after it onto the texts of their neighbours.
std::vector<LumTreeRect> WebBoxRects(const CLumTreeCtrl& chart)
{
    std::vector<LumTreeRect> boxes;
    for (LumTreeHandle item = chart.GetNextItem(LTGN::FIRSTDISPLAY, 0); item != 0;
         item = chart.GetNextItem(LTGN::NEXTDISPLAY, item)) {
        LumTreeRect box{};
        // Clears whatever the failed call may have put there, so that the entry is surely empty.
        if (!chart.GetPartRect(item, LTPART::BODY, box))
            box = {};
        boxes.push_back(box);
    }
    return boxes;
}

// Walks the items exactly as WebBoxRects does and adds one entry to each of the three lists per
// item, so that a single index serves for all of them.
SWebBoxTexts GatherWebBoxTexts(const IWebChart& chart)
{
    SWebBoxTexts texts;
    const CLumTreeCtrl& control = chart.Chart();
    const CProjectDocument* document = chart.Document();
    const int linkField = chart.WebField(WebHyperlink), tipField = chart.WebField(WebTooltip),
              statusField = chart.WebField(WebStatusText);
    for (LumTreeHandle item = control.GetNextItem(LTGN::FIRSTDISPLAY, 0); item != 0;
         item = control.GetNextItem(LTGN::NEXTDISPLAY, item)) {
        const int task = control.GetItemData(item);
        QString link, tip, status;
        // Item data that is negative or names no task leaves the three texts empty.
        if (document != nullptr && task >= 0 && document->GetProject().GetTask(task) != nullptr) {
            const CProjectData& project = document->GetProject();
            if (linkField >= 0)
                link = project.FormatTaskFieldAt(task, linkField, 0);
            if (tipField >= 0)
                tip = project.FormatTaskFieldAt(task, tipField, 0);
            // Relies on the link having been read first: a status text is taken only where the
            // link came out empty.
            if (statusField >= 0 && link.isEmpty())
                status = project.FormatTaskFieldAt(task, statusField, 0);
        }
        texts.links << link;
        texts.tooltips << tip;
        texts.status << status;
    }
    return texts;
}

// Rounds up, so that a part page counts as a page: a width of 1000 on pages of 300 gives 1299 /
// 300 = 4 columns, and 600 gives 899 / 300 = 2. An empty chart or a page size that is not positive
// gives a single page.
SWebPageGrid WebPageGrid(const LumTreeRect& chart, int pageWidth, int pageHeight)
{
    SWebPageGrid grid;
    if (pageWidth <= 0 || pageHeight <= 0)
        return grid;
    const int w = chart.right - chart.left, h = chart.bottom - chart.top;
    grid.columns = std::max(1, (w + pageWidth - 1) / pageWidth);
    grid.rows = std::max(1, (h + pageHeight - 1) / pageHeight);
    return grid;
}

QStringList WebExportFilesIn(const QString& folder, const QString& baseName)
{
    // Goes by name alone. For "plan" it takes plan.html, plan12.png, planLS.jpg and planB2.png but
    // not planning.html. The base name is escaped so that a dot or bracket in it stands for
    // itself.
    const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(baseName) +
                                         QStringLiteral("(\\d*|LS|LT|B\\d+)\\.(html|png|jpg)$"),
                                     QRegularExpression::CaseInsensitiveOption);
    QStringList files;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        if (pattern.match(name).hasMatch())
            files << name;
    return files;
}

// Must run before the pages are written, since it deletes whatever matches, new files included.
// With no matching files it answers true without asking.
bool ConfirmWebExportOverwrite(const QString& folder, const QString& baseName)
{
    const QStringList files = WebExportFilesIn(folder, baseName);
    if (files.isEmpty())
        return true;
    // The files by name; a long list is cut short.
    constexpr int kListed = 12;
    QString text =
        QStringLiteral("Saving this chart as a set of web pages will update the following files:\n\n");
    // With 15 files, 12 are named and the line below says "... and 3 more"; OK still deletes all
    // 15.
    for (int i = 0; i < files.size() && i < kListed; ++i)
        text += QStringLiteral("    ") + files[i] + QLatin1Char('\n');
    if (files.size() > kListed)
        text += QStringLiteral("    ... and %1 more\n").arg(files.size() - kListed);
    text += QStringLiteral("\nIn folder:\n\n") + QDir::toNativeSeparators(folder) +
            QStringLiteral("\n\nDelete these files?");
    // Cancel is the default button, so pressing Enter without reading deletes nothing.
    if (UiServices().MessageBox(text, MB::OKCANCEL | MB::ICONWARNING | MB::DEFBUTTON2, {}, 138) != ID::OK)
        return false;
    // The user has agreed: the files go without further questions.
    CFileOperation deletion;
    for (const QString& name : files)
        deletion.AddSource(QDir(folder).filePath(name));
    deletion.SetOperation(CFileOperation::Delete, SafeOwnerWindow(), false, false, true, true, true, false,
                          true);
    deletion.SetProgressTitle(QStringLiteral("Deleting the old web pages"));
    bool started = false, aborted = false;
    int result = 0;
    if (deletion.Execute(started, result, aborted))
        return true;
    // Names the first file that is still there and stops, so the user gets one message however
    // many remain. Files deleted before the failure are not brought back.
    for (const QString& name : files)
        if (QFileInfo::exists(QDir(folder).filePath(name))) {
            AfxMessageBox(QStringLiteral("The file '%1' could not be deleted, so no web pages were saved.")
                              .arg(QDir::toNativeSeparators(QDir(folder).filePath(name))),
                          MB::OK | MB::ICONWARNING);
            break;
        }
    return false;
}
