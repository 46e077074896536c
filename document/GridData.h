#pragma once

#include <QByteArray>
#include <QByteArrayView>

class CGridStyle;

// "Grid Data": one box's grid on the clipboard, so that the box layout of
// one chart can be pasted into the boxes dialog of another. The text is
// an XML declaration, one "grid" element written against the defaults
// (what a cell leaves at its default is absent) and a line feed:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <grid rows="2" cols="1"><row><cell field="Name"/></row>...</grid>
//
// The text comes from outside the program, so reading it is careful: it
// ends at its first zero byte, the grid it gives is capped at
// kMaxGridDataRows by kMaxGridDataColumns (a box never needs more), and
// rows, cells and spans beyond the declared size are left out rather than
// reaching past the grid. A well-formed text without a "grid" root is no
// grid: pasting it would leave the box without cells.
constexpr int kMaxGridDataRows = 64;
constexpr int kMaxGridDataColumns = 64;

QByteArray WriteGridData(const CGridStyle& grid);
// Parses into a fresh grid; false, with `grid` unchanged, for text that is
// not well-formed XML or holds no grid.
bool ReadGridData(QByteArrayView text, CGridStyle& grid);

// The system clipboard. Each does nothing (and answers false) without a
// GUI application or a clipboard.
bool ClipboardHasGridData();
// Puts the grid on the clipboard as the one format offered.
bool CopyGridDataToClipboard(const CGridStyle& grid);
// The clipboard's grid read into `grid`; false, unchanged, when the
// clipboard holds none or its text does not parse.
bool PasteGridDataFromClipboard(CGridStyle& grid);
