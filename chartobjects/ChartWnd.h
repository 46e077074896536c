#pragma once

// A child window that shows a chart drawn in logical units at a zoom, with
// scroll bars, key and wheel scrolling, Ctrl+wheel zooming, and flicker-free
// painting of the update rectangle through one off-screen bitmap. What it
// shows comes from DoDraw, which a derived window overrides.
//
// Palettes: Qt paints in true colour and has no palette devices, so a
// window's palette is a list of the colours its chart asks for. Realising it
// makes those the colours the window can show: the background is then drawn
// in the palette's nearest entry, as on a palette screen. A change of the
// application's or the window's palette (another window's realisation) and
// the window's activation (its turn to realise first) realise it again and
// repaint when the shown colours changed.

#include "chartobjects/ChartView.h"
#include "chartobjects/ColorSet.h"

#include <QPointF>
#include <QWidget>

#include <optional>
#include <vector>

class CChartDC;
class QPainter;
class QScrollBar;

class CChartWnd : public QWidget
{
public:
    explicit CChartWnd(QWidget* parent = nullptr);

    // Window styles for Create; the window is always a child window.
    enum Style : unsigned {
        StyleChild = 0x1,
        StyleVisible = 0x2,
        StyleHScroll = 0x4,
        StyleVScroll = 0x8,
        StyleBorder = 0x10,
    };
    // Makes this a child of parent with the control id and style; without a
    // rectangle the window keeps Qt's default placement. Fails (changing
    // nothing) without a parent or when the window was created already. The
    // border style draws a line round the window inside its rectangle.
    bool Create(QWidget* parent, int id, const CChartRect* rect, unsigned style);
    int GetDlgCtrlID() const { return m_id; }
    unsigned GetStyle() const { return m_style; }
    // What the window asks of a dialog that holds it: the arrow keys and every other key.
    enum DialogCode : unsigned { WantArrows = 0x1, WantAllKeys = 0x4 };
    static unsigned GetDlgCode() { return WantArrows | WantAllKeys; }

    CChartView& View() { return m_view; }
    const CChartView& View() const { return m_view; }
    ChartColor GetBkCol() const { return m_background; }
    void SetBkCol(ChartColor c) { m_background = c; }
    // The background as painted: through the realised palette when there is one.
    ChartColor GetDrawnBkCol() const;
    int GetZoom() const { return m_view.GetZoom(); }
    CChartView::ZoomMode GetZoomMode() const { return m_view.GetZoomMode(); }
    int GetWheelZoomStep() const { return m_wheelZoomStep; }
    void SetWheelZoomStep(int step) { m_wheelZoomStep = step; }
    int GetResolution() const { return m_view.GetResolution(); }
    void SetResolution(int resolution);
    bool GetCoordinateLimit() const { return m_view.GetCoordinateLimit(); }
    void SetCoordinateLimit(bool on);
    const CChartRect& GetChartRect() const { return m_view.GetChartRect(); }
    CChartPoint GetChartPadding() const { return m_view.GetChartPadding(); }
    void SetChartPadding(CChartPoint padding) { m_view.SetChartPadding(padding); }
    void SetChartCenter(bool on) { m_view.SetChartCenter(on); }
    void SetUnbounded(bool on) { m_view.SetUnbounded(on); }
    void SetZoom(CChartView::ZoomMode mode, int zoom);
    void SetChartRect(const CChartRect& rect);
    void SetViewPosition(CChartPoint p);
    void SetViewPositionEx(CChartPoint p);
    void EnsureVisible(const CChartRect& rect, bool centre);
    void ShiftWindowRel(int dx, int dy, bool redraw = true);
    void ShiftWindowAbs(int x, int y, bool redraw = true);
    // Whether the arrow key's direction can scroll; with scroll, moves one line that way.
    bool AutoScroll(int key, bool scroll);
    // pixel is in the client area: a mouse position less the border (ClientPixel).
    CChartPoint ToLogical(CChartPoint pixel) const { return m_view.ToLogical(pixel); }
    CChartPoint ClientPixel(QPointF widgetPosition) const;
    CChartPoint ToPhysical(CChartPoint logical) const { return m_view.ToPhysical(logical); }
    // Maps painter so that it draws logical units at the zoom and position,
    // with the drawing shift's folded origin.
    void PrepareDC(QPainter& painter) const;
    QScrollBar* HorizontalScrollBar() const { return m_hScroll; }
    QScrollBar* VerticalScrollBar() const { return m_vScroll; }

    // Scroll bar requests, as a bar sends them.
    enum ScrollCode {
        LineUp = 0, // or left
        LineDown = 1,
        PageUp = 2,
        PageDown = 3,
        ThumbPosition = 4,
        ThumbTrack = 5,
        Top = 6,
        Bottom = 7,
        EndScroll = 8,
    };
    void OnScroll(Qt::Orientation bar, int code, int position);

    // The palette: none (the default) draws every colour as it is. It is
    // realised by painting and by the two notifications below.
    void SetPalette(const std::vector<ChartColor>* colours);
    const std::optional<std::vector<ChartColor>>& GetPalette() const { return m_palette; }
    // Makes the palette's colours the shown ones; answers how many shown colours changed.
    int RealizePalette();
    // Another window (none: the application) realised its palette.
    void OnPaletteChanged(const QWidget* changer);
    // The window may realise its palette first; answers whether shown colours changed.
    bool OnQueryNewPalette();

    // Draws what lies in rect into dc. rect and every coordinate drawn are
    // chart coordinates plus shift (the folded origin); screen is set when
    // drawing for the window rather than a printer or a picture.
    virtual void DoDraw(CChartDC& dc, const CChartRect& rect, CChartPoint shift, bool screen);
    // The same with the view's drawing shift, for the screen when dc shows a window.
    void DoDraw(CChartDC& dc, const CChartRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    // Tab stays with the window: it wants every key.
    bool focusNextPrevChild(bool) override { return false; }

private:
    // The view changed: scroll bars follow it and the window repaints.
    void ViewChanged();
    void UpdateScrollBars();
    void PlaceScrollBars();
    // A size with room in it: the view takes the new client size.
    void ClientSizeChanged();
    void ScrollBarAction(QScrollBar* bar, int action);
    // Paints the logical update rectangle through painter (already prepared).
    void PaintInto(QPainter& painter, const QRect& update);
    // The border's width in pixels: 1 with the border style, else 0.
    int FrameWidth() const;
    int ClientWidth() const;
    int ClientHeight() const;

    CChartView m_view;
    ChartColor m_background = 0xFFFFFF;
    int m_wheelZoomStep = 10;
    int m_id = 0;
    unsigned m_style = 0;
    bool m_created = false;
    std::optional<std::vector<ChartColor>> m_palette;
    std::vector<ChartColor> m_realized; // the shown colours of the palette
    QScrollBar* m_hScroll = nullptr;    // child widgets, owned by Qt
    QScrollBar* m_vScroll = nullptr;
    // Set while a scroll bar is being updated, so its own signal does not scroll back.
    bool m_hGuard = false;
    bool m_vGuard = false;
};
