/*
 * Writes pairs of unique id and packed work as one string and reads them back into a hash.
 */
#include "model/exchange/AssignmentWork.h"

#include "model/project/ResourceTable.h"

#include <QStringList>

namespace {

const QChar kWorkAfterUid = QLatin1Char('=');

} // namespace

QString FormatAssignmentWork(const std::vector<std::pair<int, int>>& uidsAndWork)
{
    QStringList entries;
    for (const auto& [uid, work] : uidsAndWork)
        entries << QString::number(uid) + kWorkAfterUid + QString::number(work);
    return entries.join(AssignmentSeparator());
}

QHash<int, int> ParseAssignmentWork(const QString& text)
{
    QHash<int, int> works;
    for (const QString& entry : text.split(AssignmentSeparator(), Qt::SkipEmptyParts)) {
        const qsizetype at = entry.indexOf(kWorkAfterUid);
        bool uidRead = false, workRead = false;
        const int uid = entry.left(at).toInt(&uidRead);
        const int work = entry.mid(at + 1).toInt(&workRead);
        // Without a '=' at is -1, and left and mid both give the whole entry: "7" would read as id
        // 7 with work 7. A repeated id keeps its last work.
        if (at > 0 && uidRead && workRead)
            works.insert(uid, work);
    }
    return works;
}
