#pragma once

#include "dialogs/base/DataDialog.h"
#include "model/format/Colors.h"
#include "styles/ConnectorStyle.h"
#include "styles/DependencyStyle.h"

#include <QString>

class CColorPicker;
class QAbstractButton;
class CFontNameCombo;
class CFontSizeCombo;
class CImagePicker;
class CLinePicker;
class CNumberFormat;
class CProjectData;
class CStepEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;

// The arrow heads of the dependency lines in one picker: four shapes
// (outline, thin, fat and delta) in three sizes (144, 180 and 240), the
// picker's index being shape + 4 x size, so that every shape and size it
// offers can be shown and stored. No head is "None"; a size the picker does
// not offer shows the shape at its smallest size (140 counts as 144).
int DependencyArrowIndex(LtArrowHead head, int size);
// "None" gives no head at size 144; an index outside the picker changes nothing (false).
bool DependencyArrowOf(int index, LtArrowHead& head, int& size);

// "Dependency Lines": how the network chart draws its dependency lines,
// their labels and the lines to hidden tasks. The caller loads the
// dependency style, runs the dialog and on OK stores it back.
class CDependencyLinesDlg : public CDataDialog
{
public:
    enum : int { LimitCountCtl = 1201 };
    // The line colour choices: "As specified below" and eight matches.
    static const QStringList& ColourSources();
    static const QStringList& LabelFormats();

    // The routing radio buttons ("Diagonal", "Routed"), in order.
    enum Routing : int { DiagonalLines = 0, RoutedLines = 1 };

    explicit CDependencyLinesDlg(const CProjectData* project, QWidget* parent = nullptr);

    void LoadFromStyle(const CDependencyStyle& style);
    void StoreToStyle(CDependencyStyle& style) const;

    QAbstractButton* RoutingButton(Routing choice) const;
    CLinePicker* CriticalLine() const { return m_criticalLine; }
    CLinePicker* NoncriticalLine() const { return m_noncriticalLine; }
    QComboBox* ColourSourceCombo() const { return m_colourSource; }
    CColorPicker* CriticalColour() const { return m_criticalColour; }
    CColorPicker* NoncriticalColour() const { return m_noncriticalColour; }
    CImagePicker* ArrowPicker() const { return m_arrows; }
    QComboBox* CornersCombo() const { return m_corners; }
    QComboBox* SpacingCombo() const { return m_spacing; }
    QComboBox* LabelCombo() const { return m_label; }
    CFontNameCombo* FontCombo() const { return m_font; }
    CFontSizeCombo* SizeCombo() const { return m_size; }
    QCheckBox* LimitCheck() const { return m_limit; }
    CStepEdit* LimitEdit() const { return m_limitEdit; }
    QComboBox* FieldCombo() const { return m_field; }

    // The dialog's values.
    int m_routing = DiagonalLines;
    int m_limitCount = 1;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    const CProjectData* m_project; // not owned; may be null
    CDependencyStyle m_style;      // what was loaded; the values the dialog has no control for stay
    bool m_initialised = false;
    QButtonGroup* m_routingGroup;
    CLinePicker* m_criticalLine;
    CLinePicker* m_noncriticalLine;
    QComboBox* m_colourSource;
    CColorPicker* m_criticalColour;
    CColorPicker* m_noncriticalColour;
    CImagePicker* m_arrows;
    QComboBox* m_corners;
    QComboBox* m_spacing;
    QComboBox* m_label;
    CFontNameCombo* m_font;
    CFontSizeCombo* m_size;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
    CColorPicker* m_labelColour;
    QCheckBox* m_showHidden;
    QComboBox* m_field;
    QCheckBox* m_limit;
    CStepEdit* m_limitEdit;
    CColorPicker* m_hiddenText;
    CColorPicker* m_hiddenEdge;
    CColorPicker* m_hiddenFill;
};

// "Lines": the connector lines of the tree chart: the arrow where a line
// leaves a summary task, the line itself and the arrow where it enters a
// subtask; or one line record of a page layout, with its "Length".
class CLinesDialog : public CDataDialog
{
public:
    enum : int { LengthCtl = 1211 };
    // With a number format the dialog shows "Length" in its measurements.
    explicit CLinesDialog(const CNumberFormat* lengthFormat = nullptr, QWidget* parent = nullptr);

    // The three roles from a connector style, and back: the colour, style
    // and width go into all three lines.
    void LoadFromConnector(const CConnectorStyle& connector);
    void StoreToConnector(CConnectorStyle& connector) const;
    // One line record in all three roles.
    void LoadFromLine(const CLineStyle& line);
    void StoreToLine(CLineStyle& line) const;

    int m_length = 0; // twips, with "Length" shown

    enum Role { Exiting, Entering };
    CImagePicker* ArrowShape(Role role) const { return m_shape[role]; }
    QComboBox* ArrowSize(Role role) const { return m_sizeCombo[role]; }
    CColorPicker* ArrowEdge(Role role) const { return m_edge[role]; }
    CColorPicker* ArrowFill(Role role) const { return m_fill[role]; }
    CLinePicker* LinePicker() const { return m_line; }
    CColorPicker* LineColour() const { return m_colour; }
    CStepEdit* LengthEdit() const { return m_lengthEdit; }

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    void LoadArrow(Role role, const CArrowStyle& arrow);
    void StoreArrow(Role role, CArrowStyle& arrow) const;
    void LoadLineValues(const CLineStyle& line);
    void StoreLineValues(CLineStyle& line) const;

    const CNumberFormat* m_lengthFormat; // not owned; null: no "Length"
    CImagePicker* m_shape[2];
    QComboBox* m_sizeCombo[2];
    CColorPicker* m_edge[2];
    CColorPicker* m_fill[2];
    CLinePicker* m_line;
    CColorPicker* m_colour;
    CStepEdit* m_lengthEdit = nullptr;
};
