#include "lumtree/LatinWidths.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QList>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace {

// Big-endian fields of one font table (OpenType layout tables: GSUB, GPOS,
// GDEF; the older kern table). A field outside the table marks it bad.
class CLayoutTableReader
{
public:
    explicit CLayoutTableReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    bool Empty() const { return m_bytes.isEmpty(); }
    bool Bad() const { return m_bad; }
    void SetBad() { m_bad = true; }

    quint32 U16(qint64 at)
    {
        if (at < 0 || at + 2 > m_bytes.size()) {
            m_bad = true;
            return 0;
        }
        const auto* p = reinterpret_cast<const uchar*>(m_bytes.constData() + at);
        return (quint32(p[0]) << 8) | p[1];
    }
    quint32 U32(qint64 at) { return (U16(at) << 16) | U16(at + 2); }
    quint32 Tag(qint64 at) { return U32(at); }

private:
    QByteArray m_bytes;
    bool m_bad = false;
};

constexpr quint32 MakeTag(const char (&t)[5])
{
    return (quint32(uchar(t[0])) << 24) | (quint32(uchar(t[1])) << 16) | (quint32(uchar(t[2])) << 8) |
           quint32(uchar(t[3]));
}

// The features a shaper turns on by itself for horizontal left-to-right
// text of the Latin or the default script, with a few it turns on around
// particular characters: their lookups are the ones that can act on a
// plain text.
constexpr quint32 kDefaultFeatures[] = {
    MakeTag("abvm"), MakeTag("blwm"), MakeTag("ccmp"), MakeTag("locl"), MakeTag("mark"), MakeTag("mkmk"),
    MakeTag("rlig"), MakeTag("calt"), MakeTag("clig"), MakeTag("curs"), MakeTag("dist"), MakeTag("kern"),
    MakeTag("liga"), MakeTag("rclt"), MakeTag("ltra"), MakeTag("ltrm"), MakeTag("rvrn"), MakeTag("rand"),
    MakeTag("frac"), MakeTag("numr"), MakeTag("dnom")};

// The scripts a Latin or a default-script text is laid out with, whichever
// of them the font has.
constexpr quint32 kTextScripts[] = {MakeTag("latn"), MakeTag("DFLT"), MakeTag("dflt")};

constexpr quint32 kIgnoreBaseGlyphs = 0x0002;

// A language system: the lookups its default features select.
using LookupSet = std::vector<quint32>;
// A script's language systems by language tag; 0 is the default one.
using ScriptLookups = std::map<quint32, LookupSet>;

// Every lookup of any text script and language: whichever the shaper
// picks, it is one of them.
std::vector<quint32> UnitedLookups(const std::map<quint32, ScriptLookups>& scripts)
{
    std::vector<quint32> lookups;
    for (const auto& [script, languages] : scripts)
        for (const auto& [language, set] : languages)
            lookups.insert(lookups.end(), set.begin(), set.end());
    std::sort(lookups.begin(), lookups.end());
    lookups.erase(std::unique(lookups.begin(), lookups.end()), lookups.end());
    return lookups;
}

// What the tables say about the candidate characters.
class CLayoutScan
{
public:
    // `glyphs`: (glyph, character) for every candidate, sorted by glyph.
    explicit CLayoutScan(std::vector<std::pair<quint32, char16_t>> glyphs) : m_glyphs(std::move(glyphs)) {}

    // Characters that must be shaped; `usable` false when no text may skip shaping.
    std::array<bool, 256> shaped{};
    bool usable = true;

    void ScanSubstitutions(CLayoutTableReader& gsub);
    void ScanPositioning(CLayoutTableReader& gpos);
    void ScanGlyphClasses(CLayoutTableReader& gdef);
    void ScanKerning(CLayoutTableReader& kern);

private:
    void ShapeCovered(CLayoutTableReader& table, qint64 coverage);
    void ShapeClassed(CLayoutTableReader& table, qint64 classDef);
    // The lookups the default features of the text scripts select, by script.
    std::map<quint32, ScriptLookups> SelectedLookups(CLayoutTableReader& table);
    void ScanLookup(CLayoutTableReader& table, qint64 lookup, bool positioning);
    void ScanSubtable(CLayoutTableReader& table, quint32 type, qint64 subtable, quint32 flags,
                      bool positioning, int depth);
    void ScanContext(CLayoutTableReader& table, qint64 subtable, bool chained);

    std::vector<std::pair<quint32, char16_t>> m_glyphs;
};

void CLayoutScan::ShapeCovered(CLayoutTableReader& table, qint64 coverage)
{
    const quint32 format = table.U16(coverage);
    const quint32 count = table.U16(coverage + 2);
    const auto first = [this](quint32 glyph) {
        return std::lower_bound(m_glyphs.begin(), m_glyphs.end(), std::make_pair(glyph, char16_t(0)));
    };
    if (format == 1) {
        for (quint32 i = 0; i < count && !table.Bad(); ++i) {
            const quint32 glyph = table.U16(coverage + 4 + 2 * qint64(i));
            for (auto it = first(glyph); it != m_glyphs.end() && it->first == glyph; ++it)
                shaped[it->second] = true;
        }
    } else if (format == 2) {
        for (quint32 i = 0; i < count && !table.Bad(); ++i) {
            const qint64 range = coverage + 4 + 6 * qint64(i);
            const quint32 start = table.U16(range);
            const quint32 end = table.U16(range + 2);
            for (auto it = first(start); it != m_glyphs.end() && it->first <= end; ++it)
                shaped[it->second] = true;
        }
    } else {
        table.SetBad();
    }
}

void CLayoutScan::ShapeClassed(CLayoutTableReader& table, qint64 classDef)
{
    // Base glyphs (1) and unclassed ones (0) stay plain; ligatures, marks
    // and components are skipped or joined by lookups.
    const auto classOf = [&table, classDef](quint32 glyph) -> quint32 {
        const quint32 format = table.U16(classDef);
        if (format == 1) {
            const quint32 start = table.U16(classDef + 2);
            const quint32 count = table.U16(classDef + 4);
            return glyph >= start && glyph - start < count
                       ? table.U16(classDef + 6 + 2 * qint64(glyph - start))
                       : 0;
        }
        if (format == 2) {
            const quint32 count = table.U16(classDef + 2);
            for (quint32 i = 0; i < count && !table.Bad(); ++i) {
                const qint64 range = classDef + 4 + 6 * qint64(i);
                if (glyph >= table.U16(range) && glyph <= table.U16(range + 2))
                    return table.U16(range + 4);
            }
            return 0;
        }
        table.SetBad();
        return 0;
    };
    for (const auto& [glyph, c] : m_glyphs)
        if (classOf(glyph) > 1)
            shaped[c] = true;
}

std::map<quint32, ScriptLookups> CLayoutScan::SelectedLookups(CLayoutTableReader& table)
{
    std::map<quint32, ScriptLookups> scripts;
    const qint64 scriptList = table.U16(4);
    const qint64 featureList = table.U16(6);
    const auto lookupsOf = [&table, featureList](qint64 langSys) {
        LookupSet lookups;
        const quint32 required = table.U16(langSys + 2);
        const quint32 count = table.U16(langSys + 4);
        const quint32 features = table.U16(featureList);
        const auto add = [&](quint32 index) {
            if (index >= features) {
                table.SetBad();
                return;
            }
            const qint64 record = featureList + 2 + 6 * qint64(index);
            const quint32 tag = table.Tag(record);
            // The required feature is always applied, whatever its tag.
            if (index != required && std::find(std::begin(kDefaultFeatures), std::end(kDefaultFeatures),
                                               tag) == std::end(kDefaultFeatures))
                return;
            const qint64 feature = featureList + table.U16(record + 4);
            const quint32 n = table.U16(feature + 2);
            for (quint32 k = 0; k < n && !table.Bad(); ++k)
                lookups.push_back(table.U16(feature + 4 + 2 * qint64(k)));
        };
        if (required != 0xFFFF)
            add(required);
        for (quint32 i = 0; i < count && !table.Bad(); ++i)
            add(table.U16(langSys + 6 + 2 * qint64(i)));
        std::sort(lookups.begin(), lookups.end());
        lookups.erase(std::unique(lookups.begin(), lookups.end()), lookups.end());
        return lookups;
    };
    const quint32 count = table.U16(scriptList);
    for (quint32 i = 0; i < count && !table.Bad(); ++i) {
        const qint64 record = scriptList + 2 + 6 * qint64(i);
        const quint32 tag = table.Tag(record);
        if (std::find(std::begin(kTextScripts), std::end(kTextScripts), tag) == std::end(kTextScripts))
            continue;
        const qint64 script = scriptList + table.U16(record + 4);
        ScriptLookups& languages = scripts[tag];
        if (const quint32 defaultLangSys = table.U16(script); defaultLangSys != 0)
            languages[0] = lookupsOf(script + defaultLangSys);
        else
            languages[0] = {};
        const quint32 langSysCount = table.U16(script + 2);
        for (quint32 k = 0; k < langSysCount && !table.Bad(); ++k) {
            const qint64 langRecord = script + 4 + 6 * qint64(k);
            languages[table.Tag(langRecord)] = lookupsOf(script + table.U16(langRecord + 4));
        }
    }
    return scripts;
}

void CLayoutScan::ScanContext(CLayoutTableReader& table, qint64 subtable, bool chained)
{
    // A contextual lookup can only act where its first input glyph stands.
    const quint32 format = table.U16(subtable);
    if (format == 1 || format == 2) {
        ShapeCovered(table, subtable + table.U16(subtable + 2));
    } else if (format == 3) {
        qint64 at = subtable + 2;
        if (chained)
            at += 2 + 2 * qint64(table.U16(at)); // past the backtrack coverages
        if (table.U16(at) > 0)
            ShapeCovered(table, subtable + table.U16(at + (chained ? 2 : 4)));
    } else {
        table.SetBad();
    }
}

void CLayoutScan::ScanSubtable(CLayoutTableReader& table, quint32 type, qint64 subtable, quint32 flags,
                               bool positioning, int depth)
{
    const quint32 extension = positioning ? 9 : 7;
    if (type == extension) {
        if (depth > 0 || table.U16(subtable) != 1) {
            table.SetBad();
            return;
        }
        ScanSubtable(table, table.U16(subtable + 2), subtable + table.U32(subtable + 4), flags, positioning,
                     depth + 1);
        return;
    }
    if (!positioning) {
        // Any substitution changes glyphs: the characters it starts on are shaped.
        if (type >= 1 && type <= 4)
            ShapeCovered(table, subtable + table.U16(subtable + 2));
        else if (type == 5 || type == 6)
            ScanContext(table, subtable, type == 6);
        else if (type == 8)
            ShapeCovered(table, subtable + table.U16(subtable + 2));
        else
            table.SetBad();
        return;
    }
    switch (type) {
    case 2:
        // A pair that adjusts its second glyph makes shaping go on after
        // it, so the next pair is not the neighbouring one; a lookup that
        // skips base glyphs pairs glyphs that are not neighbours.
        if (table.U16(subtable + 6) != 0)
            ShapeCovered(table, subtable + table.U16(subtable + 2));
        if ((flags & kIgnoreBaseGlyphs) != 0)
            usable = false;
        break;
    case 1: // may differ between the scripts a character is laid out in
    case 3:
    case 4:
    case 5:
    case 6:
        ShapeCovered(table, subtable + table.U16(subtable + 2));
        break;
    case 7:
    case 8:
        ScanContext(table, subtable, type == 8);
        break;
    default:
        table.SetBad();
    }
}

void CLayoutScan::ScanLookup(CLayoutTableReader& table, qint64 lookup, bool positioning)
{
    const quint32 type = table.U16(lookup);
    const quint32 flags = table.U16(lookup + 2);
    const quint32 count = table.U16(lookup + 4);
    for (quint32 i = 0; i < count && !table.Bad(); ++i)
        ScanSubtable(table, type, lookup + table.U16(lookup + 6 + 2 * qint64(i)), flags, positioning, 0);
}

void CLayoutScan::ScanSubstitutions(CLayoutTableReader& gsub)
{
    if (gsub.Empty())
        return;
    // Variable fonts choose other features by their axes.
    if (gsub.U16(0) != 1 || (gsub.U16(2) >= 1 && gsub.U32(10) != 0)) {
        usable = false;
        return;
    }
    const std::vector<quint32> lookups = UnitedLookups(SelectedLookups(gsub));
    const qint64 lookupList = gsub.U16(8);
    const quint32 count = gsub.U16(lookupList);
    for (const quint32 index : lookups) {
        if (index >= count || gsub.Bad()) {
            gsub.SetBad();
            break;
        }
        ScanLookup(gsub, lookupList + gsub.U16(lookupList + 2 + 2 * qint64(index)), false);
    }
    if (gsub.Bad())
        usable = false;
}

void CLayoutScan::ScanPositioning(CLayoutTableReader& gpos)
{
    if (gpos.Empty())
        return;
    if (gpos.U16(0) != 1 || (gpos.U16(2) >= 1 && gpos.U32(10) != 0)) {
        usable = false;
        return;
    }
    const std::vector<quint32> lookups = UnitedLookups(SelectedLookups(gpos));
    const qint64 lookupList = gpos.U16(8);
    const quint32 count = gpos.U16(lookupList);
    for (const quint32 index : lookups) {
        if (index >= count || gpos.Bad()) {
            gpos.SetBad();
            break;
        }
        ScanLookup(gpos, lookupList + gpos.U16(lookupList + 2 + 2 * qint64(index)), true);
    }
    if (gpos.Bad())
        usable = false;
}

void CLayoutScan::ScanGlyphClasses(CLayoutTableReader& gdef)
{
    if (gdef.Empty())
        return;
    if (const quint32 classDef = gdef.U16(4); classDef != 0)
        ShapeClassed(gdef, classDef);
    if (gdef.Bad())
        usable = false;
}

void CLayoutScan::ScanKerning(CLayoutTableReader& kern)
{
    if (kern.Empty())
        return;
    // Only the plain form: pairs of horizontal neighbours, by list or by
    // classes, added to the advance.
    if (kern.U16(0) != 0) {
        usable = false;
        return;
    }
    const quint32 count = kern.U16(2);
    qint64 at = 4;
    for (quint32 i = 0; i < count && !kern.Bad(); ++i) {
        const quint32 length = kern.U16(at + 2);
        const quint32 coverage = kern.U16(at + 4);
        const quint32 format = coverage >> 8;
        if ((format != 0 && format != 2) || (coverage & 0x1) == 0 || (coverage & 0x6) != 0 || length < 6)
            usable = false;
        at += length;
    }
    if (kern.Bad())
        usable = false;
}

bool IsCandidate(char16_t c)
{
    // Printable Latin-1; the soft hyphen is hidden by shaping.
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF && c != 0xAD);
}

// Latin-1's letters are of the Latin script; its other characters belong
// to none and take the script of the letters around them.
bool IsLatinLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == 0xAA || c == 0xBA ||
           (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

} // namespace

CLtLatinWidths::CLtLatinWidths(const QFont& font, const QFontMetricsF& metrics) : m_metrics(metrics)
{
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Latin);
    if (!raw.isValid())
        return;
    // Tables of the older Apple layout are applied instead of these.
    for (const char* tag : {"morx", "mort", "kerx", "trak"})
        if (!raw.fontTable(tag).isEmpty())
            return;
    std::vector<std::pair<quint32, char16_t>> glyphs;
    for (int c = 0; c < kChars; ++c) {
        if (!IsCandidate(char16_t(c)))
            continue;
        const QList<quint32> index = raw.glyphIndexesForString(QString(QChar(c)));
        // A character the font lacks comes from another font.
        if (index.size() == 1 && index[0] != 0)
            glyphs.emplace_back(index[0], char16_t(c));
    }
    std::sort(glyphs.begin(), glyphs.end());
    CLayoutScan scan(glyphs);
    CLayoutTableReader gsub(raw.fontTable("GSUB"));
    CLayoutTableReader gpos(raw.fontTable("GPOS"));
    CLayoutTableReader gdef(raw.fontTable("GDEF"));
    CLayoutTableReader kern(raw.fontTable("kern"));
    scan.ScanSubstitutions(gsub);
    scan.ScanPositioning(gpos);
    scan.ScanGlyphClasses(gdef);
    scan.ScanKerning(kern);
    if (!scan.usable)
        return;
    for (const auto& [glyph, c] : glyphs)
        m_plain[c] = !scan.shaped[c];
    for (char16_t c = u'a'; c <= u'z' && m_anchor == 0; ++c)
        if (m_plain[c])
            m_anchor = c;
    // Without a plain letter to lay pairs out after, only texts without
    // letters may take the short path.
    if (m_anchor == 0)
        for (int c = 0; c < kChars; ++c)
            m_plain[c] = m_plain[c] && !IsLatinLetter(char16_t(c));
}

qreal CLtLatinWidths::Advance(char16_t c)
{
    if (!m_advanceKnown[c]) {
        m_advance[c] = m_metrics.horizontalAdvance(QString(QChar(c)));
        m_advanceKnown[c] = true;
    }
    return m_advance[c];
}

qreal CLtLatinWidths::Kerning(bool latin, char16_t first, char16_t second)
{
    std::vector<float>& table = latin ? m_latinKerning : m_otherKerning;
    if (table.empty())
        table.assign(size_t(kChars) * kChars, std::numeric_limits<float>::quiet_NaN());
    float& kerning = table[size_t(first) * kChars + second];
    if (std::isnan(kerning)) {
        // Advances are in 64ths of a pixel: differences are exact in a float.
        // Two characters without a letter between them are laid out in the
        // Latin script of their text only after a letter: the letter's own
        // pair with the first is taken off again.
        const QChar pair[3] = {QChar(m_anchor), QChar(first), QChar(second)};
        if (!latin || IsLatinLetter(first) || IsLatinLetter(second))
            kerning =
                float(m_metrics.horizontalAdvance(QString(pair + 1, 2)) - Advance(first) - Advance(second));
        else
            kerning = float(m_metrics.horizontalAdvance(QString(pair, 3)) -
                            m_metrics.horizontalAdvance(QString(pair, 2)) - Advance(second));
    }
    return kerning;
}

std::optional<qreal> CLtLatinWidths::Width(const QString& text)
{
    const qsizetype length = text.size();
    if (length == 0)
        return 0.0;
    if (length > kMaxLength)
        return std::nullopt;
    const char16_t* u = reinterpret_cast<const char16_t*>(text.utf16());
    bool latin = false;
    for (qsizetype i = 0; i < length; ++i) {
        if (!IsPlain(u[i]))
            return std::nullopt;
        latin = latin || IsLatinLetter(u[i]);
    }
    qreal width = Advance(u[0]);
    for (qsizetype i = 1; i < length; ++i)
        width += Advance(u[i]) + Kerning(latin, u[i - 1], u[i]);
    return width;
}
