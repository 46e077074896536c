/*
 * Tests the export of a chart to web pages, from the escaping of single strings to a finished page
 * opened in a browser. The fixture opens a view on the sample project, takes its web chart and
 * points it at a temporary output folder. A test then writes a small template, runs the export or
 * one of its stages, and reads back the HTML and pictures from that folder. Messages, progress and
 * question answers go through the shared ui object, so a test sets its answers before the call and
 * inspects what was recorded afterwards. Two small helpers, a canned dialog and an image map
 * reader, serve the tests that need them.
 */
#include "charts/tests/ChartViewTestSupport.h"
#include "charts/tests/HtmlTags.h"
#include "platform/tests/ScopedHome.h"

#include "charts/export/HtmlFileWriter.h"
#include "charts/export/WebExport.h"
#include "charts/export/WebExportDialog.h"
#include "charts/export/WebTemplate.h"
#include "charts/lumtreeview/ChartCommands.h"
#include "charts/lumtreeview/ChartPageModes.h"
#include "charts/print/PrintPageModes.h"
#include "imaging/tests/ImagingTestSupport.h"
#include "model/fields/FieldTitles.h"
#include "platform/InstalledService.h"
#include "platform/StringTable.h"
#include "samples/SampleCharts.h"
#include "styles/VOKViewStyle.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <map>

#include <sys/stat.h>

namespace {

// Takes the place of the export dialog so that a command can run without a window. Run hands back
// the prepared answer, or returns false like a cancelled dialog while no answer is set. The answer
// is not used up, so a second command gets the same one.
class CAnsweringWebDialog : public CWebExportDialog
{
public:
    bool Run(SWebExportOptions& options) override
    {
        // Copied before the answer overwrites options, so a test can see which values the command
        // offered.
        asked = options;
        if (!answer)
            return false;
        options = *answer;
        return true;
    }
    std::optional<SWebExportOptions> answer;
    SWebExportOptions asked;

private:
    // Declared last, so the dialog is installed once answer and asked exist, and is taken out
    // again before they are destroyed.
    CServiceScope<CWebExportDialog> m_installed{SetWebExportDialog, this}; // in force while this lives
};

// One rectangle of a page's image map. The texts stay as they stand in the HTML, with entities
// undecoded; href is empty for an area marked nohref, and title is empty when the attribute is
// missing.
struct SArea
{
    QRect rect;
    QString href, title;
};

// Reads the image map areas out of a page in the order they were written. An area whose attributes
// come in another order than the pattern's is skipped, so counts taken from the result also check
// the form of the tags.
std::vector<SArea> Areas(const QString& html)
{
    std::vector<SArea> areas;
    // The href and title groups are optional, and a group that took no part in the match yields an
    // empty string. Whatever follows the title, such as the mouse handlers, is ignored.
    static const QRegularExpression area(
        QStringLiteral("<area shape=\"rect\" coords=\"(\\d+),(\\d+),(\\d+),(\\d+)\""
                       "(?: href=\"([^\"]*)\"| nohref)(?: title=\"([^\"]*)\")?"));
    for (const QRegularExpressionMatch& m : area.globalMatch(html)) {
        // A QRect built from two points includes both corners, so coords 1,2,30,40 give a width of
        // 30 and a height of 39. That is why the bounds checks in the tests allow one pixel more
        // than the picture's size.
        const QRect r(QPoint(m.captured(1).toInt(), m.captured(2).toInt()),
                      QPoint(m.captured(3).toInt(), m.captured(4).toInt()));
        areas.push_back({r, m.captured(5), m.captured(6)});
    }
    return areas;
}

// Common ground for the tests: a sample project with known links and title, an open view, its web
// chart and an empty output folder. Templates go beside that folder, not into it, so a listing of
// the folder shows just what the export wrote.
class WebExportTest : public ChartViewTest
{
protected:
    // Fills the project and sets the links and title before the view is opened. The web fields
    // decide what a box gives its map area: the hyperlink as href, the name as title, the duration
    // as status text. Tests that need other texts set the fields again.
    WebExportTest()
    {
        BuildSampleProject(document.GetProject());
        SetSampleViews(document.GetViewList());
        CProjectData& project = document.GetProject();
        // Links on two tasks, one that needs escaping.
        project.GetTask(2)->SetText(FieldId::HyperlinkHref, QStringLiteral("http://example.com/a b/ü"));
        // A drive path has to reach the href unchanged, space and backslashes included, while the
        // address on task 2 is percent-encoded.
        project.GetTask(3)->SetText(FieldId::HyperlinkHref, QStringLiteral("C:\\Plans\\office move.doc"));
        project.Summary().SetText(FieldId::ProjectTitle, QStringLiteral("Move & <Office>"));
        view = OpenView();
        chart = view->WebChart();
        chart->SetWebField(WebHyperlink, FieldId::HyperlinkHref);
        chart->SetWebField(WebTooltip, FieldId::Name);
        chart->SetWebField(WebStatusText, FieldId::Duration);
        out = QDir(folder.path()).filePath(QStringLiteral("out"));
        QDir().mkpath(out);
    }

    // Writes a text file below the temporary folder and returns its path. A second call with the
    // same name replaces the content, and a name starting with "out/" lands in the output folder.
    // The file closes when the function returns, so the caller can read it at once.
    QString WriteTemplate(const QString& name, const QString& text)
    {
        const QString path = Path(name);
        QFile file(path);
        // An EXPECT rather than an ASSERT, because the fatal form returns without a value and so
        // cannot be used in a function that returns a string.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }

    // Options for an export with the base name "plan". With thumbnail on, a chart of several pages
    // also gets an overview page, plan.html; with it off, numbering starts at plan1.html and that
    // page is the home page.
    SWebExportOptions Options(const QString& templatePath, bool thumbnail = true)
    {
        SWebExportOptions options;
        options.templatePath = templatePath;
        options.folder = out;
        options.baseName = QStringLiteral("plan");
        options.thumbnail = thumbnail;
        // Keeps the tests from starting a browser on the machine they run on.
        options.launchBrowser = false;
        return options;
    }

    QString Read(const QString& name) const { return QString::fromUtf8(ReadAll(QDir(out).filePath(name))); }

    CScopedHome scopedHome{folder.path()};
    std::unique_ptr<CProjectVOKView> view;
    // Declared after the view it was taken from, so it is released first.
    std::unique_ptr<IWebChart> chart;
    QString out;
};

// Checks the four escapings side by side on the same texts, then the writer of map areas that
// combines them.
TEST_F(WebExportTest, EscapingTable)
{
    struct Case
    {
        const char* name;
        QString text;
        QString html, script, url, attribute;
    };
    // The script form adds a backslash before quotes and backslashes on top of the HTML form,
    // since a browser decodes entities before it parses the script: \&quot; reaches the script as
    // \". The URL form encodes spaces, line ends and non-ASCII text by UTF-8 byte, so é becomes
    // %C3%A9, but leaves quotes and angle brackets for the attribute step. The emoji is a
    // surrogate pair in a QString and must come out as the one number 128512. A drive letter or a
    // file address, in capitals too, skips URL encoding.
    const Case cases[] = {
        {"markup", QStringLiteral("A & <B> \"c\""), QStringLiteral("A &amp; &lt;B&gt; &quot;c&quot;"),
         QStringLiteral("A &amp; &lt;B&gt; \\&quot;c\\&quot;"), QStringLiteral("A%20&%20<B>%20\"c\""),
         QStringLiteral("A &amp; &lt;B&gt; &quot;c&quot;")},
        {"line ends", QStringLiteral("one\r\ntwo"), QStringLiteral("one<br />two"),
         QStringLiteral("one<br />two"), QStringLiteral("one%0D%0Atwo"), QStringLiteral("one&#13;&#10;two")},
        {"quote and backslash in script", QStringLiteral("it's a\\b"), QStringLiteral("it's a\\b"),
         QStringLiteral("it\\'s a\\\\b"), QStringLiteral("it's%20a\\b"), QStringLiteral("it&#39;s a\\b")},
        {"code points", QStringLiteral("é😀"), QStringLiteral("&#233;&#128512;"),
         QStringLiteral("&#233;&#128512;"), QStringLiteral("%C3%A9%F0%9F%98%80"),
         QStringLiteral("&#233;&#128512;")},
        {"drive letter", QStringLiteral("C:\\My Plans\\a.doc"), QStringLiteral("C:\\My Plans\\a.doc"),
         QStringLiteral("C:\\\\My Plans\\\\a.doc"), QStringLiteral("C:\\My Plans\\a.doc"),
         QStringLiteral("C:\\My Plans\\a.doc")},
        {"file address", QStringLiteral("FILE:///home/a b"), QStringLiteral("FILE:///home/a b"),
         QStringLiteral("FILE:///home/a b"), QStringLiteral("FILE:///home/a b"),
         QStringLiteral("FILE:///home/a b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HtmlEscaped(c.text), c.html);
        EXPECT_EQ(HtmlEscaped(c.text, true), c.script);
        EXPECT_EQ(UrlEscaped(c.text), c.url);
        EXPECT_EQ(HtmlAttributeEscaped(c.text), c.attribute);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CHtmlFileWriter writer(buffer);
    WriteImageMapArea(writer, 1, 2, 30, 40, QStringLiteral("a b.html"), QStringLiteral("T<1>"),
                      QStringLiteral("it's"));
    // With no link the area says nohref, and an empty title or status text drops its attribute
    // altogether instead of leaving an empty one.
    WriteImageMapArea(writer, 0, 0, 5, 5, QString(), QString(), QString());
    EXPECT_EQ(buffer.data(),
              QByteArray("<area shape=\"rect\" coords=\"1,2,30,40\" href=\"a%20b.html\" title=\"T&lt;1&gt;\""
                         " onMouseOver=\"self.status='it\\'s';return true\""
                         " onMouseOut=\"self.status='';return true\">\r\n"
                         "<area shape=\"rect\" coords=\"0,0,5,5\" nohref>\r\n"));
}

// Puts quotes, tags and a line end into each text that ends up in an attribute, then parses the
// page as a browser would. If a text broke out of its attribute, the parser would report an
// attribute name that is not in the list, or a value cut short.
TEST_F(WebExportTest, AHostileTaskTextStaysInsideItsAttributes)
{
    // Has no spaces, so URL encoding leaves it alone and the parsed href can be compared with it
    // letter for letter.
    const QString hostile = QStringLiteral("x\"/onclick=\"alert(1)");
    const QString single = QStringLiteral("y' onmouseover='alert(2)\n<b>");
    CProjectData& project = document.GetProject();
    project.GetTask(2)->SetText(FieldId::HyperlinkHref, hostile);
    project.GetTask(2)->SetText(FieldId::Name, single);
    // Without a link, task 3 gets its name as status text, which brings the double quotes into the
    // script of onmouseover. Task 2 keeps a link and so has no status text.
    project.GetTask(3)->SetText(FieldId::HyperlinkHref, QString());
    project.GetTask(3)->SetText(FieldId::Name, hostile);
    chart->SetWebField(WebTooltip, FieldId::Name);
    chart->SetWebField(WebStatusText, FieldId::Name);
    SWebExportOptions options = Options(
        WriteTemplate(QStringLiteral("hostile.html"),
                      QStringLiteral("<html><body><!--VOKChart:chart--><table><!--VOKChart:borderlegend "
                                     "all=\"yes\" align=\"left&quot; onfocus=&quot;alert(4)\"--></table>"
                                     "</body></html>\n")),
        false);
    // The base name becomes the file name and also the src of the picture, so its quotes need
    // escaping in the page but not on disk.
    options.baseName = QStringLiteral("plan\"onerror=\"alert(3)");
    ASSERT_FALSE(ExportWebPages(*chart, options).isEmpty());
    const std::vector<SHtmlTag> tags = ParseHtmlTags(Read(options.baseName + QStringLiteral(".html")));

    // Every attribute is one the export writes; the texts come back whole.
    const QStringList written = {
        QStringLiteral("shape"),      QStringLiteral("coords"), QStringLiteral("href"),
        QStringLiteral("nohref"),     QStringLiteral("title"),  QStringLiteral("onmouseover"),
        QStringLiteral("onmouseout"), QStringLiteral("src"),    QStringLiteral("alt"),
        QStringLiteral("border"),     QStringLiteral("align"),  QStringLiteral("width"),
        QStringLiteral("height"),     QStringLiteral("usemap"), QStringLiteral("name"),
        QStringLiteral("bgcolor")};
    // Counts each "name=value" pair over the whole page. A pair that never occurred reads as 0, so
    // a damaged value fails its check below instead of going unnoticed.
    std::map<QString, int> values;
    for (const SHtmlTag& tag : tags)
        for (const auto& [name, value] : tag.attributes) {
            EXPECT_TRUE(written.contains(name)) << tag.name.toStdString() << " " << name.toStdString();
            ++values[name + QLatin1Char('=') + value];
        }
    EXPECT_EQ(values[QStringLiteral("href=") + hostile], 1);
    EXPECT_EQ(values[QStringLiteral("title=") + single], 1);
    // The value after entity decoding: the script still sees a backslash before each double quote,
    // so the text stays within its single-quoted string.
    EXPECT_EQ(values[QStringLiteral("onmouseover=self.status='x\\\"/onclick=\\\"alert(1)';return true")], 1);
    EXPECT_EQ(values[QStringLiteral("src=") + options.baseName + QStringLiteral(".png")], 1);
    // The legend repeats its align value in the table cells of its entries, so the number of hits
    // depends on how many border styles the chart has.
    EXPECT_GT(values[QStringLiteral("align=left\" onfocus=\"alert(4)")], 0);
}

// Runs one template holding most kinds of tag through a single page and compares the result byte
// for byte, line ends included.
TEST_F(WebExportTest, TemplateTagsBecomeTheirTexts)
{
    // Besides the well-formed tags there is an ordinary comment that must survive, an unknown tag,
    // a tag with an unclosed quote and a tag that has no end at all.
    const QString path = WriteTemplate(
        QStringLiteral("t.html"),
        QStringLiteral(
            "<p><!--VOKChart:pagenumber format=\"13\"--></p><!-- ordinary -->\n"
            "<title><!--VOKChart:projectinfo topic=\"title\"--></title>\n"
            "a<!--VOKChart:link page=\"left\"-->b<!--VOKChart:link page=\"down\"-->c\n"
            "<!--VOKChart:linktest page=\"up\" exist=\"yes\" noexist=\"no\"--> <!--VOKChart:linktest "
            "page=\"left\" exist=\"yes\" noexist=\"no\"-->\n"
            "x<!--VOKChart:nonsense--><!--VOKChart:chart width=\"oops-->y\n"
            "kept<!--VOKChart:pagenumber format=\"3\" and no end\n"
            "<body bgcolor=\"<!--VOKChart:backgroundcolor-->\"><!--VOKChart:viewinfo topic=\"name\"-->\n"));
    SWebPage page;
    page.templatePath = path;
    page.folder = page.pictureFolder = out;
    page.baseName = page.pictureBase = QStringLiteral("plan");
    page.number = 2;
    page.count = 5;
    // The value -1 means no page on that side. The fourth entry, 1, is the left neighbour: the
    // left link turns into href="plan1.html" with its own leading space, the down link into
    // nothing, and the linktest for up gives its "no" text.
    page.neighbours = {0, -1, -1, 1, -1};
    ASSERT_FALSE(WriteWebPage(*chart, page).isEmpty());
    // Unknown and malformed tags leave no trace, and the tag without an end swallows the rest of
    // its line together with the line break, so "kept" runs straight into the body tag. The final
    // "Overview" is the name of the view, since this is page 2. Line feeds come out as CR LF.
    EXPECT_EQ(Read(QStringLiteral("plan2.html")),
              QStringLiteral("<p>Page 2 of 5</p><!-- ordinary -->\r\n"
                             "<title>Move &amp; &lt;Office&gt;</title>\r\n"
                             "a href=\"plan1.html\"bc\r\n"
                             "no yes\r\n"
                             "xy\r\n"
                             "kept"
                             "<body bgcolor=\"#FFFFFF\">Overview\r\n"));
    // Page 0 is the overview: its file name carries no number, and the page number tag gives a
    // word in place of "Page 0 of 5".
    page.number = 0;
    ASSERT_FALSE(WriteWebPage(*chart, page).isEmpty());
    EXPECT_TRUE(Read(QStringLiteral("plan.html")).startsWith(QStringLiteral("<p>Overview</p>")));
}

// Checks the pictures and table rows of the two legends, then the built-in page that is used when
// the template cannot be read.
TEST_F(WebExportTest, LegendsAndTheDefaultPage)
{
    SWebPage page;
    page.templatePath =
        WriteTemplate(QStringLiteral("legend.html"),
                      QStringLiteral("<!--VOKChart:fieldlegend item=\"task\"-->\n<table>"
                                     "<!--VOKChart:borderlegend all=\"yes\" align=\"left\"--></table>\n"));
    page.folder = page.pictureFolder = out;
    page.baseName = page.pictureBase = QStringLiteral("plan");
    page.writeShared = true;
    // The project's own title of a border names its entry.
    const std::vector<int> styles = chart->BorderLegendStyles(true);
    ASSERT_FALSE(styles.empty());
    // Set before the page is written, because the entry's label and the alt text of its picture
    // are both expected to show it.
    document.GetProject().FieldTitles().SetColumnTitle(styles[0], QStringLiteral("On the critical path"));
    ASSERT_FALSE(WriteWebPage(*chart, page).isEmpty());
    const QString html = Read(QStringLiteral("plan.html"));
    EXPECT_TRUE(html.startsWith(
        QStringLiteral("<img src=\"planLT.png\" alt=\"Task Fields\" border=\"0\" align=\"top\">\r\n")));
    EXPECT_FALSE(QImage(QDir(out).filePath(QStringLiteral("planLT.png"))).isNull());
    // When the variable names a folder, copies of the pictures are left there for a look by eye.
    // QFile::copy does not replace an existing file, and its result plays no part in the test.
    if (!qEnvironmentVariableIsEmpty("TESSIVAL_SCREENSHOTS"))
        for (const QString& name : {QStringLiteral("planLT.png"), QStringLiteral("planB0.png")})
            QFile::copy(QDir(out).filePath(name), QDir(qEnvironmentVariable("TESSIVAL_SCREENSHOTS"))
                                                      .filePath(QStringLiteral("legend-") + name));
    // Without a labels attribute the picture cell comes before the label cell.
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), static_cast<int>(styles.size()));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<tr><td bgcolor=\"#FFFFFF\" align=\"center\"><img src=\"planB0.png\" alt=\"%1\">"
                       "</td>\r\n<td align=\"left\">%1</td>\r\n</tr>\r\n")
            .arg(QStringLiteral("On the critical path"))));
    // The pictures are numbered by position in the list of styles, starting at 0, so the last one
    // has the number size - 1.
    EXPECT_FALSE(QImage(QDir(out).filePath(QStringLiteral("planB%1.png").arg(styles.size() - 1))).isNull());

    // No template, or a pipe where the template should be (refused, never
    // waited on): the plain page, its picture named ".png" and sized by the picture itself.
    const QString pipe = Path(QStringLiteral("pipe.html"));
    // Opening a pipe that has no writer for reading would normally block, so a page writer that
    // simply opened it would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& missing : {Path(QStringLiteral("gone.html")), pipe}) {
        SCOPED_TRACE(missing.toStdString());
        page.templatePath = missing;
        page.number = 3;
        page.count = 4;
        // The area is in twips, 1440 to the inch, and the picture in pixels: 1440 by 720 twips is
        // one inch by half an inch, which is 96 by 48 pixels at 96 dpi.
        page.area = {0, 0, 1440, 720};
        page.picture = QSize(96, 48);
        ASSERT_FALSE(WriteWebPage(*chart, page).isEmpty());
        EXPECT_EQ(Read(QStringLiteral("plan3.html")),
                  QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n<html>\r\n<head>\r\n"
                                 "<title>Move &amp; &lt;Office&gt; (Page 3)</title>\r\n</head>\r\n"
                                 "<body bgcolor=\"#FFFFFF\">\r\n<p>\r\n"
                                 "<img src=\"plan3.png\" alt=\"\" border=0 align=top usemap=\"#VOKmap\">\r\n"
                                 "</p>\r\n</body>\r\n</html>\r\n"));
        EXPECT_EQ(QImage(QDir(out).filePath(QStringLiteral("plan3.png"))).size(), QSize(96, 48));
    }
}

// Checks how the chart tag's attributes become page metrics. Sizes in the tag are pixels; the
// results are twips, except for the scale, which is a percentage.
TEST_F(WebExportTest, PageMetricsFromTheFirstChartTag)
{
    struct Case
    {
        const char* name;
        QString tag;
        SWebPageMetrics expected;
    };
    // The expected values are width, height, padding and scale. At 96 dpi a pixel is 15 twips, so
    // 192 by 288 pixels become 2880 by 4320 and a padding of 10 becomes 150. A width of 50 pixels
    // would be 750 twips and is raised to 1440. The default padding of 288 twips is cut to 19
    // whole pixels, hence 285, but stays 288 where the tag gives no page size. The scale is held
    // between 5 and 200.
    const Case cases[] = {
        {"no chart tag", QStringLiteral("<!--VOKChart:pagenumber-->"), {0, 0, 288, 100}},
        {"one page at a scale", QStringLiteral("<!--VOKChart:chart scale=\"50\"-->"), {0, 0, 288, 50}},
        {"pages",
         QStringLiteral("<!--VOKChart:chart width=\"192\" height=\"288\" padding=\"10\"-->"),
         {2880, 4320, 150, 100}},
        // The default padding goes through screen pixels (288 twips are 19 pixels).
        {"narrow pages are an inch",
         QStringLiteral("<!--VOKChart:chart width=\"50\" height=\"10\"-->"),
         {1440, 1440, 285, 100}},
        {"scale clamped above", QStringLiteral("<!--VOKChart:chart scale=\"1000\"-->"), {0, 0, 288, 200}},
        {"scale clamped below", QStringLiteral("<!--VOKChart:chart scale=\"-4\"-->"), {0, 0, 288, 5}},
        {"the first that parses",
         QStringLiteral("<!--VOKChart:chart scale=\"x-->\n<!--VOKChart:chart scale=\"70\"-->"),
         {0, 0, 288, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so that a value from the previous template cannot pass for a
        // default.
        SWebPageMetrics metrics;
        ReadWebPageMetrics(WriteTemplate(QStringLiteral("m.html"), c.tag), metrics, 96);
        EXPECT_EQ(metrics.width, c.expected.width);
        EXPECT_EQ(metrics.height, c.expected.height);
        EXPECT_EQ(metrics.padding, c.expected.padding);
        EXPECT_EQ(metrics.scale, c.expected.scale);
    }
    // A template that cannot be read leaves the defaults standing: a scale of 100 and no page
    // size.
    SWebPageMetrics untouched;
    ReadWebPageMetrics(Path(QStringLiteral("missing.html")), untouched, 96);
    EXPECT_EQ(untouched.scale, 100);
    EXPECT_FALSE(untouched.HasPageSize());
}

// Checks that the page size in the web template becomes the page grid of the chart control, that
// switching to Online Layout applies it again, and that a template without a size removes it.
TEST_F(WebExportTest, OnlineLayoutTakesTheTemplatesPages)
{
    const CLumTreeCtrl& control = view->Chart();
    int firstWidth = 0, firstHeight = 0, pageWidth = 0, pageHeight = 0, adjust = 0, lineSetting = 0;
    LtColor breakColor = 0;
    // Reads the control's layout into the variables above, which it captures by reference, so the
    // checks after each call see fresh values. A null pointer stands for a value the test does not
    // need.
    auto layout = [&] {
        return control.GetItemLayout(&firstWidth, &firstHeight, &pageWidth, &pageHeight, nullptr, nullptr,
                                     nullptr, nullptr, &adjust, &breakColor, &lineSetting, nullptr);
    };
    // 192 by 96 pixels at 96 dpi and 50 %: pages of four by two inches, less a
    // padding of 10 pixels (150 twips).
    document.GetWebExport().templateFile = WriteTemplate(
        QStringLiteral("online.html"),
        QStringLiteral("<!--VOKChart:chart width=\"192\" height=\"96\" padding=\"10\" scale=\"50\"-->"));
    LoadWebTemplatePageLayout(control, document);
    ASSERT_TRUE(layout());
    const int units = control.GetUnits();
    // The control keeps lengths in its own units per inch, so a length read back has been cut
    // twice by integer division. With 100 units to the inch, 150 twips would become 10 units and
    // then 144 twips. The expected sizes go through the same steps to match exactly.
    auto roundTrip = [units](int twips) {
        return static_cast<int>(qint64(qint64(twips) * units / 1440) * 1440 / units);
    };
    EXPECT_EQ(pageWidth, roundTrip(5760));
    EXPECT_EQ(pageHeight, roundTrip(2880));
    // The padding is taken off before the conversion to units, so the two widths are rounded
    // separately and may differ by a twip or two from the plain subtraction.
    EXPECT_NEAR(firstWidth, pageWidth - 150, 2);
    EXPECT_EQ(adjust, 1);
    EXPECT_EQ(breakColor, 0xC0C0C0);
    EXPECT_EQ(lineSetting, 0);
    {
        // The view in Online Layout, as the program's page modes show it.
        CPrintPageModes modes;
        // Declared after the modes it installs, so it lets go of them before they are destroyed.
        const CServiceScope pageModes(SetChartPageModes, &modes);
        // Clears the page size first. The width found after the switch must therefore come from
        // the view mode and not from the earlier direct call.
        control.SetItemLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0C0C0, 5, 0);
        view->SetViewMode(CViewList::Online, false);
    }
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    ASSERT_TRUE(layout());
    EXPECT_EQ(pageWidth, roundTrip(5760));
    // A template without a page size takes the pages away.
    document.GetWebExport().templateFile =
        WriteTemplate(QStringLiteral("flat.html"), QStringLiteral("<!--VOKChart:chart-->"));
    LoadWebTemplatePageLayout(control, document);
    ASSERT_TRUE(layout());
    EXPECT_EQ(pageWidth, 0);
    // The line setting goes with the pages: 0 while the template gives a page size, 5 when it does
    // not.
    EXPECT_EQ(lineSetting, 5);
}

// Exports the chart as a single page and checks that HTML, picture and image map agree with one
// another.
TEST_F(WebExportTest, OnePageOfTheSampleChartWithItsImageMap)
{
    const QString home = ExportWebPages(
        *chart,
        Options(WriteTemplate(QStringLiteral("one.html"), QStringLiteral("<html><body><!--VOKChart:chart-->"
                                                                         "</body></html>\n"))));
    EXPECT_EQ(home, QDir(out).filePath(QStringLiteral("plan.html")));
    // An exact listing: a single page needs no separate overview, although the options ask for a
    // thumbnail, and no other file may be left behind.
    EXPECT_EQ(QDir(out).entryList(QDir::Files),
              QStringList({QStringLiteral("plan.html"), QStringLiteral("plan.png")}));
    const QString html = Read(QStringLiteral("plan.html"));
    const QImage picture(QDir(out).filePath(QStringLiteral("plan.png")));
    ASSERT_FALSE(picture.isNull());
    // The size in the tag is compared with the picture on disk, so the map coordinates apply
    // without any scaling by the browser.
    EXPECT_TRUE(
        html.contains(QStringLiteral("<img src=\"plan.png\" alt=\"\" border=0 align=top width=%1 height=%2 "
                                     "usemap=\"#VOKmap\">")
                          .arg(picture.width())
                          .arg(picture.height())));
    const std::vector<SArea> areas = Areas(html);
    EXPECT_EQ(static_cast<int>(areas.size()), view->Chart().GetShownCount());
    for (const SArea& area : areas)
        EXPECT_TRUE(QRect(0, 0, picture.width() + 1, picture.height() + 1).contains(area.rect))
            << area.title.toStdString();
    // Looks links up by title, which the fixture set to the task's name. If two tasks shared a
    // name, the later area would win.
    std::map<QString, QString> hrefs;
    for (const SArea& area : areas)
        hrefs[area.title] = area.href;
    const CProjectData& project = document.GetProject();
    // The space becomes %20 and ü its two UTF-8 bytes, %C3%BC.
    EXPECT_EQ(hrefs[project.FormatTaskFieldAt(2, FieldId::Name, 0)],
              QStringLiteral("http://example.com/a%20b/%C3%BC"));
    EXPECT_EQ(hrefs[project.FormatTaskFieldAt(3, FieldId::Name, 0)],
              QStringLiteral("C:\\Plans\\office move.doc"));
    // A box without a link has its duration as the status text; one with a link has none.
    EXPECT_TRUE(html.contains(QStringLiteral("onMouseOver=\"self.status='")));
    // Tasks 2 and 3 have links, so two areas fewer than the total carry a status text.
    EXPECT_EQ(html.count(QStringLiteral("onMouseOver")), static_cast<int>(areas.size()) - 2);
}

// Exports a chart cut into small pages and checks the set of files, the tiles of the overview and
// the links between neighbours. The grid's size is worked out from the pages themselves, so the
// test does not depend on the exact extent of the sample chart.
TEST_F(WebExportTest, PagesWithOverviewAndNeighbours)
{
    // Each link tag sits right behind an id, so a page that exists gives <a id=left
    // href="plan4.html"> and one that does not gives a bare <a id=left>.
    const QString templatePath =
        WriteTemplate(QStringLiteral("paged.html"),
                      QStringLiteral("<!--VOKChart:chart width=\"150\" height=\"120\" padding=\"4\"-->\n"
                                     "<a id=home<!--VOKChart:link page=\"home\"-->>h</a>\n<a "
                                     "id=left<!--VOKChart:link page=\"left\"-->>l</a>\n"
                                     "<a id=right<!--VOKChart:link page=\"right\"-->>r</a>\n<a "
                                     "id=up<!--VOKChart:link page=\"up\"-->>u</a>\n"
                                     "<a id=down<!--VOKChart:link page=\"down\"-->>d</a>\n"));
    const QString home = ExportWebPages(*chart, Options(templatePath));
    EXPECT_EQ(home, QDir(out).filePath(QStringLiteral("plan.html")));
    EXPECT_FALSE(ui.progressVisible);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    // Counts upwards until the first missing number, so a gap in the numbering would show as too
    // few pages and then as a wrong file count.
    int pages = 0;
    while (QFile::exists(QDir(out).filePath(QStringLiteral("plan%1.html").arg(pages + 1))))
        ++pages;
    // Two columns and two rows are the least that gives the grid a link in each direction.
    ASSERT_GE(pages, 4);
    // The progress ran over the overview and the pages.
    EXPECT_EQ(ui.progressHigh, pages);
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2 * (pages + 1)); // each page and its picture
    // The overview: one tile a page, each linking its page.
    const std::vector<SArea> tiles = Areas(Read(QStringLiteral("plan.html")));
    ASSERT_EQ(static_cast<int>(tiles.size()), pages);
    const QImage overview(QDir(out).filePath(QStringLiteral("plan.png")));
    // Pages count from 1 and tiles from 0, so tile n - 1 belongs to page n.
    for (int n = 1; n <= pages; ++n) {
        EXPECT_EQ(tiles[std::size_t(n - 1)].href, QStringLiteral("plan%1.html").arg(n));
        EXPECT_EQ(tiles[std::size_t(n - 1)].title, QStringLiteral("Page %1").arg(n));
        EXPECT_TRUE(QRect(0, 0, overview.width() + 1, overview.height() + 1)
                        .contains(tiles[std::size_t(n - 1)].rect));
    }
    // Neighbours: across then down, the grid's width the step down.
    auto link = [this](int n, const char* which) {
        static const QRegularExpression anchor(
            QStringLiteral("<a id=(\\w+)(?: href=\"plan(\\d*)\\.html\")?>"));
        for (const QRegularExpressionMatch& m :
             anchor.globalMatch(Read(QStringLiteral("plan%1.html").arg(n))))
            if (m.captured(1) == QLatin1String(which))
                return m.captured(2).isNull() ? -1 : m.captured(2).toInt();
        return -2;
    };
    // Follows the right links from page 1 until one is missing, which marks the end of the first
    // row. With three columns, pages 1 and 2 lead to 2 and 3, page 3 leads nowhere, and columns
    // ends at 3.
    int columns = 1;
    while (link(columns, "right") == columns + 1)
        ++columns;
    ASSERT_GE(columns, 2);
    ASSERT_EQ(pages % columns, 0);
    ASSERT_GE(pages / columns, 2);
    for (int n = 1; n <= pages; ++n) {
        SCOPED_TRACE(n);
        // With three columns, page 5 has column 1 and row 1: its left is 4, its right 6, its up 2,
        // and its down 8 if there is a third row.
        const int column = (n - 1) % columns, row = (n - 1) / columns;
        EXPECT_EQ(link(n, "home"), 0); // the overview's number: a bare base name
        EXPECT_EQ(link(n, "left"), column > 0 ? n - 1 : -1);
        EXPECT_EQ(link(n, "right"), column < columns - 1 ? n + 1 : -1);
        EXPECT_EQ(link(n, "up"), row > 0 ? n - columns : -1);
        EXPECT_EQ(link(n, "down"), row < pages / columns - 1 ? n + columns : -1);
        const QImage picture(QDir(out).filePath(QStringLiteral("plan%1.png").arg(n)));
        // Pages at the edge of the chart get the full size too, even where the chart does not fill
        // them.
        EXPECT_EQ(picture.size(), QSize(150, 120));
        for (const SArea& area : Areas(Read(QStringLiteral("plan%1.html").arg(n))))
            EXPECT_TRUE(QRect(0, 0, 151, 121).contains(area.rect));
    }
    // Without the overview there is no home link and page 1 is the home page.
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    EXPECT_EQ(ExportWebPages(*chart, Options(templatePath, false)),
              QDir(out).filePath(QStringLiteral("plan1.html")));
    EXPECT_FALSE(QFile::exists(QDir(out).filePath(QStringLiteral("plan.html"))));
    EXPECT_EQ(link(1, "home"), -1);
}

TEST_F(WebExportTest, AChartSmallerThanAPageIsOnePage)
{
    BuildProject({1});
    Send(0);
    const QString templatePath = WriteTemplate(
        QStringLiteral("big.html"), QStringLiteral("<!--VOKChart:chart width=\"3000\" height=\"3000\"-->\n"));
    // The page gets the bare base name rather than plan1.html, and no overview is made, as there
    // is nothing to choose between.
    EXPECT_EQ(ExportWebPages(*chart, Options(templatePath)), QDir(out).filePath(QStringLiteral("plan.html")));
    EXPECT_EQ(QDir(out).entryList(QDir::Files),
              QStringList({QStringLiteral("plan.html"), QStringLiteral("plan.png")}));
}

TEST_F(WebExportTest, APageThatCannotBeWrittenIsReportedAndNotOpened)
{
    // A folder in the way of the home page: it cannot be created.
    QDir(out).mkdir(QStringLiteral("plan.html"));
    const QString home = ExportWebPages(
        *chart, Options(WriteTemplate(QStringLiteral("t.html"), QStringLiteral("<!--VOKChart:chart-->"))));
    EXPECT_TRUE(home.isEmpty());
    // One message for the whole export, and the progress display is taken down after a failure as
    // well.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.LastMessage().startsWith(QStringLiteral("Not all web pages could be written")));
    EXPECT_FALSE(ui.progressVisible);
}

// A picture that cannot be made costs the user a message but not the page: the export still
// returns the home page and writes its HTML through to the end of the template.
TEST_F(WebExportTest, APictureTooLargeLeavesItsPageComplete)
{
    BuildGeneratedProject(document.GetProject(), 10000);
    Send(0);
    const QString home = ExportWebPages(
        *chart, Options(WriteTemplate(QStringLiteral("big.html"),
                                      QStringLiteral("<p><!--VOKChart:chart scale=\"200\"--></p>\n"))));
    ASSERT_FALSE(home.isEmpty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), LoadResourceString(StringId::UnableToSaveImage));
    // The text after the chart tag has to be there, which shows that writing went on past the
    // failed picture.
    EXPECT_TRUE(
        Read(QStringLiteral("plan.html")).endsWith(QStringLiteral("usemap=\"#VOKmap\">\r\n</p>\r\n")));
    EXPECT_FALSE(QFile::exists(QDir(out).filePath(QStringLiteral("plan.png"))));
}

// Checks which existing files count as belonging to an earlier export, first with the question
// cancelled and then with it confirmed.
TEST_F(WebExportTest, OverwriteCheckListsAndDeletesOnlyTheExportsFiles)
{
    // Names the export itself could have produced: the base name alone, with a page number, or
    // with a legend's letters and number.
    const QStringList ours = {QStringLiteral("plan.html"), QStringLiteral("plan3.html"),
                              QStringLiteral("plan3.png"), QStringLiteral("planLS.jpg"),
                              QStringLiteral("planB2.png")};
    // Near misses that share the beginning of the name or the extension. A match on "plan" as a
    // mere prefix would delete the user's own files.
    const QStringList theirs = {QStringLiteral("plan-notes.html"), QStringLiteral("planning.png"),
                                QStringLiteral("other.html"), QStringLiteral("plan.css")};
    for (const QString& name : ours + theirs)
        WriteTemplate(QStringLiteral("out/") + name, QStringLiteral("x"));
    ui.answers = {ID::CANCEL};
    EXPECT_FALSE(ConfirmWebExportOverwrite(out, QStringLiteral("plan")));
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), ours.size() + theirs.size());
    ASSERT_EQ(ui.messages.size(), 1u);
    const QString asked = ui.LastMessage();
    // The second button, Cancel, is the default, so pressing Enter by habit deletes nothing.
    EXPECT_EQ(ui.messages.back().type, MB::OKCANCEL | MB::ICONWARNING | MB::DEFBUTTON2);
    // The indent and the line end are part of the search, so a name counts only as a whole line of
    // the list.
    for (const QString& name : ours)
        EXPECT_TRUE(asked.contains(QStringLiteral("    ") + name + QLatin1Char('\n'))) << name.toStdString();
    for (const QString& name : theirs)
        EXPECT_FALSE(asked.contains(name)) << name.toStdString();
    ui.answers = {ID::OK};
    EXPECT_TRUE(ConfirmWebExportOverwrite(out, QStringLiteral("plan")));
    // The deletion showed its progress over every file and cleared it.
    EXPECT_EQ(ui.progressHigh, ours.size());
    EXPECT_EQ(ui.progressPos, ours.size());
    EXPECT_FALSE(ui.progressVisible);
    QStringList left = QDir(out).entryList(QDir::Files);
    QStringList expected = theirs;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}

// Checks each complaint through the plain function first, then through the form, which reports the
// same text to the user.
TEST_F(WebExportTest, DialogChecksItsValues)
{
    const QString templatePath = WriteTemplate(QStringLiteral("ok.html"), QStringLiteral("x"));
    const QString pipe = Path(QStringLiteral("pipe.html"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    struct Case
    {
        const char* name;
        QString templatePath, folder, baseName, complaint;
    };
    // An empty complaint means the values are accepted. Blanks around the base name are trimmed
    // before it is judged, so "  plan " passes while two blanks count as empty. The dot and the
    // slash are refused inside the name.
    const Case cases[] = {
        {"all well, trimmed", templatePath, out, QStringLiteral("  plan "), QString()},
        {"empty base name", templatePath, out, QStringLiteral("  "), QStringLiteral("Invalid Base Filename")},
        {"a dot", templatePath, out, QStringLiteral("plan.v2"), QStringLiteral("Invalid Base Filename")},
        {"a slash", templatePath, out, QStringLiteral("a/b"), QStringLiteral("Invalid Base Filename")},
        {"too long", templatePath, out, QString(247, QLatin1Char('p')),
         QStringLiteral("Invalid Base Filename")},
        {"no template", Path(QStringLiteral("none.html")), out, QStringLiteral("plan"),
         QStringLiteral("Template file doesn't exist")},
        {"a pipe for the template", pipe, out, QStringLiteral("plan"),
         QStringLiteral("'pipe.html' is not a file that can be read: it is a pipe or a device.")},
        {"no folder", templatePath, Path(QStringLiteral("nowhere")), QStringLiteral("plan"),
         QStringLiteral("Output folder doesn't exist")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SWebExportOptions options = Options(c.templatePath);
        options.folder = c.folder;
        options.baseName = c.baseName;
        EXPECT_EQ(CheckWebExportOptions(options), c.complaint);
    }
    // The window says the same and keeps the values.
    CWebExportForm form;
    SWebExportOptions options = Options(templatePath);
    options.baseName = QStringLiteral("a.b");
    form.Load(options);
    // A refused Store returns false after showing its message, and the form stays usable: changing
    // the field and storing again succeeds.
    EXPECT_FALSE(form.Store(options));
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Base Filename"));
    form.BaseNameEdit()->setText(QStringLiteral("good"));
    form.ThumbnailCheck()->setChecked(false);
    ASSERT_TRUE(form.Store(options));
    EXPECT_EQ(options.baseName, QStringLiteral("good"));
    EXPECT_FALSE(options.thumbnail);
    form.resize(form.sizeHint());
    const QImage shot = form.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    if (!qEnvironmentVariableIsEmpty("TESSIVAL_SCREENSHOTS"))
        shot.save(QDir(qEnvironmentVariable("TESSIVAL_SCREENSHOTS"))
                      .filePath(QStringLiteral("save-web-pages.png")));
}

// Runs the menu command from start to finish: the dialog's answer, the export with the default
// template, the status line, and the settings kept in the document for next time.
TEST_F(WebExportTest, TheCommandAsksExportsAndRemembers)
{
    CAnsweringWebDialog dialog;
    SWebExportOptions answer = Options(DefaultWebTemplatePath());
    // The fields for hyperlink, tooltip and status text, in that order; -1 means none, and it
    // turns up again below as the style's HtmlStatus.
    answer.fields = {FieldId::HyperlinkHref, FieldId::Name, -1};
    dialog.answer = answer;
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::SaveAsWebPages));
    EXPECT_EQ(dialog.asked.baseName, QString()); // an untitled document has no name to offer
    EXPECT_TRUE(QFile::exists(QDir(out).filePath(QStringLiteral("plan.html"))));
    const QString html = Read(QStringLiteral("plan.html"));
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>Move &amp; &lt;Office&gt;</h1>")));
    // Any tag still spelled out here would mean that the default template uses one the export does
    // not replace.
    EXPECT_FALSE(html.contains(QStringLiteral("VOKChart")));
    // One page: no page number after the title, and no link words to pages
    // that are not there.
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Move &amp; &lt;Office&gt; </title>")))
        << html.toStdString();
    for (const char* word : {"Overview", "Left", "Right", "Up", "Down"})
        EXPECT_TRUE(html.contains(QStringLiteral("<span hidden>%1</span>").arg(QLatin1String(word)))) << word;
    ASSERT_FALSE(ui.statusTexts.empty());
    EXPECT_EQ(ui.statusTexts.back(),
              QStringLiteral("Saved the chart as web pages: %1")
                  .arg(QDir::toNativeSeparators(QDir(out).filePath(QStringLiteral("plan.html")))));
    EXPECT_EQ(document.GetWebExport().folder, out);
    EXPECT_EQ(document.GetWebExport().baseName, QStringLiteral("plan"));
    // The remembered folder and base name are part of the document, so it counts as changed and
    // can be saved with them.
    EXPECT_TRUE(document.IsModified());
    if (!qEnvironmentVariableIsEmpty("TESSIVAL_SCREENSHOTS"))
        QFile::copy(
            QDir(out).filePath(QStringLiteral("plan.png")),
            QDir(qEnvironmentVariable("TESSIVAL_SCREENSHOTS")).filePath(QStringLiteral("web-chart.png")));
    EXPECT_EQ(view->CurrentStyle().Get(CVOKViewStyle::HtmlStatus), -1);
    // Again: the files are there now, and Cancel on the question keeps them.
    ui.answers = {ID::CANCEL};
    const QByteArray before = ReadAll(QDir(out).filePath(QStringLiteral("plan.png")));
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::SaveAsWebPages));
    EXPECT_EQ(dialog.asked.folder, out);
    EXPECT_EQ(ReadAll(QDir(out).filePath(QStringLiteral("plan.png"))), before);
}

// Loads an exported page in a real browser and checks that it runs without console messages and
// shows its picture. Machines without the browser skip the test instead of failing it.
TEST_F(WebExportTest, PagesOpenInAHeadlessBrowser)
{
    QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (browser.isEmpty())
        browser = QStandardPaths::findExecutable(QStringLiteral("chromium-browser"));
    if (browser.isEmpty())
        GTEST_SKIP() << "No chromium on this machine: the pages were not opened in a browser "
                        "(scripts/deps.sh installs it where apt has it).";
    const QString home = ExportWebPages(*chart, Options(DefaultWebTemplatePath()));
    ASSERT_FALSE(home.isEmpty());
    const QString shot = QDir(folder.path()).filePath(QStringLiteral("page.png"));
    QProcess process;
    // The page's own console messages (script errors) are logged as "CONSOLE".
    process.start(
        browser,
        {QStringLiteral("--headless"), QStringLiteral("--disable-gpu"), QStringLiteral("--no-sandbox"),
         QStringLiteral("--enable-logging=stderr"), QStringLiteral("--v=0"),
         QStringLiteral("--user-data-dir=") + QDir(folder.path()).filePath(QStringLiteral("browser")),
         QStringLiteral("--window-size=900,700"), QStringLiteral("--screenshot=") + shot,
         QUrl::fromLocalFile(home).toString()});
    // Gives the browser up to a minute. On a timeout the test ends here, and the QProcess
    // destructor kills the browser if it is still running.
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString log = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 0) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral(":CONSOLE"))) << log.toStdString();
    const QImage page(shot);
    ASSERT_FALSE(page.isNull());
    // The chart picture shows: the page is not one colour.
    EXPECT_GT(page.convertToFormat(QImage::Format_Indexed8).colorCount(), 2);
    if (!qEnvironmentVariableIsEmpty("TESSIVAL_SCREENSHOTS"))
        page.save(
            QDir(qEnvironmentVariable("TESSIVAL_SCREENSHOTS")).filePath(QStringLiteral("web-page.png")));
}

} // namespace
