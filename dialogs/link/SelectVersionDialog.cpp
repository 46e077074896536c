/*
 * Shows a list of names and hands back the position of the one picked. Choose wraps a whole run:
 * the preselection is set before exec, data exchange carries it to the list and the current row
 * back, and the selection is read only after the dialog was accepted.
 */
#include "dialogs/link/SelectVersionDialog.h"

#include "platform/DataExchange.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CSelectVersionDlg::CSelectVersionDlg(const QStringList& names, QWidget* parent) : CDataDialog(parent)
{
    setWindowTitle(QStringLiteral("Microsoft Project"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Select &Version:"));
    m_list = new QListWidget;
    m_list->addItems(names);
    label->setBuddy(m_list);
    layout->addWidget(label);
    layout->addWidget(m_list);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSelectVersionDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSelectVersionDlg::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CSelectVersionDlg::accept);
}

void CSelectVersionDlg::DoDataExchange(CDataExchange& dx)
{
    // -1 works in both directions: currentRow() gives it when no row is current, and setting it
    // leaves none current.
    if (dx.m_bSaveAndValidate)
        m_selection = m_list->currentRow();
    else
        m_list->setCurrentRow(m_selection);
}

int CSelectVersionDlg::Choose(const QStringList& names, int preselected, QWidget* parent)
{
    CSelectVersionDlg dialog(names, parent);
    dialog.SetSelection(preselected);
    // An OK with no current row also returns -1, so callers check one value for no choice.
    return dialog.exec() == QDialog::Accepted ? dialog.Selection() : -1;
}
