#pragma once

// Pen styles, as borders, lines and cell edges keep them (a number outside
// them draws solid): a line of dashes, dots or both, or None,
// which draws no outline.
namespace ChartPen {
constexpr int Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, None = 5;
} // namespace ChartPen
