/*
 * Checks the colour, line and image pickers from the inside out. Free functions come first: the
 * keyboard table, the placing of popups, the line and colour tables and the mapping from a value
 * to its item. Then real picker buttons in a shown window get synthetic key and mouse events, and
 * their signals are recorded in order. Opening sends "dropdown", moving over items sends
 * "preview", and closing ends in "select" or "cancel". The last tests grab widgets and image
 * strips and look at single pixels, so they depend on the layout the earlier ones check.
 */
#include "dialogs/base/DataDialog.h"
#include "dialogs/boxlayout/BoxLayoutDialog.h"
#include "dialogs/boxlayout/CellEdgesDialog.h"
#include "dialogs/controls/ColorPicker.h"
#include "dialogs/controls/ImagePicker.h"
#include "dialogs/controls/LinePicker.h"
#include "dialogs/controls/PickerImages.h"
#include "dialogs/controls/PickerStrips.h"
#include "dialogs/format/ChartFormatDialogs.h"
#include "dialogs/format/LineDialogs.h"
#include "dialogs/format/StyleTableDialogs.h"
#include "lumtree/BoxExtent.h"
#include "model/project/ProjectData.h"
#include "platform/InstalledService.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace PickerItem;

// The arrows walk a ring: the Default box, the cells, the Custom box, then round again, leaving
// out a box that is not there. Up and Down move by a whole row: 3 + 8 = 11 stays in the column,
// while 35 + 8 = 43 is past cell 39 and goes to Custom. Up from 5 would be -3 and goes to Default,
// or to 39 without boxes.
TEST(PickerKeys, ArrowKeysFollowTheTable)
{
    constexpr int L = Qt::Key_Left, R = Qt::Key_Right, U = Qt::Key_Up, D = Qt::Key_Down;
    const struct
    {
        const char* name;
        int key, hot;
        bool hasDefault, hasCustom;
        int target;
    } cases[] = {
        // The 40-colour grid, 8 columns.
        {"RightFromDefault", R, Default, true, true, 0},
        {"RightToNextCell", R, 6, true, true, 7},
        {"RightPastLastToCustom", R, 39, true, true, Custom},
        {"RightPastLastToDefault", R, 39, true, false, Default},
        {"RightPastLastToFirst", R, 39, false, false, 0},
        {"RightFromCustomToDefault", R, Custom, true, true, Default},
        {"RightFromCustomToFirst", R, Custom, false, true, 0},
        {"RightFromNothing", R, None, true, true, Custom},
        {"LeftFromDefaultToCustom", L, Default, true, true, Custom},
        {"LeftFromDefaultToLast", L, Default, true, false, 39},
        {"LeftBeforeFirstToDefault", L, 0, true, true, Default},
        {"LeftBeforeFirstToCustom", L, 0, false, true, Custom},
        {"LeftBeforeFirstToLast", L, 0, false, false, 39},
        {"LeftFromCustom", L, Custom, true, true, 39},
        {"LeftFromNothing", L, None, false, true, Custom},
        {"DownFromDefault", D, Default, true, true, 0},
        {"DownSameColumn", D, 3, true, true, 11},
        {"DownFromBottomRow", D, 35, true, true, Custom},
        {"DownFromNothingNoCustom", D, None, true, false, Default},
        {"DownFromNothingNoBoxes", D, None, false, false, 0},
        {"DownFromCustomToDefault", D, Custom, true, true, Default},
        {"UpSameColumn", U, 11, true, true, 3},
        {"UpFromTopRowToDefault", U, 5, true, true, Default},
        {"UpFromTopRowToLast", U, 5, false, false, 39},
        {"UpFromDefaultToCustom", U, Default, true, true, Custom},
        {"UpFromCustom", U, Custom, true, true, 39},
        {"UpFromNothing", U, None, true, true, Default},
        {"OtherKeyLeavesIt", Qt::Key_A, 12, true, true, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickerKeyTarget(c.key, c.hot, 40, 8, c.hasDefault, c.hasCustom), c.target) << c.name;
    // A grid whose last row is short: Down from above the gap runs on.
    EXPECT_EQ(PickerKeyTarget(D, 1, 3, 2, false, false), 0);
    // Without cells only the boxes can be hot.
    EXPECT_EQ(PickerKeyTarget(R, None, 0, 4, true, false), Default);
    // From nothing, Right and Left enter the ring at opposite ends: Right at Custom, Left at
    // Default.
    EXPECT_EQ(PickerKeyTarget(R, None, 0, 4, true, true), Custom);
    EXPECT_EQ(PickerKeyTarget(L, None, 0, 4, true, true), Default);
    EXPECT_EQ(PickerKeyTarget(D, Default, 0, 4, true, true), Custom);
    // With Default as the only item, the ring closes on itself and Up stays there.
    EXPECT_EQ(PickerKeyTarget(U, Default, 0, 4, true, false), Default);
    // With neither cells nor boxes there is nowhere to go, so the answer stays None.
    EXPECT_EQ(PickerKeyTarget(R, None, 0, 4, false, false), None);
}

// No dialog of the program offers a custom entry ("More Colors...",
// "More Lines...": nothing stands behind them); the colour pickers of a
// cell say over their colour what they colour.
TEST(DialogPickers, NoDialogOffersACustomEntry)
{
    // Declared before the table because two of the factories refer to it, and the dialogs they
    // make must not outlive it.
    CProjectData project;
    // Holds factories rather than dialogs, so each dialog is made in its own pass of the loop and
    // destroyed before the next.
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> dialogs[] = {
        {"Borders", [] { return std::make_unique<CBordersDlg>(); }},
        {"Text Styles", [] { return std::make_unique<CTextStylesDlg>(); }},
        {"Format Chart", [] { return std::make_unique<CFormatChartDlg>(); }},
        {"Format Network Chart", [] { return std::make_unique<CFormatNetworkChartDlg>(); }},
        {"Timescale", [&] { return std::make_unique<CTimescaleDlg>(project); }},
        {"Lines", [] { return std::make_unique<CLinesDialog>(); }},
        {"Dependency Lines", [&] { return std::make_unique<CDependencyLinesDlg>(&project); }},
        {"Cell Edges", [] { return std::make_unique<CCellEdgesDlg>(true); }},
        {"Boxes", [] { return std::make_unique<CBoxesDlg>(); }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QWidget> dialog = make();
        const QList<CPickerButton*> pickers = dialog->findChildren<CPickerButton*>();
        // Without this a dialog in which no picker was found would pass, as the loop below would
        // have nothing to check.
        EXPECT_FALSE(pickers.isEmpty());
        for (const CPickerButton* picker : pickers)
            EXPECT_TRUE(picker->CustomText().isEmpty()) << picker->CustomText().toStdString();
    }
    // The table above makes this dialog with true; made with false it has a single colour picker,
    // captioned "Box".
    CCellEdgesDlg edges(false);
    const QList<CColorPicker*> colours = edges.findChildren<CColorPicker*>();
    ASSERT_EQ(colours.size(), 1);
    EXPECT_EQ(colours[0]->text(), QStringLiteral("Box"));
}

TEST(PickerKeys, PopupsStayOnTheScreen)
{
    const QRect screen(0, 0, 800, 600);
    const struct
    {
        const char* name;
        QRect popup;
        QRect placed;
    } cases[] = {
        {"Fits", {100, 100, 150, 120}, {100, 100, 150, 120}},
        {"PastTheRightMovesLeft", {700, 100, 150, 120}, {650, 100, 150, 120}},
        {"LeftOfTheScreenMovesRight", {-30, 100, 150, 120}, {0, 100, 150, 120}},
        {"PastTheBottomOpensAboveTheButton", {100, 550, 150, 120}, {100, 550 - 120 - 24, 150, 120}},
        {"BottomRightCorner", {700, 550, 150, 120}, {650, 406, 150, 120}},
    };
    // The 24 is the height of the button. Sideways a popup slides: 700 + 150 passes 800, so it
    // moves to 650. Downwards it jumps: 550 + 120 passes 600, so it goes to 550 - 120 - 24 = 406
    // and ends at 526, where the button begins, instead of covering it.
    for (const auto& c : cases)
        EXPECT_EQ(KeepPickerPopupOnScreen(c.popup, screen, 24), c.placed) << c.name;
}

TEST(PickerLines, PenWidthsAndTable)
{
    // The second argument is dots per inch and the width counts 1440 to the inch, cut to whole
    // pixels: 10 * 96 / 1440 is 0.67 and gives 0, 10 * 144 / 1440 gives 1, and 80 * 96 / 1440 is
    // 5.33 and gives 5.
    EXPECT_EQ(LinePenPixels(10, 96), 0);
    EXPECT_EQ(LinePenPixels(10, 144), 1);
    EXPECT_EQ(LinePenPixels(80, 96), 5);
    EXPECT_EQ(LinePenPixels(0, 144), 0);
    const char16_t* const tips[] = {u"Dash",     u"\u00BD pt",  u"Dot",          u"1 pt",
                                    u"Dash-Dot", u"1\u00BD pt", u"Dash-Dot-Dot", u"2 pt",
                                    u"Hairline", u"3 pt",       u"\u00BC pt",    u"4 pt"};
    const auto table = PickerLineTable();
    // Must stop the test on failure, as the loop below indexes both tables with the same counter.
    ASSERT_EQ(table.size(), std::size(tips));
    // The position is the item number used throughout: a solid line of width 40 is item 7, "2 pt",
    // so 20 units make a point.
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(QString::fromUtf16(table[i].tip), QString::fromUtf16(tips[i])) << i;
    // A line must match style and width exactly to get its cell: 40 is found, 41 falls to Custom.
    // No line at all belongs to the Default box. Where the box needed is absent, or the lines
    // differ, the answer is None and nothing appears selected.
    EXPECT_EQ(CLinePopup::ItemOfLine(LTLS::NONE, 0, true, true), Default);
    EXPECT_EQ(CLinePopup::ItemOfLine(LTLS::NONE, 0, false, false), None);
    EXPECT_EQ(CLinePopup::ItemOfLine(LTLS::SOLID, 40, true, true), 7);
    EXPECT_EQ(CLinePopup::ItemOfLine(LTLS::SOLID, 41, true, true), Custom);
    EXPECT_EQ(CLinePopup::ItemOfLine(LineStyle::Mixed, 0, true, false), None);
}

TEST(PickerColours, TableNamesAndSelectedItems)
{
    const char* const names[] = {"black",      "brown",         "olive",     "darkgreen", "steelblue",
                                 "navy",       "indigo",        "dimgray",   "darkred",   "orange",
                                 "khaki",      "green",         "teal",      "blue",      "maroon",
                                 "gray",       "red",           "fuchsia",   "limegreen", "mediumseagreen",
                                 "aquamarine", "lightblue",     "purple",    "darkgray",  "pink",
                                 "gold",       "yellow",        "lime",      "turquoise", "aqua",
                                 "plum",       "silver",        "mistyrose", "tan",       "lightyellow",
                                 "palegreen",  "paleturquoise", "skyblue",   "lavender",  "white"};
    const auto table = PickerColorTable();
    ASSERT_EQ(table.size(), std::size(names));
    // Checks both directions, name to colour and colour to name. Some CSS colours have two names,
    // such as aqua and cyan, so the list must hold the one ColorToText gives back.
    for (std::size_t i = 0; i < table.size(); ++i) {
        ColorRef named = 0;
        ASSERT_TRUE(ParseColorText(QLatin1String(names[i]), named)) << names[i];
        EXPECT_EQ(table[i], named) << names[i];
        EXPECT_EQ(ColorToText(table[i]), QLatin1String(names[i]));
    }
    const struct
    {
        const char* name;
        ColorRef color;
        bool hasDefault, hasCustom;
        int item;
    } cases[] = {
        {"DefaultWithBox", kColorDefault, true, true, Default},
        {"DefaultWithoutBoxIsCustom", kColorDefault, false, true, Custom},
        {"TableColour", MakeRgb(0, 0, 0x80), true, true, 5},
        {"OtherColourIsCustom", MakeRgb(1, 2, 3), true, true, Custom},
        {"OtherColourWithoutCustomIsNone", MakeRgb(1, 2, 3), true, false, None},
        {"MixedIsNone", kColorMixed, true, false, None},
    };
    // Navy, 0x80 in blue, is found in the table at 5. A colour outside it goes to Custom if that
    // box exists and otherwise to None, and so does the default colour when it has no box of its
    // own.
    for (const auto& c : cases)
        EXPECT_EQ(CColorPopup::ItemOfColor(c.color, c.hasDefault, c.hasCustom), c.item) << c.name;
}

// One signal a picker sent: which, the value and the control id.
struct SPickerSignal
{
    std::string which;
    // One type for the three pickers: a colour, a line style or an image index, as sent by the
    // signal.
    qint64 value;
    int id;
    // Lets whole lists of signals be compared, so that a missing, extra or misplaced signal fails
    // a test.
    bool operator==(const SPickerSignal&) const = default;
};

// A window holding one picker of each kind, with every signal recorded.
class PickerWidgetTest : public testing::Test
{
protected:
    // The member initialisers have already made the pickers as children of m_host, which owns and
    // deletes them. The window is put near the top left of the screen to leave room for popups
    // below the buttons.
    PickerWidgetTest()
    {
        auto* layout = new QVBoxLayout(&m_host);
        for (CPickerButton* picker :
             {static_cast<CPickerButton*>(m_colour), static_cast<CPickerButton*>(m_line),
              static_cast<CPickerButton*>(m_image)}) {
            layout->addWidget(picker);
            Record(picker);
        }
        // The ids differ so that a recorded signal tells which picker sent it.
        m_colour->SetControlId(1040);
        m_line->SetControlId(1041);
        m_image->SetControlId(1042);
        m_host.move(40, 40);
        m_host.show();
    }

    void Record(CPickerButton* picker)
    {
        // Makes one slot for each signal name. The name is captured as a pointer, which is sound
        // since the callers pass string literals. With the picker as context object, the
        // connections end when it does.
        const auto add = [this](const char* which) {
            return [this, which](qint64 value, int id) { m_signals.push_back({which, value, id}); };
        };
        QObject::connect(picker, &CPickerButton::PickerPreview, picker, add("preview"));
        QObject::connect(picker, &CPickerButton::PickerDropDown, picker, add("dropdown"));
        QObject::connect(picker, &CPickerButton::PickerCloseUp, picker, add("closeup"));
        QObject::connect(picker, &CPickerButton::PickerSelect, picker, add("select"));
        QObject::connect(picker, &CPickerButton::PickerCancel, picker, add("cancel"));
    }

    // sendEvent delivers at once, so the effects can be checked on the next line without running
    // an event loop.
    static void Key(QWidget* target, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    static void Move(QWidget* target, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
    // No press is sent first: the popup acts on the release alone, as when the button is held down
    // on the picker and let go over a cell.
    static void Release(QWidget* target, QPoint at)
    {
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
    // click() returns while the popup is still open, so a test can go on to work it. The result is
    // null if nothing opened, which the callers check before using it.
    static CPickerPopup* Open(CPickerButton* picker)
    {
        picker->click();
        return picker->Popup();
    }
    // For tests in which only the order or the last signal matters. Calling back() on the result
    // needs at least one recorded signal.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& s : m_signals)
            names.push_back(s.which);
        return names;
    }

    QWidget m_host;
    CColorPicker* m_colour = new CColorPicker(&m_host);
    CLinePicker* m_line = new CLinePicker(&m_host);
    CImagePicker* m_image = new CImagePicker(&m_host);
    std::vector<SPickerSignal> m_signals;
};

TEST_F(PickerWidgetTest, KeysChooseAColourAndTheParentHearsEachStep)
{
    // Without the Custom box a colour outside the table has no item, so the popup opens with None
    // selected. With the box it would be Custom.
    m_colour->SetCustomText({});
    m_colour->SetColour(MakeRgb(1, 2, 3)); // none of the 40
    CPickerPopup* popup = Open(m_colour);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(m_colour->IsPopupOpen());
    EXPECT_EQ(popup->SelectedItem(), None);
    // From nothing, Down goes to Default because there is no Custom box; the next Down enters the
    // grid at 0 and Right moves on to 1, which is brown.
    Key(popup, Qt::Key_Down);
    EXPECT_EQ(popup->HotItem(), Default);
    Key(popup, Qt::Key_Down);
    Key(popup, Qt::Key_Right);
    EXPECT_EQ(popup->HotItem(), 1);
    Key(popup, Qt::Key_Return);
    EXPECT_FALSE(m_colour->IsPopupOpen());
    EXPECT_EQ(m_colour->GetColour(), MakeRgb(0xA5, 0x2A, 0x2A)); // brown
    // Opening reports the colour held before, each move previews its item, and the choice comes as
    // "closeup" followed by "select". The 0 in the second preview is black, cell 0.
    const std::vector<SPickerSignal> expected = {
        {"dropdown", MakeRgb(1, 2, 3), 1040},
        {"preview", kColorDefault, 1040},
        {"preview", 0, 1040},
        {"preview", MakeRgb(0xA5, 0x2A, 0x2A), 1040},
        {"closeup", MakeRgb(0xA5, 0x2A, 0x2A), 1040},
        {"select", MakeRgb(0xA5, 0x2A, 0x2A), 1040},
    };
    EXPECT_EQ(m_signals, expected);
}

TEST_F(PickerWidgetTest, EscapeAfterHoveringRestoresTheColour)
{
    const ColorRef initial = MakeRgb(0, 0x80, 0);
    m_colour->SetColour(initial);
    // With tracking on, the button takes on the colour under the mouse at once. That is why Escape
    // has something to undo.
    m_colour->SetTrackSelection(true);
    CPickerPopup* popup = Open(m_colour);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->SelectedItem(), 11);
    for (int cell : {0, 9, 17}) {
        Move(popup, popup->CellRect(cell).center());
        EXPECT_EQ(m_colour->GetColour(), PickerColorTable()[static_cast<std::size_t>(cell)]);
    }
    // Escape brings back the colour held at opening, not the last one hovered, and "cancel"
    // carries it so that the parent can undo its preview too.
    Key(popup, Qt::Key_Escape);
    EXPECT_EQ(m_colour->GetColour(), initial);
    EXPECT_EQ(Names().back(), "cancel");
    EXPECT_EQ(m_signals.back().value, initial);
}

TEST_F(PickerWidgetTest, MouseReleaseSelectsInsideAndCancelsOutside)
{
    m_colour->SetColour(kColorDefault);
    CPickerPopup* popup = Open(m_colour);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->SelectedItem(), Default);
    Move(popup, popup->CellRect(13).center());
    // Outside the popup a release cancels although cell 13 was hot until then.
    Release(popup, QPoint(-5, -5));
    EXPECT_EQ(m_colour->GetColour(), kColorDefault);
    EXPECT_EQ(Names().back(), "cancel");

    popup = Open(m_colour);
    ASSERT_NE(popup, nullptr);
    Move(popup, popup->CellRect(13).center());
    Move(popup, QPoint(0, 0)); // the outer edge: no item, the preview stays
    EXPECT_EQ(popup->HotItem(), 13);
    // The same cell is hot, but this release is inside the popup, so 13, blue, is taken although
    // no item lies under the mouse.
    Release(popup, QPoint(0, 0));
    EXPECT_EQ(m_colour->GetColour(), MakeRgb(0, 0, 0xFF));
    EXPECT_EQ(Names().back(), "select");
}

TEST_F(PickerWidgetTest, SwitchingToAnotherApplicationCancels)
{
    m_line->SetLine(LTLS::DOT, 0);
    CPickerPopup* popup = Open(m_line);
    ASSERT_NE(popup, nullptr);
    Move(popup, popup->CellRect(9).center());
    // Sends the application's own signal by hand, as a test cannot switch to another program. The
    // popup must close without taking the hovered line.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(m_line->IsPopupOpen());
    EXPECT_EQ(m_line->m_style, LTLS::DOT);
    EXPECT_EQ(Names().back(), "cancel");
    // Tells the listeners that the application is active again, so the tests that follow do not
    // start from the inactive state.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
}

TEST_F(PickerWidgetTest, CellsTellTheirNamesInTooltips)
{
    // Sends the help event directly instead of waiting for the hover delay. The text counts only
    // while a tooltip is visible; otherwise the answer is empty.
    const auto tipAt = [](CPickerPopup* popup, QPoint at) {
        QHelpEvent help(QEvent::ToolTip, at, popup->mapToGlobal(at));
        QApplication::sendEvent(popup, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    CPickerPopup* popup = Open(m_colour);
    ASSERT_NE(popup, nullptr);
    QToolTip::hideText();
    // The Default box already shows its caption, so no tooltip repeats it; the cells show only a
    // colour and need one.
    EXPECT_FALSE(tipAt(popup, popup->DefaultBoxRect().center()).contains(QStringLiteral("Automatic")));
    EXPECT_EQ(tipAt(popup, popup->CellRect(4).center()), QStringLiteral("steelblue"));
    EXPECT_EQ(tipAt(popup, popup->CellRect(29).center()), QStringLiteral("aqua"));
    // Closes the colour popup before the line picker opens its own.
    Key(popup, Qt::Key_Escape);
    popup = Open(m_line);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(tipAt(popup, popup->CellRect(5).center()), QStringLiteral("1\u00BD pt"));
    Key(popup, Qt::Key_Escape);
    QToolTip::hideText();
}

TEST_F(PickerWidgetTest, TheCustomBoxAsksForAnyColour)
{
    const ColorRef initial = MakeRgb(9, 9, 9);
    ColorRef offered = 0;
    bool accept = true;
    // Replaces the colour dialog. It writes a colour even when it returns false, so the second
    // half of the test proves that a refused colour is ignored and not merely absent.
    CColorPopup::ColorChooser chooser = [&](QWidget*, ColorRef start, ColorRef& chosen) {
        offered = start;
        chosen = MakeRgb(1, 100, 200);
        return accept;
    };
    CServiceScope<CColorPopup::ColorChooser> choosing(CColorPopup::SetColorChooser, &chooser);
    m_colour->SetColour(initial);
    CPickerPopup* popup = Open(m_colour);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->SelectedItem(), Custom);
    Move(popup, popup->CustomBoxRect().center());
    // Hovering the Custom box previews the colour held now, since no other has been chosen yet.
    EXPECT_EQ(m_signals.back(), (SPickerSignal{"preview", initial, 1040}));
    Key(popup, Qt::Key_Space);
    EXPECT_EQ(offered, initial);
    EXPECT_EQ(m_colour->GetColour(), MakeRgb(1, 100, 200));

    // After a refusal the colour from the first round stays. The popup still ends with "select",
    // so a parent can hear that signal with an unchanged value.
    accept = false;
    popup = Open(m_colour);
    ASSERT_NE(popup, nullptr);
    Move(popup, popup->CustomBoxRect().center());
    Key(popup, Qt::Key_Return);
    EXPECT_EQ(m_colour->GetColour(), MakeRgb(1, 100, 200));
    EXPECT_EQ(Names().back(), "select");
}

TEST_F(PickerWidgetTest, TextModeEditsTheCaptionColour)
{
    // In this mode SetColour and the popup work on the caption's colour. The background is set
    // apart and must come through the choice unchanged.
    m_colour->SetEditMode(CColorPicker::TextMode);
    m_colour->SetBkColour(MakeRgb(255, 255, 255));
    m_colour->SetColour(MakeRgb(255, 0, 0));
    EXPECT_EQ(m_colour->TextColour(), MakeRgb(255, 0, 0));
    EXPECT_EQ(m_colour->BkColour(), MakeRgb(255, 255, 255));
    CPickerPopup* popup = Open(m_colour);
    ASSERT_NE(popup, nullptr);
    Key(popup, Qt::Key_Up); // from the selected red cell's nothing-hot start: the default box
    Key(popup, Qt::Key_Return);
    EXPECT_EQ(m_colour->TextColour(), kColorDefault);
    EXPECT_EQ(m_colour->BkColour(), MakeRgb(255, 255, 255));
}

TEST_F(PickerWidgetTest, F4AndAltDownOpenThePicker)
{
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_F4, Qt::NoModifier}, std::pair{Qt::Key_Down, Qt::AltModifier}}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(m_line, &press);
        ASSERT_NE(m_line->Popup(), nullptr) << key;
        Key(m_line->Popup(), Qt::Key_Escape);
        EXPECT_FALSE(m_line->IsPopupOpen());
    }
    // Popup() is null again after the Escape above, so a popup found here would have been opened
    // by this key.
    Key(m_line, Qt::Key_Down); // without Alt: nothing opens
    EXPECT_EQ(m_line->Popup(), nullptr);
}

TEST_F(PickerWidgetTest, LinePickerTakesStyleAndWidth)
{
    m_line->SetDefaultText(QStringLiteral("None"));
    m_line->SetCustomText({});
    m_line->SetLine(LTLS::DASH, 0);
    CPickerPopup* popup = Open(m_line);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->SelectedItem(), 0);
    EXPECT_FALSE(popup->HasCustomBox());
    Move(popup, popup->CellRect(7).center());
    // The signal carries the style alone. The width, 40 for cell 7, must be read from the picker
    // after the choice.
    EXPECT_EQ(m_signals.back(), (SPickerSignal{"preview", LTLS::SOLID, 1041}));
    EXPECT_EQ(m_line->m_style, LTLS::DASH); // no tracking: the button keeps its line
    Release(popup, popup->CellRect(7).center());
    EXPECT_EQ(m_line->m_style, LTLS::SOLID);
    EXPECT_EQ(m_line->m_width, 40);

    popup = Open(m_line);
    ASSERT_NE(popup, nullptr);
    Key(popup, Qt::Key_Up); // nothing hot: the default box
    Key(popup, Qt::Key_Return);
    // The Default box, captioned "None" here, stands for no line, so style and width are both
    // reset.
    EXPECT_EQ(m_line->m_style, LTLS::NONE);
    EXPECT_EQ(m_line->m_width, 0);

    popup = Open(m_line);
    ASSERT_NE(popup, nullptr);
    // Moves to the Default box first, so that Escape has a preview to abandon.
    Key(popup, Qt::Key_Down);
    Key(popup, Qt::Key_Escape);
    EXPECT_EQ(m_line->m_style, LTLS::NONE);
    EXPECT_EQ(Names().back(), "cancel");
}

// Three 23 by 17 images side by side, each a block of one colour on white.
QImage ThreePickerShapes()
{
    QImage strip(69, 17, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    // Each block leaves a border of 4 pixels: 4 + 15 + 4 = 23 across and 4 + 9 + 4 = 17 down.
    for (int i = 0; i < 3; ++i)
        painter.fillRect(i * 23 + 4, 4, 15, 9, colours[i]);
    return strip;
}

TEST_F(PickerWidgetTest, ImagePickerChoosesAnIndexOrNone)
{
    ASSERT_TRUE(m_image->SetImages(ThreePickerShapes(), 23, 17, 3));
    EXPECT_EQ(m_image->Images().Count(), 3);
    EXPECT_FALSE(m_image->LoadImages(999999, 23, 17, 3)); // no such bitmap
    // Sets the strip again so that the rest of the test does not depend on what the failed load
    // left behind.
    ASSERT_TRUE(m_image->SetImages(ThreePickerShapes(), 23, 17, 3));
    m_image->SetDefaultText(QStringLiteral("None"));
    m_image->SetSelected(PickerImage::Mixed);
    CPickerPopup* popup = Open(m_image);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->SelectedItem(), None);
    // A cell is the 23 by 17 image with 10 pixels added each way, 5 on each side.
    EXPECT_EQ(popup->CellRect(1).size(), QSize(33, 27));
    // Follows the ring of the keyboard table backwards: from nothing to Default, then past the
    // start to the last image, 2.
    Key(popup, Qt::Key_Left); // nothing hot: the default box
    Key(popup, Qt::Key_Left); // no custom box: the last image
    Key(popup, Qt::Key_Return);
    EXPECT_EQ(m_image->m_selected, 2);

    popup = Open(m_image);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->SelectedItem(), 2);
    Move(popup, popup->DefaultBoxRect().center());
    Release(popup, popup->DefaultBoxRect().center());
    EXPECT_EQ(m_image->m_selected, PickerImage::Default);

    // A custom box has nothing behind it: choosing it gives its own index.
    m_image->SetCustomText(QStringLiteral("More..."));
    popup = Open(m_image);
    ASSERT_NE(popup, nullptr);
    Move(popup, popup->CustomBoxRect().center());
    Release(popup, popup->CustomBoxRect().center());
    EXPECT_EQ(m_image->m_selected, PickerImage::Custom);
    // The indexes run from 0 to count - 1, so with 3 images a 3 is no item; nor is the default
    // when its box is missing.
    EXPECT_EQ(CImagePopup::ItemOfImage(PickerImage::Default, 3, false), None);
    EXPECT_EQ(CImagePopup::ItemOfImage(3, 3, true), None);
}

TEST_F(PickerWidgetTest, PopupLayoutAndSizes)
{
    m_colour->SetDefaultText(QStringLiteral("Automatic"));
    CPickerPopup* popup = Open(m_colour);
    ASSERT_NE(popup, nullptr);
    const int edge = CPickerPopup::kEdge;
    // The 40 colours in 8 columns fill exactly 5 rows.
    EXPECT_EQ(popup->Rows(), 5);
    EXPECT_GE(popup->width(), 8 * 18 + 2 * edge);
    // From top to bottom come the Default box, the cells and the Custom box. QRect::bottom() is
    // the last row inside the rectangle, so + 1 steps just below the box before the edge is added.
    EXPECT_EQ(popup->CellRect(0).top(), popup->DefaultBoxRect().bottom() + 1 + edge);
    EXPECT_GT(popup->CustomBoxRect().top(), popup->CellRect(39).bottom());
    EXPECT_LE(popup->CustomBoxRect().bottom(), popup->height() - 1);
    // The cells at the ends of the first row, the start of the second and the very last: a wrong
    // column count or row height shows up there.
    for (int cell : {0, 7, 8, 39})
        EXPECT_EQ(popup->ItemAt(popup->CellRect(cell).center()), cell);
    EXPECT_EQ(popup->ItemAt(popup->DefaultBoxRect().center()), Default);
    EXPECT_EQ(popup->ItemAt(popup->CustomBoxRect().center()), Custom);
    // Opened below the button.
    EXPECT_EQ(popup->geometry().topLeft(), m_colour->mapToGlobal(QPoint(0, m_colour->height())));
    Key(popup, Qt::Key_Escape);

    const QSize size = m_colour->sizeHint();
    EXPECT_EQ(size.height(), CPickerButton::ArrowWidth() + 2 * edge);
    EXPECT_GE(size.width(), 2 * (CPickerButton::ArrowWidth() + edge));
    // The - 1 is there because QRect::right() is the last column inside the rectangle.
    EXPECT_EQ(m_colour->ArrowRect().right(), m_colour->width() - edge - 1);
}

TEST_F(PickerWidgetTest, NearTheScreenCornerThePopupOpensAboveAndLeft)
{
    const QRect screen = m_colour->screen()->geometry();
    // Only about 60 pixels remain to the right, less than the 144 that eight columns take, and the
    // window ends at the bottom of the screen. The popup therefore has to give way in both
    // directions.
    m_host.move(screen.right() - 60, screen.bottom() - m_host.height() + 1);
    CPickerPopup* popup = Open(m_colour);
    ASSERT_NE(popup, nullptr);
    const QRect placed = popup->geometry();
    EXPECT_LE(placed.right(), screen.right());
    EXPECT_GE(placed.left(), screen.left());
    EXPECT_EQ(placed.bottom() + 1, m_colour->mapToGlobal(QPoint(0, 0)).y()); // just above the button
    Key(popup, Qt::Key_Escape);
}

TEST_F(PickerWidgetTest, BindingGivesTheIdAndExchangesTheColour)
{
    // The smallest dialog that ties a picker to a value. Bind gives the picker its control id, and
    // DoDataExchange uses the same id for loading and for storing, so the two numbers must agree.
    class CColourDialog : public CDataDialog
    {
    public:
        CColourDialog()
        {
            picker = new CColorPicker(this);
            Bind(1075, picker);
        }
        CColorPicker* picker;
        ColorRef colour = MakeRgb(0x46, 0x82, 0xB4);

    protected:
        void DoDataExchange(CDataExchange& dx) override { DDX_ColorPicker(dx, 1075, colour); }
    } dialog;
    EXPECT_EQ(dialog.picker->ControlId(), 1075);
    ASSERT_TRUE(dialog.LoadData());
    EXPECT_EQ(dialog.picker->GetColour(), MakeRgb(0x46, 0x82, 0xB4));
    // The mixed value is not a real colour, yet it has to reach the dialog's field unchanged so
    // that the caller can tell it from a choice.
    dialog.picker->SetColour(kColorMixed);
    ASSERT_TRUE(dialog.StoreData());
    EXPECT_EQ(dialog.colour, kColorMixed);
}

// Looks at the open popups as the user sees them: every colour cell shows
// its colour, the selected cell is drawn sunken on the highlight, and the
// line cells draw their lines across white.
TEST_F(PickerWidgetTest, ScreenshotsOfTheOpenPopups)
{
    m_colour->SetColour(MakeRgb(0xFF, 0, 0)); // cell 16
    CPickerPopup* popup = Open(m_colour);
    ASSERT_NE(popup, nullptr);
    const QImage colours = popup->grab().toImage();
    colours.save(QStringLiteral("tessival-colour-popup.png")); // beside the tests, to look at
    // The cell rectangles are in widget coordinates and are used below as pixel positions, which
    // holds only when image and popup have the same size.
    ASSERT_EQ(colours.size(), popup->size());
    for (int cell = 0; cell < 40; ++cell) {
        const ColorRef c = PickerColorTable()[static_cast<std::size_t>(cell)];
        EXPECT_EQ(colours.pixelColor(popup->CellRect(cell).center()), PickerQColor(c, Qt::black)) << cell;
    }
    const QRect selected = popup->CellRect(16);
    // Looks just inside the cell's edge, beside the colour patch, where the background shows:
    // light for the selected cell, the plain button colour for its neighbour.
    EXPECT_EQ(colours.pixelColor(selected.topLeft() + QPoint(CPickerPopup::kEdge, CPickerPopup::kEdge)),
              popup->palette().light().color());
    EXPECT_EQ(
        colours.pixelColor(popup->CellRect(17).topLeft() + QPoint(CPickerPopup::kEdge, CPickerPopup::kEdge)),
        popup->palette().button().color());
    Key(popup, Qt::Key_Escape);

    m_line->SetLine(LTLS::SOLID, 80);
    popup = Open(m_line);
    ASSERT_NE(popup, nullptr);
    const QImage lines = popup->grab().toImage();
    lines.save(QStringLiteral("tessival-line-popup.png"));
    for (int cell = 0; cell < 12; ++cell) {
        const QRect r = popup->CellRect(cell);
        // Steps past the cell's edge and one pixel more, so that the frame is not taken for part
        // of the line.
        const int inset = CPickerPopup::kEdge + 1;
        const QRect inner = r.adjusted(inset, inset, -inset, -inset);
        const QPoint mid(inner.left() + inner.width() / 2, inner.top() + inner.height() / 2);
        // Solid lines are black at mid height; the patterns have black somewhere along it.
        bool black = false;
        // Searches the whole middle row, since a single point could fall into the gap of a dash or
        // dot pattern.
        for (int x = inner.left() + 6; x < inner.right() - 6; ++x)
            black = black || lines.pixelColor(x, mid.y()) == QColor(Qt::black);
        EXPECT_TRUE(black) << cell;
        // The line starts some way in from the left, and even the thickest one leaves white above
        // it.
        EXPECT_EQ(lines.pixelColor(inner.left() + 3, mid.y()), QColor(Qt::white)) << cell;
        EXPECT_EQ(lines.pixelColor(mid.x(), inner.top() + 1), QColor(Qt::white)) << cell;
    }
    Key(popup, Qt::Key_Escape);
}

// Dark pixels of one image of a strip.
int PickerDarkPixels(const QImage& strip, int index, QSize image)
{
    // Grey runs from 0 to 255, so 128 splits it in half and the pale pixels of a smoothed edge do
    // not count as drawn.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = index * image.width(); x < (index + 1) * image.width(); ++x)
            dark += qGray(strip.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

// The buttons as the user sees them: the value left of the arrow, the
// button face where the picker is disabled or the colour is not a colour.
TEST_F(PickerWidgetTest, ButtonsShowTheirValues)
{
    // Both buttons get the same width, so the fixed points probed below fall on the value and not
    // on the arrow.
    for (CPickerButton* picker : {static_cast<CPickerButton*>(m_colour), static_cast<CPickerButton*>(m_line)})
        picker->resize(120, picker->sizeHint().height());
    const auto valuePixel = [](CPickerButton* picker) {
        const QImage shot = picker->grab().toImage();
        // A point near the left end at mid height: inside the colour field, but before the place
        // where a line begins.
        return shot.pixelColor(CPickerPopup::kEdge + 3, shot.height() / 2);
    };
    const QColor face = m_colour->palette().button().color();
    m_colour->SetColour(MakeRgb(255, 0, 0));
    EXPECT_EQ(valuePixel(m_colour), QColor(Qt::red));
    // The default entry shows the face; "none" and mixed colours white.
    m_colour->SetColour(kColorDefault);
    EXPECT_EQ(valuePixel(m_colour), face);
    for (const ColorRef special : {kColorMixed, kColorNone}) {
        m_colour->SetColour(special);
        EXPECT_EQ(valuePixel(m_colour), QColor(Qt::white)) << special;
    }
    m_colour->SetColour(MakeRgb(255, 0, 0));
    m_colour->setEnabled(false);
    // The red set just above is still the picker's colour; being disabled only hides it.
    EXPECT_EQ(valuePixel(m_colour), face);

    m_line->SetLine(LTLS::SOLID, 80);
    const QImage line = m_line->grab().toImage();
    // A third of the width lies well inside the value part, so the thick line crosses it at mid
    // height; the point at the left end is still margin.
    EXPECT_EQ(line.pixelColor(line.width() / 3, line.height() / 2), QColor(Qt::black));
    EXPECT_EQ(line.pixelColor(CPickerPopup::kEdge + 3, line.height() / 2), QColor(Qt::white));
    m_line->SetLine(LineStyle::Mixed, 0); // differing lines: white, nothing drawn
    const QImage mixed = m_line->grab().toImage();
    EXPECT_EQ(mixed.pixelColor(mixed.width() / 3, mixed.height() / 2), QColor(Qt::white));
}

TEST_F(PickerWidgetTest, ArrowStripsOfferEveryShapeAndSize)
{
    const LtArrowHead styles[] = {LtArrowHead::Outline, LtArrowHead::Thin, LtArrowHead::Fat,
                                  LtArrowHead::Delta};
    const int sizes[] = {144, 180, 240};
    const QSize image(23, 17);
    // The strip runs through the four styles at the first size, then at the second and third. An
    // image's index is therefore size * 4 + style, and shape + 8 is the same head at the largest
    // size.
    const QImage strip = ArrowImageStrip(styles, sizes, image);
    ASSERT_EQ(strip.size(), QSize(12 * 23, 17));
    for (int shape = 0; shape < 4; ++shape) {
        // Every head is drawn, and a larger size draws a larger head.
        const int small = PickerDarkPixels(strip, shape, image);
        const int large = PickerDarkPixels(strip, shape + 8, image);
        EXPECT_GT(small, 18) << shape; // more than the bare line
        EXPECT_GT(large, small) << shape;
    }
    // Four columns match the four styles, so each row of the popup holds one size and 12 images
    // make 3 rows.
    ASSERT_TRUE(m_image->SetImages(strip, 23, 17, 4));
    EXPECT_EQ(m_image->Images().Count(), 12);
    m_image->SetSelected(11); // the largest delta head shows and stays chosen
    CPickerPopup* popup = Open(m_image);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->SelectedItem(), 11);
    EXPECT_EQ(popup->Rows(), 3);
    // No item has been made hot, so Return keeps the selected one: 11 = 2 * 4 + 3, the last style
    // at the last size.
    Key(popup, Qt::Key_Return);
    EXPECT_EQ(m_image->m_selected, 11);
}

// Each shadow image falls the way its choice sets a border's shadow.
TEST(PickerStrips, EachShadowImageFallsWhereItsChoiceSetsTheShadow)
{
    const QImage strip = BorderShadowStrip();
    ASSERT_EQ(strip.width(), kBorderShadowCount * kPickerStripWidth);
    for (int index = 0; index < kBorderShadowCount; ++index) {
        CBorderStyle border;
        // Takes the direction from the preset itself, so the picture is compared with what
        // choosing it really does to a border.
        SetBorderPreset(border, {.shadow = static_cast<BorderShadow>(index)});
        LumTreeBoxFormat set;
        set.shadowDir = border.GetShadowDirection();
        // Only the signs of the offset are compared below, so the smallest depth is enough.
        set.shadowDepth = 1;
        const QPoint expected = ShadowOffset(set);
        // The grey the box does not cover lies on the side the shadow falls.
        QPoint lean;
        const QPoint centre(index * kPickerStripWidth + kPickerStripWidth / 2, kPickerStripHeight / 2);
        // Adds up the way from the image's centre to each dark grey pixel. One lying 5 right and 3
        // below adds (5, 3); grey spread evenly cancels out, so the sign of the sum gives the side
        // on which more of the shadow shows.
        for (int y = 0; y < kPickerStripHeight; ++y)
            for (int x = index * kPickerStripWidth; x < (index + 1) * kPickerStripWidth; ++x)
                if (QColor(strip.pixel(x, y)) == QColor(Qt::darkGray))
                    lean += QPoint(x, y) - centre;
        EXPECT_EQ(lean.x() > 0, expected.x() > 0) << index;
        EXPECT_EQ(lean.y() > 0, expected.y() > 0) << index;
    }
    // Saves the strip for viewing only where the environment names a folder; an ordinary run
    // writes no file here.
    if (!qEnvironmentVariableIsEmpty("TESSIVAL_SCREENSHOTS"))
        strip.save(QDir(qEnvironmentVariable("TESSIVAL_SCREENSHOTS"))
                       .filePath(QStringLiteral("border-shadows.png")));
}

} // namespace
