/*
 * Moves the program's settings between CProgramSettings and the stored profile. LoadSettings fills
 * the structure, with defaults for missing values, and also reads one flag from the other
 * edition's options. SaveSettings writes the flat values first and then the lists, for which both
 * functions open the program key themselves.
 */
#include "app/ProgramSettings.h"

#include "platform/PathFile.h"
#include "platform/Profile.h"
#include "platform/RegistryKey.h"
#include "styles/ViewList.h"

#include <QDir>

namespace {

const QString kOptions = QStringLiteral("Options");
// The other edition's options; only read, never created from here.
const QString kSiblingOptions = QStringLiteral("Software\\Quorvane\\Morrendt\\Options");

QString Entry(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

void LoadSettings(CProgramSettings& settings, const CSettingsFolders& folders)
{
    settings.appFolder = folders.appFolder;
    settings.newView = GetProfileString(kOptions, Entry("NewView"), kShippedBreakdownView.toString());
    settings.createView = GetProfileString(kOptions, Entry("CreateView"));

    // An entry that is empty or names the program's own folder is replaced by the documents
    // folder, or by the home folder if that is empty. cleanPath drops a trailing slash on both
    // sides: a stored "/opt/chart/" matches an appFolder of "/opt/chart" and is replaced.
    const auto folderSetting = [&folders](const char* name) {
        QString folder = GetProfileString(kOptions, Entry(name));
        if (folder.isEmpty() || QDir::cleanPath(folder) == QDir::cleanPath(folders.appFolder))
            folder = !folders.documentsFolder.isEmpty() ? folders.documentsFolder : folders.homeFolder;
        // One form, whatever was typed or stored; the root stays "/".
        return NormalFolderPath(folder);
    };
    settings.documentFolder = folderSetting("DocumentFolder");
    settings.currentDocumentFolder = settings.documentFolder;
    settings.templateFolder = folderSetting("TemplateFolder");
    settings.currentTemplateFolder = settings.templateFolder;

    settings.saveViews =
        ViewSavingOf(GetProfileInt(kOptions, Entry("SaveViews"), static_cast<int>(ViewSaving::Save)));
    settings.launchBrowser = GetProfileInt(kOptions, Entry("HTMLLaunchBrowser"), 0);
    settings.thumbnail = GetProfileInt(kOptions, Entry("HTMLThumbnail"), 0);

    CRegistryKey programKey(RegistryRoot::CurrentUser, ProfileKeyPath(), CRegistryKey::ReadWrite);
    settings.fileAssociations.Load(programKey);
    LoadFieldLists(programKey, settings);

    // Reset first, so that the flag is 0 and not a value from before when the entry cannot be
    // read.
    settings.siblingFlag = 0;
    const CRegistryKey sibling(RegistryRoot::CurrentUser, kSiblingOptions, CRegistryKey::Read);
    quint32 gotoProgram = 0;
    if (sibling.ReadDWord(Entry("GotoProgram"), gotoProgram))
        settings.siblingFlag = int(gotoProgram);
}

void SaveSettings(const CProgramSettings& settings)
{
    WriteProfileString(kOptions, Entry("NewView"), settings.newView);
    WriteProfileString(kOptions, Entry("CreateView"), settings.createView);
    WriteProfileString(kOptions, Entry("DocumentFolder"), settings.documentFolder);
    WriteProfileString(kOptions, Entry("TemplateFolder"), settings.templateFolder);
    WriteProfileInt(kOptions, Entry("SaveViews"), static_cast<int>(settings.saveViews));
    WriteProfileInt(kOptions, Entry("HTMLLaunchBrowser"), settings.launchBrowser);
    WriteProfileInt(kOptions, Entry("HTMLThumbnail"), settings.thumbnail);
    // Goes into this program's own options. LoadSettings does not read it back; it reads the entry
    // of the same name under kSiblingOptions.
    WriteProfileInt(kOptions, Entry("GotoProgram"), 1);

    CRegistryKey programKey(RegistryRoot::CurrentUser, ProfileKeyPath(), CRegistryKey::ReadWrite);
    settings.fileAssociations.Save(programKey);
    SaveFieldLists(programKey, settings);
}
