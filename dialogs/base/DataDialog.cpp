/*
 * Loads the controls once, on the first show or OK, and closes on OK only after a successful
 * store.
 */
#include "dialogs/base/DataDialog.h"

CDataDialog::CDataDialog(QWidget* parent) : QDialog(parent) {}

void CDataDialog::accept()
{
    // OK on a dialog never shown loads first; otherwise its unfilled controls would overwrite the
    // record.
    if (!m_initialised)
        OnInitDialog();
    m_initialised = true;
    if (StoreData() && OnOK())
        QDialog::accept();
}

void CDataDialog::OnInitDialog()
{
    LoadData();
}

void CDataDialog::showEvent(QShowEvent* event)
{
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}
