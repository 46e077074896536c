#pragma once

#include "dialogs/base/DataExchanger.h"

#include <QDialog>

// A modal dialog that loads its record into its controls when it is first
// shown and stores it back on OK. A refused value keeps it open with the
// focus on the offending control; Cancel stores nothing.
class CDataDialog : public QDialog, public CDataExchanger
{
public:
    explicit CDataDialog(QWidget* parent = nullptr);

    // OK: stores the controls, then `OnOK`; the dialog closes only when both agree.
    void accept() override;

protected:
    // Runs once, when the dialog is first shown: loads the controls.
    virtual void OnInitDialog();
    // After a successful store on OK; false keeps the dialog open.
    virtual bool OnOK() { return true; }

    void showEvent(QShowEvent* event) override;

private:
    bool m_initialised = false;
};
