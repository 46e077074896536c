#pragma once

#include "charts/print/BorderPresets.h"

#include <QDialog>

class QComboBox;

// "Border": a border style's choices as the border presets give them: the
// outline (none, plain, dashed, rounded, 3-D, single or paired sides), its
// width, a shadow, and four colours: the line, the second colour (of
// double and 3-D outlines), the fill behind the edges and the fill of the
// box ("None" leaves the box unfilled). A colour the style does not have
// on every edge shows as "(as it is)" and is left so unless another is
// chosen; "Custom..." picks any colour.
class CBorderChooser : public QDialog
{
public:
    enum Colour { Line, Second, EdgeFill, Fill, ColourCount };

    explicit CBorderChooser(const SBorderPreset& now, QWidget* parent = nullptr);

    QComboBox* Outline() const { return m_outline; }
    QComboBox* Width() const { return m_width; }
    QComboBox* Shadow() const { return m_shadow; }
    QComboBox* ColourBox(Colour which) const { return m_colours[which]; }
    // What the controls say now.
    SBorderPreset Choice() const;

    // A colour list: the sixteen standard colours, `current` (added when
    // it is not one of them), "None" when `withNone`, "(as it is)" for
    // kBorderColourKept, and "Custom..." last.
    static void FillColours(QComboBox& box, LtColor current, bool withNone);
    static LtColor ColourOf(const QComboBox& box);
    // Selects a colour, adding it to the list when it is new.
    static void SelectColour(QComboBox& box, LtColor colour);

private:
    QComboBox* m_outline;                   // child
    QComboBox* m_width;                     // child
    QComboBox* m_shadow;                    // child
    QComboBox* m_colours[ColourCount] = {}; // children
};
