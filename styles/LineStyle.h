#pragma once

#include "styles/ArrowStyle.h"
#include "styles/AttributeStyle.h"

#include <QStringView>

#include <array>

class CXmlReader;
class CXmlWriter;
struct LumTreeLineFormat;

// A line with an arrow head at each end: a "dash" line 1pt wide with a
// "delta" to arrow is a dashed arrow pointing at its end. Connectors,
// dependency lines and time band lines use it. Element "line" with
// "arrow" children "from" and "to".
class CLineStyle : public CAttributeStyle
{
public:
    enum Attr { Color, Style, Width, AttrCount };
    enum End { From, To };
    static const CRuntimeClass kRuntimeClass;

    CLineStyle();
    CLineStyle(const CLineStyle& other) = default;
    CLineStyle& operator=(const CLineStyle& other) = default;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    void CopyFrom(const CStyleObject& other) override { CopyFromSame(*this, other); }

    CArrowStyle& Arrow(End end) { return m_arrows[end]; }
    const CArrowStyle& Arrow(End end) const { return m_arrows[end]; }

    void FillLineRecord(LumTreeLineFormat& record) const;
    void TakeLineRecord(const LumTreeLineFormat& record);

    // A whole empty "line" element from separate values ("id" first when
    // given), for styles that keep a line's values apart (time bands).
    static bool WriteLineElement(CXmlWriter& writer, int style, int width, int color, QStringView id = {});
    // The three line attributes of the current element; each stays as it
    // was when absent or unreadable.
    static void ReadLineAttributes(const CXmlReader& reader, int& style, int& width, int& color);

protected:
    CAttributeStyle* Child(int index) override { return &m_arrows[static_cast<size_t>(index)]; }

private:
    std::array<CArrowStyle, 2> m_arrows; // From, To: the order of the "arrow" ids
};
