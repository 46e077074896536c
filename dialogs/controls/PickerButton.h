#pragma once

#include "dialogs/controls/PickerPopup.h"

#include <QPointer>
#include <QPushButton>
#include <QString>

// The shared part of the colour, line and image pickers: a push button that
// shows its value beside a drop-down arrow and opens its kind's popup below
// itself when clicked.
//
// How a dialog uses a picker: it places the picker, binds it to a control id
// (`CDataExchanger::Bind`, which also gives the picker that id for its
// signals), sets the two box texts (an empty text leaves the box out: the
// program's dialogs give no custom text), loads the value and connects to
// `PickerSelect` (the user chose) or `PickerCloseUp` (the popup closed
// either way) to apply a change at once. `PickerPreview` follows the mouse
// over the popup for dialogs that show the hot value live; with
// `SetTrackSelection(true)` the button itself shows it too. After a cancel
// the button shows its old value again.
//
// Every signal carries the value (a colour, a line style with the width in
// `CLinePicker::m_width`, or an image index) and the picker's control id.
class CPickerButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CPickerButton(QWidget* parent = nullptr);
    ~CPickerButton() override;

    int ControlId() const { return m_controlId; }
    void SetControlId(int id) { m_controlId = id; }
    bool IsPopupOpen() const { return m_popupOpen; }
    // The popup while it is open, else nullptr.
    CPickerPopup* Popup() const { return m_popup; }
    bool TrackSelection() const { return m_trackSelection; }
    void SetTrackSelection(bool track) { m_trackSelection = track; }

    // Null or empty: no box.
    void SetDefaultText(const QString& text) { m_defaultText = text; }
    void SetCustomText(const QString& text) { m_customText = text; }
    QString DefaultText() const { return m_defaultText; }
    QString CustomText() const { return m_customText; }

    // The right-hand square with the drop-down arrow.
    QRect ArrowRect() const;
    // Width of the arrow square: the larger of the scroll bar's arrow size
    // and five edges.
    static int ArrowWidth();
    // The size a picker takes: at least the arrow twice with room between,
    // and the arrow's height plus the edges (an image picker may be taller).
    QSize PickerSize(QSize now, bool keepTallerHeight) const;

    // From the popup: the hot value changed, or the popup ended with a value.
    void OnPopupPreview(qint64 value, int extra);
    void OnPopupEnd(PickerEnd end, qint64 value, int extra);

    // Opens the popup as a click does; false when it could not be shown: the
    // picker then closes again at once with `PickerCloseUp` and
    // `PickerCancel`, so a dialog that reacted to the drop-down is not left
    // waiting.
    bool DropDown();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void PickerPreview(qint64 value, int controlId);
    void PickerDropDown(qint64 value, int controlId);
    void PickerCloseUp(qint64 value, int controlId);
    void PickerSelect(qint64 value, int controlId);
    void PickerCancel(qint64 value, int controlId);

protected:
    // The kind's popup, opened at the screen point for the current value;
    // nullptr when it could not be created.
    virtual CPickerPopup* OpenPopup(QPoint screenPos) = 0;
    // The popup when it is on the screen; else deletes it and gives nullptr.
    static CPickerPopup* ShownOrDeleted(CPickerPopup* popup);
    virtual qint64 CurrentValue() const = 0;
    // Takes a value from the popup (extra: the line width).
    virtual void TakeValue(qint64 value, int extra) = 0;
    // Paints the value into the area left of the arrow, inside the edges.
    virtual void DrawValue(QPainter& painter, const QRect& area) = 0;
    // Draws a text in the popup font, centred on one line; embossed when the
    // button is disabled.
    void DrawButtonText(QPainter& painter, const QRect& area, const QString& text, const QColor& colour);

    void paintEvent(QPaintEvent* event) override;
    // F4 and Alt+Down open the popup, as they open any drop-down list.
    void keyPressEvent(QKeyEvent* event) override;
    // The image picker keeps a height taller than the arrow needs.
    bool m_keepTallerHeight = false;

private:
    void OnClicked();

    int m_controlId = 0;
    bool m_popupOpen = false;
    bool m_trackSelection = false;
    QString m_defaultText;
    QString m_customText;
    QPointer<CPickerPopup> m_popup; // owns itself
};

// How wide a line of `twips` is on a device of `dpi` pixels per inch: whole
// pixels, rounded toward zero; 0 draws one pixel.
int LinePenPixels(int twips, int dpi);
