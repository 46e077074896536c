#pragma once

#include "document/Action.h"
#include "document/BoxOffsetAxis.h"
#include "document/TaskActions.h"
#include "model/project/TaskKey.h"
#include "styles/NetworkViewStyle.h"
#include "styles/SnapshotKey.h"

#include <QString>

#include <climits>

#include <vector>

class CProjectDocument;
class CViewStyle;

// The actions that change one view's style beyond its formats (those are
// CFormatStyleAction's): whole states kept as snapshots, a box's position
// offset, and the network chart's layout grid. Each names its view, so that
// it outlives the style object: after the view is deleted, Undo and Redo
// change nothing.

// Makes the named view the document's current one. True when that switched
// views (the views then show the whole view, Hint::ShowCurrentView); else
// the views are told a change follows (Hint::BeforeChange).
bool MakeViewCurrent(CProjectDocument& document, const QString& viewName);

// A chart command that changes a view's style wholesale ("Summary Align",
// "Copy Box Format", ...). The command stores the style's state before the
// change as a snapshot under GetSnapshotKey() and the state after it under
// its After(); Undo and Redo load them. The first list of keys leaves the
// style's current buffer first, the second goes to the views with the
// update. Created already done, the first Do changes nothing.
class CTaskListAction : public CAction
{
public:
    CTaskListAction(QString viewName, std::vector<CTaskKey> refreshKeys, std::vector<CTaskKey> hintKeys,
                    QString description, bool alreadyDone)
        : m_viewName(std::move(viewName)), m_refreshKeys(std::move(refreshKeys)),
          m_hintKeys(std::move(hintKeys)), m_description(std::move(description)), m_alreadyDone(alreadyDone)
    {
    }
    void Do(CProjectDocument& document) override;
    void Undo(CProjectDocument& document) override { Apply(document, m_key); }
    QString GetDescription() const override { return m_description; }
    void Discard(CProjectDocument& document) override;
    CSnapshotKey GetSnapshotKey() const { return m_key; }

private:
    void Apply(CProjectDocument& document, CSnapshotKey key);

    QString m_viewName;
    std::vector<CTaskKey> m_refreshKeys;
    std::vector<CTaskKey> m_hintKeys;
    QString m_description;
    bool m_alreadyDone;
    CSnapshotKey m_key = CSnapshotKey::Allocate();
};

// "Position Box": a box's offset along one axis, never below 0.
class CPositionBoxAction : public CAction
{
public:
    CPositionBoxAction(QString viewName, CTaskKey key, BoxOffsetAxis axis, int oldOffset, int newOffset);
    void Do(CProjectDocument& document) override { Apply(document, m_newOffset); }
    void Undo(CProjectDocument& document) override { Apply(document, m_oldOffset); }
    QString GetDescription() const override { return QStringLiteral("Position Box"); }

private:
    void Apply(CProjectDocument& document, int offset);

    QString m_viewName;
    CTaskKey m_key;
    BoxOffsetAxis m_axis;
    int m_oldOffset;
    int m_newOffset;
};

// --- The network chart's layout grid ------------------------------------------------

// Rows or columns of one group and band of a network chart: count of them
// at a row (or column) index; a count of 0 or less is none. Rows run
// through every time band of their group and columns through every group
// of their band, so the chart's Insert Row names its group with kAny for
// the band (Insert Column the other way round); a move opens lines in the
// one group and band it drops into.
struct SGridLines
{
    static constexpr int kAny = INT_MIN;
    int group = 0;
    int band = 0;
    int at = 0;
    int count = -1;
};

// Moves the boxes at and after the lines of their group and band (either
// kAny: of every one) by count rows (or columns); a negative count closes
// lines, and a box inside closed lines stays at their first one.
void ShiftGridLines(CNetworkViewStyle& style, const SGridLines& lines, int count, bool rows);

// A cell of a network chart's layout grid: row 3, column 5 of group 2 in
// time band 0.
struct SNetworkCell
{
    int group = 0;
    int band = 0;
    int row = 0;
    int column = 0;
    bool operator==(const SNetworkCell&) const = default;
};

// Base of the actions on a network view's layout grid: the view found by
// name, the lock flag and the lines opened or closed.
class CNetworkGridAction : public CAction
{
protected:
    explicit CNetworkGridAction(QString viewName) : m_viewName(std::move(viewName)) {}
    // The network view style, or null when the view is gone or another kind.
    CNetworkViewStyle* Style(CProjectDocument& document) const;
    // Hint::NetworkLayout with a first key and the keys.
    static void LayoutChanged(CProjectDocument& document, const std::vector<CTaskKey>& keys = {});

    QString m_viewName;
};

// Opening (insert) or closing (delete) rows and columns of the grid.
class CInsertRowColumnAction : public CNetworkGridAction
{
public:
    CInsertRowColumnAction(QString viewName, bool savedLock, SGridLines rows, SGridLines columns,
                           bool insert = true)
        : CNetworkGridAction(std::move(viewName)), m_savedLock(savedLock), m_rows(rows), m_columns(columns),
          m_insert(insert)
    {
    }
    void Do(CProjectDocument& document) override { Change(document, m_insert); }
    void Undo(CProjectDocument& document) override { Change(document, !m_insert); }
    QString GetDescription() const override;

private:
    void Change(CProjectDocument& document, bool insert);

    bool m_savedLock;
    SGridLines m_rows;
    SGridLines m_columns;
    bool m_insert;
};

class CDeleteRowColumnAction : public CInsertRowColumnAction
{
public:
    CDeleteRowColumnAction(QString viewName, bool savedLock, SGridLines rows, SGridLines columns)
        : CInsertRowColumnAction(std::move(viewName), savedLock, rows, columns, false)
    {
    }
};

// "Insert Task" at a cell of a network chart: the task as "Insert Task"
// makes it, the rows and columns opened for it (count -1: none), and its box
// placed in the cell, where it stays: the positions are locked as an opened
// row locks them. Undo gives the lock flag it had (savedLock).
class CInsertTaskAction : public CInsertTaskSimpleAction
{
public:
    using SCell = SNetworkCell;
    CInsertTaskAction(QString viewName, CTaskKey currentKey, InsertRelation relation, CTaskKey predecessor,
                      std::vector<int> fields, QStringList texts, SCell cell, SGridLines rows,
                      SGridLines columns, bool savedLock = false)
        : CInsertTaskSimpleAction(currentKey, relation, predecessor), m_viewName(std::move(viewName)),
          m_cell(cell), m_rows(rows), m_columns(columns), m_savedLock(savedLock)
    {
        m_fields = std::move(fields);
        m_texts = std::move(texts);
    }

protected:
    void PlaceNewTask(CProjectDocument& document, bool done) override;

private:
    QString m_viewName;
    SCell m_cell;
    SGridLines m_rows;
    SGridLines m_columns;
    bool m_savedLock;
};

// "Layout Tasks": the boxes of the keys to new rows and columns and back.
class CLayoutTasksAction : public CNetworkGridAction
{
public:
    struct SCell
    {
        int row = -1;
        int column = -1;
    };
    CLayoutTasksAction(QString viewName, bool alreadyDone, std::vector<CTaskKey> keys,
                       std::vector<SCell> newCells, std::vector<SCell> oldCells)
        : CNetworkGridAction(std::move(viewName)), m_alreadyDone(alreadyDone), m_keys(std::move(keys)),
          m_newCells(std::move(newCells)), m_oldCells(std::move(oldCells))
    {
    }
    void Do(CProjectDocument& document) override;
    void Undo(CProjectDocument& document) override { Place(document, m_oldCells); }
    QString GetDescription() const override { return QStringLiteral("Layout Tasks"); }

private:
    void Place(CProjectDocument& document, const std::vector<SCell>& cells);

    bool m_alreadyDone;
    std::vector<CTaskKey> m_keys;
    std::vector<SCell> m_newCells;
    std::vector<SCell> m_oldCells;
};

// "Lock Box Positions": only the flag; the views are not updated.
class CLockBoxPositionsAction : public CNetworkGridAction
{
public:
    explicit CLockBoxPositionsAction(QString viewName) : CNetworkGridAction(std::move(viewName)) {}
    void Do(CProjectDocument& document) override;
    void Undo(CProjectDocument& document) override;
    QString GetDescription() const override { return QStringLiteral("Lock Box Positions"); }
};

// "Unlock Box Positions": Undo locks again at the positions saved.
class CUnlockBoxPositionsAction : public CNetworkGridAction
{
public:
    CUnlockBoxPositionsAction(QString viewName, std::vector<SSavedPosition> positions)
        : CNetworkGridAction(std::move(viewName)), m_positions(std::move(positions))
    {
    }
    void Do(CProjectDocument& document) override;
    void Undo(CProjectDocument& document) override;
    QString GetDescription() const override { return QStringLiteral("Unlock Box Positions"); }

private:
    std::vector<SSavedPosition> m_positions;
};
