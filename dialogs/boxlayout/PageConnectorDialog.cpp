/*
 * Adds a border and a line to the base box layout dialog, each edited in a dialog of its own
 * opened by a button. A sub-dialog starts from the current members, which change only when it is
 * accepted. An accepted border is also applied to the preview item, while the line has no effect
 * on the preview.
 */
#include "dialogs/boxlayout/PageConnectorDialog.h"

#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/format/BorderDialogs.h"
#include "dialogs/format/LineDialogs.h"
#include "lumtree/LumTreeMessages.h"

#include <QBoxLayout>
#include <QPushButton>

CPageConnectorDlg::CPageConnectorDlg(QWidget* parent) : CBoxLayoutDlg(parent)
{
    setWindowTitle(QStringLiteral("Page Connector"));
    m_format.LoadUserLocale();
    m_borderButton = new QPushButton(QStringLiteral("Border..."), this);
    m_lineButton = new QPushButton(QStringLiteral("Line..."), this);
    for (QPushButton* button : {m_borderButton, m_lineButton}) {
        // An auto-default button in a QDialog can be pressed by Enter when it has the focus; these
        // two should open only on purpose.
        button->setAutoDefault(false);
        ExtraRow()->addWidget(button);
    }
    ExtraRow()->addStretch();
    Bind(BorderButtonId, m_borderButton);
    Bind(LineButtonId, m_lineButton);
    connect(m_borderButton, &QPushButton::clicked, this, [this] { OnBorder(); });
    connect(m_lineButton, &QPushButton::clicked, this, [this] { OnLine(); });
}

void CPageConnectorDlg::OnInitDialog()
{
    CBoxLayoutDlg::OnInitDialog();
    // ShowBorder does nothing while the preview has no item, so it comes after the base's own
    // start.
    ShowBorder();
}

void CPageConnectorDlg::ShowBorder()
{
    CCellSelectorCtrl& preview = Preview();
    if (preview.m_item == 0)
        return;
    m_border.ApplyToItem(preview.m_item, preview);
    // The box is measured and placed again, so that the preview's layout fits the new border.
    preview.Recalculate(LTRC::POSITIONS | LTRC::SIZES);
}

void CPageConnectorDlg::OnBorder()
{
    CBorderDialog dialog(m_border, std::nullopt, this);
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return;
    m_border = dialog.Border();
    ShowBorder();
}

void CPageConnectorDlg::OnLine()
{
    // The line has a length here, so the dialog shows it.
    CLinesDialog dialog(&m_format, this);
    dialog.LoadFromLine(m_line);
    dialog.m_length = m_lineLength;
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return;
    // The line and its length are stored together after OK, so a cancelled dialog changes neither.
    dialog.StoreToLine(m_line);
    m_lineLength = dialog.m_length;
}
