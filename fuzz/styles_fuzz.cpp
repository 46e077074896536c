#include "FuzzStyleSupport.h"

#include "styles/BorderStyle.h"
#include "styles/CellStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/GridStyle.h"
#include "styles/ItemStyle.h"
#include "styles/TextFont.h"

#include "model/xml/XmlHandler.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <functional>

// Style elements from files: whatever the bytes, every style reads them
// through its handler and gives the reader's stack back; what it then
// writes reads into a fresh style as the same style, and writes the same
// text again. Grids stay consistent through reading and editing.
namespace {

// Hands the root element to the style's Begin, as a parent handler would.
class Root : public CXmlHandler
{
public:
    explicit Root(CXmlHandler& style) : m_style(style) {}
    void OnStartElement(CXmlReader& reader, QStringView) override
    {
        if (reader.GetDepth() == 0)
            m_style.Begin(reader);
    }

private:
    CXmlHandler& m_style;
};

bool Read(CXmlHandler& style, const QByteArray& bytes)
{
    CXmlReader reader;
    Root root(style);
    const bool parsed = reader.Parse(bytes, root);
    if (reader.GetHandlerCount() != 0)
        __builtin_trap();
    return parsed;
}

template <class Style> void CheckAttributeStyle(const QByteArray& bytes)
{
    Style style;
    Read(style, bytes);
    const QByteArray whole = FuzzWrite([&](CXmlWriter& w) { style.WriteXml(w, u"x", nullptr); });
    if (!FuzzWrite([&](CXmlWriter& w) { style.WriteXml(w, u"x", &style); }).isEmpty())
        __builtin_trap(); // equal to its base: nothing at all
    const Style defaults;
    const QByteArray difference = FuzzWrite([&](CXmlWriter& w) { style.WriteXml(w, {}, &defaults); });
    Style fromWhole, fromDifference;
    if (!Read(fromWhole, whole) || !fromWhole.IsEqual(style))
        __builtin_trap();
    if (!difference.isEmpty() && !Read(fromDifference, difference))
        __builtin_trap();
    if (!fromDifference.IsEqual(style))
        __builtin_trap();
}

void CheckCell(const QByteArray& bytes)
{
    CCellStyle cell;
    Read(cell, bytes);
    for (bool all : {false, true}) {
        const QByteArray text = FuzzWrite([&](CXmlWriter& w) { cell.WriteXml(w, 1, 1, -1, all); });
        CCellStyle read;
        if (!Read(read, text) || !read.IsEqual(cell))
            __builtin_trap();
    }
}

// The font's attributes on an element of their own.
class FontElement : public CXmlHandler
{
public:
    void Begin(CXmlReader& reader) override { font.ReadXml(reader); }
    CTextFont font;
};

void CheckFont(const QByteArray& bytes)
{
    FontElement element;
    Read(element, bytes);
    if (element.font.GetFaceName().size() > CTextFont::kMaxFaceLength)
        __builtin_trap();
    const QString css = element.font.GetCssStyle();
    for (const char* unsafe : {"<", ">", "\"", "{", "}", "\\"})
        if (css.contains(QLatin1StringView(unsafe)))
            __builtin_trap();
    const QByteArray text = FuzzWrite([&](CXmlWriter& w) {
        w.StartElement(u"f");
        element.font.WriteXml(w, false);
        w.CloseStartTag(true);
    });
    FontElement read;
    if (!Read(read, text) || !(read.font == element.font))
        __builtin_trap();
}

QByteArray WriteGrid(const CGridStyle& grid, bool all)
{
    return FuzzWrite([&](CXmlWriter& w) { grid.WriteXml(w, {}, all); });
}

void CheckGrid(const QByteArray& bytes)
{
    CGridStyle grid;
    Read(grid, bytes);
    if (!grid.IsConsistent())
        __builtin_trap();
    // Large grids are only checked for consistency: writing 65535 cells
    // twice per input would slow the search for little. A grid that read
    // nothing is empty, which no element describes (it reads as 1 x 1).
    if (grid.GetCellCount() > 1024 || grid.GetCellCount() == 0)
        return;
    for (bool all : {false, true}) {
        const QByteArray text = WriteGrid(grid, all);
        CGridStyle read;
        if (!Read(read, text) || !read.IsConsistent() || WriteGrid(read, all) != text)
            __builtin_trap();
    }
    // Edits driven by the input's bytes keep the grid consistent.
    for (qsizetype i = 0; i + 2 < bytes.size() && i < 48; i += 3) {
        const int a = static_cast<unsigned char>(bytes[i + 1]) % 8;
        const int b = static_cast<unsigned char>(bytes[i + 2]) % 8;
        switch (static_cast<unsigned char>(bytes[i]) % 8) {
        case 0:
            grid.InsertRow(a, b % 2 == 0);
            break;
        case 1:
            grid.InsertColumn(a, b % 2 == 0);
            break;
        case 2:
            grid.DeleteRow(a);
            break;
        case 3:
            grid.DeleteColumn(a);
            break;
        case 4:
            grid.MergeRange(a, b, true);
            break;
        case 5:
            grid.MergeRange(a, b, false);
            break;
        case 6:
            grid.SetRangeEdges(a, b, 63, 0, 0, 20);
            break;
        default:
            grid.SetFramedRange({0, 0, a, b});
            grid.ClearOuterEdges();
            break;
        }
        if (!grid.IsConsistent())
            __builtin_trap();
    }
    CGridStyle read;
    if (!Read(read, WriteGrid(grid, true)) || !read.IsConsistent())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CFuzzStyleLocale locale;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    CheckAttributeStyle<CBorderEdgeStyle>(bytes);
    CheckAttributeStyle<CBorderStyle>(bytes);
    CheckAttributeStyle<CArrowStyle>(bytes);
    CheckAttributeStyle<CLineStyle>(bytes);
    CheckAttributeStyle<CConnectorStyle>(bytes);
    CheckAttributeStyle<CItemStyle>(bytes);
    CheckCell(bytes);
    CheckFont(bytes);
    CheckGrid(bytes);
    return 0;
}
