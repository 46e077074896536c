#pragma once

#include "charts/print/PageSetupDialog.h"
#include "dialogs/base/DataDialog.h"
#include "model/format/NumberFormat.h"

#include <QString>

#include <functional>

class CLabelWnd;
class CProjectDocument;
class CStepEdit;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;

// "Page Setup": the printer's page (paper size and source, orientation,
// margins in the user's
// measurement, page order) with the chart's own choices: the page layout
// it prints with ("&Edit ..." changes that layout at once, even when Page
// Setup is then cancelled), black and white, and how the chart is spread
// over pages: "&Adjust to" a percentage of normal size (5 to 100, with
// "A&djust for page breaks"), "&Fit to" pages wide by tall (1 to 999 each,
// with "Enlarge to f&ill page"), or one page by the chart's own page
// breaks. Typing a percentage chooses "&Adjust to", typing pages chooses
// "&Fit to". A value out of its range is refused with its message and the
// dialog stays open. "&Printer..." chooses the printer; "Pre&view..." ends
// the dialog as OK asking for the print preview.
class CChartPageSetupDlg : public CDataDialog
{
public:
    enum : int {
        LayoutCombo = 1501,
        EditButton,
        BlackWhiteCheck,
        PercentEdit,
        AdjustCheck,
        WideEdit,
        TallEdit,
        EnlargeCheck,
        PrinterLabel,
        PrinterButton,
        PreviewButton,
        ByColumnCheck,
        MarginLeftEdit,
        MarginTopEdit,
        MarginRightEdit,
        MarginBottomEdit,
        PaperSizeCombo,
        PaperSourceCombo,
    };

    explicit CChartPageSetupDlg(QWidget* parent = nullptr, CProjectDocument* document = nullptr);

    // The settings shown; loading shows them, storing reads them back over
    // base (false, base unchanged, when a value was refused).
    void Load(const SPageSettings& settings);
    SPageSettings Store(const SPageSettings& base);

    QButtonGroup* ModeButtons() const { return m_mode; }
    QButtonGroup* OrientationButtons() const { return m_orientation; }
    CStepEdit* ScaleBox() const { return m_scale; }
    CStepEdit* PagesWideBox() const { return m_wide; }
    CStepEdit* PagesHighBox() const { return m_high; }
    QComboBox* LayoutChoice() const { return m_layouts; }
    CLabelWnd* PrinterName() const { return m_printer; }
    QComboBox* PaperSizes() const { return m_paperSize; }
    QComboBox* PaperSources() const { return m_paperSource; }

    SPageSettings m_settings;
    QString m_layoutName;     // exact name of one of the document's page layouts
    QString m_printerName;    // the printer chosen
    int m_paperSizeId = -1;   // a QPageSize::PageSizeId
    int m_paperSourceId = -1; // a QPrinter::PaperSource
    bool m_preview = false;
    // False: only the printer, its paper and the orientation can be chosen
    // (a task sheet's pages); the chart's own choices are greyed.
    bool m_chartChoices = true;

    void OnEditLayout();
    void OnPrinter();

    // Chooses a printer, starting from the name given; false on Cancel.
    // Tests install their own; null puts the print dialog back.
    using PrinterChooser = std::function<bool(QString& printerName)>;
    [[nodiscard]] static PrinterChooser* SetPrinterChooser(PrinterChooser* chooser);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void FillLayouts();
    void Choose(int mode);

    CProjectDocument* m_document; // not owned; may be null
    CNumberFormat m_format;       // the document's, for the margins
    QButtonGroup* m_mode;         // child
    QButtonGroup* m_orientation;  // child
    QComboBox* m_layouts;
    CStepEdit* m_scale;
    CStepEdit* m_wide;
    CStepEdit* m_high;
    CStepEdit* m_margins[4];
    QCheckBox* m_adjust;
    QCheckBox* m_enlarge;
    QCheckBox* m_bw;
    QCheckBox* m_byColumn;
    CLabelWnd* m_printer;
    QComboBox* m_paperSize;
    QComboBox* m_paperSource;
};

// Runs Page Setup on a chart's choice (the program's page setup); the
// application's printer becomes the one chosen on OK.
bool RunChartPageSetup(SPageSetupChoice& choice);
