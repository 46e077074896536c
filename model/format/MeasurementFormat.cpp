/*
 * Converts lengths between twips and text such as "2.5cm" through one table of unit texts and
 * factors. Writing divides by a unit's factor and reading multiplies by it, while FormatDouble and
 * ScanNumber handle the number with this format's separators. A number typed without a unit is
 * taken in the application locale's default unit, so "1" gives 1440 twips for a U.S. user and 57
 * for a metric one.
 */
#include "model/format/IntegerText.h"
#include "model/format/Locale.h"
#include "model/format/NumberFormat.h"

#include <climits>
#include <cmath>

namespace {

// Each unit's text written after the number, the twips in one of the unit,
// and the unit the text reads back as.
const struct {
    MeasurementUnit unit;
    const char* text;
    double twips;
    MeasurementUnit readsAs;
} kMeasurementUnits[] = {
    {MeasurementUnit::Points, "pt", 20.0, MeasurementUnit::Points},
    {MeasurementUnit::Centimetres, "cm", 1440.0 / 2.54, MeasurementUnit::Centimetres},
    {MeasurementUnit::Millimetres, "mm", 1440.0 / 25.4, MeasurementUnit::Millimetres},
    {MeasurementUnit::InchMark, "\"", 1440.0, MeasurementUnit::InchMark},
    {MeasurementUnit::Inches, "in", 1440.0, MeasurementUnit::InchMark},
};

// Default has no entry and would count as one twip, so callers replace it with
// DefaultMeasurementUnit first.
double TwipsPerUnit(MeasurementUnit unit)
{
    for (const auto& entry : kMeasurementUnits)
        if (entry.unit == unit)
            return entry.twips;
    return 1.0; // bare twips
}

QString UnitText(MeasurementUnit unit)
{
    for (const auto& entry : kMeasurementUnits)
        if (entry.unit == unit)
            return QLatin1String(entry.text);
    return {};
}

} // namespace

MeasurementUnit CNumberFormat::DefaultMeasurementUnit()
{
    return ApplicationLocale().MeasurementSystem() == UnitSystem::Metric ? MeasurementUnit::Millimetres
                                                                         : MeasurementUnit::InchMark;
}

QString CNumberFormat::FormatMeasurement(int twips, MeasurementUnit unit) const
{
    // Default stands before Twips in the enum, so this range test catches it together with values
    // that name no unit.
    if (unit < MeasurementUnit::Twips || unit > MeasurementUnit::Inches)
        unit = DefaultMeasurementUnit();
    return FormatDouble(twips / TwipsPerUnit(unit)) + UnitText(unit);
}

std::optional<MeasurementUnit> CNumberFormat::ParseUnitName(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return MeasurementUnit::Default;
    // Twips has no entry, so a number written in bare twips reads back in the default unit.
    for (const auto& entry : kMeasurementUnits)
        if (text.compare(QLatin1String(entry.text), Qt::CaseInsensitive) == 0)
            return entry.readsAs;
    return std::nullopt;
}

bool CNumberFormat::ParseMeasurementWithUnit(QStringView text, int& twips, MeasurementUnit& unit) const
{
    const SNumberScan number = ScanNumber(text, 0);
    // Written as a negated comparison so that NaN would fail as well as negative numbers.
    if (!number.hasDigits || !(number.value >= 0))
        return false;
    const std::optional<MeasurementUnit> typedUnit = ParseUnitName(text.mid(number.end));
    if (!typedUnit)
        return false;
    const MeasurementUnit unitOfNumber =
        *typedUnit == MeasurementUnit::Default ? DefaultMeasurementUnit() : *typedUnit;
    const double value = std::round(number.value * TwipsPerUnit(unitOfNumber));
    // Tested before the cast, which is undefined for a value outside int; infinity from an
    // overlong number stops here too.
    if (!(value <= INT_MAX))
        return false;
    twips = static_cast<int>(value);
    // The unit as typed, so Default tells the caller that the text named none.
    unit = *typedUnit;
    return true;
}

bool CNumberFormat::ParseMeasurement(QStringView text, int& twips) const
{
    MeasurementUnit unit = MeasurementUnit::Default;
    return ParseMeasurementWithUnit(text, twips, unit);
}
