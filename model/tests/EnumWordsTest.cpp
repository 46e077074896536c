/*
 * Pins down the word table behind enumerated field values: how many values a list has, which word
 * stands for a value in a given language and style, and how text is turned back into a value. The
 * tests share a fixture that puts a US English locale in force, and those that need Chinese words
 * lay another locale over it. Writing and parsing are first checked against fixed examples and
 * then against each other. The last tests cover the text field helpers, which build on the same
 * words to read a value or step it up and down.
 */
#include "model/format/EnumWords.h"
#include "model/format/EnumWordTable.h"
#include "model/project/ProjectLocale.h"
#include "model/schedule/ScheduleNode.h"
#include "platform/DataExchange.h"
#include "platform/LocaleInfo.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

namespace L = EnumList;
namespace Style = EnumStyle;
namespace C = ConstraintType;
namespace F = FixedCostAccrual;

// Puts the locale in force before each test body and lifts it afterwards, because the words
// returned can depend on it as well as on the language argument.
class EnumWords : public ::testing::Test
{
protected:
    // Must stay declared ahead of m_scope, which is constructed from it: members are built in
    // declaration order and destroyed in reverse, so the locale outlives the scope that uses it.
    CFixedLocaleInfo m_info = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo m_scope{m_info};
    const CProjectLocale& m_table = GetFieldTable();
};

// Lists 6 and 9 exist but hold no values, and a number outside the known lists, such as -1 or 12,
// also counts as zero values instead of failing.
TEST_F(EnumWords, ListLengths)
{
    const int counts[] = {8, 10, 3, 3, 9, 5, 0, 4, 2, 0};
    for (int list = 0; list < 10; ++list)
        EXPECT_EQ(m_table.GetEnumValueCount(list), counts[list]) << list;
    EXPECT_EQ(m_table.GetEnumValueCount(-1), 0);
    EXPECT_EQ(m_table.GetEnumValueCount(12), 0);

    // Every row holds a word for each value of its list (further spellings may skip values).
    int count = 0;
    const EnumWordRow* rows = EnumWordRows(count);
    for (int i = 0; i < count; ++i) {
        if (rows[i].style == EnumStyle::Further)
            continue;
        // Runs over all ten word slots, the size of the longest list, so it catches surplus words
        // as well as missing ones. For a list of 3 values, slots 0 to 2 must be filled and slots 3
        // to 9 must be null or empty. The null test comes first because the second test
        // dereferences the pointer.
        for (int value = 0; value < 10; ++value) {
            const bool inList = value < EnumValueCount(rows[i].list);
            EXPECT_EQ(rows[i].words[value] != nullptr && *rows[i].words[value], inList)
                << "language " << rows[i].language << " list " << rows[i].list << " style " << rows[i].style
                << " value " << value;
        }
    }
}

// Also covers styles that add nothing of their own: a list without separate short words gives its
// plain word, as "Prorated" does for Short, and so does the unknown style -1. Priority value 4 is
// "Medium" in plain style but "500" in short style, so the number shown is not the value stored.
TEST_F(EnumWords, EnglishWords)
{
    const struct
    {
        int list, value, style;
        const char* word;
    } cases[] = {
        {L::ConstraintType, C::AsSoonAsPossible, Style::Plain, "As Soon As Possible"},
        {L::ConstraintType, C::FinishNoLaterThan, Style::Plain, "Finish No Later Than"},
        {L::ConstraintType, C::AsSoonAsPossible, Style::Short, "ASAP"},
        {L::ConstraintType, C::FinishNoLaterThan, Style::Short, "FNLT"},
        {L::Priority, 4, Style::Plain, "Medium"},
        {L::Priority, 9, Style::Plain, "Do Not Level"},
        {L::Priority, 4, Style::Short, "500"},
        {L::Priority, 9, Style::Short, "1000"},
        {L::TaskType, 1, Style::Plain, "Fixed Duration"},
        {L::TaskType, 1, Style::Short, "Yes"},
        {L::TaskType, 2, Style::Short, "No"},
        {L::FixedCostAccrual, F::Prorated, Style::Plain, "Prorated"},
        {L::WorkContour, 8, Style::Plain, "Contour"},
        {L::CostRateTable, 4, Style::Plain, "E"},
        {L::LegendBorders, 3, Style::Plain, "OutsideUsed"},
        {L::LegendFields, 0, Style::Plain, "SummaryTasks"},
        {L::FixedCostAccrual, F::Prorated, Style::Short, "Prorated"},
        {L::ConstraintType, C::AsLateAsPossible, Style::Third, "As Late As Possible"},
        {L::ConstraintType, C::AsLateAsPossible, Style::Further, "As Late As Possible"},
        {L::ConstraintType, C::AsLateAsPossible, -1, "As Late As Possible"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_table.GetEnumText(Lang::English, c.list, c.value, c.style), QString::fromUtf8(c.word))
            << c.list << "/" << c.value << "/" << c.style;
}

// A value or list out of range gives an empty text, not an English word or a neighbouring entry.
// The first case past the end is the count itself: LegendFields has 2 values, so value 2 is
// already outside. INT_MAX and INT_MIN make sure the range check comes before any indexing.
TEST_F(EnumWords, NothingOutsideTheLists)
{
    const struct
    {
        int list, value;
    } cases[] = {{L::ConstraintType, C::FinishNoLaterThan + 1},
                 {L::ConstraintType, -1},
                 {L::Priority, 10},
                 {L::Priority, 255},
                 {L::TaskType, 3},
                 {L::CostRateTable, 5},
                 {L::Chart, 0},
                 {L::LegendFields, 2},
                 {L::Calendar, 0},
                 {10, 0},
                 {-1, 0},
                 {INT_MAX, 0},
                 {L::ConstraintType, INT_MIN}};
    for (const auto& c : cases)
        EXPECT_TRUE(m_table.GetEnumText(Lang::German, c.list, c.value, Style::Short).isEmpty())
            << c.list << "/" << c.value;
}

// A sample word of lists 0 to 3 in each language.
TEST_F(EnumWords, WordsOfEachLanguage)
{
    // Needed for the Chinese row of the table, as the fixture's US locale would make that language
    // answer in English. The other languages give their own words under this locale too.
    CFixedLocaleInfo taiwan(MakeLcid(Lang::Chinese, 1));
    CScopedLocaleInfo scope(taiwan);
    const struct
    {
        int language;
        const char *constraint1, *priority4, *type1, *accrual2;
    } cases[] = {
        {Lang::English, "As Late As Possible", "Medium", "Fixed Duration", "Prorated"},
        {Lang::Danish, "Så sent som muligt", "Middel", "Fast varighed", "Fordelt"},
        {Lang::German, "So spät wie möglich", "Mittel", "Feste Dauer", "Anteilig"},
        {Lang::Spanish, "Lo más tarde posible", "Media", "Duración fija", "Prorrateo"},
        {Lang::French, "Le plus tard possible", "Moyenne", "Durée fixe", "Proportionnel"},
        {Lang::Hebrew, "מאוחר ככל האפשר", "בינונית", "משך קבוע", "יחסי"},
        {Lang::Italian, "Il più tardi possibile", "Media", "Durata fissa", "Ripartito"},
        {Lang::Japanese, "できるだけ遅く", "中", "期間固定", "比例配分"},
        {Lang::Korean, "가능한 한 늦게", "보통", "기간 고정", "비례 배분"},
        {Lang::Dutch, "Zo laat mogelijk", "Normaal", "Vaste duur", "Naar rato"},
        {Lang::Norwegian, "Så sent som mulig", "Middels", "Fast varighet", "Fordelt"},
        {Lang::Portuguese, "O mais tarde possível", "Média", "Duração fixa", "Rateado"},
        {Lang::Russian, "Как можно позже", "Средний", "Фиксированная длительность", "Пропорционально"},
        {Lang::Swedish, "Så sent som möjligt", "Medel", "Fast varaktighet", "Fördelat"},
        {Lang::Chinese, "越晚越好", "中", "固定工期", "按比例"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_table.GetEnumText(c.language, L::ConstraintType, C::AsLateAsPossible, Style::Plain),
                  QString::fromUtf8(c.constraint1))
            << c.language;
        EXPECT_EQ(m_table.GetEnumText(c.language, L::Priority, 4, Style::Plain),
                  QString::fromUtf8(c.priority4))
            << c.language;
        EXPECT_EQ(m_table.GetEnumText(c.language, L::TaskType, 1, Style::Plain), QString::fromUtf8(c.type1))
            << c.language;
        EXPECT_EQ(m_table.GetEnumText(c.language, L::FixedCostAccrual, F::Prorated, Style::Plain),
                  QString::fromUtf8(c.accrual2))
            << c.language;
        // Shared lists and the priority numbers are the same everywhere.
        EXPECT_EQ(m_table.GetEnumText(c.language, L::Priority, 4, Style::Short), QStringLiteral("500"))
            << c.language;
        EXPECT_EQ(m_table.GetEnumText(c.language, L::WorkContour, 6, Style::Plain), QStringLiteral("Bell"))
            << c.language;
        EXPECT_EQ(m_table.GetEnumText(c.language, L::LegendBorders, 1, Style::Plain),
                  QStringLiteral("InsideUsed"))
            << c.language;
    }
    // What the third style holds differs by language: Japanese gives the Latin abbreviation here,
    // while German gives the full phrase.
    EXPECT_EQ(m_table.GetEnumText(Lang::Japanese, L::ConstraintType, C::AsSoonAsPossible, Style::Third),
              QStringLiteral("ASAP"));
    EXPECT_EQ(m_table.GetEnumText(Lang::German, L::ConstraintType, C::AsSoonAsPossible, Style::Third),
              QStringLiteral("So früh wie möglich"));
    // A language without words of its own shows the English ones.
    EXPECT_EQ(m_table.GetEnumText(Lang::Hebrew + 100, L::Priority, 4, Style::Plain),
              QStringLiteral("Medium"));
    // Zero is also what FindEnumLanguage returns when nothing matches, so that result can be
    // passed on to GetEnumText and yields English words.
    EXPECT_EQ(m_table.GetEnumText(0, L::Priority, 4, Style::Plain), QStringLiteral("Medium"));
}

// The same request is made under three locales, and only Chinese with sublanguage 1 gives Chinese
// words. The scopes nest: the inner one takes over from the mainland locale, which itself had
// replaced the fixture's, and they unwind in reverse order at the end of the test.
TEST_F(EnumWords, ChineseOnlyUnderATaiwanLocale)
{
    EXPECT_EQ(m_table.GetEnumText(Lang::Chinese, L::Priority, 0, Style::Plain), QStringLiteral("Lowest"));
    CFixedLocaleInfo mainland(MakeLcid(Lang::Chinese, 2));
    CScopedLocaleInfo scope(mainland);
    EXPECT_EQ(m_table.GetEnumText(Lang::Chinese, L::Priority, 0, Style::Plain), QStringLiteral("Lowest"));
    CFixedLocaleInfo taiwan(MakeLcid(Lang::Chinese, 1));
    CScopedLocaleInfo inner(taiwan);
    EXPECT_EQ(m_table.GetEnumText(Lang::Chinese, L::Priority, 0, Style::Plain), QStringLiteral("最低"));
}

// Every word written reads back as its value, in every language and style.
TEST_F(EnumWords, WordsReadBackAsTheirValue)
{
    CFixedLocaleInfo taiwan(MakeLcid(Lang::Chinese, 1));
    CScopedLocaleInfo scope(taiwan);
    for (int language : EnumLanguageSearchOrder()) {
        for (int list = EnumList::ConstraintType; list <= EnumList::LegendFields; ++list) {
            for (int style = EnumStyle::Plain; style <= EnumStyle::Third; ++style) {
                // Values 0 and 2 are both written as "No" in short style, and parsing "No" gives
                // 0, so value 2 could not make the round trip.
                if (list == EnumList::TaskType && style == EnumStyle::Short)
                    continue; // "No" stands for two values
                for (int value = 0; value < m_table.GetEnumValueCount(list); ++value) {
                    const QString word = m_table.GetEnumText(language, list, value, style);
                    // Reset for each value, so a failed parse cannot pass by leaving the previous
                    // result in place.
                    int parsed = -1;
                    EXPECT_TRUE(m_table.ParseEnumText(language, list, word, parsed)) << word.toStdString();
                    EXPECT_EQ(parsed, value) << language << ": " << word.toStdString();
                    // Upper-casing the word must not stop it from matching, including words with
                    // accented, Cyrillic or other non-ASCII letters.
                    EXPECT_TRUE(m_table.ParseEnumText(language, list, word.toUpper(), parsed));
                }
            }
        }
    }
}

// Matching ignores case but not surrounding blanks, so " ASAP" is refused. German accepts "oe" and
// "ue" in place of umlauts. Whether English words are understood depends on the language:
// "Highest" reads as 8 in Hebrew but matches nothing in German.
TEST_F(EnumWords, Parsing)
{
    const struct
    {
        int language, list;
        const char* text;
        int value; // -1: no match
    } cases[] = {
        {Lang::English, L::ConstraintType, "asap", C::AsSoonAsPossible},
        {Lang::English, L::ConstraintType, "must start on", C::MustStartOn},
        {Lang::English, L::Priority, "500", 4},
        {Lang::English, L::Priority, "MEDIUM", 4},
        {Lang::English, L::TaskType, "No", 0},
        {Lang::English, L::TaskType, "yes", 1},
        {Lang::English, L::FixedCostAccrual, "End", F::AtEnd},
        {Lang::English, L::LegendFields, "tasks", 1},
        {Lang::German, L::ConstraintType, "so frueh wie moeglich", C::AsSoonAsPossible},
        {Lang::German, L::Priority, "Hoechste", 8},
        {Lang::German, L::Priority, "Highest", -1},
        {Lang::Hebrew, L::ConstraintType, "SNET", C::StartNoEarlierThan},
        {Lang::Hebrew, L::Priority, "Highest", 8},
        {Lang::Japanese, L::ConstraintType, "alap", C::AsLateAsPossible},
        {Lang::French, L::WorkContour, "Bell", 6},
        {Lang::English, L::ConstraintType, "", -1},
        {Lang::English, L::ConstraintType, " ASAP", -1},
        {Lang::English, L::Chart, "A", -1},
        {Lang::English, L::Calendar, "Standard", -1},
        {Lang::English, 42, "A", -1},
    };
    for (const auto& c : cases) {
        // A marker that no list can produce. When parsing fails the caller's variable must keep
        // its old content, so 77 has to survive each case whose expected value is -1.
        int value = 77;
        EXPECT_EQ(m_table.ParseEnumText(c.language, c.list, QString::fromUtf8(c.text), value), c.value >= 0)
            << c.text;
        EXPECT_EQ(value, c.value >= 0 ? c.value : 77) << c.text;
    }
}

// Searches the languages for one that knows the word, with 0 for none. Where several share a word
// the search order decides: "Fordelt" is both Danish and Norwegian and comes back as Danish, while
// "Slutt" is found as Norwegian. The Chinese word is recognised even though the US locale is in
// force, unlike in GetEnumText, which would answer in English.
TEST_F(EnumWords, FindLanguage)
{
    const struct
    {
        int list;
        const char* text;
        int language;
    } cases[] = {
        {L::Priority, "Mittel", Lang::German},
        {L::ConstraintType, "ASAP", Lang::English},
        {L::FixedCostAccrual, "Start", Lang::English},
        {L::FixedCostAccrual, "Fordelt", Lang::Danish},
        {L::FixedCostAccrual, "Slutt", Lang::Norwegian},
        {L::ConstraintType, "越早越好", Lang::Chinese},
        {L::Priority, "Средний", Lang::Russian},
        {L::ConstraintType, "Gibberish", 0},
        {L::Chart, "A", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_table.FindEnumLanguage(c.list, QString::fromUtf8(c.text)), c.language) << c.text;
}

TEST_F(EnumWords, StyleNames)
{
    // The names are appended to what the list already holds, which is why "kept" stays in front
    // and why the list is cleared before each later call. A list may also offer no style names, as
    // list 1 shows.
    QStringList names{QStringLiteral("kept")};
    m_table.GetEnumStyleNames(0, names);
    EXPECT_EQ(names, QStringList({QStringLiteral("kept"), QStringLiteral("As Soon As Possible..."),
                                  QStringLiteral("ASAP...")}));
    names.clear();
    m_table.GetEnumStyleNames(7, names);
    EXPECT_EQ(names.size(), 4);
    EXPECT_EQ(names.at(3), QStringLiteral("Name outside, only those used"));
    names.clear();
    m_table.GetEnumStyleNames(8, names);
    EXPECT_EQ(names, QStringList({QStringLiteral("Summary Tasks"), QStringLiteral("Tasks")}));
    names.clear();
    m_table.GetEnumStyleNames(1, names);
    EXPECT_TRUE(names.isEmpty());
}

// Reading follows the parser's contract: true with the value set, or false with the variable left
// as it was. The default-constructed field therefore leaves 5 untouched, "alap" gives 1 regardless
// of case, and a text of 2000 letters is reported as no match.
TEST_F(EnumWords, ReadingAWindow)
{
    int value = 5;
    EXPECT_FALSE(m_table.ReadEnumFromWindow(CTextField(), Lang::English, 0, value));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(m_table.ReadEnumFromWindow(CTextField(QStringLiteral("alap")), Lang::English, 0, value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(
        m_table.ReadEnumFromWindow(CTextField(QString(2000, QLatin1Char('A'))), Lang::English, 5, value));
}

// The field's text is parsed, moved by delta and written back as the plain word, so "500" (value
// 4) plus 1 becomes "High". Text that cannot be read counts as value 0. Wrap 1 carries on at the
// other end, while 0 and -1 both stop at the end reached.
TEST_F(EnumWords, SteppingAWindow)
{
    // Wrapping jumps to the opposite end and does not take a remainder: INT_MIN added to 4 would
    // leave 6 modulo 10, yet the expected word is the last one, value 9. The INT_MAX case starts
    // from 4 as well, so the sum does not fit in an int and must still end at the last value. A
    // list without words leaves the field's text unchanged.
    const struct
    {
        const char* why;
        int list;
        const char* text;
        int delta, wrap;
        const char* result;
    } cases[] = {
        {"past the end, wrapping", 1, "Highest", 2, 1, "Lowest"},
        {"past the end, clamped", 1, "Highest", 2, 0, "Do Not Level"},
        {"before the start, wrapping", 1, "Lowest", -1, 1, "Do Not Level"},
        {"before the start, clamped", 1, "Lowest", -3, -1, "Lowest"},
        {"short word in, plain word out", 1, "500", 1, 0, "High"},
        {"within the list", 0, "ASAP", 3, 0, "Must Finish On"},
        {"unreadable text steps from the first value", 3, "", 1, 0, "End"},
        {"huge delta", 1, "Medium", INT_MAX, 0, "Do Not Level"},
        {"huge negative delta", 1, "Medium", INT_MIN, 1, "Do Not Level"},
        {"list without words", 6, "Chart", 1, 1, "Chart"},
    };
    for (const auto& c : cases) {
        CTextField window(QString::fromUtf8(c.text));
        m_table.StepFieldValueWindowText(window, c.delta, Lang::English, c.list, c.wrap);
        EXPECT_EQ(window.GetWindowText(), QString::fromUtf8(c.result)) << c.why;
    }
}

} // namespace
