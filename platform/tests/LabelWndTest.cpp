/*
 * Checks how a label shortens text that does not fit, at its end or in the middle of a path. The
 * table drives the two eliding functions with a measure that counts characters, so its results do
 * not depend on fonts. The window test then uses real font metrics and confirms that the label
 * draws the short form but still returns the full text.
 */
#include "platform/gui/LabelWnd.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Every character one unit wide, so the cases read as lengths.
int LabelCharCount(const QString& text)
{
    return static_cast<int>(text.size());
}

TEST(LabelEllipsis, EndAndPathCases)
{
    // For width 24 the path form C:\...\Spring\Plan.vok takes 22; keeping 2026 as well would take
    // 27. At 16 only the file name fits behind the drive, and at 12 the drive goes too. With width
    // 2 the three dots still appear although they are wider than the space.
    const struct
    {
        const char* name;
        const char* text;
        int width;
        const char* end;
        const char* path;
    } cases[] = {
        {"Fits", "C:\\Charts\\Plan.vok", 18, "C:\\Charts\\Plan.vok", "C:\\Charts\\Plan.vok"},
        {"DriveEllipsisLastFolderAndFile", "C:\\Charts\\2026\\Spring\\Plan.vok", 24,
         "C:\\Charts\\2026\\Spring...", "C:\\...\\Spring\\Plan.vok"},
        {"OnlyTheFileNameFits", "C:\\Charts\\2026\\Spring\\Plan.vok", 16, "C:\\Charts\\202...",
         "C:\\...\\Plan.vok"},
        {"NotEvenTheDrive", "C:\\Charts\\2026\\Spring\\Plan.vok", 12, "C:\\Charts...", "...\\Plan.vok"},
        {"FileNameCutAtItsEnd", "C:\\Charts\\LongFileName.vok", 10, "C:\\Char...", "...\\Lon..."},
        {"UnixRoot", "/home/ann/charts/plan.vok", 20, "/home/ann/charts/...", "/.../charts/plan.vok"},
        {"NoSeparatorCutsAtTheEnd", "Quarterly plan", 10, "Quarter...", "Quarter..."},
        {"TooNarrowForAnything", "abcdef", 2, "...", "..."},
        {"Empty", "", 0, "", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ElideTextEnd(text, c.width, LabelCharCount), QString::fromLatin1(c.end)) << c.name;
        EXPECT_EQ(ElidePathMiddle(text, c.width, LabelCharCount), QString::fromLatin1(c.path)) << c.name;
    }
}

TEST(LabelWindow, DrawsTheShortenedTextAndKeepsTheWholeOne)
{
    QWidget parent;
    QFont font = parent.font();
    font.setPointSize(9);
    parent.setFont(font);
    // The labels are children of the parent and inherit its font, so the metrics used below
    // measure what they draw.
    const QString path = QStringLiteral("/home/ann/Documents/Charts/2026/Spring/Quarterly plan.vok");
    CLabelWnd pathLabel(Qt::AlignVCenter, CLabelWnd::PathEllipsis, &parent);
    pathLabel.setText(path);
    // Wide enough for the expected short form, but the 8 extra pixels do not make room for another
    // folder.
    pathLabel.resize(
        QFontMetrics(font).horizontalAdvance(QStringLiteral("/.../Spring/Quarterly plan.vok")) + 8, 20);
    EXPECT_EQ(pathLabel.text(), path);
    EXPECT_EQ(pathLabel.ShownText(), QStringLiteral("/.../Spring/Quarterly plan.vok"));

    CLabelWnd endLabel(Qt::AlignVCenter, CLabelWnd::EndEllipsis, &parent);
    endLabel.setText(path);
    endLabel.resize(120, 20);
    // Only the start and end are checked, since the place of the cut depends on the font.
    EXPECT_TRUE(endLabel.ShownText().startsWith(QStringLiteral("/home/")));
    EXPECT_TRUE(endLabel.ShownText().endsWith(QStringLiteral("...")));

    // An empty text paints the button face alone.
    endLabel.setText({});
    const QImage shot = endLabel.grab().toImage();
    const QColor face = endLabel.palette().button().color();
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3)
            ASSERT_EQ(shot.pixelColor(x, y), face) << x << "," << y;
}

} // namespace
