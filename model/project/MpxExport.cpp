// Writing the project as an MPX exchange file.
#include "model/calendar/WorkingHours.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/format/DelimitedText.h"
#include "model/format/PackedDuration.h"
#include "model/project/MpxFields.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"

#include <QIODevice>
#include <QStringEncoder>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kEnglish = 0x09;
constexpr int kTypeField = 115; // "Type", which MPX calls "Fixed"
constexpr int kFixedField = 34;
constexpr int kExceptionDateCode = 0; // the date alone, four-digit year

// One record: its number, then each field behind the delimiter.
class CMpxRecordWriter
{
public:
    explicit CMpxRecordWriter(QChar delimiter) : m_delimiter(delimiter) {}

    // A record is Begin, then its fields, then End. Begin puts no delimiter after the number,
    // because Text and Number each write the delimiter in front of their own value. The records
    // collect in one string, since the encoding is chosen only when the whole text is known.
    void Begin(int record) { m_text += QString::number(record); }
    // A text in quotes when it holds the quote or the delimiter (or a line
    // end, which would otherwise end the record).
    void Text(const QString& text)
    {
        m_text += m_delimiter;
        m_text += QuoteDelimitedField(text, m_delimiter, QLatin1Char('"'));
    }
    void Number(long long number)
    {
        m_text += m_delimiter;
        m_text += QString::number(number);
    }
    void End() { m_text += QLatin1String("\r\n"); }
    const QString& Result() const { return m_text; }

private:
    QChar m_delimiter;
    QString m_text;
};

// The time goes through the same format object whose separators and designators record 12
// announces, so a reader that follows that record can take the times apart.
QString TimeText(const CDateTimeFormat& format, int minutes)
{
    COleDateTime::Parts parts;
    MinutesToTime(minutes).GetParts(parts);
    return format.FormatWithTemplate(QStringLiteral("%X"), parts, true);
}

// The hours are a flat list of minutes, start and end in turn: 480, 720, 780, 1020 makes two
// shifts and four fields. A last start without an end is left out, and so is what goes beyond
// kMaxShifts pairs. An empty list writes nothing, so a free weekday's record 25 ends after the day
// number.
void WriteHours(CMpxRecordWriter& out, const CDateTimeFormat& format, const WorkingHours& hours)
{
    for (size_t i = 0; i + 1 < hours.size() && i < 2 * WorkHours::kMaxShifts; i += 2) {
        out.Text(TimeText(format, hours[i]));
        out.Text(TimeText(format, hours[i + 1]));
    }
}

} // namespace

// Builds the records as text in their fixed order (settings, calendar, project, resources, tasks
// with their assignments), then puts the header line in front and encodes the whole. The number
// format's language and the current task are changed on the way and put back before the encoding,
// so a return added in between would have to restore both. The result is true only when the device
// took the full number of bytes.
bool CProjectData::MpxWriteFile(QIODevice& file, CTextFieldList columns, int version, int language,
                                bool flattened)
{
    if (columns.empty())
        columns = MpxDefaultColumns(flattened);
    // Fields without an MPX number go before anything is written, so that records 60, 61 and 70
    // run over the same columns and the values stay under their numbers.
    std::erase_if(columns, [](const STextField& column) { return MpxFieldNumber(column.field) < 0; });
    // The words of the export's language for this file only.
    const int userLanguage = m_numberFormat.Language();
    if (language > 0 && language != userLanguage)
        m_numberFormat.SetLanguage(language);
    // Read back from the format, not taken from the parameter, which may be 0 or less to mean the
    // user's own language. It decides below whether name records are written, and later the code
    // page.
    const int wordsLanguage = m_numberFormat.Language();
    const int current = m_currentTask;

    const QChar delimiter = m_listSeparator;
    CMpxRecordWriter out(delimiter);
    const CDateTimeFormat& dates = m_dateFormat;
    const QString zeroRate = m_currencyFormat.FormatMoney(COleCurrency()) + QStringLiteral("/h");

    out.Begin(10);
    out.Text(m_currencyFormat.GetSymbol());
    // The exclusive or swaps 0 with 1 and 2 with 3; the import applies the same step to get the
    // order back. An order of 2 is written as 3 and read as 3 ^ 1 = 2.
    out.Number(m_currencyFormat.GetPositiveOrder() ^ 1);
    out.Number(m_currencyFormat.GetDigits());
    out.Text(m_numberFormat.ThousandSeparator().left(1));
    out.Text(m_numberFormat.DecimalSeparator().left(1));
    out.End();

    out.Begin(11);
    out.Number(m_settings.DefaultDurationUnit());
    out.Text(QStringLiteral("0"));
    out.Number(m_settings.DefaultWorkUnit());
    out.Text(m_numberFormat.FormatDouble(m_settings.HoursPerDay()));
    out.Text(m_numberFormat.FormatDouble(m_settings.HoursPerWeek()));
    out.Text(zeroRate);
    out.Text(zeroRate);
    out.Text(QStringLiteral("1"));
    out.Text(QStringLiteral("1"));
    out.End();

    out.Begin(12);
    out.Number(dates.m_dateOrder);
    out.Number(dates.m_24HourClock ? 1 : 0);
    out.Number(std::max(0, TimeToMinutes(m_settings.DefaultStartTime())));
    out.Text(dates.m_dateSeparator);
    out.Text(dates.m_timeSeparator);
    out.Text(dates.m_amDesignator);
    out.Text(dates.m_pmDesignator);
    out.Text(QStringLiteral("0"));
    out.Text(QStringLiteral("0"));
    out.End();

    out.Begin(20);
    // This name and the one in field 4 of record 30 have to agree: the import takes a calendar
    // only when it bears the name the project record gives, or this one when that is empty.
    out.Text(QStringLiteral("Standard"));
    for (int weekday = 0; weekday < 7; ++weekday)
        out.Number(m_calendar.GetDayOfWeekHours(weekday).empty() ? 0 : 1);
    out.End();
    for (int weekday = 0; weekday < 7; ++weekday) {
        out.Begin(25);
        // Weekdays count from 0 in the calendar and from 1 in the file; the import takes the 1 off
        // again.
        out.Number(weekday + 1);
        WriteHours(out, dates, m_calendar.GetDayOfWeekHours(weekday));
        out.End();
    }
    for (int i = 0; i < m_calendar.GetExceptionCount(); ++i) {
        COleDateTime date;
        bool working = false;
        const WorkingHours hours = m_calendar.GetException(i, date, working);
        if (!date.IsValid())
            continue;
        out.Begin(26);
        out.Text(dates.FormatDateTime(date, kExceptionDateCode));
        // The end date stays empty because each record stands for a single day. The hours follow
        // only behind a 1; a free day ends with its 0.
        out.Text({});
        out.Number(working ? 1 : 0);
        if (working)
            WriteHours(out, dates, hours);
        out.End();
    }

    out.Begin(30);
    const QString title = m_summary.GetText(FieldId::ProjectTitle);
    out.Text(title.isEmpty() ? m_summary.GetText(FieldId::ProjectName) : title);
    out.Text(m_summary.GetText(FieldId::ProjectCompany));
    out.Text(m_summary.GetText(FieldId::ProjectManager));
    out.Text(QStringLiteral("Standard"));
    const auto project = [&](int field) { out.Text(FormatProjectField(field, FieldStyle::PlainOrEmpty)); };
    project(FieldId::ProjectStart);
    project(FieldId::ProjectFinish);
    out.Number(m_settings.ScheduleFromStart() ? 0 : 1);
    project(FieldId::ProjectCurrentDate);
    out.Text(m_summary.GetText(FieldId::ProjectComments));
    // The order here is the file format: these 17 values become fields 10 to 26 of the record, and
    // the import picks them by those positions. A value added or dropped would shift the ones
    // after it.
    for (int field :
         {FieldId::ProjectCost, FieldId::ProjectBaselineCost, FieldId::ProjectActualCost,
          FieldId::ProjectWork, FieldId::ProjectBaselineWork, FieldId::ProjectActualWork,
          FieldId::ProjectPercentWorkComplete, FieldId::ProjectDuration, FieldId::ProjectBaselineDuration,
          261, FieldId::ProjectPercentComplete, FieldId::ProjectBaselineStart, FieldId::ProjectBaselineFinish,
          FieldId::ProjectActualStart, FieldId::ProjectActualFinish, FieldId::ProjectStartVariance,
          FieldId::ProjectFinishVariance})
        project(field);
    out.Text(m_summary.GetText(251));
    out.Text(m_summary.GetText(FieldId::ProjectAuthor));
    out.Text(m_summary.GetText(253));
    out.End();

    if (m_resources.GetCount() > 0) {
        if (wordsLanguage == kEnglish) {
            out.Begin(40);
            for (const char* name : {"ID", "Unique ID", "Name", "Initials", "Group"})
                out.Text(QString::fromLatin1(name));
            out.End();
        }
        out.Begin(41);
        // These numbers name the columns of record 50, so their order has to match the five values
        // written for each resource below.
        for (int number : {40, 49, 1, 2, 3})
            out.Number(number);
        out.End();
        for (const CResourceTable::SResource& resource : m_resources.Resources()) {
            out.Begin(50);
            out.Number(resource.id);
            out.Number(resource.uid);
            out.Text(resource.name);
            out.Text(resource.initials);
            out.Text(resource.group);
            out.End();
        }
    }

    if (wordsLanguage == kEnglish) {
        out.Begin(60);
        for (const STextField& column : columns)
            out.Text(GetFieldTable().GetFieldName(column.field));
        out.End();
    }
    out.Begin(61);
    for (const STextField& column : columns)
        out.Number(MpxFieldNumber(column.field));
    out.End();

    for (int i = 0; i < GetTaskCount(); ++i) {
        // A flattened export leaves out summary tasks, except those with links, which other tasks
        // may refer to, and task 0, the project's own top task.
        if (flattened && i > 0 && IsSummaryTask(i) && !HasLinks(i))
            continue;
        SetCurrentTask(i);
        out.Begin(70);
        for (const STextField& column : columns) {
            // Field 34 has no text of its own here: its column is filled from field 115 in format
            // 1.
            if (column.field == kFixedField)
                out.Text(FormatTaskFieldAt(i, kTypeField, 1));
            else if (flattened && column.field == FieldId::OutlineLevel && i > 0)
                out.Text(QStringLiteral("1"));
            else
                out.Text(FormatTaskFieldAt(i, column.field, column.format));
        }
        out.End();

        const QString stored = GetTask(i)->GetText(FieldId::TaskResourceInfo);
        if (stored.isEmpty())
            continue;
        const QStringList tokens = stored.split(AssignmentSeparator(), Qt::SkipEmptyParts);
        // Tokens look like "12[50%]": a resource's unique ID, then optionally the units in
        // brackets.
        if (tokens.isEmpty())
            continue;
        const CPackedDuration work = CPackedDuration::FromPacked(GetTask(i)->GetWork(FieldId::Work));
        const bool byDuration = work.Amount() == 0;
        // The amount to share out is the task's work, or its duration when the work is zero.
        const CPackedDuration total =
            byDuration ? CPackedDuration::FromPacked(GetTask(i)->GetDuration(FieldId::Duration)) : work;
        const int unit = DurationUnit::IsValid(total.Unit()) ? total.Unit() : DurationUnit::Hours;
        for (const QString& token : tokens) {
            qsizetype digits = 0;
            // isDigit also accepts the digits of other scripts, so the code point is limited to
            // ASCII as well.
            while (digits < token.size() && token[digits].isDigit() && token[digits].unicode() < 0x80)
                ++digits;
            const int index = digits > 0 ? m_resources.FindByUID(token.left(digits).toInt()) : -1;
            if (index < 0)
                continue;
            const QString rest = token.mid(digits);
            double fraction = 1.0;
            QString units = QStringLiteral("1");
            if (rest.size() >= 2) {
                int percent = 0;
                // The first and last character of the rest are the brackets: "[50%]" gives "50%",
                // a fraction of 0.5. Without brackets, or when the percentage cannot be read, the
                // units stay at 1.
                if (m_numberFormat.ParsePercentInt(rest.mid(1, rest.size() - 2), percent, 1000000, false)) {
                    fraction = percent * 0.01;
                    units = m_numberFormat.FormatDouble(fraction);
                }
            }
            // The amount is split evenly over the tokens, and only a duration is then weighted by
            // the units. From 960 with two tokens each gets 480; had the 960 come from the
            // duration, a token at 50% would get 240.
            double minutes = static_cast<double>(total.Amount()) / static_cast<double>(tokens.size());
            if (byDuration)
                minutes *= fraction;
            out.Begin(75);
            out.Number(m_resources.At(index).id);
            out.Text(units);
            out.Text(m_numberFormat.FormatPackedDurationEx(
                CPackedDuration(static_cast<int>(std::lround(minutes)), unit).Packed(), 0));
            out.End();
        }
    }

    m_currentTask = current;
    if (m_numberFormat.Language() != userLanguage)
        m_numberFormat.SetLanguage(userLanguage);

    // The text in the language's Windows code page, or whole in UTF-8 when
    // that page cannot hold it.
    const auto header = [&](const QString& characterSet) {
        // The delimiter comes right behind "MPX" as the fourth character, which is where the
        // import learns it. Any version other than 3 is written as 4.0.
        QString text = QStringLiteral("MPX") + delimiter +
                       QuoteDelimitedField(QStringLiteral("Tessival"), delimiter, QLatin1Char('"'));
        text += delimiter + QString::fromLatin1(version == 3 ? "3.0" : "4.0") + delimiter + characterSet +
                QLatin1String("\r\n");
        return text;
    };
    // Uses the language kept from the export, as the number format is back in the user's language
    // by now.
    QStringEncoder ansi(MpxAnsiEncoding(wordsLanguage).constData());
    QByteArray bytes;
    if (ansi.isValid()) {
        bytes = ansi.encode(header(QStringLiteral("ANSI")) + out.Result());
        // One character the page cannot hold discards the whole attempt. The text is then encoded
        // anew with a header that says UTF-8, so the declared character set and the bytes agree.
        if (ansi.hasError())
            bytes.clear();
    }
    if (bytes.isEmpty())
        bytes = (header(QStringLiteral("UTF-8")) + out.Result()).toUtf8();
    return file.write(bytes) == bytes.size();
}
