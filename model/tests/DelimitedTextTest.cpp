#include "model/DelimitedText.h"
#include "model/tests/FormatTestSupport.h"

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
    const SplitCase cases[] = {
        {"quoted separator", "a,\"b,c\",d", ',', {"a", "b,c", "d"}},
        {"empty quoted field", "a,\"\",c", ',', {"a", "", "c"}},
        {"doubled quote inside quotes", "\"say \"\"hi\"\"\",x", ',', {"say \"hi\"", "x"}},
        {"quoted TAB separator", "a\t\"b\tc\"\td", '\t', {"a", "b\tc", "d"}},
        {"TAB kept inside quotes", "\"a\tb\",c", ',', {"a\tb", "c"}},
        {"plain TAB becomes a blank", "a\tb,c", ',', {"a b", "c"}},
        {"carriage return dropped", "a;b\r", ';', {"a", "b"}},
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
    const QStringList fields = {"plain",     "",   "with,comma", "with \"quotes\"",
                                "tab\there", "\"", " blank ",    "x;y"};
    for (char separator : {',', '\t', ';'}) {
        SCOPED_TRACE(separator);
        const QString line = JoinDelimitedLine(fields, QLatin1Char(separator), QLatin1Char('"'));
        QStringList back;
        SplitDelimitedLine(line, QLatin1Char(separator), QLatin1Char('"'), back);
        EXPECT_EQ(back, fields);
    }
    EXPECT_EQ(QuoteDelimitedField(QStringLiteral("plain"), QLatin1Char(','), QLatin1Char('"')),
              QStringLiteral("plain"));
}

TEST(DelimitedTextTest, TabFieldsAndLines)
{
    const QString row = QStringLiteral("a\tbb\t\tc");
    EXPECT_EQ(GetTabField(row, 1), QStringLiteral("bb"));
    EXPECT_EQ(GetTabField(row, 2), QString());
    EXPECT_EQ(GetTabField(row, 3), QStringLiteral("c"));
    EXPECT_EQ(GetTabField(row, 4), QString());
    EXPECT_EQ(TabFieldLength(SkipTabFields(row, 1)), 2);
    EXPECT_TRUE(SkipTabFields(row, 9).isEmpty());

    EXPECT_EQ(CountLines(QString()), 1);
    EXPECT_EQ(CountLines(QStringLiteral("a\r\nb\r\n")), 2);
    EXPECT_EQ(CountLines(QStringLiteral("a\n\nb")), 3);
    EXPECT_EQ(GetLine(QStringLiteral("a\r\nb\r\n"), 1), QStringLiteral("b"));
    EXPECT_EQ(GetLine(QStringLiteral("a\r\nb\r\n"), 2), QString());
    EXPECT_EQ(SplitLines(QStringLiteral("a\r\nb\r\n")), (QStringList{"a", "b"}));
    EXPECT_EQ(SplitLines(QStringLiteral("a\n\nb")).size(), CountLines(QStringLiteral("a\n\nb")));
}

} // namespace
