/*
 * Lets the user choose how a chart or sheet is put on paper, and hands the result to the caller
 * and the application's printer settings on OK. RunChartPageSetup fills the dialog's public
 * fields, runs it and copies them back once it is accepted. Between the fields and the controls
 * everything passes through DoDataExchange, which runs in both directions and finds bound controls
 * by their ids, so the controls must be bound and the layout list filled before the first load.
 * Choosing a printer touches only the dialog until OK, while editing a page layout goes straight
 * to the document.
 */
#include "dialogs/print/PageSetupDialog.h"

#include "charts/print/PrintStyle.h"
#include "dialogs/base/DialogHelpers.h"
#include "dialogs/base/RangeChecks.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/controls/StepEdit.h"
#include "dialogs/print/PageLayoutsDialog.h"
#include "document/ProjectDocument.h"
#include "model/format/DataExchangeUtil.h"
#include "model/project/ProjectData.h"
#include "platform/DataExchange.h"
#include "platform/InstalledHook.h"
#include "platform/gui/LabelWnd.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/PrintDevice.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {

// Shared by all dialogs of this class; OnPrinter goes through it, with ChoosePrinterByDialog
// passed as the function to fall back on.
CInstalledHook<CChartPageSetupDlg::PrinterChooser> installedPrinterChooser;

// The platform's printer choice: the print dialog on the application's
// printer, which names the printer the user picked.
bool ChoosePrinterByDialog(QString& printerName)
{
    CPrintDialogs& dialogs = PrintDialogs();
    // When dialogs cannot be shown this answers like a Cancel, so OnPrinter keeps the name it had.
    if (!dialogs.CanShowDialogs())
        return false;
    std::unique_ptr<QPrinter> printer = NewAppPrinter();
    // An empty name leaves the new printer on whatever NewAppPrinter gave it.
    if (!printerName.isEmpty())
        printer->setPrinterName(printerName);
    // The dialog is offered a single page, and the range it gives back is dropped: only the
    // printer's name matters here.
    int from = 1, to = 1;
    if (!dialogs.ShowPrintDialog(*printer, 1, from, to))
        return false;
    // Written only after the user confirms, so a Cancel leaves the caller's string as it was.
    printerName = printer->printerName();
    return true;
}

} // namespace

// Builds the controls, binds them to their ids, connects them and then loads the default fields.
// The widgets have Qt parents and are deleted with the dialog. A null document is allowed: the
// margins then use a default number format and the layout list stays empty.
CChartPageSetupDlg::CChartPageSetupDlg(QWidget* parent, CProjectDocument* document)
    : CDataDialog(parent), m_document(document), m_mode(new QButtonGroup(this)),
      m_orientation(new QButtonGroup(this)), m_layouts(new QComboBox(this))
{
    if (document != nullptr)
        m_format = document->GetProject().GetNumberFormat();
    setWindowTitle(QStringLiteral("Page Setup"));
    auto* layout = new QVBoxLayout(this);

    // The printer's page.
    auto* paper = new QGroupBox(QStringLiteral("Paper"), this);
    auto* paperGrid = new QGridLayout(paper);
    auto* portrait = new QRadioButton(QStringLiteral("P&ortrait"), paper);
    auto* landscape = new QRadioButton(QStringLiteral("&Landscape"), paper);
    // The button ids are the settings' own values, so the checked id can go into the settings
    // without translation; the scaling group below works the same way.
    m_orientation->addButton(portrait, SPageSettings::Portrait);
    m_orientation->addButton(landscape, SPageSettings::Landscape);
    paperGrid->addWidget(new QLabel(QStringLiteral("Orientation:"), paper), 0, 0);
    paperGrid->addWidget(portrait, 0, 1);
    paperGrid->addWidget(landscape, 0, 2);
    // Left, top, right, bottom is also the order of the margins array in DoDataExchange; both are
    // indexed by the same i and must change together.
    const char* marginNames[4] = {"L&eft:", "&Top:", "&Right:", "&Bottom:"};
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = new CStepEdit(paper);
        // However many steps are reported, the measurement moves by one step in their direction: 3
        // gives 1 and -3 gives -1.
        m_margins[i]->SetStepper(
            [this](CTextWindow& text, int steps) { m_format.StepMeasurementEdit(text, steps > 0 ? 1 : -1); });
        auto* caption = new QLabel(QString::fromLatin1(marginNames[i]), paper);
        caption->setBuddy(m_margins[i]);
        // Two margins to a row, each a caption and an edit. For i = 2 (right) that is row 2,
        // columns 0 and 1; for i = 3 (bottom) it is row 2, columns 2 and 3.
        paperGrid->addWidget(caption, 1 + i / 2, (i % 2) * 2);
        paperGrid->addWidget(m_margins[i], 1 + i / 2, (i % 2) * 2 + 1);
        Bind(MarginEdit + i, m_margins[i]);
    }
    m_byColumn = new QCheckBox(QStringLiteral("Page order &down, then across"), paper);
    paperGrid->addWidget(m_byColumn, 3, 0, 1, 4);
    // The paper of the application's printer: the usual sizes (and the
    // one in force when it is none of them), and where it is fed from.
    m_paperSize = new QComboBox(paper);
    m_paperSource = new QComboBox(paper);
    auto* sizeCaption = new QLabel(QStringLiteral("Si&ze:"), paper);
    sizeCaption->setBuddy(m_paperSize);
    auto* sourceCaption = new QLabel(QStringLiteral("&Source:"), paper);
    sourceCaption->setBuddy(m_paperSource);
    paperGrid->addWidget(sizeCaption, 4, 0);
    paperGrid->addWidget(m_paperSize, 4, 1, 1, 3);
    paperGrid->addWidget(sourceCaption, 5, 0);
    paperGrid->addWidget(m_paperSource, 5, 1, 1, 3);
    // Each entry carries its Qt id as item data, and loading and saving go by that data, not by
    // position. Only the first entry's place matters, since it is the fallback for an id that is
    // not found.
    for (const QPageSize::PageSizeId id :
         {QPageSize::Letter, QPageSize::Legal, QPageSize::Tabloid, QPageSize::Executive, QPageSize::A3,
          QPageSize::A4, QPageSize::A5, QPageSize::B4, QPageSize::B5, QPageSize::Envelope10,
          QPageSize::EnvelopeDL})
        m_paperSize->addItem(QPageSize::name(id), int(id));
    const struct
    {
        const char* text;
        QPrinter::PaperSource source;
    } sources[] = {{"Automatically Select", QPrinter::Auto},
                   {"Upper Tray", QPrinter::Upper},
                   {"Lower Tray", QPrinter::Lower},
                   {"Middle Tray", QPrinter::Middle},
                   {"Manual Feed", QPrinter::Manual},
                   {"Envelope Feed", QPrinter::Envelope},
                   {"Large Capacity", QPrinter::LargeCapacity}};
    for (const auto& source : sources)
        m_paperSource->addItem(QString::fromLatin1(source.text), int(source.source));
    layout->addWidget(paper);

    // The chart's own choices.
    auto* layoutRow = new QHBoxLayout;
    auto* layoutCaption = new QLabel(QStringLiteral("Page Layo&ut:"), this);
    layoutCaption->setBuddy(m_layouts);
    auto* edit = new QPushButton(QStringLiteral("&Edit ..."), this);
    layoutRow->addWidget(layoutCaption);
    layoutRow->addWidget(m_layouts, 1);
    layoutRow->addWidget(edit);
    layout->addLayout(layoutRow);
    m_bw = new QCheckBox(QStringLiteral("Black and &white"), this);
    layout->addWidget(m_bw);

    auto* scaling = new QGroupBox(QStringLiteral("Scaling"), this);
    auto* scaleGrid = new QGridLayout(scaling);
    auto* adjustTo = new QRadioButton(QStringLiteral("&Adjust to"), scaling);
    // The limits given here and for the two page counts are repeated in DoDataExchange, where
    // saving checks them; keep the two places the same.
    m_scale = MakeCountEdit(*scaling, 5, 100);
    scaleGrid->addWidget(adjustTo, 0, 0);
    scaleGrid->addWidget(m_scale, 0, 1);
    scaleGrid->addWidget(new QLabel(QStringLiteral("% normal size"), scaling), 0, 2);
    m_adjust = new QCheckBox(QStringLiteral("A&djust for page breaks"), scaling);
    scaleGrid->addWidget(m_adjust, 1, 0, 1, 4);
    auto* fitTo = new QRadioButton(QStringLiteral("&Fit to"), scaling);
    m_wide = MakeCountEdit(*scaling, 1, 999);
    m_high = MakeCountEdit(*scaling, 1, 999);
    scaleGrid->addWidget(fitTo, 2, 0);
    scaleGrid->addWidget(m_wide, 2, 1);
    scaleGrid->addWidget(new QLabel(QStringLiteral("page(s) wide by"), scaling), 2, 2);
    scaleGrid->addWidget(m_high, 2, 3);
    scaleGrid->addWidget(new QLabel(QStringLiteral("tall"), scaling), 2, 4);
    m_enlarge = new QCheckBox(QStringLiteral("Enlarge to f&ill page"), scaling);
    scaleGrid->addWidget(m_enlarge, 3, 0, 1, 4);
    auto* paginate = new QRadioButton(QStringLiteral("One page by the chart's own page brea&ks"), scaling);
    scaleGrid->addWidget(paginate, 4, 0, 1, 5);
    m_mode->addButton(adjustTo, SPageSettings::Scale);
    m_mode->addButton(fitTo, SPageSettings::Fit);
    m_mode->addButton(paginate, SPageSettings::Paginate);
    layout->addWidget(scaling);

    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel(QStringLiteral("Printer: "), this));
    m_printer = new CLabelWnd(Qt::AlignVCenter, CLabelWnd::EndEllipsis, this);
    printerRow->addWidget(m_printer, 1);
    auto* printer = new QPushButton(QStringLiteral("&Printer..."), this);
    printerRow->addWidget(printer);
    layout->addLayout(printerRow);

    QDialogButtonBox* buttons = AddCommandButtons(*this, *layout);
    QAbstractButton* preview = AddEndingButton(*this, *buttons, QStringLiteral("Pre&view..."), m_preview);
    // In a Qt dialog an auto-default button can take the Enter key. With that off, Enter does not
    // open the layout editor or the printer choice by accident.
    for (QPushButton* button : {edit, printer})
        button->setAutoDefault(false);

    Bind(LayoutCombo, m_layouts);
    Bind(EditButton, edit);
    Bind(BlackWhiteCheck, m_bw);
    Bind(PercentEdit, m_scale);
    Bind(AdjustCheck, m_adjust);
    Bind(WideEdit, m_wide);
    Bind(TallEdit, m_high);
    Bind(EnlargeCheck, m_enlarge);
    Bind(PrinterLabel, m_printer);
    Bind(PrinterButton, printer);
    Bind(PreviewButton, preview);
    Bind(ByColumnCheck, m_byColumn);
    Bind(PaperSizeCombo, m_paperSize);
    Bind(PaperSourceCombo, m_paperSource);

    // The user's typing and clicks choose the kind of scaling they belong to.
    connect(LineEditOf(*m_scale), &QLineEdit::textEdited, this, [this] { Choose(SPageSettings::Scale); });
    // The clicked signal comes from the user and not from setChecked, so loading settings with
    // this box ticked does not switch the kind of scaling.
    connect(m_adjust, &QCheckBox::clicked, this, [this] { Choose(SPageSettings::Scale); });
    // For the same reason this listens to textEdited, which setText does not emit: filling in the
    // page counts while loading leaves the chosen scaling alone.
    for (CStepEdit* pages : {m_wide, m_high})
        connect(LineEditOf(*pages), &QLineEdit::textEdited, this, [this] { Choose(SPageSettings::Fit); });
    connect(m_enlarge, &QCheckBox::clicked, this, [this] { Choose(SPageSettings::Fit); });
    connect(edit, &QPushButton::clicked, this, &CChartPageSetupDlg::OnEditLayout);
    connect(printer, &QPushButton::clicked, this, &CChartPageSetupDlg::OnPrinter);
    // Room for "0.25\"" or "100" beside the arrows.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (CStepEdit* margin : m_margins)
        margin->setMinimumWidth(digit * 6 + 30);
    // The counts need at most three digits, so they get less room than the margins: with digits 8
    // pixels wide, 4 * 8 + 30 = 62 against 6 * 8 + 30 = 78.
    for (CStepEdit* count : {m_scale, m_wide, m_high})
        count->setMinimumWidth(digit * 4 + 30);
    FillLayouts();
    LoadData();
}

// Lists the layouts' names in document order. It runs in the constructor and again when the dialog
// opens, so it clears first; otherwise each name would appear twice.
void CChartPageSetupDlg::FillLayouts()
{
    m_layouts->clear();
    if (m_document == nullptr)
        return;
    if (const auto* layouts = dynamic_cast<const CPrintStyleList*>(&m_document->GetPageLayouts()))
        for (int i = 0; i < layouts->GetCount(); ++i)
            m_layouts->addItem(layouts->GetAt(i)->GetName());
}

// Loads a second time because RunChartPageSetup sets the fields after the constructor has already
// shown the defaults. m_chartChoices must also be set before this runs, as it is looked at only
// here.
void CChartPageSetupDlg::OnInitDialog()
{
    FillLayouts();
    LoadData();
    if (m_chartChoices)
        return;
    for (const int id : std::initializer_list<int>{
             LayoutCombo, EditButton, BlackWhiteCheck, ByColumnCheck, PercentEdit, AdjustCheck, WideEdit,
             TallEdit, EnlargeCheck, MarginEdit, MarginEdit + 1, MarginEdit + 2, MarginEdit + 3})
        if (QWidget* control = Control(id))
            control->setEnabled(false);
    // The scaling buttons have no control ids of their own, so they are reached through their
    // group. The orientation buttons stay enabled, since a task sheet may choose its orientation.
    for (QAbstractButton* button : m_mode->buttons())
        button->setEnabled(false);
}

// Refreshes every control, not just those of the settings, so typing that has not been stored yet
// is replaced from the fields.
void CChartPageSetupDlg::Load(const SPageSettings& settings)
{
    m_settings = settings;
    LoadData();
}

// Reads the controls over a copy of base, so whatever the dialog leaves alone comes from base: an
// emptied left margin returns base's left margin, not the one loaded earlier. On success the
// result also becomes m_settings.
SPageSettings CChartPageSetupDlg::Store(const SPageSettings& base)
{
    const SPageSettings kept = m_settings;
    m_settings = base;
    if (!StoreData()) {
        // A refused save may already have written some fields, so the earlier settings are put
        // back whole.
        m_settings = kept;
        return base;
    }
    return m_settings;
}

void CChartPageSetupDlg::Choose(int mode)
{
    // Every number stays open to typing: what the user types into chooses
    // the kind of scaling it belongs to.
    if (QAbstractButton* button = m_mode->button(mode))
        button->setChecked(true);
}

// Moves all values one way or the other, depending on m_bSaveAndValidate. Mode and orientation go
// through local copies that reach the settings only at the end, after the checks have passed.
void CChartPageSetupDlg::DoDataExchange(CDataExchange& dx)
{
    const bool save = dx.m_bSaveAndValidate;
    SPageSettings& s = m_settings;
    DDX_CBStringExact(dx, LayoutCombo, m_layoutName);
    ExchangeCheck(dx, *m_bw, s.bw);
    int mode = s.mode;
    // Must come before the counts, because the mode decides which of them are checked strictly.
    ExchangeRadio(dx, *m_mode, mode);
    int orientation = s.orient;
    ExchangeRadio(dx, *m_orientation, orientation);
    // Only the numbers of the scaling chosen must hold (a fitted chart may
    // have left a percentage below 5 behind); the others are kept when
    // they are in range.
    const auto exchangeCount = [&](int id, int& value, int min, int max, bool chosen) {
        if (!save || chosen) {
            DDX_IntInRange(dx, id, value, min, max);
            return;
        }
        // With "Fit to" chosen, a percentage of 80 is still stored, while 3 or an empty box is
        // passed over without a message and the old percentage stays.
        bool ok = false;
        const int typed = static_cast<CStepEdit*>(Control(id))->Text().trimmed().toInt(&ok);
        if (ok && typed >= min && typed <= max)
            value = typed;
    };
    exchangeCount(PercentEdit, s.scale, 5, 100, mode == SPageSettings::Scale);
    exchangeCount(WideEdit, s.pagesWide, 1, 999, mode == SPageSettings::Fit);
    exchangeCount(TallEdit, s.pagesHigh, 1, 999, mode == SPageSettings::Fit);
    ExchangeCheck(dx, *m_adjust, s.adjustPageBreaks);
    ExchangeCheck(dx, *m_enlarge, s.enlarge);
    ExchangeCheck(dx, *m_byColumn, s.byColumn);
    int* margins[4] = {&s.marginLeft, &s.marginTop, &s.marginRight, &s.marginBottom};
    for (int i = 0; i < 4; ++i) {
        // The exchange works on a copy so that a negative result can be dropped before it reaches
        // the settings.
        int twips = *margins[i];
        m_format.DDX_Measurement(dx, MarginEdit + i, twips);
        if (save && twips >= 0) // an emptied margin keeps its value
            *margins[i] = twips;
    }
    // After a refusal the mode, the orientation and the paper ids keep their old values.
    if (dx.Failed())
        return;
    if (save) {
        // A negative id means no button is checked; the setting then stays as it was.
        if (mode >= 0)
            s.mode = mode;
        if (orientation >= 0)
            s.orient = orientation;
        m_paperSizeId = m_paperSize->currentData().toInt();
        m_paperSourceId = m_paperSource->currentData().toInt();
    } else {
        m_printer->setText(m_printerName);
        // A size outside the usual list is added once; the next load finds it by its data. A
        // negative id stands for no size and is not added.
        if (m_paperSize->findData(m_paperSizeId) < 0 && m_paperSizeId >= 0)
            m_paperSize->addItem(QPageSize::name(static_cast<QPageSize::PageSizeId>(m_paperSizeId)),
                                 m_paperSizeId);
        // findData gives -1 for an unknown id and max turns that into 0, the first entry. A later
        // OK then stores that entry's id in place of the unknown one.
        m_paperSize->setCurrentIndex(std::max(0, m_paperSize->findData(m_paperSizeId)));
        m_paperSource->setCurrentIndex(std::max(0, m_paperSource->findData(m_paperSourceId)));
    }
}

void CChartPageSetupDlg::OnEditLayout()
{
    const QString name = m_layouts->currentText();
    if (m_document == nullptr || name.isEmpty())
        return;
    EditPageLayoutNamed(*m_document, name);
}

void CChartPageSetupDlg::OnPrinter()
{
    // The chooser gets a copy, so m_printerName is unchanged on Cancel even if the chooser has
    // written to the name. The application's own printer changes only in RunChartPageSetup, after
    // OK.
    QString name = m_printerName;
    if (!installedPrinterChooser.Call(ChoosePrinterByDialog, name))
        return;
    m_printerName = name;
    m_printer->setText(name);
}

CChartPageSetupDlg::PrinterChooser* CChartPageSetupDlg::SetPrinterChooser(PrinterChooser* chooser)
{
    return installedPrinterChooser.Install(chooser);
}

// On Cancel neither the choice nor the application's printer, paper and orientation are touched.
bool RunChartPageSetup(SPageSetupChoice& choice)
{
    CChartPageSetupDlg dialog(SafeOwnerWindow(), choice.document);
    dialog.m_settings = choice.settings;
    dialog.m_layoutName = choice.layoutName;
    // Without an application printer the default one is shown, and OK then makes it the
    // application's printer by name.
    dialog.m_printerName =
        AppPrinterName().isEmpty() ? PrintDialogs().DefaultPrinterName() : AppPrinterName();
    dialog.m_paperSizeId = AppPaperSize();
    dialog.m_paperSourceId = AppPaperSource();
    dialog.m_chartChoices = choice.chartChoices;
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    choice.settings = dialog.m_settings;
    // The name is empty when there was no layout to choose, for instance without a document; the
    // caller's layout name is then kept.
    if (!dialog.m_layoutName.isEmpty())
        choice.layoutName = dialog.m_layoutName;
    choice.preview = dialog.m_preview;
    // The printer and the paper's orientation chosen are the application's from now on.
    SetAppPrinterName(dialog.m_printerName);
    SetAppPaper({dialog.m_paperSizeId, dialog.m_paperSourceId});
    SetPrinterOrientation(choice.settings.orient == SPageSettings::Landscape);
    return true;
}
