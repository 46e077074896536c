/*
 * Tests durations packed into one integer and the number format that writes, reads, steps and
 * exchanges them as text. Time amounts are in minutes whatever the unit, so the hours per day,
 * week and month decide which number is shown. Tables run through languages, units and styles, and
 * other tests send a value out as text and back. The last two tests hold the quick paths for
 * simple texts such as "5d" against the general reading and writing.
 */
#include "FormatTestSupport.h"

#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "platform/DataExchange.h"
#include "platform/LocaleInfo.h"
#include "platform/UiServices.h"

#include <gtest/gtest.h>

namespace {

namespace U = DurationUnit;
namespace S = DurationStyle;

// The ID under which the exchange test registers its edit field and by which it recognises the
// failed control.
constexpr int kEdit = 1002;
// A unit code that fits the bits and names no unit, and a style outside the styles.
constexpr int kNoUnit = 13, kNoStyle = 9;

// Shortens the expected values in the tables. The amount is in minutes, except for percent, and is
// limited by the class to its largest value.
int Packed(int amount, int unit, bool estimated = false)
{
    return CPackedDuration(amount, unit, estimated).Packed();
}

TEST(PackedDuration, AccessorsAndEdges)
{
    // A negative amount with the estimate mark set shows that the sign, the unit and the mark do
    // not disturb each other in one integer.
    const CPackedDuration lag(-960, DurationUnit::Days, true);
    EXPECT_EQ(lag.Amount(), -960);
    EXPECT_EQ(lag.Unit(), DurationUnit::Days);
    EXPECT_TRUE(lag.IsEstimated());
    EXPECT_EQ(CPackedDuration::FromPacked(lag.Packed()).Amount(), -960);
    // A code that names no unit becomes minutes. Tests that need such a code in the packed value
    // have to set the bits themselves.
    EXPECT_EQ(CPackedDuration(5, kNoUnit).Unit(), DurationUnit::Minutes);
    // Amounts past the limit are cut to it on either side instead of spilling over. The limit is
    // 67108863, which is 2 to the power of 26, less 1.
    EXPECT_EQ(CPackedDuration(100000000, U::Days).Amount(), CPackedDuration::kMaxAmount);
    EXPECT_EQ(CPackedDuration(-100000000, U::Days).Amount(), -CPackedDuration::kMaxAmount);
    // 31 fills just the five low bits and leaves nothing above them, so it must not pass for a
    // value with an amount.
    EXPECT_FALSE(CPackedDuration::FromPacked(31).HasAmount());
    // The layout: the unit and the estimate mark take the five low bits, and the amount sits above
    // them. Code that builds or reads packed values by hand depends on this.
    EXPECT_EQ(Packed(2400, U::Days), (2400 << 5) | U::Days);
}

TEST(DurationFormat, Formats)
{
    // The plain format groups no digits and uses a decimal point. The German one comes with the
    // separators of its locale, while the others change only the language.
    const CNumberFormat file;
    const CNumberFormat german = UserFormat(CFixedLocaleInfo::German());
    CNumberFormat french;
    french.SetLanguage(Lang::French);
    CNumberFormat dutch;
    dutch.SetLanguage(Lang::Dutch);
    CNumberFormat portuguese;
    portuguese.SetLanguage(Lang::Portuguese);
    CNumberFormat chinese;
    chinese.SetLanguage(Lang::Chinese);
    CNumberFormat japanese;
    japanese.SetLanguage(Lang::Japanese);
    // The table holds references, so the formats above have to outlive it. The amounts divide by
    // the default hours: 2400 / 480 gives 5 days, a month is 20 days or 9600 minutes, and an
    // elapsed month is 20 times 1440, or 28800. An unknown style is written like Letters and an
    // unknown unit as minutes. The elapsed mark depends on the language: before the unit in
    // English, after it in French.
    const struct {
        const CNumberFormat& format;
        int amount, unit;
        bool estimated;
        int style;
        const char* text;
    } cases[] = {
        {file, 2400, U::Days, false, S::Letters, "5d"},
        {file, 2400, U::Days, false, S::SpacedWords, "5 days"},
        {file, 480, U::ElapsedHours, false, S::Short, "8ehrs"},
        {file, 60, U::Hours, true, S::SpacedShort, "1 hr?"},
        {file, 480, U::Days, false, S::Words, "1day"},
        {file, 240, U::Days, false, S::Letters, "0.5d"},
        {file, -960, U::Days, false, S::Letters, "-2d"},
        {file, 50, U::Percent, false, S::Letters, "50%"},
        {file, 9600, U::Months, false, S::Short, "1mon"},
        {file, 2400, U::Weeks, false, S::Words, "1week"},
        {file, 90, U::Minutes, false, S::Letters, "90m"},
        {file, 2400, U::Days, false, kNoStyle, "5d"},
        {file, 45, kNoUnit, false, S::Letters, "45m"},
        {german, 2400, U::Days, false, S::Letters, "5t"},
        {german, 2880, U::ElapsedDays, false, S::SpacedLetters, "2 ft"},
        {german, 1440, U::Hours, false, S::Short, "24Std."},
        {german, 144000, U::ElapsedMonths, false, S::Letters, "5fM"},
        {french, 2880, U::ElapsedDays, false, S::SpacedWords, "2 joursé"},
        {french, 1440, U::ElapsedDays, false, S::Letters, "1jé"},
        {dutch, 120, U::Hours, false, S::SpacedWords, "2 uur"},
        {dutch, 120, U::ElapsedHours, false, S::SpacedWords, "2 vuren"},
        {portuguese, 28800, U::ElapsedMonths, false, S::Letters, "1med"},
        {portuguese, 28800, U::ElapsedMonths, false, S::Short, "1mêsd"},
        {chinese, 57600, U::ElapsedMonths, false, S::Words, "2月"},
        {chinese, 57600, U::ElapsedMonths, false, S::Letters, "2emo"},
        {chinese, 19200, U::Months, false, S::SpacedWords, "2 工作月"},
        {japanese, 120, U::Hours, false, S::Words, "2時間"},
        {japanese, 120, U::ElapsedHours, false, S::Words, "2継続時間"},
        {japanese, 120, U::ElapsedHours, false, S::Letters, "2eh"},
    };
    // The expected texts hold accented and East Asian characters, hence the conversion from UTF-8.
    for (const auto& c : cases)
        EXPECT_EQ(c.format.FormatDuration(c.amount, c.unit, c.estimated, c.style), QString::fromUtf8(c.text))
            << c.text;
}

TEST(DurationFormat, OptionsHideEstimatesAndMonths)
{
    CNumberFormat format;
    // Only the text loses the question mark; the packed value passed in still carries it.
    format.SetShowEstimated(false);
    EXPECT_EQ(format.FormatPackedDurationEx(Packed(1440, U::Days, true), DurationStyle::Letters),
              QStringLiteral("3d"));
    // Without months the amount is written in days of the same kind: 48000 / 480 gives 100 working
    // days, and 28800 / 1440 gives 20 elapsed days.
    format.SetMonthsAllowed(false);
    EXPECT_EQ(format.FormatPackedDurationEx(Packed(48000, U::Months), DurationStyle::Letters),
              QStringLiteral("100d"));
    EXPECT_EQ(format.FormatPackedDurationEx(Packed(28800, U::ElapsedMonths), DurationStyle::Letters),
              QStringLiteral("20ed"));
}

struct SParseCase {
    const char* name;
    int language;
    const char* text;
    // A packed value of which the unit counts: it applies when the text names none, so "7" with
    // hours as the default is 420 minutes.
    int defaultUnit;
    // What the text may contain: the elapsed mark, a sign or percentage as in a lag, and the
    // question mark of an estimate. A text that uses something not allowed is refused as a whole.
    bool elapsed, lag, estimate;
    bool ok;
    // Used only when the text is accepted. For the refused cases the test expects the default to
    // come back unchanged.
    int packed;
};

TEST(DurationFormat, Parses)
{
    const int max = CPackedDuration::kMaxAmount;
    // The limits are tried from both sides: 67108863m is the largest amount and one more is
    // refused, as is 1000000d, which would be 480000000 minutes. Several cases settle letters that
    // could mean two things. The last letter of the French "heure" belongs to the word and is no
    // elapsed mark, and Norwegian "2u" is two weeks while "2uu" is two elapsed ones.
    const SParseCase cases[] = {
        {"blank before unit", Lang::English, "5 d", Packed(0, U::Minutes), true, false, true, true,
         Packed(2400, U::Days)},
        {"elapsed days", Lang::English, "2ed", Packed(0, U::Minutes), true, false, true, true,
         Packed(2880, U::ElapsedDays)},
        {"elapsed, no mark allowed", Lang::English, "2ed", Packed(0, U::Minutes), false, false, true, false,
         0},
        {"mark after in French", Lang::French, "2 jé", Packed(0, U::Minutes), true, false, true, true,
         Packed(2880, U::ElapsedDays)},
        {"French spare mark", Lang::French, "2 jours e", Packed(0, U::Minutes), true, false, true, true,
         Packed(2880, U::ElapsedDays)},
        {"French hour word ends in e", Lang::French, "1 heure", Packed(0, U::Minutes), true, false, true,
         true, Packed(60, U::Hours)},
        {"estimated", Lang::English, "3d?", Packed(0, U::Minutes), true, false, true, true,
         Packed(1440, U::Days, true)},
        {"estimate not allowed", Lang::English, "3d?", Packed(0, U::Minutes), true, false, false, false, 0},
        {"negative only as lag", Lang::English, "-2d", Packed(0, U::Minutes), true, false, true, false, 0},
        {"negative lag", Lang::English, "-2d", Packed(0, U::Minutes), true, true, true, true,
         Packed(-960, U::Days)},
        {"plus lag", Lang::English, "+2d", Packed(0, U::Minutes), true, true, true, true,
         Packed(960, U::Days)},
        {"percent only as lag", Lang::English, "50%", Packed(0, U::Days), true, false, true, false, 0},
        {"percent lag", Lang::English, "50%", Packed(0, U::Days), true, true, true, true,
         Packed(50, U::Percent)},
        {"no elapsed percent", Lang::English, "50e%", Packed(0, U::Days), true, true, true, false, 0},
        {"largest amount", Lang::English, "67108863m", Packed(0, U::Minutes), true, false, true, true,
         Packed(max, U::Minutes)},
        {"number too large", Lang::English, "67108864m", Packed(0, U::Minutes), true, false, true, false, 0},
        {"minutes too many", Lang::English, "1000000d", Packed(0, U::Minutes), true, false, true, false, 0},
        {"unknown unit", Lang::English, "2 fortnights", Packed(0, U::Minutes), true, false, true, false, 0},
        {"m is minutes", Lang::English, "5m", Packed(0, U::Days), true, false, true, true,
         Packed(5, U::Minutes)},
        {"mo is months", Lang::English, "5mo", Packed(0, U::Days), true, false, true, true,
         Packed(48000, U::Months)},
        {"German M is months", Lang::German, "5M", Packed(0, U::Days), true, false, true, true,
         Packed(48000, U::Months)},
        {"German min", Lang::German, "5min", Packed(0, U::Days), true, false, true, true,
         Packed(5, U::Minutes)},
        {"number only", Lang::English, "7", Packed(0, U::Hours), true, false, true, true,
         Packed(420, U::Hours)},
        {"number only, elapsed default", Lang::English, "7", Packed(0, U::ElapsedDays), true, false, true,
         true, Packed(10080, U::ElapsedDays)},
        {"mark only", Lang::English, "2e", Packed(0, U::Days), true, false, true, true,
         Packed(2880, U::ElapsedDays)},
        {"no number", Lang::English, "d", Packed(0, U::Days), true, false, true, false, 0},
        {"empty", Lang::English, "", Packed(0, U::Days), true, false, true, false, 0},
        {"fraction", Lang::English, "1.5h", Packed(0, U::Days), true, false, true, true,
         Packed(90, U::Hours)},
        {"Norwegian u is weeks", Lang::Norwegian, "2u", Packed(0, U::Minutes), true, false, true, true,
         Packed(4800, U::Weeks)},
        {"Norwegian elapsed weeks", Lang::Norwegian, "2uu", Packed(0, U::Minutes), true, false, true, true,
         Packed(20160, U::ElapsedWeeks)},
        {"Swedish t is hours", Lang::Swedish, "2t", Packed(0, U::Minutes), true, false, true, true,
         Packed(120, U::Hours)},
        {"Swedish elapsed hours", Lang::Swedish, "2tt", Packed(0, U::Minutes), true, false, true, true,
         Packed(120, U::ElapsedHours)},
        {"Portuguese me is months", Lang::Portuguese, "1me", Packed(0, U::Minutes), true, false, true, true,
         Packed(9600, U::Months)},
        {"Portuguese elapsed month", Lang::Portuguese, "1med", Packed(0, U::Minutes), true, false, true, true,
         Packed(28800, U::ElapsedMonths)},
        {"Danish ti is hours", Lang::Danish, "3 ti", Packed(0, U::Minutes), true, false, true, true,
         Packed(180, U::Hours)},
        {"Japanese native word", Lang::Japanese, "2時", Packed(0, U::Minutes), true, false, true, true,
         Packed(120, U::Hours)},
        {"Chinese month", Lang::Chinese, "2 months", Packed(0, U::Minutes), true, false, true, true,
         Packed(19200, U::Months)},
        {"Chinese elapsed month", Lang::Chinese, "2月", Packed(0, U::Minutes), true, false, true, true,
         Packed(57600, U::ElapsedMonths)},
        {"Hebrew mark after", Lang::Hebrew, "2dק", Packed(0, U::Minutes), true, false, true, true,
         Packed(2880, U::ElapsedDays)},
    };
    for (const SParseCase& c : cases) {
        CNumberFormat format;
        format.SetLanguage(c.language);
        // The variable serves both ways: it brings the default unit in and takes the result out.
        int packed = c.defaultUnit;
        EXPECT_EQ(format.ParseDuration(QString::fromUtf8(c.text), packed, c.elapsed, c.lag, c.estimate), c.ok)
            << c.name;
        // A refused text must leave the variable as it was, so a caller can keep its old value
        // without a copy.
        EXPECT_EQ(packed, c.ok ? c.packed : c.defaultUnit) << c.name;
    }
}

TEST(DurationFormat, ConvertsWithTheProjectHours)
{
    CNumberFormat format;
    // The setters tell whether they took the value. Were one refused, each amount below would be
    // wrong for a reason that has nothing to do with parsing.
    ASSERT_TRUE(format.SetHoursPerDay(7.5));
    ASSERT_TRUE(format.SetHoursPerWeek(37.5));
    ASSERT_TRUE(format.SetDaysPerMonth(21));
    // A day is now 450 minutes, so two are 900, and a month of 21 days is 9450.
    EXPECT_EQ(format.ParseDurationText(u"2d", 0), Packed(900, U::Days));
    EXPECT_EQ(format.ParseDurationText(u"1w", 0), Packed(2250, U::Weeks));
    EXPECT_EQ(format.ParseDurationText(u"1mo", 0), Packed(9450, U::Months));
    // Elapsed units ignore the working hours but not the days per month: 21 times 1440 is 30240.
    // An elapsed week stays at 7 times 1440, or 10080.
    EXPECT_EQ(format.ParseDurationText(u"1emo", 0), Packed(30240, U::ElapsedMonths));
    EXPECT_EQ(format.ParseDurationText(u"1ew", 0), Packed(10080, U::ElapsedWeeks));
    // An unreadable text gives zero in the unit of the default. The default's amount, 960 here, is
    // not used.
    EXPECT_EQ(format.ParseDurationText(u"not a duration", Packed(960, U::Weeks)), Packed(0, U::Weeks));
}

TEST(DurationFormat, UserLocalesRoundTrip)
{
    const SFormatsByLocale formats;
    // The names are bound by position, so they have to follow the order of the members in the
    // struct.
    const auto& [file, us, german, french] = formats;
    for (const CNumberFormat* format : {&file, &us, &german, &french}) {
        // Half a day brings in the decimal separator, 1000 days and 1500 elapsed weeks the
        // grouping of digits, and -90 the sign together with the estimate mark.
        for (const int packed : {Packed(240, U::Days), Packed(480000, U::Days), Packed(-90, U::Hours, true),
                                 Packed(10080 * 1500, U::ElapsedWeeks)}) {
            const QString text = format->FormatPackedDurationEx(packed, DurationStyle::Letters);
            int parsed = 0;
            // The sign, the elapsed mark and the question mark are all allowed, as the values
            // above use each of them.
            EXPECT_TRUE(format->ParseDuration(text, parsed, true, true, true)) << qPrintable(text);
            EXPECT_EQ(parsed, packed) << qPrintable(text);
        }
    }
    // Pins the grouped form itself. The round trip alone would also pass if nothing were grouped.
    EXPECT_EQ(us.FormatPackedDurationEx(Packed(480000, U::Days), DurationStyle::Letters),
              QStringLiteral("1,000d"));
    EXPECT_EQ(german.FormatPackedDurationEx(Packed(240, U::Days), DurationStyle::SpacedWords),
              QStringLiteral("0,5 Tage"));
}

TEST(DurationFormat, UnitWords)
{
    CNumberFormat format;
    EXPECT_EQ(format.GetUnitWord(U::Days, UnitWordForm::LongPlural), QStringLiteral("days"));
    // The word of an elapsed unit comes without its mark, so the result is "d" and not "ed".
    EXPECT_EQ(format.GetUnitWord(U::ElapsedDays, UnitWordForm::Letter), QStringLiteral("d"));
    // A number that names no unit, a unit without a word such as percent, and a form outside the
    // enumeration all give an empty text.
    EXPECT_TRUE(format.GetUnitWord(12, UnitWordForm::Letter).isEmpty());
    EXPECT_TRUE(format.GetUnitWord(U::Percent, UnitWordForm::Letter).isEmpty());
    EXPECT_TRUE(format.GetUnitWord(U::Hours, static_cast<UnitWordForm>(9)).isEmpty()); // no such form
    // Case does not matter, and the start of a word can be enough, as "mi" is for minutes. Letters
    // beyond the word are not accepted: "weeks" is read but "weekss" is not.
    const std::pair<const char*, int> cases[] = {{"", CNumberFormat::kUnrecognisedUnit},
                                                 {"%", U::Percent},
                                                 {"mi", U::Minutes},
                                                 {"MON", U::Months},
                                                 {"weeks", U::Weeks},
                                                 {"weekss", CNumberFormat::kUnrecognisedUnit},
                                                 {"D", U::Days},
                                                 {"Hr", U::Hours},
                                                 {"x", CNumberFormat::kUnrecognisedUnit}};
    for (const auto& [text, unit] : cases)
        EXPECT_EQ(format.ParseDurationUnit(QString::fromUtf8(text)), unit) << text;
}

TEST(DurationFormat, AddsPackedDurations)
{
    // The minutes are added and the unit of the first value is kept, so two days and one hour make
    // 1020 minutes in days. One estimated part makes the sum an estimate.
    EXPECT_EQ(CNumberFormat::AddPackedDurations(Packed(960, U::Days), Packed(60, U::Hours, true)),
              Packed(1020, U::Days, true));
    EXPECT_EQ(CNumberFormat::AddPackedDurations(Packed(960, U::Days), Packed(-1920, U::Days)),
              Packed(-960, U::Days));
    const int max = Packed(CPackedDuration::kMaxAmount, U::Minutes);
    // The sum stops at the largest amount instead of running into the sign.
    EXPECT_EQ(CNumberFormat::AddPackedDurations(max, max), max);
}

TEST(DurationFormat, ExchangeRejectsBadTextAndKeepsTheValue)
{
    const CNumberFormat format;
    // Has to exist before the first save, as the message for a refused text is read back from it.
    CRecordingUiServices ui;
    CTextField edit;
    int packed = Packed(960, U::Days);
    // False moves the value into the control; the exchanges made with true below move the text
    // back into the value.
    CDataExchange load(false);
    load.AddControl(kEdit, &edit);
    format.DDX_Duration(load, kEdit, packed, Packed(0, U::Days), true, false, true);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("2d"));

    // One text for each way to fail: words, nothing at all, a sign where no lag is allowed, and an
    // amount beyond the limit.
    for (const char* bad : {"two days", "", "-1d", "1000000d"}) {
        edit.SetWindowText(QLatin1String(bad));
        // A new exchange for each text, so a failure cannot be left over from the one before.
        CDataExchange save(true);
        save.AddControl(kEdit, &edit);
        format.DDX_Duration(save, kEdit, packed, Packed(0, U::Days), true, false, true);
        EXPECT_TRUE(save.Failed()) << bad;
        EXPECT_EQ(save.FailedId(), kEdit);
        EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Duration"));
        // The value still holds the two days it was loaded with, even after several failures in a
        // row.
        EXPECT_EQ(packed, Packed(960, U::Days)) << bad;
    }
    // A bare number takes its unit from the default passed to this call, here hours. The days of
    // the present value have no say, so the result is 180 minutes.
    edit.SetWindowText(QStringLiteral("3"));
    CDataExchange save(true);
    save.AddControl(kEdit, &edit);
    format.DDX_Duration(save, kEdit, packed, Packed(0, U::Hours), true, false, true);
    EXPECT_FALSE(save.Failed());
    EXPECT_EQ(packed, Packed(180, U::Hours));
}

TEST(DurationFormat, Stepping)
{
    const CNumberFormat format;
    // A step counts in the unit the text already has: 30m and 15 make 45m, and 50% and 5 make 55%.
    // An empty or unreadable text counts as zero days. Without lag the value stops at 0, with it
    // the step goes on to "-1d", and at the top it stays at 67108863m.
    const struct {
        const char* text;
        int delta;
        bool lag;
        const char* stepped;
    } cases[] = {
        {"2d", 1, false, "3d"},   {"0d", -1, false, "0d"}, {"0d", -1, true, "-1d"}, {"1d?", 1, false, "2d?"},
        {"", 1, false, "1d"},     {"junk", 2, false, "2d"}, {"30m", 15, false, "45m"}, {"2ew", -1, false, "1ew"},
        {"50%", 5, true, "55%"},  {"67108863m", 1000, false, "67108863m"},
    };
    for (const auto& c : cases) {
        CTextField edit(QLatin1String(c.text));
        format.StepDurationEdit(edit, c.delta, 2, true, c.lag, true);
        EXPECT_EQ(edit.GetWindowText(), QLatin1String(c.stepped)) << c.text;
    }
}

} // namespace

// "5d" and the like are read without the general scan: every language's
// letters, under other hours and separators, read as the same text with a
// blank in front, which the general scan reads.
TEST(DurationFormat, PlainDigitsAndLetterReadAsTheGeneralScan)
{
    // Both readings have to agree in every language, as the same letter can stand for different
    // units, such as "t" for days in German and hours in Swedish.
    const int languages[] = {Lang::Chinese, Lang::Danish,    Lang::German,     Lang::English,  Lang::Spanish,
                             Lang::French,  Lang::Hebrew,    Lang::Italian,    Lang::Japanese, Lang::Korean,
                             Lang::Dutch,   Lang::Norwegian, Lang::Portuguese, Lang::Russian,  Lang::Swedish};
    // The last two settings turn "d" or "h" into a separator. Such a letter may then be part of
    // the number, so the quick reading must not simply take it for a unit.
    const struct
    {
        const char* name;
        const char* decimal;
        const char* thousand;
        double hoursPerDay;
    } settings[] = {
        {"file settings", ".", "", 8},
        {"short days", ".", "", 7.5},
        {"letter as thousands separator", ".", "d", 8},
        {"letter as decimal separator", "h", ",", 8},
    };
    // These reach the edges of the quick reading: zero, a leading zero before the largest amount,
    // nine digits beyond it, and a count that fits in minutes but not in days.
    const char* const numbers[] = {"0", "7", "480", "067108863", "999999999", "1000000"};
    for (const auto& setting : settings) {
        for (const int language : languages) {
            CNumberFormat format;
            format.SetLanguage(language);
            format.SetSeparators(QString::fromLatin1(setting.decimal), QString::fromLatin1(setting.thousand));
            ASSERT_TRUE(format.SetHoursPerDay(setting.hoursPerDay));
            // Runs through all 128 ASCII codes, so digits, signs, blanks and control characters
            // are tried as the last character too.
            for (char16_t letter = 0; letter < 128; ++letter) {
                for (const char* number : numbers) {
                    const QString text = QString::fromLatin1(number) + QChar(letter);
                    for (const bool lag : {false, true}) {
                        // Both start from the same default, so they can also be compared when the
                        // text is refused.
                        int plain = Packed(0, U::Days), scanned = Packed(0, U::Days);
                        const bool plainRead = format.ParseDuration(text, plain, true, lag, true);
                        // The blank in front is what sends the same text to the general scan.
                        const bool scannedRead =
                            format.ParseDuration(QLatin1Char(' ') + text, scanned, true, lag, true);
                        // Asserting stops at the first difference. With 92160 pairs to compare,
                        // one mistake would otherwise fill the log.
                        ASSERT_EQ(plainRead, scannedRead)
                            << setting.name << " " << language << " " << text.toStdString() << " lag " << lag;
                        ASSERT_EQ(plain, scanned)
                            << setting.name << " " << language << " " << text.toStdString();
                    }
                }
            }
        }
    }
}

// The plain form files hold ("5d") is written without the general
// formatting, with the same text: every language, unit, flag and setting
// that changes the text either gives the general way's text or declines.
TEST(DurationFormat, PlainFormIsTheGeneralText)
{
    const int languages[] = {Lang::Chinese, Lang::Danish,    Lang::German,     Lang::English,  Lang::Spanish,
                             Lang::French,  Lang::Hebrew,    Lang::Italian,    Lang::Japanese, Lang::Korean,
                             Lang::Dutch,   Lang::Norwegian, Lang::Portuguese, Lang::Russian,  Lang::Swedish};
    // Each setting after the first changes one thing that alters the text: the length of the day,
    // the grouping, the question mark or the use of months.
    const struct
    {
        const char* name;
        const char* thousand;
        double hoursPerDay;
        bool showEstimated;
        bool monthsAllowed;
    } settings[] = {
        {"file settings", "", 8, true, true},      {"short days", "", 7.5, true, true},
        {"grouped thousands", ",", 8, true, true}, {"estimates hidden", "", 8, false, true},
        {"no months", "", 8, true, false},
    };
    // 450 is one day at 7.5 hours, 481 does not divide evenly into days, and 480000 is 1000 days,
    // where grouping starts to show. The negative amounts and the largest one test the ends of the
    // range.
    const int amounts[] = {0,    1,    60,     450,           480,  481, 960,
                           2400, 9600, 480000, 479999999 / 8, -480, -1,  CPackedDuration::kMaxAmount};
    int plainCount = 0;
    for (const auto& setting : settings) {
        for (const int language : languages) {
            CNumberFormat format;
            format.SetLanguage(language);
            format.SetSeparators(QStringLiteral("."), QString::fromLatin1(setting.thousand));
            ASSERT_TRUE(format.SetHoursPerDay(setting.hoursPerDay));
            format.SetShowEstimated(setting.showEstimated);
            format.SetMonthsAllowed(setting.monthsAllowed);
            // Covers all values of the four unit bits, including codes that name no unit.
            for (int unit = 0; unit < 16; ++unit) {
                for (const int amount : amounts) {
                    for (const bool estimated : {false, true}) {
                        // The bits are put together by hand, because the constructor would turn an
                        // unknown unit into minutes. The shift goes through unsigned because
                        // shifting a negative number left is not defined before C++20.
                        const int packed =
                            CPackedDuration::FromPacked(static_cast<int>(static_cast<unsigned>(amount) << 5) |
                                                        (estimated ? 0x10 : 0) | unit)
                                .Packed();
                        char text[CNumberFormat::kPlainDurationRoom];
                        const int length = format.FormatPlainDuration(packed, text);
                        // A length of 0 means that the quick way declines and the caller has to
                        // use the general one. That is allowed for any value, so there is nothing
                        // to compare.
                        if (length == 0)
                            continue;
                        ++plainCount;
                        ASSERT_EQ(QString::fromLatin1(text, length),
                                  format.FormatPackedDurationEx(packed, DurationStyle::Letters))
                            << setting.name << " " << language << " unit " << unit << " amount " << amount
                            << " estimated " << estimated;
                    }
                }
            }
        }
    }
    // Without this the test would also pass if the quick way declined everything. There are 33600
    // combinations, and more than 1000 of them have to be compared.
    EXPECT_GT(plainCount, 1000);
    CNumberFormat file;
    file.SetDefaults();
    char text[CNumberFormat::kPlainDurationRoom];
    // The array is passed only by its address, and the inner call fills it before the string is
    // made from it, so the order of the arguments does not matter.
    EXPECT_EQ(QString::fromLatin1(text, file.FormatPlainDuration(Packed(5 * 480, U::Days), text)), u"5d");
}
