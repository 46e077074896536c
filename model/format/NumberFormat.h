#pragma once

#include "model/format/FormatBase.h"
#include "model/format/UnitWordForm.h"
#include "platform/LocaleInfo.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

class CDataExchange;
class CTextWindow;

// The styles of a percentage's text: the fraction as a number, the same
// left empty for 1, "n%", and "n%" left empty for 100%.
namespace PercentStyle {
constexpr int Number = 0, NumberOrEmptyForOne = 1, Percent = 2, PercentOrEmptyForAll = 3;
}

// The units of a measurement's text: the default (inches, or millimetres
// where the application locale is metric), bare twips, "pt", "cm", "mm", the
// inch mark and "in", which reads back as the inch mark.
enum class MeasurementUnit { Default, Twips, Points, Centimetres, Millimetres, InchMark, Inches };

// The styles of a duration's text: its unit as letters ("3d"), in short
// forms or in words, then the same three with a blank between number and
// unit. A style outside them counts as Letters.
namespace DurationStyle {
constexpr int Letters = 0, Short = 1, Words = 2, SpacedLetters = 3, SpacedShort = 4, SpacedWords = 5;
// A spaced style less this is its unspaced one.
constexpr int kSpaced = SpacedLetters;
} // namespace DurationStyle

// The styles of a yes/no text: the first pair of words capitalised, as
// stored, in upper case, as their first letter, as their first letter in
// upper case; then "1"/"0"; then the second pair in the same five forms.
// A style outside them counts as Capitalised.
namespace YesNoStyle {
constexpr int Capitalised = 0, AsStored = 1, Upper = 2, FirstLetter = 3, FirstLetterUpper = 4, Digits = 5;
constexpr int SecondPair = 6, Last = 10; // the second pair's styles are the first's plus SecondPair
} // namespace YesNoStyle

// Turns numbers, percentages, measurements, packed durations, yes/no values
// and link-type codes into text and back.
//
// A formatter that is merely constructed uses the fixed file settings (point
// as decimal separator, no grouping, "-", four decimals, English words), so
// files never depend on the user's locale: 2400 minutes in days at 8 hours a
// day is "5d" there. One that loaded the user locale follows the user's
// separators and language: the same value reads "5t" for a German user.
//
// Durations are packed values (model/format/PackedDuration.h); their amounts are
// minutes, converted with the hours per day, hours per week and days per
// month that the owner sets from the project. Those three are always
// positive: setting zero or less is refused, so no conversion divides by zero.
//
// Parsers return false and change none of their outputs on failure. Window
// reads take at most 64 characters; data exchanges report bad text with the
// string-table message of the kind of value and fail the exchange.
class CNumberFormat : public CFormatBase
{
public:
    CNumberFormat();
    CNumberFormat(const CNumberFormat& other);
    CNumberFormat& operator=(const CNumberFormat& other);
    ~CNumberFormat() override;

    // Separators, digits, paper size, conversion factors and flags; the words
    // and language too when the languages differ.
    void CopyFrom(const CFormatBase& other) override;

    // File settings: four decimals, ".", no grouping, "-", both flags on,
    // English words. The conversion factors stay.
    void SetDefaults();
    // Digits, paper size, separators and language from the user's locale.
    void LoadUserLocale();
    // Re-reads paper size, separators and language (digits stay); true when
    // anything changed.
    bool RefreshFromUserLocale();

    // Fills the words for a primary language id; an unknown id gets English
    // and records 9.
    void SetLanguage(int language);
    int Language() const { return m_language; }
    // Appends the six duration style names (styles 3-5 with blanks).
    void GetDurationStyleNames(QStringList& names) const;
    static void GetDateStyleNames(QStringList& names);

    // Settings. Numbers are written with at most kMaxDigits decimals.
    static constexpr int kMaxDigits = 15;
    int Digits() const { return m_digits; }
    void SetDigits(int digits) { m_digits = digits; }
    int PaperSize() const { return m_paperSize; }
    QString DecimalSeparator() const { return m_decimalSeparator; }
    QString ThousandSeparator() const { return m_thousandSeparator; }
    QString MinusSign() const { return m_minusSign; }
    // One character each; the thousands separator may be empty (no grouping).
    void SetSeparators(const QString& decimal, const QString& thousand);
    double HoursPerDay() const { return m_hoursPerDay; }
    double HoursPerWeek() const { return m_hoursPerWeek; }
    double DaysPerMonth() const { return m_daysPerMonth; }
    // Refuse a value that is not above zero (false; the old value stays).
    bool SetHoursPerDay(double hours);
    bool SetHoursPerWeek(double hours);
    bool SetDaysPerMonth(double days);
    bool ShowEstimated() const { return m_showEstimated; }
    void SetShowEstimated(bool show) { m_showEstimated = show; }
    bool MonthsAllowed() const { return m_monthsAllowed; }
    void SetMonthsAllowed(bool allowed) { m_monthsAllowed = allowed; }

    // Numbers.
    QString FormatDouble(double value) const;
    // The number at the start of the text (blanks skipped), 0 when there is
    // none; end (when given) receives the index where reading stopped.
    double ParseDouble(QStringView text, qsizetype* end = nullptr) const;
    // A number with at least one digit, followed by blanks or tabs only.
    bool ParseDoubleStrict(QStringView text, double& out) const;
    bool ReadDoubleFromWindow(const CTextWindow& window, double& out) const;
    void StepDoubleEdit(CTextWindow& window, int delta, double min, double max) const;
    // A decimal integer as atoi reads it; 0 when there is none or it does
    // not fit an int.
    static int StringToInt(QStringView text);

    // Percentages.
    static QString FormatPercentInt(int percent);
    // A PercentStyle.
    QString FormatPercent(double fraction, int mode) const;
    bool ParsePercentInt(QStringView text, int& out, int max, bool allowNegative) const;
    bool ParsePercentValue(QStringView text, double& out) const;
    double ParsePercentOrDefault(QStringView text) const;
    bool ReadPercentFromWindow(const CTextWindow& window, int& out, int max, bool allowNegative) const;
    // A whole percentage from 0 to 100, shown as "n%".
    void DDX_Percent(CDataExchange& dx, int id, int& value) const;
    void StepPercentEdit(CTextWindow& window, int delta, int min, int max) const;

    // Measurements in twips. A value cast to MeasurementUnit that names no
    // unit counts as the default.
    QString FormatMeasurement(int twips, MeasurementUnit unit) const;
    // The unit of the text after a number: the default when there is none,
    // nothing when it names no unit.
    static std::optional<MeasurementUnit> ParseUnitName(QStringView text);
    bool ParseMeasurement(QStringView text, int& twips) const;
    bool ReadMeasurementFromWindow(const CTextWindow& window, int& twips) const;
    // -1 stands for an empty text.
    void DDX_Measurement(CDataExchange& dx, int id, int& twips) const;
    void StepMeasurementEdit(CTextWindow& window, int delta) const;
    // A size that is a percentage (negative: its magnitude) or twips.
    void DDX_PercentOrMeasurement(CDataExchange& dx, int id, int& value) const;
    void StepPercentOrMeasurementEdit(CTextWindow& window, int delta) const;
    static MeasurementUnit DefaultMeasurementUnit();

    // Durations, by DurationStyle.
    QString FormatDuration(int amountMinutes, int unit, bool estimated, int style) const;
    QString FormatPackedDurationEx(int packed, int style) const;
    // The letter-style text with the fewest digits, from this format's own
    // on, that reads back to exactly the packed value (a third of an hour
    // is "0.3333333h", never "0.33h", which reads back less).
    QString FormatPackedDurationExact(int packed) const;
    // FormatPackedDurationEx's letter-style text (style 0) as ASCII for the
    // form files hold a duration in: a whole, non-negative number of a unit
    // that is not elapsed, not shown as estimated, with a unit word of ASCII
    // letters. Its length, at most kPlainDurationRoom; 0 for any other
    // duration, which then takes the general way.
    static constexpr int kPlainDurationRoom = 32;
    int FormatPlainDuration(int packed, char* out) const;
    // On entry the low four bits of packed hold the default unit; written
    // only on success.
    bool ParseDuration(QStringView text, int& packed, bool allowElapsed, bool lagMode, bool allowEstimated) const;
    // The duration of the text, or the default's unit with amount 0.
    int ParseDurationText(QStringView text, int defaultPacked) const;
    bool ReadDurationFromWindow(const CTextWindow& window, int& packed, int defaultPacked, bool allowElapsed,
                                bool lagMode, bool allowEstimated) const;
    void DDX_Duration(CDataExchange& dx, int id, int& packed, int defaultPacked, bool allowElapsed, bool lagMode,
                      bool allowEstimated) const;
    void StepDurationEdit(CTextWindow& window, int delta, int defaultPacked, bool allowElapsed, bool lagMode,
                          bool allowEstimated) const;
    // Amounts added (saturating), the unit of a, estimated when either is.
    static int AddPackedDurations(int a, int b);
    // A form of the word of unit 0-4 (an elapsed unit gives its working
    // unit's word); empty for any other unit or a value cast to
    // UnitWordForm that names no form.
    QString GetUnitWord(int unit, UnitWordForm form) const;
    // The unit a unit word names, or kUnrecognisedUnit.
    int ParseDurationUnit(QStringView text) const;
    // Minutes in one of a unit (0 for a code that names no unit).
    double MinutesPerUnit(int unit) const;
    // The duration as its text shows it: the amount becomes what the number
    // written with this format's decimals reads back as (0.004 days shows
    // as 0d, and so is none), unit and estimated flag kept.
    int RoundToShownDigits(int packed) const;
    static constexpr int kUnrecognisedUnit = 65535;

    // Yes/no, by YesNoStyle.
    QString FormatYesNo(bool value, int mode) const;
    bool IsYesText(QStringView text) const;
    bool ParseYesNo(QStringView text, bool& out) const;
    bool ReadYesNoFromWindow(const CTextWindow& window, bool& out) const;
    void ToggleYesNoWindowText(CTextWindow& window) const;
    void FillYesNoStyleNames(QStringList& names) const;
    static int LanguageFromYesWord(QStringView word);

    // The words of the link types ("FF", "FS", "SF", "SS" in English, by
    // LinkType) and predecessor entries such as "12", "12SS+2d" or
    // "sub\12FS-1d".
    // The link type whose word stands at text[pos] (pos moved past it) or -1.
    int ParseDependencyType(QStringView text, qsizetype& pos) const;
    QString DependencyCode(int type) const;
    QString FormatPredecessorEntry(const QString& path, const QString& id, int type, int lag, bool brackets) const;
    QString FormatPredecessorById(const QString& path, int id, int type, int lag) const;
    bool ParsePredecessorText(QStringView text, QString& path, int& id, int& type, int& lag) const;

private:
    struct SNumberScan {
        double value = 0;
        qsizetype end = 0;     // index after the last character read
        bool hasDigits = false;
    };
    SNumberScan ScanNumber(QStringView text, qsizetype from) const;
    bool IsElapsedMarkAfter(QStringView rest, qsizetype& markLength) const;
    void AppendElapsedMarkBefore(QString& text, int unit, int style) const;
    QString FormattedUnitWord(int unit, bool elapsed, bool singular, int style) const;
    // The unit a duration is shown in: minutes for a code that names none,
    // days for months when months are not allowed.
    int ShownUnit(int unit) const;
    // The number shown for an amount in a shown unit.
    double ShownValue(int amountMinutes, int shownUnit) const;
    bool ParseMeasurementWithUnit(QStringView text, int& twips, MeasurementUnit& unit) const;
    // ParseDuration's result for "<digits><letter>" ("5d", "480m"), the form
    // files hold a duration a task in, read without the general scan; false
    // for any other text, which then takes the general way.
    bool ParsePlainDuration(QStringView text, int& packed) const;
    // ParseDurationUnit of one ASCII letter, remembered per letter until the
    // language (and so the unit words) change.
    int UnitOfLetter(char16_t letter) const;

    int m_digits = 4;
    int m_paperSize = 1;
    QString m_decimalSeparator;
    QString m_thousandSeparator;
    QString m_minusSign;
    float m_hoursPerDay = 8.0f;
    float m_hoursPerWeek = 40.0f;
    float m_daysPerMonth = 20.0f;
    bool m_showEstimated = true;
    bool m_monthsAllowed = true;
    int m_language = Lang::English;
    QString m_elapsedMarks[3];
    QString m_estimatedMark;
    QString m_unitWords[5][kUnitWordFormCount]; // [unit][form]
    bool m_markBeforeUnit = true;
    QString m_yes, m_no, m_secondYes, m_secondNo;
    QString m_dependencyCodes[4];
    static constexpr std::uint16_t kUnitNotLookedUp = 0xFFFE;
    mutable std::array<std::uint16_t, 52> m_unitOfLetter; // a-z then A-Z
};
