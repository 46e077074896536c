// Where a request to open a path goes: a view or page-layout file into the
// active chart, a link path to the Microsoft Project link, a chart file that
// is missing while the other edition's file of its name is there to the
// question whether to convert that one, and everything else to the chart
// document, which opens a chart or a data source.
#include "app/ProjectChartApp.h"

#include "app/FeatureSeams.h"
#include "model/project/LinkPath.h"
#include "platform/PathFile.h"
#include "platform/StringTable.h"
#include "platform/gui/MDIFrameWnd.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool HasExtension(const QString& path, const char* extension)
{
    return path.right(4).compare(QLatin1String(extension), Qt::CaseInsensitive) == 0;
}

} // namespace

QString FileDoesNotExistText(const QString& path)
{
    return QStringLiteral("Unable to open '%1'.\n\nThe file does not exist.").arg(path);
}

CDocument* CProjectChartApp::OpenDocumentFile(const QString& path)
{
    if (path.startsWith(GetLinkPathPrefix())) {
        OpenMSProjectLink(path);
        return nullptr;
    }
    if (HasExtension(path, ".vov") || HasExtension(path, ".vop"))
        return MergeIntoActiveChart(path, HasExtension(path, ".vov"));
    if (HasExtension(path, ".vok") && !QFileInfo::exists(path) && !ConvertOtherEditionChart(path))
        return nullptr;
    return CWinApp::OpenDocumentFile(path);
}

CDocument* CProjectChartApp::MergeIntoActiveChart(const QString& path, bool viewFile)
{
    CDocument* chart = GetMainWnd() ? GetMainWnd()->GetActiveDocument() : nullptr;
    if (!chart) {
        AfxMessageBox(viewFile ? StringId::NoChartForView : StringId::NoChartForPageLayout, MB::OK);
        return nullptr;
    }
    const bool merged = viewFile ? AddViewFile(*chart, path) : AddPageLayoutFile(*chart, path);
    return merged ? chart : nullptr;
}

bool CProjectChartApp::ConvertOtherEditionChart(const QString& chartPath)
{
    const QString fullPath = QFileInfo(chartPath).absoluteFilePath();
    const QString otherPath = fullPath.left(fullPath.size() - 4) + QStringLiteral(".mrd");
    if (!QFileInfo::exists(otherPath)) {
        AfxMessageBox(FileDoesNotExistText(fullPath), MB::OK);
        return false;
    }
    const QString otherTitle = GetFileTitleFromPath(otherPath);
    const QString question =
        FormatResourceString(StringId::ConvertOtherEdition, GetFileTitleFromPath(fullPath), otherTitle);
    if (UiServices().MessageBox(question, MB::YESNO | MB::ICONQUESTION, {}, StringId::ConvertOtherEdition) !=
        ID::YES)
        return false;
    if (!QFile::rename(otherPath, fullPath)) {
        UiServices().MessageBox(FormatResourceString(StringId::CannotRenameOtherEdition, otherTitle),
                                MB::OK | MB::ICONERROR, {}, StringId::CannotRenameOtherEdition);
        return false;
    }
    return true;
}
