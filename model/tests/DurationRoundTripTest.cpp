/*
 * Checks that writing a duration as text and parsing it again are inverse steps, over a grid of
 * languages, units, counts, styles and estimate flags. CPackedDuration folds minutes, unit and
 * flag into one int, CNumberFormat writes that int as text, and the same formatter parses the
 * text, so both directions share one language setting.
 */
#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "platform/LocaleInfo.h"

#include <gtest/gtest.h>

namespace {

const int kLanguages[] = {Lang::English, Lang::German,  Lang::French,    Lang::Spanish, Lang::Portuguese,
                          Lang::Italian, Lang::Dutch,   Lang::Danish,    Lang::Norwegian, Lang::Swedish,
                          Lang::Hebrew,  Lang::Russian, Lang::Japanese,  Lang::Korean,  Lang::Chinese};

// Whatever the program writes in any language, style and unit reads back as
// the same packed value.
TEST(DurationRoundTrip, EveryLanguageUnitStyleAndEstimate)
{
    for (const int language : kLanguages) {
        CNumberFormat format;
        format.SetLanguage(language);
        // A failure here ends the whole test, since the texts that follow would be in the wrong
        // language.
        ASSERT_EQ(format.Language(), language);
        for (int unit = 0; unit < DurationUnit::Count; ++unit) {
            for (const int count : {1, 2, 3, 1500}) {
                const int amount = static_cast<int>(count * format.MinutesPerUnit(unit));
                for (int style = DurationStyle::Letters; style <= DurationStyle::SpacedWords; ++style) {
                    for (const bool estimated : {false, true}) {
                        const int packed = CPackedDuration(amount, unit, estimated).Packed();
                        const QString text = format.FormatPackedDurationEx(packed, style);
                        // Starts as the plain minutes unit and is overwritten by the parse, so the
                        // comparison below covers amount, unit and estimate flag in one go.
                        int parsed = DurationUnit::Minutes;
                        EXPECT_TRUE(format.ParseDuration(text, parsed, true, true, true))
                            << "language " << language << " text " << qPrintable(text);
                        EXPECT_EQ(parsed, packed) << "language " << language << " unit " << unit << " style "
                                                  << style << " text " << qPrintable(text);
                    }
                }
            }
        }
    }
}

} // namespace
