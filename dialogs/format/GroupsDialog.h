#pragma once

#include "dialogs/base/DataDialog.h"
#include "model/fields/FieldIds.h"
#include "model/format/Colors.h"
#include "styles/CellStyle.h"
#include "styles/GroupStyle.h"
#include "styles/NetworkGroupList.h"

#include <QString>

#include <array>
#include <memory>

class CProjectData;
class CColorPicker;
class CFontNameCombo;
class CFontSizeCombo;
class CLinePicker;
class CMixedCheck;
class CWidgetCheckList;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// "Group By": group the network chart by the outline, or by up to three
// task fields ("First by:", then twice "Then by:"), each with its order
// and the label of the group of tasks without a value. Choosing a field,
// an order or a label chooses "Group by Fields:". A grouping that makes
// no sense is refused with its message, the focus on the first "Then by:".
//
// Example: first by "Resource Names", then by "Text1", then by "Resource
// Group" is refused: a resource's group follows from its name.
class CGroupByDialog : public CDataDialog
{
public:
    enum : int { FieldCtl = 1301, OrderCtl = 1311, LabelCtl = 1321 }; // + row 0-2
    static constexpr int kRows = CGroupStyle::kLevelCount;

    explicit CGroupByDialog(const CProjectData& project, QWidget* parent = nullptr);

    int m_mode = CGroupStyle::ByOutline;
    std::array<int, kRows> m_fields = {FieldRange::Blank, FieldRange::Blank, FieldRange::Blank};
    std::array<int, kRows> m_orders = {0, 0, 0};
    std::array<QString, kRows> m_labels;

    QAbstractButton* ModeButton(int mode) const;
    QComboBox* FieldCombo(int row) const { return m_fieldCombos[static_cast<std::size_t>(row)]; }
    QComboBox* OrderCombo(int row) const { return m_orderCombos[static_cast<std::size_t>(row)]; }
    QLineEdit* LabelEdit(int row) const { return m_labelEdits[static_cast<std::size_t>(row)]; }

    // Why three fields cannot group the chart; empty when they can.
    static QString RefusalOf(const std::array<int, kRows>& fields);

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ChooseFields();

    const CProjectData& m_project;
    QButtonGroup* m_modes; // child
    std::array<QComboBox*, kRows> m_fieldCombos{};
    std::array<QComboBox*, kRows> m_orderCombos{};
    std::array<QLineEdit*, kRows> m_labelEdits{};
    bool m_loading = false;
};

// What the heading controls show for the levels chosen in "Apply to
// level:": a value all the levels share, or the mixed value of its kind
// (dialogs/controls/MixedValues.h) where they differ: an empty face or size text, a
// check of 2, kColorMixed. The fill shows "None" as kColorDefault.
struct SGroupHeading
{
    QString face;
    QString size;
    int bold = 0;
    int italic = 0;
    int underline = 0;
    ColorRef textColour = 0;
    ColorRef fill = kColorDefault;
};

// "Groups": the network chart's whole grouping on copies the caller gives:
// how the boxes are grouped ("Change..." opens Group By), which groups show
// and in which order (a check list with "Move Up" and "Move Down", by
// fields only), the three switches, the heading look per outline level
// ("Apply to level:" All or one of 0-9) and the separator lines above and
// below the headings, which every level takes. "No Groups" ends the
// dialog as OK with the groups hidden. The caller stores the result with
// `StoreSettings` and takes the group list with `Nodes`.
class CGroupsDlg : public CDataDialog
{
public:
    enum : int {
        GroupListCtl = 1401,
        MoveUpButton,
        MoveDownButton,
        ChangeButton,
        HideEmptyCheck,
        MilestonesCheck,
        ObscureCheck,
        LevelCombo,
        FontCombo,
        SizeCombo,
        BoldCheck,
        ItalicCheck,
        UnderlineCheck,
        TextPicker,
        FillPicker,
        MarginsButton,
        TopLinePicker,
        TopColourPicker,
        BottomLinePicker,
        BottomColourPicker,
        NoGroupsButton,
    };
    static constexpr int kLevels = CGroupStyle::kCellCount;

    CGroupsDlg(const CProjectData& project, const CGroupStyle& style, const CNetworkGroupList& nodes,
               QWidget* parent = nullptr);
    ~CGroupsDlg() override;

    // Writes the dialog's values into a group style: shown unless "No
    // Groups" ended it, the switches, the grouping and each level's
    // heading with the separator lines.
    void StoreSettings(CGroupStyle& style) const;
    CNetworkGroupList& Nodes() { return m_nodes; }
    bool NoGroups() const { return m_noGroups; }

    // The values the dialog edits.
    int m_mode = CGroupStyle::ByOutline;
    std::array<int, 3> m_fields = {FieldRange::Blank, FieldRange::Blank, FieldRange::Blank};
    std::array<int, 3> m_orders = {0, 0, 0};
    std::array<QString, 3> m_labels;
    bool m_hideEmpty = false;
    bool m_milestones = false;
    bool m_obscure = false;
    std::array<CCellStyle, kLevels> m_levels;
    // The chart shows the project's own box: the outline's top group shows
    // its heading.
    bool m_projectSummary = false;

    // The levels "Apply to level:" chooses: all, or one.
    int FirstLevel() const { return m_firstLevel; }
    int LastLevel() const { return m_lastLevel; }
    // Entry 0 "All", entry k level k - 1.
    void ApplyToLevel(int entry);
    // The shared values of the levels chosen.
    SGroupHeading LoadHeading() const;
    // Writes each value that is not mixed into every level chosen.
    void StoreHeading(const SGroupHeading& heading);
    // The four margins (left, right, top, bottom) of the levels chosen, -1
    // where they differ; and the writing of those that are not -1.
    std::array<int, 4> LevelMargins() const;
    void SetLevelMargins(const std::array<int, 4>& margins);

    // The commands of the dialog's buttons.
    void OnChange();
    void OnMoveUp();
    void OnMoveDown();
    void OnMilestones();
    void OnMargins();
    // Rebuilds the group list from the tasks and refills the check list.
    void RebuildGroups(bool discardNodes);

    QListWidget* GroupList() const { return m_groupList; }
    QLabel* Description() const { return m_description; }
    QPushButton* MoveUp() const { return m_moveUp; }
    QPushButton* MoveDown() const { return m_moveDown; }
    QComboBox* LevelChoice() const { return m_levelCombo; }
    CFontNameCombo* FaceCombo() const { return m_face; }
    CFontSizeCombo* SizeChoice() const { return m_size; }
    QCheckBox* BoldBox() const;
    QCheckBox* ItalicBox() const;
    QCheckBox* UnderlineBox() const;
    CColorPicker* TextColourPicker() const { return m_textPicker; }
    CColorPicker* FillColourPicker() const { return m_fillPicker; }
    // The node of a check list line; null past the end.
    const CNetworkGroupNode* NodeAt(int line) const;

    // The separator lines above and below every heading.
    struct SSeparator
    {
        int style = 0;
        int width = 0;
        int colour = 0;
    };
    SSeparator m_top, m_bottom;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    // The construction's steps: the style's values taken, then the controls
    // built, bound and connected.
    void TakeStyle(const CGroupStyle& style, const CNetworkGroupList& nodes);
    QPushButton* BuildGroupList(QVBoxLayout& layout);
    QGroupBox* BuildHeadings(QPushButton*& margins);
    QGroupBox* BuildSeparators();
    void BindControls(QPushButton* change, QPushButton* margins, QAbstractButton* noGroups);
    void ConnectControls(QPushButton* change, QPushButton* margins);
    void ShowHeading();
    void HeadingChanged();
    void FillGroupList();
    void UpdateMoveButtons();
    void UpdateDescription();
    void MoveSelected(bool up);
    std::vector<const CNetworkGroupNode*> Exclusions() const;

    const CProjectData& m_project;
    CNetworkGroupList m_nodes;
    bool m_noGroups = false;
    int m_firstLevel = 0;
    int m_lastLevel = kLevels - 1;
    bool m_showing = false;   // while the heading controls are loaded
    QLabel* m_description;    // child
    QListWidget* m_groupList; // child
    std::unique_ptr<CWidgetCheckList> m_checkList;
    QPushButton* m_moveUp;   // child
    QPushButton* m_moveDown; // child
    QCheckBox* m_hideEmptyBox;
    QCheckBox* m_milestonesBox;
    QCheckBox* m_obscureBox;
    QComboBox* m_levelCombo;
    CFontNameCombo* m_face;
    CFontSizeCombo* m_size;
    CMixedCheck* m_bold;
    CMixedCheck* m_italic;
    CMixedCheck* m_underline;
    CColorPicker* m_textPicker;
    CColorPicker* m_fillPicker;
    CLinePicker* m_topLine;
    CColorPicker* m_topColour;
    CLinePicker* m_bottomLine;
    CColorPicker* m_bottomColour;
};
