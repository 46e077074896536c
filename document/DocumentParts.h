#pragma once

#include <QString>
#include <QStringView>

#include <memory>

class CXmlReader;
class CXmlWriter;

// What the document asks of the parts of a chart file that other libraries
// own: the page setup ("printInfo") and the page layouts ("pageLayouts") of
// the chart views, and the view list ("views") of the view styles. Those
// libraries install a factory of their parts; until they do, the document
// keeps the elements of the file it read and writes them back unchanged,
// and builds no views or layouts of its own.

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
    // Offers to save changed layout files before the document closes; false on Cancel.
    virtual bool SaveModified() = 0;
};

// The document's named views, the element "views".
class CDocumentViewList
{
public:
    virtual ~CDocumentViewList() = default;
    virtual void BeginXml(CXmlReader& reader, QStringView name) = 0;
    virtual void WriteXml(CXmlWriter& writer, bool notifyViews, bool allValues, unsigned viewFlags) = 0;
    virtual void RemoveAll() = 0;
    virtual int LoadFolder(const QString& folder, const QString& pattern, bool merge) = 0;
    virtual bool IsEmpty() const = 0;
    virtual void SetCurrentViewName(const QString& name) = 0;
    // Makes a tree-chart view current (the current one, else the one named
    // createView, else the first); false when the list holds none.
    virtual bool EnsureCurrentTreeView(const QString& createView) = 0;
    virtual void AddDefaultTreeView() = 0;
    // Every view's page-layout name, resolved against the list.
    virtual void ResolvePageLayouts(CDocumentPageLayouts& layouts) = 0;
    virtual bool SaveModified() = 0;
    // Shows the current view in the active frame; false when it did not.
    virtual bool ShowCurrentView() = 0;
};

// Makes the parts of each new document.
class CDocumentPartsFactory
{
public:
    virtual ~CDocumentPartsFactory() = default;
    virtual std::unique_ptr<CDocumentPageSetup> CreatePageSetup() = 0;
    virtual std::unique_ptr<CDocumentPageLayouts> CreatePageLayouts() = 0;
    virtual std::unique_ptr<CDocumentViewList> CreateViewList() = 0;
};

// The factory in force; never null: the keeping one until one is installed.
CDocumentPartsFactory& DocumentPartsFactory();
// Installs a factory (not owned), or the keeping one with nullptr.
void SetDocumentPartsFactory(CDocumentPartsFactory* factory);
