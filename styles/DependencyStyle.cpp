/*
 * Keeps the dependency settings as one array of numbers indexed by Attr, next to a label font and
 * two line styles, and converts them to and from XML. Two tables tie attribute names to array
 * slots; the font's attributes stand between them, and Begin reads the three groups in the order
 * WriteXml writes them. Begin also makes the style the reader's handler, so that the "line"
 * children reach OnStartElement afterwards. Writing against a base compares every part first and
 * opens the element only if something differs.
 */
#include "styles/DependencyStyle.h"

#include "styles/StyleAttributes.h"

#include "model/fields/FieldIds.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <algorithm>

namespace {

using D = CDependencyStyle;

// The position of a word is the number stored for it, so the order must match Routing: "simple" is
// 1, as is Simple.
constexpr QStringView kDependencyPathWords[] = {u"diagonal", u"simple", u"complex"};
constexpr QStringView kDependencyCornerWords[] = {u"rightangle", u"diagonal", u"curve"};
constexpr QStringView kChannelWords[] = {u"small", u"medium", u"large"};
// In the order of LineColorRule: "succbox" is the sixth word and SuccessorBorder is 5, counted
// from 0. A word inserted in the middle would shift the meaning of all that follow.
constexpr QStringView kColorRuleWords[] = {u"specified",    u"predbox",  u"predfill",
                                           u"prededgefill", u"predshadow", u"succbox",
                                           u"succfill",     u"succedgefill", u"succshadow"};
// In the order of LineLabel, under the same rule: "vokpred" stands at 7, the value of
// PredecessorVok.
constexpr QStringView kLabelWords[] = {u"none",       u"typelag",    u"lag",
                                       u"pred",       u"prednotype", u"uniquepred",
                                       u"uniqueprednotype", u"vokpred", u"vokprednotype"};

// The attributes in writing order, before and after the label font.
constexpr StyleAttribute kDependencyHead[] = {
    {u"path", StyleValue::Enum, D::Path, kDependencyPathWords},
    {u"crstyle", StyleValue::Enum, D::CornerStyle, kDependencyCornerWords},
    {u"chstyle", StyleValue::Enum, D::ChannelStyle, kChannelWords},
    {u"color-rule", StyleValue::Enum, D::ColorRule, kColorRuleWords},
    {u"label", StyleValue::Enum, D::Label, kLabelWords},
    {u"hidden", StyleValue::YesNo, D::Hidden},
    {u"hidden-field", StyleValue::Field, D::HiddenField},
    {u"limit", StyleValue::YesNo, D::Limit},
    {u"limit-count", StyleValue::Integer, D::LimitCount},
};
constexpr StyleAttribute kDependencyColors[] = {
    {u"font-color", StyleValue::Color, D::FontColor},
    {u"fill-color", StyleValue::Color, D::FillColor},
    {u"edge-color", StyleValue::Color, D::EdgeColor},
    {u"hidden-font-color", StyleValue::Color, D::HiddenFontColor},
};

// One value per Attr, by position: "complex" path, "diagonal" corners, "small" channels, and a
// limit that is on with a count of 10. A new Attr needs its value at the same place here, because
// a list that is too short compiles and fills the end with zeros.
constexpr std::array<int, D::AttrCount> kDependencyDefaults = {
    D::Complex, 1,        0,        D::StyleColor, D::NoLabel, 0, FieldId::Id, 1, 10, // Path ... LimitCount
    0x000000,   0xFFFFFF, 0x000000, 0x000000,
};

constexpr QStringView kDependencyLineIds[] = {u"critical", u"noncritical"};
// Indexed by Line. Red is in the low byte, so 0x0000FF is the red of critical links and 0xFF0000
// the blue of the others.
constexpr int kDependencyLineColors[] = {0x0000FF, 0xFF0000};
// Resets the line first, so that the colours set afterwards stay. Only the To end gets the thin
// head and the line's colour; the From end keeps what the reset gave it.
void SetLineDefaults(CLineStyle& line, int color)
{
    line.SetDefaults();
    line.SetValue(CLineStyle::Color, color);
    CArrowStyle& arrow = line.Arrow(CLineStyle::To);
    arrow.SetHead(LtArrowHead::Thin);
    arrow.SetValue(CArrowStyle::Color, color);
    arrow.SetValue(CArrowStyle::BkColor, color);
}

} // namespace

const CRuntimeClass CDependencyStyle::kRuntimeClass{"CDependencyStyle", CRuntimeClass::kSchemaVersionable,
                                                    &CreateRuntimeObject<CDependencyStyle>};

CDependencyStyle::CDependencyStyle()
{
    // m_values has no initializer, so this call gives it its first defined content.
    SetDefaults();
}

void CDependencyStyle::SetDefaults()
{
    m_values = kDependencyDefaults;
    m_font.SetDefaults();
    for (int line = 0; line < LineCount; ++line)
        SetLineDefaults(m_lines[static_cast<std::size_t>(line)], kDependencyLineColors[line]);
}

bool CDependencyStyle::operator==(const CDependencyStyle& other) const
{
    return m_values == other.m_values && m_font == other.m_font && m_lines[Critical].IsEqual(other.m_lines[Critical]) &&
           m_lines[Noncritical].IsEqual(other.m_lines[Noncritical]);
}

int CDependencyStyle::GetMaxArrowSize() const
{
    int size = 0;
    for (const CLineStyle& line : m_lines) {
        for (const CLineStyle::End end : {CLineStyle::From, CLineStyle::To}) {
            const CArrowStyle& arrow = line.Arrow(end);
            // A head of None can still hold a size, which must not count: with an undrawn head of
            // 90 and a drawn one of 60 the result is 60.
            if (arrow.GetHead() != LtArrowHead::None)
                size = std::max(size, arrow.Value(CArrowStyle::Size));
        }
    }
    return size;
}

// A length of 280 gives 31 for "complex", 20 for "simple" and 10 for "diagonal". Lengths below the
// divisor give 0.
int CDependencyStyle::GetChannelSpacing(int length) const
{
    switch (Value(Path)) {
    case Complex:
        return length / 9;
    case Simple:
        return length / 14;
    default:
        return length / 28;
    }
}

bool CDependencyStyle::WriteXml(CXmlWriter& writer, QStringView id, const CDependencyStyle* base) const
{
    // An empty span stands for "no base" in the helpers that take the base values.
    const std::span<const int> baseValues = base ? std::span<const int>(base->m_values) : std::span<const int>();
    const bool fontDiffers = base == nullptr || m_font != base->m_font;
    // All differences are worked out before anything is written, since they decide both whether
    // the element appears at all and whether it has children.
    bool lineDiffers[LineCount];
    for (int line = 0; line < LineCount; ++line)
        lineDiffers[line] = base == nullptr || !m_lines[static_cast<std::size_t>(line)].IsEqual(
                                                   base->m_lines[static_cast<std::size_t>(line)]);
    const bool anyLine = lineDiffers[Critical] || lineDiffers[Noncritical];
    // Success with the writer untouched: true does not tell the caller that an element was
    // written.
    if (!HasChangedValue(kDependencyHead, m_values, baseValues) &&
        !HasChangedValue(kDependencyColors, m_values, baseValues) && !fontDiffers && !anyLine)
        return true;

    writer.StartElement(ElementName());
    // A null id, the default, writes no attribute; an empty id that is not null is still written.
    if (!id.isNull())
        writer.WriteAttribute(u"id", id);
    WriteStyleValues(writer, kDependencyHead, m_values, baseValues);
    if (fontDiffers)
        m_font.WriteXml(writer, base == nullptr);
    WriteStyleValues(writer, kDependencyColors, m_values, baseValues);
    // All attributes must be out by now, because closing the start tag ends the place for them.
    // Without line children the element closes itself and needs no end tag.
    if (!anyLine)
        return writer.CloseStartTag(true);
    writer.CloseStartTag(false);
    for (int line = 0; line < LineCount; ++line) {
        const auto index = static_cast<std::size_t>(line);
        if (lineDiffers[line])
            m_lines[index].WriteXml(writer, kDependencyLineIds[line], base ? &base->m_lines[index] : nullptr);
    }
    return writer.EndElement(ElementName());
}

// Does not call SetDefaults, so the attributes are read into the values already held. This has to
// run during the start tag, while its attributes are at hand.
void CDependencyStyle::Begin(CXmlReader& reader)
{
    PushSelf(reader);
    ReadStyleValues(reader, kDependencyHead, m_values);
    m_font.ReadXml(reader);
    ReadStyleValues(reader, kDependencyColors, m_values);
}

void CDependencyStyle::OnStartElement(CXmlReader& reader, QStringView name)
{
    if (!IsChildStart(reader) || name != u"line")
        return;
    // The fallback text matches neither line id, so a child without an id passes through the loop
    // without starting a line.
    const QString id = reader.GetAttribute(u"id").value_or(QStringLiteral("Unknown ID!!"));
    for (int line = 0; line < LineCount; ++line) {
        if (id == kDependencyLineIds[line])
            m_lines[static_cast<std::size_t>(line)].Begin(reader);
    }
}
