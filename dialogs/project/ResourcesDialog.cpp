/*
 * Lets the user edit the resource table in a grid that serves as the working copy: the text of a
 * row's ID cell is its number, and that cell's item data is its uid. FillGrid copies the table in
 * when the dialog opens; typing, Insert and Delete then renumber the ID cells, while the uids of
 * deleted rows gather in m_removed. DoDataExchange checks names and initials before the values are
 * taken. After an accepted run ShowResourcesDialog calls SaveResources, which applies the
 * deletions before the rows, and then refreshes the views.
 */
#include "dialogs/project/ResourcesDialog.h"

#include "dialogs/base/GridRowKeys.h"
#include "document/LinkedEdits.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "model/project/ProjectData.h"
#include "model/project/ResourceNameList.h"
#include "platform/DataExchange.h"
#include "platform/InstalledHook.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

CInstalledHook<ResourcesDialogRunner> installedResourcesRunner;

// The ID cell of a row without ID.
const QString kNoIdText = QStringLiteral("    ");
// Blank rows offered below the last resource.
constexpr int kBlankRows = 20;

} // namespace

// Keeps a reference to the project, which must outlive the dialog. The grid starts with a minimal
// size; FillGrid gives it its real rows.
CResourcesDlg::CResourcesDlg(CProjectData& project, QWidget* parent)
    : CDataDialog(parent), m_project(project), m_grid(new CGridCtrl(1, 4, 1, 1, this))
{
    setWindowTitle(QStringLiteral("Resources"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&Resources:"), this);
    label->setBuddy(m_grid);
    layout->addWidget(label);
    layout->addWidget(m_grid, 1);
    auto* row = new QHBoxLayout;
    auto* insert = new QPushButton(QStringLiteral("&Insert"), this);
    auto* remove = new QPushButton(QStringLiteral("&Delete"), this);
    for (QPushButton* button : {insert, remove}) {
        // Push buttons in a QDialog are auto-default, so without this Enter could press Insert or
        // Delete.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    Bind(InsertButton, insert);
    Bind(DeleteButton, remove);
    row->addStretch(1);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    row->addWidget(buttons);
    layout->addLayout(row);
    connect(insert, &QPushButton::clicked, this, &CResourcesDlg::InsertResource);
    connect(remove, &QPushButton::clicked, this, &CResourcesDlg::DeleteResource);
    connect(buttons, &QDialogButtonBox::accepted, this, &CResourcesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CResourcesDlg::reject);
    // From here on the grid reports to OnGridNotify and its events pass through eventFilter; the
    // destructor undoes both.
    m_grid->SetOwner(this, Grid);
    m_grid->installEventFilter(this);
    Bind(Grid, m_grid);
    resize(560, 420);
}

// The grid is a child widget and is destroyed by the base class after this destructor has run.
// Detaching it first keeps late events and notifications from reaching an object that is already
// partly gone.
CResourcesDlg::~CResourcesDlg()
{
    m_grid->removeEventFilter(this);
    m_grid->SetOwner(nullptr, Grid);
}

void CResourcesDlg::SetRow(int row, const SRow& values)
{
    // The group is the last column, so a row that is valid there has all four cells.
    if (!m_grid->IsValid(row, GroupColumn))
        return;
    m_grid->SetItemText(row, IdColumn, values.id > 0 ? QString::number(values.id) : kNoIdText);
    // The uid travels with the ID cell, so it stays with its resource when rows are inserted or
    // deleted above and the number changes.
    m_grid->SetItemData(row, IdColumn, values.uid);
    m_grid->SetItemText(row, NameColumn, values.name);
    m_grid->SetItemText(row, InitialsColumn, values.initials);
    m_grid->SetItemText(row, GroupColumn, values.group);
    const unsigned format = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER;
    m_grid->SetItemFormat(row, IdColumn, format | DT_CENTER);
    for (const int col : {int(NameColumn), int(InitialsColumn), int(GroupColumn)})
        m_grid->SetItemFormat(row, col, format | DT_LEFT);
}

// Reads a row back from its cells. An invalid row gives the default SRow, and the blanks of
// kNoIdText trim to an empty text that converts to 0, so both come back with id 0 and uid 0.
CResourcesDlg::SRow CResourcesDlg::GetRow(int row)
{
    SRow values;
    if (!m_grid->IsValid(row, GroupColumn))
        return values;
    values.id = m_grid->GetItemText(row, IdColumn).trimmed().toInt();
    values.uid = int(m_grid->GetItemData(row, IdColumn));
    values.name = m_grid->GetItemText(row, NameColumn);
    values.initials = m_grid->GetItemText(row, InitialsColumn);
    values.group = m_grid->GetItemText(row, GroupColumn);
    return values;
}

void CResourcesDlg::FillGrid()
{
    const CResourceTable& table = m_project.Resources();
    // With IDs 1, 2 and 5 an unlinked project gives five rows, 3 and 4 having a number but uid 0;
    // a linked one gives three. The 20 blank rows follow, or 19 when the table is empty.
    const int maxId = table.GetMaxID(); // -1 for an empty table
    std::vector<SRow> rows;
    for (int id = 1; id <= maxId; ++id) {
        const int index = table.FindByID(id);
        if (index >= 0) {
            const CResourceTable::SResource& resource = table.At(index);
            rows.push_back({id, resource.uid, resource.name, resource.initials, resource.group});
        } else if (!m_project.IsLinked()) {
            rows.push_back({id, 0, {}, {}, {}}); // a plan numbers its resources itself: no gaps there
        }
    }
    // The blank rows for new resources, as many as the grid is given.
    rows.resize(rows.size() + kBlankRows - (maxId < 0 ? 1 : 0));
    // One more than the resource rows, for the heading in row 0. Grid row r therefore shows rows[r
    // - 1].
    m_grid->SetRowCount(static_cast<int>(rows.size()) + 1);
    m_grid->SetColumnCount(4);
    m_grid->SetFixedRowCount(1);
    m_grid->SetFixedColumnCount(1);
    m_grid->GetDefaultCell(false, false)->SetBackClr(kBackground);
    const QString headings[] = {QString(), QStringLiteral("Resource Name"), QStringLiteral("Initials"),
                                QStringLiteral("Group")};
    for (int col = 0; col < 4; ++col) {
        m_grid->SetItemText(0, col, headings[col]);
        m_grid->SetItemFormat(0, col, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    for (int row = 1; row < m_grid->GetRowCount(); ++row)
        SetRow(row, rows[static_cast<std::size_t>(row - 1)]);
}

void CResourcesDlg::OnInitDialog()
{
    FillGrid();
    m_grid->SetEditable(true);
    m_grid->AutoSizeColumns();
    // What is left of the width goes to the texts: two shares to the
    // names, one to the initials, the rest to the groups.
    const int left = m_grid->ClientRect().width() - int(m_grid->GetVirtualWidth());
    if (left > 0) {
        // The groups also take the remainder of the division: 103 spare pixels give a share of 20,
        // so names grow by 40, initials by 20 and groups by 43.
        const int share = left / 5;
        m_grid->SetColumnWidth(NameColumn, m_grid->GetColumnWidth(NameColumn) + 2 * share);
        m_grid->SetColumnWidth(InitialsColumn, m_grid->GetColumnWidth(InitialsColumn) + share);
        m_grid->SetColumnWidth(GroupColumn, m_grid->GetColumnWidth(GroupColumn) + left - 3 * share);
    }
    m_grid->setFocus();
    // Row 1 exists even for an empty table, because the blank rows are there.
    m_grid->SetFocusCell(1, NameColumn);
}

long CResourcesDlg::OnGridNotify(CGridCtrl&, int code, int row, int col)
{
    if (code == GridNotifyEndLabelEdit)
        OnEndEdit(row, col);
    return 0;
}

// Numbers a row that was edited while it had no ID, then proposes initials for a new name.
void CResourcesDlg::OnEndEdit(int row, int col)
{
    if (row < 1 || !m_grid->IsValid(row, col))
        return;
    if (GetRow(row).id == 0) {
        // The blank rows up to this one get the next numbers.
        int above = row - 1;
        // Looks for the nearest numbered row above, and counting goes on from its ID. If row 3 is
        // the last numbered one and has ID 5, an edit in row 6 gives rows 4, 5 and 6 the IDs 6, 7
        // and 8. Without a numbered row above, counting starts at 1.
        while (above >= 1 && GetRow(above).id <= 0)
            --above;
        int next = above >= 1 ? GetRow(above).id : 0;
        for (int r = above + 1; r <= row; ++r)
            m_grid->SetItemText(r, IdColumn, QString::number(++next));
        m_grid->update();
    }
    const SRow values = GetRow(row);
    // Initials are derived just for rows that do not come from the table, and just while they are
    // empty, so initials the user typed and those of stored resources are kept.
    if (values.uid == 0 && col == NameColumn && values.initials.isEmpty())
        m_grid->SetItemText(row, InitialsColumn, ParseResourceName(values.name));
}

// Puts an empty row at the focus and gives it the ID found there; the numbered rows from the old
// one down move up by one. Inserting at ID 2 of 1, 2, 3 makes the new row 2 and the old ones 3 and
// 4. On a blank row the new row has no ID either.
void CResourcesDlg::InsertResource()
{
    const CellId focus = m_grid->GetFocusCell();
    if (!m_grid->IsValid(focus) || focus.row < 1)
        return;
    // Read before InsertRow, since afterwards focus.row is the place of the new row.
    const int height = m_grid->GetRowHeight(focus.row);
    const int id = GetRow(focus.row).id;
    const int row = m_grid->InsertRow(QString(), focus.row);
    m_grid->SetRowHeight(row, height);
    SetRow(row, {id, 0, {}, {}, {}});
    for (int r = row + 1; r < m_grid->GetRowCount(); ++r)
        if (const int below = GetRow(r).id; below > 0)
            m_grid->SetItemText(r, IdColumn, QString::number(below + 1));
    m_grid->SetFocusCell(row, NameColumn);
    m_grid->EnsureVisible(row, NameColumn);
}

void CResourcesDlg::DeleteResource()
{
    const CellId focus = m_grid->GetFocusCell();
    if (!m_grid->IsValid(focus) || focus.row < 1)
        return;
    const SRow removed = GetRow(focus.row);
    // Blank rows have nothing to delete and stay as room for new resources.
    if (removed.id <= 0)
        return;
    // A row with uid 0 was added here or fills a gap, so the table has nothing to remove for it.
    if (removed.uid != 0)
        m_removed.push_back(removed.uid);
    m_grid->DeleteRow(focus.row);
    // The row that followed the deleted one now stands at focus.row, so renumbering starts there
    // and not one below.
    for (int r = focus.row; r < m_grid->GetRowCount(); ++r)
        if (const int below = GetRow(r).id; below > 0)
            m_grid->SetItemText(r, IdColumn, QString::number(below - 1));
    // The focus stays on a row that exists: the one now in that place, or
    // the last when the last was deleted.
    const int rows = m_grid->GetRowCount();
    if (rows > 1)
        m_grid->SetFocusCell(std::min(focus.row, rows - 1), NameColumn);
    else
        m_grid->SetFocusCell(-1, -1);
    m_grid->update();
}

// Refuses the list separator in names and initials; groups are not checked. The first offending
// row gets the focus and ends the check, and within a row the name is looked at before the
// initials.
void CResourcesDlg::DoDataExchange(CDataExchange& dx)
{
    if (!dx.m_bSaveAndValidate)
        return;
    // Closes an open cell editor before the rows are read, so that the check sees its text.
    m_grid->EndCellEditing();
    const QChar separator = m_project.GetListSeparator();
    for (int row = 1; row < m_grid->GetRowCount(); ++row) {
        const SRow values = GetRow(row);
        const int col = values.name.contains(separator)       ? int(NameColumn)
                        : values.initials.contains(separator) ? int(InitialsColumn)
                                                              : -1;
        if (col < 0)
            continue;
        m_grid->SetFocusCell(row, col);
        m_grid->EnsureVisible(row, col);
        AfxMessageBox(
            QStringLiteral("Invalid value.\n\nYou cannot include list separator characters in Resource "
                           "Names or Resource Initials."),
            MB::OK | MB::ICONWARNING);
        dx.Fail(Grid);
        return;
    }
}

void CResourcesDlg::SaveResources()
{
    // A linked plan takes the deletions and changes first.
    const bool linked = m_project.IsLinked();
    // Deletions come before the rows because the IDs in the grid already count without the deleted
    // resources. With 1 Ann, 2 Bob and 5 Eve, deleting Bob leaves Eve to be written as 4.
    if (linked)
        LinkedEdits().DeleteResources(m_project, m_removed);
    else
        m_project.DeleteResources(m_removed);
    for (int row = 1; row < m_grid->GetRowCount(); ++row) {
        const SRow values = GetRow(row);
        if (values.id <= 0)
            continue;
        // A numbered row the user left empty adds nothing.
        if (linked)
            LinkedEdits().SetResource(m_project, values.id, values.uid, values.name, values.initials,
                                      values.group);
        else
            m_project.SetResource(values.id, values.uid, values.name, values.initials, values.group);
    }
}

bool CResourcesDlg::eventFilter(QObject* watched, QEvent* event)
{
    // A key that HandleGridRowKeys takes stops here and does not reach the grid; other events go
    // on to the base class.
    if (watched == m_grid && HandleGridRowKeys(
                                 *m_grid, event, [this] { DeleteResource(); }, [this] { InsertResource(); }))
        return true;
    return CDataDialog::eventFilter(watched, event);
}

ResourcesDialogRunner* SetResourcesDialogRunner(ResourcesDialogRunner* runner)
{
    return installedResourcesRunner.Install(runner);
}

bool ShowResourcesDialog(CProjectDocument& document)
{
    CResourcesDlg dialog(document.GetProject(), QApplication::activeWindow());
    if (installedResourcesRunner.Call(&QDialog::exec, dialog) != QDialog::Accepted)
        return false;
    // The project must hold the new resources before the views are told to update.
    dialog.SaveResources();
    CViewUpdateHint record(Hint::ResourcesChanged);
    document.UpdateAllViews(nullptr, Hint::ResourcesChanged, &record);
    document.SetModifiedFlag(true);
    return true;
}
