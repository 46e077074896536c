/*
 * Decodes the input as UTF-8 and feeds the text to the parsers of several CNumberFormat objects.
 * One is left as constructed, one loads its settings under each fuzz locale in turn, and one is
 * switched to a language picked by the first input byte. Parse results are mostly ignored; a trap
 * fires on a negative measurement or a predecessor entry that does not read back.
 */
#include "FuzzLocales.h"

#include "model/format/NumberFormat.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

const int kLanguages[] = {9, 7, 12, 10, 22, 16, 19, 6, 20, 29, 13, 25, 17, 18, 4};

void ParseEverything(const CNumberFormat& format, const QString& text)
{
    double number = 0;
    (void)format.ParseDoubleStrict(text, number);
    int percent = 0;
    (void)format.ParsePercentInt(text, percent, 100, true);
    (void)format.ParsePercentValue(text, number);
    int twips = 0;
    if (format.ParseMeasurement(text, twips) && twips < 0)
        __builtin_trap();
    bool yes = false;
    (void)format.ParseYesNo(text, yes);
    // The three low bits are the three flags, so 0 to 7 covers each combination: 5 sets the first
    // and third.
    for (int options = 0; options < 8; ++options) {
        // Reset on each pass, so no parse starts from the previous result.
        int packed = 2; // days by default
        if (format.ParseDuration(text, packed, options & 1, options & 2, options & 4)) {
            for (int style = DurationStyle::Letters; style <= DurationStyle::SpacedWords; ++style)
                (void)format.FormatPackedDurationEx(packed, style);
        }
    }
    QString path;
    int id = 0, type = 0, lag = 0;
    if (format.ParsePredecessorText(text, path, id, type, lag)) {
        // The program's own form of the entry reads back as the same link.
        QString path2;
        int id2 = 0, type2 = 0, lag2 = 0;
        const QString again = format.FormatPredecessorById(path, id, type, lag);
        // Only the ID and type are compared, not the path or lag.
        if (!format.ParsePredecessorText(again, path2, id2, type2, lag2) || id2 != id || type2 != type)
            __builtin_trap();
    }
}

} // namespace

// Numbers, percentages, measurements, durations, yes/no words and
// predecessor entries typed by the user or read from files.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CNumberFormat fileFormat;
    ParseEverything(fileFormat, text);
    for (CFixedLocaleInfo& locale : FuzzLocales()) {
        CScopedLocaleInfo scope(locale);
        CNumberFormat format;
        // Must run while the scope above is alive, since that scope supplies the locale being
        // loaded.
        format.LoadUserLocale();
        ParseEverything(format, text);
    }
    if (size > 0) {
        CNumberFormat format;
        // Byte 17 gives 17 % 15 = 2, so language 12. An empty input has no byte to choose with.
        format.SetLanguage(kLanguages[data[0] % std::size(kLanguages)]);
        ParseEverything(format, text.mid(1));
    }
    return 0;
}
