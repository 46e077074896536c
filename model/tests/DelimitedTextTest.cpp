/*
 * Tests that delimited rows are cut into fields, joined back and grouped into records, with quotes
 * deciding whether a separator or a line end counts. The tables pair a text with the parts
 * expected from it, and one test sends awkward fields through joining, record splitting and field
 * splitting in that order. The rest covers TAB-separated rows, line counting and the search for a
 * number in an array.
 */
#include "model/format/DelimitedText.h"
#include "model/tests/FormatTestSupport.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

struct SplitCase
{
    const char* name;
    const char* line;
    char separator;
    QStringList fields;
};

TEST(DelimitedTextTest, LinesSplitIntoFields)
{
    // Enclosing quotes are dropped and a doubled quote inside them gives one, so four quotes in a
    // row yield a field of a single quote. Outside quotes a carriage return vanishes and a TAB
    // that is not the separator turns into a blank; inside quotes both stay.
    const SplitCase cases[] = {
        {"quoted separator", "a,\"b,c\",d", ',', {"a", "b,c", "d"}},
        {"empty quoted field", "a,\"\",c", ',', {"a", "", "c"}},
        {"doubled quote inside quotes", "\"say \"\"hi\"\"\",x", ',', {"say \"hi\"", "x"}},
        {"quoted TAB separator", "a\t\"b\tc\"\td", '\t', {"a", "b\tc", "d"}},
        {"TAB kept inside quotes", "\"a\tb\",c", ',', {"a\tb", "c"}},
        {"plain TAB becomes a blank", "a\tb,c", ',', {"a b", "c"}},
        {"carriage return dropped", "a;b\r", ';', {"a", "b"}},
        {"line ends kept inside quotes", "\"a\r\nb\",\"c\rd\"", ',', {"a\r\nb", "c\rd"}},
        {"no separator", "alone", ',', {"alone"}},
        {"empty fields", ",,", ',', {"", "", ""}},
        {"empty line", "", ',', {""}},
        {"a quote alone", "\"\"\"\"", ',', {"\""}},
    };
    for (const SplitCase& test : cases) {
        SCOPED_TRACE(test.name);
        QStringList fields;
        EXPECT_EQ(SplitDelimitedLine(QString::fromUtf8(test.line), QLatin1Char(test.separator),
                                     QLatin1Char('"'), fields),
                  test.fields.size());
        EXPECT_EQ(fields, test.fields);
    }
}

TEST(DelimitedTextTest, WrittenTextSplitsBackExactly)
{
    // The list mixes the three separators, quotes, outer blanks, an empty field and the line ends
    // CR LF, LF and CR, so a writer that forgets to quote one of them fails for at least one
    // separator.
    const QStringList fields = {"plain",   "",    "with,comma",   "with \"quotes\"", "tab\there",   "\"",
                                " blank ", "x;y", "two\r\nlines", "feed\n",          "lone\rreturn"};
    for (char separator : {',', '\t', ';'}) {
        SCOPED_TRACE(separator);
        const QString line = JoinDelimitedLine(fields, QLatin1Char(separator), QLatin1Char('"'));
        // Three rows of it: the line ends inside quotes keep each row whole.
        const QString text = line + QStringLiteral("\r\n") + line + QStringLiteral("\n") + line;
        const QStringList records = SplitDelimitedRecords(text, QLatin1Char('"'));
        ASSERT_EQ(records.size(), 3);
        for (const QString& record : records) {
            QStringList back;
            SplitDelimitedLine(record, QLatin1Char(separator), QLatin1Char('"'), back);
            EXPECT_EQ(back, fields);
        }
    }
    EXPECT_EQ(QuoteDelimitedField(QStringLiteral("plain"), QLatin1Char(','), QLatin1Char('"')),
              QStringLiteral("plain"));
}

TEST(DelimitedTextTest, TabFieldsAndLines)
{
    // Fields count from 0: "a", "bb", an empty one, "c". Field 4 does not exist and reads as empty
    // too, so the result alone cannot tell a missing field from an empty one.
    const QString row = QStringLiteral("a\tbb\t\tc");
    EXPECT_EQ(GetTabField(row, 1), QStringLiteral("bb"));
    EXPECT_EQ(GetTabField(row, 2), QString());
    EXPECT_EQ(GetTabField(row, 3), QStringLiteral("c"));
    EXPECT_EQ(GetTabField(row, 4), QString());
    EXPECT_EQ(TabFieldLength(SkipTabFields(row, 1)), 2);
    EXPECT_TRUE(SkipTabFields(row, 9).isEmpty());

    // A line end at the very end of the text opens no further line, but an empty text still counts
    // as one line.
    EXPECT_EQ(CountLines(QString()), 1);
    EXPECT_EQ(CountLines(QStringLiteral("a\r\nb\r\n")), 2);
    EXPECT_EQ(CountLines(QStringLiteral("a\n\nb")), 3);
    EXPECT_EQ(GetLine(QStringLiteral("a\r\nb\r\n"), 1), QStringLiteral("b"));
    EXPECT_EQ(GetLine(QStringLiteral("a\r\nb\r\n"), 2), QString());
    EXPECT_EQ(SplitLines(QStringLiteral("a\r\nb\r\n")), (QStringList{"a", "b"}));
    EXPECT_EQ(SplitLines(QStringLiteral("a\n\nb")).size(), CountLines(QStringLiteral("a\n\nb")));
}

struct RecordsCase
{
    const char* name;
    const char* text;
    QStringList records;
};

TEST(DelimitedTextTest, RecordsEndAtLineEndsOutsideQuotes)
{
    // Records keep their quotes for the later field split. A doubled quote does not leave the
    // quoted part, so the line end between two of them stays in the record.
    const RecordsCase cases[] = {
        {"lines", "a,b\r\nc\r\n", {"a,b", "c"}},
        {"a quoted line end", "a,\"b\r\nc\"\r\nd", {"a,\"b\r\nc\"", "d"}},
        {"doubled quotes around a line end", "\"x\"\"\n\"\"y\"\nz", {"\"x\"\"\n\"\"y\"", "z"}},
        {"an empty line between", "a\n\nb", {"a", "", "b"}},
        {"an empty text", "", {""}},
        {"an unclosed quote runs to the end", "a\n\"b\nc\r", {"a", "\"b\nc\r"}},
    };
    for (const RecordsCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(SplitDelimitedRecords(QString::fromUtf8(test.text), QLatin1Char('"')), test.records);
    }
    // One quote leaves the text open; the four in the second text close it again.
    EXPECT_TRUE(EndsInsideQuotes(QStringLiteral("a,\"b"), QLatin1Char('"')));
    EXPECT_FALSE(EndsInsideQuotes(QStringLiteral("a,\"b\"\"c\""), QLatin1Char('"')));
}

TEST(DelimitedText, FindWordInArrayGivesTheFirstIndexOrMinusOne)
{
    const std::vector<int> fields{14, 85, 29, 85};
    EXPECT_EQ(FindWordInArray(85, fields), 1);
    EXPECT_EQ(FindWordInArray(14, fields), 0);
    EXPECT_EQ(FindWordInArray(35, fields), -1);
    EXPECT_EQ(FindWordInArray(14, {}), -1);
}

} // namespace
