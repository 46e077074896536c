#pragma once

#include "model/fields/ChartBoxKind.h"

#include <QString>

#include <functional>

// HTML templates of the web export: comment tags "<!--VOKChart:chart
// scale=\"50\"-->" mark where the chart, page numbers, dates, legends and
// links go; everything else is copied.

// A page's neighbours that a link tag may name ("page"), as the export
// numbers them.
namespace WebNeighbour {
constexpr int Home = 0, Up = 1, Down = 2, Left = 3, Right = 4, Count = 5;
}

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
    // A picture's file type and colours.
    enum class ImageFormat { Png, Jpeg };
    enum class ImageColour { Automatic, Grayscale, BlackAndWhite };
    // What a project-information tag shows: texts of the project, then its dates.
    enum InfoTopic : int {
        Title,
        Author,
        Company,
        Manager,
        Subject,
        Keywords,
        Comments,
        StartDate,
        FinishDate
    };
    static constexpr int kInfoTopicCount = FinishDate + 1;
    // What a view-information tag shows.
    enum ViewTopic : int { ViewName, ViewDescription };
    // Where a border legend's labels stand beside their samples.
    enum class Labels { First, Second, None };

    int kind = Unknown;
    int height = 0, width = 0, padding = 0; // chart: screen pixels
    int scale = 100;
    ImageFormat imageFormat = ImageFormat::Png;
    ImageColour imageColor = ImageColour::Automatic;
    int format = 0;
    int topic = -1; // an InfoTopic or a ViewTopic by the kind; -1 none
    ChartBox::Kind item = ChartBox::SummaryKind;
    int page = WebNeighbour::Home;
    bool all = false;
    Labels labels = Labels::Second;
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
