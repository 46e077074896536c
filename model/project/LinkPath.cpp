/*
 * Builds, recognises and takes apart the paths that name plans and the projects in them.
 * SplitLinkPath does the parsing for the questions about link names and for the title; it rewrites
 * its arguments, so those callers hand it copies.
 */
#include "model/project/LinkPath.h"

#include <algorithm>

namespace {

const QString kPrefix = QStringLiteral("::MSProject::");

} // namespace

QString GetLinkPathPrefix()
{
    return kPrefix;
}

bool IsLinkPath(const QString& path, QString& rest)
{
    if (!path.startsWith(kPrefix, Qt::CaseSensitive))
        return false;
    rest = path.mid(kPrefix.size());
    return true;
}

QString MakeLinkPath(const QString& planPath, const QString& name)
{
    return name.isEmpty() ? planPath : QLatin1Char('<') + planPath + QStringLiteral(">\\") + name;
}

void SplitLinkPath(QString& path, QString& name)
{
    name.clear();
    const qsizetype close = path.lastIndexOf(QLatin1Char('>'));
    // The size test comes before path[close + 1] is read, so a path ending in ">" is left whole.
    if (!path.startsWith(QLatin1Char('<')) || close <= 0 || path.size() <= close + 1 ||
        path[close + 1] != QLatin1Char('\\'))
        return;
    // The name is cut out before path is overwritten. For "<a.mpp>\Build" close is 6: the name
    // starts at 8 and the plan is the 5 characters from 1.
    name = path.mid(close + 2);
    path = path.mid(1, close - 1);
}

bool HasLinkName(const QString& path)
{
    QString plan = path, name;
    SplitLinkPath(plan, name);
    return !name.isEmpty();
}

bool IsProjectServerName(const QString& path)
{
    QString plan = path, name;
    SplitLinkPath(plan, name);
    return plan.isEmpty() && !name.isEmpty();
}

bool IsProjectFileName(const QString& path, const QString& name)
{
    if (!name.isEmpty())
        return true;
    if (path.isEmpty())
        return true;
    for (const char* extension : {".mpp", ".mpt", ".mpd", ".xml"})
        if (path.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return true;
    return false;
}

QString FileNameOfPath(const QString& path)
{
    // Without a folder both searches give -1, and the whole path is the file name.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(slash + 1);
}

QString ProjectTitleOfPath(const QString& path)
{
    QString plan = path, name;
    SplitLinkPath(plan, name);
    if (!name.isEmpty())
        return name;
    const QString file = FileNameOfPath(path);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not start an extension, so ".mpp" stays whole instead of giving an
    // empty title.
    return dot > 0 ? file.left(dot) : file;
}
