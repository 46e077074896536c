#pragma once

#include "styles/StyleObject.h"
#include "styles/TextFont.h"

#include "model/format/Colors.h"

#include <QStringView>

class CXmlReader;
class CXmlWriter;

// The look of one kind of task sheet cell: a font, a text colour and a
// fill colour. A sheet keeps one per box style, so a critical task's row
// can be red on white while a completed one is grey.
//
// Besides the persistent values the style carries the font's height on
// the sheet's device (pixels, negative), which the task sheet view style
// derives from the font; it is neither copied, compared nor written.
class CSheetCellStyle : public CStyleObject
{
public:
    static const CRuntimeClass kRuntimeClass;
    static constexpr ColorRef kDefaultFontColor = 0x000000;
    static constexpr ColorRef kDefaultFillColor = 0xFFFFFF;

    CSheetCellStyle() = default;
    CSheetCellStyle(const CSheetCellStyle& other);
    CSheetCellStyle& operator=(const CSheetCellStyle& other);
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    // Font and colours; the font height stays.
    void CopyFrom(const CStyleObject& other) override;
    void SetDefaults() override;
    bool IsEqual(const CStyleObject& other) const override;
    QStringView ElementName() const override { return u"sheetcell"; }

    CTextFont& Font() { return m_font; }
    const CTextFont& Font() const { return m_font; }
    ColorRef GetFontColor() const { return m_fontColor; }
    void SetFontColor(ColorRef color) { m_fontColor = color; }
    ColorRef GetFillColor() const { return m_fillColor; }
    void SetFillColor(ColorRef color) { m_fillColor = color; }
    int GetFontHeight() const { return m_fontHeight; }
    void SetFontHeight(int height) { m_fontHeight = height; }
    // The font's height on a device of this many pixels per inch, truncated
    // and negative (8 points at 96 dpi: -10).
    void UpdateFontHeight(int pixelsPerInch);

    // An empty "sheetcell" with "id" (when given) and what differs from
    // base: the font's attributes (all of them without a base), then
    // "font-color" and "fill-color". Writes nothing, and returns false,
    // when nothing differs.
    bool WriteXml(CXmlWriter& writer, QStringView id = {}, const CSheetCellStyle* base = nullptr) const;
    // Pushes the style and reads the colours and font attributes stated.
    void Begin(CXmlReader& reader) override;
    // The CSS class for a web page: selector, a half-point black border,
    // the font, the text and the fill colour. The face goes through the
    // font's filtered CSS form, so a file's face name cannot end the rule
    // or the style sheet around it. The selector is the caller's own.
    void WriteCss(CXmlWriter& writer, QStringView className) const;

private:
    bool SameValues(const CSheetCellStyle& other) const;

    CTextFont m_font;
    ColorRef m_fontColor = kDefaultFontColor;
    ColorRef m_fillColor = kDefaultFillColor;
    int m_fontHeight = 0;
};
