#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Splitting, joining and cleaning texts. The Split functions replace the
// contents of the list they are given.

// A hyperlink "address#sub-address" split at its first "#" when that stands
// after the first character; else left is the whole text and right empty.
void SplitAtSeparator(const QString& text, QString& left, QString& right);
// left, and "#" and right when right is not empty.
QString JoinWithSeparator(const QString& left, const QString& right);

// The pieces between separators in order; a trailing empty piece is left out
// ("a,b,,c" gives a, b, an empty piece and c; "a," gives a).
void SplitToStringArray(const QString& text, QStringList& pieces, QChar separator);
// The same, but separators between an opening quote character and the next
// closing one do not split: "Ann[50%],Bob" with "[" and "]" gives "Ann[50%]"
// and "Bob". Where one character is both, it opens outside a quote and
// closes inside one.
void SplitQuoted(const QString& text, QStringList& pieces, QChar separator, QChar openQuote, QChar closeQuote);
// The pieces between punctuation characters ("1.2.3" gives 1, 2 and 3).
void SplitWords(const QString& text, QStringList& words);

QString JoinStringArray(const QStringList& pieces, const QString& separator);
QString JoinStringArrayWithChar(const QStringList& pieces, QChar separator);

// Tabs become blanks.
void StripTabs(QString& text);
// Every "&" doubled, so that a menu or label shows it instead of
// underlining the next letter.
void DoubleAmpersands(QString& text);
// Punctuation and white space removed.
void StripPunctuationAndSpace(QString& text);
// Punctuation as the C library counts it in ASCII ("!" to "/", ":" to "@",
// "[" to "`", "{" to "~"), and Unicode punctuation and symbols beyond.
bool IsPunctuation(QChar c);

// Blanks and TABs only.
bool IsBlankTail(QStringView text);
// A leading decimal integer after optional blanks and sign ("12 days" is
// 12); false when the text starts with none or it does not fit an int.
bool ParseLeadingInteger(QStringView text, int& value);
