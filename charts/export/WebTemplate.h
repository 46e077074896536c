#pragma once

#include <QString>

#include <functional>

// HTML templates of the web export: comment tags "<!--VOKChart:chart
// scale=\"50\"-->" mark where the chart, page numbers, dates, legends and
// links go; everything else is copied.

// One parsed tag: the element name's kind and its attributes.
struct SWebTag
{
    enum Kind {
        Unknown = -1,
        Chart,
        PageNumber,
        CurrentDate,
        ProjectInfo,
        FieldLegend,
        BorderLegend,
        BackgroundColor,
        Link,
        LinkTest,
        ViewInfo
    };
    int kind = Unknown;
    int height = 0, width = 0, padding = 0; // chart: screen pixels
    int scale = 100;
    int imageFormat = 0; // 0 png, 1 jpg
    int imageColor = 0;  // 0 auto, 1 grayscale, 2 bw
    int format = 0;
    int topic = -1;
    int item = 0; // 0 summary, 1 task
    int page = 0; // 0 home, 1 up, 2 down, 3 left, 4 right
    bool all = false;
    int labels = 1; // 0 first, 1 second, 2 none
    QString align, exist, noexist;
};

// The tags' prefix after "<!--".
inline constexpr char kWebTagPrefix[] = "VOKChart:";

// Parses a tag's text (behind the prefix) as an XML element into `tag`,
// which holds the defaults. False when it does not parse.
bool ParseWebTag(const QString& text, SWebTag& tag);

// Scans a template: text between tags goes to `copy` (line ends as
// "\r\n"), each tag's text to `onTag`, which answers false to stop. A tag
// without "-->" on its line is dropped with the rest of that line. False
// when the template cannot be opened.
bool ScanWebTemplate(const QString& path, const std::function<void(const QString&)>& copy,
                     const std::function<bool(const QString&)>& onTag);

// What the first chart tag of a template says of the pages: a page size
// (twips; 0 for a one-page export), the padding (twips) and the scale.
struct SWebPageMetrics
{
    int width = 0, height = 0;
    int padding = 288;
    int scale = 100;
    bool HasPageSize() const { return width > 0 && height > 0; }
};
// Reads the metrics of a template for a screen of `dpi` logical pixels per
// inch; a template that cannot be opened leaves them as they are. The scale
// is kept within 5 and 200 percent, pages at least an inch.
void ReadWebPageMetrics(const QString& path, SWebPageMetrics& metrics, int dpi);

// The program's own template, written where the export looks for
// "VOKTemplate.html" when there is none.
const char* DefaultWebTemplate();
