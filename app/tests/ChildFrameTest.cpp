/*
 * Checks a child frame that shows a view on a document, and a push button that draws itself from a
 * strip of four images. The frame tests put a small CView subclass into the frame and attach a
 * FakeChartDocument to it, so the frame's answers come from the view and the document behind it.
 * The button tests load a strip painted in memory or a bitmap by its id, then read sizes and
 * pixels back to tell which image landed where. The view goes into the frame before it gets its
 * document, and a button gets its bitmap before its images are asked for.
 */
#include "app/CommandIds.h"
#include "app/MDIChildFrame.h"
#include "app/MappedBitmapButton.h"
#include "app/tests/FakeChartDocument.h"
#include "platform/gui/View.h"

#include <QPalette>
#include <QPointer>
#include <QPushButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

// The flag is public so that a test can flip it while the frame already holds the view.
class SpecialView : public CView
{
public:
    bool IsInSpecialState() const override { return special; }
    bool special = false;
};

TEST(ChildFrame, GivesTheEntryFieldAndUndoRedoTheirTooltips)
{
    // Declared ahead of the frame, so it is destroyed after it and the view never outlives its
    // document.
    FakeChartDocument document;
    document.undo = QStringLiteral("Undo Format Task Boxes");
    // Long on purpose: of these 100 characters the frame hands back exactly kMaxToolTip.
    document.redo = QString(100, u'r');
    CMDIChildFrame frame;
    auto* view = new SpecialView;
    frame.SetView(view);
    view->AttachDocument(&document);

    QString text;
    ASSERT_TRUE(frame.GetToolTipText(Cmd::EditUndo, QString(), text));
    EXPECT_EQ(text, QStringLiteral("Undo Format Task Boxes"));
    ASSERT_TRUE(frame.GetToolTipText(Cmd::EditRedo, QString(), text));
    EXPECT_EQ(text.size(), CMDIChildFrame::kMaxToolTip);
    // The entry field's tooltip is the text passed in; for undo and redo that argument is empty
    // and the document supplies the text.
    ASSERT_TRUE(frame.GetToolTipText(Ctl::EntryField, QStringLiteral("Duration of 'Design'"), text));
    EXPECT_EQ(text, QStringLiteral("Duration of 'Design'"));
    EXPECT_FALSE(frame.GetToolTipText(Cmd::FileNew, QString(), text));

    EXPECT_TRUE(frame.IsFrameWnd());
    // The frame isn't told of the change, so it has to ask the view on each call.
    view->special = true;
    EXPECT_FALSE(frame.IsFrameWnd());
}

// A view that counts its initial updates.
class CountingView : public CView
{
public:
    void OnInitialUpdate() override { ++initialUpdates; }
    int initialUpdates = 0;
};

TEST(ChildFrame, AnotherViewTakesTheDocumentOverWithoutEndingIt)
{
    FakeChartDocument document;
    CMDIChildFrame frame;
    auto* first = new CountingView;
    frame.SetView(first);
    first->AttachDocument(&document);
    // A QPointer turns null when its object is deleted, which shows that the old view is destroyed
    // and not just hidden.
    const QPointer<CView> old = first;

    auto second = std::make_unique<CountingView>();
    // Taken before the move, which leaves second empty.
    CountingView* shown = second.get();
    frame.ReplaceView(std::move(second));
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(frame.GetActiveView(), shown);
    EXPECT_EQ(frame.widget(), shown);
    // One view, not two or none: the new one has joined the document and the old one has left it.
    ASSERT_EQ(document.Views().size(), 1u);
    EXPECT_EQ(document.Views().front(), shown);
    EXPECT_EQ(shown->GetDocument(), &document);
    EXPECT_EQ(shown->initialUpdates, 1);
}

QImage FourImages(QRgb face)
{
    // Four 16 x 16 images side by side. The mark of image i is at x = i * 16 + 8 with red 10 * i,
    // so image 2 has it at x = 40 with red 20.
    QImage image(64, 16, QImage::Format_ARGB32);
    image.fill(face);
    for (int i = 0; i < 4; ++i)
        image.setPixel(i * 16 + 8, 8, qRgb(10 * i, 200, 30)); // a mark of each image
    return image;
}

TEST(MappedBitmapButton, SplitsTheBitmapIntoFourImagesOfTheButtonsSize)
{
    CMappedBitmapButton button;
    ASSERT_TRUE(button.LoadImage(FourImages(qRgb(192, 192, 192))));
    ASSERT_EQ(button.ImageCount(), 4);
    for (auto image : {CMappedBitmapButton::Normal, CMappedBitmapButton::Pressed, CMappedBitmapButton::Focused,
                       CMappedBitmapButton::Disabled}) {
        EXPECT_EQ(button.ImageAt(image).size(), QSize(16, 16));
        // The enumerator doubles as the position in the strip, so a wrong cut or a wrong order
        // shows in the red value.
        EXPECT_EQ(button.ImageAt(image).toImage().pixel(8, 8), qRgb(10 * image, 200, 30));
    }
    button.move(30, 40);
    button.SizeToContent();
    EXPECT_EQ(button.geometry(), QRect(30, 40, 16, 16));
    // A failed load also drops the four images loaded before.
    EXPECT_FALSE(button.LoadBitmap(4711)); // no such bitmap
    EXPECT_EQ(button.ImageCount(), 0);
}

TEST(MappedBitmapButton, ShowsTheImageOfItsStateAndFollowsTheColourScheme)
{
    CMappedBitmapButton button;
    ASSERT_TRUE(button.LoadImage(FourImages(qRgb(192, 192, 192))));
    EXPECT_EQ(button.CurrentImage(), CMappedBitmapButton::Normal);
    button.setEnabled(false);
    EXPECT_EQ(button.CurrentImage(), CMappedBitmapButton::Disabled);
    button.setEnabled(true);
    button.setDown(true);
    EXPECT_EQ(button.CurrentImage(), CMappedBitmapButton::Pressed);

    // The palette changes after loading, so the button has to recolour images it already has: the
    // grey 192 face becomes the scheme's red.
    QPalette scheme = button.palette();
    scheme.setColor(QPalette::Button, QColor(255, 0, 0));
    button.setPalette(scheme);
    EXPECT_EQ(button.ImageAt(CMappedBitmapButton::Normal).toImage().pixel(0, 0), qRgb(255, 0, 0));
    // Colours that are not the button's stay.
    EXPECT_EQ(button.ImageAt(CMappedBitmapButton::Normal).toImage().pixel(8, 8), qRgb(0, 200, 30));
}

// The preview's picture buttons come with the program: each bitmap holds
// the four images of a 16 x 16 button.
TEST(MappedBitmapButton, ThePreviewsBitmapsAreShipped)
{
    for (int id : {316, 319, 320, 322, 324, 325, 326, 327}) {
        CMappedBitmapButton button;
        ASSERT_TRUE(button.LoadBitmap(id)) << id;
        EXPECT_EQ(button.ImageAt(CMappedBitmapButton::Normal).size(), QSize(16, 16)) << id;
        EXPECT_NE(button.ImageAt(CMappedBitmapButton::Normal).toImage(),
                  button.ImageAt(CMappedBitmapButton::Disabled).toImage())
            << id;
    }
}

// A dialog's plain button is replaced in place by the picture button; a
// click still does what the old button did.
TEST(MappedBitmapButton, TakesThePlaceOfADialogsButton)
{
    QWidget dialog;
    auto* plain = new QPushButton(QStringLiteral("Zoom In"), &dialog);
    // The control id in decimal is the object name, and SubclassDlgItem is given the same number.
    plain->setObjectName(QStringLiteral("58117"));
    plain->setGeometry(40, 10, 75, 23);
    plain->setToolTip(QStringLiteral("Zoom In"));
    int clicks = 0;
    QObject::connect(plain, &QPushButton::clicked, [&] { ++clicks; });

    CMappedBitmapButton missing;
    EXPECT_FALSE(missing.SubclassDlgItem(4711, &dialog, 316)); // no such button
    CMappedBitmapButton noBitmap;
    EXPECT_FALSE(noBitmap.SubclassDlgItem(58117, &dialog, 4711));
    EXPECT_FALSE(plain->isHidden());

    // On the heap, because the dialog becomes its parent and deletes it.
    auto* button = new CMappedBitmapButton;
    ASSERT_TRUE(button->SubclassDlgItem(58117, &dialog, 316));
    EXPECT_EQ(button->parentWidget(), &dialog);
    // The top left corner stays at 40, 10, while the size shrinks from 75 x 23 to that of the
    // image.
    EXPECT_EQ(button->geometry(), QRect(40, 10, 16, 16));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Zoom In"));
    EXPECT_EQ(dialog.findChild<QAbstractButton*>(QStringLiteral("58117")), button);
    EXPECT_TRUE(plain->isHidden());
    // The counter hangs on the old button's signal, so a click on the new one has to be passed on
    // to the hidden one.
    button->click();
    EXPECT_EQ(clicks, 1);
}

} // namespace
