#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>

#include <array>

class QPalette;

// Maps a bitmap's fixed button colours to the user's colour scheme: black
// to the button text, dark grey (128, 128, 128) to the shadow, light grey
// (192, 192, 192) to the button face and white to the light edge; other
// colours stay.
QImage MapSystemColours(const QImage& image, const QPalette& palette);

// A push button drawn from one bitmap holding four images side by side,
// each a quarter of its width: normal, pressed, focused, disabled. The
// bitmap's button colours follow the colour scheme, also when the user
// changes it while the button is shown.
class CMappedBitmapButton : public QAbstractButton
{
public:
    enum Image { Normal = 0, Pressed = 1, Focused = 2, Disabled = 3 };

    explicit CMappedBitmapButton(QWidget* parent = nullptr);

    // Loads the bitmap resource ":/bitmaps/<id>.png"; false when there is
    // none or it cannot be split into four images.
    bool LoadBitmap(int resourceId);
    // The same from an image in memory.
    bool LoadImage(const QImage& bitmap);
    // Resizes the button to one image, without moving it.
    void SizeToContent();
    // Takes the place of a dialog's button (the child of `parent` named by
    // its control id), with the bitmap resource and the size of one image:
    // the button's position, name, tooltip and state move over, a click
    // clicks the old button (so whatever it did still happens), and the old
    // one is hidden. False, with the dialog unchanged, when there is no such
    // button or the bitmap cannot be loaded.
    bool SubclassDlgItem(int controlId, QWidget* parent, int resourceId);

    int ImageCount() const { return m_bitmap.isNull() ? 0 : 4; }
    const QPixmap& ImageAt(Image image) const { return m_images[image]; }
    // The image the button shows in its present state.
    Image CurrentImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    QSize sizeHint() const override;

private:
    void MapImages();

    int m_resourceId = -1;
    QImage m_bitmap; // as loaded, before the colours are mapped
    std::array<QPixmap, 4> m_images;
};
