#pragma once

#include "platform/OleDateTime.h"

#include <QString>

class CDateTimeFormat;
class CNumberFormat;

// Style codes of field texts beside each kind's own numbered styles: the
// plain form of a field, and the plain form in which an empty value shows
// as empty text. A null start date is "NA" in the plain form and "" in the
// plain-or-empty form; a set one is date style 2 in both.
namespace FieldStyle {
constexpr int PlainOrEmpty = 1062;
constexpr int Plain = 1063;
constexpr int PlainDate = 2; // the date style both plain forms take

constexpr bool IsPlain(int style)
{
    return style == Plain || style == PlainOrEmpty;
}
// A style of kinds whose plain form is their style 0.
constexpr int OrZero(int style)
{
    return IsPlain(style) ? 0 : style;
}
} // namespace FieldStyle

// The texts of the kinds whose plain-or-empty form leaves a value out: a
// null date, a duration or work value without amount.
QString DateFieldText(const CDateTimeFormat& format, const COleDateTime& date, int style);
QString DurationFieldText(const CNumberFormat& format, int packed, int style);
