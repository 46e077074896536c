/*
 * Draws a push button from a strip of four images whose fixed colours are replaced by those of the
 * palette. LoadBitmap reads a resource and hands it to LoadImage, which keeps the unmapped
 * original and lets MapImages recolour and cut it. A palette change runs MapImages again on that
 * original, since colours already mapped could no longer be recognised. Painting asks CurrentImage
 * which quarter to show.
 */
#include "app/MappedBitmapButton.h"

#include <QEvent>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

namespace {

struct ColourMap {
    QRgb from;
    QPalette::ColorRole to;
};

const ColourMap kColourMap[] = {
    {qRgb(0, 0, 0), QPalette::ButtonText},
    {qRgb(128, 128, 128), QPalette::Dark},
    {qRgb(192, 192, 192), QPalette::Button},
    {qRgb(255, 255, 255), QPalette::Light},
};

} // namespace

QImage MapSystemColours(const QImage& image, const QPalette& palette)
{
    // One 32-bit value per pixel, which the QRgb cast below relies on.
    QImage mapped = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < mapped.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(mapped.scanLine(y));
        for (int x = 0; x < mapped.width(); ++x)
            for (const ColourMap& map : kColourMap)
                if ((line[x] & 0x00FFFFFF) == (map.from & 0x00FFFFFF) && qAlpha(line[x]) == 255) {
                    line[x] = palette.color(QPalette::Active, map.to).rgb();
                    // One replacement per pixel. Where the button text is white, a black pixel
                    // becomes white and would otherwise go on to match the white entry and turn
                    // into the light edge colour.
                    break;
                }
    }
    return mapped;
}

CMappedBitmapButton::CMappedBitmapButton(QWidget* parent) : QAbstractButton(parent) {}

bool CMappedBitmapButton::LoadBitmap(int resourceId)
{
    const QImage bitmap(QStringLiteral(":/bitmaps/%1.png").arg(resourceId));
    if (!LoadImage(bitmap))
        return false;
    m_resourceId = resourceId;
    return true;
}

bool CMappedBitmapButton::LoadImage(const QImage& bitmap)
{
    // The old state is cleared first, so a failed load leaves a button without images, which
    // paints nothing.
    m_bitmap = QImage();
    m_images = {};
    m_resourceId = -1;
    if (bitmap.isNull() || bitmap.width() < 4)
        return false;
    m_bitmap = bitmap;
    MapImages();
    return true;
}

void CMappedBitmapButton::MapImages()
{
    const QImage mapped = MapSystemColours(m_bitmap, palette());
    // Whole pixels: a strip 66 wide gives images of 16, and its last two columns are not used.
    const int width = mapped.width() / 4;
    for (int i = 0; i < 4; ++i)
        m_images[std::size_t(i)] = QPixmap::fromImage(mapped.copy(i * width, 0, width, mapped.height()));
    update();
}

void CMappedBitmapButton::SizeToContent()
{
    if (ImageCount() == 4)
        resize(m_images[0].size());
}

bool CMappedBitmapButton::SubclassDlgItem(int controlId, QWidget* parent, int resourceId)
{
    if (parent == nullptr)
        return false;
    QAbstractButton* item = parent->findChild<QAbstractButton*>(QString::number(controlId));
    if (item == nullptr || item == this || !LoadBitmap(resourceId))
        return false;
    QWidget* holder = item->parentWidget();
    // isHidden tells whether the button itself was hidden. isVisible would also be false while the
    // dialog is not yet on screen.
    const bool shown = !item->isHidden();
    setParent(holder);
    setGeometry(item->geometry());
    setToolTip(item->toolTip());
    setEnabled(item->isEnabled());
    setFocusPolicy(item->focusPolicy());
    // replaceWidget hands back the old layout item, which the caller must delete; the old button
    // itself lives on.
    if (holder->layout() != nullptr)
        delete holder->layout()->replaceWidget(item, this);
    item->setObjectName(QString());
    setObjectName(QString::number(controlId));
    QObject::connect(this, &QAbstractButton::clicked, item, &QAbstractButton::click);
    stackUnder(item);
    item->hide();
    setVisible(shown);
    SizeToContent();
    return true;
}

QSize CMappedBitmapButton::sizeHint() const
{
    return ImageCount() == 4 ? m_images[0].size() : QAbstractButton::sizeHint();
}

CMappedBitmapButton::Image CMappedBitmapButton::CurrentImage() const
{
    // The order decides when states overlap: a pressed button that has the focus shows Pressed.
    if (isDown())
        return Pressed;
    if (hasFocus())
        return Focused;
    if (!isEnabled())
        return Disabled;
    return Normal;
}

void CMappedBitmapButton::paintEvent(QPaintEvent*)
{
    if (ImageCount() != 4)
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_images[CurrentImage()]);
}

void CMappedBitmapButton::changeEvent(QEvent* event)
{
    // A new colour scheme: map the bitmap's colours again.
    if (event->type() == QEvent::PaletteChange && ImageCount() == 4)
        MapImages();
    QAbstractButton::changeEvent(event);
}
