#pragma once

#include "charts/print/PageInfo.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

// "Page Setup": how a chart is spread over pages (scale, fit to pages
// wide by high, or one page by the chart's own page breaks), margins in
// inches, orientation, black and white, page order and page-break
// adjustment.
class CPageSetupDialog : public QDialog
{
public:
    explicit CPageSetupDialog(QWidget* parent = nullptr);

    void Load(const SPageSettings& settings);
    // The settings shown; fields left as they were where nothing is shown.
    SPageSettings Store(const SPageSettings& base) const;

    QButtonGroup* ModeButtons() const { return m_mode; }
    QSpinBox* ScaleBox() const { return m_scale; }
    QSpinBox* PagesWideBox() const { return m_wide; }
    QSpinBox* PagesHighBox() const { return m_high; }

private:
    void UpdateEnabled();

    QButtonGroup* m_mode;        // owned by the dialog
    QButtonGroup* m_orientation; // owned by the dialog
    QSpinBox* m_scale;
    QSpinBox* m_wide;
    QSpinBox* m_high;
    QCheckBox* m_enlarge;
    QCheckBox* m_adjust;
    QCheckBox* m_bw;
    QCheckBox* m_byColumn;
    QDoubleSpinBox* m_margins[4]; // left, top, right, bottom, inches
};

// Asks for page settings; false on Cancel. The program shows the dialog;
// tests install their own answer.
using PageSetupPrompt = std::function<bool(SPageSettings& settings)>;
bool PromptPageSetup(SPageSettings& settings);
// Installs a prompt, or the dialog with an empty one.
void SetPageSetupPrompt(PageSetupPrompt prompt);
