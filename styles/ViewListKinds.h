#pragma once

#include <QStringView>

#include <memory>

class CViewStyle;

// The kinds of view a view list holds, told apart by element name in files
// ("vok_view", "nd_view", "ts_view") and by `CViewList`'s kind
// (`CViewList::TreeChart`, ...) when the user adds one.

// A new view of a kind with its defaults; any unknown number makes a tree chart.
std::unique_ptr<CViewStyle> CreateViewOfKind(int kind);
// A new view for an element; null when the element is no view.
std::unique_ptr<CViewStyle> CreateViewOfElement(QStringView name);
// A view of the same kind as the original with its settings (its
// differences and snapshots stay behind).
std::unique_ptr<CViewStyle> CopyOfView(const CViewStyle& original);
