/*
 * Copies, compares, reads and writes the font, text colour and fill colour of a sheet cell.
 * Copying and comparing accept any style object but act only on one of this class. Writing to a
 * view file compares with an optional base and puts down the differences; writing CSS always puts
 * down the whole look. The font height stands apart from all of this and has to be worked out
 * again with UpdateFontHeight after the font or the device changes.
 */
#include "styles/SheetCellStyle.h"

#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <QString>

const CRuntimeClass CSheetCellStyle::kRuntimeClass{"CSheetCellStyle", CRuntimeClass::kSchemaVersionable,
                                                   &CreateRuntimeObject<CSheetCellStyle>};

CSheetCellStyle::CSheetCellStyle(const CSheetCellStyle& other) : CStyleObject(other)
{
    // The new object's font height is not taken from the other style; it starts at 0.
    CopyFrom(other);
}

CSheetCellStyle& CSheetCellStyle::operator=(const CSheetCellStyle& other)
{
    CopyFrom(other);
    return *this;
}

void CSheetCellStyle::CopyFrom(const CStyleObject& other)
{
    const auto* same = dynamic_cast<const CSheetCellStyle*>(&other);
    // A style of another class, or the style itself, changes nothing.
    if (same == nullptr || same == this)
        return;
    m_font = same->m_font;
    m_fontColor = same->m_fontColor;
    m_fillColor = same->m_fillColor;
}

void CSheetCellStyle::SetDefaults()
{
    m_font.SetDefaults();
    m_fontColor = kDefaultFontColor;
    m_fillColor = kDefaultFillColor;
}

bool CSheetCellStyle::IsEqual(const CStyleObject& other) const
{
    const auto* same = dynamic_cast<const CSheetCellStyle*>(&other);
    return same != nullptr && SameValues(*same);
}

bool CSheetCellStyle::SameValues(const CSheetCellStyle& other) const
{
    return m_font == other.m_font && m_fontColor == other.m_fontColor && m_fillColor == other.m_fillColor;
}

void CSheetCellStyle::UpdateFontHeight(int pixelsPerInch)
{
    m_fontHeight = -(-m_font.GetSize() * pixelsPerInch / 72);
}

bool CSheetCellStyle::WriteXml(CXmlWriter& writer, QStringView id, const CSheetCellStyle* base) const
{
    // Without a base all three count as changed, so the element is always written then.
    const bool fontChanged = base == nullptr || !m_font.IsEqual(base->m_font);
    const bool fontColorChanged = base == nullptr || m_fontColor != base->m_fontColor;
    const bool fillColorChanged = base == nullptr || m_fillColor != base->m_fillColor;
    // Has to be decided before StartElement, so that an unchanged style leaves no empty element
    // behind.
    if (!fontChanged && !fontColorChanged && !fillColorChanged)
        return false;
    writer.StartElement(ElementName());
    if (!id.isNull())
        writer.WriteAttribute(u"id", id);
    if (fontChanged) {
        // With a base, the font too is given its counterpart to compare with, rather than being
        // told to write everything.
        if (base == nullptr)
            m_font.WriteXml(writer, true);
        else
            m_font.WriteXml(writer, base->m_font);
    }
    if (fontColorChanged)
        writer.WriteColorAttribute(u"font-color", m_fontColor);
    if (fillColorChanged)
        writer.WriteColorAttribute(u"fill-color", m_fillColor);
    return writer.CloseStartTag(true);
}

void CSheetCellStyle::Begin(CXmlReader& reader)
{
    PushSelf(reader);
    // The colours are not reset first, so a style that was in use before may need SetDefaults
    // ahead of reading.
    reader.GetColorAttribute(u"font-color", m_fontColor);
    reader.GetColorAttribute(u"fill-color", m_fillColor);
    m_font.ReadXml(reader);
}

void CSheetCellStyle::WriteCss(CXmlWriter& writer, QStringView className) const
{
    // The last piece also closes the rule with its brace, so a further declaration has to go
    // before it.
    const QString css = className.toString() + QStringLiteral("\r\n\t{") + QStringLiteral("border:.5pt solid black;\r\n") +
                        QStringLiteral("\tfont: ") + m_font.GetCssStyle() + QStringLiteral(";\r\n") +
                        QStringLiteral("\tcolor:") + ColorToText(m_fontColor) + QStringLiteral(";\r\n") +
                        QStringLiteral("\tbackground:") + ColorToText(m_fillColor) + QStringLiteral(";}\r\n");
    writer.Write(css.toUtf8());
}
