#include "dialogs/files/DocumentFileDialogs.h"

#include "dialogs/files/FileDialogs.h"
#include "platform/StringTable.h"

#include <QDir>
#include <QFileInfo>


namespace {

constexpr int kChartType = 2, kMpxType = 7;
constexpr int kEnglish = 0x09;

struct SLanguageFilter
{
    int language;
    const char* filter;
};

// Languages whose MPX files have a file type of their own. Norwegian, which
// the MPX reader and writer know, is named like the others.
const SLanguageFilter kMpxLanguages[] = {
    {0x04, "MPX (Chinese)"}, {0x06, "MPX (Danish)"},  {0x07, "MPX (German)"},    {0x0A, "MPX (Spanish)"},
    {0x0C, "MPX (French)"},  {0x0D, "MPX (Hebrew)"},  {0x10, "MPX (Italian)"},   {0x11, "MPX (Japanese)"},
    {0x12, "MPX (Korean)"},  {0x13, "MPX (Dutch)"},   {0x14, "MPX (Norwegian)"}, {0x16, "MPX (Portuguese)"},
    {0x19, "MPX (Russian)"}, {0x1D, "MPX (Swedish)"},
};

const char* OwnMpxFilter(int language)
{
    for (const SLanguageFilter& entry : kMpxLanguages)
        if (entry.language == language)
            return entry.filter;
    return nullptr;
}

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
    std::vector<SSaveFileType> types = {
        {Filter("VOK Chart", "*.vok"), QStringLiteral("vok"), kChartType, 0, false},
        {Filter("Morrendt Chart", "*.mrd"), QStringLiteral("mrd"), kChartType, 0, false},
        {Filter(own ? own : "MPX", "*.mpx"), QStringLiteral("mpx"), kMpxType, projectLanguage, false},
        {Filter("MPX (for P3)", "*.mpx"), QStringLiteral("mpx"), kMpxType, kEnglish, true},
    };
    if (own)
        types.push_back({Filter("MPX (English)", "*.mpx"), QStringLiteral("mpx"), kMpxType, kEnglish, false});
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
    const SSaveFileType& type = types[index >= 0 && index < int(types.size()) ? std::size_t(index) : 0];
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
        if (type.suffix && oldPath.endsWith(QLatin1String(type.suffix), Qt::CaseInsensitive))
            request.filterIndex = int(request.filters.size());
        request.filters.append(QString::fromLatin1(type.filter));
    }
    request.defaultSuffix = QString::fromLatin1(kDataFileTypes[request.filterIndex].defaultExtension);
    int index = 0;
    return FileDialogs().GetOpenFileName(request, chosenPath, index) && !chosenPath.isEmpty();
}
