#pragma once

#include <QString>
#include <QStringList>

// Numbering styles of labels and page numbers: decimal, ordinals, letters and
// roman numerals. Style 1 of 21 is "21st"; style 3 of 28 is "ab".

// "st", "nd", "rd" or "th" for n (11, 12, 13 and 111 take "th").
QString GetOrdinalSuffix(int n);

// n in a numbering style 0-6 ("1, 2, 3...", "1st, 2nd, 3rd...", "1ST, 2ND,
// 3RD...", "a, b, c...", "A, B, C...", "i, ii, iii...", "I, II, III...");
// 0 is always decimal; other styles give decimal.
QString FormatNumberInStyle(int n, int style);
void FillNumberStyleNames(QStringList& names);

// Lower-case letters in bijective base 26 (1 "a", 27 "aa"); empty below 1.
QString FormatLetters(int n);
// Lower-case roman numerals; empty below 1.
QString FormatRoman(int n);

// Page n of m in one of the 17 page-number styles, the first page numbered
// start; other styles give start + n - 1 in decimal.
QString FormatPageNumber(int start, int n, int m, int style);
void FillPageNumberStyleNames(QStringList& names);

// A path shown as 0 "name", 1 "name.typ", 2 "C:\path\name" or 3 the path as
// given; other styles as 0. Both "\" and "/" separate folders.
QString FormatFileNameDisplay(const QString& path, int style);
void FillFileNameStyleNames(QStringList& names);
