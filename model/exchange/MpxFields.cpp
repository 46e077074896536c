/*
 * Converts between the program's task field ids and MPX field numbers through one table indexed by
 * id: one direction indexes it, the other searches it. It also builds the default columns of an
 * export, reads the number that opens a record, and turns a character-set word or a language into
 * an encoding name of the sort CImportSource::SetEncoding takes. These helpers keep no state of
 * their own, but the normal columns depend on the kinds in the field table. A field, number or
 * word that is not known gives -1, FieldId::Unknown or an empty name, while a language that is not
 * listed falls back to windows-1252.
 */
#include "model/exchange/MpxFields.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldStyles.h"
#include "model/project/ProjectLocale.h"
#include "platform/LocaleInfo.h"

#include <algorithm>
#include <array>
#include <climits>
#include <iterator>

namespace {

// The MPX number of each field id 0 to 113, in id order.
constexpr std::array<int, 114> kMpxNumbers = {
    20,  21,  22,  24,  23,  30,  31,  32,  35,  34, 33, 86,  85,  87,  1,   14,  2,   91,  68,
    82,  92,  93,  94,  90,  81,  95,  96,  41,  42, 40, 45,  43,  44,  25,  80,  50,  51,  52,
    53,  54,  55,  58,  59,  56,  57,  66,  67,  70, 71, 72,  73,  4,   60,  61,  5,   62,  63,
    6,   64,  65,  7,   126, 127, 8,   128, 129, 9,  10, 11,  12,  13,  83,  110, 111, 112, 113,
    114, 115, 116, 117, 118, 119, 84,  88,  97,  3,  98, 140, 141, 142, 143, 144, 120, 125, 0,
    74,  75,  121, 122, 151, 150, 152, 99,  46,  47, 48, 36,  37,  38,  123, 135, 136, 15,  16};

// Columns of the flattened export, in their order.
constexpr int kFlattenedColumns[] = {FieldId::Id,
                                     FieldId::UniqueId,
                                     FieldId::Name,
                                     FieldId::Duration,
                                     FieldId::Fixed,
                                     FieldId::OutlineLevel,
                                     FieldId::BaselineDuration,
                                     FieldId::Predecessors,
                                     FieldId::Start,
                                     FieldId::Finish,
                                     FieldId::EarlyStart,
                                     FieldId::EarlyFinish,
                                     FieldId::LateStart,
                                     FieldId::LateFinish,
                                     FieldId::FreeSlack,
                                     FieldId::TotalSlack,
                                     FieldId::Delay,
                                     FieldId::PercentComplete,
                                     FieldId::ActualStart,
                                     FieldId::ActualFinish,
                                     FieldId::BaselineStart,
                                     FieldId::BaselineFinish,
                                     FieldId::ConstraintType,
                                     FieldId::ConstraintDate,
                                     FieldId::Stop,
                                     FieldId::ResumeNoEarlierThan,
                                     FieldId::Created,
                                     FieldId::Work,
                                     FieldId::BaselineWork,
                                     FieldId::ActualWork,
                                     FieldId::Cost,
                                     FieldId::FixedCost,
                                     FieldId::BaselineCost,
                                     FieldId::ActualCost,
                                     FieldId::RemainingCost,
                                     FieldId::Vok,
                                     FieldId::Priority,
                                     FieldId::Milestone,
                                     FieldId::Summary,
                                     FieldId::Rollup,
                                     FieldId::Text1,
                                     FieldId::Text2,
                                     FieldId::Text3,
                                     FieldId::Text4,
                                     FieldId::Text5,
                                     FieldId::Text6,
                                     FieldId::Text7,
                                     FieldId::Text8,
                                     FieldId::Text9,
                                     FieldId::Text10,
                                     FieldId::Cost1,
                                     FieldId::Cost2,
                                     FieldId::Cost3,
                                     FieldId::Duration1,
                                     FieldId::Duration2,
                                     FieldId::Duration3,
                                     FieldId::Flag1,
                                     FieldId::Flag2,
                                     FieldId::Flag3,
                                     FieldId::Flag4,
                                     FieldId::Flag5,
                                     FieldId::Flag6,
                                     FieldId::Flag7,
                                     FieldId::Flag8,
                                     FieldId::Flag9,
                                     FieldId::Flag10,
                                     FieldId::Marked,
                                     FieldId::Number1,
                                     FieldId::Number2,
                                     FieldId::Number3,
                                     FieldId::Number4,
                                     FieldId::Number5,
                                     FieldId::Subproject};

// The first columns of the normal export: the rest follow in id order.
constexpr int kLeadingColumns[] = {
    FieldId::Id,       FieldId::UniqueId, FieldId::Name,           FieldId::ResourceNames,
    FieldId::Duration, FieldId::Work,     FieldId::ConstraintDate, FieldId::ConstraintType};

// Keeps MpxDefaultColumns from adding a leading column a second time when it goes through the ids.
bool IsLeading(int field)
{
    return std::find(std::begin(kLeadingColumns), std::end(kLeadingColumns), field) !=
           std::end(kLeadingColumns);
}

// The style of a column that follows the leading ones, chosen by the kind of its field. The
// leading columns do not pass through here; MpxDefaultColumns sets theirs itself.
int NormalColumnFormat(int field)
{
    // An empty remaining duration says nothing of what is left of a task
    // (other planners take it as none): it is written for every task, as
    // the duration is.
    if (field == FieldId::RemainingDuration)
        return FieldStyle::Plain;
    switch (GetFieldTable().GetFieldType(field)) {
    case FieldKind::Date:
    case FieldKind::Duration:
    case FieldKind::Work:
        return FieldStyle::PlainOrEmpty;
    default:
        return FieldStyle::Plain;
    }
}

} // namespace

// The table's index is the field id, so its order must not change. Id 85 gives 3 and id 29 gives
// 40; id 114, a negative id and FieldId::Unknown all give -1. A result of 0 is a real number (id
// 94 has it), so callers must test for -1 and not for zero.
int MpxFieldNumber(int field)
{
    return field >= 0 && field < static_cast<int>(kMpxNumbers.size())
               ? kMpxNumbers[static_cast<size_t>(field)]
               : -1;
}

int FieldOfMpxNumber(int number)
{
    const auto found = std::find(kMpxNumbers.begin(), kMpxNumbers.end(), number);
    // The distance from the start of the table is the field id itself: 40 is found at index 29,
    // the id of the duration.
    return found == kMpxNumbers.end() ? FieldId::Unknown : static_cast<int>(found - kMpxNumbers.begin());
}

CTextFieldList MpxDefaultColumns(bool flattened)
{
    CTextFieldList columns;
    if (flattened) {
        // The flattened list is taken as it stands, in its own order and with one style
        // throughout; neither the field kinds nor NormalColumnFormat play a part.
        for (int field : kFlattenedColumns)
            columns.push_back({field, FieldStyle::Plain, {}, false});
        return columns;
    }
    for (int field : kLeadingColumns) {
        // Styles are set by hand here, since Duration must stay Plain although NormalColumnFormat
        // gives fields of the duration kind PlainOrEmpty. A column added to kLeadingColumns is
        // Plain unless it is named in this test.
        const bool plainOrEmpty = field == FieldId::Work || field == FieldId::ConstraintDate;
        columns.push_back({field, plainOrEmpty ? FieldStyle::PlainOrEmpty : FieldStyle::Plain, {}, false});
    }
    // "Fixed" holds no value of its own: it carries the task type.
    for (int field = FieldRange::FirstTask; field <= FieldRange::PageConnector; ++field)
        if ((GetFieldTable().GetFieldType(field) != FieldKind::None || field == FieldId::Fixed) &&
            !IsLeading(field) && field != FieldId::ResumeNoEarlierThan)
            columns.push_back({field, NormalColumnFormat(field), {}, false});
    return columns;
}

int MpxRecordNumber(QStringView line)
{
    qsizetype i = 0;
    // Only spaces and tabs are skipped; any other character before the number makes the result 0.
    while (i < line.size() && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == QLatin1Char('-') || line[i] == QLatin1Char('+')))
        negative = line[i++] == QLatin1Char('-');
    long long number = 0;
    // Stops at the first character that is not an ASCII digit, such as the separator, so "70;1"
    // gives 70. The value is held at INT_MAX after each digit: ten times that plus 9 still fits a
    // long long, so a digit string of any length cannot overflow, and the negated value fits an
    // int too.
    for (; i < line.size() && line[i] >= QLatin1Char('0') && line[i] <= QLatin1Char('9'); ++i)
        number = std::min<long long>(number * 10 + (line[i].unicode() - u'0'), INT_MAX);
    return static_cast<int>(negative ? -number : number);
}

QByteArray MpxAnsiEncoding(int language)
{
    // The language alone decides, so Chinese always gives Big5 here; GBK is reached only through
    // the code page number 936 in MpxEncodingOfCharacterSet.
    switch (language) {
    case Lang::Chinese:
        return "Big5";
    case Lang::Hebrew:
        return "windows-1255";
    case Lang::Japanese:
        return "Shift_JIS";
    case Lang::Korean:
        return "windows-949";
    case Lang::Russian:
        return "windows-1251";
    case Lang::Czech:
    case Lang::Hungarian:
    case Lang::Polish:
        return "windows-1250";
    case Lang::Greek:
        return "windows-1253";
    case Lang::Turkish:
        return "windows-1254";
    default:
        return "windows-1252";
    }
}

// Tries the words first and then a code page number, ignoring case and surrounding blanks. An
// empty result means the word was not understood. Callers should check for it before passing it
// on, since CImportSource::SetEncoding accepts an empty name and then reads UTF-8 with Latin-1 as
// the fallback.
QByteArray MpxEncodingOfCharacterSet(const QString& word, int language)
{
    const QString set = word.trimmed().toUpper();
    // A header without a word counts as "ANSI"; this is the only case in which the language
    // matters.
    if (set.isEmpty() || set == QLatin1String("ANSI"))
        return MpxAnsiEncoding(language);
    if (set == QLatin1String("DOS") || set == QLatin1String("OEM"))
        return "IBM850";
    if (set == QLatin1String("MAC"))
        return "macintosh";
    // 65001 has to be matched here as text: the switch on page numbers below has no case for it
    // and would return an empty name.
    if (set == QLatin1String("UTF-8") || set == QLatin1String("UTF8") || set == QLatin1String("65001"))
        return "UTF-8";
    bool number = false;
    // The whole word must be a number: "1252" passes, "CP1252" does not and ends with an empty
    // name.
    const int page = set.toInt(&number);
    if (!number)
        return {};
    switch (page) {
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 437:
    case 850:
    case 852:
    case 866:
        // The name is built from the number, so 852 gives "IBM852".
        return "IBM" + QByteArray::number(page);
    default:
        // Covers 874 and the run from 1250 to 1258, so 1251 gives "windows-1251" and 1259 gives an
        // empty name.
        if (page == 874 || (page >= 1250 && page <= 1258))
            return "windows-" + QByteArray::number(page);
        return {};
    }
}
