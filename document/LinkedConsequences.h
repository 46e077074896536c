#pragma once

#include "document/TaskFieldChange.h"
#include "model/project/TaskKey.h"

#include <QStringList>

#include <vector>

class CMpxValueTexts;
class CProjectData;
class CProjectDocument;

// A linked chart's edit has consequences its plan works out and the chart
// takes only with its next fetch: a Start typed as "3/4/26" holds the task
// there by a "Start No Earlier Than" constraint on that date. Typing the
// old Start back on Undo would hold the task at its old start by the same
// kind of constraint, where it had none. So the values of the fields the
// plan sets from the edited ones are kept before the first Do, in texts
// that read back exactly, and Undo gives them back to the chart and the
// plan once the edited fields have their old values. Redo needs nothing
// more: the plan works the consequences out again.
class CLinkedConsequences
{
public:
    // Before the first Do: the task's values of the fields the plan sets
    // from the edited ones.
    void KeepBefore(const CProjectData& project, CTaskKey key, const std::vector<int>& edited);
    // After the edited fields are typed back: the kept values to chart and
    // plan.
    void Restore(CProjectDocument& document) const;

private:
    CTaskKey m_key;
    std::vector<int> m_fields;
    QStringList m_texts;
};

// Fields another command changes in its own step (a moved box takes its
// new group's or time band's value), undone in a linked chart as a field
// edit is: the old texts read back to exactly the stored values, and the
// values the plan set from the changed fields are given back after them.
class CLinkedChangesUndo
{
public:
    // On the first Do in a linked chart: the changes' old texts made exact
    // and each changed task's consequences kept; later calls change nothing.
    void KeepBefore(const CProjectData& project, std::vector<STaskFieldChange>& changes);
    // After the changes' old texts are typed back: the kept consequences to
    // chart and plan.
    void Restore(CProjectDocument& document) const;

private:
    bool m_kept = false;
    std::vector<CLinkedConsequences> m_consequences;
};

// A task field's text that reads back to exactly its stored value: dates
// with their century and minutes, numbers and money with every decimal,
// durations with every minute.
QString ExactFieldText(const CProjectData& project, const CMpxValueTexts& exact, int row, int field);
// The old text Undo types back into row's field: the shown one, or where
// the field shows less than it stores (and row holds a task) the exact one.
QString ExactOldText(const CProjectData& project, const CMpxValueTexts& exact, int row, int field,
                     const QString& shown);
