/*
 * Each class passes a dialog's question straight to a callable supplied by the test and returns
 * its result unchanged.
 */
#pragma once

#include "msproject/link/MSProjectApp.h"
#include "msproject/link/TransferChart.h"
#include "platform/InstalledService.h"

#include <functional>
#include <utility>

// The link's dialogs answered by a test, each in force while it lives.

class CVersionListAnswer : public CVersionListDialog
{
public:
    using Answer = std::function<int(const QStringList& names, int preselected)>;
    explicit CVersionListAnswer(Answer answer) : m_answer(std::move(answer)) {}
    int ChooseVersion(const QStringList& names, int preselected) override
    {
        // An empty callable throws std::bad_function_call here, when the list is asked for, not at
        // construction.
        return m_answer(names, preselected);
    }

private:
    Answer m_answer;
    // Declared after m_answer, so the callable exists before the dialog is installed and outlives
    // the scope.
    CServiceScope<CVersionListDialog> m_installed{SetVersionListDialog, this};
};

class CPlanFileAnswer : public CPlanFileDialog
{
public:
    using Answer = std::function<bool(const SPlanFileRequest& request, QString& path, int& chosenType)>;
    explicit CPlanFileAnswer(Answer answer) : m_answer(std::move(answer)) {}
    bool ChoosePlanFile(const SPlanFileRequest& request, QString& path, int& chosenType) override
    {
        // path and chosenType are the caller's own variables, so whatever the callable writes
        // reaches the caller even when it returns false.
        return m_answer(request, path, chosenType);
    }

private:
    Answer m_answer;
    CServiceScope<CPlanFileDialog> m_installed{SetPlanFileDialog, this};
};
