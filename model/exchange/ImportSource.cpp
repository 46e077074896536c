#include "model/exchange/ImportSource.h"

#include "model/exchange/MpxFields.h"
#include "model/fields/FieldIds.h"
#include "model/format/DelimitedText.h"

#include <QByteArray>
#include <QStringDecoder>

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
    m_file.setFileName(path);
    return m_file.open(QIODevice::ReadOnly);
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
    // A quoted field may hold line ends: the record goes on to the line that
    // closes the quote (or to the end of the file).
    m_line = DecodeLine(m_file.readLine());
    bool quoted = EndsInsideQuotes(m_line, m_quote);
    while (quoted && !m_file.atEnd()) {
        const QString more = DecodeLine(m_file.readLine());
        quoted = quoted != EndsInsideQuotes(more, m_quote);
        m_line += more;
    }
    ChopLineEnd(m_line);
    SplitDelimitedLine(m_line, m_separator, m_quote, m_fields);
    return true;
}

bool CImportSource::ReadLineAt(qint64 position)
{
    if (!IsOpen() || position < 0 || !m_file.seek(position)) {
        Forget();
        return false;
    }
    return ReadLine();
}

void CImportSource::Forget()
{
    m_foreignBytes = false;
    m_line.clear();
    m_linePosition = -1;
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
    if (!IsOpen() || !m_file.seek(0))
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
    if (m_kind == Mpx &&
        (m_fields.isEmpty() || m_fields.front().trimmed().toInt() != static_cast<int>(MpxRecord::Task)))
        return false;
    // A list that names neither column (names and codes only) takes every
    // line that holds something.
    if (m_kind == Header && !HasColumn(FieldId::OutlineLevel) && !HasColumn(FieldId::Duration))
        return !m_line.trimmed().isEmpty();
    const int keyField = HasColumn(FieldId::OutlineLevel) ? FieldId::OutlineLevel : FieldId::Duration;
    return !FieldText(keyField).isEmpty();
}
