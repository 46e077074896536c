/*
 * Builds a whole MPX file in memory and writes it to a device in one go. Records are appended to a
 * single text: settings first, then calendar, project header, resources, the task columns, and
 * each task followed by its assignments. Fields have meaning only by their position, so the order
 * of the calls within a record is the format itself, and unused fields are written to hold their
 * place. The text is encoded at the end, because only then is it known whether the language's code
 * page can hold it. The project's language is switched for the duration of the export and put back
 * afterwards.
 */
#include "model/exchange/MpxWriter.h"

#include "model/calendar/WorkingHours.h"
#include "model/exchange/AssignmentWork.h"
#include "model/exchange/MpxFields.h"
#include "model/exchange/MpxValueTexts.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/format/DelimitedText.h"
#include "model/format/EnumWordTable.h"
#include "model/format/EnumWords.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "model/project/TaskType.h"
#include "platform/DateOrder.h"
#include "platform/LocaleInfo.h"

#include <QIODevice>
#include <QStringEncoder>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kExceptionDateCode = 0; // the date alone, four-digit year
const QChar kMpxWriteQuote = QLatin1Char('"');

// One record: its number, then each field behind the delimiter.
class CMpxRecordWriter
{
public:
    explicit CMpxRecordWriter(QChar delimiter) : m_delimiter(delimiter) {}

    // Writes no delimiter, since each field brings its own in front: a task record with fields 1
    // and A comes out as "70,1,A".
    void Begin(MpxRecord record) { m_text += QString::number(static_cast<int>(record)); }
    // A text in quotes when it holds the quote or the delimiter (or a line
    // end, which would otherwise end the record).
    void Text(const QString& text)
    {
        m_text += m_delimiter;
        // With "," as delimiter, a grouping separator "," is written as "," in quotes and so stays
        // one field. An empty text leaves just the delimiter, which keeps the later fields in
        // their places.
        m_text += QuoteDelimitedField(text, m_delimiter, kMpxWriteQuote);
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

// One assignment as record 75 writes it: the resource, its units and its
// work.
struct SAssignment
{
    int index;   // in the resource table
    int uid;     // the resource's
    int percent; // units
    int work;    // packed
};

// Each assignment's own work, as the file it came from gave it; shared by
// those shares when the task's work changed since. Without a work of its own
// for each, the task's work (or, without work, its duration at each one's
// units) is shared evenly among the task's entries.
void ShareWork(const CTaskFieldValues& task, int entries, std::vector<SAssignment>& assignments)
{
    const CPackedDuration work = CPackedDuration::FromPacked(static_cast<int>(task.GetWork(FieldId::Work)));
    const QHash<int, int> own = ParseAssignmentWork(task.GetAssignmentWork());
    long long ownTotal = 0;
    // One assignment without a work of its own is enough to give up the stored amounts for the
    // whole task, since a partial set cannot be compared with the task's total.
    bool allOwn = !assignments.empty();
    std::vector<CPackedDuration> owned;
    for (const SAssignment& assignment : assignments) {
        const auto it = own.find(assignment.uid);
        allOwn = allOwn && it != own.end();
        owned.push_back(CPackedDuration::FromPacked(it != own.end() ? it.value() : 0));
        ownTotal += owned.back().Amount();
    }
    // The stored amounts are kept with their own units when they still add up to the task's work,
    // or when the task has no work to compare them with.
    if (allOwn && (work.Amount() == 0 || work.Amount() == ownTotal)) {
        for (size_t k = 0; k < assignments.size(); ++k)
            assignments[k].work = owned[k].Packed();
        return;
    }
    if (allOwn && ownTotal > 0) {
        long long given = 0;
        for (size_t k = 0; k < assignments.size(); ++k) {
            // Shares follow the stored proportions, and the last one takes what is left so that
            // rounding cannot change the sum. With 480 and 240 stored and a task work of 900, the
            // first gets 900 * 480 / 720 = 600 and the last 300.
            const long long share = k + 1 < assignments.size()
                                        ? std::llround(static_cast<double>(work.Amount()) *
                                                       owned[k].Amount() / static_cast<double>(ownTotal))
                                        : work.Amount() - given;
            given += share;
            assignments[k].work = CPackedDuration(static_cast<int>(share), work.Unit()).Packed();
        }
        return;
    }
    const bool byDuration = work.Amount() == 0;
    const CPackedDuration total =
        byDuration ? CPackedDuration::FromPacked(static_cast<int>(task.GetDuration(FieldId::Duration)))
                   : work;
    // A total whose unit is not a valid one is written in hours; the amount stays the same.
    const int unit = DurationUnit::IsValid(total.Unit()) ? total.Unit() : DurationUnit::Hours;
    for (SAssignment& assignment : assignments) {
        // Divides by the task's entries, not by the assignments found: 960 minutes over two
        // entries, one naming an unknown resource, give the other 480 and not 960.
        double minutes = static_cast<double>(total.Amount()) / static_cast<double>(entries);
        if (byDuration)
            minutes *= assignment.percent * 0.01;
        assignment.work = CPackedDuration(static_cast<int>(std::lround(minutes)), unit).Packed();
    }
}

// Writes a project's records in their order, in the words of the project's
// number format.
class CMpxWriter
{
public:
    // The text formats and the delimiter are taken from the project here, so its language must be
    // set before the writer is made.
    CMpxWriter(const CProjectData& project, CTextFieldList columns)
        : m_project(project), m_columns(std::move(columns)), m_texts(project),
          m_out(project.GetListSeparator())
    {
    }

    void WriteSettings();
    void WriteCalendar();
    void WriteProjectHeader();
    void WriteResources();
    void WriteTaskModel();
    void WriteTasks(bool flattened);
    // The file's bytes behind its header line.
    QByteArray Bytes(MpxFileVersion version) const;

private:
    void WriteHours(const WorkingHours& hours);
    void WriteTask(int i, bool flattened);
    void WriteAssignments(int i);
    // The task type in the "Fixed" column: yes or no, whether the duration
    // is fixed, as other planners read it; fixed work by its own word.
    QString FixedText(int i) const;

    const CProjectData& m_project; // not owned
    CTextFieldList m_columns;
    CMpxValueTexts m_texts;
    CMpxRecordWriter m_out;
};

void CMpxWriter::WriteSettings()
{
    const CCurrencyFormat& currency = m_project.GetCurrencyFormat();
    const CNumberFormat& numbers = m_project.GetNumberFormat();
    const CScheduleSettings& settings = m_project.Settings();
    const CDateTimeFormat& dates = m_project.GetDateTimeFormat();
    // A rate of zero in the project's own currency style; it fills both rate fields of the
    // defaults record.
    const QString zeroRate = currency.FormatMoney(COleCurrency()) + QStringLiteral("/h");

    m_out.Begin(MpxRecord::Currency);
    m_out.Text(currency.GetSymbol());
    // The record has 1 for a symbol before the amount where the currency format has 0. Flipping
    // the lowest bit swaps 0 with 1 and 2 with 3.
    m_out.Number(currency.GetPositiveOrder() ^ 1);
    m_out.Number(currency.GetDigits());
    // The record takes one character for each separator; an empty separator leaves its field
    // empty.
    m_out.Text(numbers.ThousandSeparator().left(1));
    m_out.Text(numbers.DecimalSeparator().left(1));
    m_out.End();

    m_out.Begin(MpxRecord::Defaults);
    m_out.Number(settings.DefaultDurationUnit());
    // The fields given as fixed texts hold the places of values not taken from the project's
    // settings.
    m_out.Text(QStringLiteral("0"));
    m_out.Number(settings.DefaultWorkUnit());
    m_out.Text(m_texts.Number(settings.HoursPerDay()));
    m_out.Text(m_texts.Number(settings.HoursPerWeek()));
    m_out.Text(zeroRate);
    m_out.Text(zeroRate);
    m_out.Text(QStringLiteral("1"));
    m_out.Text(QStringLiteral("1"));
    m_out.End();

    m_out.Begin(MpxRecord::DateTime);
    m_out.Number(DateOrderCode(dates.m_dateOrder));
    m_out.Number(dates.m_24HourClock ? 1 : 0);
    // The start of the day is written in minutes, 8:00 as 480; a negative result is written as 0.
    m_out.Number(std::max(0, TimeToMinutes(settings.DefaultStartTime())));
    m_out.Text(dates.m_dateSeparator);
    m_out.Text(dates.m_timeSeparator);
    m_out.Text(dates.m_amDesignator);
    m_out.Text(dates.m_pmDesignator);
    m_out.Text(QStringLiteral("0"));
    m_out.Text(QStringLiteral("0"));
    m_out.End();
}

// The hours are a flat list of starts and ends: 480, 720, 780, 1020 are two shifts, 8:00 to 12:00
// and 13:00 to 17:00. An end without a partner is left out, as are shifts beyond the highest
// number allowed. The test adds to i instead of subtracting from the size, which would wrap around
// for an empty list.
void CMpxWriter::WriteHours(const WorkingHours& hours)
{
    for (size_t i = 0; i + 1 < hours.size() && i < 2 * WorkHours::kMaxShifts; i += 2) {
        m_out.Text(m_texts.TimeOfDay(hours[i]));
        m_out.Text(m_texts.TimeOfDay(hours[i + 1]));
    }
}

void CMpxWriter::WriteCalendar()
{
    const CCalendar& calendar = m_project.GetCalendar();
    m_out.Begin(MpxRecord::BaseCalendar);
    // The project header gives the same name. The two must agree, because the reader applies
    // calendar records only to the calendar the header names.
    m_out.Text(QStringLiteral("Standard"));
    for (int weekday = 0; weekday < 7; ++weekday)
        m_out.Number(calendar.GetDayOfWeekHours(weekday).empty() ? 0 : 1);
    m_out.End();
    for (int weekday = 0; weekday < 7; ++weekday) {
        m_out.Begin(MpxRecord::CalendarHours);
        // The calendar counts its weekdays from 0, the record from 1. A day without work still
        // gets its record, with no times behind the number.
        m_out.Number(weekday + 1);
        WriteHours(calendar.GetDayOfWeekHours(weekday));
        m_out.End();
    }
    for (int i = 0; i < calendar.GetExceptionCount(); ++i) {
        COleDateTime date;
        bool working = false;
        const WorkingHours hours = calendar.GetException(i, date, working);
        // An exception without a valid date is passed over, as its record could not say which day
        // it changes.
        if (!date.IsValid())
            continue;
        m_out.Begin(MpxRecord::CalendarException);
        m_out.Text(m_project.GetDateTimeFormat().FormatDateTime(date, kExceptionDateCode));
        // The empty field keeps the working flag and the hours at their positions.
        m_out.Text({});
        m_out.Number(working ? 1 : 0);
        if (working)
            WriteHours(hours);
        m_out.End();
    }
}

void CMpxWriter::WriteProjectHeader()
{
    const CProjectSummary& summary = m_project.Summary();
    m_out.Begin(MpxRecord::ProjectHeader);
    const QString title = summary.GetText(FieldId::ProjectTitle);
    // A project without a title goes out under its name, so the field is empty only when both are.
    m_out.Text(title.isEmpty() ? summary.GetText(FieldId::ProjectName) : title);
    m_out.Text(summary.GetText(FieldId::ProjectCompany));
    m_out.Text(summary.GetText(FieldId::ProjectManager));
    m_out.Text(QStringLiteral("Standard"));
    const auto project = [this](int field) { m_out.Text(m_texts.ProjectField(field)); };
    project(FieldId::ProjectStart);
    project(FieldId::ProjectFinish);
    // 0 means scheduled from the start, 1 from the finish.
    m_out.Number(m_project.Settings().ScheduleFromStart() ? 0 : 1);
    project(FieldId::ProjectCurrentDate);
    m_out.Text(summary.GetText(FieldId::ProjectComments));
    // The order of this list is the order of the fields in the record; an entry added, removed or
    // moved shifts the values behind it into other fields.
    for (int field :
         {FieldId::ProjectCost, FieldId::ProjectBaselineCost, FieldId::ProjectActualCost,
          FieldId::ProjectWork, FieldId::ProjectBaselineWork, FieldId::ProjectActualWork,
          FieldId::ProjectPercentWorkComplete, FieldId::ProjectDuration, FieldId::ProjectBaselineDuration,
          FieldId::ProjectActualDuration, FieldId::ProjectPercentComplete, FieldId::ProjectBaselineStart,
          FieldId::ProjectBaselineFinish, FieldId::ProjectActualStart, FieldId::ProjectActualFinish,
          FieldId::ProjectStartVariance, FieldId::ProjectFinishVariance})
        project(field);
    m_out.Text(summary.GetText(FieldId::ProjectSubject));
    m_out.Text(summary.GetText(FieldId::ProjectAuthor));
    m_out.Text(summary.GetText(FieldId::ProjectKeywords));
    m_out.End();
}

// A project without resources gets neither the model nor the names record.
void CMpxWriter::WriteResources()
{
    const CResourceTable& resources = m_project.Resources();
    if (resources.GetCount() == 0)
        return;
    // The names are fixed English words, so the record that holds them is written for English
    // only. The model record below names the same columns by number in any language.
    if (m_project.GetLanguage() == Lang::English) {
        m_out.Begin(MpxRecord::ResourceNames);
        for (const char* name : {"ID", "Unique ID", "Name", "Initials", "Group"})
            m_out.Text(QString::fromLatin1(name));
        m_out.End();
    }
    m_out.Begin(MpxRecord::ResourceModel);
    // The numbers, the names above and the values written for each resource must keep the same
    // order.
    for (int number : {MpxResourceField::Id, MpxResourceField::UniqueId, MpxResourceField::Name,
                       MpxResourceField::Initials, MpxResourceField::Group})
        m_out.Number(number);
    m_out.End();
    for (const CResourceTable::SResource& resource : resources.Resources()) {
        m_out.Begin(MpxRecord::Resource);
        m_out.Number(resource.id);
        m_out.Number(resource.uid);
        m_out.Text(resource.name);
        m_out.Text(resource.initials);
        m_out.Text(resource.group);
        m_out.End();
    }
}

// Must come before the tasks: the numbers written here say what each field of a task record is.
// WriteTask goes through the same column list, so the two stay in step.
void CMpxWriter::WriteTaskModel()
{
    if (m_project.GetLanguage() == Lang::English) {
        m_out.Begin(MpxRecord::TaskNames);
        for (const STextField& column : m_columns)
            m_out.Text(GetFieldTable().GetFieldName(column.field));
        m_out.End();
    }
    m_out.Begin(MpxRecord::TaskModel);
    for (const STextField& column : m_columns)
        m_out.Number(MpxFieldNumber(column.field));
    m_out.End();
}

void CMpxWriter::WriteTask(int i, bool flattened)
{
    m_out.Begin(MpxRecord::Task);
    for (const STextField& column : m_columns) {
        // The column is named for one property but carries the whole task type, so it does not go
        // through the general field text.
        if (column.field == FieldId::Fixed)
            m_out.Text(FixedText(i));
        else if (flattened && column.field == FieldId::OutlineLevel && i > 0)
            m_out.Text(QStringLiteral("1"));
        else
            m_out.Text(m_texts.TaskField(i, column.field, column.format));
    }
    m_out.End();
}

QString CMpxWriter::FixedText(int i) const
{
    // The row must hold a task, as the pointer is used without a test.
    const int type = m_project.GetTask(i)->GetListValue(FieldId::Type);
    // Fixed work is the one type that no yes or no names.
    return GetFieldTable().GetEnumText(m_project.GetLanguage(), EnumList::TaskType, type,
                                       static_cast<TaskType>(type) == TaskType::FixedWork ? EnumStyle::Plain
                                                                                          : EnumStyle::Short);
}

// Reads the task's stored resource text, one entry for each resource: the unique ID in digits,
// then optional units between two enclosing characters. In an entry such as "3[50%]", 3 is looked
// up in the resource table and "50%" read as the units.
void CMpxWriter::WriteAssignments(int i)
{
    const CTaskFieldValues& task = *m_project.GetTask(i);
    const QString stored = task.GetText(FieldId::TaskResourceInfo);
    if (stored.isEmpty())
        return;
    const QStringList tokens = stored.split(AssignmentSeparator(), Qt::SkipEmptyParts);
    if (tokens.isEmpty())
        return;
    const CNumberFormat& numbers = m_project.GetNumberFormat();
    const CResourceTable& resources = m_project.Resources();
    std::vector<SAssignment> assignments;
    for (const QString& token : tokens) {
        qsizetype digits = 0;
        // isDigit also accepts digits of other scripts, so the range is held to ASCII.
        while (digits < token.size() && token[digits].isDigit() && token[digits].unicode() < 0x80)
            ++digits;
        const int index = digits > 0 ? resources.FindByUID(token.left(digits).toInt()) : -1;
        // An entry without a number, or with one the table does not know, gets no record, yet it
        // still counts in the number of entries given to ShareWork.
        if (index < 0)
            continue;
        SAssignment assignment{index, resources.At(index).uid, 100, 0};
        const QString rest = token.mid(digits);
        int percent = 0;
        // Units that are missing or do not read leave the entry at 100 percent.
        if (rest.size() >= 2 &&
            numbers.ParsePercentInt(rest.mid(1, rest.size() - 2), percent, 1000000, false))
            assignment.percent = percent;
        assignments.push_back(assignment);
    }
    ShareWork(task, static_cast<int>(tokens.size()), assignments);
    for (const SAssignment& assignment : assignments) {
        m_out.Begin(MpxRecord::Assignment);
        m_out.Number(resources.At(assignment.index).id);
        // Units are written as a factor: 50 percent becomes 0.5.
        m_out.Text(m_texts.Number(assignment.percent / 100.0));
        m_out.Text(m_texts.Duration(assignment.work));
        // Fills the fields between the work and the resource's unique ID, so that the ID lands at
        // its own position.
        for (int field = MpxAssignmentField::Work + 1; field < MpxAssignmentField::ResourceUniqueId; ++field)
            m_out.Text({});
        m_out.Number(assignment.uid);
        m_out.End();
    }
}

void CMpxWriter::WriteTasks(bool flattened)
{
    for (int i = 0; i < m_project.GetTaskCount(); ++i) {
        // A flattened list drops summary tasks, except those with links, whose other ends would
        // point at a task not in the file. Row 0 is written in any case.
        if (flattened && i > 0 && m_project.IsSummaryTask(i) && !m_project.HasLinks(i))
            continue;
        WriteTask(i, flattened);
        // An assignment record does not name its task; it belongs to the task record before it, so
        // the two calls must stay together and in this order.
        WriteAssignments(i);
    }
}

QByteArray CMpxWriter::Bytes(MpxFileVersion version) const
{
    // The text in the language's Windows code page, or whole in UTF-8 when
    // that page cannot hold it.
    const QChar delimiter = m_project.GetListSeparator();
    // The first line names the character set of the bytes that follow, so it is made anew for each
    // encoding tried. The character right after "MPX" is the delimiter the file uses.
    const auto header = [&](const QString& characterSet) {
        QString text = QStringLiteral("MPX") + delimiter +
                       QuoteDelimitedField(QStringLiteral("Tessival"), delimiter, kMpxWriteQuote);
        text += delimiter + QString::fromLatin1(version == MpxFileVersion::Version3 ? "3.0" : "4.0") +
                delimiter + characterSet + QLatin1String("\r\n");
        return text;
    };
    QStringEncoder ansi(MpxAnsiEncoding(m_project.GetLanguage()).constData());
    QByteArray bytes;
    // The encoder is not valid when Qt does not offer the code page; the bytes then stay empty and
    // UTF-8 is used.
    if (ansi.isValid()) {
        // Qt encodes only when the result is turned into bytes, so the error must be asked for
        // after this assignment.
        bytes = ansi.encode(header(QStringLiteral("ANSI")) + m_out.Result());
        if (ansi.hasError())
            bytes.clear();
    }
    if (bytes.isEmpty())
        bytes = (header(QStringLiteral("UTF-8")) + m_out.Result()).toUtf8();
    return bytes;
}

} // namespace

bool MpxWriteFile(CProjectData& project, QIODevice& file, CTextFieldList columns, MpxFileVersion version,
                  int language, bool flattened)
{
    // An empty list asks for the default columns, which depend on whether the list is flattened.
    if (columns.empty())
        columns = MpxDefaultColumns(flattened);
    // A column without an MPX number cannot be named in the model record. It is removed before the
    // writer gets the list, so names, numbers and values all skip it.
    std::erase_if(columns, [](const STextField& column) { return MpxFieldNumber(column.field) < 0; });
    // The words of the export's language for this file only.
    const int userLanguage = project.GetLanguage();
    // Zero or a negative number keeps the project's language.
    if (language > 0 && language != userLanguage)
        project.SetWordsLanguage(language);
    CMpxWriter writer(project, std::move(columns));
    writer.WriteSettings();
    writer.WriteCalendar();
    writer.WriteProjectHeader();
    writer.WriteResources();
    writer.WriteTaskModel();
    writer.WriteTasks(flattened);
    // Must run before the language is put back, as it picks the code page by the project's
    // language.
    const QByteArray bytes = writer.Bytes(version);
    if (project.GetLanguage() != userLanguage)
        project.SetWordsLanguage(userLanguage);
    // Success means that the device took all the bytes; a buffered device may still fail when it
    // is flushed or closed, which is left to the caller.
    return file.write(bytes) == bytes.size();
}
