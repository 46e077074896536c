// Reading a chart file: the root "project" and the hand-over of its children.
#include "document/ProjectDocument.h"

#include "document/DocumentApp.h"
#include "document/ModelNotices.h"
#include "model/xml/XmlReader.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

#include <QFileInfo>

// Opens a chart file and parses it with the document itself as the handler: ParseStream calls
// OnStartElement, which passes each child of the root to the project, view list, page layouts or
// page setup. Views and layouts are completed or replaced only after the whole file has parsed. On
// failure, m_openFailure and m_insideRoot tell OnOpenDocument whether to stop or try the path as
// an MPX file or data source.
bool CProjectDocument::OpenFile(const QString& path)
{
    const CWaitCursor wait;
    ReleaseFile();
    m_openFailure = OpenFailure::None;
    m_readContext.Clear();
    CFileError error;
    // The first try asks for write access and shuts out other writers. If it fails, a plain shared
    // read is tried and m_readOnly stays true.
    std::unique_ptr<CPathFile> file =
        OpenPathFile(path, FileMode::modeReadWrite | FileMode::shareDenyWrite, error);
    m_readOnly = file == nullptr;
    if (!file)
        file = OpenPathFile(path, FileMode::modeRead | FileMode::shareDenyNone, error);
    if (!file) {
        ReportSaveLoadException(path, error, true, StringId::CannotCreateFile);
        m_openFailure = error.cause == CFileError::notAFile ? OpenFailure::NotAFile : OpenFailure::File;
        m_readOnly = false;
        return false;
    }
    UiServices().SetStatusText(FormatResourceString(StringId::Opening, GetFileTitleFromPath(path)));

    m_insideRoot = false;
    m_projectRead = false;
    CXmlReader reader;
    ShowStatusReports(reader.Context());
    const bool parsed = reader.ParseStream(file->Device(), *this, QFileInfo(path).fileName());
    // Copied before the result is checked, because the reader is local and OnOpenDocument shows
    // FirstError() after a failed parse.
    m_readContext = reader.Context();
    if (!parsed) {
        m_readOnly = false;
        // Drops what was read before the error, since OnOpenDocument may go on to build default
        // views and layouts for another kind of source.
        m_viewList.RemoveAll();
        m_pageLayouts->RemoveAll();
        ReleasePathFile(std::move(file), false);
        m_openFailure = OpenFailure::Content;
        UiServices().SetStatusText({});
        return false;
    }
    m_project.FinishProjectXmlRead(m_readContext);
    ShowNotices(m_readContext);

    if (DocumentApp().IsOpeningChartTemplate()) {
        // A chart made from the template takes the views and layouts of the folders.
        m_viewList.RemoveAll();
        m_pageLayouts->RemoveAll();
        BuildDefaultPageLayouts();
        BuildDefaultViews(DocumentApp().GetCreateView());
    } else {
        AddFolderContents();
    }
    // Only a writable file stays held. SaveFile must release this hold before it can write to the
    // same path.
    if (!m_readOnly)
        m_keptFile = std::move(file);
    ResolvePageLayouts();
    UiServices().SetStatusText({});
    if (!m_readContext.Messages().empty()) {
        AfxMessageBox(
            FormatResourceString(StringId::ReadWarnings, QFileInfo(path).fileName(), m_readContext.Text()),
            MB::OK | MB::ICONINFORMATION);
    }
    return true;
}

void CProjectDocument::OnStartElement(CXmlReader& reader, QStringView name)
{
    if (!m_insideRoot) {
        // With any other root m_insideRoot stays false, so IsChartContent has only the extension
        // to go by.
        if (reader.ExpectRoot(name, u"project")) {
            ReadWebInfo(reader);
            m_insideRoot = true;
        }
        return;
    }
    // Elements inside unknown ones reach this handler too, and are read as
    // if they stood directly under the root.
    if (name == u"proj") {
        // A second project would add its tasks to the first one's.
        if (m_projectRead)
            reader.Fail(QStringLiteral("the file holds more than one <proj> element"));
        else
            m_project.Begin(reader);
        m_projectRead = true;
    } else if (name == u"views")
        m_viewList.Begin(reader);
    else if (name == u"pageLayouts")
        m_pageLayouts->BeginXml(reader, name);
    else if (name == u"printInfo")
        m_pageSetup->ReadXml(reader);
    else if (name == u"webInfo")
        ReadWebInfo(reader);
}

void CProjectDocument::ReadWebInfo(CXmlReader& reader)
{
    reader.GetStringAttribute(u"template", m_webExport.templateFile);
    reader.GetStringAttribute(u"folder", m_webExport.folder);
    reader.GetStringAttribute(u"basename", m_webExport.baseName);
}
