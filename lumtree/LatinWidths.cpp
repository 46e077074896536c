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

// The class a class definition gives a glyph; 0 for one it does not list.
quint32 ClassOf(CLayoutTableReader& table, qint64 classDef, quint32 glyph)
{
    if (classDef == 0) // none given: every glyph is of class 0
        return 0;
    const quint32 format = table.U16(classDef);
    if (format == 1) {
        const quint32 start = table.U16(classDef + 2);
        const quint32 count = table.U16(classDef + 4);
        return glyph >= start && glyph - start < count ? table.U16(classDef + 6 + 2 * qint64(glyph - start))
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
}

// What the tables say about the candidate characters.
class CLayoutScan
{
public:
    // `glyphs`: (glyph, character) for every candidate, sorted by glyph.
    explicit CLayoutScan(std::vector<std::pair<quint32, char16_t>> glyphs) : m_glyphs(std::move(glyphs)) {}

    // Characters that must be shaped; `usable` false when no text may skip shaping.
    std::array<bool, CLtLatinWidths::kChars> shaped{};
    bool usable = true;
    // Runs of glyphs a ligature of candidates joins: a text holding one is shaped.
    std::vector<std::vector<quint32>> ligatures;

    // Substitutions (`positioning` false) or positioning.
    void ScanLayout(CLayoutTableReader& table, bool positioning);
    void ScanGlyphClasses(CLayoutTableReader& gdef);
    void ScanKerning(CLayoutTableReader& kern);

private:
    bool IsCandidateGlyph(quint32 glyph) const;
    // Calls `each(glyph, coverage index)` for every candidate glyph the coverage holds.
    template <class F> void ForEachCovered(CLayoutTableReader& table, qint64 coverage, F each);
    void ShapeCovered(CLayoutTableReader& table, qint64 coverage);
    void ShapeGlyph(quint32 glyph);
    // Whether the coverage holds any candidate glyph.
    bool CoversCandidate(CLayoutTableReader& table, qint64 coverage);
    // Whether some candidate glyph has the class.
    bool ClassHasCandidate(CLayoutTableReader& table, qint64 classDef, quint32 wanted);
    // The lookups the default features of the text scripts select, by script.
    std::map<quint32, ScriptLookups> SelectedLookups(CLayoutTableReader& table);
    void ScanLookup(CLayoutTableReader& table, qint64 lookup, bool positioning);
    void ScanSubtable(CLayoutTableReader& table, quint32 type, qint64 subtable, quint32 flags,
                      bool positioning, int depth);
    void ScanLigatures(CLayoutTableReader& table, qint64 subtable);
    void ScanContext(CLayoutTableReader& table, qint64 subtable, bool chained);
    // Whether a rule's glyphs after its first (`count` of them at `at`,
    // glyph ids or classes of `classDef`) can all be candidates.
    bool SequencePossible(CLayoutTableReader& table, qint64 at, quint32 count, qint64 classDef);

    std::vector<std::pair<quint32, char16_t>> m_glyphs;
    // The classes candidate glyphs have, by class table of the table
    // being scanned.
    std::map<qint64, std::vector<quint32>> m_candidateClasses;
};

bool CLayoutScan::IsCandidateGlyph(quint32 glyph) const
{
    const auto it = std::lower_bound(m_glyphs.begin(), m_glyphs.end(), std::make_pair(glyph, char16_t(0)));
    return it != m_glyphs.end() && it->first == glyph;
}

template <class F> void CLayoutScan::ForEachCovered(CLayoutTableReader& table, qint64 coverage, F each)
{
    const quint32 format = table.U16(coverage);
    const quint32 count = table.U16(coverage + 2);
    if (format == 1) {
        for (quint32 i = 0; i < count && !table.Bad(); ++i)
            if (const quint32 glyph = table.U16(coverage + 4 + 2 * qint64(i)); IsCandidateGlyph(glyph))
                each(glyph, i);
    } else if (format == 2) {
        for (quint32 i = 0; i < count && !table.Bad(); ++i) {
            const qint64 range = coverage + 4 + 6 * qint64(i);
            const quint32 start = table.U16(range);
            const quint32 end = table.U16(range + 2);
            const quint32 index = table.U16(range + 4);
            auto it = std::lower_bound(m_glyphs.begin(), m_glyphs.end(), std::make_pair(start, char16_t(0)));
            for (quint32 last = ~0u; it != m_glyphs.end() && it->first <= end; ++it)
                if (it->first != last) {
                    last = it->first;
                    each(it->first, index + (it->first - start));
                }
        }
    } else {
        table.SetBad();
    }
}

void CLayoutScan::ShapeGlyph(quint32 glyph)
{
    auto it = std::lower_bound(m_glyphs.begin(), m_glyphs.end(), std::make_pair(glyph, char16_t(0)));
    for (; it != m_glyphs.end() && it->first == glyph; ++it)
        shaped[it->second] = true;
}

void CLayoutScan::ShapeCovered(CLayoutTableReader& table, qint64 coverage)
{
    ForEachCovered(table, coverage, [this](quint32 glyph, quint32) { ShapeGlyph(glyph); });
}

bool CLayoutScan::CoversCandidate(CLayoutTableReader& table, qint64 coverage)
{
    bool any = false;
    ForEachCovered(table, coverage, [&any](quint32, quint32) { any = true; });
    return any;
}

bool CLayoutScan::ClassHasCandidate(CLayoutTableReader& table, qint64 classDef, quint32 wanted)
{
    // Rules name the same class tables over and over: each is read once.
    auto it = m_candidateClasses.find(classDef);
    if (it == m_candidateClasses.end()) {
        std::vector<quint32> classes;
        for (const auto& [glyph, c] : m_glyphs)
            classes.push_back(ClassOf(table, classDef, glyph));
        std::sort(classes.begin(), classes.end());
        classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
        it = m_candidateClasses.emplace(classDef, std::move(classes)).first;
    }
    return std::binary_search(it->second.begin(), it->second.end(), wanted);
}

bool CLayoutScan::SequencePossible(CLayoutTableReader& table, qint64 at, quint32 count, qint64 classDef)
{
    for (quint32 i = 0; i < count && !table.Bad(); ++i) {
        const quint32 value = table.U16(at + 2 * qint64(i));
        if (classDef < 0 ? !IsCandidateGlyph(value) : !ClassHasCandidate(table, classDef, value))
            return false;
    }
    return true;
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

void CLayoutScan::ScanLigatures(CLayoutTableReader& table, qint64 subtable)
{
    // A ligature forms only from its very components: one of candidates
    // alone is a run a text must not hold to skip shaping.
    const quint32 sets = table.U16(subtable + 4);
    ForEachCovered(table, subtable + table.U16(subtable + 2), [&](quint32 glyph, quint32 index) {
        if (index >= sets) {
            table.SetBad();
            return;
        }
        const qint64 set = subtable + table.U16(subtable + 6 + 2 * qint64(index));
        const quint32 count = table.U16(set);
        for (quint32 k = 0; k < count && !table.Bad(); ++k) {
            const qint64 ligature = set + table.U16(set + 2 + 2 * qint64(k));
            const quint32 components = table.U16(ligature + 2);
            if (components < 2) {
                ShapeGlyph(glyph); // a ligature of one glyph replaces it
                continue;
            }
            std::vector<quint32> run{glyph};
            for (quint32 n = 1; n < components; ++n)
                run.push_back(table.U16(ligature + 4 + 2 * qint64(n - 1)));
            if (std::all_of(run.begin(), run.end(), [this](quint32 g) { return IsCandidateGlyph(g); }))
                ligatures.push_back(std::move(run));
        }
    });
}

void CLayoutScan::ScanContext(CLayoutTableReader& table, qint64 subtable, bool chained)
{
    // A contextual lookup acts only where its first input glyph stands and
    // the rest of one of its rules follows: a rule that needs a glyph no
    // candidate is (a combining mark after an i, say) never matches plain
    // text. One that could makes its first glyph's characters shaped.
    const quint32 format = table.U16(subtable);
    const qint64 coverage = subtable + table.U16(subtable + 2);
    if (format == 1 || format == 2) {
        // Rule sets by coverage index (by glyph) or by the first glyph's
        // input class; -1 where a rule names glyphs, 0 for no class table.
        const auto classes = [&table, subtable, format](bool present, qint64 field) -> qint64 {
            if (format != 2 || !present)
                return -1;
            const quint32 offset = table.U16(subtable + field);
            return offset == 0 ? 0 : subtable + offset;
        };
        const qint64 backtrackClasses = classes(chained, 4);
        const qint64 inputClasses = classes(true, chained ? 6 : 4);
        const qint64 lookaheadClasses = classes(chained, 8);
        const qint64 setCountAt = subtable + (format == 1 ? 4 : (chained ? 10 : 6));
        const quint32 sets = table.U16(setCountAt);
        ForEachCovered(table, coverage, [&](quint32 glyph, quint32 index) {
            const quint32 which =
                format == 1 ? index : ClassOf(table, std::max<qint64>(inputClasses, 0), glyph);
            if (which >= sets)
                return; // no rules for it
            const quint32 offset = table.U16(setCountAt + 2 + 2 * qint64(which));
            if (offset == 0)
                return;
            const qint64 set = subtable + offset;
            const quint32 rules = table.U16(set);
            for (quint32 r = 0; r < rules && !table.Bad(); ++r) {
                qint64 at = set + table.U16(set + 2 + 2 * qint64(r));
                bool possible = true;
                if (chained) {
                    const quint32 backtrack = table.U16(at);
                    possible = SequencePossible(table, at + 2, backtrack, backtrackClasses);
                    at += 2 + 2 * qint64(backtrack);
                }
                const quint32 input = table.U16(at);
                if (!chained)
                    at += 2; // past the count of nested lookups
                possible = possible && input > 0 && SequencePossible(table, at + 2, input - 1, inputClasses);
                if (chained) {
                    at += 2 + 2 * qint64(input - 1);
                    possible = possible && SequencePossible(table, at + 2, table.U16(at), lookaheadClasses);
                }
                if (possible) {
                    ShapeGlyph(glyph);
                    return;
                }
            }
        });
    } else if (format == 3) {
        qint64 at = subtable + 2;
        bool possible = true;
        if (chained) {
            const quint32 backtrack = table.U16(at);
            for (quint32 i = 0; i < backtrack; ++i)
                possible = possible && CoversCandidate(table, subtable + table.U16(at + 2 + 2 * qint64(i)));
            at += 2 + 2 * qint64(backtrack);
        }
        const quint32 input = table.U16(at);
        const qint64 inputs = at + (chained ? 2 : 4);
        for (quint32 i = 1; i < input; ++i)
            possible = possible && CoversCandidate(table, subtable + table.U16(inputs + 2 * qint64(i)));
        if (chained) {
            const qint64 lookahead = inputs + 2 * qint64(input);
            const quint32 count = table.U16(lookahead);
            for (quint32 i = 0; i < count; ++i)
                possible =
                    possible && CoversCandidate(table, subtable + table.U16(lookahead + 2 + 2 * qint64(i)));
        }
        if (possible && input > 0)
            ShapeCovered(table, subtable + table.U16(inputs));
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
        // Any other substitution changes glyphs: the characters it starts on are shaped.
        if (type == 4)
            ScanLigatures(table, subtable);
        else if (type == 5 || type == 6)
            ScanContext(table, subtable, type == 6);
        else if ((type >= 1 && type <= 3) || type == 8)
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

void CLayoutScan::ScanLayout(CLayoutTableReader& table, bool positioning)
{
    // Class tables are known by their offset in one table: those of the
    // substitutions are not those of the positioning.
    m_candidateClasses.clear();
    if (table.Empty())
        return;
    // Variable fonts choose other features by their axes.
    if (table.U16(0) != 1 || (table.U16(2) >= 1 && table.U32(10) != 0)) {
        usable = false;
        return;
    }
    const std::vector<quint32> lookups = UnitedLookups(SelectedLookups(table));
    const qint64 lookupList = table.U16(8);
    const quint32 count = table.U16(lookupList);
    for (const quint32 index : lookups) {
        if (index >= count || table.Bad()) {
            table.SetBad();
            break;
        }
        ScanLookup(table, lookupList + table.U16(lookupList + 2 + 2 * qint64(index)), positioning);
    }
    if (table.Bad())
        usable = false;
}

void CLayoutScan::ScanGlyphClasses(CLayoutTableReader& gdef)
{
    if (gdef.Empty())
        return;
    // Base glyphs (1) and unclassed ones (0) stay plain; ligatures, marks
    // and components are skipped or joined by lookups.
    if (const quint32 classDef = gdef.U16(4); classDef != 0)
        for (const auto& [glyph, c] : m_glyphs)
            if (ClassOf(gdef, classDef, glyph) > 1)
                shaped[c] = true;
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
    // Printable Latin-1 and Latin Extended-A; the soft hyphen is hidden by shaping.
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < CLtLatinWidths::kChars && c != 0xAD);
}

// Latin-1's and Latin Extended-A's letters are of the Latin script; the
// other characters belong to none and take the script of the letters
// around them.
bool IsLatinLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == 0xAA || c == 0xBA ||
           (c >= 0xC0 && c < CLtLatinWidths::kChars && c != 0xD7 && c != 0xF7);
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
    scan.ScanLayout(gsub, false);
    scan.ScanLayout(gpos, true);
    scan.ScanGlyphClasses(gdef);
    scan.ScanKerning(kern);
    if (!scan.usable)
        return;
    for (const auto& [glyph, c] : glyphs) {
        m_plain[c] = !scan.shaped[c];
        m_glyph[c] = glyph;
    }
    m_ligatures = std::move(scan.ligatures);
    for (const std::vector<quint32>& run : m_ligatures)
        for (const auto& [glyph, c] : glyphs)
            if (glyph == run.front())
                m_startsLigature[c] = true;
    // The letter pairs are laid out after must join no ligature.
    const auto inLigature = [this](quint32 glyph) {
        return std::any_of(m_ligatures.begin(), m_ligatures.end(), [glyph](const std::vector<quint32>& run) {
            return std::find(run.begin(), run.end(), glyph) != run.end();
        });
    };
    for (char16_t c = u'a'; c <= u'z' && m_anchor == 0; ++c)
        if (m_plain[c] && !inLigature(m_glyph[c]))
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
    std::unique_ptr<float[]>& row = (latin ? m_latinKerning : m_otherKerning)[first];
    if (!row) {
        row = std::make_unique<float[]>(kChars);
        std::fill_n(row.get(), kChars, std::numeric_limits<float>::quiet_NaN());
    }
    float& kerning = row[second];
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

bool CLtLatinWidths::StartsLigature(const char16_t* text, qsizetype length) const
{
    for (const std::vector<quint32>& run : m_ligatures) {
        if (qsizetype(run.size()) > length)
            continue;
        qsizetype k = 0;
        while (k < qsizetype(run.size()) && text[k] < kChars && m_glyph[text[k]] == run[size_t(k)])
            ++k;
        if (k == qsizetype(run.size()))
            return true;
    }
    return false;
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
        if (!IsPlain(u[i]) || (m_startsLigature[u[i]] && StartsLigature(u + i, length - i)))
            return std::nullopt;
        latin = latin || IsLatinLetter(u[i]);
    }
    qreal width = Advance(u[0]);
    for (qsizetype i = 1; i < length; ++i)
        width += Advance(u[i]) + Kerning(latin, u[i - 1], u[i]);
    return width;
}
