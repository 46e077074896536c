/*
 * Cuts an image strip into equal pictures and lets the user choose one from a drop-down grid. The
 * button owns the list and the chosen index; its popup reads the same list by reference and
 * reports each hot cell, then the final choice, back to the button. The images have no second
 * value, so the extra argument of those reports is 0.
 */
#include "dialogs/controls/ImagePicker.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

#include <algorithm>

// The old images go first, so a failed load leaves an empty list. With a strip 100 wide and a
// width of 23, cuts start at 0, 23, 46 and 69; the last 8 columns are dropped.
bool CPickerImageList::Load(const QImage& strip, int width, int height)
{
    m_images.clear();
    if (strip.isNull() || width <= 0 || height <= 0)
        return false;
    for (int x = 0; x + width <= strip.width(); x += width) {
        // RGB32 carries no alpha, so the mask compares plain colours; only exact white matches,
        // and a near-white such as 254, 255, 255 does not.
        const QImage part = strip.copy(x, 0, width, height).convertToFormat(QImage::Format_RGB32);
        QPixmap pixmap = QPixmap::fromImage(part);
        // White is the images' transparent colour.
        pixmap.setMask(QBitmap::fromImage(part.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskInColor)));
        m_images.push_back(pixmap);
    }
    return !m_images.empty();
}

CImagePopup::CImagePopup(QPoint screenPos, int index, CPickerButton* owner, const CPickerImageList& images,
                         int columns, QSize imageSize, const QString& defaultText, const QString& customText)
    : CPickerPopup(owner, images.Count(), columns, imageSize + QSize(10, 10)), m_images(images),
      m_initial(index), m_current(index)
{
    Create(screenPos, ItemOfImage(index, images.Count(), !defaultText.isEmpty()), defaultText, customText);
}

// With 6 images, index 2 gives cell 2, while 6 and -1 give no cell. The default index without a
// default box falls through to the range test and, being negative, also gives none.
int CImagePopup::ItemOfImage(int index, int count, bool hasDefault)
{
    if (index == PickerImage::Default && hasDefault)
        return PickerItem::Default;
    return index >= 0 && index < count ? index : PickerItem::None;
}

void CImagePopup::DrawCell(QPainter& painter, int cell, const QRect& inner)
{
    painter.setPen(palette().dark().color());
    painter.setBrush(Qt::white);
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::NoBrush);
    if (m_images.IsImage(cell))
        painter.drawPixmap(inner.topLeft() + QPoint(2, 2), m_images.Image(cell));
}

void CImagePopup::OnHotItemChanged()
{
    // The boxes' item numbers are the image picker's values for them.
    m_current = HotItem();
    if (Owner())
        Owner()->OnPopupPreview(m_current, 0);
}

// Hovering has overwritten m_current, so a cancel must put the opening index back before the owner
// is told.
void CImagePopup::EndSelection(PickerEnd end)
{
    if (end == PickerEnd::Cancel)
        m_current = m_initial;
    if (Owner())
        Owner()->OnPopupEnd(end, m_current, 0);
}

CImagePicker::CImagePicker(QWidget* parent) : CPickerButton(parent)
{
    m_keepTallerHeight = true;
}

// A missing resource makes a null image, which Load() rejects; the images loaded earlier are gone
// by then.
bool CImagePicker::LoadImages(int resourceId, int width, int height, int columns)
{
    return SetImages(QImage(QStringLiteral(":/bitmaps/%1.png").arg(resourceId)), width, height, columns);
}

bool CImagePicker::SetImages(const QImage& strip, int width, int height, int columns)
{
    m_imageSize = QSize(width, height);
    m_columns = columns;
    const bool loaded = m_images.Load(strip, width, height);
    // The size hint depends on the image height, so the layout has to ask for it again.
    updateGeometry();
    update();
    return loaded;
}

void CImagePicker::SetSelected(int index)
{
    m_selected = index;
    update();
}

QSize CImagePicker::sizeHint() const
{
    // Tall enough for an image with its margins.
    return PickerSize(QSize(4 * ArrowWidth(), m_imageSize.height() + 4 + 2 * CPickerPopup::kEdge), true);
}

CPickerPopup* CImagePicker::OpenPopup(QPoint screenPos)
{
    return ShownOrDeleted(new CImagePopup(screenPos, m_selected, this, m_images, m_columns, m_imageSize,
                                          DefaultText(), CustomText()));
}

void CImagePicker::TakeValue(qint64 value, int)
{
    m_selected = static_cast<int>(value);
}

void CImagePicker::DrawValue(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, isEnabled() ? QColor(Qt::white) : palette().button().color());
    if (m_selected == PickerImage::Default)
        DrawButtonText(painter, area, DefaultText(), Qt::black);
    else if (m_images.IsImage(m_selected))
        painter.drawPixmap(area.topLeft() + QPoint(2, 2), m_images.Image(m_selected));
}
