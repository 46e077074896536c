#include "model/exchange/ImportSource.h"

#include "model/exchange/MpxFields.h"
#include "model/fields/FieldIds.h"
#include "model/format/DelimitedText.h"
#include "platform/ReadableFile.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace {

void ChopLineEnd(QString& line)
{
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
}

} // namespace

bool CImportSource::Open(const QString& path)
{
    Close();
    m_path = path;
    CFileError error;
    if (OpenFileForReading(m_file, path, error)) {
        m_openError.clear();
        m_nextLineNumber = 1;
        return true;
    }
    m_openError = OpenFailureReason(error);
    return false;
}

void CImportSource::Close()
{
    if (m_file.isOpen())
        m_file.close();
    Forget();
    m_recordIndex = -1;
}

void CImportSource::SetFormat(Kind kind, QChar separator, QChar quote)
{
    m_kind = kind;
    m_separator = separator;
    m_quote = quote;
}

bool CImportSource::SetEncoding(const QByteArray& name)
{
    if (!name.isEmpty() && !QStringDecoder(name.constData()).isValid())
        return false;
    m_encoding = name;
    return true;
}

QString CImportSource::DecodeLine(const QByteArray& bytes) const
{
    if (!m_encoding.isEmpty()) {
        QStringDecoder declared(m_encoding.constData(), QStringDecoder::Flag::Stateless);
        QString text = declared.decode(bytes);
        m_foreignBytes = m_foreignBytes || declared.hasError();
        return text;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

bool CImportSource::Seek(qint64 position)
{
    if (!IsOpen() || !m_file.seek(position))
        return false;
    m_nextLineNumber = position == 0 ? 1 : 0;
    return true;
}

void CImportSource::SetColumns(std::vector<int> fields)
{
    m_columns = std::move(fields);
}

int CImportSource::ColumnOfField(int field) const
{
    return FindWordInArray(field, m_columns); // -1, kNoColumn, when absent
}

bool CImportSource::ReadLine()
{
    Forget();
    if (!IsOpen() || m_file.atEnd())
        return false;
    m_linePosition = m_file.pos();
    m_lineNumber = m_nextLineNumber;
    // A quoted field may hold line ends: the record goes on to the line that
    // closes the quote (or to the end of the file).
    m_line = DecodeLine(m_file.readLine());
    bool quoted = EndsInsideQuotes(m_line, m_quote);
    while (quoted && !m_file.atEnd()) {
        const QString more = DecodeLine(m_file.readLine());
        quoted = quoted != EndsInsideQuotes(more, m_quote);
        m_line += more;
    }
    if (m_nextLineNumber > 0)
        m_nextLineNumber += m_line.count(QLatin1Char('\n'));
    m_lineComplete = !quoted && m_line.endsWith(QLatin1Char('\n'));
    ChopLineEnd(m_line);
    SplitDelimitedLine(m_line, m_separator, m_quote, m_fields);
    return true;
}

bool CImportSource::ReadLineAt(qint64 position)
{
    if (position < 0 || !Seek(position)) {
        Forget();
        return false;
    }
    return ReadLine();
}

void CImportSource::Forget()
{
    m_foreignBytes = false;
    m_lineComplete = false;
    m_line.clear();
    m_linePosition = -1;
    m_lineNumber = 0;
    m_fields.clear();
}

QString CImportSource::FieldText(int field) const
{
    const int column = ColumnOfField(field);
    return column >= 0 && column < m_fields.size() ? m_fields[column] : QString();
}

bool CImportSource::MoveToFirstRecord()
{
    if (m_recordIndex == 0)
        return true;
    if (!Seek(0))
        return false;
    m_recordIndex = -1;
    if (m_kind == Header && !ReadLine())
        return false;
    return MoveToNextRecord();
}

bool CImportSource::MoveToNextRecord()
{
    while (ReadLine()) {
        if (IsRecordLine()) {
            ++m_recordIndex;
            return true;
        }
    }
    m_recordIndex = -2;
    return false;
}

bool CImportSource::IsRecordLine() const
{
    // Every MPX task record is a task, with or without a level or duration.
    if (m_kind == Mpx)
        return !m_fields.isEmpty() && m_fields.front().trimmed().toInt() == static_cast<int>(MpxRecord::Task);
    // A task list without levels takes every line that holds something: a
    // task typed without a duration is still a task. In a list with levels
    // a line without one stands outside the outline (a note).
    if (m_kind == Header && !HasColumn(FieldId::OutlineLevel))
        return std::any_of(m_fields.begin(), m_fields.end(),
                           [](const QString& field) { return !field.trimmed().isEmpty(); });
    const int keyField = HasColumn(FieldId::OutlineLevel) ? FieldId::OutlineLevel : FieldId::Duration;
    return !FieldText(keyField).isEmpty();
}
