#include "charts/print/PageSetupDialog.h"

#include "platform/gui/MessageBoxes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

PageSetupPrompt& InstalledPrompt()
{
    static PageSetupPrompt prompt;
    return prompt;
}

} // namespace

CPageSetupDialog::CPageSetupDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Page Setup"));
    auto* layout = new QVBoxLayout(this);

    auto* sizing = new QGroupBox(QStringLiteral("Scaling"), this);
    auto* grid = new QFormLayout(sizing);
    m_mode = new QButtonGroup(this);
    auto* scaleRow = new QHBoxLayout;
    auto* scale = new QRadioButton(QStringLiteral("&Adjust to:"), sizing);
    m_scale = new QSpinBox(sizing);
    m_scale->setRange(1, 100);
    m_scale->setSuffix(QStringLiteral(" %"));
    scaleRow->addWidget(scale);
    scaleRow->addWidget(m_scale);
    grid->addRow(scaleRow);
    auto* fitRow = new QHBoxLayout;
    auto* fit = new QRadioButton(QStringLiteral("&Fit to:"), sizing);
    m_wide = new QSpinBox(sizing);
    m_wide->setRange(1, 999);
    m_high = new QSpinBox(sizing);
    m_high->setRange(1, 999);
    fitRow->addWidget(fit);
    fitRow->addWidget(m_wide);
    fitRow->addWidget(new QLabel(QStringLiteral("page(s) wide by"), sizing));
    fitRow->addWidget(m_high);
    fitRow->addWidget(new QLabel(QStringLiteral("tall"), sizing));
    grid->addRow(fitRow);
    auto* paginate =
        new QRadioButton(QStringLiteral("&Paginate (one page, the chart's own page breaks)"), sizing);
    grid->addRow(paginate);
    m_mode->addButton(scale, SPageSettings::Scale);
    m_mode->addButton(fit, SPageSettings::Fit);
    m_mode->addButton(paginate, SPageSettings::Paginate);
    m_enlarge = new QCheckBox(QStringLiteral("&Enlarge to fit"), sizing);
    m_adjust = new QCheckBox(QStringLiteral("Move boxes off page &breaks"), sizing);
    grid->addRow(m_enlarge);
    grid->addRow(m_adjust);
    layout->addWidget(sizing);

    auto* paper = new QGroupBox(QStringLiteral("Paper"), this);
    auto* paperLayout = new QFormLayout(paper);
    m_orientation = new QButtonGroup(this);
    auto* orientRow = new QHBoxLayout;
    auto* portrait = new QRadioButton(QStringLiteral("P&ortrait"), paper);
    auto* landscape = new QRadioButton(QStringLiteral("&Landscape"), paper);
    m_orientation->addButton(portrait, SPageSettings::Portrait);
    m_orientation->addButton(landscape, SPageSettings::Landscape);
    orientRow->addWidget(portrait);
    orientRow->addWidget(landscape);
    paperLayout->addRow(QStringLiteral("Orientation:"), orientRow);
    const char* names[4] = {"&Left:", "&Top:", "&Right:", "&Bottom:"};
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = new QDoubleSpinBox(paper);
        m_margins[i]->setRange(0.0, 10.0);
        m_margins[i]->setDecimals(2);
        m_margins[i]->setSingleStep(0.1);
        m_margins[i]->setSuffix(QStringLiteral(" in"));
        paperLayout->addRow(QString::fromLatin1(names[i]), m_margins[i]);
    }
    m_bw = new QCheckBox(QStringLiteral("Print in black and &white"), paper);
    m_byColumn = new QCheckBox(QStringLiteral("Page order &down, then across"), paper);
    paperLayout->addRow(m_bw);
    paperLayout->addRow(m_byColumn);
    layout->addWidget(paper);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    QObject::connect(m_mode, &QButtonGroup::idClicked, this, [this] { UpdateEnabled(); });
    Load(SPageSettings());
}

void CPageSetupDialog::Load(const SPageSettings& s)
{
    if (QAbstractButton* button = m_mode->button(s.mode))
        button->setChecked(true);
    if (QAbstractButton* button = m_orientation->button(s.orient))
        button->setChecked(true);
    m_scale->setValue(s.scale);
    m_wide->setValue(s.pagesWide);
    m_high->setValue(s.pagesHigh);
    m_enlarge->setChecked(s.enlarge);
    m_adjust->setChecked(s.adjustPageBreaks);
    m_bw->setChecked(s.bw);
    m_byColumn->setChecked(s.byColumn);
    const int margins[4] = {s.marginLeft, s.marginTop, s.marginRight, s.marginBottom};
    for (int i = 0; i < 4; ++i)
        m_margins[i]->setValue(margins[i] / 1440.0);
    UpdateEnabled();
}

SPageSettings CPageSetupDialog::Store(const SPageSettings& base) const
{
    SPageSettings s = base;
    if (m_mode->checkedId() >= 0)
        s.mode = m_mode->checkedId();
    if (m_orientation->checkedId() >= 0)
        s.orient = m_orientation->checkedId();
    s.scale = m_scale->value();
    s.pagesWide = m_wide->value();
    s.pagesHigh = m_high->value();
    s.enlarge = m_enlarge->isChecked();
    s.adjustPageBreaks = m_adjust->isChecked();
    s.bw = m_bw->isChecked();
    s.byColumn = m_byColumn->isChecked();
    int* margins[4] = {&s.marginLeft, &s.marginTop, &s.marginRight, &s.marginBottom};
    for (int i = 0; i < 4; ++i)
        *margins[i] = static_cast<int>(std::lround(m_margins[i]->value() * 1440.0));
    return s;
}

void CPageSetupDialog::UpdateEnabled()
{
    const int mode = m_mode->checkedId();
    m_scale->setEnabled(mode == SPageSettings::Scale);
    m_adjust->setEnabled(mode == SPageSettings::Scale);
    m_wide->setEnabled(mode == SPageSettings::Fit);
    m_high->setEnabled(mode == SPageSettings::Fit);
    m_enlarge->setEnabled(mode == SPageSettings::Fit);
}

bool PromptPageSetup(SPageSettings& settings)
{
    if (InstalledPrompt())
        return InstalledPrompt()(settings);
    CPageSetupDialog dialog(SafeOwnerWindow());
    dialog.Load(settings);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.Store(settings);
    return true;
}

void SetPageSetupPrompt(PageSetupPrompt prompt)
{
    InstalledPrompt() = std::move(prompt);
}
