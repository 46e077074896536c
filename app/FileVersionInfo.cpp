/*
 * Fills the version fields from build constants, and only for the running program, since no file
 * is ever parsed. Create starts from a Reset; CreateFromFile resets too, compares paths, and hands
 * over to Create on a match.
 */
#include "app/FileVersionInfo.h"

#include "app/BuildVersion.h"

#include <QCoreApplication>
#include <QFileInfo>

bool CFileVersionInfo::Create()
{
    Reset();
    // Major goes in the high 16 bits and minor in the low: 2.3 gives 0x00020003. The LS halves
    // keep the zeros from Reset.
    fileVersionMS = productVersionMS =
        (std::uint32_t(TESSIVAL_BUILD_VERSION_MAJOR) << 16) | std::uint32_t(TESSIVAL_BUILD_VERSION_MINOR);
    companyName = QStringLiteral("Quorvane");
    fileDescription = QStringLiteral("Tessival project charts");
    const QString describe = QStringLiteral(TESSIVAL_BUILD_DESCRIBE);
    fileVersion = describe.isEmpty() ? QStringLiteral(TESSIVAL_BUILD_VERSION)
                                     : QStringLiteral(TESSIVAL_BUILD_VERSION "-") + describe;
    internalName = QStringLiteral("tessival");
    originalFileName = QStringLiteral("tessival");
    productName = QStringLiteral("Tessival");
    productVersion = QStringLiteral(TESSIVAL_BUILD_VERSION);
    legalCopyright = QStringLiteral("Copyright (C) Quorvane");
    return true;
}

bool CFileVersionInfo::CreateFromFile(const QString& path)
{
    Reset();
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    // Canonical paths resolve symbolic links and relative parts, so a link to the program matches.
    // A path that does not exist has an empty canonical path, which does not.
    if (path.isEmpty() || QFileInfo(path).canonicalFilePath() != program)
        return false;
    return Create();
}

void CFileVersionInfo::Reset()
{
    fileVersionMS = fileVersionLS = productVersionMS = productVersionLS = 0;
    for (QString* text :
         {&companyName, &fileDescription, &fileVersion, &internalName, &legalCopyright, &originalFileName,
          &productName, &productVersion, &comments, &legalTrademarks, &privateBuild, &specialBuild})
        text->clear();
}

QString AboutVersionLine(const CFileVersionInfo& info, bool readable)
{
    QString line = QStringLiteral("Tessival Version " TESSIVAL_BUILD_VERSION);
    if (readable && !info.fileVersion.isEmpty())
        line += QStringLiteral("   (") + info.fileVersion + QLatin1Char(')');
    return line;
}
