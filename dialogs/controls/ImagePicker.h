#pragma once

#include "dialogs/controls/PickerButton.h"

#include <QPixmap>

#include <vector>

// Image indexes of an image picker besides the images' own 0 to count - 1.
namespace PickerImage {
constexpr int Default = -3; // the default box ("None" in the program's dialogs)
constexpr int Custom = -2;  // the custom box, which has nothing behind it
constexpr int Mixed = -1;   // several values differ, or none is chosen
} // namespace PickerImage

// The images of a picker: a strip cut into equal images, white made
// transparent.
class CPickerImageList
{
public:
    // Cuts `strip` into images `width` wide (a part narrower than that at the
    // end is dropped); false and no images when nothing fits.
    bool Load(const QImage& strip, int width, int height);
    int Count() const { return static_cast<int>(m_images.size()); }
    const QPixmap& Image(int index) const { return m_images[static_cast<std::size_t>(index)]; }
    bool IsImage(int index) const { return index >= 0 && index < Count(); }

private:
    std::vector<QPixmap> m_images;
};

// The image drop-down: one cell per image, the picker's columns, each cell
// 10 pixels wider and taller than an image. The hot cell previews its index.
class CImagePopup : public CPickerPopup
{
public:
    CImagePopup(QPoint screenPos, int index, CPickerButton* owner, const CPickerImageList& images,
                int columns, QSize imageSize, const QString& defaultText, const QString& customText);

    // The default box for -3 (when there is one), the cell of an index in
    // range, else none.
    static int ItemOfImage(int index, int count, bool hasDefault);
    int CurrentIndex() const { return m_current; }

protected:
    void DrawCell(QPainter& painter, int cell, const QRect& inner) override;
    void OnHotItemChanged() override;
    void EndSelection(PickerEnd end) override;

private:
    const CPickerImageList& m_images; // the picker's, which outlives its popup
    int m_initial;
    int m_current;
};

// A button showing an image of its list (or its default text for -3) that
// drops down a `CImagePopup`. The dialog reads and writes `m_selected`.
//
// Example: a box-shape picker loads the six shapes with
// `LoadImages(166, 23, 17, 3)` and `SetDefaultText("None")`; a border with
// no shape loads -3 and shows "None", and two boxes of different shapes load
// -1, which shows nothing and selects no cell.
class CImagePicker : public CPickerButton
{
    Q_OBJECT

public:
    explicit CImagePicker(QWidget* parent = nullptr);

    int m_selected = PickerImage::Mixed;

    // Loads the bitmap resource ":/bitmaps/<id>.png" cut into images of
    // `width` by `height`, shown in `columns` columns; false when there is no
    // such bitmap.
    bool LoadImages(int resourceId, int width, int height, int columns);
    // The same from an image in memory.
    bool SetImages(const QImage& strip, int width, int height, int columns);
    const CPickerImageList& Images() const { return m_images; }
    int Columns() const { return m_columns; }
    void SetSelected(int index);
    QSize sizeHint() const override;

protected:
    CPickerPopup* OpenPopup(QPoint screenPos) override;
    qint64 CurrentValue() const override { return m_selected; }
    void TakeValue(qint64 value, int extra) override;
    void DrawValue(QPainter& painter, const QRect& area) override;

private:
    CPickerImageList m_images;
    QSize m_imageSize;
    int m_columns = 1;
};
