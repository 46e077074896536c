#pragma once

#include <QComboBox>
#include <QStringList>

// The font name list of the formatting dialogs: every scalable font family
// of the machine, each name once, in alphabetical order. A name the machine
// lacks (a chart made elsewhere) is added when loaded, so it shows and is
// kept; an empty name is the mixed value and selects nothing.
//
// How a dialog uses it: `SetFontName(style.faceName)` to load (or an empty
// text for differing fonts), `StoreMixedText(combo->FontName(), face)` to
// write (dialogs/controls/MixedValues.h), and `currentIndexChanged` to apply at once.
class CFontNameCombo : public QComboBox
{
public:
    explicit CFontNameCombo(QWidget* parent = nullptr);

    // Scalable families, sorted, without repeats.
    static QStringList ScalableFamilies();

    void SetFontName(const QString& name);
    QString FontName() const;
};

// The font size list: "6" to "72" in the steps of the formatting dialogs,
// and any whole size from 1 to 1638 typed into it. An empty text is the
// mixed value.
//
// How a dialog uses it: `SetSizeText(FontSizeText(style.size))` to load (the
// records keep sizes negated), `StoreMixedFontSize(combo->SizeText(), size)`
// to write.
class CFontSizeCombo : public QComboBox
{
public:
    explicit CFontSizeCombo(QWidget* parent = nullptr);

    static const QStringList& StandardSizes();

    void SetSizeText(const QString& text);
    QString SizeText() const;
};
