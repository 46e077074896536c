/*
 * Carries a document through new, open, save and close, and passes change hints to its views.
 * Opening and saving only report failure here; a kind of document that can do them overrides the
 * steps. With an owner, closing and the removal of the last view are handed to it, and the
 * document may be destroyed inside that call. Without one, closing empties the document in place.
 */
#include "platform/Document.h"

#include "platform/FileError.h"
#include "platform/PathFile.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Raised before use, so the first document gets 1 and 0 is never the serial of an early document.
quint64 g_lastSerial = 0;

// The framework's File Close command.
constexpr int kFileClose = 57602;

} // namespace

CDocument::CDocument() : m_serial(++g_lastSerial)
{
    // A false answer, from Cancel or a failed save, leaves the document open with its changes.
    OnCommand(kFileClose, [this] {
        if (SaveModified())
            OnCloseDocument();
    });
}

CDocument::~CDocument()
{
    // Views outliving their document must not call back into it.
    for (CDocumentView* view : std::vector<CDocumentView*>(m_views))
        view->DetachDocument();
}

void CDocument::AddView(CDocumentView& view)
{
    // A view added twice is kept once, so it gets each hint once.
    if (std::find(m_views.begin(), m_views.end(), &view) == m_views.end())
        m_views.push_back(&view);
}

void CDocument::RemoveView(CDocumentView& view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), &view), m_views.end());
    if (m_views.empty() && m_owner)
        m_owner->OnLastViewRemoved(*this); // destroys this document: nothing may follow
}

void CDocument::UpdateAllViews(CDocumentView* sender, int hint, CUpdateObject* object)
{
    // A copy: a view may detach itself while it is told.
    const std::vector<CDocumentView*> views = m_views;
    // Counts instead of using a flag because a view may start another broadcast from OnUpdate:
    // depth goes 1, 2, 1, and IsInUpdate stays true until the outer one ends. The destructor
    // lowers it even when a view throws, so the document must outlive the broadcast.
    struct SUpdateDepth
    {
        int& depth;
        explicit SUpdateDepth(int& d) : depth(d) { ++depth; }
        ~SUpdateDepth() { --depth; }
        SUpdateDepth(const SUpdateDepth&) = delete;
        SUpdateDepth& operator=(const SUpdateDepth&) = delete;
    } const counting(m_updateDepth);
    for (CDocumentView* view : views) {
        if (view != sender)
            view->OnUpdate(sender, hint, object);
    }
}

void CDocument::SetPathName(const QString& path, bool addToRecentList)
{
    // An empty path is kept as it is, because absoluteFilePath is not defined for one.
    m_pathName = path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
    if (addToRecentList && m_owner && !m_pathName.isEmpty())
        m_owner->AddToRecentFileList(m_pathName);
}

void CDocument::SetTitle(const QString& title)
{
    m_title = title;
    if (m_owner)
        m_owner->OnDocumentTitleChanged(*this);
}

void CDocument::SetModifiedFlag(bool modified)
{
    m_modified = modified;
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    // Cleared directly, not through SetPathName, which would also empty the title.
    m_pathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const QString& path)
{
    AfxMessageBox(QStringLiteral("Unable to open '%1'.").arg(path), MB::OK | MB::ICONERROR);
    return false;
}

bool CDocument::OnSaveDocument(const QString& path)
{
    return DoSave(path);
}

bool CDocument::DoSave(const QString& path, bool)
{
    // A kind of document that cannot write files says so instead of
    // pretending to have saved.
    const QString name = path.isEmpty() ? m_title : QFileInfo(path).fileName();
    AfxMessageBox(FormatResourceString(StringId::FailedToSave, name), MB::OK | MB::ICONERROR);
    return false;
}

void CDocument::OnCloseDocument()
{
    if (m_owner) {
        // Closing the windows can lead back here; the flag makes that second call return at once.
        // It is set before the owner is called because the document may be gone afterwards.
        if (m_closing)
            return;
        m_closing = true;
        m_owner->CloseDocumentWindows(*this); // may destroy this document: nothing may follow
        return;
    }
    DeleteContents();
    m_views.clear();
}

bool CDocument::DoFileSave()
{
    // The empty path asks DoSave for a new name, so a read-only file is not written over.
    if (m_pathName.isEmpty() || HasReadOnlyAttribute(m_pathName))
        return DoSave({});
    return DoSave(m_pathName);
}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    return PromptToSave(m_pathName.isEmpty() ? m_title : GetFileTitleFromPath(m_pathName));
}

bool CDocument::PromptToSave(const QString& name)
{
    const QString shown = name.isEmpty() ? LoadResourceString(StringId::Untitled) : name;
    // Only Cancel and a failed save answer false. No falls to the default and lets the caller go
    // on, with the modified flag still set.
    switch (
        AfxMessageBox(FormatResourceString(StringId::AskToSave, shown), MB::YESNOCANCEL | MB::ICONWARNING)) {
    case ID::CANCEL:
        return false;
    case ID::YES:
        return DoFileSave();
    default:
        return true;
    }
}

void CDocument::ReportSaveLoadException(const QString& path, const CFileError& error, bool,
                                        int defaultPromptId)
{
    ReportSaveLoadError(path, error, defaultPromptId);
}

void ReportSaveLoadError(const QString& path, const CFileError& error, int defaultPromptId)
{
    // The cause's own text wins; the prompt, filled with the file name without its folder, is used
    // only when that text is empty.
    QString text = error.Text();
    if (text.isEmpty())
        text = FormatResourceString(defaultPromptId, QFileInfo(path).fileName());
    AfxMessageBox(text, MB::OK | MB::ICONERROR);
}

bool WriteWholeFile(const QString& path, const std::function<QByteArray()>& bytes)
{
    CFileError error;
    std::unique_ptr<CPathFile> file =
        OpenPathFile(path, FileMode::modeCreate | FileMode::modeWrite | FileMode::shareExclusive, error);
    if (!file) {
        ReportSaveLoadError(path, error, StringId::CannotCreateFile);
        return false;
    }
    // bytes() is called only once the file is open, so nothing is built when creation fails.
    // Releasing the file counts as part of the save: an error there is reported like a failed
    // write.
    const CWaitCursor wait;
    // A file that could not be written whole is reported, never kept.
    if (!file->Write(bytes(), error) || !ReleasePathFile(std::move(file), false, &error)) {
        ReleasePathFile(std::move(file), true);
        ReportSaveLoadError(path, error, StringId::FailedToSave);
        return false;
    }
    return true;
}
