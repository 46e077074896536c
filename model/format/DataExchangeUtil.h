#pragma once

#include <QString>

class CDataExchange;

// Data exchanges between a dialog record and its controls, beside the ones of
// the value formats.

// Text exchange; tabs become blanks when saving (tabs separate cells in
// copied rows).
void DDX_TextNoTabs(CDataExchange& dx, int id, QString& value);
// Loading selects the item that equals the text exactly (none when no item
// does); saving reads the selected text.
void DDX_CBStringExact(CDataExchange& dx, int id, QString& value);
// A check box kept as a CheckState number; other numbers load as unchecked.
// The box offers the mixed state only while the value is mixed.
void DDX_TriStateCheck(CDataExchange& dx, int id, int& value);
