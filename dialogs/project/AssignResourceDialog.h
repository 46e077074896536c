#pragma once

#include "dialogs/base/DataDialog.h"

#include <QStringList>

#include <functional>

class QListWidget;

// "Assign Resource": ticks the project's resources in a task's resource
// list. Unticking a listed resource takes it out, ticking one appends it;
// anything else in the list (a name that is no resource, units in brackets)
// stays as it was: with "Ann[50%], Dock crew" and Bob ticked the text
// becomes "Ann[50%],Dock crew,Bob".
class CAssignResourceDlg : public CDataDialog
{
public:
    enum : int { List = 1038 };

    CAssignResourceDlg(const QStringList& resources, const QString& text, QChar separator,
                       QWidget* parent = nullptr);

    QListWidget* ListWidget() const { return m_list; }
    const QString& Text() const { return m_text; }

    // The text with the resources ticked (checked[i] for resources[i]).
    static QString Assign(const QStringList& resources, const std::vector<bool>& checked, const QString& text,
                          QChar separator);

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    QStringList m_resources;
    QString m_text;
    QChar m_separator;
    QListWidget* m_list; // owned by the dialog
};

// The General page's "Resources >>" answered by the dialog: runs it on the
// names and text, true with the text changed after OK.
bool RunAssignResourceDialog(const QStringList& resources, QString& text, QChar separator, QWidget* parent);
// Runs a prepared dialog (QDialog::Accepted or Rejected); tests fill it in.
using AssignResourceRunner = std::function<int(CAssignResourceDlg&)>;
[[nodiscard]] AssignResourceRunner* SetAssignResourceRunner(AssignResourceRunner* runner);
