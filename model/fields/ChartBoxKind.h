#pragma once

// The two kinds of box of the tree and network charts, numbered as saved
// views and the chart control's box-kind attribute hold them: summary boxes
// first. Each box chart view keeps an item and a grid style per kind, in
// arrays indexed by these numbers, so the enumeration converts to int.
namespace ChartBox {
enum Kind : int { SummaryKind = 0, TaskKind = 1, KindCount = 2 };
// A box kind that stands for both (the texts of every box anew).
constexpr int AllKinds = KindCount;
} // namespace ChartBox
