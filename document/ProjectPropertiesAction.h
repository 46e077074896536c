#pragma once

#include "document/Action.h"
#include "platform/OleDateTime.h"

#include <QString>

#include <array>

class CProjectData;
class CProjectDocument;

// What the project properties sheet edits: the project's name, the texts of
// its summary page and the schedule settings of its schedule page.
struct SProjectProperties
{
    // "Title", "Subject", "Author", "Manager", "Company", "Keywords",
    // "Comments", in this order.
    static const std::array<int, 7> kSummaryFields;

    QString name;
    std::array<QString, 7> texts;
    // The schedule page.
    COleDateTime start;
    COleDateTime finish;
    bool scheduleFromStart = true;
    float hoursPerDay = 8;
    float hoursPerWeek = 40;
    float daysPerMonth = 20;
    COleDateTime defaultStartTime;
    COleDateTime defaultFinishTime;
    int durationUnit = 0;
    int workUnit = 0;
    // The project's money display: symbol, decimals and where the symbol
    // stands (positive order 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $").
    QString currencySymbol;
    int currencyDigits = 2;
    int currencyPlacement = 0;
    // What a missing date shows, and the calculation settings.
    QString notAvailableText;
    bool calculateCostProgress = false;
    bool multipleCriticalPaths = false;
    int criticalSlack = 0; // packed duration

    // The project's values now.
    static SProjectProperties Of(const CProjectData& project);
    bool SameSchedule(const SProjectProperties& other) const;
    // Whether the shown form differs: the name and summary texts, and
    // unless summaryOnly also every schedule and display setting.
    bool Differs(const SProjectProperties& other, bool summaryOnly) const;
};

// "Project Information": the properties after and before the sheet; with
// summaryOnly only the name and the summary texts change. A changed
// schedule setting schedules the project anew; a changed name renames the
// top task, which carries the project's title.
class CProjectPropertiesAction : public CAction
{
public:
    CProjectPropertiesAction(SProjectProperties after, SProjectProperties before, bool summaryOnly)
        : m_after(std::move(after)), m_before(std::move(before)), m_summaryOnly(summaryOnly)
    {
    }
    void Do(CProjectDocument& document) override { Apply(document, m_after); }
    void Undo(CProjectDocument& document) override { Apply(document, m_before); }
    QString GetDescription() const override { return QStringLiteral("Project Information"); }

private:
    void Apply(CProjectDocument& document, const SProjectProperties& properties);

    SProjectProperties m_after;
    SProjectProperties m_before;
    bool m_summaryOnly;
};
