/*
 * Brings views into the list from files or bytes and writes single views out. Both ways in end in
 * ImportParsed, which lets the parser add views to the list and then either keeps them or takes
 * them all away again, telling the user why. LoadViewFolder and ImportViews repeat this file by
 * file. On the way out ExportView asks for a path, ViewFileBytes builds the XML in memory and
 * WriteViewFile stores it.
 */
#include "styles/ViewList.h"

#include "styles/ViewListShell.h"
#include "styles/ViewStyle.h"

#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"
#include "platform/Document.h"
#include "platform/PathFile.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

// View files (".vov"): importing, loading a folder, exporting, writing.

bool CViewList::ImportParsed(const QString& fileName, bool makeCurrent,
                             const std::function<bool(CXmlReader&)>& parse)
{
    // Views from this index on came from the file. With 3 views before and 5 after a failed parse,
    // the list is cut back to 3; a count that is still 3 after a good parse means that the file
    // held no view.
    const int before = GetCount();
    m_readDepth = -1; // the list is the first handler: it never pops itself
    CXmlReader reader;
    const bool parsed = parse(reader);
    if (!parsed || GetCount() == before) {
        // Every view the file added goes, not only the last.
        m_views.resize(static_cast<std::size_t>(before));
        if (!parsed)
            AfxMessageBox(
                FormatResourceString(StringId::ViewFileUnreadable, fileName, reader.Context().Text()),
                MB::OK | MB::ICONERROR);
        else
            AfxMessageBox(FormatResourceString(StringId::ViewFileEmpty, fileName), MB::OK | MB::ICONERROR);
        return false;
    }
    CViewStyle& view = *m_views.back();
    // The last view takes the file's title. Its own index is left out of the search, so the name
    // it was read with does not count as taken.
    view.SetName(MakeUniqueName(GetFileTitleFromPath(fileName), GetCount() - 1));
    if (makeCurrent)
        m_current = view.GetName();
    view.UpdateDerivedData();
    if (!reader.Context().Messages().empty())
        AfxMessageBox(FormatResourceString(StringId::ReadWarnings, fileName, reader.Context().Text()),
                      MB::OK | MB::ICONINFORMATION);
    return true;
}

bool CViewList::ImportViewFile(const QString& path, bool makeCurrent)
{
    return ImportParsed(QFileInfo(path).fileName(), makeCurrent,
                        [&](CXmlReader& reader) { return reader.ParseFile(path, *this); });
}

bool CViewList::ImportViewBytes(QByteArrayView bytes, const QString& fileName, bool makeCurrent)
{
    return ImportParsed(fileName, makeCurrent,
                        [&](CXmlReader& reader) { return reader.Parse(bytes, *this, fileName); });
}

int CViewList::LoadViewFolder(const QString& folder, const QString& pattern, bool skipExisting)
{
    // An empty path would make QDir stand for the current directory.
    if (folder.isEmpty())
        return 0;
    const QDir dir(folder);
    int imported = 0;
    for (const QString& name : MatchingFileNames(folder, pattern)) {
        // With skipExisting, a file whose title is already a view's name is passed over and the
        // current view stays. Without it, each imported view becomes current in turn, so the last
        // one remains so.
        if (skipExisting && FindView(GetFileTitleFromPath(name)) >= 0)
            continue;
        if (ImportViewFile(dir.filePath(name), !skipExisting))
            ++imported;
    }
    return imported;
}

bool CViewList::ImportViews()
{
    SViewFileDialog dialog;
    dialog.open = true;
    dialog.multiple = true;
    dialog.title = QStringLiteral("Import Views");
    dialog.filter = QStringLiteral("VOK Views|*.vov|All Files|*.*||");
    QStringList paths;
    if (!ViewListShell().ChooseViewFiles(dialog, paths))
        return false;
    for (const QString& path : paths)
        ImportViewFile(path, true);
    // True says that files were chosen, not that each could be read; a failed import has already
    // told the user.
    return true;
}

bool CViewList::ExportView(const CViewStyle& view)
{
    SViewFileDialog dialog;
    dialog.open = false;
    dialog.title = QStringLiteral("Export View");
    dialog.filter = QStringLiteral("VOK Views|*.vov|All Files|*.*||");
    dialog.defaultExtension = QStringLiteral("vov");
    dialog.proposedName = CutAtFileTitleStop(view.GetName());
    QStringList paths;
    if (!ViewListShell().ChooseViewFiles(dialog, paths) || paths.isEmpty())
        return false;
    const QString& path = paths.front();
    if (!WriteViewFile(path, view))
        return false;
    // A view exported into the views-and-layouts folder is one of the
    // folder's views from now on: the list shows it under the file's title.
    const QString title = GetFileTitleFromPath(path);
    // Nothing is added when a view already has this title. Otherwise CopyView first names the copy
    // "Copy of ..." and RenameView then gives it the title, which was just found to be free.
    if (IsSameFolder(QFileInfo(path).absolutePath(), ViewListShell().GetTemplateFolder()) &&
        FindView(title) < 0) {
        if (CViewStyle* copy = CopyView(view))
            RenameView(*copy, title);
    }
    return true;
}

QByteArray CViewList::ViewFileBytes(const CViewStyle& view)
{
    QByteArray bytes;
    QBuffer memory(&bytes);
    memory.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer before the bytes are returned, so nothing it might still
        // hold back is missing from them.
        CXmlWriter writer(&memory);
        writer.WriteDeclaration();
        // The view is written without a name, without the differences of single boxes and without
        // asking for all attributes.
        view.WriteXml(writer, {}, false, false);
        writer.NewLine();
    }
    return bytes;
}

bool CViewList::WriteViewFile(const QString& path, const CViewStyle& view)
{
    return WriteWholeFile(path, [&view] { return ViewFileBytes(view); });
}
