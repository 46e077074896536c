/*
 * Two combo boxes, one for font families and one for point sizes, which a dialog loads with a
 * setter and reads back with a getter. Both start with nothing selected, and both use an empty
 * text for a value that differs or is unset, so it passes through load and read unchanged.
 */
#include "dialogs/controls/FontCombos.h"

#include <QFontDatabase>
#include <QIntValidator>
#include <QLineEdit>

#include <algorithm>

namespace {
// The largest size a font of the program can have, in points.
constexpr int kMaxFontPoints = 1638;
} // namespace

CFontNameCombo::CFontNameCombo(QWidget* parent) : QComboBox(parent)
{
    addItems(ScalableFamilies());
    // Adding items to an empty combo box selects the first one; this undoes it, so an unloaded
    // combo does not report a font.
    setCurrentIndex(-1);
}

QStringList CFontNameCombo::ScalableFamilies()
{
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family) && !families.contains(family))
            families.append(family);
    std::sort(families.begin(), families.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return families;
}

void CFontNameCombo::SetFontName(const QString& name)
{
    if (name.isEmpty()) {
        setCurrentIndex(-1);
        return;
    }
    // MatchFixedString ignores case, so "arial" selects an existing "Arial" and FontName() then
    // returns the list's spelling. A name added below goes to the end, outside the sorted order.
    int index = findText(name, Qt::MatchFixedString);
    if (index < 0) {
        addItem(name);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

QString CFontNameCombo::FontName() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

CFontSizeCombo::CFontSizeCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    addItems(StandardSizes());
    lineEdit()->setValidator(new QIntValidator(1, kMaxFontPoints, this));
    setCurrentIndex(-1);
    clearEditText();
}

const QStringList& CFontSizeCombo::StandardSizes()
{
    static const QStringList sizes = {QStringLiteral("6"),  QStringLiteral("8"),  QStringLiteral("9"),
                                      QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                                      QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                                      QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"),
                                      QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("36"),
                                      QStringLiteral("48"), QStringLiteral("72")};
    return sizes;
}

void CFontSizeCombo::SetSizeText(const QString& text)
{
    // A size outside the list, such as "13", gives index -1, and changing to that clears the edit;
    // the text must therefore be set after the index.
    setCurrentIndex(findText(text));
    setEditText(text);
}

QString CFontSizeCombo::SizeText() const
{
    return currentText().trimmed();
}
