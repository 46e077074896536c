#pragma once

#include "styles/StyleAttributes.h"
#include "styles/StyleObject.h"

#include "lumtree/LumTreeTypes.h"

#include <QStringView>

#include <cstddef>
#include <span>
#include <vector>

class CLumTreeCtrl;
class CXmlReader;
class CXmlWriter;

// A style made of integer values described by an attribute table, with
// sub-styles told apart by an "id" attribute: a border has four
// "border_edge" children "top", "left", "bottom", "right", a line two
// "arrow" children "from" and "to". Border edges, borders, arrows, lines,
// connectors and item placements are all of this shape, so one
// implementation compares them, writes them as differences and reads them
// back.
//
// Example: a border equal to its base except for its left edge's colour
// writes <border id="x"><border_edge id="left" color="red"/></border>.
class CAttributeStyle : public CStyleObject
{
public:
    // What a class is made of; one constant per class.
    struct Layout
    {
        QStringView element;
        std::span<const StyleAttribute> attributes; // in writing order
        std::span<const int> defaults;              // by value index
        QStringView childElement = {};
        std::span<const QStringView> childIds = {}; // in writing order
    };

    int Value(int index) const { return m_values[static_cast<std::size_t>(index)]; }
    void SetValue(int index, int value) { m_values[static_cast<std::size_t>(index)] = value; }
    std::span<const int> Values() const { return m_values; }

    // Defaults for the values, then for every sub-style.
    void SetDefaults() override;
    bool IsEqual(const CStyleObject& other) const override;
    QStringView ElementName() const override { return m_layout->element; }

    // Writes the element: "id" first when given, then the values that
    // differ from base, then the sub-styles that differ from base's, each
    // as a difference from base's. Writes nothing when nothing differs;
    // without base everything is written. A base of another class counts
    // as none.
    bool WriteXml(CXmlWriter& writer, QStringView id = {}, const CAttributeStyle* base = nullptr) const;

    // Pushes the style and reads the attributes its element states.
    void Begin(CXmlReader& reader) override;
    // A direct child of the sub-style element name goes to the sub-style
    // its "id" names; without an "id", or with an unknown one, it is skipped.
    void OnStartElement(CXmlReader& reader, QStringView name) override;

    // Each value (and each sub-style's) equal to oldStyle's takes
    // newStyle's: what an item shares with its old default follows the
    // new default, what it has of its own stays.
    void ReplaceValues(const CAttributeStyle& oldStyle, const CAttributeStyle& newStyle);

protected:
    explicit CAttributeStyle(const Layout& layout);
    CAttributeStyle(const CAttributeStyle&) = default;
    CAttributeStyle& operator=(const CAttributeStyle&) = default;

    // The sub-style of a child id's index in Layout::childIds.
    virtual CAttributeStyle* Child(int index);
    const CAttributeStyle* Child(int index) const { return const_cast<CAttributeStyle*>(this)->Child(index); }
    // The number of sub-styles (the child ids).
    int ChildCount() const { return static_cast<int>(m_layout->childIds.size()); }

private:
    const Layout* m_layout; // not owned: a constant of the class
    std::vector<int> m_values;
};

// The ReplaceOnItem of every style that travels to chart items: reads the
// item into the scratch style, lets what the item shares with oldStyle
// follow newStyle, and sends it back. An item whose read the control
// refuses is skipped (false, nothing sent, the scratch style unchanged),
// so it never receives the values of the item read before it. `where` is
// what else the style's transfer takes (a border edge's side).
template <class Style, class... Where>
bool ReplaceOnChartItem(Style& scratch, LumTreeHandle item, const CLumTreeCtrl& chart, const Style& oldStyle,
                        const Style& newStyle, Where... where)
{
    if (!scratch.ReadFromItem(item, chart, where...))
        return false;
    scratch.ReplaceValues(oldStyle, newStyle);
    return scratch.ApplyToItem(item, chart, where...);
}
