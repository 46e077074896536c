/*
 * Widens bytes below 0x80 one by one, as they have the same value in UTF-16, and hands the whole
 * text to QString::fromUtf8 once any other byte turns up.
 */
#include "model/xml/XmlUtf8.h"

void AssignUtf8(QString& target, const char* utf8, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(utf8[i]) >= 0x80) {
            target = QString::fromUtf8(utf8, length);
            return;
        }
    }
    target.resize(length);
    QChar* out = target.data();
    for (qsizetype i = 0; i < length; ++i)
        out[i] = QLatin1Char(utf8[i]);
}

QString Utf8ToString(const char* utf8, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i)
        if (static_cast<unsigned char>(utf8[i]) >= 0x80)
            return QString::fromUtf8(utf8, length);
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < length; ++i)
        out[i] = QLatin1Char(utf8[i]);
    return text;
}

bool Utf8Equals(const char* utf8, QStringView text)
{
    const char* p = utf8;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return QString::fromUtf8(utf8) == text;
        // The terminator has its own test because text may hold U+0000, which would otherwise
        // match it and send p past the end.
        if (*p == '\0' || static_cast<unsigned char>(*p) != c.unicode())
            return false;
        ++p;
    }
    return *p == '\0';
}

CUtf8View::CUtf8View(const char* utf8)
{
    qsizetype length = 0;
    // The terminator must lie within the first kShort bytes, so at most 63 characters fit here; 64
    // already take the QString.
    for (; length < kShort; ++length) {
        const auto c = static_cast<unsigned char>(utf8[length]);
        if (c == 0) {
            m_view = QStringView(m_units, length);
            return;
        }
        if (c >= 0x80)
            break;
        m_units[length] = c;
    }
    m_long = QString::fromUtf8(utf8);
    m_view = m_long;
}
