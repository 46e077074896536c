#pragma once

#include "charts/print/BorderPresets.h"
#include "dialogs/format/StyleListDialog.h"
#include "model/fields/BoxStyles.h"
#include "model/format/Colors.h"
#include "platform/CheckState.h"
#include "styles/BorderStyle.h"
#include "styles/SheetCellStyle.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class CColorPicker;
class CFontNameCombo;
class CFontSizeCombo;
class CImagePicker;
class CMixedCheck;
class QBoxLayout;
class QComboBox;

// The border values a dialog shows for one border or several: the outline
// preset and its width, the shadow, and four colours. Colours a border
// does not have on every edge load mixed, so they are never written back
// as a colour of their own.
SBorderPreset ShownBorderValues(const CBorderStyle& border);

// The controls of the border values, shared by the Borders, Custom Box
// Settings and Border dialogs: "Shape" and "Shadow" image pickers (with
// "None"), "Width" ("Thin", "Medium", "Thick"), "Color", "Edge fill",
// "Fill" (with "None") and "Shadow color". A change the user makes calls
// the owner's listener.
class CBorderValueControls
{
public:
    CBorderValueControls(QWidget& owner, QBoxLayout& layout, std::function<void()> changed);

    void Show(const SBorderPreset& values);
    // The values as the controls give them; what shows mixed stays mixed.
    SBorderPreset Read() const;

    CImagePicker* Shape() const { return m_shape; }
    QComboBox* Width() const { return m_width; }
    CColorPicker* Colour() const { return m_colour; }
    CColorPicker* EdgeFill() const { return m_edgeFill; }
    CColorPicker* Fill() const { return m_fill; }
    CImagePicker* Shadow() const { return m_shadow; }
    CColorPicker* ShadowColour() const { return m_shadowColour; }

private:
    CImagePicker* m_shape; // children of the owner
    QComboBox* m_width;
    CColorPicker* m_colour;
    CColorPicker* m_edgeFill;
    CColorPicker* m_fill;
    CImagePicker* m_shadow;
    CColorPicker* m_shadowColour;
};

// "Borders": the 37 box borders of a chart's view style and the group the
// chart's borders are based on.
class CBordersDlg : public CStyleListDlg
{
public:
    explicit CBordersDlg(QWidget* parent = nullptr);

    std::array<CBorderStyle, BoxStyle::kCount> m_borders;

    CBorderValueControls& Values() { return *m_controls; }
    const SBorderPreset& Shown() const { return m_shown; }

protected:
    void LoadValues(int style) override;
    void MergeValues(int style) override;
    void ShowValues() override;
    void ReadValues() override;
    void StoreValues(int style) override;

private:
    std::unique_ptr<CBorderValueControls> m_controls;
    SBorderPreset m_shown;
};

// "Text Styles": the 37 text styles of the task sheet's rows.
class CTextStylesDlg : public CStyleListDlg
{
public:
    explicit CTextStylesDlg(QWidget* parent = nullptr);

    std::array<CSheetCellStyle, BoxStyle::kCount> m_styles;

    struct SValues
    {
        QString font; // empty: mixed
        QString size; // empty: mixed
        int bold = CheckCode(CheckState::Mixed);
        int italic = CheckCode(CheckState::Mixed);
        int underline = CheckCode(CheckState::Mixed);
        ColorRef colour = kColorMixed;
        ColorRef fill = kColorMixed; // "None" shows as kColorDefault
    };
    const SValues& Shown() const { return m_shown; }

    CFontNameCombo* FontCombo() const { return m_font; }
    CFontSizeCombo* SizeCombo() const { return m_size; }
    CMixedCheck* BoldCheck() const { return m_bold; }
    CMixedCheck* ItalicCheck() const { return m_italic; }
    CMixedCheck* UnderlineCheck() const { return m_underline; }
    CColorPicker* ColourPicker() const { return m_colour; }
    CColorPicker* FillPicker() const { return m_fill; }

protected:
    void LoadValues(int style) override;
    void MergeValues(int style) override;
    void ShowValues() override;
    void ReadValues() override;
    void StoreValues(int style) override;

private:
    SValues m_shown;
    CFontNameCombo* m_font; // children
    CFontSizeCombo* m_size;
    CMixedCheck* m_bold;
    CMixedCheck* m_italic;
    CMixedCheck* m_underline;
    CColorPicker* m_colour;
    CColorPicker* m_fill;
};
