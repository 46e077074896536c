#pragma once

#include <QString>
#include <QStringView>

// The reader's conversions between expat's UTF-8 and our text, with a fast
// path for the ASCII that names and most values are.

// Sets target to the UTF-8 text, reusing target's memory where it can.
void AssignUtf8(QString& target, const char* utf8, qsizetype length);

// A new text of exactly the UTF-8 text's length (a text kept in a record
// wastes no room).
QString Utf8ToString(const char* utf8, qsizetype length);

// Whether the null-terminated UTF-8 text equals text exactly.
bool Utf8Equals(const char* utf8, QStringView text);

// A null-terminated UTF-8 value seen as UTF-16 for parsers that take a view.
// Files hold mostly short ASCII values (numbers, durations, yes and no): those
// are widened into the object itself, so reading one allocates nothing;
// others are converted once into a QString it keeps.
class CUtf8View
{
public:
    explicit CUtf8View(const char* utf8);
    CUtf8View(const CUtf8View&) = delete;
    CUtf8View& operator=(const CUtf8View&) = delete;

    QStringView View() const { return m_view; }

private:
    static constexpr qsizetype kShort = 64;
    char16_t m_units[kShort];
    QString m_long;
    QStringView m_view;
};
