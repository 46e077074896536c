/*
 * Shows four length edits for a cell's margins and hands the result back only when the user
 * accepts. Each edit is bound to an id, by which DoDataExchange moves its value in or out,
 * remembering the loaded text to recognise an untouched edit. PromptCellMargins is the way in: it
 * passes through a hook, so an installed prompt can stand in for the dialog.
 */
#include "dialogs/boxlayout/MarginsDialog.h"

#include "dialogs/controls/StepEdit.h"
#include "platform/InstalledHook.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

CInstalledHook<CellMarginsPrompt> installedMarginsPrompt;

} // namespace

CMarginsDlg::CMarginsDlg(QWidget* parent) : CDataDialog(parent)
{
    setWindowTitle(QStringLiteral("Margins"));
    m_format.LoadUserLocale();
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Cell Margins"), this);
    auto* grid = new QGridLayout(group);
    const struct
    {
        const char* caption;
        int id;
    } kMarginEdits[] = {
        {"&Left:", LeftEdit}, {"&Right:", RightEdit}, {"&Top:", TopEdit}, {"&Bottom:", BottomEdit}};
    int row = 0;
    for (const auto& margin : kMarginEdits) {
        auto* edit = new CStepEdit(group);
        // The stepper holds a pointer to the dialog's own format, so the arrows and the exchange
        // use the same measurement.
        const CNumberFormat* format = &m_format;
        edit->SetStepper(
            [format](CTextWindow& text, int steps) { format->StepMeasurementEdit(text, steps); });
        auto* label = new QLabel(QString::fromLatin1(margin.caption), group);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        Bind(margin.id, edit);
        ++row;
    }
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

CStepEdit* CMarginsDlg::Edit(int id) const
{
    // The cast relies on the id being one of the four bound in the constructor, whose controls are
    // CStepEdits.
    return static_cast<CStepEdit*>(Control(id));
}

void CMarginsDlg::DoDataExchange(CDataExchange& dx)
{
    // The rows hold references, so the loop below works directly on m_margins and m_loaded.
    const struct
    {
        int id;
        int& twips;
        QString& loaded;
    } margins[] = {
        {LeftEdit, m_margins.left, m_loaded[0]},
        {RightEdit, m_margins.right, m_loaded[1]},
        {TopEdit, m_margins.top, m_loaded[2]},
        {BottomEdit, m_margins.bottom, m_loaded[3]},
    };
    for (const auto& margin : margins) {
        CTextWindow* edit = dx.Control(margin.id);
        // The text shows a margin rounded to the unit's decimals: an edit the
        // user left as it was keeps the exact margin.
        if (dx.m_bSaveAndValidate && edit && edit->GetWindowText() == margin.loaded)
            continue;
        // Reading back the text 0.03" would give about 43 twips (0.03 x 1440) where 40 went in,
        // which is why untouched edits never get here on saving.
        m_format.DDX_Measurement(dx, margin.id, margin.twips);
        // The text is taken from the edit after the exchange has written it, so the later
        // comparison is with exactly what was shown.
        if (!dx.m_bSaveAndValidate && edit)
            margin.loaded = edit->GetWindowText();
    }
}

bool PromptCellMargins(SCellMargins& margins, QWidget* parent)
{
    const auto askByDialog = [parent](SCellMargins& chosen) {
        CMarginsDlg dialog(parent);
        dialog.m_margins = chosen;
        // The dialog works on its own copy, so leaving here keeps the caller's margins unchanged.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        chosen = dialog.m_margins;
        return true;
    };
    return installedMarginsPrompt.Call(askByDialog, margins);
}

CellMarginsPrompt* SetCellMarginsPrompt(CellMarginsPrompt* prompt)
{
    return installedMarginsPrompt.Install(prompt);
}
