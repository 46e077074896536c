#pragma once

#include "dialogs/print/PageLayoutEditors.h"
#include "platform/InstalledService.h"

#include <functional>
#include <utility>

class CBorderStyle;
class CGridStyle;
class CPrintStyle;

// The page layout dialogs' editors answered by a test: each answer edits
// what it is given and says whether it was confirmed. Each is in force
// while it lives.

class CPageLayoutAnswer : public CPageLayoutEditor
{
public:
    explicit CPageLayoutAnswer(std::function<bool(CPrintStyle&)> answer) : m_answer(std::move(answer)) {}
    bool EditLayout(CPrintStyle& layout, CProjectDocument*) override { return m_answer(layout); }

private:
    std::function<bool(CPrintStyle&)> m_answer;
    CServiceScope<CPageLayoutEditor> m_installed{SetPageLayoutEditor, this};
};

class CBlockCellsAnswer : public CBlockCellEditor
{
public:
    explicit CBlockCellsAnswer(std::function<bool(CGridStyle&)> answer) : m_answer(std::move(answer)) {}
    bool EditCells(CGridStyle& grid, QWidget*) override { return m_answer(grid); }

private:
    std::function<bool(CGridStyle&)> m_answer;
    CServiceScope<CBlockCellEditor> m_installed{SetBlockCellEditor, this};
};

class CLayoutBorderAnswer : public CLayoutBorderEditor
{
public:
    using Answer = std::function<bool(CBorderStyle& border, const CBorderStyle& defaults)>;
    explicit CLayoutBorderAnswer(Answer answer) : m_answer(std::move(answer)) {}
    bool EditBorder(CBorderStyle& border, const CBorderStyle& defaults, QWidget*) override
    {
        return m_answer(border, defaults);
    }

private:
    Answer m_answer;
    CServiceScope<CLayoutBorderEditor> m_installed{SetLayoutBorderEditor, this};
};
