/*
 * Holds page layouts, each a grid and a border with a name and a few flags, and the list that owns
 * them and moves them to and from a document's XML and layout files. While reading, the list acts
 * on each layout element at the right depth: it adds a layout, whose Begin takes the attributes
 * and whose own handler takes the grid and border inside. m_readDepth says where a layout may
 * stand, and loading a file changes it for the length of one parse. Lookups go by name and return
 * the first match, so the list picks free names for what it adds.
 */
#include "charts/print/PrintStyle.h"

#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"
#include "platform/Document.h"
#include "platform/PathFile.h"
#include "platform/ReadableFile.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "platform/UniqueName.h"
#include "styles/ViewListShell.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <utility>

const CRuntimeClass CPrintStyle::kRuntimeClass{"CPrintStyle", CRuntimeClass::kSchemaVersionable,
                                               &CreateRuntimeObject<CPrintStyle>};

namespace {

// The border of a layout at its defaults: also the base that a layout
// file's border is written against.
const CBorderStyle& DefaultLayoutBorder()
{
    // Built once, at first use. SetDefaults copies it and WriteXml compares against it, so an
    // untouched border matches its base.
    static const CBorderStyle border = [] {
        CBorderStyle b;
        b.Reset(false);
        return b;
    }();
    return border;
}

} // namespace

CPrintStyle::CPrintStyle()
{
    SetDefaults();
}

// Fields are copied by hand: a new one must also be added to the assignment, SetDefaults and
// IsEqual, and to WriteXml and Begin if it is to be stored. The modified mark travels with the
// copy.
CPrintStyle::CPrintStyle(const CPrintStyle& other)
    : CStyleObject(other), m_grid(other.m_grid), m_border(other.m_border), m_name(other.m_name),
      m_description(other.m_description), m_borderEveryPage(other.m_borderEveryPage),
      m_sheetNumbers(other.m_sheetNumbers), m_modified(other.m_modified)
{
}

CPrintStyle& CPrintStyle::operator=(const CPrintStyle& other)
{
    if (this != &other) {
        m_grid = other.m_grid;
        m_border = other.m_border;
        m_name = other.m_name;
        m_description = other.m_description;
        m_borderEveryPage = other.m_borderEveryPage;
        m_sheetNumbers = other.m_sheetNumbers;
        m_modified = other.m_modified;
    }
    return *this;
}

void CPrintStyle::SetDefaults()
{
    m_name.clear();
    m_description.clear();
    m_borderEveryPage = false;
    m_sheetNumbers = false;
    m_grid.SetDefaults();
    m_border = DefaultLayoutBorder();
    m_modified = false;
}

void CPrintStyle::ResetAsNew()
{
    SetDefaults();
    // Has to follow SetDefaults, which sets the grid to its own defaults and would undo the chart
    // cell.
    m_grid.Reset(GridContent::PageChart);
}

bool CPrintStyle::IsEqual(const CStyleObject& other) const
{
    const auto* same = dynamic_cast<const CPrintStyle*>(&other);
    // The modified mark is left out: two layouts with the same content are equal whether or not
    // one was edited. An object of another type is unequal.
    return same != nullptr && m_name == same->m_name && m_description == same->m_description &&
           m_borderEveryPage == same->m_borderEveryPage && m_sheetNumbers == same->m_sheetNumbers &&
           m_grid.IsEqual(same->m_grid) && m_border.IsEqual(same->m_border);
}

// Leaves stretching to the rows and columns the chart cell covers, and sees that at least one of
// each does stretch. With the chart in rows 1 to 2 of four, rows 0 and 3 lose their stretch, and
// row 1 gains it if neither 1 nor 2 had it. A grid without a chart cell stays as it is.
void CPrintStyle::NormalizeChartCell()
{
    const int cell = ChartCell();
    if (cell < 0)
        return;
    const GridRect span = m_grid.GetCellRange(cell);
    bool rowInside = false;
    for (int row = 0; row < m_grid.GetRows(); ++row) {
        if (row < span.top || row > span.bottom)
            m_grid.SetRowStretch(row, false);
        else
            rowInside = rowInside || m_grid.IsRowStretch(row);
    }
    if (!rowInside)
        m_grid.SetRowStretch(span.top, true);
    bool columnInside = false;
    for (int column = 0; column < m_grid.GetColumns(); ++column) {
        if (column < span.left || column > span.right)
            m_grid.SetColumnStretch(column, false);
        else
            columnInside = columnInside || m_grid.IsColumnStretch(column);
    }
    if (!columnInside)
        m_grid.SetColumnStretch(span.left, true);
}

// Without full, attributes at their defaults are left out and the border is written against the
// default border. With full, every attribute but an empty id is written and the border gets no
// base.
bool CPrintStyle::WriteXml(CXmlWriter& writer, const QString& id, bool full) const
{
    writer.StartElement(ElementName());
    if (!id.isEmpty())
        writer.WriteAttribute(u"id", id);
    if (full || !m_description.isEmpty())
        writer.WriteAttribute(u"description", m_description);
    if (full || m_borderEveryPage)
        writer.WriteBoolAttribute(u"BorderEveryPage", m_borderEveryPage);
    if (full || m_sheetNumbers)
        writer.WriteBoolAttribute(u"SheetNumbers", m_sheetNumbers);
    writer.CloseStartTag(false);
    m_grid.WriteXml(writer, u"frame", full);
    m_border.WriteXml(writer, u"frame", full ? nullptr : &DefaultLayoutBorder());
    return writer.EndElement(ElementName());
}

void CPrintStyle::Begin(CXmlReader& reader)
{
    PushSelf(reader);
    // A layout without its own grid prints the chart in a chart cell, as a
    // new one does (an empty grid would neither print nor write back).
    m_grid.Reset(GridContent::PageChart);
    // The name kept when the element has no id. An attribute that is missing leaves its field at
    // the default, because the list reads into a newly made layout.
    m_name = QStringLiteral("Unknown");
    reader.GetStringAttribute(u"id", m_name);
    reader.GetStringAttribute(u"description", m_description);
    reader.GetBoolAttribute(u"BorderEveryPage", m_borderEveryPage);
    reader.GetBoolAttribute(u"SheetNumbers", m_sheetNumbers);
}

void CPrintStyle::OnStartElement(CXmlReader& reader, QStringView name)
{
    if (!IsChildStart(reader))
        return;
    // The starting value differs from "frame", so a child without an id is passed over. Grid and
    // border share that id and are told apart by their element names.
    QString id = QStringLiteral("Unknown ID!!");
    reader.GetStringAttribute(u"id", id);
    if (id != u"frame")
        return;
    if (name == u"grid")
        m_grid.Begin(reader);
    else if (name == u"border")
        m_border.Begin(reader);
}

CPrintStyleList::CPrintStyleList() = default;
CPrintStyleList::~CPrintStyleList() = default;

CPrintStyle* CPrintStyleList::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_layouts[static_cast<std::size_t>(index)].get() : nullptr;
}

int CPrintStyleList::FindByName(const QString& name) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_layouts[static_cast<std::size_t>(i)]->GetName() == name)
            return i;
    return -1;
}

CPrintStyle* CPrintStyleList::Lookup(const QString& name) const
{
    // FindByName's -1 for an unknown name becomes null in GetAt.
    return GetAt(FindByName(name));
}

CPrintStyle* CPrintStyleList::GetByNameOrFirst(const QString& name) const
{
    CPrintStyle* layout = Lookup(name);
    // Null only when the list is empty.
    return layout != nullptr ? layout : GetAt(0);
}

QStringList CPrintStyleList::GetNames() const
{
    QStringList names;
    for (const auto& layout : m_layouts)
        names.append(layout->GetName());
    return names;
}

QString CPrintStyleList::FindLayoutName(const QString& name) const
{
    const CPrintStyle* layout = GetByNameOrFirst(name);
    // With an empty list the name asked for comes back unchanged.
    return layout != nullptr ? layout->GetName() : name;
}

void CPrintStyleList::RemoveAll()
{
    m_layouts.clear();
}

void CPrintStyleList::ResetToDefault()
{
    // Destroys the layouts held so far; pointers to them end here.
    RemoveAll();
    auto layout = std::make_unique<CPrintStyle>();
    layout->ResetAsNew();
    layout->SetName(QStringLiteral("Default"));
    m_layouts.push_back(std::move(layout));
}

int CPrintStyleList::EnsureDefault()
{
    if (m_layouts.empty())
        ResetToDefault();
    return GetCount();
}

CPrintStyle& CPrintStyleList::AddNew()
{
    auto layout = std::make_unique<CPrintStyle>();
    layout->ResetAsNew();
    layout->SetName(MakeUniqueName(QStringLiteral("Page Layout"), -1));
    m_layouts.push_back(std::move(layout));
    // Layouts are held by pointer, so this reference stays good while the list grows, until the
    // layout itself is removed.
    return *m_layouts.back();
}

CPrintStyle& CPrintStyleList::AddCopy(const CPrintStyle& source)
{
    auto layout = std::make_unique<CPrintStyle>(source);
    // The source may be in this list itself; its name counts as taken like the others.
    layout->SetName(MakeUniqueName(QStringLiteral("Copy of ") + source.GetName(), -1));
    m_layouts.push_back(std::move(layout));
    return *m_layouts.back();
}

void CPrintStyleList::Remove(const CPrintStyle* layout)
{
    // Goes by address, not by content, and destroys the layout. A pointer the list does not hold
    // removes nothing.
    std::erase_if(m_layouts, [layout](const auto& held) { return held.get() == layout; });
}

bool CPrintStyleList::Rename(CPrintStyle& layout, const QString& name)
{
    if (IsBlankName(name))
        return false;
    const int other = FindByName(name);
    // A layout may be given the name it already has; only another layout with that name stands in
    // the way.
    if (other >= 0 && GetAt(other) != &layout)
        return false;
    layout.SetName(name);
    return true;
}

// ignoreIndex leaves out the layout being named, so that its present name does not count as taken;
// -1 leaves out none.
QString CPrintStyleList::MakeUniqueName(const QString& base, int ignoreIndex) const
{
    QSet<QString> taken;
    for (int i = 0; i < GetCount(); ++i)
        if (i != ignoreIndex)
            taken.insert(m_layouts[static_cast<std::size_t>(i)]->GetName());
    // The leading colons are needed: this member hides the free function of the same name.
    return ::MakeUniqueName(base, QStringLiteral("Page Layout"), taken);
}

void CPrintStyleList::ClearModified()
{
    for (const auto& layout : m_layouts)
        layout->SetModified(false);
}

void CPrintStyleList::BeginXml(CXmlReader& reader, QStringView)
{
    reader.PushHandler(*this);
    // The depth does not yet count an element that starts, but still counts one that ends. If
    // pageLayouts starts at depth 2, its layouts start at 3 and its own end comes at 3, both
    // m_readDepth + 1. The list is not emptied here, so what is read joins what it holds.
    m_readDepth = reader.GetDepth();
    m_reading = true;
}

void CPrintStyleList::WriteXml(CXmlWriter& writer, bool full)
{
    writer.StartElement(u"pageLayouts");
    writer.CloseStartTag(false);
    for (const auto& layout : m_layouts)
        layout->WriteXml(writer, layout->GetName(), full);
    writer.EndElement(u"pageLayouts");
}

void CPrintStyleList::OnStartElement(CXmlReader& reader, QStringView name)
{
    // In a document the layouts are the children of "pageLayouts"; a
    // layout file is one "pageLayout" element.
    if (name != u"pageLayout" || reader.GetDepth() != m_readDepth + 1)
        return;
    m_layouts.push_back(std::make_unique<CPrintStyle>());
    CPrintStyle& layout = *m_layouts.back();
    layout.Begin(reader);
    // Begin has read the id by now. The layout is already the last in the list, hence its own
    // index is ignored.
    layout.SetName(MakeUniqueName(layout.GetName(), GetCount() - 1));
}

void CPrintStyleList::OnEndElement(CXmlReader& reader, QStringView name)
{
    // m_reading is off while a file is parsed: the list is then the handler given to the parser,
    // BeginXml pushed nothing, and nothing may be popped.
    if (m_reading && name == u"pageLayouts" && reader.GetDepth() == m_readDepth + 1) {
        m_reading = false;
        m_readDepth = -1;
        reader.PopHandler();
    }
}

int CPrintStyleList::LoadFolder(const QString& folder, const QString& pattern, bool onlyNew)
{
    if (folder.isEmpty())
        return 0;
    const QDir dir(folder);
    int loaded = 0;
    for (const QString& name : MatchingFileNames(folder, pattern)) {
        // LoadFile names a layout by its file's title, so with onlyNew a second pass over the
        // folder skips what the first one loaded.
        if (onlyNew && FindByName(GetFileTitleFromPath(name)) >= 0)
            continue;
        if (LoadFile(dir.filePath(name)))
            ++loaded;
    }
    return loaded;
}

bool CPrintStyleList::LoadFile(const QString& path, bool quiet)
{
    // Opened as a chart is: a pipe or a device is refused at once, never
    // waited on, and a file that cannot be opened is reported in a chart's
    // words.
    QFile file;
    CFileError error;
    if (!OpenFileForReading(file, path, error)) {
        if (!quiet)
            ReportSaveLoadError(path, error, StringId::UnableToOpen);
        return false;
    }
    const QString fileName = QFileInfo(path).fileName();
    return LoadParsed(fileName, quiet,
                      [&](CXmlReader& reader) { return reader.ParseStream(file, *this, fileName); });
}

bool CPrintStyleList::LoadBytes(QByteArrayView bytes, const QString& fileName, bool quiet)
{
    // Differs from LoadFile only in where the text comes from; naming, undoing and messages are
    // shared in LoadParsed.
    return LoadParsed(fileName, quiet,
                      [&](CXmlReader& reader) { return reader.Parse(bytes, *this, fileName); });
}

bool CPrintStyleList::LoadParsed(const QString& fileName, bool quiet,
                                 const std::function<bool(CXmlReader&)>& parse)
{
    const std::size_t before = m_layouts.size();
    // The reading state is put back after the parse, so a file loaded while a document is being
    // read does not lose the document's place.
    const int savedDepth = m_readDepth;
    const bool savedReading = m_reading;
    // With -1 the layout is expected at depth 0, the root of the file.
    m_readDepth = -1; // the file's root element is the layout
    m_reading = false;
    CXmlReader reader;
    const bool parsed = parse(reader);
    m_readDepth = savedDepth;
    m_reading = savedReading;
    if (!parsed || m_layouts.size() == before) {
        // Every layout the file added goes, and no name was changed.
        m_layouts.resize(before);
        if (!quiet)
            AfxMessageBox(parsed ? FormatResourceString(StringId::PageLayoutFileEmpty, fileName)
                                 : FormatResourceString(StringId::PageLayoutFileUnreadable, fileName,
                                                        reader.Context().Text()),
                          MB::OK | MB::ICONERROR);
        return false;
    }
    m_layouts.resize(before + 1); // a file holds one layout
    CPrintStyle& layout = *m_layouts.back();
    // The file's title replaces the name read from inside: "Wide.vop" gives "Wide", or a variant
    // of it if that is taken.
    layout.SetName(MakeUniqueName(GetFileTitleFromPath(fileName), GetCount() - 1));
    return true;
}

bool CPrintStyleList::Import()
{
    SViewFileDialog dialog;
    dialog.open = true;
    dialog.multiple = true;
    dialog.title = QStringLiteral("Import Page Layouts");
    dialog.filter = QStringLiteral("VOK Page Layouts|*.vop|All Files|*.*||");
    dialog.defaultExtension = QStringLiteral("vop");
    QStringList paths;
    if (!ViewListShell().ChooseViewFiles(dialog, paths))
        return false;
    bool any = false;
    for (const QString& path : paths) {
        if (LoadFile(path)) {
            // A successful LoadFile has just put its layout last. A file that fails does not stop
            // the rest, and one success is enough for true.
            m_layouts.back()->SetModified();
            any = true;
        }
    }
    return any;
}

bool CPrintStyleList::Export(const CPrintStyle& layout)
{
    SViewFileDialog dialog;
    dialog.open = false;
    dialog.title = QStringLiteral("Export Page Layout");
    dialog.filter = QStringLiteral("VOK Page Layout|*.vop||");
    dialog.defaultExtension = QStringLiteral("vop");
    dialog.proposedName = CutAtFileTitleStop(layout.GetName());
    QStringList paths;
    if (!ViewListShell().ChooseViewFiles(dialog, paths) || paths.isEmpty())
        return false;
    const QString& path = paths.front();
    if (!WriteFile(path, layout))
        return false;
    // A layout exported into the views-and-layouts folder is one of the
    // folder's layouts from now on, under the file's title.
    const QString title = GetFileTitleFromPath(path);
    // A title already in the list adds nothing. Otherwise the copy's provisional name gives way to
    // the title, which this test has just found free.
    if (FindByName(title) < 0 &&
        IsSameFolder(QFileInfo(path).absolutePath(), ViewListShell().GetTemplateFolder())) {
        CPrintStyle& copy = AddCopy(layout);
        copy.SetName(title);
        copy.SetModified();
    }
    return true;
}

QByteArray CPrintStyleList::FileBytes(const CPrintStyle& layout)
{
    QByteArray bytes;
    bytes.reserve(8192);
    QBuffer memory(&bytes);
    memory.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer before the bytes are returned.
        CXmlWriter writer(&memory);
        writer.WriteDeclaration();
        // No id is written, since the file's title will name the layout on loading, and values at
        // their defaults stay out.
        layout.WriteXml(writer, {}, false);
        writer.NewLine();
    }
    return bytes;
}

bool CPrintStyleList::WriteFile(const QString& path, const CPrintStyle& layout)
{
    return WriteWholeFile(path, [&layout] { return FileBytes(layout); });
}
