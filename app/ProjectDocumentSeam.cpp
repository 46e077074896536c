#include "app/ProjectDocumentSeam.h"

#include "app/CommandIds.h"
#include "platform/UiServices.h"

CProjectDocumentSeam* ProjectDocumentSeamOf(CDocument* document)
{
    return dynamic_cast<CProjectDocumentSeam*>(document);
}

QString OpeningNotAvailableText(const QString& path)
{
    return QStringLiteral("Unable to open '%1'.\n\nOpening chart files is not available in this version of "
                          "Tessival yet.")
        .arg(path);
}

CPlaceholderProjectDocument::CPlaceholderProjectDocument()
{
    for (int id : {Cmd::FileSave, Cmd::FileSaveAs})
        OnCommand(id, [] {
            AfxMessageBox(QStringLiteral("Saving charts is not available in this version of Tessival yet."),
                          MB::OK | MB::ICONINFORMATION);
        });
}

bool CPlaceholderProjectDocument::OnOpenDocument(const QString& path)
{
    AfxMessageBox(OpeningNotAvailableText(path), MB::OK | MB::ICONINFORMATION);
    return false;
}
