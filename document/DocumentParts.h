#pragma once

#include <QString>
#include <QStringView>

#include <memory>

class CXmlReader;
class CXmlWriter;

// What the document asks of the parts of a chart file that the chart views'
// library owns: the page setup ("printInfo") and the page layouts
// ("pageLayouts"). That library installs a factory of its parts; until it
// does, the document keeps the elements of the file it read and writes them
// back unchanged, and builds no layouts of its own.

// The page setup of a document's charts, stored as the empty element "printInfo".
class CDocumentPageSetup
{
public:
    virtual ~CDocumentPageSetup() = default;
    // The attributes of the current element.
    virtual void ReadXml(CXmlReader& reader) = 0;
    // The attributes, into the element the caller has started.
    virtual void WriteXml(CXmlWriter& writer) = 0;
};

// The document's named page layouts, the element "pageLayouts".
class CDocumentPageLayouts
{
public:
    virtual ~CDocumentPageLayouts() = default;
    // At the start tag: the list's handler takes over the element.
    virtual void BeginXml(CXmlReader& reader, QStringView name) = 0;
    // The whole element; nothing when there is nothing to write.
    virtual void WriteXml(CXmlWriter& writer, bool allValues) = 0;
    virtual void RemoveAll() = 0;
    // Loads the files of a folder matching the pattern ("*.vop"); the number loaded.
    virtual int LoadFolder(const QString& folder, const QString& pattern, bool fromFolder) = 0;
    // Creates the default layout when the list is empty; the count.
    virtual int EnsureDefault() = 0;
    // Leaves one new layout named "Default".
    virtual void ResetToDefault() = 0;
    virtual int GetCount() const = 0;
    // The name of the layout a view that prints with the named one uses:
    // that layout, or the first when there is none of that name.
    virtual QString FindLayoutName(const QString& name) const = 0;
    // Offers to save changed layout files before the document closes; false on Cancel.
    virtual bool SaveModified() = 0;
};

// Makes the parts of each new document.
class CDocumentPartsFactory
{
public:
    virtual ~CDocumentPartsFactory() = default;
    virtual std::unique_ptr<CDocumentPageSetup> CreatePageSetup() = 0;
    virtual std::unique_ptr<CDocumentPageLayouts> CreatePageLayouts() = 0;
};

// The factory in force; never null: the keeping one until one is installed.
CDocumentPartsFactory& DocumentPartsFactory();
// Installs a factory (not owned), or the keeping one with nullptr.
[[nodiscard]] CDocumentPartsFactory* SetDocumentPartsFactory(CDocumentPartsFactory* factory);
