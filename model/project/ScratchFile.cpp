/*
 * Each call tries to delete the file at one fixed temporary path, then returns that path.
 */
#include "model/project/ScratchFile.h"

#include <QDir>
#include <QFile>

QString GetScratchTextFilePath()
{
    const QString path = QDir::tempPath() + QStringLiteral("/Quorvane.txt");
    if (QFile::exists(path))
        QFile::remove(path);
    return path;
}
