#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CReadContext;

// One element of a plan file, kept whole: its attributes, its text and its
// children in document order. The plan keeps the file's tree as it came, so
// that elements the server does not use (baselines, timephased data,
// extended attributes of resources) are written back unchanged; the server's
// objects read and write the fields they know in place.
class CPlanElement
{
public:
    CPlanElement() = default;
    explicit CPlanElement(QString name) : m_name(std::move(name)) {}
    CPlanElement(const CPlanElement&) = delete;
    CPlanElement& operator=(const CPlanElement&) = delete;

    // A number that changes with every change of any element (a text, a
    // name, an attribute, a child added, removed or moved): what was read
    // from elements at one value still holds while it stays.
    static std::uint64_t Generation();

    const QString& Name() const { return m_name; }
    void SetName(const QString& name)
    {
        Changed();
        m_name = name;
    }
    const QString& Text() const { return m_text; }
    void SetText(const QString& text)
    {
        Changed();
        m_text = text;
    }

    std::vector<std::pair<QString, QString>>& Attributes()
    {
        Changed();
        return m_attributes;
    }
    const std::vector<std::pair<QString, QString>>& Attributes() const { return m_attributes; }

    const std::vector<std::unique_ptr<CPlanElement>>& Children() const { return m_children; }
    // The first child of that name; null when there is none.
    CPlanElement* Child(QStringView name) const;
    // Every child of that name, in document order.
    std::vector<CPlanElement*> ChildrenNamed(QStringView name) const;
    // The first child of that name, added when missing (where the plan
    // schema puts it, for the elements whose order it sets).
    CPlanElement& EnsureChild(QStringView name);
    // A new child, after the children the plan schema puts before it (at
    // the end for elements whose order it does not set).
    CPlanElement& InsertChildInOrder(const QString& name);
    CPlanElement& AppendChild(const QString& name);
    // Inserts a new child before position (at the end when past it).
    CPlanElement& InsertChild(size_t position, const QString& name);
    CPlanElement& InsertChild(size_t position, std::unique_ptr<CPlanElement> child);
    // Removes the child; false when it is not a child of this element.
    bool RemoveChild(const CPlanElement* child);
    // A copy of the whole subtree.
    std::unique_ptr<CPlanElement> Clone() const;
    // Puts the children the plan schema names in its order, in this element
    // and every one below; the others keep their places.
    void SortBySchema();

    // The text of the first child of that name; empty when missing.
    QString ChildText(QStringView name) const;
    bool HasChild(QStringView name) const { return Child(name) != nullptr; }
    void SetChildText(QStringView name, const QString& text) { EnsureChild(name).SetText(text); }

private:
    static void Changed();

    QString m_name;
    QString m_text;
    std::vector<std::pair<QString, QString>> m_attributes;
    std::vector<std::unique_ptr<CPlanElement>> m_children;
};

// The place of a child among its parent's children in the order the public
// plan schema sets (its index in that sequence); -1 when the schema sets no
// order for the parent or does not name the child there.
int PlanSchemaRank(QStringView parent, QStringView child);

// Reads a whole XML document into root (its root element becomes root);
// false with the reason in context when the document is not well-formed or
// nests deeper than a plan ever does.
bool ReadPlanElements(QByteArrayView bytes, CPlanElement& root, CReadContext& context);
// The document of root, indented, with leaf texts kept on the line of their
// element so that other programs read them exactly.
QByteArray WritePlanElements(const CPlanElement& root);
