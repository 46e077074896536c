/*
 * Asks how to go on when the plan file linked to a chart is missing, and carries out the part of
 * the answer that needs the user. The caller sets the names, the document and the starting path
 * before the dialog runs, and reads the choice and the new path afterwards. Data exchange moves
 * m_choice to and from the radio buttons, and OnOK works from m_choice, so the buttons must have
 * been saved into it by then. Closing and renaming can each refuse the OK; re-activating is only
 * reported to the caller.
 */
#include "dialogs/link/ResynchronizeDialog.h"

#include "platform/DataExchange.h"
#include "platform/Document.h"
#include "platform/InstalledHook.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLabel* AddExplanation(QVBoxLayout* layout, const QString& text)
{
    // Made without a parent: the layout is already installed on the dialog, so addWidget makes the
    // label its child.
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setContentsMargins(24, 0, 0, 8);
    layout->addWidget(label);
    return label;
}

} // namespace

CResynchronizeDlg::CResynchronizeDlg(QWidget* parent) : CDataDialog(parent)
{
    setWindowTitle(QStringLiteral("Resynchronize VOK Chart"));
    auto* layout = new QVBoxLayout(this);
    // The two %s marks stay in the text until OnInitDialog, because the names arrive through
    // setters after construction.
    m_message = new QLabel(QStringLiteral(
        "The VOK chart '%s' is linked to Microsoft Project file '%s' which is no longer available."));
    m_message->setWordWrap(true);
    layout->addWidget(m_message);
    layout->addWidget(new QLabel(QStringLiteral("To resolve this, choose one of the following:")));
    m_choices = new QButtonGroup(this);
    // The row order gives the button ids 0, 1 and 2, which must match kClose, kReactivate and
    // kRenamed. The controls are bound as 1000, 1001 and 1002.
    const struct
    {
        const char* choice;
        const char* explanation;
    } rows[] = {
        {"Close the VOK chart",
         "If you have finished working with the VOK chart, choose this. If needed, you will "
         "be prompted to save the VOK chart before closing."},
        {"Re-Activate the Microsoft Project file",
         "To continue working in the VOK chart, choose this. The Microsoft "
         "Project file linked to this VOK chart will be re-opened."},
        {"The Microsoft Project file was Renamed",
         "If you saved the Microsoft Project file with a different name, choose this. You will be prompted "
         "for a "
         "Microsoft Project file that this VOK chart will become linked to."},
    };
    int id = 0;
    for (const auto& row : rows) {
        auto* button = new QRadioButton(QString::fromLatin1(row.choice));
        m_choices->addButton(button, id);
        Bind(kFirstChoiceId + id, button);
        layout->addWidget(button);
        AddExplanation(layout, QString::fromLatin1(row.explanation));
        ++id;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CResynchronizeDlg::accept);
}

QRadioButton* CResynchronizeDlg::ChoiceButton(int choice) const
{
    // An id without a button gives null, and qobject_cast passes null on.
    return qobject_cast<QRadioButton*>(m_choices->button(choice));
}

void CResynchronizeDlg::OnInitDialog()
{
    CDataDialog::OnInitDialog();
    QString text = m_message->text();
    text.replace(text.indexOf(QLatin1String("%s")), 2, m_chartName);
    text.replace(text.indexOf(QLatin1String("%s")), 2, m_planPath);
    m_message->setText(text);
}

void CResynchronizeDlg::DoDataExchange(CDataExchange& dx)
{
    if (dx.m_bSaveAndValidate) {
        // checkedId() is -1 with no button checked, the same value m_choice starts with.
        m_choice = m_choices->checkedId();
        return;
    }
    // No choice is made at first: the group starts with none checked.
    m_choices->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is off
    // during the loop. With m_choice at -1 no id matches and all buttons end up unchecked.
    for (QAbstractButton* button : m_choices->buttons())
        button->setChecked(m_choices->id(button) == m_choice);
    m_choices->setExclusive(true);
}

namespace {
// The plans this system reads come first: a renamed plan is one of them.
const QString kChooserFilter =
    QStringLiteral("Microsoft Project XML plans (*.xml);;Projects (*.mpp);;All Files (*)");

CInstalledHook<CResynchronizeDlg::FileChooser> installedPlanChooser;
} // namespace

CResynchronizeDlg::FileChooser* CResynchronizeDlg::SetFileChooser(FileChooser* chooser)
{
    return installedPlanChooser.Install(chooser);
}

bool CResynchronizeDlg::OnOK()
{
    // The result of SaveModified decides whether the OK goes through. Without a document there is
    // nothing to ask, and the choice is simply accepted.
    if (m_choice == kClose && m_document)
        return m_document->SaveModified();
    if (m_choice == kRenamed) {
        // Gives QFileDialog the signature of a chooser. The default extension stays unnamed
        // because opening a file does not use it, and an empty path means the user cancelled.
        const auto askQt = [this](const QString& title, const QString& filter, const QString&,
                                  const QString& start, QString& answer) {
            answer = QFileDialog::getOpenFileName(this, title, start, filter);
            return !answer.isEmpty();
        };
        // Kept apart from m_newPlanPath, which is the starting path, so that a cancelled chooser
        // leaves the earlier path unchanged.
        QString chosen;
        if (!installedPlanChooser.Call(askQt, QStringLiteral("Choose Linked Project"), kChooserFilter,
                                       QStringLiteral("xml"), m_newPlanPath, chosen))
            return false;
        m_newPlanPath = chosen;
    }
    return true;
}
