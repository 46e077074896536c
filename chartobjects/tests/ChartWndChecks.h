#pragma once

// Checks shared by the tests of chart windows: the visible order as texts,
// the first recorded call of a kind, the mouse wheel turned over the window,
// and a screenshot read by its structure (pixels looked up by logical point,
// the marks every drawn box leaves).

#include "chartobjects/TreeChartWnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWheelEvent>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

inline std::vector<std::string> VisibleChartTexts(const CTreeChartWnd& host)
{
    std::vector<std::string> texts;
    for (const CTreeItem* item = host.FirstVisibleItem(); item; item = host.NextVisibleItem(item))
        texts.push_back(item->GetText());
    return texts;
}

// The index of the first call starting with prefix; calls.size() when there is none.
inline std::ptrdiff_t FirstChartCall(const std::vector<std::string>& calls, const std::string& prefix)
{
    const auto it = std::find_if(calls.begin(), calls.end(),
                                 [&prefix](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    return it - calls.begin();
}

// Notches forward (positive) or back at a client pixel.
inline void TurnChartWheel(QWidget& window, QPoint at, int notches, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent wheel(at, window.mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window, &wheel);
}

// The screenshot's pixel at a logical point of the view it was taken at.
inline QColor ChartShotPixel(const QImage& shot, const CChartView& view, CChartPoint logical)
{
    const CChartPoint p = view.ToPhysical(logical);
    return shot.pixelColor(p.x, p.y);
}

// The box is outlined in black where it was placed, white inside at its
// corner and has dark text somewhere inside.
inline void ExpectBoxOnChartShot(const QImage& shot, const CChartView& view, const CItem& item)
{
    auto pixel = [&](CChartPoint logical) { return ChartShotPixel(shot, view, logical); };
    const CChartRect& box = item.GetAlignmentRect();
    const int middle = (box.top + box.bottom) / 2;
    // The outline is one pixel: a logical unit either side covers the rounding.
    const bool outlined = pixel({box.left - 1, middle}) == QColor(Qt::black) ||
                          pixel({box.left, middle}) == QColor(Qt::black) ||
                          pixel({box.left + 1, middle}) == QColor(Qt::black);
    EXPECT_TRUE(outlined) << item.GetText();
    EXPECT_EQ(pixel({box.left + 3, box.top + 3}), QColor(Qt::white)) << item.GetText();
    bool texted = false;
    for (int y = box.top + 4; y < box.bottom - 4 && !texted; ++y)
        for (int x = box.left + 4; x < box.right - 4 && !texted; ++x)
            texted = pixel({x, y}).lightness() < 128;
    EXPECT_TRUE(texted) << item.GetText();
}
