#include "model/format/IntegerText.h"
#include "model/format/Locale.h"
#include "model/format/NumberFormat.h"

#include <climits>
#include <cmath>

namespace {

// Measurement units by code: the text written after the number, the twips in
// one of the unit, and the code the text reads back as.
const struct {
    int unit;
    const char* text;
    double twips;
    int readsAs;
} kMeasurementUnits[] = {
    {2, "pt", 20.0, 2},
    {3, "cm", 1440.0 / 2.54, 3},
    {4, "mm", 1440.0 / 25.4, 4},
    {5, "\"", 1440.0, 5},
    {6, "in", 1440.0, 5},
};

double TwipsPerUnit(int unit)
{
    for (const auto& entry : kMeasurementUnits)
        if (entry.unit == unit)
            return entry.twips;
    return 1.0; // bare twips
}

QString UnitText(int unit)
{
    for (const auto& entry : kMeasurementUnits)
        if (entry.unit == unit)
            return QLatin1String(entry.text);
    return {};
}

} // namespace

int CNumberFormat::DefaultMeasurementUnit()
{
    return ApplicationLocale().MeasurementSystem() == UnitSystem::Metric ? 4 : 5;
}

QString CNumberFormat::FormatMeasurement(int twips, int unit) const
{
    if (unit < 1 || unit > 6)
        unit = DefaultMeasurementUnit();
    return FormatDouble(twips / TwipsPerUnit(unit)) + UnitText(unit);
}

int CNumberFormat::ParseUnitName(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return 0;
    for (const auto& entry : kMeasurementUnits)
        if (text.compare(QLatin1String(entry.text), Qt::CaseInsensitive) == 0)
            return entry.readsAs;
    return -1;
}

bool CNumberFormat::ParseMeasurementWithUnit(QStringView text, int& twips, int& unit) const
{
    const SNumberScan number = ScanNumber(text, 0);
    if (!number.hasDigits || !(number.value >= 0))
        return false;
    const int typedUnit = ParseUnitName(text.mid(number.end));
    if (typedUnit < 0)
        return false;
    const int unitOfNumber = typedUnit == 0 ? DefaultMeasurementUnit() : typedUnit;
    const double value = std::round(number.value * TwipsPerUnit(unitOfNumber));
    if (!(value <= INT_MAX))
        return false;
    twips = static_cast<int>(value);
    unit = typedUnit;
    return true;
}

bool CNumberFormat::ParseMeasurement(QStringView text, int& twips) const
{
    int unit = 0;
    return ParseMeasurementWithUnit(text, twips, unit);
}
