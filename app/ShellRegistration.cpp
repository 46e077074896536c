/*
 * Makes the desktop open the program's chart, view and page-layout files with it, and takes that
 * away again. One table of file types feeds the desktop entry, the MIME definitions and the icon
 * names, and one list of paths serves both writing and removal, so the two stay in step.
 * Registration builds the contents in memory, writes a file only where the bytes on the disk
 * differ, and starts the desktop's cache tools only after a write. No state is kept between calls:
 * the files themselves show what is left to do.
 */
#include "app/ShellRegistration.h"

#include "app/ProgramIcon.h"
#include "platform/PathFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Both paths are relative to the data folder.
const char kDesktopFile[] = "applications/tessival.desktop";
const char kMimeFile[] = "mime/packages/tessival.xml";
const char kIconName[] = "tessival";

// One row per file type. Removal goes by the current rows too, so a type dropped from the table
// leaves its icon file behind on desktops that already have it. The strings go into the XML as
// they stand and must hold no markup characters.
struct SShellFileType
{
    const char* mimeType;
    const char* comment;
    const char* pattern;
};

const SShellFileType kShellFileTypes[] = {
    {MimeType::kChart, "VOK Chart", "*.vok"},
    {MimeType::kView, "VOK View", "*.vov"},
    {MimeType::kPageLayout, "VOK Page Layout", "*.vop"},
};

// The desktop looks a type's icon up under the type's name with '/' as '-'.
QString ShellTypeIconName(const char* mimeType)
{
    return QString::fromLatin1(mimeType).replace(QLatin1Char('/'), QLatin1Char('-'));
}

QString ShellIconPath(const QString& dataFolder, const QString& kind, const QString& name)
{
    return dataFolder + QStringLiteral("/icons/hicolor/48x48/") + kind + QLatin1Char('/') + name +
           QStringLiteral(".png");
}

// Encoded in memory rather than straight to a file, so that the bytes can be compared with those
// on the disk. QPixmap needs the GUI application object to exist.
QByteArray ShellIconBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ProgramIcon().pixmap(48, 48).save(&buffer, "PNG");
    return bytes;
}

// Every file RegisterShellFileTypes writes.
QStringList ShellRegistrationFiles(const QString& dataFolder)
{
    // The order matters: RegisterShellFileTypes takes entry 0 as the desktop entry, entry 1 as the
    // MIME definitions and the rest as icons.
    QStringList files{dataFolder + QLatin1Char('/') + QLatin1String(kDesktopFile),
                      dataFolder + QLatin1Char('/') + QLatin1String(kMimeFile),
                      ShellIconPath(dataFolder, QStringLiteral("apps"), QLatin1String(kIconName))};
    for (const SShellFileType& type : kShellFileTypes)
        files.append(
            ShellIconPath(dataFolder, QStringLiteral("mimetypes"), ShellTypeIconName(type.mimeType)));
    return files;
}

// The desktop's caches follow the files; a desktop without the tools reads
// the files themselves. Never waited for: start-up goes on.
void RefreshDesktopCaches(const QString& dataFolder)
{
    const QString mimeTool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    // The tool is given the mime folder, not the packages folder below it that holds the XML file.
    if (!mimeTool.isEmpty())
        QProcess::startDetached(mimeTool, {dataFolder + QStringLiteral("/mime")});
    const QString desktopTool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (!desktopTool.isEmpty())
        QProcess::startDetached(desktopTool, {dataFolder + QStringLiteral("/applications")});
}

// Writes a file unless it already holds the bytes, so that a start changes
// nothing on the disk when nothing changed.
bool WriteShellFile(const QString& path, const QByteArray& bytes, bool& changed, QString* error)
{
    // A missing or unreadable file fails to open and goes on to be written. The changed flag is
    // only ever set here, never cleared, so one flag can gather the result of several calls.
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return true;
    current.close();
    QString message;
    // The message is still empty when mkpath fails, because SaveFileBytes has not run; that is how
    // the folder's own error text is chosen below.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !SaveFileBytes(path, bytes, message)) {
        if (error != nullptr)
            *error =
                message.isEmpty() ? QStringLiteral("The folder of %1 could not be made.").arg(path) : message;
        return false;
    }
    changed = true;
    return true;
}

// A desktop entry's string value: its four escapes, a backslash first.
QString DesktopStringValue(const QString& text)
{
    QString value;
    // A single pass over the source text, so the backslashes added here are not escaped a second
    // time.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            value += QLatin1String("\\\\");
            break;
        case u'\n':
            value += QLatin1String("\\n");
            break;
        case u'\t':
            value += QLatin1String("\\t");
            break;
        case u'\r':
            value += QLatin1String("\\r");
            break;
        default:
            value += c;
        }
    }
    return value;
}

} // namespace

QString UserDesktopDataFolder()
{
    // A relative XDG_DATA_HOME is ignored like an empty one, and the folder under the home
    // directory is used.
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return NormalFolderPath(configured);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString QuotedProgramPath(const QString& programPath)
{
    // Inside quotes a desktop command line escapes these four with a backslash.
    QString quoted;
    for (const QChar c : programPath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The two levels of escaping, traced for the path /opt/a$b: quoting gives "/opt/a\$b", and the
// value escape then doubles the backslash, so Exec holds "/opt/a\\$b". TryExec is no command line
// and keeps /opt/a$b.
QByteArray DesktopEntryText(const QString& programPath)
{
    // Exec is a command line, quoted before its value is escaped; TryExec
    // names the file itself, and a desktop that cannot find the file it
    // names drops the whole entry.
    const QString program = DesktopStringValue(QuotedProgramPath(programPath));
    const QString file = DesktopStringValue(programPath);
    QString types;
    for (const SShellFileType& type : kShellFileTypes)
        types += QLatin1String(type.mimeType) + QLatin1Char(';');
    // %1 stands in both Exec lines, so opening and printing start the same program. %F and %f are
    // no place markers to arg and stay for the desktop, which puts in a list of files for opening
    // and a single file for printing.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Tessival\n"
                                        "GenericName=Project Planner\n"
                                        "Comment=Plan projects in work-breakdown charts\n"
                                        "Exec=%1 %F\n"
                                        "TryExec=%2\n"
                                        "Icon=%3\n"
                                        "Terminal=false\n"
                                        "MimeType=%4\n"
                                        "Categories=Office;ProjectManagement;\n"
                                        "Actions=Print;\n"
                                        "\n"
                                        "[Desktop Action Print]\n"
                                        "Name=Print\n"
                                        "Exec=%1 -p %f\n")
                             .arg(program, file, QLatin1String(kIconName), types);
    return text.toUtf8();
}

QByteArray MimeTypesText()
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const SShellFileType& type : kShellFileTypes) {
        text += QByteArray("  <mime-type type=\"") + type.mimeType + "\">\n";
        text += QByteArray("    <comment>") + type.comment + "</comment>\n";
        text += "    <sub-class-of type=\"application/xml\"/>\n";
        // Must be the name the icon file is saved under, so both come from ShellTypeIconName.
        text += "    <icon name=\"" + ShellTypeIconName(type.mimeType).toLatin1() + "\"/>\n";
        text += QByteArray("    <glob pattern=\"") + type.pattern + "\"/>\n";
        text += "  </mime-type>\n";
    }
    text += "</mime-info>\n";
    return text;
}

// Stops at the first file that cannot be written and returns false with the reason in error, if
// given; files written before it stay. When everything is already up to date it returns true and
// starts no tool.
bool RegisterShellFileTypes(const QString& dataFolder, const QString& programPath, QString* error,
                            bool refreshCaches)
{
    const QStringList files = ShellRegistrationFiles(dataFolder);
    const QByteArray icon = ShellIconBytes();
    bool changed = false;
    bool written = WriteShellFile(files[0], DesktopEntryText(programPath), changed, error) &&
                   WriteShellFile(files[1], MimeTypesText(), changed, error);
    // The program's icon and the type icons share one picture: with three types these are entries
    // 2 to 5.
    for (qsizetype i = 2; written && i < files.size(); ++i)
        written = WriteShellFile(files[i], icon, changed, error);
    // Does not depend on written: after a failure partway, the files that did change still need
    // the caches renewed.
    if (changed && refreshCaches)
        RefreshDesktopCaches(dataFolder);
    return written;
}

// Returns true when none of the files is left, so a second removal succeeds as well. The folders
// stay.
bool UnregisterShellFileTypes(const QString& dataFolder)
{
    bool removed = true;
    // The removal stands left of && so that it still runs after an earlier file failed; the other
    // way round, the first failure would keep the remaining files on the disk.
    for (const QString& file : ShellRegistrationFiles(dataFolder))
        removed = (!QFile::exists(file) || QFile::remove(file)) && removed;
    RefreshDesktopCaches(dataFolder);
    return removed;
}
