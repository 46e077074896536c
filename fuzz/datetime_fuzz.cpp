#include "FuzzLocales.h"

#include "model/format/DateTimeFormat.h"
#include "model/format/IsoDateTime.h"

#include <QString>

#include <cstddef>
#include <cstdint>

// Dates and times typed by the user or read from files, in every fixed locale:
// a parse either fails with a null date or gives a valid date that formats.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (CFixedLocaleInfo& locale : FuzzLocales()) {
        CScopedLocaleInfo scope(locale);
        CDateTimeFormat format;
        format.LoadFromLocale(0, true);
        COleDateTime result;
        if (format.ParseDateTime(text, result, COleDateTime(2004, 3, 7, 8, 0, 0))) {
            if (!result.IsNull() && !result.IsValid())
                __builtin_trap();
            for (int code = 0; code <= 72; ++code)
                (void)format.FormatDateTime(result, code);
        } else if (!result.IsNull()) {
            __builtin_trap();
        }
        (void)format.ParseTimeText(text, result);
    }
    COleDateTime iso;
    (void)ParseIsoDateTime(text, iso);
    return 0;
}
