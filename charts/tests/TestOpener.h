#pragma once

#include "charts/lumtreeview/HyperlinkServices.h"

#include <QString>
#include <QStringList>

// Opens nothing for real: succeeds only for the links it was told exist,
// and remembers what it was asked.
class CTestOpener : public CHyperlinkOpener
{
public:
    bool Open(const QString& link, const QString& folder) override
    {
        asked.append(link);
        lastFolder = folder;
        return openable.contains(link);
    }
    QStringList openable;
    QStringList asked;
    QString lastFolder;
};
