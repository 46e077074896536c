#include "styles/VOKViewStyle.h"
#include "styles/tests/ChartTestSupport.h"
#include "styles/tests/StyleTestSupport.h"

#include "platform/RegistryStore.h"

#include <QImage>
#include <QPainter>

namespace {

class BoxSamplesTest : public StyleTest
{
protected:
    BoxSamplesTest() { style.ResetToDefaults(GridContent::TaskId); }

    // The rows and columns that hold ink.
    static QRect InkedArea(const QImage& image)
    {
        QRect area;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    area |= QRect(x, y, 1, 1);
        return area;
    }

    static QImage Blank(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

    CScopedRegistryRoot m_registry;
    CVOKViewStyle style;
};

// A legend's border sample is 5/8 by 3/8 of an inch, whatever the box
// shows: drawn into a rectangle of that shape it fills it to the margins.
TEST_F(BoxSamplesTest, BorderSampleHasTheLegendsShape)
{
    QImage image = Blank(520, 320);
    QPainter painter(&image);
    ASSERT_EQ(style.DrawBorderSample(painter, 0, image.rect()), 1);
    painter.end();
    const QRect inked = InkedArea(image);
    EXPECT_NEAR(inked.width(), 500, 8);
    EXPECT_NEAR(inked.height(), 300, 8);
}

// The caption stands above the sample box, or below it when its settings
// say so.
TEST_F(BoxSamplesTest, CaptionAboveOrBelowTheBox)
{
    const QString caption = QStringLiteral("Summary");
    CBoxChartViewStyle::SCaption below;
    below.below = true;
    CBoxChartViewStyle::SCaption above;
    above.below = false;
    for (const auto* settings : {&above, &below}) {
        SCOPED_TRACE(settings->below);
        QImage image = Blank(300, 400);
        QPainter painter(&image);
        const int text = painter.fontMetrics().height();
        ASSERT_EQ(style.DrawSampleBoxWithCaption(painter, CVOKViewStyle::SummaryKind, caption, image.rect(),
                                                 LtAlign::Centre, LtAlign::Centre, settings),
                  1);
        painter.end();
        const int topInk = CountInkedPixels(image.copy(0, 0, 300, text));
        const int bottomInk = CountInkedPixels(image.copy(0, 400 - text, 300, text));
        EXPECT_EQ(topInk > 0, !settings->below);
        EXPECT_EQ(bottomInk > 0, settings->below);
    }
}

// A given font sizes the sample's cells and the caption.
TEST_F(BoxSamplesTest, AGivenFontSizesTheSampleAndItsCaption)
{
    QImage image = Blank(10, 10);
    QPainter painter(&image);
    const CBoxChartViewStyle::SCaption settings;
    QRect plain;
    ASSERT_EQ(style.MeasureSampleBox(painter, CVOKViewStyle::SummaryKind, QStringLiteral("Caption"), plain,
                                     &settings),
              1);
    const CTextFont large(QStringLiteral("Arial"), 28, 0);
    QRect big;
    ASSERT_EQ(style.MeasureSampleBox(painter, CVOKViewStyle::SummaryKind, QStringLiteral("Caption"), big,
                                     &settings, &large),
              1);
    EXPECT_GT(big.width(), plain.width() * 3 / 2);
    EXPECT_GT(big.height(), plain.height() * 3 / 2);
}

} // namespace
