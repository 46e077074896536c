/*
 * Turns a date or a packed duration into field text, answering empty text itself only for
 * valueless input in the plain-or-empty style.
 */
#include "model/fields/FieldStyles.h"

#include "model/format/DateTimeFormat.h"
#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"

QString DateFieldText(const CDateTimeFormat& format, const COleDateTime& date, int style)
{
    // Tested before the style is mapped, since both plain styles become date style 2 below.
    if (style == FieldStyle::PlainOrEmpty && date.IsNull())
        return {};
    return format.FormatDateTime(date, FieldStyle::IsPlain(style) ? FieldStyle::PlainDate : style);
}

QString DurationFieldText(const CNumberFormat& format, int packed, int style)
{
    if (style == FieldStyle::PlainOrEmpty && !CPackedDuration::FromPacked(packed).HasAmount())
        return {};
    return format.FormatPackedDurationEx(packed, FieldStyle::OrZero(style));
}
