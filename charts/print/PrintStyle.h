#pragma once

#include "document/DocumentParts.h"
#include "model/fields/FieldIds.h"
#include "styles/BorderStyle.h"
#include "styles/GridStyle.h"
#include "styles/StyleObject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// One named page layout: the block that frames a printed chart page, a
// grid of cells (a title block with project fields, one cell holding the
// chart, FieldId::Chart) with a border round it. Element "pageLayout" with the name as
// "id", a "grid" and a "border" child each with id "frame".
//
// Example: the default layout is one chart cell padded by a quarter inch,
// drawn alone on the first page ("BorderEveryPage" off).
class CPrintStyle : public CStyleObject
{
public:
    static const CRuntimeClass kRuntimeClass;

    CPrintStyle();
    CPrintStyle(const CPrintStyle& other);
    CPrintStyle& operator=(const CPrintStyle& other);
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    void CopyFrom(const CStyleObject& other) override { CopyFromSame(*this, other); }
    // Empties name and description, clears both switches, resets grid and
    // border, clears "modified".
    void SetDefaults() override;
    bool IsEqual(const CStyleObject& other) const override;
    QStringView ElementName() const override { return u"pageLayout"; }

    // A new layout's content: defaults with the grid of one chart cell.
    void ResetAsNew();

    CGridStyle& Grid() { return m_grid; }
    const CGridStyle& Grid() const { return m_grid; }
    CBorderStyle& Border() { return m_border; }
    const CBorderStyle& Border() const { return m_border; }
    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    const QString& GetDescription() const { return m_description; }
    void SetDescription(const QString& text) { m_description = text; }
    bool GetBorderEveryPage() const { return m_borderEveryPage; }
    void SetBorderEveryPage(bool on) { m_borderEveryPage = on; }
    bool GetSheetNumbers() const { return m_sheetNumbers; }
    void SetSheetNumbers(bool on) { m_sheetNumbers = on; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool on = true) { m_modified = on; }

    // The grid's chart cell index; -1 when it has none.
    int ChartCell() const { return m_grid.FindCellByField(FieldId::Chart); }
    // Rows and columns outside the chart cell lose their stretch; inside
    // it the first row (column) stretches when none does: the chart cell
    // takes the room the page leaves.
    void NormalizeChartCell();

    // The element; with an id when one is given. Full writing (the
    // document) writes every value, else only what differs from defaults.
    bool WriteXml(CXmlWriter& writer, const QString& id, bool full) const;
    void Begin(CXmlReader& reader) override;
    void OnStartElement(CXmlReader& reader, QStringView name) override;

private:
    CGridStyle m_grid;
    CBorderStyle m_border;
    QString m_name;
    QString m_description;
    bool m_borderEveryPage = false;
    bool m_sheetNumbers = false;
    bool m_modified = false;
};

// The document's ordered list of page layouts ("pageLayouts"), looked up by
// exact name; also the layouts of page-layout files (".vop"). Names stay
// unique: a second new layout is "Page Layout 1", copies of "Default" are
// "Copy of Default", then "Copy of Default 1".
class CPrintStyleList : public CDocumentPageLayouts, public CXmlHandler
{
public:
    CPrintStyleList();
    ~CPrintStyleList() override;
    CPrintStyleList(const CPrintStyleList&) = delete;
    CPrintStyleList& operator=(const CPrintStyleList&) = delete;

    int GetCount() const override { return static_cast<int>(m_layouts.size()); }
    CPrintStyle* GetAt(int index) const;
    int FindByName(const QString& name) const;
    CPrintStyle* Lookup(const QString& name) const;
    // The named layout, the first when the name is unknown; null when empty.
    CPrintStyle* GetByNameOrFirst(const QString& name) const;
    QStringList GetNames() const;
    QString FindLayoutName(const QString& name) const override;

    void RemoveAll() override;
    void ResetToDefault() override;
    int EnsureDefault() override;
    CPrintStyle& AddNew();
    CPrintStyle& AddCopy(const CPrintStyle& source);
    // Removes and deletes a layout of the list.
    void Remove(const CPrintStyle* layout);
    // Refused (false) for a blank name or one another layout has.
    bool Rename(CPrintStyle& layout, const QString& name);
    // The base, or "Page Layout" when blank, numbered "%s %d" until free.
    QString MakeUniqueName(const QString& base, int ignoreIndex) const;
    void ClearModified();

    void BeginXml(CXmlReader& reader, QStringView name) override;
    void WriteXml(CXmlWriter& writer, bool full) override;
    void OnStartElement(CXmlReader& reader, QStringView name) override;
    void OnEndElement(CXmlReader& reader, QStringView name) override;

    int LoadFolder(const QString& folder, const QString& pattern, bool onlyNew) override;
    // Loads one page-layout file as a new last layout named after the
    // file's title; a file that does not parse or holds no layout adds
    // nothing and says why (unless quiet). True when a layout was added.
    bool LoadFile(const QString& path, bool quiet = false);
    bool LoadBytes(QByteArrayView bytes, const QString& fileName, bool quiet = false);
    // Import (an open dialog for several files) and export of one layout.
    bool Import();
    bool Export(const CPrintStyle& layout);
    static QByteArray FileBytes(const CPrintStyle& layout);
    static bool WriteFile(const QString& path, const CPrintStyle& layout);
    bool SaveModified() override { return true; }

private:
    bool LoadParsed(const QString& fileName, bool quiet, const std::function<bool(CXmlReader&)>& parse);

    std::vector<std::unique_ptr<CPrintStyle>> m_layouts; // owned
    int m_readDepth = -1; // depth of "pageLayouts" while reading it; -1 for a file's root
    bool m_reading = false;
};
