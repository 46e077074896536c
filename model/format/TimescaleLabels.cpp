// Labels of the time bands of charts.
#include "model/format/DateTimeFormat.h"

#include "model/format/DateTimeTemplates.h"
#include "model/format/TimescaleLabelMode.h"

namespace {

// The sample date of the label choices.
const COleDateTime::Parts& SampleParts()
{
    // Built once, on the first call, and then shared, so the dated samples of every unit show the
    // same moment.
    static const COleDateTime::Parts parts = [] {
        COleDateTime::Parts p;
        COleDateTime(2002, 1, 31, 13, 45, 0).GetParts(p);
        return p;
    }();
    return parts;
}

} // namespace

QString CDateTimeFormat::GetTimescaleLabelFormat(int unitKind, int index) const
{
    // The index counts the unit's dated templates from 0. It is not a label mode, which is higher
    // by FirstDated.
    return TimescaleLabelTemplate(unitKind, index, m_dateOrder);
}

QString CDateTimeFormat::FormatPeriodLabel(const COleDateTime& date, int number, int unitKind, int mode) const
{
    // The numbered modes are settled before the date is looked at, so a band without a date still
    // gets its number. A null or unreadable date matters from FirstDated on.
    if (mode <= TimescaleLabel::None)
        return {};
    if (mode == TimescaleLabel::Number)
        return QString::number(number);
    if (mode == TimescaleLabel::LetterNumber)
        return GetTimescaleUnitName(unitKind, true) + QString::number(number);
    if (mode == TimescaleLabel::NameNumber)
        return GetTimescaleUnitName(unitKind, false) + QLatin1Char(' ') + QString::number(number);
    if (date.IsNull())
        return m_missingDateText;
    COleDateTime::Parts parts;
    if (!date.GetParts(parts))
        return QStringLiteral("invalid");
    // Mode 4 takes template 0 of the unit, mode 6 template 2.
    return FormatWithTemplate(
        TimescaleLabelTemplate(unitKind, mode - TimescaleLabel::FirstDated, m_dateOrder), parts, false);
}

QString CDateTimeFormat::FormatPeriodRangeLabel(const COleDateTime& first, const COleDateTime& last,
                                                int firstNumber, int lastNumber, int unitKind, int mode) const
{
    const QString from = FormatPeriodLabel(first, firstNumber, unitKind, mode);
    const QString to = FormatPeriodLabel(last, lastNumber, unitKind, mode);
    // The ends are compared as finished texts, not as dates or numbers, so two dates that read
    // alike under the template give one label. Weeks 3 to 5 in the letter mode give "W3 - W5",
    // weeks 3 to 3 just "W3". Without labels both texts are empty and so is the result, with no
    // stray dash.
    return from == to ? from : from + QStringLiteral(" - ") + to;
}

void CDateTimeFormat::GetNumberingSamples(QStringList& list, int unitKind) const
{
    const QString letter = GetTimescaleUnitName(unitKind, true);
    const QString name = GetTimescaleUnitName(unitKind, false);
    // The entries follow the order of the label modes, 0 to 3 here and the dated ones from 4 on,
    // so a position in the list is a mode. This holds when the list comes in empty, because the
    // entries are appended. Inserting or reordering one would shift the choices against the stored
    // modes.
    list << QStringLiteral("None") << QStringLiteral("1, 2, 3 ...")
         << letter + QStringLiteral("1, ") + letter + QStringLiteral("2, ") + letter +
                QStringLiteral("3, ...")
         << name + QStringLiteral(" 1, ") + name + QStringLiteral(" 2, ...");
    for (int i = 0; i < TimescaleLabelCount(unitKind); ++i)
        list << FormatWithTemplate(TimescaleLabelTemplate(unitKind, i, m_dateOrder), SampleParts(), false);
}
