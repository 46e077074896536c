/*
 * Carries out the work on a font value: packing its style byte, reading and writing it as XML
 * attributes, and turning it into CSS, RTF and the chart control's font record. Rotation is
 * decoded from the style byte in one routine, so the XML and the font record agree on it, while
 * the CSS and RTF text leave it out. XML states sizes in twips, twentieths of a point, and the
 * range test on sizes belongs to ReadXml alone.
 */
#include "styles/TextFont.h"

#include "lumtree/LumTreeStyleRecords.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

namespace {

// The order matches the Orientation values, since a word's index is read and written as the
// orientation.
constexpr QStringView kFontOrientWords[] = {u"normal", u"topbottom", u"bottomtop"};
constexpr int kMaxPoints = 1638;

// Letters and digits of any script pass; quotes, semicolons, backslashes, angle brackets and
// surrogate halves do not, so a character stored as a surrogate pair vanishes from the face.
bool IsCssSafe(QChar c)
{
    return c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' || c == u'.';
}

// Words of ASCII letters stand unquoted in CSS; anything else is quoted.
bool IsPlainWords(const QString& face)
{
    for (QChar c : face)
        if (c != u' ' && !((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}

} // namespace

void CTextFont::Set(const QString& face, int size, int style)
{
    SetFaceName(face);
    SetSize(size);
    SetStyle(style);
}

int CTextFont::GetRotation() const
{
    bool bold, italic, underline, strikeout;
    int orientation = 0;
    UnpackFontStyle(m_style, bold, italic, underline, strikeout, orientation);
    return orientation;
}

void CTextFont::SetRotation(int orientation)
{
    // Both orientation bits are cleared first, as a leftover 0x10 would win over 0x20: bold top to
    // bottom, 0x11, turned to BottomTop becomes 0x21.
    m_style = (m_style & 0x0F) | (orientation == TopBottom ? 0x10 : orientation == BottomTop ? 0x20 : 0);
}

int CTextFont::PackFontStyle(bool bold, bool italic, bool underline, bool strikeout, int orientation)
{
    return (bold ? 1 : 0) | (italic ? 2 : 0) | (strikeout ? 4 : 0) | (underline ? 8 : 0) |
           (orientation == TopBottom   ? 0x10
            : orientation == BottomTop ? 0x20
                                       : 0);
}

// Underline comes before strikeout in the parameters, yet strikeout has the lower bit; as all four
// are bool, the compiler does not catch a swap.
void CTextFont::UnpackFontStyle(int style, bool& bold, bool& italic, bool& underline, bool& strikeout,
                                int& orientation)
{
    bold = (style & 1) != 0;
    italic = (style & 2) != 0;
    strikeout = (style & 4) != 0;
    underline = (style & 8) != 0;
    orientation = (style & 0x10) ? TopBottom : (style & 0x20) ? BottomTop : Normal;
}

QString CTextFont::BoundedFaceName(QStringView face)
{
    qsizetype length = std::min<qsizetype>(face.size(), kMaxFaceLength);
    // Only a cut can split a pair: when the 31st of 40 characters is a high surrogate, it is
    // dropped and 30 remain.
    if (length < face.size() && length > 0 && face[length - 1].isHighSurrogate())
        --length;
    return face.first(length).toString();
}

void CTextFont::WriteXml(CXmlWriter& writer, bool all) const
{
    WriteAttributes(writer, CTextFont(), all);
}

void CTextFont::WriteXml(CXmlWriter& writer, const CTextFont& base) const
{
    WriteAttributes(writer, base, false);
}

void CTextFont::WriteAttributes(CXmlWriter& writer, const CTextFont& base, bool all) const
{
    if (all || m_face != base.m_face)
        writer.WriteAttribute(u"font-name", m_face);
    if (all || m_size != base.m_size)
        writer.WriteMeasureAttribute(u"font-size", m_size * -20);
    const std::pair<QStringView, int> flags[] = {
        {u"bold", 0x01}, {u"italic", 0x02}, {u"strikeout", 0x04}, {u"underline", 0x08}};
    // A flag that base has and this font lacks is written as false; otherwise reading over base
    // would keep it set.
    for (const auto& [name, bit] : flags)
        if (all || (m_style & bit) != (base.m_style & bit))
            writer.WriteBoolAttribute(name, (m_style & bit) != 0);
    const int orientation = GetRotation();
    if (all || orientation != base.GetRotation())
        writer.WriteEnumAttribute(u"orient", orientation, kFontOrientWords);
}

void CTextFont::ReadXml(const CXmlReader& reader)
{
    QString face;
    if (reader.GetStringAttribute(u"font-name", face))
        SetFaceName(face);
    int twips = 0;
    if (reader.GetMeasureAttribute(u"font-size", twips)) {
        // Twips back to negative points, dropping the fraction: 160 and 170 both give -8, and 19
        // gives 0, which the test below rejects, leaving the old size.
        const int size = twips / -20;
        if (size <= -1 && size >= -kMaxPoints)
            m_size = size;
    }
    bool bold, italic, underline, strikeout;
    int orientation = 0;
    UnpackFontStyle(m_style, bold, italic, underline, strikeout, orientation);
    reader.GetBoolAttribute(u"bold", bold);
    reader.GetBoolAttribute(u"italic", italic);
    reader.GetBoolAttribute(u"strikeout", strikeout);
    reader.GetBoolAttribute(u"underline", underline);
    reader.GetEnumAttribute(u"orient", orientation, kFontOrientWords);
    m_style = PackFontStyle(bold, italic, underline, strikeout, orientation);
}

QString CTextFont::GetCssStyle() const
{
    QString face;
    for (QChar c : m_face)
        if (IsCssSafe(c))
            face += c;
    face = face.simplified();
    if (face.isEmpty())
        face = CTextFont().m_face;
    else if (!IsPlainWords(face))
        face = QLatin1Char('\'') + face + QLatin1Char('\'');

    // The CSS font shorthand wants style and weight before the size and the face last; it has no
    // place for underline or strikeout, hence the second declaration.
    QString css;
    if (IsItalic())
        css += u"italic ";
    if (IsBold())
        css += u"bold ";
    css += QString::number(-m_size) + QStringLiteral("pt ") + face;
    if (IsUnderline() || IsStrikeOut()) {
        css += u"; text-decoration:";
        if (IsUnderline())
            css += u" underline";
        if (IsStrikeOut())
            css += u" line-through";
    }
    return css;
}

QString CTextFont::GetRtfCodes() const
{
    // Half points: -10 gives 20. No blank follows the last control word, so the caller has to
    // delimit it before plain text.
    QString codes = QStringLiteral("\\fs") + QString::number(m_size * -2);
    if (IsItalic())
        codes += u"\\i";
    if (IsBold())
        codes += u"\\b";
    if (IsUnderline())
        codes += u"\\ul";
    if (IsStrikeOut())
        codes += u"\\strike";
    return codes;
}

QString CTextFont::GetRtfFaceName() const
{
    QString name;
    // U+FF21, 65313, comes out as -223, and a surrogate pair becomes two such codes, one for each
    // half.
    for (QChar c : m_face) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == u';' || u == 0x7F)
            continue;
        if (u == u'\\' || u == u'{' || u == u'}')
            name += QLatin1Char('\\') + QString(c);
        else if (u > 0x7F) // RTF's \u takes a signed 16-bit number and a fallback character
            name += QStringLiteral("\\u") + QString::number(static_cast<qint16>(u)) + u'?';
        else
            name += c;
    }
    return name;
}

void CTextFont::FillLogFont(LumTreeLogFont& font) const
{
    font = LumTreeLogFont();
    font.height = m_size;
    font.weight = IsBold() ? 700 : 400;
    font.italic = IsItalic() ? 1 : 0;
    font.underline = IsUnderline() ? 1 : 0;
    font.strikeOut = IsStrikeOut() ? 1 : 0;
    font.charSet = 1;
    font.outPrecision = 4;
    font.clipPrecision = 16;
    font.quality = 2;
    font.pitchAndFamily = 0;
    font.faceName = BoundedFaceName(m_face);
    const int rotation = GetRotation();
    // Tenths of a degree, counterclockwise positive, so -900 is a quarter turn clockwise and the
    // text reads downward.
    font.escapement = rotation == TopBottom ? -900 : rotation == BottomTop ? 900 : 0;
    font.orientation = font.escapement;
}
