/*
 * Converts durations between a packed integer (minutes, a unit code and an estimate flag) and text
 * such as "3d". Writing maps the unit through ShownUnit, divides the minutes in ShownValue and
 * adds marks and a unit word to the number. Reading goes the other way in ParseDuration: number,
 * estimate mark, elapsed mark, unit word, then a multiplication by MinutesPerUnit and rounding to
 * whole minutes. FormatPlainDuration and ParsePlainDuration are short cuts for simple texts that
 * decline whatever needs the general way. All depend on the format's language, marks, separators
 * and working-time settings.
 */
#include "model/format/IntegerText.h"
#include "model/format/NumberFormat.h"
#include "model/format/NumberFormatTables.h"
#include "model/format/PackedDuration.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The unit-word form of an unspaced style, by DurationStyle.
constexpr UnitWordForm kSingularForm[DurationStyle::kSpaced] = {UnitWordForm::Letter, UnitWordForm::Short,
                                                                UnitWordForm::Long};
// Indexed by a style below kSpaced; FormatDuration takes that offset off first. Letters have one
// form for both numbers.
constexpr UnitWordForm kPluralForm[DurationStyle::kSpaced] = {UnitWordForm::Letter, UnitWordForm::ShortPlural,
                                                              UnitWordForm::LongPlural};

// For a prefix match the typed text is the abbreviation and the listed word the full form. An
// empty text would match every such word, so ParseDurationUnit turns it away beforehand.
bool MatchesSpecialWord(QStringView text, const SSpecialUnitWord& special)
{
    const QStringView word(special.word);
    switch (special.match) {
    case EUnitWordMatch::ExactCase:
        return text == word;
    case EUnitWordMatch::ExactNoCase:
        return text.compare(word, Qt::CaseInsensitive) == 0;
    case EUnitWordMatch::PrefixNoCase:
        return word.startsWith(text, Qt::CaseInsensitive);
    }
    return false;
}

} // namespace

// The table is ordered by unit code. Working units follow the settings (8 hours a day make 480
// minutes), while elapsed ones count 24-hour days of 1440. An invalid code gives 0, which
// ShownValue would divide by, so codes go through ShownUnit first.
double CNumberFormat::MinutesPerUnit(int unit) const
{
    const double minutesPerDay = m_hoursPerDay * 60.0;
    const double minutes[DurationUnit::Count] = {
        1, 60, minutesPerDay, m_hoursPerWeek * 60.0, m_daysPerMonth * minutesPerDay, 1, 1, 60, 1440, 10080,
        m_daysPerMonth * 1440.0,
    };
    return DurationUnit::IsValid(unit) ? minutes[unit] : 0;
}

int CNumberFormat::ShownUnit(int unit) const
{
    // A code that names no unit shows the amount as what it is: minutes.
    if (!DurationUnit::IsValid(unit))
        return DurationUnit::Minutes;
    // Working and elapsed units stand in the same order, so one distance turns either kind of
    // month into days. The minutes stay: 2 months of 20 days show as 40 days.
    if (!m_monthsAllowed && (unit == DurationUnit::Months || unit == DurationUnit::ElapsedMonths))
        return unit - (DurationUnit::Months - DurationUnit::Days);
    return unit;
}

double CNumberFormat::ShownValue(int amountMinutes, int shownUnit) const
{
    const int base = DurationUnit::IsElapsed(shownUnit) ? shownUnit - DurationUnit::ElapsedOffset : shownUnit;
    return base == DurationUnit::Minutes || base == DurationUnit::Percent
               ? amountMinutes
               : amountMinutes / MinutesPerUnit(shownUnit);
}

// Gives the duration that would result from showing this one and reading it back, without building
// the unit word. With an 8-hour day and two decimals, 500 minutes show as 1.04 days, and 1.04 *
// 480 + 0.5 is cut to 499. The stored unit is kept even when another one is shown.
int CNumberFormat::RoundToShownDigits(int packed) const
{
    const CPackedDuration duration = CPackedDuration::FromPacked(packed);
    const int amount = duration.Amount();
    const int unit = ShownUnit(duration.Unit());
    const double value = ShownValue(amount < 0 ? -amount : amount, unit);
    // A whole number below 1000 shows as bare digits and reads back as it
    // is: most lags are, and need no text.
    if (value < 1000 && value == std::floor(value) && amount >= -CPackedDuration::kMaxAmount)
        return CPackedDuration(amount, duration.Unit(), duration.IsEstimated()).Packed();
    // Read back as ParseDuration reads a typed number: the sign apart.
    const SNumberScan shown = ScanNumber(FormatDouble(value), 0);
    if (!shown.hasDigits)
        return packed;
    const double minutes = shown.value * MinutesPerUnit(unit) + 0.5;
    // Written as a negation so that NaN also leaves the duration as it was; neither NaN nor too
    // large a number may reach the cast to int.
    if (!(minutes < CPackedDuration::kMaxAmount + 1.0))
        return packed;
    const int rounded = static_cast<int>(minutes);
    return CPackedDuration(amount < 0 ? -rounded : rounded, duration.Unit(), duration.IsEstimated()).Packed();
}

QString CNumberFormat::FormatDuration(int amountMinutes, int unit, bool estimated, int style) const
{
    if (!m_showEstimated)
        estimated = false;
    unit = ShownUnit(unit);
    const bool elapsed = DurationUnit::IsElapsed(unit);
    const int base = elapsed ? unit - DurationUnit::ElapsedOffset : unit;

    QString text = FormatDouble(ShownValue(amountMinutes, unit));
    // Decided by the digits written, not by the value: a number that rounds to "1" takes the
    // singular, "-1" the plural.
    const bool singular = text == QLatin1String("1");
    // The style becomes an array index below, so an unknown one has to be replaced before that.
    if (style < DurationStyle::Letters || style > DurationStyle::SpacedWords)
        style = DurationStyle::Letters;
    if (style >= DurationStyle::SpacedLetters) {
        text += QLatin1Char(' ');
        style -= DurationStyle::kSpaced;
    }
    if (elapsed && m_markBeforeUnit)
        AppendElapsedMarkBefore(text, base, style);
    text += FormattedUnitWord(base, elapsed, singular, style);
    if (elapsed && !m_markBeforeUnit)
        text += m_elapsedMarks[0];
    // The estimate mark comes last, after any elapsed mark, and ParseDuration takes it off first
    // for that reason.
    if (estimated)
        text += m_estimatedMark;
    return text;
}

void CNumberFormat::AppendElapsedMarkBefore(QString& text, int unit, int style) const
{
    const SDurationQuirks& quirks = DurationQuirksFor(m_language);
    // FormattedUnitWord returns a word of its own for elapsed months here, which already says
    // "elapsed"; a mark would say it twice.
    if (style == DurationStyle::Words && unit == DurationUnit::Months && quirks.elapsedMonthWord)
        return;
    text += m_elapsedMarks[style == DurationStyle::Words ? quirks.wordStyleMark : quirks.letterStyleMark];
}

// Expects a unit with the elapsed offset removed and a style below kSpaced. The more special
// sources come first: the language's elapsed-month forms, then its native words, which do not
// differ by number, then the general word table.
QString CNumberFormat::FormattedUnitWord(int unit, bool elapsed, bool singular, int style) const
{
    if (unit == DurationUnit::Percent)
        return QStringLiteral("%");
    const SDurationQuirks& quirks = DurationQuirksFor(m_language);
    if (elapsed && unit == DurationUnit::Months) {
        if (style == DurationStyle::Letters && quirks.elapsedMonthLetter)
            return QStringView(quirks.elapsedMonthLetter).toString();
        if (style == DurationStyle::Words && quirks.elapsedMonthWord)
            return QStringView(quirks.elapsedMonthWord).toString();
    }
    if (style == DurationStyle::Words) {
        if (const char16_t* const* native = NativeUnitWordsFor(m_language))
            return QStringView(native[unit]).toString();
    }
    // Only working hours keep the singular under this quirk; elapsed hours still change with the
    // number.
    const bool dutchHours = !elapsed && unit == DurationUnit::Hours && quirks.singularForPluralHours;
    const bool useSingular = singular || dutchHours;
    return m_unitWords[unit][UnitWordFormIndex(useSingular ? kSingularForm[style] : kPluralForm[style])];
}

// Adds decimals until the text reads back as the same packed value. With an 8-hour day, 500
// minutes as "1.04d" read back as 499, but "1.042d" gives 500.66, cut to 500, and ends the search.
// If no text matches, the one with the most digits is returned.
QString CNumberFormat::FormatPackedDurationExact(int packed) const
{
    CNumberFormat format = *this;
    QString text;
    // The upper bound is never below m_digits, so at least one text is made. The digits are
    // changed in a copy, not in this format.
    for (int digits = m_digits; digits <= std::max(m_digits, kMaxDigits); ++digits) {
        format.SetDigits(digits);
        text = format.FormatPackedDurationEx(packed, DurationStyle::Letters);
        int back = packed & 0xF;
        if (format.ParseDuration(text, back, true, true, true) && back == packed)
            break;
    }
    return text;
}

QString CNumberFormat::FormatPackedDurationEx(int packed, int style) const
{
    const CPackedDuration duration = CPackedDuration::FromPacked(packed);
    return FormatDuration(duration.Amount(), duration.Unit(), duration.IsEstimated(), style);
}

// Writes digits and unit letters to out and returns their count, without a terminating zero. A
// result of 0 means that the general formatting must be used, and out is then untouched. The
// buffer needs room for kPlainDurationRoom characters.
int CNumberFormat::FormatPlainDuration(int packed, char* out) const
{
    const CPackedDuration duration = CPackedDuration::FromPacked(packed);
    if (duration.IsEstimated() && m_showEstimated)
        return 0;
    const int unit = ShownUnit(duration.Unit());
    if (DurationUnit::IsElapsed(unit) || unit == DurationUnit::Percent)
        return 0;
    // FormatDouble writes such a number as its bare digits, when no group
    // separator comes between them.
    const double value = ShownValue(duration.Amount(), unit);
    // Below 1e9 there are at most nine digits, so the ten places given to std::to_chars suffice.
    // NaN fails the test too.
    if (!(value >= 0 && value < 1e9 && value == std::floor(value)))
        return 0;
    unsigned whole = static_cast<unsigned>(value);
    if (whole >= 1000 && !m_thousandSeparator.isEmpty())
        return 0;
    const QString word = FormattedUnitWord(unit, false, whole == 1, DurationStyle::Letters);
    if (word.isEmpty() || word.size() > kPlainDurationRoom - 10)
        return 0;
    // Each character is narrowed to char below, so a word with anything but ASCII letters is
    // declined before the first write.
    for (const QChar c : word) {
        const char16_t letter = c.unicode() | 0x20;
        if (letter < u'a' || letter > u'z')
            return 0;
    }
    char* written = std::to_chars(out, out + 10, whole).ptr;
    for (const QChar c : word)
        *written++ = static_cast<char>(c.unicode());
    return static_cast<int>(written - out);
}

// Remembers the unit of each ASCII letter, upper and lower case apart because some special words
// match by exact case. An entry depends on the language and the unit words, so it must be reset to
// kUnitNotLookedUp when those change.
int CNumberFormat::UnitOfLetter(char16_t letter) const
{
    const int index = letter >= u'a' && letter <= u'z'   ? letter - u'a'
                      : letter >= u'A' && letter <= u'Z' ? 26 + (letter - u'A')
                                                         : -1;
    if (index < 0)
        return ParseDurationUnit(QStringView(&letter, 1));
    std::uint16_t& unit = m_unitOfLetter[static_cast<size_t>(index)];
    // Failed lookups are remembered as well, so kUnrecognisedUnit has to fit into 16 bits: callers
    // compare the result with it.
    if (unit == kUnitNotLookedUp)
        unit = static_cast<std::uint16_t>(ParseDurationUnit(QStringView(&letter, 1)));
    return unit;
}

// Reads one to nine digits followed by a single unit letter. A false result does not mean the text
// is invalid, only that ParseDuration has to scan it in full; packed is then unchanged.
bool CNumberFormat::ParsePlainDuration(QStringView text, int& packed) const
{
    // Nine digits at most: the number is then exact as a double, as the
    // general scan makes it.
    const qsizetype size = text.size();
    if (size < 2 || size > 10)
        return false;
    const char16_t letter = text[size - 1].unicode();
    const char16_t lower = letter | 0x20;
    if (lower < u'a' || lower > u'z')
        return false;
    // Settings under which the general way reads such a text otherwise: a
    // sign that is no sign or a digit, a separator or estimate mark that is
    // this letter.
    const auto is = [letter](const QString& setting) { return setting.size() == 1 && setting[0] == letter; };
    if (m_minusSign.isEmpty() || (m_minusSign[0] >= u'0' && m_minusSign[0] <= u'9') ||
        m_estimatedMark.isEmpty() || is(m_estimatedMark) ||
        (!m_thousandSeparator.isEmpty() && m_thousandSeparator[0] == letter) ||
        (!m_decimalSeparator.isEmpty() && m_decimalSeparator[0] == letter))
        return false;
    int number = 0;
    for (qsizetype i = 0; i < size - 1; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        number = number * 10 + (c - u'0');
    }
    const int unit = UnitOfLetter(letter);
    if (unit == kUnrecognisedUnit || unit == DurationUnit::Percent)
        return false;
    // The added half makes the cast round to the nearest minute: "3d" with an 8-hour day gives
    // 1440.5, stored as 1440.
    const double minutes = double(number) * MinutesPerUnit(unit) + 0.5;
    if (minutes >= CPackedDuration::kMaxAmount + 1.0)
        return false;
    packed = CPackedDuration(static_cast<int>(minutes), unit, false).Packed();
    return true;
}

// On entry the low four bits of packed name the unit for a number without one; on success packed
// holds the whole result, and on failure it keeps its value. lagMode allows a sign and percent.
bool CNumberFormat::ParseDuration(QStringView text, int& packed, bool allowElapsed, bool lagMode,
                                  bool allowEstimated) const
{
    if (ParsePlainDuration(text, packed))
        return true;
    qsizetype pos = SkipBlanks(text, 0);
    bool negative = false;
    // The sign is set aside and applied to the rounded amount, so "-1.5d" and "1.5d" give the same
    // minutes apart from the sign.
    if (lagMode && pos < text.size()) {
        if (text[pos] == QLatin1Char('+')) {
            ++pos;
        } else if (text[pos] == QLatin1Char('-') || text.mid(pos).startsWith(m_minusSign)) {
            negative = true;
            ++pos;
        }
    }
    // The stored minutes must fit, not the typed number: under a project whose
    // day is shorter than a minute, more days than that fit.
    const SNumberScan number = ScanNumber(text, pos);
    // Negated so that NaN is refused along with negative numbers.
    if (!number.hasDigits || !(number.value >= 0))
        return false;

    QStringView rest = text.mid(number.end).trimmed();
    bool estimated = false;
    if (allowEstimated && rest.endsWith(m_estimatedMark)) {
        estimated = true;
        rest = rest.chopped(m_estimatedMark.size()).trimmed();
    }
    // A text that is a unit word as it stands is never read as a mark and a
    // unit: Norwegian "u" is weeks, not an elapsed mark, and French "heure"
    // is working hours although it ends in the mark "e".
    bool elapsedMark = false;
    // The unit of the text as it stands, when it was looked up already.
    int restUnit = kUnrecognisedUnit;
    bool restUnitKnown = false;
    if (allowElapsed && !rest.isEmpty()) {
        restUnit = ParseDurationUnit(rest);
        restUnitKnown = true;
    }
    if (restUnitKnown && restUnit == kUnrecognisedUnit) {
        if (m_markBeforeUnit) {
            // Tried from the longest mark down; otherwise a short mark that begins a longer one
            // would match and leave its remainder in front of the unit.
            for (int i = 2; i >= 0 && !elapsedMark; --i) {
                if (rest.startsWith(m_elapsedMarks[i], Qt::CaseInsensitive)) {
                    elapsedMark = true;
                    rest = rest.mid(m_elapsedMarks[i].size()).trimmed();
                }
            }
        }
        qsizetype markLength = 0;
        // Marks after the unit are the second choice where the language writes them in front, and
        // only where its quirks allow it.
        if (!elapsedMark && (!m_markBeforeUnit || DurationQuirksFor(m_language).readsMarkAfterUnit) &&
            IsElapsedMarkAfter(rest, markLength)) {
            elapsedMark = true;
            rest = rest.chopped(markLength).trimmed();
        }
    }

    int unit = packed & 0xF;
    // The earlier lookup holds only while no mark was cut off. When nothing is left, as after a
    // mark standing alone, the unit passed in applies and is made elapsed below.
    if (!rest.isEmpty())
        unit = restUnitKnown && !elapsedMark ? restUnit : ParseDurationUnit(rest);
    else if (!DurationUnit::IsValid(unit))
        unit = DurationUnit::Minutes;
    if (unit == kUnrecognisedUnit || (unit == DurationUnit::Percent && (!lagMode || elapsedMark)))
        return false;
    // The unit passed in may be elapsed already; a second offset would lead out of the unit codes.
    if (elapsedMark && !DurationUnit::IsElapsed(unit))
        unit += DurationUnit::ElapsedOffset;

    // The limit holds for the stored minutes, not the typed number.
    const double minutes = number.value * MinutesPerUnit(unit) + 0.5;
    // Checked before the cast, since converting a double beyond the range of int is undefined.
    if (minutes >= CPackedDuration::kMaxAmount + 1.0)
        return false;
    const int amount = static_cast<int>(minutes);
    packed = CPackedDuration(negative ? -amount : amount, unit, estimated).Packed();
    return true;
}

// Looks for an elapsed mark at the end, longest first, and sets markLength only when it finds one.
// Empty marks are skipped because every text ends with them.
bool CNumberFormat::IsElapsedMarkAfter(QStringView rest, qsizetype& markLength) const
{
    for (int i = 2; i >= 0; --i) {
        const QString& mark = m_elapsedMarks[i];
        // The longest mark needs a unit before it; the others may stand alone.
        const bool room = i == 2 ? rest.size() > mark.size() : rest.size() >= mark.size();
        if (!mark.isEmpty() && room && rest.endsWith(mark, Qt::CaseInsensitive)) {
            markLength = mark.size();
            return true;
        }
    }
    return false;
}

int CNumberFormat::ParseDurationText(QStringView text, int defaultPacked) const
{
    int packed = defaultPacked;
    if (ParseDuration(text, packed, true, true, true))
        return packed;
    // An unreadable text becomes zero minutes in the default's unit; the default's own amount is
    // not used.
    return CPackedDuration(0, defaultPacked & 0xF).Packed();
}

// Amounts are minutes whatever their unit, so they add directly, and the first unit is kept: 1 day
// of 480 minutes plus 2 hours is 600 minutes in days. The sum is formed as long long so that it
// cannot overflow before Saturate limits it.
int CNumberFormat::AddPackedDurations(int a, int b)
{
    const CPackedDuration first = CPackedDuration::FromPacked(a);
    const CPackedDuration second = CPackedDuration::FromPacked(b);
    return CPackedDuration(CPackedDuration::Saturate(static_cast<long long>(first.Amount()) + second.Amount()),
                           first.Unit(), first.IsEstimated() || second.IsEstimated())
        .Packed();
}

QString CNumberFormat::GetUnitWord(int unit, UnitWordForm form) const
{
    // An elapsed unit shares the word of its working counterpart; the offset must go before the
    // range check below.
    if (DurationUnit::IsElapsed(unit))
        unit -= DurationUnit::ElapsedOffset;
    if (unit < 0 || unit > DurationUnit::Months || UnitWordFormIndex(form) >= kUnitWordFormCount)
        return {};
    return m_unitWords[unit][UnitWordFormIndex(form)];
}

// Finds the unit that a word or its beginning names. Special words come before native and general
// ones, so a language can give a short text a meaning that the prefix search would not.
int CNumberFormat::ParseDurationUnit(QStringView text) const
{
    if (text.isEmpty())
        return kUnrecognisedUnit;
    if (text.startsWith(QLatin1Char('%')))
        return DurationUnit::Percent;
    for (const SSpecialUnitWord& special : SpecialUnitWordsFor(m_language))
        if (MatchesSpecialWord(text, special))
            return special.unit;
    if (const char16_t* const* native = NativeUnitWordsFor(m_language)) {
        for (int unit = 0; unit <= DurationUnit::Months; ++unit)
            if (QStringView(native[unit]).startsWith(text, Qt::CaseInsensitive))
                return unit;
    }
    // Abbreviations are accepted; the first unit in the order minute, hour,
    // day, week, month wins ("m" is minutes, "mo" months). Files hold a
    // duration a task: a word whose first letter differs, folded, is passed
    // over without the full comparison.
    const QChar first = text.front();
    // Half of a surrogate pair cannot be case-folded alone, so such texts skip the quick test and
    // get the full comparison.
    const bool plain = !first.isSurrogate();
    const char16_t folded = first.toCaseFolded().unicode();
    for (int unit = 0; unit <= DurationUnit::Months; ++unit)
        for (const QString& word : m_unitWords[unit]) {
            if (plain && (word.isEmpty() ||
                          (!word.front().isSurrogate() && word.front().toCaseFolded().unicode() != folded)))
                continue;
            if (word.startsWith(text, Qt::CaseInsensitive))
                return unit;
        }
    return kUnrecognisedUnit;
}
