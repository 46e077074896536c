#pragma once

#include <QByteArray>

#include <vector>

// The saved docking state of the main frame's toolbars ("BarState" in
// "Settings"): the ids of the bars it describes, then the window's own
// state record. A state is applied only when every bar it names exists in
// the frame; one naming a bar this version does not have (a bar removed
// since, or a damaged value) leaves the default docking.
namespace BarState {

QByteArray Encode(const std::vector<int>& barIds, const QByteArray& windowState);
// False for data that is not a bar state, or that names a bar not in
// knownBars.
bool Decode(const QByteArray& data, const std::vector<int>& knownBars, QByteArray& windowState);

} // namespace BarState
