#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

// Tab-separated and line-separated texts as the clipboard, the task text
// import and the export use them, and lines of delimited text (CSV and its
// kin) split into fields.

// The text after the n-th TAB (all of it for n 0; empty when it has fewer).
QStringView SkipTabFields(QStringView text, int n);
// Characters up to the next TAB or the end.
qsizetype TabFieldLength(QStringView text);
// The n-th TAB-separated field (from 0); empty when there is none.
QString GetTabField(QStringView text, int n);

// Lines: a line feed followed by more text starts a line; an empty text has
// one line.
int CountLines(QStringView text);
// The n-th line without its line end (CR LF or LF); empty when there is none.
QString GetLine(QStringView text, int n);
// All lines at once, as CountLines counts them.
QStringList SplitLines(QStringView text);

// Records of delimited text: like lines, except that a line end between
// quote characters belongs to the quoted field (a name typed on two lines),
// so `a,"b<CR><LF>c"<CR><LF>d` holds the records `a,"b<CR><LF>c"` and `d`.
// A line end outside quotes is CR LF or LF; an empty text has one record.
QStringList SplitDelimitedRecords(QStringView text, QChar quote);
// The records without the empty ones after the last line end: the rows of
// a pasted table.
QStringList SplitDelimitedRows(QStringView text, QChar quote);
// Whether a line end after the text would stand inside quotes: an odd number
// of quote characters. Doubled quotes come in pairs, so the count of a text
// read piece by piece is the sum of the pieces' counts.
bool EndsInsideQuotes(QStringView text, QChar quote);

// Splits one line into fields. Outside quotes the separator ends a field; a
// quote character opens and closes quoting and is dropped; inside quotes two
// quote characters stand for one, and the separator, TAB, CR and LF are
// kept. An empty quoted field ("") is empty. Carriage returns outside quotes
// are dropped; a TAB that is neither the separator nor quoted becomes a
// blank. Returns the number of fields (1 for a line without separator).
//
// `a,"b,c",d` with "," and '"' gives a, "b,c" and d.
int SplitDelimitedLine(QStringView line, QChar separator, QChar quote, QStringList& fields);
// The field as a delimited line writes it: between quotes, inner quotes
// doubled, when it holds the separator, the quote character, a TAB, CR or
// LF; else as it is. SplitDelimitedLine reads it back exactly, and a field
// with a line end keeps its record whole for SplitDelimitedRecords.
QString QuoteDelimitedField(const QString& field, QChar separator, QChar quote);
QString JoinDelimitedLine(const QStringList& fields, QChar separator, QChar quote);

// Where a value (a field number of a header row) stands in a list: its
// first index, -1 when it is not there.
int FindWordInArray(int value, std::span<const int> words);
