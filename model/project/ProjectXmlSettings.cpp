// The settings of the project element (its attributes) and <summary>.
#include "model/fields/FieldIds.h"
#include "model/project/ProjectXml.h"

#include "model/fields/XmlFieldNames.h"
#include "model/format/CurrencyFormat.h"
#include "model/format/PackedDuration.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <QStringList>

#include <climits>
#include <cmath>

namespace {

// The default units, index = unit code 0-4.
constexpr QStringView kUnitWords[] = {u"mins", u"hours", u"days", u"weeks", u"months"};

// The duration conversion: an attribute, the setting's getter and setter.
struct SConversion
{
    // The attribute name also appears in warnings. A setter on the project returns false for a
    // value it refuses, and the one on the number format takes what the project ended up with.
    QStringView name;
    float (CScheduleSettings::*get)() const;
    bool (CProjectData::*set)(double);
    bool (CNumberFormat::*setOnFormat)(double);
};

// Writing and reading both run through this table, so a conversion added here is saved, loaded and
// handed to the number formats without further code.
const SConversion kConversions[] = {
    {u"HoursPerDay", &CScheduleSettings::HoursPerDay, &CProjectData::SetHoursPerDay, &CNumberFormat::SetHoursPerDay},
    {u"HoursPerWeek", &CScheduleSettings::HoursPerWeek, &CProjectData::SetHoursPerWeek,
     &CNumberFormat::SetHoursPerWeek},
    {u"DaysPerMonth", &CScheduleSettings::DaysPerMonth, &CProjectData::SetDaysPerMonth,
     &CNumberFormat::SetDaysPerMonth},
};

// How a summary value is stored; dates say which default time of day a date
// without one takes. Variances may be negative, other durations not.
enum class SummaryKind { Text, Work, Duration, Variance, Cost, Percent, StartDate, FinishDate };

struct SSummaryValue
{
    // The field id serves twice: XmlFieldName turns it into the attribute's name, and the
    // summary's getters and setters take it as the value's key. The kind has to fit the field,
    // since it selects the getter and setter.
    int field;
    SummaryKind kind;
};

// In the order written.
constexpr SSummaryValue kSummaryValues[] = {
    {240, SummaryKind::Text},       {241, SummaryKind::Text},       {242, SummaryKind::Text},
    {243, SummaryKind::Text},       {251, SummaryKind::Text},       {252, SummaryKind::Text},
    {253, SummaryKind::Text},       {267, SummaryKind::Text},       {268, SummaryKind::Text},
    {256, SummaryKind::Work},       {257, SummaryKind::Work},       {258, SummaryKind::Work},
    {259, SummaryKind::Duration},   {260, SummaryKind::Duration},   {261, SummaryKind::Duration},
    {262, SummaryKind::Variance},   {263, SummaryKind::Variance},   {264, SummaryKind::Cost},
    {265, SummaryKind::Cost},       {266, SummaryKind::Cost},       {254, SummaryKind::Percent},
    {255, SummaryKind::Percent},    {245, SummaryKind::StartDate},  {246, SummaryKind::FinishDate},
    {247, SummaryKind::StartDate},  {248, SummaryKind::FinishDate}, {249, SummaryKind::StartDate},
    {250, SummaryKind::FinishDate},
};

// A separator that entries themselves may hold would split them: digits and
// letters (numbers, unit words, names), brackets (units), the path mark, the
// signs and points of lags, blanks and controls.
bool IsUsableListSeparator(const QString& text)
{
    // Exactly one UTF-16 unit is accepted, as the project keeps a single QChar. An empty text and
    // a character made of a surrogate pair both fail.
    if (text.size() != 1)
        return false;
    const QChar c = text[0];
    // A comma or a semicolon passes. A point fails because it occurs in numbers such as 1.5, a
    // minus because lags may carry it, and a backslash because it parts a path from its task id.
    return c.isPrint() && !c.isLetterOrNumber() && !c.isSpace() &&
           !QStringView(u"[]\\%.+-?").contains(c);
}

void WarnUnreadable(CXmlReader& reader, QStringView element, QStringView name)
{
    // Callers come here only for an attribute that is present, and before anything was set from
    // it, which is what makes the end of the message true.
    reader.Warning(QStringLiteral("<%1>: the value \"%2\" of %3 cannot be read; it was left as it was")
                       .arg(element, reader.GetAttribute(name).value_or(QString()), name));
}

} // namespace

void CProjectXml::WriteSettings(const CProjectData& project, CXmlWriter& writer)
{
    const CScheduleSettings& settings = project.Settings();
    // The attribute is spelled the same way in ReadSettings; changing only one side would lose the
    // separator on the next load.
    writer.WriteAttribute(u"ListSeperator", QString(project.GetListSeparator()));
    // The setting is a packed duration of which only the unit matters. Its code is the index into
    // the words, so code 2 is written as "days".
    writer.WriteEnumAttribute(u"DefaultDurationUnits", CPackedDuration::FromPacked(settings.DefaultDurationUnit()).Unit(),
                              kUnitWords);
    writer.WriteEnumAttribute(u"DefaultWorkUnits", CPackedDuration::FromPacked(settings.DefaultWorkUnit()).Unit(),
                              kUnitWords);
    // Each factor goes into the file and into the writer's own number format, so that durations
    // written later in the element agree with the factors a reader will find here.
    for (const SConversion& conversion : kConversions) {
        const double value = (settings.*conversion.get)();
        writer.WriteDoubleAttribute(conversion.name, value);
        (writer.GetNumberFormat().*conversion.setOnFormat)(value);
    }
    writer.WriteTimeAttribute(u"DefaultStartTime", settings.DefaultStartTime());
    writer.WriteTimeAttribute(u"DefaultFinishTime", settings.DefaultFinishTime());
    writer.WriteAttribute(u"NADate", settings.NotAvailableText());
}

void CProjectXml::ReadSettings(CProjectData& project, CXmlReader& reader)
{
    QString separator;
    if (reader.GetStringAttribute(u"ListSeperator", separator)) {
        // A separator that is refused leaves the project's own in force, and the warning names it.
        // A missing attribute changes nothing and is not reported.
        if (IsUsableListSeparator(separator))
            project.SetListSeparator(separator[0]);
        else
            reader.Warning(QStringLiteral("<proj>: \"%1\" cannot separate the entries of a list; the list "
                                          "separator stays \"%2\"")
                               .arg(separator, QString(project.GetListSeparator())));
    }
    int unit = 0;
    // The word's index goes back into a packed duration with amount 0: "hours" is code 1 and gives
    // zero hours, which carries just the unit.
    if (reader.GetEnumAttribute(u"DefaultDurationUnits", unit, kUnitWords))
        project.SetDefaultDurationUnit(CPackedDuration(0, unit).Packed());
    else if (reader.GetAttribute(u"DefaultDurationUnits"))
        WarnUnreadable(reader, u"proj", u"DefaultDurationUnits");
    if (reader.GetEnumAttribute(u"DefaultWorkUnits", unit, kUnitWords))
        project.SetDefaultWorkUnit(CPackedDuration(0, unit).Packed());
    else if (reader.GetAttribute(u"DefaultWorkUnits"))
        WarnUnreadable(reader, u"proj", u"DefaultWorkUnits");

    // The reader's format is set on every pass, even for a missing or refused attribute, and from
    // what the project then holds. Project and reader thus use the same conversion for all
    // durations that follow.
    for (const SConversion& conversion : kConversions) {
        double value = 0;
        const bool read = reader.GetDoubleAttribute(conversion.name, value);
        // Every conversion divides by these: zero or less keeps the value.
        // Files hold four decimals, so a value is taken as it will be written
        // again (0.00001 would be written as 0).
        value = std::round(value * 1e4) / 1e4;
        // The setter runs only on a value that was read, already rounded: 7.12346 becomes 7.1235.
        // A warning follows if the setter refuses it, or if the attribute is there but could not
        // be read; a missing attribute stays silent.
        if ((read && !(project.*conversion.set)(value)) || (!read && reader.GetAttribute(conversion.name)))
            reader.Warning(QStringLiteral("<proj>: %1 \"%2\" is not a usable value; it stays %3")
                               .arg(conversion.name, reader.GetAttribute(conversion.name).value_or(QString()))
                               .arg(double((project.Settings().*conversion.get)())));
        (reader.GetNumberFormat().*conversion.setOnFormat)((project.Settings().*conversion.get)());
    }

    // The hour is the fallback for each time, 8:00 for the start and 17:00 for the finish.
    const struct
    {
        QStringView name;
        void (CProjectData::*set)(const COleDateTime&);
        int hour;
    } times[] = {{u"DefaultStartTime", &CProjectData::SetDefaultStartTime, 8},
                 {u"DefaultFinishTime", &CProjectData::SetDefaultFinishTime, 17}};
    for (const auto& time : times) {
        COleDateTime value;
        const bool present = reader.GetAttribute(time.name).has_value();
        // Missing, unreadable and null times all take the fallback, and only a present attribute
        // is reported. Unlike the conversions above, a time the project held before is not kept.
        if (!present || !reader.GetTimeAttribute(time.name, value) || value.IsNull()) {
            if (present)
                reader.Warning(QStringLiteral("<proj>: %1 \"%2\" is no time of day; it is %3:00")
                                   .arg(time.name, reader.GetAttribute(time.name).value_or(QString()))
                                   .arg(time.hour, 2, 10, QLatin1Char('0')));
            value = CScheduleSettings::TimeOfDay(time.hour, 0);
        }
        (project.*time.set)(value);
    }
    // Set without asking whether the attribute was there, so a file without it gives an empty text
    // instead of keeping the former one.
    QString notAvailable;
    reader.GetStringAttribute(u"NADate", notAvailable);
    project.SetNotAvailableText(notAvailable);
}

void CProjectXml::WriteSummary(const CProjectData& project, CXmlWriter& writer, bool allValues)
{
    const CScheduleSettings& settings = project.Settings();
    const CProjectSummary& summary = project.Summary();
    const CCurrencyFormat fileMoney; // costs in files never follow the project's own format
    writer.StartElement(u"summary");
    // These four settings are written whatever their value; allValues concerns only the summary
    // values that follow.
    writer.WriteBoolAttribute(u"ScheduleFromStart", settings.ScheduleFromStart());
    writer.WriteBoolAttribute(u"CalculateCostProgress", settings.CalculateCostProgress());
    writer.WriteBoolAttribute(u"MultipleCriticalPaths", settings.MultipleCriticalPaths());
    writer.WriteDurationAttribute(u"CriticalSlack", settings.CriticalSlack());
    for (const SSummaryValue& value : kSummaryValues) {
        const QStringView name = XmlFieldName(value.field);
        switch (value.kind) {
        case SummaryKind::Text: {
            const QString text = summary.GetText(value.field);
            // ReadSummary skips attributes that are absent, so leaving out an empty text saves
            // space but clears nothing on reading. That is why company and author are emptied
            // there first.
            if (allValues || !text.isEmpty())
                writer.WriteAttribute(name, text);
            break;
        }
        case SummaryKind::Work:
        case SummaryKind::Duration:
        case SummaryKind::Variance: {
            const int packed = summary.GetDuration(value.field);
            // The test is on the amount and not on the packed number, which also carries the unit:
            // zero days counts as empty although its packed form need not be 0.
            if (allValues || CPackedDuration::FromPacked(packed).HasAmount())
                writer.WriteDurationAttribute(name, packed);
            break;
        }
        case SummaryKind::Cost: {
            const COleCurrency cost = summary.GetCost(value.field);
            // A cost that is not valid is left out even with allValues; zero is written only with
            // it.
            if (cost.IsValid() && (allValues || cost.m_cur != 0))
                writer.WriteCurrencyAttribute(name, cost, fileMoney);
            break;
        }
        case SummaryKind::Percent: {
            const int percent = summary.GetPercent(value.field);
            if (allValues || percent != 0)
                writer.WriteIntAttribute(name, percent);
            break;
        }
        case SummaryKind::StartDate:
        case SummaryKind::FinishDate: {
            const COleDateTime date = summary.GetDate(value.field);
            // A valid date is written in every case and a null one only with allValues. A date
            // that is neither valid nor null is left out.
            if (date.IsValid() || (allValues && date.IsNull()))
                writer.WriteDateTimeAttribute(name, date);
            break;
        }
        }
    }
    writer.CloseStartTag(true);
}

void CProjectXml::ReadSummary(CProjectData& project, CXmlReader& reader)
{
    CProjectSummary& summary = project.Summary();
    // A reference to the live settings. The default units and times used below are those that
    // ReadSettings took from the project element's attributes, which is why that has to come
    // first.
    const CScheduleSettings& settings = project.Settings();
    bool flag = false;
    // Each switch is changed only if its attribute can be read; otherwise the project keeps what
    // it had.
    if (reader.GetBoolAttribute(u"ScheduleFromStart", flag))
        project.SetScheduleFromStart(flag);
    if (reader.GetBoolAttribute(u"CalculateCostProgress", flag))
        project.SetCalculateCostProgress(flag);
    if (reader.GetBoolAttribute(u"MultipleCriticalPaths", flag))
        project.SetMultipleCriticalPaths(flag);
    int packed = 0;
    if (reader.GetDurationAttribute(u"CriticalSlack", packed, settings.DefaultDurationUnit()))
        project.SetCriticalSlack(packed);
    else if (reader.GetAttribute(u"CriticalSlack"))
        WarnUnreadable(reader, u"summary", u"CriticalSlack");

    // WriteSummary leaves out empty texts, so a file may not mention these two. Without the reset
    // the former company and author would stay on the newly read chart.
    summary.SetText(FieldId::ProjectCompany, QString());
    summary.SetText(FieldId::ProjectAuthor, QString());
    for (const SSummaryValue& value : kSummaryValues) {
        const QStringView name = XmlFieldName(value.field);
        // An absent value keeps what the summary holds. Every failure further down therefore
        // concerns an attribute that is really there.
        if (!reader.GetAttribute(name))
            continue;
        // Stays true for texts, which cannot fail to be read; every other kind puts its reader's
        // result here for the common warning at the end.
        bool read = true;
        switch (value.kind) {
        case SummaryKind::Text: {
            QString text;
            reader.GetStringAttribute(name, text);
            summary.SetText(value.field, text);
            break;
        }
        case SummaryKind::Work:
        case SummaryKind::Duration:
        case SummaryKind::Variance:
            read =
                reader.GetDurationAttribute(name, packed,
                                            value.kind == SummaryKind::Work ? settings.DefaultWorkUnit()
                                                                            : settings.DefaultDurationUnit());
            // A negative amount such as -2 days is accepted for a variance and refused for work
            // and other durations. It gets a message of its own, and the continue skips both the
            // setter and the common warning.
            if (read && value.kind != SummaryKind::Variance &&
                CPackedDuration::FromPacked(packed).Amount() < 0) {
                reader.Warning(
                    QStringLiteral("<summary>: the value \"%1\" of %2 cannot be negative; it was left as "
                                   "it was")
                        .arg(reader.GetAttribute(name).value_or(QString()), name));
                continue;
            }
            if (read)
                summary.SetDuration(value.field, packed);
            break;
        case SummaryKind::Cost: {
            COleCurrency cost;
            read = reader.GetCurrencyAttribute(name, cost);
            if (read)
                summary.SetCost(value.field, cost);
            break;
        }
        case SummaryKind::Percent: {
            int percent = 0;
            // The limits passed are 100 at the top and, with INT_MIN, none at the bottom.
            read = reader.GetPercentAttribute(name, percent, INT_MIN, 100);
            if (read)
                summary.SetPercent(value.field, percent);
            break;
        }
        case SummaryKind::StartDate:
        case SummaryKind::FinishDate: {
            COleDateTime date;
            // A date without a time of day takes the project's default for its side: with a start
            // time of 8:00, a start of 2024-03-04 means 08:00 on that day, while a finish takes
            // the default finish time.
            read =
                reader.GetDateAttribute(name, date,
                                        value.kind == SummaryKind::StartDate ? settings.DefaultStartTime()
                                                                             : settings.DefaultFinishTime());
            if (read)
                summary.SetDate(value.field, date);
            break;
        }
        }
        // One warning serves all kinds. The setter was not called in that case, so the summary
        // still holds its former value.
        if (!read)
            WarnUnreadable(reader, u"summary", name);
    }
}
