#pragma once

#include "styles/CellStyle.h"
#include "styles/StyleObject.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

class CNetworkGroupNode;
class CXmlReader;
class CXmlWriter;

// How the network chart groups its boxes: by the task outline, or by the
// values of up to three task fields ("Resource Names", then none), each
// level sorted ascending, descending or in the order found, with a name
// for the group of tasks without a value ("none"). Ten cell styles draw
// the group header boxes. Element "group".
class CGroupStyle : public CStyleObject
{
public:
    enum Attr {
        Show,
        GroupBy,
        Obscure,
        HideEmpty,
        Milestones,
        Field0,
        Field1,
        Field2,
        Order0,
        Order1,
        Order2,
        AttrCount
    };
    enum GroupByKind { ByOutline, ByFields };
    enum Order { Ascending, Descending, AsFound };
    static constexpr int kLevelCount = 3;
    static constexpr int kCellCount = 10;
    static const CRuntimeClass kRuntimeClass;

    CGroupStyle();
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    void CopyFrom(const CStyleObject& other) override { CopyFromSame(*this, other); }
    void SetDefaults() override;
    bool IsEqual(const CStyleObject& other) const override { return IsEqualSame(*this, other); }
    bool operator==(const CGroupStyle& other) const;
    QStringView ElementName() const override { return u"group"; }

    int Value(int index) const { return m_values[static_cast<std::size_t>(index)]; }
    void SetValue(int index, int value) { m_values[static_cast<std::size_t>(index)] = value; }
    // Levels outside 0-2 read as level 0's field, order and null name, and
    // are never written.
    int GetField(int level) const { return Value(Field0 + ClampLevel(level)); }
    int GetOrder(int level) const { return Value(Order0 + ClampLevel(level)); }
    const QString& GetNullName(int level) const { return m_nullNames[static_cast<std::size_t>(ClampLevel(level))]; }
    void SetNullName(int level, const QString& name);
    CCellStyle& Cell(int index) { return m_cells[static_cast<std::size_t>(index)]; }
    const CCellStyle& Cell(int index) const { return m_cells[static_cast<std::size_t>(index)]; }

    // The text a group's header shows: the node's own name under outline
    // grouping and for the milestones group; under field grouping an empty
    // name shows the null name of the node's level.
    QString GetGroupLabel(const CNetworkGroupNode& node) const;

    // Each attribute when all is set or it is not "empty" (no, the first
    // word, no field, empty text), then always the ten "cell" children.
    bool WriteXml(CXmlWriter& writer, bool all) const;
    void Begin(CXmlReader& reader) override;
    // "cell" children fill the ten cells in order; later ones are skipped.
    void OnStartElement(CXmlReader& reader, QStringView name) override;

    static int ClampLevel(int level) { return level >= 0 && level < kLevelCount ? level : 0; }

private:
    std::array<int, AttrCount> m_values;
    std::array<QString, kLevelCount> m_nullNames;
    std::array<CCellStyle, kCellCount> m_cells;
    int m_cellsRead = 0; // "cell" children of the element being read
};
