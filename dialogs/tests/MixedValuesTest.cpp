/*
 * Checks how several records share one set of controls. Merging folds each record into the shown
 * value, which turns into a mixed marker as soon as two records differ; storing writes a shown
 * value back and reports whether it did, and a mixed marker leaves the target alone. The first
 * tests call these functions directly, the later ones go through a check box with its data
 * exchange and through the font combos, where an empty text stands for mixed.
 */
#include "dialogs/controls/MixedValues.h"
#include "dialogs/base/ControlWindows.h"
#include "dialogs/controls/FontCombos.h"
#include "dialogs/controls/LinePicker.h"
#include "model/format/DataExchangeUtil.h"
#include "platform/DataExchange.h"

#include <QLineEdit>
#include <QValidator>

#include <initializer_list>

#include <gtest/gtest.h>

namespace {

// Three records loaded into the shown values the way a dialog does: the
// first loaded, the others merged.
template <class T, class Merge> T MergeAllMixed(std::initializer_list<T> values, Merge merge)
{
    // The list must not be empty, since its first element is read here. The loop then merges that
    // element with itself, which changes nothing because the two are equal.
    T shown = *values.begin();
    for (const T& v : values)
        merge(shown, v);
    return shown;
}

TEST(MixedValues, DifferingValuesMergeToMixedAndAreNeverWritten)
{
    // Texts and font sizes.
    EXPECT_EQ(MergeAllMixed<QString>({QStringLiteral("Arial"), QStringLiteral("Arial")}, MergeMixedText),
              QStringLiteral("Arial"));
    const QString mixedFont =
        MergeAllMixed<QString>({QStringLiteral("Arial"), QStringLiteral("Tahoma")}, MergeMixedText);
    QString face = QStringLiteral("Tahoma");
    EXPECT_FALSE(StoreMixedText(mixedFont, face));
    EXPECT_EQ(face, QStringLiteral("Tahoma"));
    EXPECT_TRUE(StoreMixedText(QStringLiteral("Verdana"), face));
    EXPECT_EQ(face, QStringLiteral("Verdana"));

    // Checks, into a flag and into a style bit.
    const int mixedBold = MergeAllMixed({1, 0, 1}, MergeMixedCheck);
    // 1 and 0 differ and give 2; the last 1 must not turn that back into a plain value.
    EXPECT_EQ(mixedBold, 2);
    bool flag = true;
    EXPECT_FALSE(StoreMixedCheck(mixedBold, flag));
    EXPECT_TRUE(flag);
    int bits = 0x0C; // italic and underline set, bold clear
    EXPECT_FALSE(StoreMixedBit(mixedBold, bits, 0x01));
    EXPECT_EQ(bits, 0x0C);
    EXPECT_TRUE(StoreMixedBit(1, bits, 0x01));
    // From 0x0C, setting 0x01 gives 0x0D and clearing 0x04 gives 0x09; the bit 0x08 is never
    // touched.
    EXPECT_TRUE(StoreMixedBit(0, bits, 0x04));
    EXPECT_EQ(bits, 0x09);

    // Indexes.
    const int mixedAlign = MergeAllMixed({0, 2}, MergeMixedIndex);
    int align = 1;
    EXPECT_FALSE(StoreMixedIndex(mixedAlign, align));
    EXPECT_EQ(align, 1);
    EXPECT_TRUE(StoreMixedIndex(2, align));
    EXPECT_EQ(align, 2);

    // Colours, with either mixed value.
    const ColorRef red = MakeRgb(255, 0, 0), blue = MakeRgb(0, 0, 255);
    // The lambda is needed because MergeMixedColor has a defaulted third parameter, and defaults
    // are lost when a function is passed by itself.
    const ColorRef mixedFill =
        MergeAllMixed<ColorRef>({red, blue}, [](ColorRef& s, ColorRef o) { MergeMixedColor(s, o); });
    EXPECT_EQ(mixedFill, kColorMixed);
    ColorRef fill = blue;
    EXPECT_FALSE(StoreMixedColor(mixedFill, fill));
    EXPECT_FALSE(StoreMixedFill(mixedFill, fill));
    EXPECT_EQ(fill, blue);
    ColorRef text = red;
    ColorRef shownText = red;
    // The third argument replaces kColorMixed as the marker. Storing has to be given the same one,
    // or kColorNone would be taken for a colour to write.
    MergeMixedColor(shownText, blue, kColorNone);
    EXPECT_EQ(shownText, kColorNone);
    EXPECT_FALSE(StoreMixedColor(shownText, text, kColorNone));
    EXPECT_EQ(text, red);
}

TEST(MixedValues, FillsAndFontSizesConvertBetweenShownAndStored)
{
    // A stored "no fill" is shown as the picker's default entry, and StoreMixedFill turns it back.
    EXPECT_EQ(FillToShown(kColorNone), kColorDefault);
    EXPECT_EQ(FillToShown(MakeRgb(1, 2, 3)), MakeRgb(1, 2, 3));
    ColorRef fill = MakeRgb(1, 2, 3);
    EXPECT_TRUE(StoreMixedFill(kColorDefault, fill));
    EXPECT_EQ(fill, kColorNone);

    EXPECT_EQ(FontSizeText(-10), QStringLiteral("10"));
    // Spaces around a number are accepted. An empty text, zero, a negative number or a word writes
    // nothing, so the earlier -8 stays.
    const struct
    {
        const char* shown;
        bool writes;
        int stored;
    } cases[] = {
        {"12", true, -12}, {" 9 ", true, -9}, {"", false, -8},
        {"0", false, -8},  {"-4", false, -8}, {"big", false, -8},
    };
    for (const auto& c : cases) {
        int stored = -8;
        EXPECT_EQ(StoreMixedFontSize(QLatin1String(c.shown), stored), c.writes) << c.shown;
        EXPECT_EQ(stored, c.stored) << c.shown;
    }

    int style = LTLS::DASH, width = 0;
    // The style is the same and only the widths differ, 0 against 20. That alone makes the line
    // mixed, since one marker in the style covers both values.
    MergeMixedLine(style, width, LTLS::DASH, 20);
    EXPECT_EQ(style, LineStyle::Mixed);
    int keptStyle = LTLS::DOT, keptWidth = 10;
    EXPECT_FALSE(StoreMixedLine(style, width, keptStyle, keptWidth));
    EXPECT_EQ(keptStyle, LTLS::DOT);
    EXPECT_EQ(keptWidth, 10);
}

TEST(MixedValues, AMixedCheckBecomesTwoStateAtTheFirstClick)
{
    CMixedCheck check(QStringLiteral("Bold"));
    CWidgetCheck window(&check);
    // false loads values into the controls, true further down saves them. Each exchange needs the
    // control added under the same id.
    CDataExchange load(false);
    load.AddControl(1040, &window);
    int bold = 2;
    DDX_TriStateCheck(load, 1040, bold);
    EXPECT_EQ(check.checkState(), Qt::PartiallyChecked);
    check.click();
    EXPECT_EQ(check.checkState(), Qt::Checked);
    EXPECT_FALSE(check.isTristate());
    check.click();
    EXPECT_EQ(check.checkState(), Qt::Unchecked);
    check.click();
    EXPECT_EQ(check.checkState(), Qt::Checked);
    CDataExchange save(true);
    save.AddControl(1040, &window);
    // The three clicks went checked, clear, checked, so the 2 that was loaded is saved as 1.
    DDX_TriStateCheck(save, 1040, bold);
    EXPECT_EQ(bold, 1);
}

TEST(FontCombos, NamesAndSizesWithTheirMixedState)
{
    CFontNameCombo names;
    // The fonts depend on the machine, so the counts below are compared with this list and not
    // with fixed numbers.
    const QStringList families = CFontNameCombo::ScalableFamilies();
    EXPECT_EQ(names.count(), families.size());
    EXPECT_EQ(names.FontName(), QString());
    names.SetFontName(QStringLiteral("Quorvane Sans Nowhere"));
    EXPECT_EQ(names.FontName(), QStringLiteral("Quorvane Sans Nowhere")); // kept though not installed
    EXPECT_EQ(names.count(), families.size() + 1);
    // Names are compared without regard to case, so the entry added before is found again.
    names.SetFontName(QStringLiteral("quorvane sans nowhere")); // no second copy
    EXPECT_EQ(names.count(), families.size() + 1);
    names.SetFontName({});
    EXPECT_EQ(names.FontName(), QString());

    CFontSizeCombo sizes;
    EXPECT_EQ(sizes.count(), 17);
    EXPECT_EQ(sizes.itemText(0), QStringLiteral("6"));
    EXPECT_EQ(sizes.itemText(16), QStringLiteral("72"));
    EXPECT_EQ(sizes.SizeText(), QString());
    sizes.SetSizeText(FontSizeText(-14));
    EXPECT_EQ(sizes.currentIndex(), 6);
    EXPECT_EQ(sizes.SizeText(), QStringLiteral("14"));
    sizes.SetSizeText(QStringLiteral("13"));
    EXPECT_EQ(sizes.SizeText(), QStringLiteral("13"));
    int pos = 0;
    QString typed = QStringLiteral("x");
    // Letters are Invalid rather than Intermediate, so the edit does not let them be typed.
    // validate takes its text by reference, hence the variable.
    EXPECT_EQ(sizes.lineEdit()->validator()->validate(typed, pos), QValidator::Invalid);
}

} // namespace
