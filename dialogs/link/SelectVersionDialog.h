#pragma once

#include "dialogs/base/DataDialog.h"

#include <QStringList>

class QListWidget;

// "Microsoft Project": picks one of several Microsoft Project versions by
// display name. The caller fills the names; the selection is the list's
// index (-1 when none).
class CSelectVersionDlg : public CDataDialog
{
public:
    explicit CSelectVersionDlg(const QStringList& names, QWidget* parent = nullptr);

    int Selection() const { return m_selection; }
    void SetSelection(int index) { m_selection = index; }
    QListWidget* List() const { return m_list; }

    // Runs the dialog: the chosen position, or -1 when cancelled.
    static int Choose(const QStringList& names, int preselected, QWidget* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    QListWidget* m_list = nullptr;
    int m_selection = -1;
};
