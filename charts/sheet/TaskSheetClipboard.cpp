/*
 * Turns a block of copied sheet rows into clipboard data as separated text, an RTF table or an
 * HTML table. The three renderers walk the same rows and columns, and a row without a task, or
 * with fewer texts than columns, yields empty cells so that the table keeps its shape. RTF and
 * HTML need two passes: the first collects fonts and colours, or styles, from the task rows into
 * numbered lists, the second writes the cells and refers to those numbers. The block is only read,
 * and nothing is kept between calls.
 */
#include "charts/sheet/TaskSheetClipboard.h"

#include "document/HtmlClipboardEnvelope.h"
#include "model/xml/XmlWriter.h"

#include <QBuffer>

#include <algorithm>

namespace {

QByteArray QuotedSheetText(const QString& text, char separator)
{
    // Only text holding the separator, a quote or a line break is quoted, since these would
    // otherwise end the cell or the row early. Quotes inside are doubled: a"b becomes "a""b".
    const bool quote = text.contains(QLatin1Char(separator)) || text.contains(QLatin1Char('"')) ||
                       text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quote)
        return text.toUtf8();
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return '"' + quoted.toUtf8() + '"';
}

// Text as RTF: control characters escaped, beyond ASCII as \uN? (signed
// 16-bit units, the '?' for readers without Unicode).
QByteArray RtfEscaped(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out += '\\';
            out += char(unit);
        } else if (unit == u'\n') {
            out += "\\line ";
        } else if (unit == u'\r') {
            // Dropped so that a CR LF pair gives one line break, the one written for the LF.
            continue;
        } else if (unit == u'\t') {
            out += "\\tab ";
        } else if (unit < 0x80) {
            out += char(unit);
        } else {
            // Units from 0x8000 up come out negative: U+FF21 is 65313 and is written as -223. A
            // character outside the 16-bit range takes two such escapes, one for each surrogate.
            out += "\\u" + QByteArray::number(int(std::int16_t(unit))) + '?';
        }
    }
    return out;
}

// Keeps each value once, in order of first appearance, so that its position can serve as its
// number in the RTF tables.
template <class T> int IndexOfOrAppend(std::vector<T>& list, const T& value)
{
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end())
        return int(found - list.begin());
    list.push_back(value);
    return int(list.size()) - 1;
}

// A value that is not in the list gives 0, the first entry. This happens for rows without a task,
// whose fonts and colours are not collected.
template <class T> int IndexIn(const std::vector<T>& list, const T& value)
{
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? 0 : int(found - list.begin());
}

} // namespace

const CSheetCellStyle& SSheetCopyBlock::StyleOf(const SSheetCopyRow& row) const
{
    // Static because a reference is returned. It serves rows whose style index is negative or past
    // the end of the list; any other reference points into styles and lasts only as long as that
    // list is unchanged.
    static const CSheetCellStyle plain;
    return row.style >= 0 && std::size_t(row.style) < styles.size() ? styles[std::size_t(row.style)] : plain;
}

QString SheetClipboardText(const QByteArray& bytes)
{
    // Whatever follows the first zero byte is not text and is cut off; without one all the bytes
    // are used.
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

QByteArray RenderSheetText(const SSheetCopyBlock& block, char separator)
{
    QByteArray out;
    for (const SSheetCopyRow& row : block.rows) {
        for (std::size_t col = 0; col < block.columns.size(); ++col) {
            // Separators are written for every row, so three columns always give two of them, and
            // a row without a task consists of nothing else.
            if (col > 0)
                out += separator;
            if (row.task && col < std::size_t(row.texts.size()))
                out += QuotedSheetText(row.texts[qsizetype(col)], separator);
        }
        out += "\r\n";
    }
    return out;
}

QByteArray RenderSheetRtf(const SSheetCopyBlock& block)
{
    QByteArray out = "{\\rtf1\\ansi\\par ";
    std::vector<QString> fonts;
    // Colour 0 is put in first, so a colour that is not found falls back to it through IndexIn.
    std::vector<ColorRef> colors{0};
    for (const SSheetCopyRow& row : block.rows) {
        if (!row.task)
            continue;
        // These calls are made only for the list they fill; the number is looked up again when the
        // rows are written.
        const CSheetCellStyle& style = block.StyleOf(row);
        IndexOfOrAppend(fonts, style.Font().GetFaceName());
        IndexOfOrAppend(colors, style.GetFontColor());
        IndexOfOrAppend(colors, style.GetFillColor());
    }
    out += "{\\fonttbl ";
    for (std::size_t k = 0; k < fonts.size(); ++k)
        out +=
            "{\\f" + QByteArray::number(qulonglong(k)) + "\\fnil\\fcharset0 " + RtfEscaped(fonts[k]) + ";}";
    out += "}{\\colortbl ";
    for (const ColorRef color : colors)
        out += ColorToRtf(color).toLatin1() + ';';
    out += "}\\par ";

    std::vector<int> edges;
    int edge = 0;
    for (const SSheetCopyColumn& column : block.columns) {
        edge += column.width;
        // RTF wants the right edge of each cell measured from the start of the row, not its width,
        // so the widths are added up: 100 and 60 give 1500 and 2400.
        edges.push_back(edge * 15);
    }
    int lastIndent = 0;
    for (const SSheetCopyRow& row : block.rows) {
        const CSheetCellStyle& style = block.StyleOf(row);
        const int fill = IndexIn(colors, style.GetFillColor());
        const int text = IndexIn(colors, style.GetFontColor());
        // Each row states its whole layout before its contents: the borders, fill and edge of all
        // cells come first, which is why the columns are walked twice.
        out += "\\trowd \\trgaph30\\trleft-30\\trrh0";
        for (std::size_t col = 0; col < block.columns.size(); ++col) {
            for (const char* side : {"t", "l", "b", "r"})
                out += QByteArray("\\clbrdr") + side + "\\brdrs\\brdrw15\\brdrcf0 ";
            out += "\\clcbpat" + QByteArray::number(fill) + ' ';
            out += "\\cellx" + QByteArray::number(edges[col]);
        }
        out += "\\intbl \\plain \\f" + QByteArray::number(IndexIn(fonts, style.Font().GetFaceName())) +
               style.Font().GetRtfCodes().toLatin1();
        for (std::size_t col = 0; col < block.columns.size(); ++col) {
            const SSheetCopyColumn& column = block.columns[col];
            out += column.align == ColumnAlign::Right    ? "\\qr "
                   : column.align == ColumnAlign::Centre ? "\\qc "
                                                         : "\\ql ";
            out += "\\cf" + QByteArray::number(text) + ' ';
            if (row.task) {
                // In the outline column level 1 gives 40 and level 2 gives 160; other columns have
                // no indent.
                const int indent = column.outline ? 120 * row.indentLevel - 80 : 0;
                // The indent stays in force from one cell to the next, across rows too, so it is
                // written only when it changes. The column after the outline one therefore sets it
                // back to 0.
                if (indent != lastIndent) {
                    out += "\\li" + QByteArray::number(indent) + ' ';
                    lastIndent = indent;
                }
                if (col < std::size_t(row.texts.size()))
                    out += RtfEscaped(row.texts[qsizetype(col)]);
            }
            out += "\\cell ";
        }
        out += "\\intbl \\row";
    }
    out += '}';
    return out;
}

QByteArray RenderSheetHtml(const SSheetCopyBlock& block)
{
    QBuffer memory;
    memory.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer's life before the buffer is read, so nothing it still
        // holds can be missing from the result.
        CXmlWriter writer(&memory);
        writer.Write(kHtmlEnvelopeHead);
        writer.Write("<html>\r\n");
        writer.StartElement(u"head");
        writer.CloseStartTag(false);
        writer.StartElement(u"style");
        writer.CloseStartTag(false);
        writer.Write("<!-- \r\n");
        std::vector<int> used; // block style indexes in order of first use
        for (const SSheetCopyRow& row : block.rows) {
            if (!row.task || std::find(used.begin(), used.end(), row.style) != used.end())
                continue;
            // Class numbers are positions in this list, not the block's own indexes: rows with the
            // styles 4, 4 and 2 give .s0 for style 4 and .s1 for style 2. The push comes first, so
            // size() - 1 is the new entry's position.
            used.push_back(row.style);
            block.StyleOf(row).WriteCss(writer, QStringLiteral(".s%1").arg(used.size() - 1));
        }
        writer.Write(" -->\r\n");
        writer.EndElement(u"style");
        writer.Write("\r\n");
        writer.EndElement(u"head");
        writer.Write("\r\n<body>\r\n<!--StartFragment -->\r\n");
        writer.StartElement(u"table");
        // Written as raw text while the start tag is still open, so it has to stand between
        // StartElement and CloseStartTag.
        writer.Write(
            " border='0' style='padding-left: 0.2cm; padding-right: 0.2cm; border-collapse:collapse'");
        writer.CloseStartTag(false);
        writer.Write("\r\n");
        static const QStringView kAlign[] = {u"left", u"center", u"right"}; // by ColumnAlign
        for (const SSheetCopyRow& row : block.rows) {
            writer.StartElement(u"tr");
            if (row.task)
                writer.WriteAttribute(u"class", QStringLiteral("s%1").arg(IndexIn(used, row.style)));
            writer.CloseStartTag(false);
            for (std::size_t col = 0; col < block.columns.size(); ++col) {
                const SSheetCopyColumn& column = block.columns[col];
                writer.StartElement(u"td");
                if (!row.task) {
                    writer.CloseStartTag(false);
                    writer.EndElement(u"td");
                    continue;
                }
                const QString text =
                    col < std::size_t(row.texts.size()) ? row.texts[qsizetype(col)] : QString();
                // The enum value is the index here, so ColumnAlign must keep left, centre and
                // right as 0, 1 and 2, or the table must change with it.
                writer.WriteAttribute(u"align", kAlign[static_cast<std::size_t>(column.align)]);
                // Only text with a space could be broken over lines, so other cells go without the
                // attribute.
                if (text.contains(QLatin1Char(' ')))
                    writer.WriteAttribute(u"nowrap", u"nowrap");
                writer.CloseStartTag(false);
                if (column.outline) {
                    writer.StartElement(u"div");
                    // Levels count from 1, so a task at the top level gets an indent of 0 and one
                    // at level 3 gets 2.
                    writer.WriteAttribute(
                        u"style", QStringLiteral("mso-char-indent-count:%1").arg(row.indentLevel - 1));
                    writer.CloseStartTag(false);
                    writer.WriteText(text);
                    writer.EndElement(u"div");
                } else {
                    writer.WriteText(text);
                }
                writer.EndElement(u"td");
            }
            writer.EndElement(u"tr");
            writer.Write("\r\n");
        }
        writer.EndElement(u"table");
        writer.Write("\r\n<!--EndFragment-->\r\n</body>\r\n</html>");
        writer.NewLine();
    }
    QByteArray html = memory.data();
    // The envelope written at the start describes the finished document, so it can be filled in
    // only now. Changing the bytes after this call would put it out of step.
    FillHtmlEnvelope(html);
    return html;
}
