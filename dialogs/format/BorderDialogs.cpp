/*
 * Runs two dialogs over the same set of border value controls: one for the settings shared by
 * selected boxes, one for a single border record. In both, DoDataExchange moves the values each
 * way, into the controls for showing and back into the dialog's member for saving. Their Reset
 * buttons differ: the first ends the dialog with a flag, the second just refills the controls.
 */
#include "dialogs/format/BorderDialogs.h"

#include "dialogs/base/DialogHelpers.h"
#include "dialogs/controls/MixedValues.h"
#include "dialogs/format/StyleTableDialogs.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

CCustomBoxDlg::CCustomBoxDlg(QWidget* parent) : CDataDialog(parent)
{
    setWindowTitle(QStringLiteral("Custom Box Settings"));
    auto* layout = new QVBoxLayout(this);
    m_controls = std::make_unique<CBorderValueControls>(*this, *layout, [] {});
    m_width = new CMixedCheck(QStringLiteral("&Independent Width"), this);
    m_height = new CMixedCheck(QStringLiteral("Independent &Height"), this);
    layout->addWidget(m_width);
    layout->addWidget(m_height);
    QDialogButtonBox* buttons = AddCommandButtons(*this, *layout);
    // The cast is unchecked, so AddEndingButton has to go on returning a QPushButton here.
    m_reset = static_cast<QPushButton*>(
        AddEndingButton(*this, *buttons, QStringLiteral("Reset"), m_settings.reset));
}

void CCustomBoxDlg::DoDataExchange(CDataExchange& dx)
{
    if (dx.m_bSaveAndValidate) {
        // Replaces the whole border but leaves the reset flag alone, which belongs to the Reset
        // button.
        m_settings.border = m_controls->Read();
        m_settings.independentWidth = CheckStateOf(MixedCheckValue(*m_width));
        m_settings.independentHeight = CheckStateOf(MixedCheckValue(*m_height));
        return;
    }
    // Works on a copy: a colour of -1 is shown as kBorderColourKept, while m_settings still holds
    // -1.
    SBorderPreset shown = m_settings.border;
    if (shown.color == static_cast<LtColor>(-1))
        shown.color = kBorderColourKept;
    if (shown.edgeBackground == static_cast<LtColor>(-1))
        shown.edgeBackground = kBorderColourKept;
    m_controls->Show(shown);
    ShowMixedCheck(*m_width, CheckCode(m_settings.independentWidth));
    ShowMixedCheck(*m_height, CheckCode(m_settings.independentHeight));
}

// Out of line: the value controls are a complete type only here.
CCustomBoxDlg::~CCustomBoxDlg() = default;
CBorderDialog::~CBorderDialog() = default;

CBorderDialog::CBorderDialog(const CBorderStyle& border, std::optional<CBorderStyle> defaults,
                             QWidget* parent)
    : CDataDialog(parent), m_border(border), m_defaults(std::move(defaults))
{
    setWindowTitle(QStringLiteral("Border"));
    auto* layout = new QVBoxLayout(this);
    m_controls = std::make_unique<CBorderValueControls>(*this, *layout, [] {});
    QDialogButtonBox* buttons = AddCommandButtons(*this, *layout);
    m_reset = buttons->addButton(QStringLiteral("Reset"), QDialogButtonBox::ResetRole);
    m_reset->setVisible(m_defaults.has_value());
    // Changes the controls and not m_border, so Cancel after Reset leaves the border as it was;
    // the values are stored only by the saving exchange.
    connect(m_reset, &QPushButton::clicked, this, [this] {
        if (m_defaults)
            m_controls->Show(ShownBorderValues(*m_defaults));
    });
}

void CBorderDialog::DoDataExchange(CDataExchange& dx)
{
    if (dx.m_bSaveAndValidate)
        SetBorderPreset(m_border, m_controls->Read());
    else
        m_controls->Show(ShownBorderValues(m_border));
}
