#pragma once

#include "styles/SheetCellStyle.h"
#include "styles/SheetColumns.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// A block of task sheet cells as it goes to the clipboard: the selected
// columns and, row by row, the texts of those columns. Rows stop before the
// first row that shows neither a task nor a blank row.
struct SSheetCopyColumn
{
    ColumnAlign align = ColumnAlign::Left;
    int width = 0;        // the style's width, pixels
    bool outline = false; // the indented name column
};

struct SSheetCopyRow
{
    bool task = true;    // false: a blank row for a missing task ID
    QStringList texts;   // one per column; empty for a blank row
    int style = 0;       // index into the block's styles
    int indentLevel = 0; // outline indent level of a task row
};

struct SSheetCopyBlock
{
    std::vector<SSheetCopyColumn> columns;
    std::vector<SSheetCopyRow> rows;
    std::vector<CSheetCellStyle> styles;

    const CSheetCellStyle& StyleOf(const SSheetCopyRow& row) const;
};

// The block as delimited text (TAB or comma): a text that holds the
// separator, a double quote or a line break is enclosed in double quotes
// with inner quotes doubled; each row ends with CR LF. UTF-8.
QByteArray RenderSheetText(const SSheetCopyBlock& block, char separator);
// The block as an RTF table with a font and a colour table; texts are
// escaped (backslash, braces, line breaks and characters beyond ASCII).
QByteArray RenderSheetRtf(const SSheetCopyBlock& block);
// The block as an HTML table in the clipboard's HTML envelope, whose
// offsets point at "<html>" and at the two fragment comments.
QByteArray RenderSheetHtml(const SSheetCopyBlock& block);

// Clipboard bytes as text: they end at the first zero byte (a block handed
// over may be longer than what was written into it); UTF-8.
QString SheetClipboardText(const QByteArray& bytes);
