/*
 * Compares, writes and reads styles that differ only in their tables, and does the same for their
 * sub-styles by recursion. The layout given to the constructor names the values and the children;
 * m_values holds one number per default, and Child() hands out the sub-style at a child id's
 * index. Writing leaves out what equals a base, so reading back needs a style that already holds
 * that base's values.
 */
#include "styles/AttributeStyle.h"

#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <QString>

#include <algorithm>
#include <typeinfo>

CAttributeStyle::CAttributeStyle(const Layout& layout)
    : m_layout(&layout), m_values(layout.defaults.begin(), layout.defaults.end())
{
}

// Fits a class without child ids, since the loops then never call it; a class that lists child ids
// must override it, as they use the result unchecked.
CAttributeStyle* CAttributeStyle::Child(int)
{
    return nullptr;
}

void CAttributeStyle::SetDefaults()
{
    std::copy(m_layout->defaults.begin(), m_layout->defaults.end(), m_values.begin());
    for (int i = 0; i < ChildCount(); ++i)
        Child(i)->SetDefaults();
}

bool CAttributeStyle::IsEqual(const CStyleObject& other) const
{
    if (&other == this)
        return true;
    // The exact class has to match: it makes the cast below valid and gives both sides the same
    // children.
    if (typeid(other) != typeid(*this))
        return false;
    const auto& same = static_cast<const CAttributeStyle&>(other);
    if (m_values != same.m_values)
        return false;
    for (int i = 0; i < ChildCount(); ++i)
        if (!Child(i)->IsEqual(*same.Child(i)))
            return false;
    return true;
}

bool CAttributeStyle::WriteXml(CXmlWriter& writer, QStringView id, const CAttributeStyle* base) const
{
    if (base != nullptr && typeid(*base) != typeid(*this))
        base = nullptr;
    const std::span<const int> baseValues =
        base ? std::span<const int>(base->m_values) : std::span<const int>();
    const bool valuesChanged = HasChangedValue(m_layout->attributes, m_values, baseValues);
    bool childrenChanged = false;
    // Without a base, having one child is enough to count as changed, so all of them get written.
    for (int i = 0; i < ChildCount() && !childrenChanged; ++i)
        childrenChanged = base == nullptr || !Child(i)->IsEqual(*base->Child(i));
    if (!valuesChanged && !childrenChanged)
        return !writer.HasError();

    writer.StartElement(m_layout->element);
    if (!id.isNull())
        writer.WriteAttribute(u"id", id);
    WriteStyleValues(writer, m_layout->attributes, m_values, baseValues);
    if (!childrenChanged)
        return writer.CloseStartTag(true);
    writer.CloseStartTag(false);
    for (int i = 0; i < ChildCount(); ++i)
        Child(i)->WriteXml(writer, m_layout->childIds[static_cast<size_t>(i)],
                           base ? base->Child(i) : nullptr);
    return writer.EndElement(m_layout->element);
}

void CAttributeStyle::Begin(CXmlReader& reader)
{
    PushSelf(reader);
    ReadStyleValues(reader, m_layout->attributes, m_values);
}

void CAttributeStyle::OnStartElement(CXmlReader& reader, QStringView name)
{
    if (ChildCount() == 0 || name != m_layout->childElement || !IsChildStart(reader))
        return;
    QString id;
    if (!reader.GetStringAttribute(u"id", id))
        return;
    const auto& ids = m_layout->childIds;
    const auto found = std::find(ids.begin(), ids.end(), QStringView(id));
    if (found != ids.end())
        Child(static_cast<int>(found - ids.begin()))->Begin(reader);
}

void CAttributeStyle::ReplaceValues(const CAttributeStyle& oldStyle, const CAttributeStyle& newStyle)
{
    if (typeid(oldStyle) != typeid(*this) || typeid(newStyle) != typeid(*this))
        return;
    // Equality is the only test: with old 20 and new 40 an item's 20 becomes 40 and its 30 stays,
    // and a 20 chosen on purpose follows too.
    for (size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i] == oldStyle.m_values[i])
            m_values[i] = newStyle.m_values[i];
    for (int i = 0; i < ChildCount(); ++i)
        Child(i)->ReplaceValues(*oldStyle.Child(i), *newStyle.Child(i));
}
