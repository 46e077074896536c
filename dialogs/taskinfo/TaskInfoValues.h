#pragma once

#include "platform/Currency.h"
#include "platform/OleDateTime.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The values of one task that the Task Information sheet's own pages edit,
// as typed values: the sheet keeps them as they were when it opened, and
// each page edits a copy. Dates are null when the task has none; durations
// and work are packed (amount in minutes, unit, elapsed and estimated
// bits).
struct STaskInfoValues
{
    static constexpr int kFlagCount = 20;

    QString name;
    QString vok;
    QString resources; // the stored assignment text ("TaskResourceInfo")
    int percent = 0;
    COleCurrency cost;
    int duration = 0;
    int work = 0;
    COleDateTime start;
    COleDateTime finish;
    COleDateTime constraintDate;
    int constraintType = 0;
    std::array<bool, kFlagCount> flags{};
    // Displayed text, full path, document path and bookmark.
    QString hyperlink;
    QString href;
    QString address;
    QString subAddress;
};

// Flag1-Flag20 in the order of the Flags page.
int TaskInfoFlagField(int index);
// The index 0-19 of a flag field; -1 for any other field.
int TaskInfoFlagIndex(int field);

// What a Task Information sheet closed with OK changes: three parallel
// lists of field numbers, new texts and old texts, in the order they are
// to be applied.
struct SFieldChangeRecord
{
    std::vector<int> fields;
    QStringList newTexts;
    QStringList oldTexts;

    void Add(int field, const QString& newText, const QString& oldText)
    {
        fields.push_back(field);
        newTexts.append(newText);
        oldTexts.append(oldText);
    }
    bool IsEmpty() const { return fields.empty(); }
};

// A full path is the document path followed by "#" and the bookmark when
// there is one. Splitting takes the part before the first "#" as the
// document path, except that a "#" in the first position separates
// nothing.
QString JoinHyperlinkPath(const QString& address, const QString& subAddress);
void SplitHyperlinkPath(const QString& href, QString& address, QString& subAddress);
