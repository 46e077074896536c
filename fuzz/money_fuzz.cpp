#include "FuzzLocales.h"

#include "model/format/Colors.h"
#include "model/format/CurrencyFormat.h"

#include <QString>

#include <cstddef>
#include <cstdint>

// Money typed by the user, in every fixed locale with both separator kinds,
// and colour texts from files: whatever parses formats and reads back equal.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (CFixedLocaleInfo& locale : FuzzLocales()) {
        CScopedLocaleInfo scope(locale);
        for (bool numberSeparators : {false, true}) {
            CCurrencyFormat format;
            format.LoadFromLocale(numberSeparators);
            COleCurrency value;
            if (!format.ParseMoney(text, value))
                continue;
            COleCurrency again;
            if (!format.ParseMoney(format.FormatMoney(value), again))
                __builtin_trap();
            // The text shows only the format's decimals; the rest is rounding.
            if (format.ParseMoney(format.FormatMoney(again), value) && value != again)
                __builtin_trap();
        }
    }
    ColorRef color = 0;
    if (ParseColorText(text, color)) {
        ColorRef again = 0;
        if (!ParseColorText(ColorToText(color), again) || again != color)
            __builtin_trap();
    }
    return 0;
}
