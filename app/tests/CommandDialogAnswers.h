#pragma once

#include "dialogs/commands/CommandDialogs.h"
#include "platform/InstalledService.h"

#include <QDialog>

#include <functional>

// The program's command dialogs answered by a test, in force while the
// object lives: the next dialog of a kind is shown and answered by act,
// which presses OK or Cancel (one of another kind is cancelled unseen);
// count tells how many dialogs of the kind were shown.
class CommandDialogAnswers
{
protected:
    template <class Dialog> void Answer(std::function<void(Dialog&)> act)
    {
        m_runner = [this, act](CDataDialog& shown) {
            auto* dialog = dynamic_cast<Dialog*>(&shown);
            if (dialog == nullptr)
                return int(QDialog::Rejected);
            ++count;
            dialog->show();
            act(*dialog);
            const int result = dialog->isVisible() ? int(QDialog::Rejected) : dialog->result();
            dialog->hide();
            return result;
        };
    }

    int count = 0;

private:
    CommandDialogRunner m_runner;
    CServiceScope<CommandDialogRunner> m_running{SetCommandDialogRunner, &m_runner};
};
