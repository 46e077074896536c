#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

// Text widths of one font without shaping each text, where that is
// provably what shaping would give.
//
// Shaping a text costs microseconds, and a large chart measures many
// thousands of unique names. When the font's layout tables neither
// substitute a character's glyph nor position it other than in pairs of
// neighbours (plain pair kerning), a text's width is
// the sum of its characters' advances and of each neighbouring pair's
// kerning. Both are taken from the font's own shaping, once per character
// and once per pair, so the sum is exactly the shaped width.
//
// The characters that may take this path are the printable ones of
// Latin-1 and Latin Extended-A that the font itself holds (no fallback
// font), except the soft hyphen, which shaping hides. Shaped instead is:
// - a text holding a character that a substitution of the font may start
//   on in such text, that a positioning other than pair kerning may start
//   on, or that the font classes as a mark or a ligature (a contextual
//   rule that needs a character outside the set, such as an i before a
//   combining mark, never applies to such text);
// - a text holding the components of one of the font's ligatures (fi);
// - every text, when a pair adjustment of the font moves its second glyph
//   too (shaping then skips that glyph for the next pair), when the font
//   has tables of the older Apple layout, or when its tables cannot be read.
//
// Every lookup of the Latin and the default script in any language counts.
// A text with a letter is laid out in the Latin script, digits and
// punctuation included; a text without one in the default script, whose
// pairs may kern differently: each kind keeps pairs of its own.
class CLtLatinWidths
{
public:
    // `metrics` measures with `font` on the measuring device.
    CLtLatinWidths(const QFont& font, const QFontMetricsF& metrics);

    // The width in device pixels, or nothing when the text must be shaped.
    std::optional<qreal> Width(const QString& text);

    // Whether the character may be measured from its advance and pairs.
    bool IsPlain(char16_t c) const { return c < kChars && m_plain[c]; }

    // Latin-1 and Latin Extended-A.
    static constexpr int kChars = 0x180;

private:
    // Longer texts are shaped: the toolkit shapes them in pieces.
    static constexpr qsizetype kMaxLength = 256;

    qreal Advance(char16_t c);
    // Whether one of the font's ligatures of plain characters begins the text.
    bool StartsLigature(const char16_t* text, qsizetype length) const;
    // `latin`: in a text with a letter, laid out in the Latin script;
    // else in the default script.
    qreal Kerning(bool latin, char16_t first, char16_t second);

    QFontMetricsF m_metrics;
    std::array<bool, kChars> m_plain{};
    std::array<quint32, kChars> m_glyph{};
    // Runs of glyphs the font joins into one (fi, ffl): a text holding one is shaped.
    std::vector<std::vector<quint32>> m_ligatures;
    std::array<bool, kChars> m_startsLigature{};
    std::array<qreal, kChars> m_advance{};
    std::array<bool, kChars> m_advanceKnown{};
    // A plain letter pairs are laid out after in a Latin text.
    char16_t m_anchor = 0;
    // Pair kerning by first, then second character, in a Latin text and in
    // a text without letters; a row is made when its first character is
    // first met, NaN until a pair is measured.
    using KerningRows = std::array<std::unique_ptr<float[]>, kChars>;
    KerningRows m_latinKerning;
    KerningRows m_otherKerning;
};
