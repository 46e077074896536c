#include "model/exchange/ImportSource.h"

#include "model/exchange/MpxFields.h"
#include "model/fields/FieldIds.h"
#include "model/format/DelimitedText.h"
#include "platform/ReadableFile.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// A line is looked for in a first piece of this size, and then in pieces
// twice as long as the last, up to the last size.
constexpr qsizetype kFirstPieceBytes = 1024;
constexpr qsizetype kPieceBytes = 1024 * 1024;

void ChopLineEnd(QString& line)
{
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
}

} // namespace

// Measures a record's values, outside quotes from one separator to the
// next, once the record is longer than the limit: no value of a shorter one
// can be over it. Quote characters are no value's bytes, and neither is the
// line end that ends the record. Only a separator and a quote of one byte
// are seen (the program's own are ASCII); with another the record is one
// value.
struct CImportSource::SValueMeter
{
    SValueMeter(qint64 limit, QChar separator, QChar quote)
        : limit(limit), separator(separator.unicode() < 0x80 ? separator.unicode() : -1),
          quote(quote.unicode() < 0x80 ? quote.unicode() : -1)
    {
    }

    // The record's bytes read so far; false once a value is over the limit.
    bool Measure(QByteArrayView record)
    {
        if (limit <= 0 || record.size() <= limit)
            return true;
        // A line end is measured only once the record goes on after it:
        // then it stands inside quotes.
        qsizetype size = record.size();
        while (size > measured && (record[size - 1] == '\n' || record[size - 1] == '\r'))
            --size;
        const char* at = record.data() + measured;
        const char* const end = record.data() + size;
        // Each search's answer serves until it is passed, so a record is
        // searched once for each byte.
        const auto next = [end](int byte, const char* from) {
            const void* found = byte < 0 ? nullptr : std::memchr(from, byte, static_cast<size_t>(end - from));
            return found != nullptr ? static_cast<const char*>(found) : end;
        };
        const char* quoteAt = next(quote, at);
        const char* separatorAt = quoted ? at : next(separator, at);
        while (at < end) {
            if (quoteAt < at)
                quoteAt = next(quote, at);
            if (!quoted && separatorAt < at)
                separatorAt = next(separator, at);
            const char* stop = quoted ? quoteAt : std::min(quoteAt, separatorAt);
            valueBytes += stop - at;
            if (valueBytes > limit)
                return false;
            if (stop == end)
                break;
            if (stop == quoteAt) {
                quoted = !quoted;
            } else {
                ++column;
                valueBytes = 0;
            }
            at = stop + 1;
        }
        measured = size;
        return true;
    }

    const qint64 limit;
    const int separator;
    const int quote;
    qsizetype measured = 0; // bytes of the record
    qint64 valueBytes = 0;
    int column = 0;
    bool quoted = false;
};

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

QString CImportSource::DecodeLine(QByteArrayView bytes) const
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
    SValueMeter meter(m_valueLimit, m_separator, m_quote);
    QByteArray record;
    // A quoted field may hold line ends: the record goes on to the line that
    // closes the quote (or to the end of the file). Each line is decoded on
    // its own.
    bool quoted = false;
    do {
        const qsizetype lineStart = record.size();
        if (!ReadFileLine(record, meter)) {
            // What follows in the file is read from no known line.
            m_line.clear();
            m_nextLineNumber = 0;
            m_overlongColumn = meter.column;
            return false;
        }
        const QString more = DecodeLine(QByteArrayView(record).sliced(lineStart));
        quoted = quoted != EndsInsideQuotes(more, m_quote);
        m_line += more;
    } while (quoted && !m_file.atEnd());
    if (m_nextLineNumber > 0)
        m_nextLineNumber += m_line.count(QLatin1Char('\n'));
    m_lineComplete = !quoted && m_line.endsWith(QLatin1Char('\n'));
    ChopLineEnd(m_line);
    SplitDelimitedLine(m_line, m_separator, m_quote, m_fields);
    return true;
}

bool CImportSource::ReadFileLine(QByteArray& record, SValueMeter& meter)
{
    // The file's buffer is looked into and taken from in blocks: reading a
    // line straight from the file would take a long line byte by byte.
    qsizetype want = kFirstPieceBytes;
    for (;;) {
        m_piece.resize(want);
        const qint64 seen = m_file.peek(m_piece.data(), want);
        if (seen <= 0)
            return true;
        const char* start = m_piece.constData();
        const void* lineEnd = std::memchr(start, '\n', static_cast<size_t>(seen));
        const qint64 taken = lineEnd != nullptr ? static_cast<const char*>(lineEnd) - start + 1 : seen;
        m_file.skip(taken);
        record.append(start, taken);
        if (!meter.Measure(record))
            return false;
        if (lineEnd != nullptr)
            return true;
        want = std::min(2 * want, kPieceBytes);
    }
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
    m_overlongColumn = -1;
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
