/*
 * Reads HTML templates and the export tags hidden in their comments. ScanWebTemplate splits a file
 * line by line into plain text and tag texts and hands them to two callbacks; ParseWebTag turns
 * one tag text into an SWebTag by running it through the XML reader. ReadWebPageMetrics joins the
 * two to find the first chart tag and converts its pixel sizes to twips. The built-in template at
 * the end uses the same tags and so must keep to the same rules.
 */
#include "charts/export/WebTemplate.h"

#include "model/xml/XmlHandler.h"
#include "model/xml/XmlReader.h"
#include "platform/ReadableFile.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <type_traits>

namespace {

// The position of a name is its SWebTag::Kind, so the two lists must keep the same order. A name
// not listed gives -1, which is Unknown.
constexpr std::array<const char*, 10> kTagKinds = {
    "chart",        "pagenumber",      "currentdate", "projectinfo", "fieldlegend",
    "borderlegend", "backgroundcolor", "link",        "linktest",    "viewinfo"};

// The index of a word in a list; -1 when it is not there.
template <std::size_t N> int WordIndex(const QString& word, const std::array<const char*, N>& words)
{
    for (std::size_t i = 0; i < N; ++i)
        if (word == QLatin1String(words[i]))
            return static_cast<int>(i);
    return -1;
}

// Fills the tag from the outermost element alone. It holds a reference, so the tag must outlive
// the parse, and attributes that are absent or not understood are meant to leave the defaults
// already in it.
class CWebTagHandler : public CXmlHandler
{
public:
    explicit CWebTagHandler(SWebTag& tag) : m_tag(tag) {}

    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        if (reader.GetDepth() != 0)
            return;
        m_tag.kind = WordIndex(name.toString(), kTagKinds);
        auto number = [&reader](const char* attribute, int& value) {
            reader.GetIntAttribute(QString::fromLatin1(attribute), value);
        };
        // A word sets the value its index in the words names.
        auto word = [&reader](const char* attribute, const auto& words, auto& value) {
            QString text;
            if (reader.GetStringAttribute(QString::fromLatin1(attribute), text)) {
                const int index = WordIndex(text, words);
                // A word outside the list changes nothing: imageformat="gif" keeps the default
                // format. Words are compared with case, so "PNG" is not known either.
                if (index >= 0)
                    value = static_cast<std::remove_reference_t<decltype(value)>>(index);
            }
        };
        // The lists below are turned into enum values or constants by position, so a new word has
        // to go where its value stands: "jpg" is 1, as is ImageFormat::Jpeg.
        static constexpr std::array<const char*, 2> imageFormats{"png", "jpg"};
        static constexpr std::array<const char*, 3> imageColors{"auto", "grayscale", "bw"};
        static constexpr std::array<const char*, SWebTag::kInfoTopicCount> infoTopics{
            "title", "author", "company", "manager", "subject", "keywords", "comments", "start", "finish"};
        static constexpr std::array<const char*, 2> viewTopics{"name", "desc"};
        static constexpr std::array<const char*, 2> items{"summary", "task"};
        static constexpr std::array<const char*, WebNeighbour::Count> pages{"home", "up", "down", "left",
                                                                            "right"};
        static constexpr std::array<const char*, 2> yesNo{"no", "yes"};
        static constexpr std::array<const char*, 3> labels{"first", "second", "none"};
        auto image = [&] {
            word("imageformat", imageFormats, m_tag.imageFormat);
            word("imagecolor", imageColors, m_tag.imageColor);
            number("scale", m_tag.scale);
        };
        // The kind decides which attributes are read and what they mean. topic="name" is 0 in a
        // viewinfo tag, but in a projectinfo tag it is no known word and the topic stays as it
        // was.
        switch (m_tag.kind) {
        case SWebTag::Chart:
            number("width", m_tag.width);
            number("height", m_tag.height);
            number("padding", m_tag.padding);
            image();
            break;
        case SWebTag::PageNumber:
        case SWebTag::CurrentDate:
            number("format", m_tag.format);
            break;
        case SWebTag::ProjectInfo:
            word("topic", infoTopics, m_tag.topic);
            number("format", m_tag.format);
            break;
        case SWebTag::FieldLegend:
            word("item", items, m_tag.item);
            image();
            break;
        case SWebTag::BorderLegend: {
            int all = m_tag.all ? 1 : 0;
            word("all", yesNo, all);
            m_tag.all = all == 1;
            word("labels", labels, m_tag.labels);
            reader.GetStringAttribute(u"align", m_tag.align);
            image();
            break;
        }
        case SWebTag::Link:
            word("page", pages, m_tag.page);
            break;
        case SWebTag::LinkTest:
            word("page", pages, m_tag.page);
            reader.GetStringAttribute(u"exist", m_tag.exist);
            reader.GetStringAttribute(u"noexist", m_tag.noexist);
            break;
        case SWebTag::ViewInfo:
            word("topic", viewTopics, m_tag.topic);
            number("format", m_tag.format);
            break;
        // An unknown element and backgroundcolor have no attributes to read. The parse still
        // succeeds, so callers must look at the kind.
        default:
            break;
        }
    }

private:
    SWebTag& m_tag;
};

} // namespace

bool ParseWebTag(const QString& text, SWebTag& tag)
{
    // The text becomes one empty element, so it must be valid XML inside: a less-than sign in an
    // attribute value has to be written as an entity.
    const QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + text.toUtf8() + "/>";
    // Parsing fills a copy, so a tag that breaks off halfway leaves the caller's defaults whole.
    SWebTag parsed = tag;
    CWebTagHandler handler(parsed);
    CXmlReader reader;
    if (!reader.Parse(document, handler))
        return false;
    tag = parsed;
    return true;
}

bool ScanWebTemplate(const QString& path, const std::function<void(const QString&)>& copy,
                     const std::function<bool(const QString&)>& onTag)
{
    // A template path may name a pipe or a device: it is refused, never
    // waited on, and the page is made without a template.
    QFile file;
    CFileError error;
    if (!OpenFileForReading(file, path, error))
        return false;
    file.setTextModeEnabled(true);
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    const QString opening = QStringLiteral("<!--") + QLatin1String(kWebTagPrefix);
    const QString closing = QStringLiteral("-->");
    QString line;
    while (in.readLineInto(&line)) {
        // The rest of the line after each tag is scanned again for more tags.
        for (;;) {
            // Ordinary HTML comments lack the prefix, so they do not match and are copied like
            // other text. For a line with "a", a link tag and "b", the calls are copy("a"),
            // onTag("link ...") and copy("b") with the line end added.
            const qsizetype open = line.indexOf(opening);
            if (open < 0) {
                copy(line + QStringLiteral("\r\n"));
                break;
            }
            copy(line.left(open));
            const qsizetype start = open + opening.size();
            const qsizetype close = line.indexOf(closing, start);
            if (close < 0)
                break; // no end on this line: the rest of it is dropped
            // A stop asked for by the callback also returns true; false is kept for a template
            // that could not be opened.
            if (!onTag(line.mid(start, close - start)))
                return true;
            line = line.mid(close + closing.size());
            if (line.isEmpty()) {
                copy(QStringLiteral("\r\n"));
                break;
            }
        }
    }
    return true;
}

void ReadWebPageMetrics(const QString& path, SWebPageMetrics& metrics, int dpi)
{
    // Guards the divisions by dpi below.
    if (dpi <= 0)
        dpi = 96;
    // Tags give sizes in pixels while the metrics are in twips, so the incoming values are
    // converted to serve as defaults. Whole numbers round down: a padding of 288 twips is 19
    // pixels at 96 dpi and comes back as 285.
    SWebTag defaults;
    defaults.width = metrics.width * dpi / 1440;
    defaults.height = metrics.height * dpi / 1440;
    defaults.padding = metrics.padding * dpi / 1440;
    defaults.scale = metrics.scale;
    bool found = false;
    SWebTag chart;
    ScanWebTemplate(
        path, [](const QString&) {},
        [&](const QString& text) {
            // Each tag starts from fresh defaults, so nothing read from an earlier one carries
            // over. Returning true goes on to the next tag; the first chart tag ends the scan.
            SWebTag tag = defaults;
            if (!ParseWebTag(text, tag) || tag.kind != SWebTag::Chart)
                return true;
            chart = tag;
            found = true;
            return false;
        });
    if (!found)
        return;
    metrics.scale = std::clamp(chart.scale, 5, 200);
    // Both sizes are needed for a paged export. If either is missing, only the scale is taken, and
    // the page size and padding keep their incoming values.
    if (chart.width >= 1 && chart.height >= 1) {
        // At 96 dpi a width of 640 pixels gives 9600 twips, while 50 pixels would give 750 and are
        // raised to 1440, one inch.
        metrics.width = std::max(chart.width * 1440 / dpi, 1440);
        metrics.height = std::max(chart.height * 1440 / dpi, 1440);
        metrics.padding = std::max(chart.padding, 0) * 1440 / dpi;
    }
}

// The program's own template. A neighbour a page lacks (every one, when the
// chart fits one page) is neither a link nor a word on the page.
const char* DefaultWebTemplate()
{
    // The chart tag names no size, so this template leads to the one-page export. Each tag must
    // open and close on one line, as ScanWebTemplate requires. In the navigation rows the first
    // linktest leaves an element open, the link tag puts its text inside it, and the plain
    // greater-than sign before the caption closes it; the second linktest adds the matching end.
    // Both must test the same page, or the start and the end would not match. A change to this
    // text makes DefaultWebTemplatePath rewrite the copy kept on disk.
    return R"(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title><!--VOKChart:projectinfo topic="title"--> <!--VOKChart:pagenumber format="13"--></title>
<style>
body { font-family: sans-serif; margin: 1em; }
nav a { margin-right: 1em; }
td { vertical-align: top; }
</style>
</head>
<body bgcolor="<!--VOKChart:backgroundcolor-->">
<h1><!--VOKChart:projectinfo topic="title"--></h1>
<p><!--VOKChart:projectinfo topic="manager"--> <!--VOKChart:projectinfo topic="company"--></p>
<nav>
<!--VOKChart:linktest page="home" exist="&lt;a" noexist="&lt;span hidden"--><!--VOKChart:link page="home"-->>Overview<!--VOKChart:linktest page="home" exist="&lt;/a>" noexist="&lt;/span>"-->
<!--VOKChart:linktest page="left" exist="&lt;a" noexist="&lt;span hidden"--><!--VOKChart:link page="left"-->>Left<!--VOKChart:linktest page="left" exist="&lt;/a>" noexist="&lt;/span>"-->
<!--VOKChart:linktest page="right" exist="&lt;a" noexist="&lt;span hidden"--><!--VOKChart:link page="right"-->>Right<!--VOKChart:linktest page="right" exist="&lt;/a>" noexist="&lt;/span>"-->
<!--VOKChart:linktest page="up" exist="&lt;a" noexist="&lt;span hidden"--><!--VOKChart:link page="up"-->>Up<!--VOKChart:linktest page="up" exist="&lt;/a>" noexist="&lt;/span>"-->
<!--VOKChart:linktest page="down" exist="&lt;a" noexist="&lt;span hidden"--><!--VOKChart:link page="down"-->>Down<!--VOKChart:linktest page="down" exist="&lt;/a>" noexist="&lt;/span>"-->
</nav>
<p><!--VOKChart:pagenumber format="13"--></p>
<!--VOKChart:chart imageformat="png"-->
<p>Saved <!--VOKChart:currentdate format="0"--></p>
</body>
</html>
)";
}
