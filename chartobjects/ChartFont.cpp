/*
 * Turns a logical-font record into a QFont at a given resolution and keeps line measurements taken
 * through a drawing context. Create builds the font, Select puts it into a context, and
 * CalculateLineHeight then measures whatever font that context has selected, so the calls belong
 * in this order. A changed record reaches the QFont only at the next Create.
 */
#include "chartobjects/ChartFont.h"

#include "chartobjects/ChartDC.h"
#include "chartobjects/ChartGeometry.h"

#include <QString>

#include <algorithm>
#include <cstdlib>
#include <cstring>

const CChartClass CFontSpec::classRecord = {"CFontSpec", 0x80000000, &CChartObject::classRecord,
                                            [] { return static_cast<CChartObject*>(new CFontSpec); }};

const CChartClass* CFontSpec::GetRuntimeClass() const
{
    return &classRecord;
}

void CFontSpec::SetOrientation(TextRun run)
{
    // Tenths of a degree, positive anticlockwise: 900 is a quarter turn up the page. Create does
    // not pass the angle to the QFont.
    const int angle = run == TextRun::Downwards ? -900 : run == TextRun::Upwards ? 900 : 0;
    m_logFont.escapement = angle;
    m_logFont.orientation = angle;
}

TextRun CFontSpec::GetOrientation() const
{
    return m_logFont.escapement < 0   ? TextRun::Downwards
           : m_logFont.escapement > 0 ? TextRun::Upwards
                                      : TextRun::Level;
}

bool CFontSpec::Create(int resolution, bool reduced)
{
    int height = -MulDiv(-m_logFont.height, resolution, 72);
    // Ten points (-10) at 144 units per inch give -20; adding one to the negative height shrinks
    // it to -19.
    if (reduced)
        height = 1 + height;
    m_createdHeight = height;
    if (!m_font)
        m_font = std::make_unique<QFont>();
    const auto& face = m_logFont.faceName;
    m_font->setFamily(QString::fromLatin1(face.data(), qsizetype(strnlen(face.data(), face.size()))));
    // A pixel size must be positive whatever the record holds.
    m_font->setPixelSize(std::max(1, std::abs(height)));
    // Cut down to a multiple of ten, then held in range: 405 becomes 400, and 0 becomes 100.
    m_font->setWeight(QFont::Weight(std::clamp(m_logFont.weight / 10 * 10, 100, 900)));
    m_font->setItalic(m_logFont.italic);
    m_font->setUnderline(m_logFont.underline);
    m_font->setStrikeOut(m_logFont.strikeOut);
    // The family and pitch choose a like face where the named one is missing.
    static const QFont::StyleHint families[] = {QFont::AnyStyle,  QFont::Serif,   QFont::SansSerif,
                                                QFont::Monospace, QFont::Cursive, QFont::Decorative};
    const int family = m_logFont.pitchAndFamily >> LogFontCode::FamilyShift;
    // The four bits can hold up to 15 but the table ends at 5, so larger codes fall back to
    // AnyStyle.
    m_font->setStyleHint(family <= LogFontCode::Decorative ? families[family] : QFont::AnyStyle);
    m_font->setFixedPitch((m_logFont.pitchAndFamily & LogFontCode::PitchBits) == LogFontCode::FixedPitch);
    m_created = true;
    return true;
}

const CFontSpec* CFontSpec::Select(CChartDC& dc) const
{
    return dc.SelectFont(this);
}

void CFontSpec::CalculateLineHeight(const CChartDC& dc)
{
    const CChartFontMetrics metrics = dc.FontMetrics();
    m_ascent = metrics.ascent;
    m_descent = metrics.descent;
    m_height = metrics.height;
    m_averageCharWidth = metrics.averageCharWidth;
}
