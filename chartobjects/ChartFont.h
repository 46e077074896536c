#pragma once

// One numbered font of a style set: a logical-font record whose height is in
// points (negative for a character height: -10 is ten points), the font made
// from it at the chart's resolution (a ten-point font at 144 units per inch is
// 20 units high, 19 when reduced), and its measured heights in logical units.

#include "chartobjects/ChartObject.h"

#include <QFont>

#include <array>
#include <cstdint>
#include <memory>

class CChartDC;

// The codes a logical-font record keeps in its byte-sized fields. Its pitch
// and family share one byte: the pitch in the low two bits, the family (a
// like face to choose where the named one is missing) in the high four.
namespace LogFontCode {
constexpr std::uint8_t TrueTypePrecision = 4; // outPrecision: prefer true-type faces
constexpr std::uint8_t ClipTurnedText = 16;   // clipPrecision: turned text clipped as drawn
constexpr std::uint8_t ProofQuality = 2;      // quality: the face's look before its size
constexpr std::uint8_t PitchBits = 0x03, FixedPitch = 1, VariablePitch = 2;
constexpr int FamilyShift = 4;
enum Family : std::uint8_t {
    AnyFamily = 0,
    Serif = 1,
    SansSerif = 2,
    Monospace = 3,
    Script = 4,
    Decorative = 5
};
constexpr std::uint8_t PitchAndFamily(std::uint8_t pitch, Family family)
{
    return std::uint8_t(pitch | family << FamilyShift);
}
} // namespace LogFontCode

struct CLogFont
{
    int height = -10;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = LogFontCode::TrueTypePrecision;
    std::uint8_t clipPrecision = LogFontCode::ClipTurnedText;
    std::uint8_t quality = LogFontCode::ProofQuality;
    std::uint8_t pitchAndFamily =
        LogFontCode::PitchAndFamily(LogFontCode::VariablePitch, LogFontCode::SansSerif);
    std::array<char, 32> faceName = {'A', 'r', 'i', 'a', 'l'};
};

// Which way a font's text runs: level, or turned a quarter to run down or up the page.
enum class TextRun : int {
    Level = 0,
    Downwards = 1,
    Upwards = 2,
};

class CFontSpec : public CChartObject
{
public:
    CFontSpec() = default;
    explicit CFontSpec(const CLogFont& logFont) : m_logFont(logFont) {}

    const CChartClass* GetRuntimeClass() const override;
    static const CChartClass classRecord;

    const CLogFont& GetLogFont() const { return m_logFont; }
    void Set(const CLogFont& logFont) { m_logFont = logFont; }
    // A value outside the three sets level text.
    void SetOrientation(TextRun run);
    TextRun GetOrientation() const;
    bool IsRotated() const { return m_logFont.escapement != 0; }

    bool Create(int resolution, bool reduced);
    void Release() { m_created = false; }
    bool IsCreated() const { return m_created; }
    // The height the font was created with, in logical units (negative: a character height).
    int GetCreatedHeight() const { return m_createdHeight; }
    const QFont* GetFont() const { return m_created ? m_font.get() : nullptr; }
    const CFontSpec* Select(CChartDC& dc) const;
    void CalculateLineHeight(const CChartDC& dc);

    int GetHeight() const { return m_height; }
    int GetHeightAbove() const { return m_ascent; }
    int GetHeightBelow() const { return m_descent; }
    int GetAverageCharWidth() const { return m_averageCharWidth; }

private:
    CLogFont m_logFont;
    std::unique_ptr<QFont> m_font; // owned; kept and reused across Release
    bool m_created = false;
    int m_createdHeight = 0;
    int m_ascent = 0;
    int m_descent = 0;
    int m_height = 0;
    int m_averageCharWidth = 0;
};
