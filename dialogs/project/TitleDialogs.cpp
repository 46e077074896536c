/*
 * Lets the user edit titles in a two-column grid, in one dialog for fields and one for box
 * borders. The base class owns the grid and the buttons; a derived constructor gathers ids, names
 * and titles and passes them to `Fill`, which must run before rows are read. Reset and Set as
 * Default reach the right set of defaults through the derived class's virtual methods. Edits live
 * in the grid cells alone until `SaveTitles` copies them to the project.
 */
#include "dialogs/project/TitleDialogs.h"

#include "document/DocumentLink.h"
#include "grid/GridCtrl.h"
#include "model/fields/BoxStyles.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldTable.h"
#include "model/fields/FieldTitles.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kTitleNameColumn = 0;
constexpr int kTitleTextColumn = 1;
// The project's own fields are named in blue (the grid's colours are
// blue-green-red, as the system's).
constexpr GridColour kProjectFieldColour = 0xFF0000u;
// DT_NOPREFIX shows an ampersand in a name or title as typed instead of underlining the letter
// after it.
constexpr unsigned kTitleCellFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;

} // namespace

// Leaves the rows to `Fill`, which the derived constructor calls, since only that class knows what
// is titled.
CTitlesDlg::CTitlesDlg(CProjectData& project, const QString& caption, const QString& heading, QWidget* parent)
    : CDataDialog(parent), m_project(project), m_grid(new CGridCtrl(1, 2, 1, 0, this)), m_heading(heading)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto* row = new QHBoxLayout;
    auto* reset = new QPushButton(QStringLiteral("Reset"), this);
    auto* clear = new QPushButton(QStringLiteral("Clear All"), this);
    auto* setDefault = new QPushButton(QStringLiteral("Set as Default"), this);
    for (QPushButton* button : {reset, clear, setDefault}) {
        // Push buttons in a dialog are auto-default in Qt, so without this Enter could press Reset
        // or Clear All instead of OK.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    Bind(ResetButton, reset);
    Bind(ClearButton, clear);
    Bind(DefaultButton, setDefault);
    row->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    row->addWidget(buttons);
    layout->addLayout(row);
    connect(reset, &QPushButton::clicked, this, &CTitlesDlg::OnReset);
    connect(clear, &QPushButton::clicked, this, &CTitlesDlg::OnClearAll);
    connect(setDefault, &QPushButton::clicked, this, &CTitlesDlg::OnSetAsDefault);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTitlesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTitlesDlg::reject);
    Bind(Grid, m_grid);
    resize(460, 420);
}

// The three vectors run in parallel: entry i of each describes one row, so `names` and `titles`
// must be at least as long as `ids`. Three ids make four grid rows, as row 0 holds the headings.
void CTitlesDlg::Fill(const std::vector<int>& ids, const std::vector<QString>& names,
                      const std::vector<QString>& titles)
{
    m_ids = ids;
    m_grid->SetRowCount(static_cast<int>(ids.size()) + 1);
    m_grid->SetColumnCount(2);
    m_grid->SetFixedRowCount(1);
    m_grid->SetFixedColumnCount(0);
    m_grid->SetItemText(0, kTitleNameColumn, m_heading);
    m_grid->SetItemText(0, kTitleTextColumn, QStringLiteral("Title"));
    for (int col = 0; col < 2; ++col)
        m_grid->SetItemFormat(0, col, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        m_grid->SetItemText(row, kTitleNameColumn, names[i]);
        // Adds the read-only bit to the cell's present state, which keeps its other bits.
        m_grid->SetItemState(row, kTitleNameColumn,
                             m_grid->GetItemState(row, kTitleNameColumn) | GridCellReadOnly);
        m_grid->SetItemText(row, kTitleTextColumn, titles[i]);
        m_grid->SetItemFormat(row, kTitleNameColumn, kTitleCellFormat);
        m_grid->SetItemFormat(row, kTitleTextColumn, kTitleCellFormat);
    }
}

// Gives the list row of the first matching id, or -1 when there is none. With the ids 4 and 9, id
// 9 gives 1, which is grid row 2.
int CTitlesDlg::RowOf(int id) const
{
    for (std::size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id)
            return static_cast<int>(i);
    return -1;
}

QString CTitlesDlg::NameAt(int row) const
{
    return m_grid->GetItemText(row + 1, kTitleNameColumn);
}

QString CTitlesDlg::TitleAt(int row) const
{
    return m_grid->GetItemText(row + 1, kTitleTextColumn);
}

void CTitlesDlg::SetTitleAt(int row, const QString& title)
{
    m_grid->SetItemText(row + 1, kTitleTextColumn, title);
}

void CTitlesDlg::OnReset()
{
    // Closes an open cell editor first, so that its text cannot land on top of the default written
    // below.
    m_grid->EndCellEditing();
    for (int row = 0; row < RowCount(); ++row)
        SetTitleAt(row, DefaultTitle(IdAt(row)));
    m_grid->update();
}

void CTitlesDlg::OnClearAll()
{
    m_grid->EndCellEditing();
    for (int row = 0; row < RowCount(); ++row)
        SetTitleAt(row, QString());
    m_grid->update();
}

// Changes the application's defaults at once, without waiting for OK. Clearing them first is what
// makes an empty cell remove a default, as the loop skips empty titles.
void CTitlesDlg::OnSetAsDefault()
{
    m_grid->EndCellEditing();
    ClearDefaults();
    for (int row = 0; row < RowCount(); ++row) {
        const QString title = TitleAt(row);
        if (!title.isEmpty())
            SetDefault(IdAt(row), title);
    }
}

void CTitlesDlg::OnInitDialog()
{
    m_grid->SetEditable(true);
    // The name column is sized first, since the title column gets the width it leaves.
    m_grid->AutoSizeColumn(kTitleNameColumn);
    WidenLastColumn();
    m_grid->setFocus();
    if (RowCount() > 0)
        m_grid->SetFocusCell(1, kTitleTextColumn);
}

void CTitlesDlg::DoDataExchange(CDataExchange& dx)
{
    // A title being typed counts when OK is pressed.
    if (dx.m_bSaveAndValidate)
        m_grid->EndCellEditing();
}

void CTitlesDlg::resizeEvent(QResizeEvent* event)
{
    CDataDialog::resizeEvent(event);
    WidenLastColumn();
}

void CTitlesDlg::TitlesSaved()
{
    // Passes the whole project, so the titles must already be stored in it.
    if (m_project.IsLinked())
        DocumentLink().WriteFieldTitlesToPlan(m_project);
}

// Gives the title column what the name column leaves: a client area 440 wide with a name column of
// 150 leaves 290. When nothing is left, the title column keeps its width.
void CTitlesDlg::WidenLastColumn()
{
    const int width = m_grid->ClientRect().width() - m_grid->GetColumnWidth(kTitleNameColumn);
    if (width > 0)
        m_grid->SetColumnWidth(kTitleTextColumn, width);
}

// --- Field Names --------------------------------------------------------------------------------

CFieldNamesDlg::CFieldNamesDlg(CProjectData& project, QWidget* parent)
    : CTitlesDlg(project, QStringLiteral("Field Names"), QStringLiteral("Field"), parent)
{
    const std::vector<int> fields = ListedFields();
    std::vector<QString> names, titles;
    for (const int field : fields) {
        names.push_back(GetFieldTable().GetFieldNameRef(field));
        titles.push_back(project.FieldTitles().GetTitle(field));
    }
    Fill(fields, names, titles);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i] > FieldRange::Blank)
            GridCtrl().SetItemFgColour(static_cast<int>(i) + 1, kTitleNameColumn, kProjectFieldColour);
}

// Fields without a name are left out too. Ids rise from 0, so those above `Blank`, which the
// constructor colours, end up last.
std::vector<int> CFieldNamesDlg::ListedFields()
{
    std::vector<int> fields;
    for (int field = 0; field < FieldRange::Count; ++field)
        if (IsKnownField(field) && field != FieldRange::Blank && !FieldNameOf(field).isEmpty())
            fields.push_back(field);
    return fields;
}

void CFieldNamesDlg::SaveTitles()
{
    CFieldTitles& titles = m_project.FieldTitles();
    // Emptied first, so that a title the user cleared does not survive the loop, which skips empty
    // cells.
    titles.Clear();
    for (int row = 0; row < RowCount(); ++row) {
        const QString title = TitleAt(row);
        if (!title.isEmpty())
            titles.SetTitle(IdAt(row), title);
    }
    TitlesSaved();
}

QString CFieldNamesDlg::DefaultTitle(int id) const
{
    return GetDefaultFieldTitle(id);
}

void CFieldNamesDlg::ClearDefaults()
{
    ClearDefaultFieldTitles();
}

void CFieldNamesDlg::SetDefault(int id, const QString& title)
{
    SetDefaultFieldTitle(id, title);
}

// --- Border Names -------------------------------------------------------------------------------

CBorderNamesDlg::CBorderNamesDlg(CProjectData& project, QWidget* parent)
    : CTitlesDlg(project, QStringLiteral("Border Names"), QStringLiteral("Border"), parent)
{
    std::vector<int> borders;
    std::vector<QString> names, titles;
    // The border's index serves as its id, so list row n is border n.
    for (int border = 0; border < BoxStyle::kCount; ++border) {
        borders.push_back(border);
        names.push_back(GetFieldTable().GetBoxStyleName(border));
        titles.push_back(project.FieldTitles().GetColumnTitle(border));
    }
    Fill(borders, names, titles);
}

void CBorderNamesDlg::SaveTitles()
{
    CFieldTitles& titles = m_project.FieldTitles();
    // Border titles sit in the same `CFieldTitles` object as field titles but have their own clear
    // and set calls.
    titles.ClearColumnTitles();
    for (int row = 0; row < RowCount(); ++row) {
        const QString title = TitleAt(row);
        if (!title.isEmpty())
            titles.SetColumnTitle(IdAt(row), title);
    }
    TitlesSaved(); // the flag styles' titles are their flags' field titles
}

QString CBorderNamesDlg::DefaultTitle(int id) const
{
    return GetDefaultColumnTitle(id);
}

void CBorderNamesDlg::ClearDefaults()
{
    ClearDefaultColumnTitles();
}

void CBorderNamesDlg::SetDefault(int id, const QString& title)
{
    SetDefaultColumnTitle(id, title);
}
