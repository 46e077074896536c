/*
 * Checks how a block of sheet cells is written as delimited text, HTML and RTF, and how text is
 * read back from clipboard bytes. The rendering cases start from OneRowBlock, add rows or change a
 * column, and compare the rendered bytes. The renderers take the block alone, so no document, view
 * or real clipboard is involved.
 */
#include "charts/sheet/TaskSheetClipboard.h"
#include "document/HtmlClipboardEnvelope.h"

#include <gtest/gtest.h>

namespace {

// One column is made per text, so the block's column and cell counts agree; the single default
// style serves its single row.
SSheetCopyBlock OneRowBlock(const QStringList& texts)
{
    SSheetCopyBlock block;
    for (qsizetype i = 0; i < texts.size(); ++i)
        block.columns.push_back({ColumnAlign::Left, 60, false});
    block.rows.push_back({true, texts, 0, 1});
    block.styles.resize(1);
    return block;
}

TEST(TaskSheetClipboardTest, DelimitedTextQuotesWhatWouldBreakTheRow)
{
    struct SQuoteCase
    {
        const char* name;
        QString text;
        QByteArray csv;
        QByteArray tsv;
    };
    // A cell is quoted when it holds a quote, a line break or the separator in use. So the comma
    // matters to the CSV alone and the tab to the TSV alone, and 6" pipe becomes "6"" pipe" in
    // both.
    const SQuoteCase cases[] = {
        {"Plain", QStringLiteral("Walls"), "Walls", "Walls"},
        {"Comma", QStringLiteral("Walls, doors"), "\"Walls, doors\"", "Walls, doors"},
        {"Quote", QStringLiteral("6\" pipe"), "\"6\"\" pipe\"", "\"6\"\" pipe\""},
        {"Tab", QStringLiteral("a\tb"), "a\tb", "\"a\tb\""},
        {"LineBreak", QStringLiteral("two\nlines"), "\"two\nlines\"", "\"two\nlines\""},
        {"NonAscii", QStringLiteral("Büro"), "B\xc3\xbcro", "B\xc3\xbcro"},
        {"Empty", QString(), "", ""},
    };
    for (const SQuoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The second cell puts a separator after the text under test, so an empty first cell still
        // shows, as ",x".
        const SSheetCopyBlock block = OneRowBlock({c.text, QStringLiteral("x")});
        EXPECT_EQ(RenderSheetText(block, ','), c.csv + ",x\r\n");
        EXPECT_EQ(RenderSheetText(block, '\t'), c.tsv + "\tx\r\n");
    }
}

TEST(TaskSheetClipboardTest, BlankRowsCopyAsEmptyCells)
{
    SSheetCopyBlock block = OneRowBlock({QStringLiteral("1"), QStringLiteral("Walls")});
    // The row has no texts, yet gives one comma: the two columns set its cell count.
    block.rows.push_back({false, {}, 0, 0});
    EXPECT_EQ(RenderSheetText(block, ','), QByteArray("1,Walls\r\n,\r\n"));
}

TEST(TaskSheetClipboardTest, HtmlEnvelopeOffsetsPointAtTheHtmlAndTheFragment)
{
    SSheetCopyBlock block = OneRowBlock({QStringLiteral("Walls & <doors>"), QStringLiteral("5 days")});
    block.columns[0].outline = true;
    const QByteArray html = RenderSheetHtml(block);
    const std::optional<SHtmlEnvelope> envelope = ReadHtmlEnvelope(html);
    ASSERT_TRUE(envelope.has_value());
    // The header before <html> takes 97 bytes; a longer or shorter header moves this offset and
    // the ones after it.
    EXPECT_EQ(envelope->startHtml, 97);
    EXPECT_EQ(html.mid(envelope->startHtml, 6), QByteArray("<html>"));
    EXPECT_EQ(envelope->endHtml, html.size());
    EXPECT_EQ(html.mid(envelope->startFragment, 17), QByteArray("<!--StartFragment"));
    EXPECT_EQ(html.mid(envelope->endFragment, 15), QByteArray("<!--EndFragment"));
    EXPECT_TRUE(html.contains("Walls &amp; &lt;doors&gt;"));
    EXPECT_TRUE(html.contains("nowrap=\"nowrap\""));
    EXPECT_TRUE(html.contains("mso-char-indent-count:0"));
    EXPECT_TRUE(html.contains(".s0"));
}

TEST(TaskSheetClipboardTest, RtfEscapesItsControlCharactersAndSharesStyles)
{
    SSheetCopyBlock block = OneRowBlock({QStringLiteral("a\\b {c} Büro\nnext")});
    block.rows.push_back(block.rows.front());
    block.rows.push_back(block.rows.front());
    const QByteArray rtf = RenderSheetRtf(block);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\par "));
    EXPECT_TRUE(rtf.endsWith("\\intbl \\row}"));
    EXPECT_TRUE(rtf.contains("a\\\\b \\{c\\} B\\u252?ro\\line next\\cell "));
    // Three rows of one style: one font, black plus its two colours.
    EXPECT_EQ(rtf.count("\\fnil"), 1);
    EXPECT_TRUE(rtf.contains("{\\colortbl \\red0\\green0\\blue0;\\red255\\green255\\blue255;}"));
    EXPECT_EQ(rtf.count("\\trowd"), 3);
    // Braces balance, so a reader finds the document's end.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        // A backslash and the character after it are skipped together, so an escaped \{ or \} does
        // not count as a group's brace.
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
}

TEST(TaskSheetClipboardTest, RtfColourWords)
{
    EXPECT_EQ(ColorToRtf(MakeRgb(255, 0, 0)), QStringLiteral("\\red255\\green0\\blue0"));
    EXPECT_EQ(ColorToRtf(kColorNone), QStringLiteral("\\red255\\green255\\blue255"));
    EXPECT_EQ(ColorToRtf(kColorDefault), QString());
}

} // namespace

namespace {

TEST(TaskSheetClipboardTest, PastedDataEndsAtItsRealEnd)
{
    // The length is given because the bytes hold nulls: 18 bytes of text, two nulls and 7 more
    // make 27. The text ends at the first null.
    EXPECT_EQ(SheetClipboardText(QByteArray("ID\tName\r\n1\tWalls\r\n\0\0garbage", 27)),
              QStringLiteral("ID\tName\r\n1\tWalls\r\n"));
    EXPECT_EQ(SheetClipboardText(QByteArray("B\xc3\xbcro")), QStringLiteral("Büro"));
    EXPECT_EQ(SheetClipboardText(QByteArray()), QString());
}

} // namespace
