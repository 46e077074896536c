// Reading MPX exchange files: the header part (settings, calendar, project
// values, task model), the task records through the task-line import, and
// the resources with their assignments.
#include "model/calendar/WorkingHours.h"
#include "model/fields/FieldIds.h"
#include "model/format/DelimitedText.h"
#include "model/format/PackedDuration.h"
#include "model/project/MpxFields.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "model/project/ResourceNameList.h"
#include "model/xml/ReadContext.h"
#include "platform/ReadableFile.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr int kCurrencyRecord = 10, kDefaultsRecord = 11, kDateTimeRecord = 12, kCalendarRecord = 20;
constexpr int kCalendarHoursRecord = 25, kCalendarExceptionRecord = 26, kHeaderRecord = 30;
constexpr int kResourceModelRecord = 41, kResourceRecord = 50, kTaskNamesRecord = 60, kTaskModelRecord = 61;
constexpr int kTaskRecord = 70, kAssignmentRecord = 75;
constexpr int kConstraintTypeList = 0; // the value list of "Constraint Type"
const QChar kQuote = QLatin1Char('"');
// Ten years of 365 days and three leap days.
constexpr double kLongestExceptionDays = 3653;

// A position outside the record reads as an empty field. Records may therefore be shorter than the
// reader expects, and a column position of -1 can be passed without a check.
QString FieldAt(const QStringList& fields, int n)
{
    return n >= 0 && n < fields.size() ? fields[n] : QString();
}

// The physical lines a record took (a quoted field may hold line ends).
qint64 LinesOf(const QString& record)
{
    return 1 + record.count(QLatin1Char('\n'));
}

// A reader's warnings, each naming the line it was found on.
class CMpxMessages
{
public:
    // The report may be null; the messages are then dropped and the reading goes on in the same
    // way.
    explicit CMpxMessages(CReadContext* report) : m_report(report) {}
    void Warn(qint64 line, const QString& text) const
    {
        if (m_report)
            m_report->AddWarning(line, 0, text);
    }
    // Notes an error but stops nothing: the caller has to return false itself.
    void Fail(qint64 line, const QString& text) const
    {
        if (m_report)
            m_report->AddError(line, 0, text);
    }

private:
    CReadContext* m_report;
};

// Start words of the task model's text names that decide a language.
struct SLanguageWord
{
    const char16_t* word;
    int language;
};
// Compared with the name of the column numbered 50, while the list below serves the column
// numbered 3. English is in neither, so English names decide nothing and the search goes on to the
// words of the first task.
constexpr SLanguageWord kStartWords[] = {
    {u"Début", 0x0C},  {u"Comienzo", 0x0A},  {u"Inizio", 0x10},     {u"Anfang", 0x07},
    {u"התחלה", 0x0D},  {u"Startdato", 0x06}, {u"Startdatum", 0x1D}, {u"Begindatum", 0x13},
    {u"開始日", 0x11}, {u"開始時間", 0x04},  {u"Начало", 0x19},
};
constexpr SLanguageWord kOutlineLevelWords[] = {
    {u"Niveau hiérarchique", 0x0C},
    {u"Nivel de esquema", 0x0A},
    {u"Livello struttura", 0x10},
    {u"Gliederungsebene", 0x07},
    {u"רמה", 0x0D},
    {u"Disposisjonsnivå", 0x14},
    {u"ｱｳﾄﾗｲﾝ ﾚﾍﾞﾙ", 0x11},
};

// The language a text name of the task model decides: the name's bytes are
// read in each candidate language's code page, as that language's program
// wrote them.
// A file that declares another character set (UTF-8) is read in that too.
int LanguageOfName(const QByteArray& bytes, const QByteArray& declared, const SLanguageWord* words,
                   size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        for (const QByteArray& encoding : {MpxAnsiEncoding(words[i].language), declared}) {
            QStringDecoder decoder(encoding.constData(), QStringDecoder::Flag::Stateless);
            // Without a decoder for the encoding the bytes are read as Latin-1, which still lets
            // words of plain ASCII letters match.
            const QString name = decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
            if (name.trimmed().compare(QString::fromUtf16(words[i].word), Qt::CaseInsensitive) == 0)
                return words[i].language;
        }
    }
    return 0;
}

// A field's text as a number of the file's format; false when it is none.
bool ParseNumber(const CNumberFormat& format, const QString& text, double& value)
{
    return format.ParseDoubleStrict(text.trimmed(), value);
}

// Units of an assignment: "0.5" and "50%" are half a resource.
bool ParseUnitsPercent(const CNumberFormat& format, QString text, int& percent)
{
    text = text.trimmed();
    const bool isPercent = text.endsWith(QLatin1Char('%'));
    if (isPercent)
        text.chop(1);
    double value = 0;
    if (!ParseNumber(format, text, value) || !std::isfinite(value))
        return false;
    // Both ways of writing end as whole percent: "0.5" becomes 0.5 * 100 = 50, and "50%" is 50
    // already. The range is checked before the cast, since converting a double that does not fit
    // an int is undefined. On failure the caller's value is left as it was.
    const double whole = std::round(isPercent ? value : value * 100.0);
    if (whole < 0 || whole > 1e6)
        return false;
    percent = static_cast<int>(whole);
    return true;
}

} // namespace

// Looks for evidence in file order: first the column names of records 60 and 61, then the words of
// the first task record. It needs the separator and the declared encoding set in m_import, but
// reads through a file handle of its own. It may leave columns set in m_import, which MpxReadFile
// clears afterwards. 0 means that nothing decided.
int CProjectData::MpxDetectLanguage()
{
    // Raw bytes: the words of some languages are only known in their own
    // code pages.
    QFile file;
    CFileError error;
    if (!OpenFileForReading(file, m_import.Path(), error))
        return 0;
    const QChar separator = m_import.Separator();
    QStringList names; // record 60, as Latin-1 so that each byte stays one character
    QStringList fields;
    int yesLanguage = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine());
        const int record = MpxRecordNumber(line);
        if (record == kTaskNamesRecord) {
            SplitDelimitedLine(line.trimmed(), separator, kQuote, names);
        } else if (record == kTaskModelRecord) {
            SplitDelimitedLine(line.trimmed(), separator, kQuote, fields);
            // Names and numbers are paired by position, so with different counts no name can be
            // trusted to belong to its number.
            if (fields.size() != names.size())
                continue;
            for (qsizetype i = 1; i < fields.size(); ++i) {
                const int number = MpxRecordNumber(fields[i]);
                if (number != 3 && number != 50)
                    continue;
                // Gives back the bytes as they stand in the file, because Latin-1 maps each byte
                // to one character and back.
                const QByteArray name = names[i].toLatin1();
                const int language =
                    number == 50
                        ? LanguageOfName(name, m_import.Encoding(), kStartWords, std::size(kStartWords))
                        : LanguageOfName(name, m_import.Encoding(), kOutlineLevelWords,
                                         std::size(kOutlineLevelWords));
                if (language != 0)
                    return language;
                // Only the first column numbered 3 or 50 is asked. If its name is in no list, the
                // search goes on with the records that follow.
                break;
            }
        } else if (record == kTaskRecord) {
            // The task's words in the file's declared encoding.
            QStringDecoder declared(m_import.Encoding().constData(), QStringDecoder::Flag::Stateless);
            const QString decoded = declared.isValid() ? declared.decode(line.toLatin1()) : line;
            QStringList values;
            SplitDelimitedLine(decoded.trimmed(), separator, kQuote, values);
            const std::vector<int>& columns = m_import.Columns();
            // Returns the first column in file order that holds one of the wanted fields, or -1.
            // It starts at 1 because field 0 of a record is the record number.
            const auto positionOf = [&](std::initializer_list<int> wanted) {
                for (size_t i = 1; i < columns.size(); ++i)
                    if (std::find(wanted.begin(), wanted.end(), columns[i]) != wanted.end())
                        return static_cast<int>(i);
                return -1;
            };
            // The columns are known only once record 61 was read; before
            // that the record's own model is looked up here.
            if (columns.empty() && !fields.isEmpty()) {
                // The leading Unknown stands for the record number, so that a column's index is
                // also the index of its value in a task record.
                std::vector<int> own{FieldId::Unknown};
                for (qsizetype i = 1; i < fields.size(); ++i)
                    own.push_back(FieldOfMpxNumber(MpxRecordNumber(fields[i])));
                m_import.SetColumns(own);
            }
            const int flag = positionOf({FieldId::Summary, FieldId::Critical});
            if (flag > 0) {
                // A yes word decides at once unless it yields 0x07: "Ja" is also yes in Dutch and
                // Swedish, so that answer waits for the constraint word.
                yesLanguage = CNumberFormat::LanguageFromYesWord(FieldAt(values, flag).trimmed());
                if (yesLanguage != 0 && yesLanguage != 0x07)
                    return yesLanguage;
            }
            const int constraint = positionOf({FieldId::ConstraintType});
            // Constraint words are known in fewer languages than yes words:
            // a German "Ja" still decides when they say nothing.
            const int constraintLanguage =
                constraint > 0 ? GetFieldTable().FindEnumLanguage(kConstraintTypeList,
                                                                  FieldAt(values, constraint).trimmed())
                               : 0;
            // The first task record ends the search whatever it yields; later tasks are not looked
            // at.
            return constraintLanguage != 0 ? constraintLanguage : yesLanguage;
        }
    }
    return 0;
}

// Reads the first line for separator and character set, finds the language, then takes the header
// records one by one until the first task record. It returns true on reaching that record and
// leaves the tasks to ImportMpxFile. On false an error has been noted, but values already set stay
// set until the caller resets the project.
bool CProjectData::MpxReadFile(CReadContext* report)
{
    const CMpxMessages messages(report);
    // The tab is provisional: the real separator is known only from the fourth character of the
    // line. Until then only the raw line is used, not its fields.
    m_import.SetFormat(CImportSource::Mpx, QLatin1Char('\t'), kQuote);
    m_import.SetEncoding({});
    m_import.SetColumns({});
    const bool read = m_import.Seek(0) && m_import.ReadLine();
    QString first = m_import.Line();
    if (first.startsWith(QChar(0xFEFF)))
        first.remove(0, 1); // the byte order mark some writers of UTF-8 put first
    // The check for four characters must come before first[3] is read below.
    if (!read || !first.startsWith(QLatin1String("MPX")) || first.size() < 4) {
        messages.Fail(1, QStringLiteral("This is no MPX file: its first line does not begin with \"MPX\" and "
                                        "a separator."));
        return false;
    }
    const QChar separator = first[3];
    QStringList header;
    SplitDelimitedLine(first, separator, kQuote, header);
    const QString characterSet = FieldAt(header, 3);
    QByteArray encoding = MpxEncodingOfCharacterSet(characterSet, m_importNumberFormat.Language());
    if (encoding.isEmpty() || !m_import.SetEncoding(encoding)) {
        messages.Warn(1,
                      QStringLiteral("The character set \"%1\" is unknown; the text is read as Windows-1252.")
                          .arg(characterSet));
        m_import.SetEncoding("windows-1252");
    }
    // The header again, in its own encoding.
    m_import.SetFormat(CImportSource::Mpx, separator, kQuote);
    m_import.Seek(0);
    m_import.ReadLine();
    m_fromKickstart = FieldAt(m_import.Fields(), 1).toLower().contains(QLatin1String("kickstart"));
    // Detection needs the separator and encoding set above. The position of the second line is
    // kept here so that the reading can resume there once the language, and perhaps the encoding,
    // has changed.
    const qint64 afterHeader = m_import.Position();
    const int language = MpxDetectLanguage();
    // Detection may have set columns from a task model; the header part has to start without them
    // and sets its own at record 61.
    m_import.SetColumns({});
    if (language != 0 && language != m_importNumberFormat.Language()) {
        m_importNumberFormat.SetLanguage(language);
        const QString word = characterSet.trimmed();
        // Only a file that says ANSI, or nothing, follows the code page of the language found. A
        // character set named outright is kept.
        if (word.isEmpty() || word.compare(QLatin1String("ANSI"), Qt::CaseInsensitive) == 0)
            m_import.SetEncoding(MpxAnsiEncoding(language));
    }
    m_import.Seek(afterHeader);

    QString calendarName;
    bool calendarCurrent = false;
    bool hasTaskModel = false;
    qint64 lineNumber = 1;
    // A reference, not a copy: the separators that record 10 sets apply to the numbers of the
    // records after it.
    const CNumberFormat& numbers = m_importNumberFormat;
    const auto date = [&](const QString& text, int field, COleDateTime& result) {
        return m_importDateFormat.ParseDateTime(text.trimmed(), result, GetDefaultTimeForField(field)) &&
               result.IsValid();
    };
    const auto times = [&](const QStringList& fields, int first, WorkingHours& hours) {
        // Six times make up to three shifts of start and end. An empty field leaves its time unset
        // for ReadHours to deal with; a text that is no time fails the record, so that the caller
        // can keep the hours it has.
        std::array<COleDateTime, 6> read;
        for (int i = 0; i < 6; ++i) {
            const QString text = FieldAt(fields, first + i).trimmed();
            if (!text.isEmpty() && !m_importDateFormat.ParseTimeText(text, read[static_cast<size_t>(i)]))
                return false;
        }
        return ReadHours(hours, read);
    };
    while (m_import.ReadLine()) {
        const qint64 line = ++lineNumber;
        lineNumber += LinesOf(m_import.Line()) - 1;
        const QStringList& fields = m_import.Fields();
        switch (MpxRecordNumber(m_import.Line())) {
        case kCurrencyRecord: {
            const QString symbol = FieldAt(fields, 1);
            if (symbol.size() > CCurrencyFormat::kMaxSymbolLength)
                messages.Warn(line, QStringLiteral("The currency symbol is cut to its first %1 characters.")
                                        .arg(CCurrencyFormat::kMaxSymbolLength));
            m_currencyFormat.SetSymbol(symbol);
            bool valid = false;
            const int position = FieldAt(fields, 2).trimmed().toInt(&valid);
            if (valid && position >= 0 && position <= 3)
                m_currencyFormat.SetPositiveOrder(position ^ 1);
            else if (!FieldAt(fields, 2).isEmpty())
                messages.Warn(line, QStringLiteral("The currency symbol position \"%1\" is unknown.")
                                        .arg(FieldAt(fields, 2)));
            const int digits = FieldAt(fields, 3).trimmed().toInt(&valid);
            if (valid && digits >= 0 && digits <= CCurrencyFormat::kMaxDigits)
                m_currencyFormat.SetDigits(digits);
            else if (!FieldAt(fields, 3).isEmpty())
                messages.Warn(line,
                              QStringLiteral("The number of currency digits \"%1\" is not one from 0 to %2.")
                                  .arg(FieldAt(fields, 3))
                                  .arg(CCurrencyFormat::kMaxDigits));
            const QString thousands = FieldAt(fields, 4).left(1);
            const QString decimal = FieldAt(fields, 5).left(1);
            // With both fields empty the separators in force stay, without a warning.
            if (decimal.isEmpty() && thousands.isEmpty())
                break;
            // The decimal separator must be there and differ from the thousands separator, which
            // may be empty. Neither may be a letter or digit, or a number could not be split from
            // its separators.
            if (decimal.isEmpty() || decimal == thousands || decimal[0].isLetterOrNumber() ||
                (!thousands.isEmpty() && thousands[0].isLetterOrNumber())) {
                messages.Warn(line,
                              QStringLiteral("The separators \"%1\" and \"%2\" cannot be told from numbers "
                                             "or each other; the file's numbers are read as before.")
                                  .arg(thousands, decimal));
                break;
            }
            // The file lists the thousands separator first, while SetSeparators takes the decimal
            // one first. Only the formats used for reading change, not the one the project shows
            // its numbers in.
            m_importNumberFormat.SetSeparators(decimal, thousands);
            m_importCurrencyFormat.SetSeparators(decimal, thousands);
            break;
        }
        case kDefaultsRecord: {
            bool valid = false;
            // Field 1 is the duration unit and field 3 the work unit. Each is judged alone, so an
            // unknown one does not keep the other from being set.
            for (int n : {1, 3}) {
                const QString text = FieldAt(fields, n).trimmed();
                if (text.isEmpty())
                    continue;
                const int unit = text.toInt(&valid);
                if (!valid || !DurationUnit::IsValid(unit)) {
                    messages.Warn(
                        line, QStringLiteral("The default %1 unit \"%2\" is unknown.")
                                  .arg(n == 1 ? QStringLiteral("duration") : QStringLiteral("work"), text));
                    continue;
                }
                if (n == 1)
                    SetDefaultDurationUnit(unit);
                else
                    SetDefaultWorkUnit(unit);
            }
            // Pairs a field with its setter. The setter returns false for a value it refuses, and
            // the warning then shows the value that is still in force.
            const struct
            {
                int n;
                bool (CProjectData::*set)(double);
                const char* what;
            } amounts[] = {{4, &CProjectData::SetHoursPerDay, "hours per day"},
                           {5, &CProjectData::SetHoursPerWeek, "hours per week"}};
            for (const auto& amount : amounts) {
                const QString text = FieldAt(fields, amount.n);
                double value = 0;
                if (text.trimmed().isEmpty())
                    continue;
                if (!ParseNumber(numbers, text, value) || !(this->*amount.set)(value))
                    messages.Warn(line,
                                  QStringLiteral("The %1 \"%2\" cannot be used; the project keeps %3.")
                                      .arg(QLatin1String(amount.what), text,
                                           numbers.FormatDouble(amount.n == 4 ? m_settings.HoursPerDay()
                                                                              : m_settings.HoursPerWeek())));
            }
            break;
        }
        case kDateTimeRecord: {
            bool valid = false;
            const int order = FieldAt(fields, 1).trimmed().toInt(&valid);
            if (valid && order >= 0 && order <= 2)
                m_importDateFormat.m_dateOrder = order;
            else if (!FieldAt(fields, 1).isEmpty())
                messages.Warn(line,
                              QStringLiteral("The date order \"%1\" is unknown.").arg(FieldAt(fields, 1)));
            const int start = FieldAt(fields, 3).trimmed().toInt(&valid);
            if (valid && start >= 0 && start < WorkHours::kMinutesPerDay) {
                SetDefaultStartTime(MinutesToTime(start));
                // The file gives no finish time, so it is worked out as the start plus the hours
                // per day and one hour more: 480 + 8 * 60 + 60 = 1020, which is 17:00. The sum is
                // capped at the end of the day. The hours per day are those of record 11 when it
                // came earlier.
                const int end =
                    std::min<int>(start + static_cast<int>(std::lround(m_settings.HoursPerDay() * 60)) + 60,
                                  WorkHours::kMinutesPerDay);
                SetDefaultFinishTime(MinutesToTime(end));
            } else if (!FieldAt(fields, 3).isEmpty()) {
                messages.Warn(line, QStringLiteral("The default start time \"%1\" is not a time of day.")
                                        .arg(FieldAt(fields, 3)));
            }
            // The separators the file's dates and times are written with.
            for (const auto& [n, target] : {std::pair{4, &m_importDateFormat.m_dateSeparator},
                                            std::pair{5, &m_importDateFormat.m_timeSeparator}}) {
                const QString text = FieldAt(fields, n);
                // Letters, digits and spaces are refused as separators because they also occur
                // inside dates and times; the separator in force then stays.
                if (text.size() == 1 && !text[0].isLetterOrNumber() && !text[0].isSpace())
                    *target = text;
            }
            // The two designators are taken together, and only when the record reaches field 7.
            // Empty ones are taken too.
            if (fields.size() > 7) {
                m_importDateFormat.m_amDesignator = FieldAt(fields, 6);
                m_importDateFormat.m_pmDesignator = FieldAt(fields, 7);
            }
            break;
        }
        case kCalendarRecord: {
            // Record 30 names the project's calendar, but only helps if it comes before the
            // calendar; otherwise "Standard" is looked for.
            const QString name = calendarName.isEmpty() ? QStringLiteral("Standard") : calendarName;
            // Also decides about the records 25 and 26 that follow: those of another calendar are
            // passed over until a calendar with the right name comes.
            calendarCurrent = FieldAt(fields, 1).compare(name, Qt::CaseInsensitive) == 0;
            if (!calendarCurrent)
                break;
            m_calendar.Reset();
            for (int weekday = 0; weekday < 7; ++weekday) {
                const QString text = FieldAt(fields, weekday + 2).trimmed();
                // The flags for weekdays 0 to 6 are in fields 2 to 8. A working day gets the
                // normal hours, which its record 25 may replace later. A flag other than 0 or 1
                // leaves the day as the reset made it.
                if (text == QLatin1String("1"))
                    m_calendar.SetDayOfWeekHours(weekday, m_calendar.GetNormalHours());
                else if (text == QLatin1String("0"))
                    m_calendar.SetDayOfWeekHours(weekday, {});
            }
            break;
        }
        case kCalendarHoursRecord: {
            if (!calendarCurrent)
                break;
            bool valid = false;
            const int day = FieldAt(fields, 1).trimmed().toInt(&valid);
            WorkingHours hours;
            if (!valid || day < 1 || day > 7)
                messages.Warn(line, QStringLiteral(
                                        "The calendar hours name no day from 1 to 7; they are passed over."));
            else if (!times(fields, 2, hours))
                messages.Warn(line,
                              QStringLiteral("The calendar hours of day %1 are not in order; the day keeps "
                                             "its hours.")
                                  .arg(day));
            else
                m_calendar.SetDayOfWeekHours(day - 1, hours);
            break;
        }
        case kCalendarExceptionRecord: {
            if (!calendarCurrent)
                break;
            COleDateTime from, to;
            const QString toText = FieldAt(fields, 2).trimmed();
            // The start date is required and the end date is optional. An end that is there but
            // cannot be read rejects the exception, so that a range is not cut to one day
            // unnoticed.
            if (!date(FieldAt(fields, 1), FieldId::Start, from) ||
                (!toText.isEmpty() && !date(toText, FieldId::Start, to))) {
                messages.Warn(line,
                              QStringLiteral("The calendar exception's dates cannot be read; it is passed "
                                             "over."));
                break;
            }
            // Each day of a range is an exception of its own: a range of
            // centuries (a mistyped year) would take the calendar apart.
            if (to.IsValid() && DaysBetween(from, to) > kLongestExceptionDays) {
                messages.Warn(line,
                              QStringLiteral("The calendar exception spans more than ten years; it is passed "
                                             "over."));
                break;
            }
            const QString workingText = FieldAt(fields, 3).trimmed();
            const bool working = workingText == QLatin1String("1") || numbers.IsYesText(workingText);
            WorkingHours hours;
            if (working) {
                if (!times(fields, 4, hours)) {
                    messages.Warn(line,
                                  QStringLiteral("The calendar exception's hours are not in order; it is "
                                                 "passed over."));
                    break;
                }
                // Empty hours are what a free day is passed on with below, so a working day that
                // lists none is given the normal hours to stay a working day.
                if (hours.empty())
                    hours = m_calendar.GetNormalHours();
            }
            m_calendar.SetExceptionRange(from, to.IsValid() ? to : COleDateTime(), hours);
            break;
        }
        case kHeaderRecord: {
            // Kept for the calendar records that come after this one.
            calendarName = FieldAt(fields, 4);
            for (const auto& [n, field] :
                 {std::pair{1, FieldId::ProjectTitle}, std::pair{2, FieldId::ProjectCompany},
                  std::pair{3, FieldId::ProjectManager}, std::pair{9, FieldId::ProjectComments},
                  std::pair{27, 251}, std::pair{28, FieldId::ProjectAuthor}, std::pair{29, 253}})
                if (!FieldAt(fields, n).isEmpty())
                    m_summary.SetText(field, FieldAt(fields, n));
            for (const auto& [n, field] :
                 {std::pair{5, FieldId::ProjectStart}, std::pair{6, FieldId::ProjectFinish},
                  std::pair{21, FieldId::ProjectBaselineStart}, std::pair{22, FieldId::ProjectBaselineFinish},
                  std::pair{23, FieldId::ProjectActualStart}, std::pair{24, FieldId::ProjectActualFinish}}) {
                COleDateTime value;
                if (date(FieldAt(fields, n), field, value))
                    m_summary.SetDate(field, value);
            }
            // Anything but "1", an empty or absent field included, means scheduling from the
            // start.
            SetScheduleFromStart(FieldAt(fields, 7).trimmed() != QLatin1String("1"));
            for (const auto& [n, field] :
                 {std::pair{10, FieldId::ProjectCost}, std::pair{11, FieldId::ProjectBaselineCost},
                  std::pair{12, FieldId::ProjectActualCost}}) {
                COleCurrency cost;
                if (m_importCurrencyFormat.ParseMoney(FieldAt(fields, n).left(19), cost))
                    m_summary.SetCost(field, cost);
            }
            // Fields 13 to 20 are looked up in the table, so 19 gives kFields[6], which is 261.
            // Fields 21 to 24 are skipped, and 25 and 26 are the two variances.
            for (int n = 13; n <= 26; ++n) {
                static constexpr int kFields[] = {FieldId::ProjectWork,
                                                  FieldId::ProjectBaselineWork,
                                                  FieldId::ProjectActualWork,
                                                  FieldId::ProjectPercentWorkComplete,
                                                  FieldId::ProjectDuration,
                                                  FieldId::ProjectBaselineDuration,
                                                  261,
                                                  FieldId::ProjectPercentComplete};
                if (n > 20 && n < 25)
                    continue; // the dates above
                const QString text = FieldAt(fields, n).trimmed();
                if (text.isEmpty())
                    continue;
                const int field =
                    n <= 20 ? kFields[n - 13]
                            : (n == 25 ? FieldId::ProjectStartVariance : FieldId::ProjectFinishVariance);
                if (n == 16 || n == 20) {
                    int percent = 0;
                    if (numbers.ParsePercentInt(text, percent, 100, false))
                        m_summary.SetPercent(field, percent);
                } else {
                    // A number without a unit needs one to be read with: the work unit for fields
                    // 13 to 15, the duration unit for the others. Both come from record 11 if that
                    // was read earlier.
                    const int unit =
                        n <= 15 ? m_settings.DefaultWorkUnit() : m_settings.DefaultDurationUnit();
                    m_summary.SetDuration(field, numbers.ParseDurationText(text, unit));
                }
            }
            break;
        }
        case kTaskModelRecord: {
            // The first entry stands for the record number, so that column indexes and field
            // indexes agree.
            std::vector<int> columns{FieldId::Unknown};
            for (qsizetype i = 1; i < fields.size(); ++i)
                columns.push_back(FieldOfMpxNumber(MpxRecordNumber(fields[i])));
            m_import.SetColumns(std::move(columns));
            hasTaskModel = true;
            break;
        }
        case kTaskRecord:
            if (!hasTaskModel) {
                messages.Fail(line,
                              QStringLiteral("The first task comes before the task model (record 61) that "
                                             "says what its fields are."));
                return false;
            }
            // The header part ends at the first task; settings in records behind it are not
            // applied.
            return true;
        default:
            break; // records the header part does not read
        }
    }
    messages.Fail(lineNumber, QStringLiteral("The file ends before its first task (record 70)."));
    return false;
}

// Goes through the file a second time, now that the tasks exist. It depends on the source
// positions that ImportMpxFile stored with the tasks, so it must run before those are cleared and
// while the file is open. Assignments are collected per task first and written at the end, once it
// is known whether the file has assignment records.
void CProjectData::MpxReadResources(CReadContext* report)
{
    const CMpxMessages messages(report);
    m_resources.RemoveAll();
    // The header line is read and left behind, which is why the line count below starts at 1.
    if (!m_import.Seek(0) || !m_import.ReadLine())
        return;
    const bool namesColumn = m_import.HasColumn(FieldId::ResourceNames);
    // Finds the task a record 70 became by the record's position in the file. Tasks with a
    // negative position came from no record and are left out.
    QHash<qint64, int> taskAtPosition;
    for (int i = 0; i < GetTaskCount(); ++i)
        if (GetSourcePosition(i) >= 0)
            taskAtPosition.insert(GetSourcePosition(i), i);
    int idPos = -1, uidPos = -1, namePos = -1, initialsPos = -1, groupPos = -1;
    bool taskSeen = false, assignmentRecords = false;
    int current = -1;
    QHash<int, QStringList> assignments;
    qint64 lineNumber = 1;
    while (m_import.ReadLine()) {
        const qint64 line = ++lineNumber;
        lineNumber += LinesOf(m_import.Line()) - 1;
        const QStringList& fields = m_import.Fields();
        const int record = MpxRecordNumber(m_import.Line());
        if (record == kResourceModelRecord) {
            for (qsizetype i = 1; i < fields.size(); ++i) {
                // The two arrays run in parallel, each number with the position it fills. A
                // position is set once, so the first of two columns with the same number counts.
                int* const positions[] = {&idPos, &uidPos, &namePos, &initialsPos, &groupPos};
                const int numbers[] = {40, 49, 1, 2, 3};
                for (size_t k = 0; k < std::size(numbers); ++k)
                    if (*positions[k] < 0 && MpxRecordNumber(fields[i]) == numbers[k])
                        *positions[k] = static_cast<int>(i);
            }
        } else if (record == kResourceRecord) {
            bool validId = false, validUid = false;
            const int id = FieldAt(fields, idPos).trimmed().toInt(&validId);
            const int uid = FieldAt(fields, uidPos).trimmed().toInt(&validUid);
            // Tested before the values, because without the model both numbers are invalid too and
            // the message would blame the resource.
            if (idPos < 0 || uidPos < 0) {
                messages.Warn(line,
                              QStringLiteral("A resource comes before the resource model (record 41); it is "
                                             "passed over."));
            } else if (!validId || !validUid || id <= 0 || uid <= 0) {
                messages.Warn(
                    line, QStringLiteral("The resource has no valid ID and unique ID; it is passed over."));
            } else {
                // Without a name column in the model, field 1 is taken as the name, and initials
                // that have no column are derived from the name. A missing group column gives an
                // empty group.
                const QString name = namePos >= 0 ? FieldAt(fields, namePos) : FieldAt(fields, 1);
                const QString initials =
                    initialsPos >= 0 ? FieldAt(fields, initialsPos) : ParseResourceName(name);
                m_resources.Add(id, uid, name, initials, FieldAt(fields, groupPos));
            }
        } else if (record == kTaskRecord) {
            taskSeen = true;
            // -1 for a task record that became no task. Its assignments are then passed over
            // instead of going to the task before it.
            current = taskAtPosition.value(m_import.LinePosition(), -1);
        } else if (record == kAssignmentRecord) {
            if (!taskSeen || current < 0) {
                messages.Warn(line,
                              taskSeen ? QStringLiteral("The resource assignment belongs to no task that was "
                                                        "read; it is passed over.")
                                       : QStringLiteral("A resource assignment comes before the first task; "
                                                        "it is passed over."));
                continue;
            }
            // The unique ID in field 13 goes before the ID in field 1, which is asked only when
            // field 13 is empty. The records our own export writes end before field 13 and are
            // found by ID. Text that is no number reads as 0, which no resource added above can
            // have.
            const QString uidText = FieldAt(fields, 13).trimmed();
            int index = -1;
            if (!uidText.isEmpty())
                index = m_resources.FindByUID(uidText.toInt());
            else if (!FieldAt(fields, 1).trimmed().isEmpty())
                index = m_resources.FindByID(FieldAt(fields, 1).trimmed().toInt());
            if (index < 0) {
                messages.Warn(line,
                              QStringLiteral("The resource assignment names no resource of the file; it is "
                                             "passed over."));
                continue;
            }
            QString entry = QString::number(m_resources.At(index).uid);
            // Units that cannot be read count as 100 percent. Full units are left out of the
            // entry, so unique ID 7 at 100 percent is stored as plain "7", and the brackets are
            // added only for other values.
            int percent = 100;
            if (ParseUnitsPercent(m_importNumberFormat, FieldAt(fields, 2), percent) && percent != 100)
                entry += QLatin1Char('[') + CNumberFormat::FormatPercentInt(percent) + QLatin1Char(']');
            assignments[current] << entry;
            assignmentRecords = true;
        }
    }
    // Assignment records name resources by unique ID, which a names column
    // cannot do for names that hold the list separator: the column serves
    // files without them.
    if (namesColumn && !assignmentRecords) {
        ImportResourceAssignments();
        return;
    }
    for (auto it = assignments.cbegin(); it != assignments.cend(); ++it)
        GetTask(it.key())->SetText(FieldId::TaskResourceInfo, it.value().join(AssignmentSeparator()));
}

// Clears the project, reads the header part, then turns the task records into tasks, and last
// builds the outline, the links and the assignments, which need the tasks in place. When the
// header part fails the project is reset again, so no half-read settings remain. Trouble with a
// single task is a warning and does not end the import.
bool CProjectData::ImportMpxFile(const QString& path, CReadContext& report)
{
    Reset();
    m_import.Close();
    // The file's own conventions replace those of any file read before.
    m_importNumberFormat = CNumberFormat();
    m_importCurrencyFormat = CCurrencyFormat();
    m_importDateFormat = CDateTimeFormat();
    ApplyConversionToFormats();
    if (!m_import.Open(path)) {
        report.AddError(0, 0, m_import.ErrorString());
        return false;
    }
    const CMpxMessages messages(&report);
    if (!MpxReadFile(&report)) {
        m_import.Close();
        Reset();
        return false;
    }
    // The tasks: every record of the task model's columns with a level or a
    // duration. Record positions stand for lines in messages.
    QSet<std::uint32_t> usedKeys;
    QSet<int> usedIds;
    bool first = true;
    const bool hasIdColumn = m_import.HasColumn(FieldId::Id);
    int nextId = 1;
    for (bool more = MoveToFirstRecord(); more; more = MoveToNextRecord()) {
        const bool wasFirst = std::exchange(first, false);
        // Text that is empty or no number reads as 0 as well. Only the first record can stand for
        // the top task; a later one with ID 0 is kept as a task and gets a new ID below.
        const int id = m_import.FieldText(FieldId::Id).trimmed().toInt();
        if (wasFirst && hasIdColumn && id == 0) {
            // The writer's project summary task is the project's own top
            // task: its line gives the top task's assignments, and its name
            // the title the header left out.
            SetSourcePosition(0, static_cast<int>(m_import.LinePosition()));
            if (m_summary.GetText(FieldId::ProjectTitle).isEmpty())
                m_summary.SetText(FieldId::ProjectTitle, m_import.FieldText(FieldId::Name));
            continue;
        }
        bool validUid = false;
        // Read as a 64-bit number so that a value too large for a key is still seen as it is and
        // compared with the limit, before the shortened key is relied on.
        const long long uid = m_import.FieldText(FieldId::UniqueId).trimmed().toLongLong(&validUid);
        CTaskKey key(static_cast<std::uint32_t>(uid));
        if (!validUid || uid <= 0 || uid > CTaskKey::kIdMask || usedKeys.contains(key.Value())) {
            // A missing or unreadable unique ID, or one of 0 or less, is replaced without a
            // message. Only a real number that had to be changed is worth a warning.
            if (validUid && uid > 0)
                report.AddWarning(0, 0,
                                  QStringLiteral("The unique ID %1 of task \"%2\" is taken or too large; "
                                                 "the task gets a new one.")
                                      .arg(uid)
                                      .arg(m_import.FieldText(FieldId::Name)));
            key = NewTaskKey(0);
            // A key proposed as new may equal one the file has already used, so keys are drawn
            // until one is unused.
            while (usedKeys.contains(key.Value()))
                key = NewTaskKey(0);
        }
        usedKeys.insert(key.Value());
        NoteTaskKey(key);
        if (m_import.LineHasForeignBytes())
            report.AddWarning(
                0, 0,
                QStringLiteral("Task \"%1\" holds bytes that are not %2 text; they are shown "
                               "as \uFFFD.")
                    .arg(m_import.FieldText(FieldId::Name), QString::fromLatin1(m_import.Encoding())));
        std::unique_ptr<CTaskFieldValues> record = LoadTaskFromLine(key);
        // MpxReadResources uses this position to find the task that the assignment records belong
        // to.
        record->SetSourcePosition(static_cast<int>(m_import.LinePosition()));
        // ID 0 and below belong to the project's own top task: a task
        // holding one would be placed before it. A repeated ID would make
        // the order of its tasks and the links by ID ambiguous.
        const int givenId = record->GetInt(FieldId::Id);
        const bool badId = hasIdColumn && (givenId < 1 || usedIds.contains(givenId));
        if (badId)
            report.AddWarning(0, 0,
                              QStringLiteral("Task \"%1\" has no ID of its own; it becomes task %2.")
                                  .arg(record->GetText(FieldId::Name))
                                  .arg(nextId));
        if (!hasIdColumn || badId)
            record->SetInt(FieldId::Id, nextId);
        usedIds.insert(record->GetInt(FieldId::Id));
        // Keeps nextId above each ID given so far, which is why it can be handed out without a
        // search. With the IDs 3 and 3, the first moves nextId to 4; the second is a repeat,
        // becomes 4, and nextId moves on to 5.
        nextId = std::max(nextId, record->GetInt(FieldId::Id)) + 1;
        // Level 0 is left to the project's own top task, so a task without a usable level goes
        // directly below it.
        if (record->GetInt(FieldId::OutlineLevel) < 1)
            record->SetInt(FieldId::OutlineLevel, 1);
        // The record is handed over here and must not be used after this line; the values needed
        // from it are read above.
        AddTaskFromLine(std::move(record), 0);
    }
    // Task 0 is the project's own, so fewer than two means that no task came from the file. This
    // is still a successful import.
    if (GetTaskCount() < 2)
        report.AddWarning(0, 0,
                          QStringLiteral("The file holds no task with a duration or an outline level."));
    OutlineEdited();
    CheckOutlineLevels(&report);
    // Lists inside the file's fields are joined by its separator.
    const QChar listSeparator = m_listSeparator;
    // The user's separator comes back after the assignments are read. A return placed between the
    // two calls would leave the file's separator in the project.
    SetListSeparator(m_import.Separator());
    BuildLinksFromFields(nullptr, &m_importNumberFormat);
    MpxReadResources(&report);
    SetListSeparator(listSeparator);
    // The file is read whole: no line is read again from it.
    for (int i = 0; i < GetTaskCount(); ++i)
        SetSourcePosition(i, -1);
    // Closed only now because MpxReadResources reads through the same source.
    m_import.Close();
    RecalculateRollups();
    MoveToFirst();
    return true;
}
