/*
 * Covers percentages and measurements as text: formatting, parsing, exchange with a dialog field,
 * and stepping by a spin control. CDataExchange(false) loads a value into the field and
 * CDataExchange(true) saves it back, marking itself failed when the text is refused.
 * CRecordingUiServices keeps the message shown to the user, and CScopedApplicationLocale sets the
 * unit system that numbers without a unit are read in. Measurements are held in twips, 1440 to the
 * inch.
 */
#include "FormatTestSupport.h"

#include "model/format/NumberFormat.h"
#include "platform/DataExchange.h"
#include "platform/LocaleInfo.h"
#include "platform/UiServices.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The number is arbitrary; AddControl and the DDX calls just have to use the same one.
constexpr int kEdit = 1001;

TEST(PercentFormat, Formats)
{
    const CNumberFormat format;
    EXPECT_EQ(CNumberFormat::FormatPercentInt(50), QStringLiteral("50%"));
    EXPECT_EQ(CNumberFormat::FormatPercentInt(-5), QStringLiteral("-5%"));
    // Modes 0 and 1 write the fraction, 2 and 3 a whole percentage; 1 and 3 leave a full 100%
    // empty. Halves round away from zero, so 0.255 gives 26%, and -0.004 rounds to 0% without a
    // sign. The last row gives a percentage too large for a 32-bit int.
    const struct {
        double fraction;
        int mode;
        const char* text;
    } cases[] = {
        {0.5, 0, "0.5"}, {1, 1, ""},      {0.75, 1, "0.75"}, {0.255, 2, "26%"}, {1, 2, "100%"},
        {1, 3, ""},      {0.5, 3, "50%"}, {-0.004, 2, "0%"}, {-0.006, 2, "-1%"}, {1e12, 2, "100000000000000%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format.FormatPercent(c.fraction, c.mode), QLatin1String(c.text)) << c.fraction << " mode " << c.mode;
}

TEST(PercentFormat, ParsesWholePercentages)
{
    const CNumberFormat file;
    const CNumberFormat german = UserFormat(CFixedLocaleInfo::German());
    // Fractions round to a whole percentage, halves away from zero: 99.5 gives 100 and -2.5 gives
    // -3. The limit still holds for them, so 100.5 is refused at a maximum of 100. One percent
    // sign may follow the number, with blanks around it.
    const struct {
        const CNumberFormat& format;
        const char* text;
        int max;
        bool allowNegative;
        bool ok;
        int value;
    } cases[] = {
        {file, "50", 100, false, true, 50},      {file, " 50 % ", 100, false, true, 50},
        {file, "99.5", 100, false, true, 100},   {file, "-2.5", 100, true, true, -3},
        {german, "12,5 %", 100, false, true, 13}, {file, "%50", 100, false, false, 0},
        {file, "50%%", 100, false, false, 0},    {file, "-5", 100, false, false, 0},
        {file, "101", 100, false, false, 0},     {file, "100.5", 100, false, false, 0},
        {file, "abc", 100, false, false, 0},     {file, "", 100, false, false, 0},
        {file, "5x", 100, false, false, 0},      {file, "-9999999999", INT_MAX, true, false, 0},
    };
    for (const auto& c : cases) {
        // 777 appears in no row, so it proves that a refused text left the value unchanged.
        int value = 777;
        EXPECT_EQ(c.format.ParsePercentInt(QString::fromUtf8(c.text), value, c.max, c.allowNegative), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 777) << c.text;
    }
}

TEST(PercentFormat, ParsesFractions)
{
    const CNumberFormat format;
    // The percent sign decides the scale: 50% is 0.5, while 0.25 without a sign is taken as the
    // fraction itself. Zero and negative values are refused, and ParsePercentOrDefault then
    // answers 1.0, the full share.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"50%", true, 0.5}, {"0.25", true, 0.25}, {"150 %", true, 1.5}, {"0%", false, 0},
                 {"0", false, 0},    {"-0.5", false, 0},   {"abc", false, 0},    {"0.5x", false, 0}};
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_EQ(format.ParsePercentValue(QString::fromUtf8(c.text), value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -1) << c.text;
        EXPECT_DOUBLE_EQ(format.ParsePercentOrDefault(QString::fromUtf8(c.text)), c.ok ? c.value : 1.0) << c.text;
    }
}

TEST(PercentFormat, ExchangeAndStepping)
{
    const CNumberFormat format;
    CRecordingUiServices ui;
    CTextField edit;
    int value = 40;
    CDataExchange load(false);
    load.AddControl(kEdit, &edit);
    format.DDX_Percent(load, kEdit, value);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("40%"));

    for (const char* bad : {"abc", "150", "-5", ""}) {
        edit.SetWindowText(QLatin1String(bad));
        // Each attempt gets its own exchange, so a failure recorded for one text can't pass for
        // the failure of the next.
        CDataExchange save(true);
        save.AddControl(kEdit, &edit);
        format.DDX_Percent(save, kEdit, value);
        EXPECT_TRUE(save.Failed()) << bad;
        EXPECT_EQ(save.FailedId(), kEdit);
        EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Percentage"));
        EXPECT_EQ(value, 40);
    }
    edit.SetWindowText(QStringLiteral("75"));
    CDataExchange save(true);
    save.AddControl(kEdit, &edit);
    format.DDX_Percent(save, kEdit, value);
    EXPECT_FALSE(save.Failed());
    EXPECT_EQ(value, 75);

    edit.SetWindowText(QStringLiteral("98%"));
    // 98 + 5 would be 103, so the step ends at the limit of 100. Unreadable text further down
    // counts as 0 and steps to 1%.
    format.StepPercentEdit(edit, 5, 0, 100);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("100%"));
    format.StepPercentEdit(edit, -30, 0, 100);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("70%"));
    edit.SetWindowText(QStringLiteral("junk"));
    format.StepPercentEdit(edit, 1, 0, 100);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("1%"));
}

TEST(MeasurementFormat, FormatsAndParsesBack)
{
    using U = MeasurementUnit;
    // U::Default and the unknown unit 9 take their unit from the application locale; without this
    // scope the two 0.5" rows would depend on the machine.
    const CScopedApplicationLocale usLocale(UnitSystem::UnitedStates);
    const CNumberFormat file;
    const CNumberFormat german = UserFormat(CFixedLocaleInfo::German());
    // A point is 20 twips, so 200 are 10pt. 567 twips are 1.000125 cm, cut to 1.0001 by the four
    // digits of the file form; reading that back gives about 566.99, which rounds to 567 again.
    const struct {
        const CNumberFormat& format;
        int twips;
        MeasurementUnit unit;
        const char* text;
    } cases[] = {
        {file, 1440, U::InchMark, "1\""},
        {file, 1440, U::Inches, "1in"},
        {file, 200, U::Points, "10pt"},
        {file, 567, U::Centimetres, "1.0001cm"},
        {file, 1440, U::Millimetres, "25.4mm"},
        {file, 100, U::Twips, "100"},
        {file, 720, U::Default, "0.5\""},
        {file, 720, static_cast<MeasurementUnit>(9), "0.5\""}, // no such unit
        {file, 0, U::Centimetres, "0cm"},
        {german, 720, U::Centimetres, "1,27cm"},
        {german, 2880, U::Inches, "2in"},
    };
    for (const auto& c : cases) {
        const QString text = c.format.FormatMeasurement(c.twips, c.unit);
        EXPECT_EQ(text, QLatin1String(c.text)) << c.twips << " unit " << static_cast<int>(c.unit);
        int twips = -1;
        if (c.unit == U::Twips)
            continue; // bare twips read back in the default unit
        EXPECT_TRUE(c.format.ParseMeasurement(text, twips)) << c.text;
        EXPECT_EQ(twips, c.twips) << c.text;
    }
}

TEST(MeasurementFormat, ParsesUnitsAndRejectsBadText)
{
    const CNumberFormat format;
    constexpr UnitSystem us = UnitSystem::UnitedStates, metric = UnitSystem::Metric;
    // A number without a unit is inches in the US and millimetres in metric: 1 gives 1440 or 1440
    // / 25.4 = 56.7, rounded to 57. 9999999in is refused because its twips, over 14 billion, don't
    // fit an int.
    const struct {
        UnitSystem measurementSystem;
        const char* text;
        bool ok;
        int twips;
    } cases[] = {
        {us, "1 in", true, 1440},    {us, "10pt", true, 200},      {us, "2.54 CM", true, 1440},
        {us, "25.4mm ", true, 1440}, {us, "1\"", true, 1440},      {us, "1", true, 1440},
        {metric, "1", true, 57},     {metric, "1 in", true, 1440}, {us, "-1in", false, 0},
        {us, "1 ft", false, 0},      {us, "in", false, 0},         {us, "", false, 0},
        {us, "1 i n", false, 0},     {us, "9999999in", false, 0},
    };
    for (const auto& c : cases) {
        // The scope lasts for one row, since neighbouring rows may need different unit systems.
        const CScopedApplicationLocale locale(c.measurementSystem);
        int twips = -5;
        EXPECT_EQ(format.ParseMeasurement(QString::fromUtf8(c.text), twips), c.ok) << c.text;
        EXPECT_EQ(twips, c.ok ? c.twips : -5) << c.text;
    }
    EXPECT_EQ(CNumberFormat::ParseUnitName(u"  Pt "), MeasurementUnit::Points);
    // The typed name in maps to the inch mark, not to Inches, so a text entered as 1in may be
    // written back as 1".
    EXPECT_EQ(CNumberFormat::ParseUnitName(u"in"), MeasurementUnit::InchMark);
    EXPECT_EQ(CNumberFormat::ParseUnitName(u" "), MeasurementUnit::Default);
    // An unknown name gives no value at all, which keeps it apart from a blank one, which means
    // the default unit.
    EXPECT_EQ(CNumberFormat::ParseUnitName(u"yd"), std::nullopt);
}

TEST(MeasurementFormat, ExchangeAndStepping)
{
    const CScopedApplicationLocale usLocale(UnitSystem::UnitedStates);
    const CNumberFormat format;
    CRecordingUiServices ui;
    CTextField edit;
    // -1 stands for no measurement: it loads as an empty field, and a blank field saves as -1
    // without failing. Refused text is different, as it fails and leaves the value at 1440.
    int twips = -1;
    CDataExchange load(false);
    load.AddControl(kEdit, &edit);
    format.DDX_Measurement(load, kEdit, twips);
    EXPECT_TRUE(edit.GetWindowText().isEmpty());
    twips = 1440;
    format.DDX_Measurement(load, kEdit, twips);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("1\""));

    edit.SetWindowText(QStringLiteral("1 mile"));
    CDataExchange bad(true);
    bad.AddControl(kEdit, &edit);
    format.DDX_Measurement(bad, kEdit, twips);
    EXPECT_TRUE(bad.Failed());
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Measurement"));
    EXPECT_EQ(twips, 1440);

    edit.SetWindowText(QStringLiteral(" "));
    CDataExchange empty(true);
    empty.AddControl(kEdit, &edit);
    format.DDX_Measurement(empty, kEdit, twips);
    EXPECT_FALSE(empty.Failed());
    EXPECT_EQ(twips, -1);

    edit.SetWindowText(QStringLiteral("10pt"));
    // A step is 14 twips and the unit of the text is kept: 200 - 14 = 186 twips are 9.3pt. A
    // measurement doesn't step below zero.
    format.StepMeasurementEdit(edit, -1);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("9.3pt"));
    edit.SetWindowText(QStringLiteral("0mm"));
    format.StepMeasurementEdit(edit, -1);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("0mm"));
    edit.SetWindowText(QStringLiteral("1"));
    // 1440 + 100 * 14 = 2840 twips, or 1.9722 inches; the text had no unit, so it gets the default
    // one.
    format.StepMeasurementEdit(edit, 100);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("1.9722\""));
}

TEST(MeasurementFormat, PercentOrMeasurement)
{
    const CScopedApplicationLocale usLocale(UnitSystem::UnitedStates);
    const CNumberFormat format;
    CRecordingUiServices ui;
    CTextField edit;
    CDataExchange load(false);
    load.AddControl(kEdit, &edit);
    // One int carries both kinds: a negative value is a percentage with its sign turned, a
    // positive one is twips. So -50 shows as 50% and 1440 as 1".
    int value = -50;
    format.DDX_PercentOrMeasurement(load, kEdit, value);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("50%"));
    value = 1440;
    format.DDX_PercentOrMeasurement(load, kEdit, value);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("1\""));

    // The size of a number without a unit picks its kind: 50 passes as a percentage, while 150 is
    // too large for one and becomes 150 inches, 150 * 1440 = 216000 twips. With its sign written,
    // 150% can't be a measurement and is refused.
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"30%", true, -30},  {"1in", true, 1440},  {"50", true, -50}, {"150", true, 216000},
                 {"150%", false, 0}, {"bad", false, 0}, {"-1in", false, 0}};
    for (const auto& c : cases) {
        edit.SetWindowText(QLatin1String(c.text));
        CDataExchange save(true);
        save.AddControl(kEdit, &edit);
        value = 7;
        format.DDX_PercentOrMeasurement(save, kEdit, value);
        EXPECT_EQ(save.Failed(), !c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 7) << c.text;
        if (!c.ok) {
            EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Measurement or Percentage"));
        }
    }

    edit.SetWindowText(QStringLiteral("100%"));
    // The text decides what is stepped: a percentage stops at 100%, while 1in moves by 14 twips to
    // 1454 / 1440 = 1.0097 inches.
    format.StepPercentOrMeasurementEdit(edit, 1);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("100%"));
    edit.SetWindowText(QStringLiteral("1in"));
    format.StepPercentOrMeasurementEdit(edit, 1);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("1.0097\""));
}

} // namespace
