/*
 * Builds one grid that combines a heading row and column, a selected range, a focused combo cell
 * and an indented cell with an image, then renders it to a QImage. The checks ask the grid for
 * each cell's rectangle and its palette and count matching pixels inside that rectangle, so the
 * layout and the painting are tested together. Near decides whether one pixel matches a colour,
 * and CountColour adds the matches up. The picture is also written to the working directory, but
 * no check depends on that file.
 */
#include "GridTestSupport.h"

#include "grid/GridCellCombo.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {
// A difference of up to 2 in each channel still matches, so 238 passes for 240 and 237 does not.
bool Near(QRgb pixel, GridColour colour)
{
    const QColor expected = ToQColor(colour);
    return std::abs(qRed(pixel) - expected.red()) <= 2 && std::abs(qGreen(pixel) - expected.green()) <= 2 &&
           std::abs(qBlue(pixel) - expected.blue()) <= 2;
}

// Pixels of a colour within a rectangle.
int CountColour(const QImage& image, const QRect& rect, GridColour colour)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += Near(image.pixel(x, y), colour) ? 1 : 0;
    return count;
}
} // namespace

// A small grid as the user sees it: a heading row and column, a selection,
// a focused combo cell with its button and an indented cell with an image.
TEST(GridScreenshot, SmallGridShowsItsParts)
{
    auto grid = std::make_unique<CGridCtrl>(5, 4, 1, 1);
    grid->setFrameStyle(0);
    grid->resize(420, 140);
    grid->setAttribute(Qt::WA_DontShowOnScreen);
    grid->show();
    grid->SetItemText(0, 1, QStringLiteral("Name"));
    grid->SetItemText(0, 2, QStringLiteral("Kind"));
    grid->SetItemText(0, 3, QStringLiteral("Duration"));
    for (int row = 1; row < 5; ++row)
        grid->SetItemText(row, 0, QString::number(row));
    CGridImageList images;
    QPixmap box(12, 12);
    box.fill(Qt::darkGreen);
    images.Add(box);
    grid->SetImageList(&images);
    ASSERT_TRUE(grid->SetCellType(2, 1, &CGridCellIndented::kRuntimeClass));
    // The cast holds because SetCellType has just succeeded for this cell.
    auto* indented = static_cast<CGridCellIndented*>(grid->GetCell(2, 1));
    indented->SetIndent(30);
    indented->SetImage(0);
    indented->SetText(QStringLiteral("Child"));
    ASSERT_TRUE(grid->SetCellType(1, 2, &CGridCellCombo::kRuntimeClass));
    grid->SetItemText(1, 2, QStringLiteral("Fixed"));
    grid->SetSelectedRange(3, 1, 4, 2);
    grid->SetFocusCell(1, 2);
    // Sizing comes after the texts and cell types are set, so that the widths follow the final
    // contents.
    grid->AutoSizeColumns();

    // RGB32 gives the pixels a fixed opaque form, which the exact comparison with dark green
    // further down relies on.
    const QImage image = grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString path = QStringLiteral("grid_screenshot.png");
    image.save(path);

    const CGridPalette& palette = grid->Palette();
    QRect heading;
    ASSERT_TRUE(grid->GetCellRect(0, 1, heading));
    // The inset of 2 leaves the cell's edges out of the count. The text covers part of the face,
    // so the bound asks for just over two full rows of pixels.
    EXPECT_GT(CountColour(image, heading.adjusted(2, 2, -2, -2), palette.btnFace), heading.width() * 2);
    QRect selected;
    ASSERT_TRUE(grid->GetCellRect(3, 1, selected));
    EXPECT_GT(CountColour(image, selected.adjusted(1, 1, -1, -1), palette.highlight), selected.width() * 4);
    QRect normal;
    ASSERT_TRUE(grid->GetCellRect(1, 3, normal));
    // Cell 1,3 lies outside the selected rows 3 to 4 and columns 1 to 2, so a single highlighted
    // pixel here fails the test.
    EXPECT_EQ(CountColour(image, normal, palette.highlight), 0);
    QRect combo;
    ASSERT_TRUE(grid->GetCellRect(1, 2, combo));
    const QRect button(combo.right() - grid->Metrics().vScrollWidth + 1, combo.top() + 1,
                       grid->Metrics().vScrollWidth - 2,
                       std::min(combo.height(), grid->Metrics().hScrollHeight) - 2);
    EXPECT_GT(CountColour(image, button, palette.btnFace), 0);
    QRect child;
    ASSERT_TRUE(grid->GetCellRect(2, 1, child));
    const int green = [&] {
        int count = 0;
        // Both ends are inclusive, so the strip is 31 pixels wide and covers the indent of 30. The
        // colour must match exactly here.
        for (int y = child.top(); y <= child.bottom(); ++y)
            for (int x = child.left(); x <= child.left() + 30; ++x)
                count += image.pixel(x, y) == QColor(Qt::darkGreen).rgb() ? 1 : 0;
        return count;
    }();
    // 12 x 12 = 144: the whole image is drawn, neither clipped nor scaled.
    EXPECT_EQ(green, 144);
}
