/*
 * Checks how CNumberFormat writes and reads yes/no words, link type codes and predecessor texts
 * such as "12SS+2d". Much of it works as a round trip: a value is formatted, the text is parsed by
 * the same format object, and the result must equal the start. Output variables are set beforehand
 * to a wrong or marker value, so a parser that reports success without writing, or writes although
 * it fails, is caught. Lags travel as packed integers that join an amount and a unit, and are
 * compared whole.
 */
#include "FormatTestSupport.h"

#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "model/project/TaskLink.h"
#include "platform/DataExchange.h"
#include "platform/LocaleInfo.h"

#include <gtest/gtest.h>

namespace {

// The languages the round trips run through. One added here whose yes word is shared with another
// also needs a place in the expectation on LanguageFromYesWord.
const int kLanguages[] = {Lang::English, Lang::German,  Lang::French,   Lang::Spanish,   Lang::Portuguese,
                          Lang::Italian, Lang::Dutch,   Lang::Danish,   Lang::Norwegian, Lang::Swedish,
                          Lang::Hebrew,  Lang::Russian, Lang::Japanese, Lang::Korean,    Lang::Chinese};

// The amount is not a count of the unit: time amounts are in minutes, with 480 to a day and 1440
// to an elapsed day. So 960 with Days is written "2d", and 60 with Hours "1h".
int PackedOf(int amount, int unit)
{
    return CPackedDuration(amount, unit).Packed();
}

TEST(YesNoFormat, Modes)
{
    const CNumberFormat format;
    // Indexed by mode. Modes 0 to 10 match the eleven style names checked below; mode 11 has no
    // name of its own and writes the same words as mode 0.
    const char* const yes[] = {"Yes", "yes", "YES", "y", "Y", "1", "True", "true", "TRUE", "t", "T", "Yes"};
    const char* const no[] = {"No", "no", "NO", "n", "N", "0", "False", "false", "FALSE", "f", "F", "No"};
    for (int mode = 0; mode < 12; ++mode) {
        EXPECT_EQ(format.FormatYesNo(true, mode), QLatin1String(yes[mode])) << mode;
        EXPECT_EQ(format.FormatYesNo(false, mode), QLatin1String(no[mode])) << mode;
    }
    QStringList names;
    format.FillYesNoStyleNames(names);
    // Must stop the test on failure, since names[10] would otherwise reach past the end of a
    // shorter list.
    ASSERT_EQ(names.size(), 11);
    EXPECT_EQ(names[0], QStringLiteral("Yes / No"));
    EXPECT_EQ(names[10], QStringLiteral("T / F"));
    // Emptied first, so that the count below holds the German names alone.
    names.clear();
    UserFormat(CFixedLocaleInfo::German()).FillYesNoStyleNames(names);
    EXPECT_EQ(names.size(), 6); // the second pair equals the first
}

TEST(YesNoFormat, Parses)
{
    const CNumberFormat english;
    const CNumberFormat german = UserFormat(CFixedLocaleInfo::German());
    // The rows hold references to the two formats above, which therefore have to outlive the
    // table.
    const struct {
        const CNumberFormat& format;
        const char* text;
        bool ok;
        bool value;
    } cases[] = {
        {english, "Y", true, true},    {english, "yes", true, true},   {english, "TRUE", true, true},
        {english, "1", true, true},    {english, " yes ", true, true}, {english, "n", true, false},
        {english, "0", true, false},   {english, "false", true, false}, {english, "maybe", false, false},
        {english, "", false, false},   {english, "2", false, false},   {german, "ja", true, true},
        {german, "J", true, true},     {german, "Nein", true, false},  {german, "yes", false, false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so a parse that returns true without
        // setting it fails the check below.
        bool value = !c.value;
        EXPECT_EQ(c.format.ParseYesNo(QString::fromUtf8(c.text), value), c.ok) << c.text;
        // After a failed parse this test demands nothing of the value.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        // False stands for two cases here: a readable no such as "n", and a text that is no yes/no
        // word at all, such as "maybe".
        EXPECT_EQ(c.format.IsYesText(QString::fromUtf8(c.text)), c.ok && c.value) << c.text;
    }
}

// Every word form the program writes reads back in its own language.
TEST(YesNoFormat, EveryLanguageReadsItsOwnWords)
{
    for (const int language : kLanguages) {
        CNumberFormat format;
        format.SetLanguage(language);
        for (int mode = 0; mode <= 10; ++mode) {
            for (const bool value : {true, false}) {
                bool parsed = !value;
                const QString text = format.FormatYesNo(value, mode);
                EXPECT_TRUE(format.ParseYesNo(text, parsed)) << language << " " << qPrintable(text);
                EXPECT_EQ(parsed, value) << language << " " << qPrintable(text);
            }
        }
        // The word alone cannot tell languages apart that share it. Danish, Norwegian, Swedish and
        // Dutch are therefore expected to come back as German, while the other languages in the
        // list must be recognised as themselves.
        EXPECT_EQ(CNumberFormat::LanguageFromYesWord(format.FormatYesNo(true, YesNoStyle::AsStored)),
                  language == Lang::Danish || language == Lang::Norwegian || language == Lang::Swedish ||
                          language == Lang::Dutch
                      ? Lang::German
                      : language);
    }
    EXPECT_EQ(CNumberFormat::LanguageFromYesWord(u"OUI"), Lang::French);
    EXPECT_EQ(CNumberFormat::LanguageFromYesWord(u"да"), Lang::Russian);
    EXPECT_EQ(CNumberFormat::LanguageFromYesWord(u"maybe"), 0);
}

// Toggling reads the field and writes the opposite in the standard form, so "yes" becomes "No" and
// then "Yes" with a capital. A text that cannot be read, such as "perhaps", is replaced by "Yes".
TEST(YesNoFormat, WindowToggle)
{
    const CNumberFormat format;
    CTextField edit(QStringLiteral("yes"));
    bool value = false;
    EXPECT_TRUE(format.ReadYesNoFromWindow(edit, value));
    EXPECT_TRUE(value);
    format.ToggleYesNoWindowText(edit);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("No"));
    format.ToggleYesNoWindowText(edit);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("Yes"));
    edit.SetWindowText(QStringLiteral("perhaps"));
    EXPECT_FALSE(format.ReadYesNoFromWindow(edit, value));
    format.ToggleYesNoWindowText(edit);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("Yes"));
}

// The position is both input and output. From 2 in "12ss+2d" the code is read regardless of case
// and the position moves to 4, where the lag begins; on failure the result is -1 and the position
// stays.
TEST(DependencyCodes, ParseAdvancesPastTheCode)
{
    const CNumberFormat format;
    qsizetype pos = 2;
    EXPECT_EQ(format.ParseDependencyType(u"12ss+2d", pos), 3);
    EXPECT_EQ(pos, 4);
    pos = 2;
    EXPECT_EQ(format.ParseDependencyType(u"12XX", pos), -1);
    EXPECT_EQ(pos, 2);
    // A start beyond the end of the four characters must fail rather than read outside the text.
    pos = 5;
    EXPECT_EQ(format.ParseDependencyType(u"12FS", pos), -1);
    for (int type = LinkType::FinishToFinish; type <= LinkType::StartToStart; ++type) {
        for (const int language : kLanguages) {
            CNumberFormat local;
            local.SetLanguage(language);
            // Reset for each language, because the previous successful parse has moved it.
            pos = 0;
            EXPECT_EQ(local.ParseDependencyType(local.DependencyCode(type), pos), type) << language;
        }
    }
    // One past StartToStart, which is 3, so there is no code to write.
    EXPECT_TRUE(format.DependencyCode(4).isEmpty());
}

struct SPredecessorCase {
    const char* name;
    const char* path;
    int id, type, lag;
    bool brackets;
    const char* text;
};

// The type is left out, along with any brackets, when it is finish to start without lag: "12", not
// "12FS". With a lag it must be written, as in "12FS-2d". Codes and units follow the language,
// "4AA+5t" in German, and the US row groups the digits of the lag but not of the id:
// "1500SF+1,000d".
TEST(PredecessorEntries, FormatAndParseBack)
{
    const CNumberFormat file;
    const CNumberFormat german = UserFormat(CFixedLocaleInfo::German());
    const CNumberFormat us = UserFormat(CFixedLocaleInfo::UsEnglish());
    // No lag still carries the day unit, the same value that parsing a bare id gives.
    const int noLag = PackedOf(0, DurationUnit::Days);
    const struct {
        const CNumberFormat& format;
        SPredecessorCase c;
    } cases[] = {
        {file, {"plain", "", 12, LinkType::FinishToStart, noLag, false, "12"}},
        {file,
         {"start to start", "", 12, LinkType::StartToStart, PackedOf(960, DurationUnit::Days), false,
          "12SS+2d"}},
        {file,
         {"negative lag kept", "", 12, LinkType::FinishToStart, PackedOf(-960, DurationUnit::Days), false,
          "12FS-2d"}},
        {file, {"finish to finish", "", 12, LinkType::FinishToFinish, noLag, false, "12FF"}},
        {file,
         {"brackets", "", 12, LinkType::StartToFinish, PackedOf(60, DurationUnit::Hours), true, "12[SF+1h]"}},
        {file,
         {"path", "C:\\dir\\sub.vok", 7, LinkType::FinishToStart, PackedOf(1440, DurationUnit::ElapsedDays),
          false, "C:\\dir\\sub.vok\\7FS+1ed"}},
        {file, {"brackets, type 1", "", 3, LinkType::FinishToStart, noLag, true, "3"}},
        {german,
         {"German codes", "", 12, LinkType::FinishToStart, PackedOf(-960, DurationUnit::Days), false,
          "12EA-2t"}},
        {german,
         {"German lag", "", 4, LinkType::StartToStart, PackedOf(2400, DurationUnit::Days), false, "4AA+5t"}},
        {us,
         {"US lag", "", 1500, LinkType::StartToFinish, PackedOf(480000, DurationUnit::Days), false,
          "1500SF+1,000d"}},
    };
    for (const auto& [format, c] : cases) {
        const QString text = format.FormatPredecessorEntry(QString::fromUtf8(c.path), QString::number(c.id), c.type,
                                                           c.lag, c.brackets);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.name;
        QString path;
        int id = 0, type = 0, lag = 0;
        ASSERT_TRUE(format.ParsePredecessorText(text, path, id, type, lag)) << c.name;
        // QString compares null and empty as equal, so a row without a path accepts either.
        EXPECT_EQ(path, QString::fromUtf8(c.path)) << c.name;
        EXPECT_EQ(id, c.id) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(lag, c.lag) << c.name;
    }
    // Type 9 is none of the four link types and is written as finish to start.
    EXPECT_EQ(file.FormatPredecessorById(QString(), 12, 9, PackedOf(960, DurationUnit::Days)),
              QStringLiteral("12FS+2d"));
}

// A lag keeps what its shown digits hold, whole or not, with its unit and
// estimated flag.
TEST(PredecessorEntries, LagsRoundToTheShownDigits)
{
    CNumberFormat format;
    format.SetDigits(2);
    const auto estimated = [](int amount, int unit) { return CPackedDuration(amount, unit, true).Packed(); };
    const struct
    {
        const char* name;
        int lag, expected;
    } cases[] = {
        {"whole days", PackedOf(960, DurationUnit::Days), PackedOf(960, DurationUnit::Days)},
        {"negative whole days", PackedOf(-960, DurationUnit::Days), PackedOf(-960, DurationUnit::Days)},
        {"half a day", PackedOf(240, DurationUnit::Days), PackedOf(240, DurationUnit::Days)},
        {"a third of a day", PackedOf(160, DurationUnit::Days), PackedOf(158, DurationUnit::Days)},
        {"a negative third", PackedOf(-160, DurationUnit::Days), PackedOf(-158, DurationUnit::Days)},
        {"estimated", estimated(960, 2), estimated(960, 2)},
        {"999 days", PackedOf(999 * 480, DurationUnit::Days), PackedOf(999 * 480, DurationUnit::Days)},
        {"1000 days and a third", PackedOf(1000 * 480 + 160, DurationUnit::Days),
         PackedOf(1000 * 480 + 158, DurationUnit::Days)},
        {"minutes", PackedOf(7, DurationUnit::Minutes), PackedOf(7, DurationUnit::Minutes)},
        {"percent", PackedOf(50, DurationUnit::Percent), PackedOf(50, DurationUnit::Percent)},
        {"elapsed hours", PackedOf(90, DurationUnit::ElapsedHours), PackedOf(90, DurationUnit::ElapsedHours)},
    };
    // With two digits, 160 minutes are 0.333 days, shown as 0.33; that times 480 is 158.4, kept as
    // 158. The sign does not change the size, so -160 gives -158. Half a day, 240, is exactly 0.5
    // and stays.
    for (const auto& c : cases)
        EXPECT_EQ(format.RoundToShownDigits(c.lag), c.expected) << c.name;
}

// A bare id resets the other results: the path is emptied, the type becomes finish to start and
// the lag zero days. Blanks around the parts are skipped, and a lag may lack both sign and unit,
// so "5 ff 3" means 3 days, 3 * 480 = 1440.
TEST(PredecessorEntries, ParsingDefaultsAndFailures)
{
    const CNumberFormat format;
    QString path = QStringLiteral("keep");
    int id = -1, type = -1, lag = -1;
    ASSERT_TRUE(format.ParsePredecessorText(u"  12 \t", path, id, type, lag));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(id, 12);
    EXPECT_EQ(type, LinkType::FinishToStart);
    EXPECT_EQ(lag, PackedOf(0, DurationUnit::Days));
    ASSERT_TRUE(format.ParsePredecessorText(u"12SS+2d", path, id, type, lag));
    EXPECT_EQ(type, LinkType::StartToStart);
    EXPECT_EQ(lag, PackedOf(960, DurationUnit::Days));
    ASSERT_TRUE(format.ParsePredecessorText(u"5 ff 3", path, id, type, lag));
    EXPECT_EQ(type, LinkType::FinishToFinish);
    EXPECT_EQ(lag, PackedOf(1440, DurationUnit::Days));

    // Failure is all or nothing: even "12SS+bad", whose id and type are readable, must leave the
    // four outputs as they were. The rest include ids that are zero, negative or too large for an
    // int, an unclosed bracket and a path without an id.
    for (const char* bad : {"0", "abc", "", "12XX", "12SS+bad", "12[SS+2d", "99999999999", "-3", "plan\\"}) {
        path = QStringLiteral("keep");
        id = type = lag = -1;
        EXPECT_FALSE(format.ParsePredecessorText(QString::fromUtf8(bad), path, id, type, lag)) << bad;
        EXPECT_EQ(path, QStringLiteral("keep")) << bad;
        EXPECT_EQ(id, -1) << bad;
        EXPECT_EQ(type, -1) << bad;
        EXPECT_EQ(lag, -1) << bad;
    }
}

} // namespace

namespace {

// A bare id is read from its digits, as the general reading reads the same
// text with a blank in front: every language, months allowed or not.
TEST(PredecessorEntries, BareIdsReadAsTheGeneralReading)
{
    // Covers zeros, leading zeros, the step from nine to ten digits, and two texts that are not
    // digits alone: "12 " and "1e3".
    const char* const texts[] = {"1",         "7",         "0",         "00",         "007", "1002",
                                 "999999999", "000000001", "123456789", "1000000000", "12 ", "1e3"};
    for (const int language : kLanguages) {
        for (const bool months : {true, false}) {
            CNumberFormat format;
            format.SetLanguage(language);
            format.SetMonthsAllowed(months);
            for (const char* text : texts) {
                // Both sets of outputs start alike, so the comparisons below also hold the two
                // readings to the same result when they fail.
                QString barePath = QStringLiteral("keep"), scannedPath = QStringLiteral("keep");
                int bareId = -1, bareType = -1, bareLag = -1, scannedId = -1, scannedType = -1,
                    scannedLag = -1;
                const bool bare = format.ParsePredecessorText(QString::fromLatin1(text), barePath, bareId,
                                                              bareType, bareLag);
                const bool scanned = format.ParsePredecessorText(
                    u' ' + QString::fromLatin1(text), scannedPath, scannedId, scannedType, scannedLag);
                ASSERT_EQ(bare, scanned) << language << " " << text;
                EXPECT_EQ(barePath, scannedPath) << language << " " << text;
                // Checked separately because the comparison above cannot tell a null path from an
                // empty one.
                EXPECT_EQ(barePath.isNull(), scannedPath.isNull()) << language << " " << text;
                EXPECT_EQ(bareId, scannedId) << language << " " << text;
                EXPECT_EQ(bareType, scannedType) << language << " " << text;
                EXPECT_EQ(bareLag, scannedLag) << language << " " << text;
            }
        }
    }
}

} // namespace
