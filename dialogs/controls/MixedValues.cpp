/*
 * Combines the values of several records into what a dialog shows and writes shown values back.
 * Two templates do nearly all of it: one puts the kind's mixed marker in place of a shown value
 * that differs, the other writes unless its caller has judged the value mixed. Lines carry two
 * numbers and so do both steps by hand. The check box code at the end turns CheckState numbers
 * into Qt states and back.
 */
#include "dialogs/controls/MixedValues.h"

#include "dialogs/controls/LinePicker.h"
#include "platform/CheckState.h"

namespace {

// Once mixed, a value stays mixed: with -1 as marker, 3, 3, 5, 3 gives 3, 3, -1, -1, since the
// last 3 differs from -1 too.
template <class T> void MergeMixedValue(T& shown, const T& other, const T& mixed)
{
    if (shown != other)
        shown = mixed;
}

// Writes a value that is not mixed; whether it wrote.
template <class T> bool StoreUnlessMixed(bool isMixed, const T& value, T& target)
{
    if (isMixed)
        return false;
    target = value;
    return true;
}

// Whether a shown check is plainly checked or cleared, not mixed.
bool IsTwoStateCheck(int shown)
{
    return shown == CheckCode(CheckState::Unchecked) || shown == CheckCode(CheckState::Checked);
}

} // namespace

void MergeMixedText(QString& shown, const QString& other)
{
    // Qt compares a null and an empty QString as equal, so a shown empty text already counts as
    // mixed.
    MergeMixedValue(shown, other, QString());
}

bool StoreMixedText(const QString& shown, QString& target)
{
    return StoreUnlessMixed(shown.isEmpty(), shown, target);
}

QString FontSizeText(int storedSize)
{
    return QString::number(storedSize < 0 ? -storedSize : storedSize);
}

bool StoreMixedFontSize(const QString& shown, int& storedSize)
{
    bool ok = false;
    // A failed conversion leaves `ok` false: " 12 " stores -12, while "abc", "10.5" and "0" store
    // nothing.
    const int points = shown.trimmed().toInt(&ok);
    return StoreUnlessMixed(!ok || points <= 0, -points, storedSize);
}

void MergeMixedCheck(int& shown, int other)
{
    MergeMixedValue(shown, other, CheckCode(CheckState::Mixed));
}

bool StoreMixedCheck(int shown, bool& target)
{
    return StoreUnlessMixed(!IsTwoStateCheck(shown), shown == CheckCode(CheckState::Checked), target);
}

bool StoreMixedCheck(int shown, int& target)
{
    return StoreUnlessMixed(!IsTwoStateCheck(shown), shown, target);
}

bool StoreMixedBit(int shown, int& bits, int bit)
{
    const bool set = shown == CheckCode(CheckState::Checked);
    // With bits 5, checking bit 2 stores 7 and clearing bit 4 stores 1.
    return StoreUnlessMixed(!IsTwoStateCheck(shown), set ? bits | bit : bits & ~bit, bits);
}

void MergeMixedIndex(int& shown, int other)
{
    MergeMixedValue(shown, other, -1);
}

bool StoreMixedIndex(int shown, int& target)
{
    return StoreUnlessMixed(shown < 0, shown, target);
}

void MergeMixedColor(ColorRef& shown, ColorRef other, ColorRef mixed)
{
    MergeMixedValue(shown, other, mixed);
}

bool StoreMixedColor(ColorRef shown, ColorRef& target, ColorRef mixed)
{
    return StoreUnlessMixed(shown == mixed, shown, target);
}

ColorRef FillToShown(ColorRef storedFill)
{
    return storedFill == kColorNone ? kColorDefault : storedFill;
}

bool StoreMixedFill(ColorRef shown, ColorRef& storedFill, ColorRef mixed)
{
    // Reverses `FillToShown`, but tests for mixed first, on the shown value.
    return StoreUnlessMixed(shown == mixed, shown == kColorDefault ? kColorNone : shown, storedFill);
}

void MergeMixedLine(int& shownStyle, int& shownWidth, int otherStyle, int otherWidth)
{
    if (shownStyle != otherStyle || shownWidth != otherWidth) {
        // Style and width turn mixed together, even if one of them agrees.
        shownStyle = LineStyle::Mixed;
        shownWidth = 0;
    }
}

bool StoreMixedLine(int shownStyle, int shownWidth, int& style, int& width)
{
    // The style alone decides; a width of 0 is stored like any other.
    if (shownStyle < 0)
        return false;
    style = shownStyle;
    width = shownWidth;
    return true;
}

void CMixedCheck::nextCheckState()
{
    if (isTristate()) {
        // Once the user has decided, the box no longer offers "mixed".
        const bool wasChecked = checkState() == Qt::Checked;
        // With three states off, later clicks take the base class path below, which toggles
        // between checked and cleared.
        setTristate(false);
        setCheckState(wasChecked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    QCheckBox::nextCheckState();
}

void ShowMixedCheck(QCheckBox& check, int value)
{
    const bool mixed = value == CheckCode(CheckState::Mixed);
    // Also switches three states off again when a box that was mixed is loaded with a plain value.
    check.setTristate(mixed);
    check.setCheckState(mixed                                       ? Qt::PartiallyChecked
                        : value != CheckCode(CheckState::Unchecked) ? Qt::Checked
                                                                    : Qt::Unchecked);
}

int MixedCheckValue(const QCheckBox& check)
{
    // A value such as 5, shown as checked, reads back as the code for checked.
    switch (check.checkState()) {
    case Qt::Checked:
        return CheckCode(CheckState::Checked);
    case Qt::Unchecked:
        return CheckCode(CheckState::Unchecked);
    default:
        return CheckCode(CheckState::Mixed);
    }
}
