#pragma once

#include <QLabel>
#include <QString>

#include <functional>

// The width of a text in the units a caller lays it out in.
using TextWidthFn = std::function<int(const QString& text)>;

// A text cut at its end to fit `width`: as much of its beginning as fits,
// then "...". A text that fits comes back whole; when not even "..." fits,
// "..." anyway.
QString ElideTextEnd(const QString& text, int width, const TextWidthFn& measure);

// A path cut in its middle to fit `width`, whole folders at a time: its
// first part (drive or root), "...", and as many of its last folders as fit
// with the file name, so "C:\Charts\2026\Spring\Plan.vok" may show as
// "C:\...\Spring\Plan.vok". When not even the first part and the file name
// fit, "..." and the file name, cut at its end if need be. A text without
// separators ('/' or '\') is cut at its end.
QString ElidePathMiddle(const QString& text, int width, const TextWidthFn& measure);

// A label that shows a long path or name in a fixed-width field, shortened
// with "..." when it does not fit, in its parent's font on the button face.
// The text stays whole (`text()`); only the drawing is shortened.
//
// How a dialog uses it: `new CLabelWnd(Qt::AlignVCenter, CLabelWnd::EndEllipsis)`
// in place of a QLabel, then `setText(path)`. Mnemonic characters ("&") are
// never interpreted.
class CLabelWnd : public QLabel
{
public:
    enum Ellipsis { EndEllipsis = 0, PathEllipsis = 1 };

    // `extraFlags`: Qt alignment flags added to every drawing; `ellipsis`:
    // 0 cuts at the end, anything greater in the middle of the path.
    explicit CLabelWnd(int extraFlags = 0, int ellipsis = EndEllipsis, QWidget* parent = nullptr);

    int EllipsisMode() const { return m_ellipsis; }
    // The text as it is drawn at the label's present size.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextRect() const;
    QFont TextFont() const;

    int m_extraFlags;
    int m_ellipsis;
};
