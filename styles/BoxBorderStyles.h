#pragma once

#include "model/fields/BoxStyles.h"
#include "styles/BorderStyle.h"

#include <array>

class CXmlReader;
class CXmlWriter;

// The borders of the 37 box styles of a chart view, one per box style,
// each stored as a "border" element whose "id" is the box style's name:
// <border id="Critical Task" color="red"/>. The tree and network view
// styles own one set each.
class CBoxBorderStyles
{
public:
    CBorderStyle& Get(int index) { return m_borders[static_cast<std::size_t>(Clamp(index))]; }
    const CBorderStyle& Get(int index) const { return m_borders[static_cast<std::size_t>(Clamp(index))]; }

    void SetDefaults();
    bool operator==(const CBoxBorderStyles& other) const;

    // The 37 elements in index order: whole with all, else each as its
    // difference from a default border (nothing for a default one).
    void WriteXml(CXmlWriter& writer, bool all) const;
    // A "border" start tag: the style its "id" names begins reading; an
    // absent or unknown id is skipped (false).
    bool BeginBorder(CXmlReader& reader);

private:
    // Indexes outside the 37 fall back to style 0, so a bad index never
    // reaches past the table.
    static int Clamp(int index) { return BoxStyle::IsValid(index) ? index : 0; }

    std::array<CBorderStyle, BoxStyle::kCount> m_borders;
};
