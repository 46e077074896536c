#pragma once

#include "dialogs/controls/PickerButton.h"
#include "model/format/Colors.h"
#include "platform/DataExchange.h"

#include <functional>
#include <span>

// The 40 colours of the colour popup in cell order, five rows of eight, from
// black to white; each cell's tooltip is the colour's name.
std::span<const ColorRef> PickerColorTable();

// The colour drop-down: 40 colour cells in 8 columns, a default box above
// ("Automatic" unless the picker says otherwise, value kColorDefault) and a
// custom box below that opens the colour dialog. The hot cell previews its
// colour; the custom box previews the colour the picker opened with.
class CColorPopup : public CPickerPopup
{
public:
    // Asks the user for any colour, starting from `initial`; false when the
    // user cancels. Tests replace it.
    using ColorChooser = std::function<bool(QWidget* parent, ColorRef initial, ColorRef& chosen)>;
    [[nodiscard]] static ColorChooser* SetColorChooser(ColorChooser* chooser);

    CColorPopup(QPoint screenPos, ColorRef initial, CPickerButton* owner, const QString& defaultText,
                const QString& customText);

    // The item that shows a colour: the default box for kColorDefault (when
    // there is one), the cell of a table colour, else the custom box (when
    // there is one), else none.
    static int ItemOfColor(ColorRef color, bool hasDefault, bool hasCustom);
    ColorRef CurrentColor() const { return m_current; }

protected:
    void DrawCell(QPainter& painter, int cell, const QRect& inner) override;
    QString GetCellTip(int cell) const override;
    void OnHotItemChanged() override;
    void EndSelection(PickerEnd end) override;

private:
    ColorRef m_initial;
    ColorRef m_current;
};

// A button showing a colour (or, in text mode, a caption in a colour) that
// drops down a `CColorPopup`.
//
// Example: a "Fill:" picker with `SetDefaultText("None")` and no custom text;
// `DDX_ColorPicker(dx, kFillPicker, m_fill)` loads and stores it. A dialog
// editing several boxes whose fills differ loads kColorMixed: the button
// shows no colour, the popup selects nothing, and the dialog writes no fill
// unless the user picks one.
class CColorPicker : public CPickerButton, public CColorWindow
{
    Q_OBJECT

public:
    // The picker edits the background colour (the swatch), or with
    // `TextMode` the colour of its caption.
    enum EditMode { TextMode = 1, BackgroundMode = 2 };

    explicit CColorPicker(QWidget* parent = nullptr);

    quint32 GetColour() const override;
    void SetColour(quint32 colour) override;
    void SetBkColour(ColorRef colour);
    void SetTextColour(ColorRef colour);
    ColorRef BkColour() const { return m_bkColour; }
    ColorRef TextColour() const { return m_textColour; }
    int EditModeValue() const { return m_editMode; }
    void SetEditMode(int mode) { m_editMode = mode; }

protected:
    CPickerPopup* OpenPopup(QPoint screenPos) override;
    qint64 CurrentValue() const override { return GetColour(); }
    void TakeValue(qint64 value, int extra) override;
    void DrawValue(QPainter& painter, const QRect& area) override;

private:
    ColorRef m_bkColour;
    ColorRef m_textColour;
    int m_editMode = BackgroundMode;
};

// Loads (`SetColour`) or stores (`GetColour`) the colour picker bound to the
// id. A mixed colour is stored as it is: the dialog, not the picker, decides
// not to write it (dialogs/controls/MixedValues.h).
void DDX_ColorPicker(CDataExchange& dx, int id, ColorRef& colour);

// A colour picker as the program's dialogs have it: a default entry of
// that text (none for an empty text), no custom entry, and the caption it
// draws over its colour ("Box" over a text colour, "None" over a fill).
CColorPicker* MakeDialogColorPicker(QWidget* parent, const QString& defaultText = {},
                                    const QString& caption = {});

// A colour value as Qt draws it; the special values have no colour of their
// own and give `fallback`.
QColor PickerQColor(ColorRef colour, const QColor& fallback);
