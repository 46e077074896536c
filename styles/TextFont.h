#pragma once

#include <QString>
#include <QStringView>

class CXmlReader;
class CXmlWriter;
struct LumTreeLogFont;

// The font of a cell, sheet cell or label: a face name, a size in whole
// points stored negative (-8 is 8 points) and one style byte (bit 0 bold,
// 1 italic, 2 strikeout, 3 underline, 4 text turned to read top to bottom,
// 5 bottom to top; bit 4 wins when both are set). Bold 10-point Arial is
// {"Arial", -10, 0x01}: "bold 10pt Arial" in CSS, "\fs20\b" in RTF.
//
// The face name is bounded to what a font record holds (31 characters),
// whatever a file says.
class CTextFont
{
public:
    static constexpr int kMaxFaceLength = 31;
    // Orientations: the words of "orient".
    enum Orientation { Normal = 0, TopBottom = 1, BottomTop = 2 };

    CTextFont() = default;
    CTextFont(const QString& face, int size, int style) { Set(face, size, style); }

    void SetDefaults() { *this = CTextFont(); }
    bool IsEqual(const CTextFont& other) const { return *this == other; }
    bool operator==(const CTextFont& other) const = default;

    void Set(const QString& face, int size, int style);
    const QString& GetFaceName() const { return m_face; }
    void SetFaceName(const QString& face) { m_face = BoundedFaceName(face); }
    int GetSize() const { return m_size; }
    void SetSize(int size) { m_size = size; }
    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style & 0x3F; }

    bool IsBold() const { return (m_style & 1) != 0; }
    bool IsItalic() const { return (m_style & 2) != 0; }
    bool IsStrikeOut() const { return (m_style & 4) != 0; }
    bool IsUnderline() const { return (m_style & 8) != 0; }
    int GetRotation() const;
    void SetRotation(int orientation);

    static int PackFontStyle(bool bold, bool italic, bool underline, bool strikeout, int orientation);
    static void UnpackFontStyle(int style, bool& bold, bool& italic, bool& underline, bool& strikeout,
                                int& orientation);
    // At most kMaxFaceLength characters, never half a surrogate pair.
    static QString BoundedFaceName(QStringView face);

    // The font's attributes in the element its owner has started: each
    // when all is set or it differs from the default (8-point Arial, plain).
    void WriteXml(CXmlWriter& writer, bool all) const;
    // The attributes that differ from base's, so that reading the element
    // over base gives this font again (a face back to "Arial" is written).
    void WriteXml(CXmlWriter& writer, const CTextFont& base) const;
    // The attributes the element states; the others stay. A size outside
    // 1 to 1638 points does not read.
    void ReadXml(const CXmlReader& reader);

    // "italic bold 10pt Arial; text-decoration: underline line-through",
    // the face filtered to letters, digits, blanks, "-", "_" and "." and
    // quoted unless it is plain words, so that no file can break out of a
    // style sheet or the page around it.
    QString GetCssStyle() const;
    // "\fs20\i\b\ul\strike": the size in half points and the style words.
    QString GetRtfCodes() const;
    // The face for an RTF font table: RTF's special characters escaped,
    // the name's terminator ";" and control characters left out.
    QString GetRtfFaceName() const;
    // The chart control's font record: the height in negative points, the
    // weight, the style flags and the turn of rotated text.
    void FillLogFont(LumTreeLogFont& font) const;

private:
    void WriteAttributes(CXmlWriter& writer, const CTextFont& base, bool all) const;

    QString m_face = QStringLiteral("Arial");
    int m_size = -8;
    int m_style = 0;
};
