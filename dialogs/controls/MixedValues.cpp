#include "dialogs/controls/MixedValues.h"

#include "dialogs/controls/LinePicker.h"

namespace {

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

} // namespace

void MergeMixedText(QString& shown, const QString& other)
{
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
    const int points = shown.trimmed().toInt(&ok);
    return StoreUnlessMixed(!ok || points <= 0, -points, storedSize);
}

void MergeMixedCheck(int& shown, int other)
{
    MergeMixedValue(shown, other, 2);
}

bool StoreMixedCheck(int shown, bool& target)
{
    return StoreUnlessMixed(shown != 0 && shown != 1, shown == 1, target);
}

bool StoreMixedCheck(int shown, int& target)
{
    return StoreUnlessMixed(shown != 0 && shown != 1, shown, target);
}

bool StoreMixedBit(int shown, int& bits, int bit)
{
    return StoreUnlessMixed(shown != 0 && shown != 1, shown == 1 ? bits | bit : bits & ~bit, bits);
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
    return StoreUnlessMixed(shown == mixed, shown == kColorDefault ? kColorNone : shown, storedFill);
}

void MergeMixedLine(int& shownStyle, int& shownWidth, int otherStyle, int otherWidth)
{
    if (shownStyle != otherStyle || shownWidth != otherWidth) {
        shownStyle = LineStyle::Mixed;
        shownWidth = 0;
    }
}

bool StoreMixedLine(int shownStyle, int shownWidth, int& style, int& width)
{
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
        setTristate(false);
        setCheckState(wasChecked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    QCheckBox::nextCheckState();
}

void ShowMixedCheck(QCheckBox& check, int value)
{
    check.setTristate(value == 2);
    check.setCheckState(value == 2 ? Qt::PartiallyChecked : value != 0 ? Qt::Checked : Qt::Unchecked);
}

int MixedCheckValue(const QCheckBox& check)
{
    switch (check.checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::Unchecked:
        return 0;
    default:
        return 2;
    }
}
