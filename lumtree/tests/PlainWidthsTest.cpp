// Plain Latin texts are measured from their characters' advances and
// neighbouring pairs: every width must be the one shaping gives, box for
// box, in any font; texts the sum cannot vouch for are shaped.

#include "ChartFixture.h"

#include "lumtree/FontTable.h"
#include "lumtree/LatinWidths.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SWidthFont
{
    const char* face;
    int points;
    int weight;
    bool italic;
};

const SWidthFont kWidthFonts[] = {
    {"Arial", 8, 400, false},
    {"Arial", 10, 700, false},
    {"DejaVu Sans", 13, 400, true},
    {"DejaVu Serif", 9, 400, false},
    {"DejaVu Serif", 24, 700, true},
    {"DejaVu Sans Mono", 8, 400, false},
    {"Times New Roman", 11, 400, false},
    {"No Such Face", 8, 400, false},
    {"DejaVu Sans Condensed", 72, 400, false},
};

const char16_t* const kWidthTexts[] = {
    u"",
    u"Task 12345",
    u"Summary task 7",
    u"AVAVA To Ta Yo We Tr LT",
    u"office affluent fjord",
    u"Café Müller – Straße",
    u"Ångström øre Æsir ßÿ",
    u"12345",
    u"  leading and trailing  ",
    u"1.5 d; 3/4 (x) [y] {z} ¿¡ «»",
    u"Résumé naïve façade",
    u"e\u0301 combining acute",
    u"a\u0308\u0323 stacked marks",
    u"计划 项目 任务",
    u"שלום עולם",
    u"مرحبا بالعالم",
    u"Mixed Latin and עברית",
    u"soft\u00ADhyphen",
    u"tab\tinside",
    u"line\nbreak",
    u"emoji \U0001F600 face",
    u"\u00A0non-breaking\u00A0space",
    u"Latin ext ŁŚŻ ğış",
    u"Łódź, Kraków; Gdańsk. İstanbul ſŉĸ",
};

LumTreeLogFont LogFontOf(const SWidthFont& f)
{
    LumTreeLogFont font;
    font.faceName = QString::fromLatin1(f.face);
    font.height = -f.points;
    font.weight = f.weight;
    font.italic = f.italic ? 1 : 0;
    return font;
}

// A table of every test font at a resolution, measuring one way or the other.
CLtFontTable WidthTable(double dpi, bool plain)
{
    CLtFontTable table;
    table.SetCount(int(std::size(kWidthFonts)), 15);
    for (int i = 0; i < int(std::size(kWidthFonts)); ++i)
        table.SetFont(i, LogFontOf(kWidthFonts[i]));
    table.SetMeasureDpi(dpi);
    table.SetPlainWidths(plain);
    return table;
}

TEST(PlainWidths, EveryTextMeasuresAsShapingDoesInEveryFont)
{
    for (const double dpi : {96.0, 144.0, 600.0}) {
        CLtFontTable plain = WidthTable(dpi, true);
        CLtFontTable shaped = WidthTable(dpi, false);
        for (int font = 0; font < plain.Count(); ++font)
            for (const char16_t* t : kWidthTexts) {
                const QString text = QString::fromUtf16(t);
                const QString where = QStringLiteral("%1 %2pt at %3 dpi: \"%4\"")
                                          .arg(QString::fromLatin1(kWidthFonts[font].face))
                                          .arg(kWidthFonts[font].points)
                                          .arg(dpi)
                                          .arg(text);
                EXPECT_EQ(plain.TextSize(font, text), shaped.TextSize(font, text)) << where.toStdString();
                EXPECT_EQ(plain.Wrap(font, text, 900), shaped.Wrap(font, text, 900)) << where.toStdString();
            }
    }
}

// Random Latin texts hit pairs and runs no list foresees; the widths
// are compared before the table's rounding to chart units.
TEST(PlainWidths, RandomLatinTextsSumToTheShapedWidth)
{
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(27);
    int summed = 0;
    for (const SWidthFont& f : kWidthFonts) {
        QFont font(QString::fromLatin1(f.face));
        font.setPointSize(f.points);
        font.setWeight(f.weight >= 600 ? QFont::Bold : QFont::Normal);
        font.setItalic(f.italic);
        font.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF metrics(font, &device);
        CLtLatinWidths widths(font, metrics);
        for (int n = 0; n < 1500; ++n) {
            QString text;
            const int length = 1 + int(random.bounded(12));
            for (int k = 0; k < length; ++k) {
                // Mostly letters, digits and spaces, now and then any character
                // of Latin-1 or Latin Extended-A.
                const char16_t c = random.bounded(8) == 0
                                       ? char16_t(0x20 + random.bounded(0x160))
                                       : u"aeiou TAVWYfiltxyz.,0123456789"[random.bounded(30)];
                text += QChar(c);
            }
            const std::optional<qreal> width = widths.Width(text);
            if (!width)
                continue;
            ++summed;
            EXPECT_EQ(*width, metrics.horizontalAdvance(text))
                << f.face << " \"" << text.toStdString() << '"';
        }
    }
    // The fonts of this system do take the short path for most texts.
    EXPECT_GT(summed, 1500);
}

TEST(PlainWidths, TextsTheSumCannotVouchForAreShaped)
{
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(8);
    const QFontMetricsF metrics(font, &device);
    CLtLatinWidths widths(font, metrics);
    for (const char16_t* t : {u"e\u0301", u"soft\u00ADhyphen", u"tab\tinside", u"line\nbreak", u"שלום",
                              u"计划", u"\U0001F600", u"office"})
        EXPECT_FALSE(widths.Width(QString::fromUtf16(t))) << QString::fromUtf16(t).toStdString();
    EXPECT_FALSE(widths.Width(QString(300, QLatin1Char('a')))) << "a long text";
    EXPECT_EQ(widths.Width(QString()), 0.0);
}

// Shaped widths are kept for texts that come again: a new resolution or
// a new font measures them anew.
TEST(PlainWidths, KeptShapedWidthsFollowTheResolutionAndTheFont)
{
    const QString texts[] = {QString::fromUtf16(u"计划 项目"), QStringLiteral("office"),
                             QStringLiteral("Task 1")};
    CLtFontTable table = WidthTable(96, true);
    for (const QString& text : texts)
        table.TextSize(0, text);
    table.SetMeasureDpi(192);
    table.SetFont(1, LogFontOf(kWidthFonts[4]));
    CLtFontTable fresh = WidthTable(192, false);
    fresh.SetFont(1, LogFontOf(kWidthFonts[4]));
    for (const QString& text : texts)
        for (int font = 0; font < 2; ++font)
            EXPECT_EQ(table.TextSize(font, text), fresh.TextSize(font, text)) << text.toStdString() << font;
}

class PlainWidthsChart : public ChartFixture
{
public:
    // The whole chart drawn at a 25th of its chart units.
    QImage Drawn()
    {
        LumTreeRect area;
        chart.GetChartRect(area);
        constexpr double kScale = 0.04;
        QImage image(int((area.right - area.left) * kScale) + 1, int((area.bottom - area.top) * kScale) + 1,
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(kScale, kScale);
        painter.translate(-area.left, -area.top);
        LumTreeDrawInfo info;
        info.painter = &painter;
        info.source = area;
        SendRecord(LTM_DRAW, info);
        return image;
    }
};

// A chart of boxes of two cells in different fonts, laid out once with the
// short path and once shaping every text: every box the same.
TEST_F(PlainWidthsChart, EveryBoxIsTheSameAsWhenEveryTextIsShaped)
{
    Send(LTM_SETFONTCOUNT, 3);
    for (int i = 0; i < 3; ++i) {
        LumTreeLogFont font = LogFontOf(kWidthFonts[i * 2]);
        SendRecord(LTM_SETFONT, font, static_cast<LtWParam>(i));
    }
    Send(LTM_SETGRIDCOUNT, 1);
    LumTreeGridRecord grid;
    grid.rows = 2;
    grid.columns = 1;
    SendRecord(LTM_SETGRID, grid, 0);
    LumTreeCellRecord cell;
    cell.textIndex = 0;
    cell.font = 1;
    SendRecord(LTM_SETGRIDCELL, cell, 0);
    cell.row = 1;
    cell.textIndex = 1;
    cell.font = 2;
    cell.type = LtCellType::WrappedText;
    cell.charLength = 8;
    SendRecord(LTM_SETGRIDCELL, cell, 0);

    std::vector<LumTreeHandle> boxes;
    boxes.push_back(Insert(0, QStringLiteral("Plan")));
    int n = 0;
    for (const char16_t* first : kWidthTexts)
        for (const char16_t* second : {u"Task 12", u"Ta Yo fi", u"Café – 3 d", u"计划 x"}) {
            const QString text = QString::fromUtf16(first) + QLatin1Char('\t') + QString::fromUtf16(second);
            boxes.push_back(Insert(boxes[size_t(n / 7)], text));
            ++n;
        }
    Recalc();
    std::vector<LumTreeRect> plain;
    for (const LumTreeHandle box : boxes)
        plain.push_back(Part(box, LTPART::BODY));
    const QImage plainImage = Drawn();
    if (!qEnvironmentVariableIsEmpty("TESSIVAL_SCREENSHOTS"))
        plainImage.save(
            QDir(qEnvironmentVariable("TESSIVAL_SCREENSHOTS")).filePath(QStringLiteral("plain-widths.png")));

    chart.Chart().styles.fonts.SetPlainWidths(false);
    chart.Chart().AllSizesChanged();
    Recalc();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const LumTreeRect shaped = Part(boxes[i], LTPART::BODY);
        EXPECT_EQ(plain[i].left, shaped.left) << i;
        EXPECT_EQ(plain[i].top, shaped.top) << i;
        EXPECT_EQ(plain[i].right, shaped.right) << i;
        EXPECT_EQ(plain[i].bottom, shaped.bottom) << i;
    }
    // And the chart looks the same to the pixel.
    EXPECT_EQ(plainImage, Drawn());
}

} // namespace
