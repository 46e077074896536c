#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

// The text file a project is built from, read record by record: a table of
// fields with one task per line, its columns named by field ids. A task made
// from a line keeps the line's file position, so that its line can be read
// again later (CTaskTextImport::ReadLineOf).
//
// Kinds: NoHeader (every line is a record), Header (the first line names the
// columns and is skipped), Mpx (every line whose leading number is 70, a
// task record, and no other). A line of the other kinds is a record when
// its "Outline Level" column (85) is not empty; without one, a line of a
// Header list when it holds anything, of a NoHeader list when its
// "Duration" column (29) is not empty.
//
// Lines are UTF-8; a line that is not valid UTF-8 is read as Latin-1, so no
// byte of an older file is lost. A file that declares its character set (an
// MPX file's header) is read in that encoding instead. A line end inside a quoted field does not
// end the line: the field keeps it, as the program's own export writes it.
class CImportSource
{
public:
    enum Kind { NoHeader = 0, Header = 1, Mpx = 2 };
    static constexpr int kNoColumn = -1;

    CImportSource() = default;
    CImportSource(const CImportSource&) = delete;
    CImportSource& operator=(const CImportSource&) = delete;

    // Opens the file for reading; false (with the reason in ErrorString)
    // when it cannot be opened. The kind, separator and quote stay.
    bool Open(const QString& path);
    void Close();
    bool IsOpen() const { return m_file.isOpen(); }
    QString ErrorString() const { return m_openError.isEmpty() ? m_file.errorString() : m_openError; }
    const QString& Path() const { return m_path; }

    void SetFormat(Kind kind, QChar separator, QChar quote);
    Kind GetKind() const { return m_kind; }
    QChar Separator() const { return m_separator; }
    QChar Quote() const { return m_quote; }
    // The encoding lines are read in (a name the text codecs know); empty
    // for UTF-8 with Latin-1 for lines that are not UTF-8. False, keeping
    // the encoding, for a name no codec knows.
    bool SetEncoding(const QByteArray& name);
    const QByteArray& Encoding() const { return m_encoding; }
    // Whether the current line held bytes its declared encoding does not
    // know (they read as U+FFFD).
    bool LineHasForeignBytes() const { return m_foreignBytes; }
    // The current position, and a seek to one read before.
    qint64 Position() const { return m_file.pos(); }
    bool Seek(qint64 position);
    // One field id per column; 65535 for a column that names no field.
    void SetColumns(std::vector<int> fields);
    const std::vector<int>& Columns() const { return m_columns; }
    int ColumnOfField(int field) const;
    bool HasColumn(int field) const { return ColumnOfField(field) != kNoColumn; }

    // The longest value a line may hold, in bytes as they stand in the file
    // (quote characters and line ends aside); 0, the default, for none. A
    // line with a longer value ends the reading as the end of the file does,
    // before much more of it than the limit is held, and OverlongColumn()
    // tells.
    void SetValueLimit(qint64 bytes) { m_valueLimit = bytes; }
    // The column (from 0) of the value over the limit in the line read last,
    // whose LineNumber() stays; -1 when there was none.
    int OverlongColumn() const { return m_overlongColumn; }

    // Reads the next line (split into fields); false at the end of the file.
    bool ReadLine();
    // Reads the line that starts at a position read before.
    bool ReadLineAt(qint64 position);
    void Forget(); // no current line
    const QString& Line() const { return m_line; }
    // Whether the current line ended with its line end, outside quotes: the
    // last line of a file cut short does not.
    bool LineComplete() const { return m_lineComplete; }
    qint64 LinePosition() const { return m_linePosition; }
    // The file's line (from 1) the current line starts on, when the lines
    // were read one after another from the start; 0 after a seek elsewhere.
    qint64 LineNumber() const { return m_lineNumber; }
    const QStringList& Fields() const { return m_fields; }
    // The current line's text in the column of a field; empty without one.
    QString FieldText(int field) const;

    // Records: the index of the current record (0 for the first), -1 before
    // the first and -2 after the last.
    int RecordIndex() const { return m_recordIndex; }
    // Goes to the first record; nothing when it is already there.
    bool MoveToFirstRecord();
    bool MoveToNextRecord();

    // Whether the current line is a record of the kind (see above).
    bool IsRecordLine() const;

private:
    struct SValueMeter;

    QString DecodeLine(QByteArrayView bytes) const;
    // Appends the file's next line, line end included, to the bytes of the
    // record read so far, which meter measures; false, with the line cut
    // short, once a value is over the limit.
    bool ReadFileLine(QByteArray& record, SValueMeter& meter);

    QFile m_file;
    QString m_path;      // of the file last opened
    QString m_openError; // why the last Open failed, for a file that is not one (a pipe)
    Kind m_kind = Header;
    QChar m_separator = QLatin1Char('\t');
    QChar m_quote = QLatin1Char('"');
    QByteArray m_encoding;
    mutable bool m_foreignBytes = false;
    bool m_lineComplete = false;
    std::vector<int> m_columns;
    QString m_line;
    qint64 m_linePosition = -1;
    qint64 m_lineNumber = 0;
    qint64 m_nextLineNumber = 0; // of the line the next read starts on; 0 when not known
    QStringList m_fields;
    int m_recordIndex = -1;
    qint64 m_valueLimit = 0;
    int m_overlongColumn = -1;
    QByteArray m_piece; // one piece of a line, read into again and again
};
