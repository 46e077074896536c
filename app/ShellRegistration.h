#pragma once

#include <QByteArray>
#include <QString>

// The program's place on the user's desktop: a desktop entry that opens and
// prints charts, and the file types of charts (".vok"), view files (".vov")
// and page-layout files (".vop") with their icons. Files the desktop opens
// while the program runs reach it over the single-instance socket, as the
// shell's requests of any later start do.
//
// Everything is written for the user alone, under the data folder of the
// desktop (XDG_DATA_HOME, else ~/.local/share), and rewritten whole.

// The user's desktop data folder.
QString UserDesktopDataFolder();

// The desktop entry for the program at a path.
QByteArray DesktopEntryText(const QString& programPath);
// The file types, as a shared-mime-info package.
QByteArray MimeTypesText();
// The program path as the desktop's command lines need it: always quoted,
// so that a path with spaces or quotes is one argument.
QString QuotedProgramPath(const QString& programPath);

// Writes the entry, the types and the icons, and asks the desktop's tools
// (when installed) to read them again, unless refreshCaches is false (the
// caller runs them itself). False with a message when a file could not be
// written.
bool RegisterShellFileTypes(const QString& dataFolder, const QString& programPath, QString* error = nullptr,
                            bool refreshCaches = true);
// Removes what RegisterShellFileTypes wrote; true when nothing of it remains.
bool UnregisterShellFileTypes(const QString& dataFolder);

// The file type names, as the desktop knows them.
namespace MimeType {
inline constexpr char kChart[] = "application/x-vok.chart+xml";
inline constexpr char kView[] = "application/x-vok.chart.view+xml";
inline constexpr char kPageLayout[] = "application/x-vok.chart.pagelayout+xml";
} // namespace MimeType
