// The edit-control side of CNumberFormat: reading values from edit windows,
// dialog data exchange and spin stepping. A spin on a text that does not read
// as a value starts from zero.
#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "platform/DataExchange.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The sum is clamped while still 64-bit, so callers can add a step to a value near INT_MAX without
// overflow. The cast is exact because both bounds are ints.
int ClampToInt(long long value, int min, int max)
{
    const long long low = min;
    // std::clamp needs ordered bounds, so an inverted range collapses to min: with min 10 and max
    // 5 the result is 10.
    const long long high = std::max(min, max);
    return static_cast<int>(std::clamp(value, low, high));
}

} // namespace

bool CNumberFormat::ReadDoubleFromWindow(const CTextWindow& window, double& out) const
{
    return ParseDoubleStrict(ReadWindowText(window), out);
}

void CNumberFormat::StepDoubleEdit(CTextWindow& window, int delta, double min, double max) const
{
    double value = 0;
    ReadDoubleFromWindow(window, value);
    window.SetWindowText(FormatDouble(std::clamp(value + delta, min, std::max(min, max))));
}

bool CNumberFormat::ReadPercentFromWindow(const CTextWindow& window, int& out, int max, bool allowNegative) const
{
    return ParsePercentInt(ReadWindowText(window), out, max, allowNegative);
}

// Writes the value when m_bSaveAndValidate is false, otherwise reads it back. The text must round
// to a whole percent from 0 to 100; on failure value keeps its old content and the control is
// reported.
void CNumberFormat::DDX_Percent(CDataExchange& dx, int id, int& value) const
{
    CTextWindow* window = dx.Control(id);
    if (!window)
        return;
    if (!dx.m_bSaveAndValidate)
        window->SetWindowText(FormatPercentInt(value));
    else if (!ReadPercentFromWindow(*window, value, 100, false))
        dx.Fail(id, StringId::InvalidPercentage, CDataExchange::MessageIcon::Warning);
}

void CNumberFormat::StepPercentEdit(CTextWindow& window, int delta, int min, int max) const
{
    int value = 0;
    // Reads with the widest limits and clamps only the stepped result: a typed 250 with delta -1
    // and max 100 becomes 249, then 100, rather than starting again from zero.
    ReadPercentFromWindow(window, value, INT_MAX, true);
    window.SetWindowText(FormatPercentInt(ClampToInt(static_cast<long long>(value) + delta, min, max)));
}

bool CNumberFormat::ReadMeasurementFromWindow(const CTextWindow& window, int& twips) const
{
    return ParseMeasurement(ReadWindowText(window), twips);
}

void CNumberFormat::DDX_Measurement(CDataExchange& dx, int id, int& twips) const
{
    CTextWindow* window = dx.Control(id);
    if (!window)
        return;
    // -1 means no measurement: it is written as an empty text, and a blank text is turned back
    // into -1 before the parser sees it, so blank is not reported as invalid.
    if (!dx.m_bSaveAndValidate)
        window->SetWindowText(twips == -1 ? QString() : FormatMeasurement(twips, MeasurementUnit::Default));
    else if (ReadWindowText(*window).trimmed().isEmpty())
        twips = -1;
    else if (!ReadMeasurementFromWindow(*window, twips))
        dx.Fail(id, StringId::InvalidMeasurement, CDataExchange::MessageIcon::Warning);
}

void CNumberFormat::StepMeasurementEdit(CTextWindow& window, int delta) const
{
    int twips = 0;
    MeasurementUnit unit = MeasurementUnit::Default;
    ParseMeasurementWithUnit(ReadWindowText(window), twips, unit);
    // One step is 14 twips and the result never drops below 0: 100 twips with delta -10 gives -40,
    // hence 0. The product is formed in 64 bits.
    const int stepped = ClampToInt(static_cast<long long>(twips) + 14LL * delta, 0, INT_MAX);
    window.SetWindowText(FormatMeasurement(stepped, unit));
}

// One int carries both kinds of value: a negative one is a percentage, any other a length in
// twips. So -50 is shown as "50%" and 50 as a measurement.
void CNumberFormat::DDX_PercentOrMeasurement(CDataExchange& dx, int id, int& value) const
{
    CTextWindow* window = dx.Control(id);
    if (!window)
        return;
    if (!dx.m_bSaveAndValidate) {
        // Widened before negation, because -INT_MIN does not fit an int.
        window->SetWindowText(value < 0 ? QString::number(-static_cast<long long>(value)) + QLatin1Char('%')
                                        : FormatMeasurement(value, MeasurementUnit::Default));
        return;
    }
    const QString text = ReadWindowText(*window);
    int percent = 0;
    // Percent is tried first and its sign is optional, so a bare "50" is stored as -50. A bare
    // "150" exceeds the limit of 100 and goes on to the measurement parser.
    if (ParsePercentInt(text, percent, 100, false))
        value = -percent;
    else if (!ParseMeasurement(text, value))
        dx.Fail(id, StringId::InvalidMeasurementOrPercentage, CDataExchange::MessageIcon::Warning);
}

void CNumberFormat::StepPercentOrMeasurementEdit(CTextWindow& window, int delta) const
{
    int percent = 0;
    // Chooses the kind by the same percent test as DDX_PercentOrMeasurement, so a text steps as
    // the kind it would be saved as. 98% with delta 5 stops at 100%.
    if (ReadPercentFromWindow(window, percent, 100, false))
        window.SetWindowText(FormatPercentInt(ClampToInt(static_cast<long long>(percent) + delta, 0, 100)));
    else
        StepMeasurementEdit(window, delta);
}

// A blank text is a failure and does not yield defaultPacked. The result goes through a local, so
// packed changes only on success; StepDurationEdit relies on this to keep its starting value.
bool CNumberFormat::ReadDurationFromWindow(const CTextWindow& window, int& packed, int defaultPacked,
                                           bool allowElapsed, bool lagMode, bool allowEstimated) const
{
    const QString text = ReadWindowText(window);
    if (text.trimmed().isEmpty())
        return false;
    int value = defaultPacked;
    if (!ParseDuration(text, value, allowElapsed, lagMode, allowEstimated))
        return false;
    packed = value;
    return true;
}

void CNumberFormat::DDX_Duration(CDataExchange& dx, int id, int& packed, int defaultPacked, bool allowElapsed,
                                 bool lagMode, bool allowEstimated) const
{
    CTextWindow* window = dx.Control(id);
    if (!window)
        return;
    if (!dx.m_bSaveAndValidate)
        window->SetWindowText(FormatPackedDurationEx(packed, DurationStyle::Letters));
    else if (!ReadDurationFromWindow(*window, packed, defaultPacked, allowElapsed, lagMode, allowEstimated))
        dx.Fail(id, StringId::InvalidDuration, CDataExchange::MessageIcon::Warning);
}

void CNumberFormat::StepDurationEdit(CTextWindow& window, int delta, int defaultPacked, bool allowElapsed,
                                     bool lagMode, bool allowEstimated) const
{
    // Starting point for an unreadable text: amount 0 in the default's unit. The constructor turns
    // a unit code outside 0-10 into minutes.
    int packed = CPackedDuration(0, defaultPacked & 0xF).Packed();
    ReadDurationFromWindow(window, packed, defaultPacked, allowElapsed, lagMode, allowEstimated);
    const CPackedDuration duration = CPackedDuration::FromPacked(packed);
    // Rounded half away from zero, and kept in range before it becomes an int.
    const double limit = CPackedDuration::kMaxAmount;
    // Amounts are minutes, so a step of one unit is scaled first: with 480 minutes to a day, 2
    // days (960) and delta 1 give 1440, shown as 3 days.
    double amount = std::clamp(duration.Amount() + std::round(delta * MinutesPerUnit(duration.Unit())), -limit, limit);
    // Only a lag may go below zero; a plain duration stops at 0.
    if (!lagMode && amount < 0)
        amount = 0;
    const CPackedDuration stepped(static_cast<int>(amount), duration.Unit(), duration.IsEstimated());
    window.SetWindowText(FormatPackedDurationEx(stepped.Packed(), DurationStyle::Letters));
}

bool CNumberFormat::ReadYesNoFromWindow(const CTextWindow& window, bool& out) const
{
    return ParseYesNo(ReadWindowText(window), out);
}

// The new text is always in the capitalised style, whatever the case of the old one.
void CNumberFormat::ToggleYesNoWindowText(CTextWindow& window) const
{
    bool value = false;
    ReadYesNoFromWindow(window, value);
    window.SetWindowText(FormatYesNo(!value, YesNoStyle::Capitalised));
}
