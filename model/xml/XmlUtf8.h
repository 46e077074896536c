#pragma once

#include <QString>
#include <QStringView>

// The reader's conversions between expat's UTF-8 and our text, with a fast
// path for the ASCII that names and most values are.

// Sets target to the UTF-8 text, reusing target's memory where it can.
void AssignUtf8(QString& target, const char* utf8, qsizetype length);

// Whether the null-terminated UTF-8 text equals text exactly.
bool Utf8Equals(const char* utf8, QStringView text);
