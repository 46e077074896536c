/*
 * Turns an MPX text file into the project's settings, tasks, links and resources. CMpxReader works
 * through one CImportSource, held by m_lines, in stages: the first line fixes separator, encoding
 * and language, the records up to the first task fix formats and columns, and CMpxTasks then reads
 * the tasks by them. Links are built once the tasks stand, and CMpxResources goes through the file
 * again for resources and assignments. The order matters, since the later stages rely on what the
 * earlier ones left in the source and in the project's import formats.
 */
#include "model/exchange/MpxReader.h"

#include "model/exchange/MpxFields.h"
#include "model/exchange/MpxLanguage.h"
#include "model/exchange/MpxMessages.h"
#include "model/exchange/MpxResources.h"
#include "model/exchange/MpxSettingsRecords.h"
#include "model/exchange/MpxTasks.h"
#include "model/fields/FieldIds.h"
#include "model/format/DelimitedText.h"
#include "model/project/ProjectData.h"
#include "model/xml/ReadContext.h"
#include "platform/LocaleInfo.h"

#include <utility>

namespace {

const QChar kMpxQuote = QLatin1Char('"');

} // namespace

// Reads the first line twice: once under a provisional format to find the separator and character
// set, then again split and decoded by them. With "MPX,Planner,4.0,ANSI" the separator is the
// comma at index 3 and field 3 is "ANSI". On success the source stands after the header, where
// ReadHeaderPart goes on.
bool CMpxReader::ReadFirstLine(const CMpxMessages& messages)
{
    CImportSource& source = m_lines.Source();
    source.SetFormat(CImportSource::Mpx, QLatin1Char('\t'), kMpxQuote);
    source.SetEncoding({});
    source.SetColumns({});
    const bool read = source.Seek(0) && source.ReadLine();
    QString first = source.Line();
    if (first.startsWith(QChar(0xFEFF)))
        first.remove(0, 1); // the byte order mark some writers of UTF-8 put first
    if (!read || !first.startsWith(QLatin1String("MPX")) || first.size() < 4) {
        messages.Fail(1, QStringLiteral("This is no MPX file: its first line does not begin with \"MPX\" and "
                                        "a separator."));
        return false;
    }
    const QChar separator = first[3];
    QStringList header;
    SplitDelimitedLine(first, separator, kMpxQuote, header);
    m_characterSet = MpxFieldAt(header, 3);
    CNumberFormat& numbers = m_project.ImportNumberFormat();
    const QByteArray encoding = MpxEncodingOfCharacterSet(m_characterSet, numbers.Language());
    if (encoding.isEmpty() || !source.SetEncoding(encoding)) {
        messages.Warn(1,
                      QStringLiteral("The character set \"%1\" is unknown; the text is read as Windows-1252.")
                          .arg(m_characterSet));
        source.SetEncoding("windows-1252");
    }
    // The header again, in its own encoding.
    source.SetFormat(CImportSource::Mpx, separator, kMpxQuote);
    source.Seek(0);
    source.ReadLine();
    m_fromKickstart = MpxFieldAt(source.Fields(), 1).toLower().contains(QLatin1String("kickstart"));
    const qint64 afterHeader = source.Position();
    // Detection opens the file by its path and does not move the source. It needs the encoding
    // just set; 0 means undecided and keeps the language in force.
    const int language = DetectMpxLanguage(source.Path(), separator, source.Encoding());
    if (language != 0 && language != numbers.Language()) {
        numbers.SetLanguage(language);
        m_project.ImportDateTimeFormat().LoadWordsFromLocale(MakeLcid(language, 1));
        // Only an empty or ANSI character set leaves the code page to the language; a set named
        // outright keeps the encoding chosen above.
        const QString word = m_characterSet.trimmed();
        if (word.isEmpty() || word.compare(QLatin1String("ANSI"), Qt::CaseInsensitive) == 0)
            source.SetEncoding(MpxAnsiEncoding(language));
    }
    source.Seek(afterHeader);
    return true;
}

bool CMpxReader::ReadHeaderPart(const CMpxMessages& messages)
{
    CImportSource& source = m_lines.Source();
    CMpxSettingsRecords settings(m_project, messages);
    bool hasTaskModel = false;
    qint64 lineNumber = 1;
    while (source.ReadLine()) {
        const qint64 line = ++lineNumber;
        lineNumber += MpxLinesOf(source.Line()) - 1;
        const QStringList& fields = source.Fields();
        const auto record = static_cast<MpxRecord>(MpxRecordNumber(source.Line()));
        if (settings.Read(record, fields, line))
            continue;
        if (record == MpxRecord::TaskModel) {
            // Position 0 stands for the record number, so that column i describes field i of a
            // task record.
            std::vector<int> columns{FieldId::Unknown};
            for (qsizetype i = 1; i < fields.size(); ++i)
                columns.push_back(FieldOfMpxNumber(MpxRecordNumber(fields[i])));
            source.SetColumns(std::move(columns));
            hasTaskModel = true;
        } else if (record == MpxRecord::Task) {
            if (!hasTaskModel) {
                messages.Fail(line,
                              QStringLiteral("The first task comes before the task model (record 61) that "
                                             "says what its fields are."));
                return false;
            }
            return true;
        }
    }
    messages.Fail(lineNumber, QStringLiteral("The file ends before its first task (record 70)."));
    return false;
}

void CMpxReader::ReadLinksAndResources(const CMpxTasks& tasks, const CMpxMessages& messages)
{
    // Lists inside the file's fields are joined by its separator.
    const QChar listSeparator = m_project.GetListSeparator();
    m_project.SetListSeparator(m_lines.Source().Separator());
    std::vector<CProjectData::SImportedLinkFault> faults;
    m_lines.BuildLinks(nullptr, &m_project.ImportNumberFormat(), &faults);
    tasks.ReportLinkFaults(faults);
    CMpxResources(m_project, m_lines, messages).Read();
    // The project's own separator comes back only after the resource pass, which runs under the
    // file's separator too.
    m_project.SetListSeparator(listSeparator);
}

bool CMpxReader::Read(const QString& path, CReadContext& report)
{
    m_project.Reset();
    // The file's own conventions replace those of any file read before; its
    // numbers are read as they stand (a lag of "0.806273emo" is not rounded
    // to fewer digits).
    m_project.ResetImportFormats();
    m_project.ImportNumberFormat().SetDigits(CNumberFormat::kMaxDigits);
    CImportSource& source = m_lines.Source();
    if (!source.Open(path)) {
        report.AddError(0, 0, source.ErrorString());
        return false;
    }
    const CMpxMessages messages(report);
    // Either failure has put its error in report; the reset drops the settings already taken from
    // the file.
    if (!ReadFirstLine(messages) || !ReadHeaderPart(messages)) {
        source.Close();
        m_project.Reset();
        return false;
    }
    CMpxTasks tasks(m_project, m_lines, messages);
    tasks.Read();
    m_project.OutlineEdited();
    m_project.CheckOutlineLevels(&report);
    // Has to run before the source positions are cleared below: CMpxResources finds the row of an
    // assignment by them.
    ReadLinksAndResources(tasks, messages);
    // The file is read whole: no line is read again from it.
    for (int i = 0; i < m_project.GetTaskCount(); ++i)
        m_project.SetSourcePosition(i, -1);
    source.Close();
    m_project.RecalculateRollups();
    m_project.SetCurrentRow(0);
    return true;
}

bool ImportMpxFile(CProjectData& project, const QString& path, CReadContext& report)
{
    return CMpxReader(project).Read(path, report);
}
