/*
 * Turns a registry tree into settings text and back. Writing walks the tree's keys and escapes
 * what the reader would take for syntax. Reading splits the text into lines first and undoes the
 * escapes afterwards, so an escaped line break stays inside its value. The lines go into a
 * separate tree, which replaces the caller's only once the last one has been parsed.
 */
#include "platform/RegistryFileFormat.h"

#include "platform/RegistryTree.h"

#include <QStringConverter>
#include <QStringList>
#include <QStringView>

#include <cstring>
#include <iterator>
#include <limits>

namespace {

constexpr char kHeader[] = "TessivalSettings 1";
// Indexed as the alternatives of RegistryData.
constexpr const char* kTypeNames[] = {"sz", "dword", "binary"};
// Checks the count only. The order must be kept by hand: writing picks the name by the variant's
// index, and ParseData picks the parser by position in this table.
static_assert(std::size(kTypeNames) == std::variant_size_v<RegistryData>);

// The first "=" ends a value's name, and a line starting with "[" is read as a key, so names must
// not show either one bare.
constexpr char kNameSpecials[] = "%=[]";
// Data runs to the end of the line, so "=", ":" and brackets can stand in it as they are.
constexpr char kDataSpecials[] = "%";
constexpr QChar kEscape = u'%';
constexpr QChar kPathSeparator = u'\\';
constexpr int kMaxDWordDigits = 10;

bool IsHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The order of tests matters: zero is caught before strchr, which would match the string's
// terminator, and the limit of 0x80 comes before the cast, which would cut U+0125 down to 0x25, a
// "%".
bool NeedsEscape(QChar c, const char* specials)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || (u < 0x80 && std::strchr(specials, static_cast<char>(u)));
}

QString Escaped(const QString& text, const char* specials)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A blank ending a line would not survive editors that trim lines.
        const bool trailingBlank = c == u' ' && i == text.size() - 1;
        // Two digits, zero-filled: a tab becomes "%09" and "100%" becomes "100%25". The last blank
        // is judged per piece of text, so names and key segments ending in one get "%20" too.
        if (NeedsEscape(c, specials) || trailingBlank)
            out += kEscape + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

bool Unescape(QStringView text, QString& out)
{
    out.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != kEscape) {
            out += text[i];
            continue;
        }
        // An escape needs two digits after it: "50%25" gives "50%", while "50%2" fails the whole
        // text.
        if (i + 2 >= text.size() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2]))
            return false;
        out += QChar(text.sliced(i + 1, 2).toUShort(nullptr, 16));
        i += 2;
    }
    return true;
}

QString KeyLine(const QString& path)
{
    // Segments are escaped one by one so that the separators between them stay bare. An empty path
    // has no segments and gives "[]".
    QStringList segments = path.split(kPathSeparator, Qt::SkipEmptyParts);
    for (QString& segment : segments)
        segment = Escaped(segment, kNameSpecials);
    return u'[' + segments.join(kPathSeparator) + u']';
}

QString DataText(const RegistryData& data)
{
    if (const auto* text = std::get_if<QString>(&data))
        return Escaped(*text, kDataSpecials);
    if (const auto* number = std::get_if<quint32>(&data))
        return QString::number(*number);
    return QString::fromLatin1(std::get<QByteArray>(data).toHex());
}

bool ParseDWord(QStringView text, RegistryData& data)
{
    // The largest value, 4294967295, has ten digits. Any ten digits fit into 64 bits, so the
    // conversion below cannot overflow, and 4294967296 is then refused by the range check.
    if (text.isEmpty() || text.size() > kMaxDWordDigits)
        return false;
    for (const QChar c : text)
        if (!IsAsciiDigit(c))
            return false;
    const qulonglong number = text.toULongLong();
    if (number > std::numeric_limits<quint32>::max())
        return false;
    data = static_cast<quint32>(number);
    return true;
}

bool ParseBinary(QStringView text, RegistryData& data)
{
    if (text.size() % 2 != 0)
        return false;
    // QByteArray::fromHex skips characters that are not digits instead of failing, so they have to
    // be refused first. Empty text passes and gives an empty array.
    for (const QChar c : text)
        if (!IsHexDigit(c))
            return false;
    data = QByteArray::fromHex(text.toLatin1());
    return true;
}

bool ParseData(QStringView type, QStringView text, RegistryData& data)
{
    if (type == QLatin1String(kTypeNames[0])) {
        QString string;
        if (!Unescape(text, string))
            return false;
        data = string;
        return true;
    }
    if (type == QLatin1String(kTypeNames[1]))
        return ParseDWord(text, data);
    if (type == QLatin1String(kTypeNames[2]))
        return ParseBinary(text, data);
    return false;
}

bool ParseKeyLine(QStringView line, QString& path)
{
    // The caller has seen the opening "[", so a line that also ends in "]" has at least two
    // characters and the slice below is in range.
    if (!line.endsWith(u']'))
        return false;
    QStringList segments;
    for (const QStringView segment : line.sliced(1, line.size() - 2).split(kPathSeparator, Qt::SkipEmptyParts)) {
        QString name;
        if (!Unescape(segment, name))
            return false;
        segments += name;
    }
    path = segments.join(kPathSeparator);
    return true;
}

bool ParseValueLine(QStringView line, RegistryValue& value)
{
    // The colon is sought only after the first "=", so "C:\plans\a.mpp=sz:/home/ann/a.vok" splits
    // into the name with its own colon, the type "sz" and the path.
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || !Unescape(line.first(equals), value.name))
        return false;
    const QStringView rest = line.sliced(equals + 1);
    const qsizetype colon = rest.indexOf(u':');
    return colon >= 0 && ParseData(rest.first(colon), rest.sliced(colon + 1), value.data);
}

} // namespace

QByteArray WriteRegistryFile(const CRegistryTree& tree)
{
    QString text = QLatin1String(kHeader) + u'\n';
    for (const RegistryKeyData* key : tree.Keys()) {
        if (key->path.isEmpty() && key->values.empty())
            continue; // the root key is always there
        text += KeyLine(key->path) + u'\n';
        for (const RegistryValue& value : key->values)
            text += Escaped(value.name, kNameSpecials) + u'=' + QLatin1String(kTypeNames[value.data.index()]) +
                    u':' + DataText(value.data) + u'\n';
    }
    return text.toUtf8();
}

bool ReadRegistryFile(const QByteArray& bytes, CRegistryTree& tree, QString& error)
{
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        error = QStringLiteral("not UTF-8 text");
        return false;
    }
    CRegistryTree read;
    bool headerSeen = false;
    bool keySeen = false;
    QString keyPath;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line = lines[i];
        // Lets a file with CR LF line ends be read as well.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const auto fail = [&](const char* what) {
            error = QStringLiteral("line %1: %2").arg(i + 1).arg(QLatin1String(what));
            return false;
        };
        if (!headerSeen) {
            if (line != QLatin1String(kHeader))
                return fail("not a settings file of this program's version");
            headerSeen = true;
        } else if (line.startsWith(u'[')) {
            if (!ParseKeyLine(line, keyPath))
                return fail("a key line must be a path in brackets");
            // Created even if no value follows, so a key without values survives writing and
            // reading. The value lines after it go to keyPath until the next key line.
            read.CreateKey(keyPath);
            keySeen = true;
        } else {
            RegistryValue value;
            if (!keySeen)
                return fail("a value before any key");
            if (!ParseValueLine(line, value))
                return fail("not a value of a known type");
            read.SetValue(keyPath, value);
        }
    }
    tree = std::move(read);
    return true;
}
