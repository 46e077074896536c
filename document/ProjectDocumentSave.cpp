// Saving a document: the chart file written whole and put in place in one
// step, Save As with its file types, and the file's XML.
#include "document/ProjectDocument.h"

#include "document/DocumentApp.h"
#include "document/DocumentLink.h"
#include "document/MpxExport.h"
#include "document/ViewUpdateHint.h"
#include "model/fields/FieldIds.h"
#include "model/xml/XmlWriter.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

#include <QFileInfo>

#include <optional>

bool CProjectDocument::OnSaveDocument(const QString& path)
{
    return SaveFile(path, true);
}

bool CProjectDocument::SaveFile(const QString& path, bool linkedSave, bool allValues, unsigned viewFlags,
                                bool hold)
{
    CProjectSummary& summary = m_project.Summary();
    const QString oldName = summary.GetText(FieldId::ProjectName);
    const QString oldTitle = summary.GetText(FieldId::ProjectTitle);
    if (GetPathName().isEmpty() && GetTitle() == oldTitle) {
        summary.SetText(FieldId::ProjectName, GetFileTitleFromPath(path));
        summary.SetText(FieldId::ProjectTitle, GetFileTitleFromPath(path));
    }
    UiServices().SetStatusText(FormatResourceString(StringId::Saving, path));
    const CWaitCursor wait;

    CFileError error;
    int failurePrompt = 0;
    // Our own hold on the file would refuse our own save.
    const bool ownFile = m_keptFile != nullptr && m_keptFile->IsSameFile(path);
    const QString heldPath = ownFile ? m_keptFile->GetFilePath() : QString();
    if (ownFile)
        ReleaseFile();
    // The file is streamed into the mirror as it is built, with no image of
    // it in memory; the chart on disk changes only once all of it was
    // written and synced.
    std::unique_ptr<CPathFile> file =
        OpenPathFile(path, FileMode::modeCreate | FileMode::modeWrite | FileMode::shareExclusive, error);
    std::optional<CPathFileStream> stream;
    if (file)
        stream.emplace(*file);
    {
        // Without a file the chart is still walked (into no device), so that
        // the views are told as on every save.
        CXmlWriter writer(stream ? &*stream : nullptr);
        writer.WriteDeclaration();
        WriteXml(writer, linkedSave, true, allValues, viewFlags);
        writer.NewLine();
        if (!file) {
            failurePrompt = StringId::CannotCreateFile;
        } else if (!writer.Flush()) {
            error = stream->Failure();
            failurePrompt = StringId::FailedToSave;
        }
    }
    stream.reset();
    if (failurePrompt == 0 && !ReleasePathFile(std::move(file), false, &error))
        failurePrompt = StringId::FailedToSave;
    if (failurePrompt != 0) {
        ReleasePathFile(std::move(file), true);
        if (ownFile)
            HoldFile(heldPath);
        summary.SetText(FieldId::ProjectName, oldName);
        summary.SetText(FieldId::ProjectTitle, oldTitle);
        UiServices().SetStatusText({});
        ReportSaveLoadException(path, error, true, failurePrompt);
        return false;
    }
    if (hold)
        HoldFile(path); // none is held when this fails: the save itself stands
    else if (ownFile)
        HoldFile(heldPath);
    UiServices().SetStatusText({});
    return true;
}

void CProjectDocument::WriteXml(CXmlWriter& writer, bool linkedSave, bool notifyViews, bool allValues,
                                unsigned /*viewFlags*/)
{
    if (notifyViews)
        UpdateAllViews(nullptr, Hint::BeforeChange);
    writer.StartElement(u"project");
    writer.CloseStartTag(false);
    m_project.WriteProjectXml(writer, linkedSave, allValues);
    const SWebExport& web = m_webExport;
    if (!web.templateFile.isEmpty() || !web.folder.isEmpty() || !web.baseName.isEmpty()) {
        writer.StartElement(u"webInfo");
        writer.WriteAttribute(u"template", web.templateFile);
        writer.WriteAttribute(u"folder", web.folder);
        writer.WriteAttribute(u"basename", web.baseName);
        writer.CloseStartTag(true);
    }
    writer.StartElement(u"printInfo");
    m_pageSetup->WriteXml(writer);
    writer.CloseStartTag(true);
    m_pageLayouts->WriteXml(writer, allValues);
    // Views go whole, with their boxes' own formats, whatever was asked.
    m_viewList.WriteXml(writer, true, true);
    writer.EndElement(u"project");
}

bool CProjectDocument::DoSave(const QString& requestedPath, bool replace)
{
    CDocumentApp& app = DocumentApp();
    CDocumentLink& link = DocumentLink();
    QString path = requestedPath;
    if (m_readOnly && !path.isEmpty()) {
        AfxMessageBox(FormatResourceString(StringId::ReadOnlySaveAs, GetFileTitleFromPath(path)),
                      MB::OK | MB::ICONERROR);
        path.clear();
    }
    CDocumentApp::SSaveChoice choice;
    if (path.isEmpty()) {
        QString proposal = GetFileTitleFromPath(GetPathName());
        if (proposal.isEmpty() && replace)
            proposal = CutAtFileTitleStop(GetTitle());
        else if (proposal.endsWith(QLatin1String(".vok"), Qt::CaseInsensitive))
            proposal.chop(4);
        const QString folder =
            GetPathName().isEmpty() ? app.GetDocumentFolder() : QFileInfo(GetPathName()).absolutePath();
        if (!app.ChooseSaveType(proposal, folder, replace ? StringId::SaveAsTitle : StringId::SaveCopyAsTitle,
                                *this, choice))
            return false;
        path = choice.path;
    }

    const CWaitCursor wait;
    const QString projectTitle = m_project.Summary().GetText(FieldId::ProjectTitle);
    bool saved = false;
    if (choice.type == CDocumentApp::SaveType::Mpx) {
        // An export: the document's path, title and state stay as they were.
        saved = ExportMpxFile(*this, path, MpxFileVersion::Version4, choice.language, choice.flattened);
    } else {
        const bool wasChartFile = m_hasChartFile;
        // A linked chart keeps its tasks in the plan; the file holds the rest.
        const bool linked = IsLinked();
        m_hasChartFile = true;
        saved = linked ? (replace ? OnSaveDocument(path) : SaveFile(path, true, false, 0, false))
                       : SaveFile(path, false, false, 0, replace);
        if (saved && replace) {
            m_readOnly = false;
            SetModifiedFlag(false);
            link.ClearPendingLinkChanges(m_project);
            SetPathName(path, true);
        } else {
            m_hasChartFile = wasChartFile; // a copy, or nothing saved
        }
        if (saved) {
            app.AddToRecentDocuments(path);
            if (!linked)
                app.RemoveLinkedChart(path);
            else if (IsLinked())
                app.SetLinkedChart(m_project.GetLinkPath(), path);
        }
        if (linked && m_project.IsLinkActive()) {
            const QString planBefore = m_project.GetLinkPath();
            link.SaveLinkedPlan(m_project);
            // The plan was saved under a new name: the chart's file names it.
            if (saved && replace && m_project.GetLinkPath() != planBefore) {
                saved = OnSaveDocument(path);
                app.SetLinkedChart(m_project.GetLinkPath(), path);
            }
        }
    }
    if (m_project.Summary().GetText(FieldId::ProjectTitle) != projectTitle)
        UpdateAllViews(nullptr, Hint::TitlesChanged);
    return saved;
}
