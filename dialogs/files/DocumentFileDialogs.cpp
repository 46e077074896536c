/*
 * Builds the file type lists for saving a chart and for finding a data file, runs the installed
 * file dialogs with them and turns the answer into what the caller needs. For saving, the filter
 * index that comes back is looked up in the same list that filled the dialog, so the chosen row
 * settles type, language and flattening together. For browsing, the old path's suffix picks the
 * starting filter and only the new path is returned.
 */
#include "dialogs/files/DocumentFileDialogs.h"

#include "dialogs/files/FileDialogs.h"
#include "platform/LocaleInfo.h"
#include "platform/StringTable.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct SLanguageFilter
{
    int language;
    const char* filter;
};

// Languages whose MPX files have a file type of their own. Norwegian, which
// the MPX reader and writer know, is named like the others.
const SLanguageFilter kMpxLanguages[] = {
    {Lang::Chinese, "MPX (Chinese)"},     {Lang::Danish, "MPX (Danish)"},
    {Lang::German, "MPX (German)"},       {Lang::Spanish, "MPX (Spanish)"},
    {Lang::French, "MPX (French)"},       {Lang::Hebrew, "MPX (Hebrew)"},
    {Lang::Italian, "MPX (Italian)"},     {Lang::Japanese, "MPX (Japanese)"},
    {Lang::Korean, "MPX (Korean)"},       {Lang::Dutch, "MPX (Dutch)"},
    {Lang::Norwegian, "MPX (Norwegian)"}, {Lang::Portuguese, "MPX (Portuguese)"},
    {Lang::Russian, "MPX (Russian)"},     {Lang::Swedish, "MPX (Swedish)"},
};

// Null means that the language has no row here, as with English. SaveFileTypes uses that twice: to
// name the type plain "MPX" and to leave out the extra English row.
const char* OwnMpxFilter(int language)
{
    for (const SLanguageFilter& entry : kMpxLanguages)
        if (entry.language == language)
            return entry.filter;
    return nullptr;
}

// Both texts go into one arg() call, so a percent sign in the first could not be taken for the
// place of the second.
QString Filter(const char* text, const char* pattern)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(text), QString::fromLatin1(pattern));
}

struct SDataFileType
{
    const char* filter;
    const char* suffix;           // of a path that starts the dialog with this type
    const char* defaultExtension; // of a name typed without one, when the dialog starts so
};

// The row order is the filter order of the dialog. The first row has no suffix to match and serves
// as the fallback, because filterIndex stays 0 when no other row fits the old path.
const SDataFileType kDataFileTypes[] = {
    {"All Files (*)", nullptr, "txt"},
    {"Projects (*.mpp)", ".mpp", "mpp"},
    {"MPX (*.mpx)", ".mpx", "mpx"},
    {"Text (*.txt)", ".txt", "txt"},
};

} // namespace

std::vector<SSaveFileType> SaveFileTypes(int projectLanguage)
{
    const char* own = OwnMpxFilter(projectLanguage);
    // A German project gets five rows, with "MPX (German) (*.mpx)" third and "MPX (English)
    // (*.mpx)" last; an English one gets four, with "MPX (*.mpx)" third.
    std::vector<SSaveFileType> types = {
        {Filter("VOK Chart", "*.vok"), QStringLiteral("vok"), CDocumentApp::SaveType::Chart, 0, false},
        {Filter("Morrendt Chart", "*.mrd"), QStringLiteral("mrd"), CDocumentApp::SaveType::Chart, 0, false},
        {Filter(own ? own : "MPX", "*.mpx"), QStringLiteral("mpx"), CDocumentApp::SaveType::Mpx,
         projectLanguage, false},
        {Filter("MPX (for P3)", "*.mpx"), QStringLiteral("mpx"), CDocumentApp::SaveType::Mpx, Lang::English,
         true},
    };
    if (own)
        types.push_back({Filter("MPX (English)", "*.mpx"), QStringLiteral("mpx"), CDocumentApp::SaveType::Mpx,
                         Lang::English, false});
    return types;
}

bool ChooseSaveType(const QString& proposedName, const QString& folder, int titleId, int projectLanguage,
                    CDocumentApp::SSaveChoice& choice)
{
    const std::vector<SSaveFileType> types = SaveFileTypes(projectLanguage);
    CFileDialogs::SRequest request;
    request.title = LoadResourceString(titleId);
    request.folder = folder;
    request.fileName = proposedName.isEmpty() ? QString() : QDir(folder).filePath(proposedName);
    for (const SSaveFileType& type : types)
        request.filters.append(type.filter);
    QString path;
    int index = 0;
    if (!FileDialogs().GetSaveFileName(request, path, index) || path.isEmpty())
        return false;
    // The index can be -1 when the dialog's filter is not found in the request; the first type, a
    // chart, is taken then.
    const SSaveFileType& type = types[index >= 0 && index < int(types.size()) ? std::size_t(index) : 0];
    // "Plan" saved as MPX becomes "Plan.mpx". A name that already has a suffix is left alone, and
    // the type still comes from the filter.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + type.extension;
    choice.path = path;
    choice.type = type.type;
    choice.language = type.language;
    choice.flattened = type.flattened;
    return true;
}

bool BrowseDataFile(const QString& oldPath, const QString& folder, QString& chosenPath)
{
    CFileDialogs::SRequest request;
    request.title = QStringLiteral("Browse for Data File");
    request.folder = folder;
    for (const SDataFileType& type : kDataFileTypes) {
        // The size before the append is the index this row is about to get. "PLAN.MPX" matches the
        // third row, so the dialog starts at filter 2 with "mpx" as the default extension.
        if (type.suffix && oldPath.endsWith(QLatin1String(type.suffix), Qt::CaseInsensitive))
            request.filterIndex = int(request.filters.size());
        request.filters.append(QString::fromLatin1(type.filter));
    }
    request.defaultSuffix = QString::fromLatin1(kDataFileTypes[request.filterIndex].defaultExtension);
    int index = 0;
    return FileDialogs().GetOpenFileName(request, chosenPath, index) && !chosenPath.isEmpty();
}
