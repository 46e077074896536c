#pragma once

#include "model/ResourceAssignmentTexts.h"

#include <QString>
#include <QStringList>

#include <map>

// Two resources for tests of the texts that go through the resource table:
// unique id 1 "Ann" (initials "AN", group "Crew") and 3 "Bob" ("BB",
// "Crew"). Stored texts are unique ids joined by ";" here; display texts
// are joined by ", ".
class CFakeResourceTable : public CResourceAssignmentTexts
{
public:
    QString FormatAssignmentText(const QString& stored, const CNumberFormat&, int mode) const override
    {
        QStringList parts;
        for (const QString& id : stored.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const auto it = kResources.find(id);
            if (it != kResources.end() && mode >= 0 && mode < 3)
                parts << it->second[mode];
        }
        return parts.join(QStringLiteral(", "));
    }

    bool ParseAssignmentText(const QString& names, const QString&, QString& stored) override
    {
        QStringList ids;
        for (const QString& name : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool found = false;
            for (const auto& [id, words] : kResources)
                if (words[0] == name.trimmed()) {
                    ids << id;
                    found = true;
                }
            if (!found)
                return false;
        }
        stored = ids.join(QLatin1Char(';'));
        return true;
    }

private:
    inline static const std::map<QString, QStringList> kResources = {
        {QStringLiteral("1"), {QStringLiteral("Ann"), QStringLiteral("AN"), QStringLiteral("Crew")}},
        {QStringLiteral("3"), {QStringLiteral("Bob"), QStringLiteral("BB"), QStringLiteral("Crew")}},
    };
};
