#include "platform/Document.h"

#include "platform/FileError.h"
#include "platform/PathFile.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

#include <QFileInfo>

#include <algorithm>

CDocument::~CDocument() = default;

void CDocument::AddView(CDocumentView& view)
{
    if (std::find(m_views.begin(), m_views.end(), &view) == m_views.end())
        m_views.push_back(&view);
}

void CDocument::RemoveView(CDocumentView& view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), &view), m_views.end());
}

void CDocument::UpdateAllViews(CDocumentView* sender, int hint, CUpdateObject* object)
{
    // A copy: a view may detach itself while it is told.
    const std::vector<CDocumentView*> views = m_views;
    for (CDocumentView* view : views) {
        if (view != sender)
            view->OnUpdate(sender, hint, object);
    }
}

void CDocument::SetPathName(const QString& path, bool)
{
    m_pathName = path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
}

void CDocument::SetTitle(const QString& title)
{
    m_title = title;
}

void CDocument::SetModifiedFlag(bool modified)
{
    m_modified = modified;
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_pathName.clear();
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    DeleteContents();
    m_views.clear();
}

bool CDocument::DoFileSave()
{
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
    const QString shown = name.isEmpty() ? LoadResourceString(kUntitled) : name;
    switch (AfxMessageBox(FormatResourceString(kAskToSave, shown), MB::YESNOCANCEL | MB::ICONWARNING)) {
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
    QString text = error.Text();
    if (text.isEmpty())
        text = FormatResourceString(defaultPromptId, QFileInfo(path).fileName());
    AfxMessageBox(text, MB::OK | MB::ICONERROR);
}
