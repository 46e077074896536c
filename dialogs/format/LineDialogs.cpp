/*
 * Two dialogs edit how lines are drawn in charts: one for a dependency style with its labels and
 * hidden-task settings, one for connector lines or a single line record. The dependency dialog
 * keeps a copy of the style; DoDataExchange fills the controls from that copy, and StoreToStyle
 * reads the controls over it. The lines dialog works without a copy: its load methods write
 * straight into the controls and its store methods read them back into the caller's style. Both
 * turn arrow heads and sizes into picker or combo positions through the shared tables at the top,
 * so the order of those tables matters.
 */
#include "dialogs/format/LineDialogs.h"

#include "dialogs/base/DialogHelpers.h"
#include "dialogs/base/RangeChecks.h"
#include "dialogs/controls/ColorPicker.h"
#include "dialogs/controls/FontCombos.h"
#include "dialogs/controls/ImagePicker.h"
#include "dialogs/controls/LinePicker.h"
#include "dialogs/controls/MixedValues.h"
#include "dialogs/controls/PickerImages.h"
#include "dialogs/controls/StepEdit.h"
#include "model/fields/FieldChooser.h"
#include "model/format/NumberFormat.h"
#include "model/project/ProjectData.h"
#include "platform/DataExchange.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <span>

namespace {

// The position here is the picker's column. DependencyArrowIndex and DependencyArrowOf also use a
// literal 4 and 12, so a shape added here needs those numbers changed too.
constexpr std::array<LtArrowHead, 4> kDependencyArrowShapes = {LtArrowHead::Outline, LtArrowHead::Thin,
                                                               LtArrowHead::Fat, LtArrowHead::Delta};
// Smallest size first: entry 0 is what "None" is stored with and what an unlisted size falls back
// to in the dependency picker. The order also has to match the "Small", "Medium", "Large" entries
// of the connector size combos.
constexpr std::array<int, 3> kArrowSizes = {144, 180, 240};
// The ends the connector lines' pickers draw, in picker order.
constexpr std::array<LtArrowHead, 4> kConnectorEnds = {LtArrowHead::Circle, LtArrowHead::OffCircle,
                                                       LtArrowHead::Square, LtArrowHead::OffSquare};

using D = CDependencyStyle;
using A = CArrowStyle;
using L = CLineStyle;

// The size combos of the arrows: "Small", "Medium", "Large"; -1 for a
// size the combo does not offer (140 is the old small size).
int ArrowSizeIndex(int size)
{
    if (size == 140)
        return 0;
    // The match is exact and nothing is rounded to a near size: 180 gives 1, while 200 gives -1.
    for (std::size_t i = 0; i < kArrowSizes.size(); ++i)
        if (kArrowSizes[i] == size)
            return static_cast<int>(i);
    return -1;
}

QComboBox* MakeList(QWidget& parent, const QStringList& entries)
{
    // The parent widget owns the combo, so callers keep the pointer without deleting it.
    auto* combo = new QComboBox(&parent);
    combo->addItems(entries);
    return combo;
}

// Shows an entry, or no entry at all when the value has no place in the list. With three entries,
// 2 selects the last and 3 clears the selection, which the store code later sees as currentIndex()
// -1.
void SelectIndex(QComboBox& combo, int index)
{
    combo.setCurrentIndex(index >= 0 && index < combo.count() ? index : -1);
}

} // namespace

int DependencyArrowIndex(LtArrowHead head, int size)
{
    // The size is ignored without a head, so a None arrow shows as the default entry at every
    // size.
    if (head == LtArrowHead::None)
        return PickerImage::Default;
    // Fat is shape 2, and at size 240 (size index 2) it gives 2 + 4 * 2 = 10. At 200
    // ArrowSizeIndex returns -1, std::max raises that to 0, and the result is 2, Fat at 144.
    for (std::size_t shape = 0; shape < kDependencyArrowShapes.size(); ++shape)
        if (kDependencyArrowShapes[shape] == head)
            return static_cast<int>(shape) + 4 * std::max(ArrowSizeIndex(size), 0);
    return PickerImage::Mixed; // a head this picker does not draw is kept
}

bool DependencyArrowOf(int index, LtArrowHead& head, int& size)
{
    // The default entry is tested before the range check, because it is a real choice and must
    // return true for the caller to clear the head.
    if (index == PickerImage::Default) {
        head = LtArrowHead::None;
        size = kArrowSizes[0];
        return true;
    }
    // Twelve is four shapes times three sizes. On false both references keep what the caller put
    // in them, so the result has to be checked before they are used.
    if (index < 0 || index >= 12)
        return false;
    // Undoes the sum in DependencyArrowIndex: index 10 gives shape 10 % 4 = 2, Fat, and size 10 /
    // 4 = 2, which is 240.
    head = kDependencyArrowShapes[static_cast<std::size_t>(index % 4)];
    size = kArrowSizes[static_cast<std::size_t>(index / 4)];
    return true;
}

// --- Dependency Lines -------------------------------------------------------------------------

const QStringList& CDependencyLinesDlg::ColourSources()
{
    // An entry's position is the number stored as D::ColorRule, so entries can't be reordered or
    // inserted in the middle without changing what stored styles mean. The list is built at the
    // first call and shared after that.
    static const QStringList sources = {
        QStringLiteral("As specified below"),           QStringLiteral("Match predecessor box border"),
        QStringLiteral("Match predecessor box fill"),   QStringLiteral("Match predecessor box edge fill"),
        QStringLiteral("Match predecessor box shadow"), QStringLiteral("Match successor box border"),
        QStringLiteral("Match successor box fill"),     QStringLiteral("Match successor box edge fill"),
        QStringLiteral("Match successor box shadow")};
    return sources;
}

const QStringList& CDependencyLinesDlg::LabelFormats()
{
    // As with the colour sources, the position in this list is the value stored, here as D::Label.
    static const QStringList formats = {QStringLiteral("No Labels"),
                                        QStringLiteral("Dependency Type + Lag"),
                                        QStringLiteral("Lag Only"),
                                        QStringLiteral("Predecessor ID"),
                                        QStringLiteral("Predecessor ID (without Dependency Type)"),
                                        QStringLiteral("Unique Predecessor"),
                                        QStringLiteral("Unique Predecessor (without Dependency Type)"),
                                        QStringLiteral("VOK Predecessor"),
                                        QStringLiteral("VOK Predecessor (without Dependency Type)")};
    return formats;
}

// Creates and lays out the controls but gives them no style values; those arrive in the load pass
// of DoDataExchange. The field combo also stays empty until OnInitDialog.
CDependencyLinesDlg::CDependencyLinesDlg(const CProjectData* project, QWidget* parent)
    : CDataDialog(parent), m_project(project)
{
    setWindowTitle(QStringLiteral("Dependency Lines"));
    auto* layout = new QVBoxLayout(this);

    auto* lines = new QGroupBox(QStringLiteral("Line Styles"), this);
    auto* linesGrid = new QGridLayout(lines);
    auto* routing = new QHBoxLayout;
    // The buttons have to be in the order of the Routing enum, since RoutingButton looks a button
    // up by that number and m_routing is compared with it.
    m_routingGroup = AddRadioGroup(*lines, *routing, {QStringLiteral("Diagonal"), QStringLiteral("Routed")});
    linesGrid->addLayout(routing, 0, 0, 1, 4);
    m_criticalLine = MakeDialogLinePicker(lines, QStringLiteral("None"));
    m_noncriticalLine = MakeDialogLinePicker(lines, QStringLiteral("None"));
    m_colourSource = MakeList(*lines, ColourSources());
    m_criticalColour = MakeDialogColorPicker(lines);
    m_noncriticalColour = MakeDialogColorPicker(lines);
    m_arrows = new CImagePicker(lines);
    // The pictures come from the same two tables that DependencyArrowIndex counts through, with
    // one column per shape. Picture and index agree only while both sides use these tables.
    m_arrows->SetImages(ArrowImageStrip(kDependencyArrowShapes, kArrowSizes), 23, 17,
                        static_cast<int>(kDependencyArrowShapes.size()));
    m_arrows->SetDefaultText(QStringLiteral("None"));
    // The positions in this list and in the spacing list below are stored directly as
    // D::CornerStyle and D::ChannelStyle.
    m_corners = MakeList(
        *lines, {QStringLiteral("Right Angle"), QStringLiteral("Diagonal"), QStringLiteral("Curve")});
    m_spacing =
        MakeList(*lines, {QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")});
    linesGrid->addWidget(new QLabel(QStringLiteral("Critical:"), lines), 1, 0);
    linesGrid->addWidget(m_criticalLine, 1, 1);
    linesGrid->addWidget(m_criticalColour, 1, 2);
    linesGrid->addWidget(new QLabel(QStringLiteral("Noncritical:"), lines), 2, 0);
    linesGrid->addWidget(m_noncriticalLine, 2, 1);
    linesGrid->addWidget(m_noncriticalColour, 2, 2);
    linesGrid->addWidget(new QLabel(QStringLiteral("Line Colors:"), lines), 3, 0);
    linesGrid->addWidget(m_colourSource, 3, 1, 1, 2);
    linesGrid->addWidget(new QLabel(QStringLiteral("Arrows:"), lines), 4, 0);
    linesGrid->addWidget(m_arrows, 4, 1);
    linesGrid->addWidget(new QLabel(QStringLiteral("Corners:"), lines), 5, 0);
    linesGrid->addWidget(m_corners, 5, 1);
    linesGrid->addWidget(new QLabel(QStringLiteral("Spacing:"), lines), 6, 0);
    linesGrid->addWidget(m_spacing, 6, 1);
    layout->addWidget(lines);

    auto* labels = new QGroupBox(QStringLiteral("Labels"), this);
    auto* labelsForm = new QFormLayout(labels);
    m_label = MakeList(*labels, LabelFormats());
    m_font = new CFontNameCombo(labels);
    m_size = new CFontSizeCombo(labels);
    m_bold = new QCheckBox(QStringLiteral("&Bold"), labels);
    m_italic = new QCheckBox(QStringLiteral("&Italic"), labels);
    m_underline = new QCheckBox(QStringLiteral("&Underline"), labels);
    m_labelColour = MakeDialogColorPicker(labels, QStringLiteral("Same As Dependency Line"));
    labelsForm->addRow(QStringLiteral("Label:"), m_label);
    labelsForm->addRow(QStringLiteral("Font:"), m_font);
    labelsForm->addRow(QStringLiteral("Size:"), m_size);
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_bold);
    checks->addWidget(m_italic);
    checks->addWidget(m_underline);
    labelsForm->addRow(checks);
    labelsForm->addRow(QStringLiteral("Line:"), m_labelColour);
    layout->addWidget(labels);

    auto* hidden = new QGroupBox(QStringLiteral("Hidden Tasks"), this);
    auto* hiddenForm = new QFormLayout(hidden);
    m_showHidden = new QCheckBox(QStringLiteral("Show dependencies to hidden tasks"), hidden);
    m_field = new QComboBox(hidden);
    m_limit = new QCheckBox(QStringLiteral("Limit text to"), hidden);
    // The range 1 to 999 is repeated in DoDataExchange, where the typed number is checked; change
    // both together.
    m_limitEdit = MakeCountEdit(*hidden, 1, 999);
    m_hiddenText = MakeDialogColorPicker(hidden, QStringLiteral("Show Task Status"));
    m_hiddenEdge = MakeDialogColorPicker(hidden, QStringLiteral("Show Task Status"));
    m_hiddenFill = MakeDialogColorPicker(hidden, QStringLiteral("Show Task Status"));
    hiddenForm->addRow(m_showHidden);
    hiddenForm->addRow(QStringLiteral("Show field:"), m_field);
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(m_limit);
    limitRow->addWidget(m_limitEdit);
    limitRow->addWidget(new QLabel(QStringLiteral("characters"), hidden));
    hiddenForm->addRow(limitRow);
    auto* colours = new QHBoxLayout;
    colours->addWidget(m_hiddenText);
    colours->addWidget(m_hiddenEdge);
    colours->addWidget(m_hiddenFill);
    hiddenForm->addRow(QStringLiteral("Task:"), colours);
    layout->addWidget(hidden);
    AddCommandButtons(*this, *layout);
    // Ties the edit to the control number that DoDataExchange passes to DDX_IntInRange.
    Bind(LimitCountCtl, m_limitEdit);

    // A colour chosen here is a colour "specified below": the lines no
    // longer take theirs from a box.
    for (CColorPicker* picker :
         {m_criticalColour, m_noncriticalColour, m_labelColour, m_hiddenText, m_hiddenEdge, m_hiddenFill})
        connect(picker, &CPickerButton::PickerSelect, this, [this] {
            if (m_colourSource->currentIndex() != CDependencyStyle::StyleColor)
                m_colourSource->setCurrentIndex(CDependencyStyle::StyleColor);
        });
    // Typing a number ticks "Limit text to", since the count is read back only when that box is
    // ticked. Qt sends textEdited for user edits and not for setText, so filling the edit from
    // code doesn't tick it. The m_initialised test also holds this back until OnInitDialog has
    // finished.
    connect(LineEditOf(*m_limitEdit), &QLineEdit::textEdited, this, [this] {
        if (m_initialised && !m_limit->isChecked())
            m_limit->setChecked(true);
    });
}

QAbstractButton* CDependencyLinesDlg::RoutingButton(Routing choice) const
{
    // QButtonGroup::button finds by id, not by position, and returns null for an id that no button
    // has.
    return m_routingGroup->button(choice);
}

// Fills the field combo before calling the base class. The load pass finds the style's field with
// findData, so it needs a full list; on an empty one it would select nothing.
void CDependencyLinesDlg::OnInitDialog()
{
    std::vector<SFieldChoice> choices;
    // Without a project the chooser gets a null pointer in place of the project's field titles.
    FillFieldCombo(choices, SFieldChooserOptions{},
                   m_project != nullptr ? &m_project->FieldTitles() : nullptr);
    m_field->clear();
    // The field number travels as item data, so loading and storing don't depend on where a field
    // stands in the list.
    for (const SFieldChoice& choice : choices)
        m_field->addItem(choice.title, choice.field);
    CDataDialog::OnInitDialog();
    m_initialised = true;
}

// Call this before the dialog runs: it sets members and touches no control, and DoDataExchange
// shows them later. A copy is kept, so the caller's style is not changed until StoreToStyle.
void CDependencyLinesDlg::LoadFromStyle(const CDependencyStyle& style)
{
    m_style = style;
    // The two radio buttons cover D::Complex and everything else, so a path other than Complex
    // shows as "Diagonal".
    m_routing = style.Value(D::Path) == D::Complex ? RoutedLines : DiagonalLines;
    m_limitCount = style.Value(D::LimitCount);
}

// Runs in both directions, but only the routing and the character count are moved both ways. The
// other controls are filled here on loading and read directly by StoreToStyle. When saving with
// the limit unticked, the count isn't read, so m_limitCount keeps its earlier value and a bad
// number in the edit doesn't stop the user.
void CDependencyLinesDlg::DoDataExchange(CDataExchange& dx)
{
    ExchangeRadio(dx, *m_routingGroup, m_routing);
    if (!dx.m_bSaveAndValidate) {
        const CDependencyStyle& style = m_style;
        const L& critical = style.GetLine(D::Critical);
        const L& noncritical = style.GetLine(D::Noncritical);
        m_criticalLine->SetLine(critical.Value(L::Style), critical.Value(L::Width));
        m_noncriticalLine->SetLine(noncritical.Value(L::Style), noncritical.Value(L::Width));
        m_criticalColour->SetColour(static_cast<ColorRef>(critical.Value(L::Color)));
        m_noncriticalColour->SetColour(static_cast<ColorRef>(noncritical.Value(L::Color)));
        SelectIndex(*m_colourSource, style.Value(D::ColorRule));
        // One picker serves both lines, and it shows the arrow at the To end of the critical line.
        const A& arrow = critical.Arrow(L::To);
        m_arrows->SetSelected(DependencyArrowIndex(arrow.GetHead(), arrow.Value(A::Size)));
        SelectIndex(*m_corners, style.Value(D::CornerStyle));
        SelectIndex(*m_spacing, style.Value(D::ChannelStyle));
        SelectIndex(*m_label, style.Value(D::Label));
        m_font->SetFontName(style.Font().GetFaceName());
        m_size->SetSizeText(FontSizeText(style.Font().GetSize()));
        m_bold->setChecked(style.Font().IsBold());
        m_italic->setChecked(style.Font().IsItalic());
        m_underline->setChecked(style.Font().IsUnderline());
        m_labelColour->SetColour(static_cast<ColorRef>(style.Value(D::FontColor)));
        m_showHidden->setChecked(style.Value(D::Hidden) != 0);
        // findData gives -1 for a field that is not in the list. The combo then shows no entry,
        // and StoreToStyle leaves the field number as loaded.
        m_field->setCurrentIndex(m_field->findData(style.Value(D::HiddenField)));
        m_limit->setChecked(style.Value(D::Limit) != 0);
        m_hiddenText->SetColour(static_cast<ColorRef>(style.Value(D::HiddenFontColor)));
        m_hiddenEdge->SetColour(static_cast<ColorRef>(style.Value(D::EdgeColor)));
        m_hiddenFill->SetColour(static_cast<ColorRef>(style.Value(D::FillColor)));
    }
    // The count matters only when the text is limited.
    if (!dx.m_bSaveAndValidate || m_limit->isChecked())
        DDX_IntInRange(dx, LimitCountCtl, m_limitCount, 1, 999);
}

// Call it after a successful save pass, because m_routing and m_limitCount are set there while the
// rest is read from the controls.
void CDependencyLinesDlg::StoreToStyle(CDependencyStyle& style) const
{
    // Replaces everything in the target with the loaded copy before the edits go in. A change made
    // to the target since LoadFromStyle is therefore overwritten.
    style = m_style;
    style.SetValue(D::Path, m_routing == RoutedLines ? D::Complex : D::Diagonal);
    LtArrowHead head = LtArrowHead::None;
    int size = kArrowSizes[0];
    // False means the picker stands on no arrow of its own, and the starting values of head and
    // size above are then not used.
    const bool arrowChosen = DependencyArrowOf(m_arrows->m_selected, head, size);
    // Writes one line together with the arrow at its To end. The arrow's edge and fill both take
    // the line's colour, so the head is drawn in the same colour as its line.
    const auto storeLine = [&](D::Line which, const CLinePicker& picker, const CColorPicker& colour) {
        L& line = style.GetLine(which);
        line.SetValue(L::Style, picker.m_style);
        line.SetValue(L::Width, picker.m_width);
        line.SetValue(L::Color, static_cast<int>(colour.GetColour()));
        A& arrow = line.Arrow(L::To);
        arrow.SetValue(A::Color, static_cast<int>(colour.GetColour()));
        arrow.SetValue(A::BkColor, static_cast<int>(colour.GetColour()));
        // With a choice made, both lines get the same head and size. Without one, each line keeps
        // its own, for example a critical line whose head the picker does not draw.
        if (arrowChosen) {
            arrow.SetHead(head);
            arrow.SetValue(A::Size, size);
        }
    };
    storeLine(D::Critical, *m_criticalLine, *m_criticalColour);
    storeLine(D::Noncritical, *m_noncriticalLine, *m_noncriticalColour);
    // A combo with no selection reports -1, and std::max turns that into 0, the first entry. The
    // three lines below do the same.
    style.SetValue(D::ColorRule, std::max(m_colourSource->currentIndex(), 0));
    style.SetValue(D::CornerStyle, std::max(m_corners->currentIndex(), 0));
    style.SetValue(D::ChannelStyle, std::max(m_spacing->currentIndex(), 0));
    style.SetValue(D::Label, std::max(m_label->currentIndex(), 0));
    CTextFont& font = style.Font();
    // An empty name leaves the loaded font face as it is.
    if (!m_font->FontName().isEmpty())
        font.SetFaceName(m_font->FontName());
    // Starts from the present size, and the font is changed only when StoreMixedFontSize reports a
    // size to store.
    int fontSize = font.GetSize();
    if (StoreMixedFontSize(m_size->SizeText(), fontSize))
        font.SetSize(fontSize);
    font.SetStyle(CTextFont::PackFontStyle(m_bold->isChecked(), m_italic->isChecked(),
                                           m_underline->isChecked(), false, CTextFont::Normal));
    style.SetValue(D::FontColor, static_cast<int>(m_labelColour->GetColour()));
    style.SetValue(D::Hidden, m_showHidden->isChecked() ? 1 : 0);
    // With no field selected, currentData() would convert to 0, so the loaded field number is left
    // alone.
    if (m_field->currentIndex() >= 0)
        style.SetValue(D::HiddenField, m_field->currentData().toInt());
    style.SetValue(D::Limit, m_limit->isChecked() ? 1 : 0);
    // The count is stored even with the limit off, so the number is still there when the limit is
    // turned on again.
    style.SetValue(D::LimitCount, m_limitCount);
    style.SetValue(D::HiddenFontColor, static_cast<int>(m_hiddenText->GetColour()));
    style.SetValue(D::EdgeColor, static_cast<int>(m_hiddenEdge->GetColour()));
    style.SetValue(D::FillColor, static_cast<int>(m_hiddenFill->GetColour()));
}

// --- Lines ------------------------------------------------------------------------------------

CLinesDialog::CLinesDialog(const CNumberFormat* lengthFormat, QWidget* parent)
    : CDataDialog(parent), m_lengthFormat(lengthFormat)
{
    setWindowTitle(QStringLiteral("Lines"));
    auto* layout = new QVBoxLayout(this);
    // Builds one arrow group and fills that role's slot in the four control arrays. It has to run
    // for both roles, since the load and store methods use the slots without a null check.
    const auto addArrowGroup = [this, layout](Role role, const QString& title) {
        auto* group = new QGroupBox(title, this);
        auto* form = new QFormLayout(group);
        m_shape[role] = new CImagePicker(group);
        // Only the first size is drawn, because the size has its own combo here. The picker index
        // is then simply the position in kConnectorEnds, 0 to 3, with no size part.
        m_shape[role]->SetImages(ArrowImageStrip(kConnectorEnds, std::span(kArrowSizes).first(1)), 23, 17,
                                 static_cast<int>(kConnectorEnds.size()));
        m_shape[role]->SetDefaultText(QStringLiteral("None"));
        m_sizeCombo[role] =
            MakeList(*group, {QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")});
        m_edge[role] = MakeDialogColorPicker(group);
        m_fill[role] = MakeDialogColorPicker(group);
        form->addRow(QStringLiteral("Shape:"), m_shape[role]);
        form->addRow(QStringLiteral("Size:"), m_sizeCombo[role]);
        form->addRow(QStringLiteral("Edge:"), m_edge[role]);
        form->addRow(QStringLiteral("Fill:"), m_fill[role]);
        layout->addWidget(group);
    };
    // The calls follow the path of a connector from top to bottom: leaving the summary task, the
    // line itself, then entering the sub-task. Each call appends its group to the layout, so their
    // order is the order on screen.
    addArrowGroup(Exiting, QStringLiteral("Exiting Summary Tasks"));
    auto* lineGroup = new QGroupBox(QStringLiteral("Line"), this);
    auto* lineForm = new QFormLayout(lineGroup);
    m_line = MakeDialogLinePicker(lineGroup, QStringLiteral("None"));
    m_colour = MakeDialogColorPicker(lineGroup);
    lineForm->addRow(QStringLiteral("Style:"), m_line);
    lineForm->addRow(QStringLiteral("Color:"), m_colour);
    // Without a format there is no length edit, LengthEdit() returns null and LengthCtl stays
    // unbound. DoDataExchange makes the same test, so it doesn't look for a control that was not
    // created.
    if (m_lengthFormat != nullptr) {
        m_lengthEdit = new CStepEdit(lineGroup);
        // The stepper captures the format pointer itself. The format isn't owned, so it must live
        // as long as the dialog, which uses it for stepping and for data exchange.
        const CNumberFormat* format = m_lengthFormat;
        m_lengthEdit->SetStepper(
            [format](CTextWindow& edit, int steps) { format->StepMeasurementEdit(edit, steps); });
        lineForm->addRow(QStringLiteral("Length:"), m_lengthEdit);
        Bind(LengthCtl, m_lengthEdit);
    }
    layout->addWidget(lineGroup);
    addArrowGroup(Entering, QStringLiteral("Entering Sub-tasks"));
    AddCommandButtons(*this, *layout);
}

// Moves nothing but the length. Shapes, sizes, colours and line styles go between style and
// controls in the load and store methods.
void CLinesDialog::DoDataExchange(CDataExchange& dx)
{
    if (m_lengthFormat != nullptr)
        m_lengthFormat->DDX_Measurement(dx, LengthCtl, m_length);
}

void CLinesDialog::LoadArrow(Role role, const CArrowStyle& arrow)
{
    // Any end other than those this picker draws is kept.
    const LtArrowHead head = arrow.GetHead();
    // The position in the table is the picker index: Square gives 2. Delta is not in the table, so
    // it gives the mixed state, and StoreArrow then leaves the head as it was.
    const auto drawn = std::find(kConnectorEnds.begin(), kConnectorEnds.end(), head);
    m_shape[role]->SetSelected(head == LtArrowHead::None ? PickerImage::Default
                               : drawn != kConnectorEnds.end()
                                   ? static_cast<int>(drawn - kConnectorEnds.begin())
                                   : PickerImage::Mixed);
    // A size of 140 shows as "Small" and is stored back as 144. A size such as 200 leaves the
    // combo empty, and StoreArrow keeps it.
    SelectIndex(*m_sizeCombo[role], ArrowSizeIndex(arrow.Value(A::Size)));
    m_edge[role]->SetColour(static_cast<ColorRef>(arrow.Value(A::Color)));
    m_fill[role]->SetColour(static_cast<ColorRef>(arrow.Value(A::BkColor)));
}

// Changes the given arrow in place, so a head or size without a selection keeps the value the
// arrow already has. Both colours are written in every case, even when the head is set to None.
void CLinesDialog::StoreArrow(Role role, CArrowStyle& arrow) const
{
    const int shape = m_shape[role]->m_selected;
    if (shape == PickerImage::Default)
        arrow.SetHead(LtArrowHead::None);
    else if (shape >= 0 && shape < static_cast<int>(kConnectorEnds.size()))
        arrow.SetHead(kConnectorEnds[static_cast<std::size_t>(shape)]);
    const int size = m_sizeCombo[role]->currentIndex();
    // Skips the -1 of an empty combo, which would otherwise index outside kArrowSizes.
    if (size >= 0 && size < static_cast<int>(kArrowSizes.size()))
        arrow.SetValue(A::Size, kArrowSizes[static_cast<std::size_t>(size)]);
    arrow.SetValue(A::Color, static_cast<int>(m_edge[role]->GetColour()));
    arrow.SetValue(A::BkColor, static_cast<int>(m_fill[role]->GetColour()));
}

void CLinesDialog::LoadLineValues(const CLineStyle& line)
{
    m_line->SetLine(line.Value(L::Style), line.Value(L::Width));
    m_colour->SetColour(static_cast<ColorRef>(line.Value(L::Color)));
}

void CLinesDialog::StoreLineValues(CLineStyle& line) const
{
    // The line's own values go in as the starting point and are written back only when
    // StoreMixedLine returns true, so otherwise style and width stay as they are. The colour below
    // is written regardless.
    int style = line.Value(L::Style), width = line.Value(L::Width);
    if (StoreMixedLine(m_line->m_style, m_line->m_width, style, width)) {
        line.SetValue(L::Style, style);
        line.SetValue(L::Width, width);
    }
    line.SetValue(L::Color, static_cast<int>(m_colour->GetColour()));
}

void CLinesDialog::LoadFromConnector(const CConnectorStyle& connector)
{
    // Each role reads a different line of the connector: the From end of Out, the body of Common
    // and the To end of In. Style, width or colour differences in Out and In are not shown.
    LoadArrow(Exiting, connector.GetLine(CConnectorStyle::Out).Arrow(L::From));
    LoadLineValues(connector.GetLine(CConnectorStyle::Common));
    LoadArrow(Entering, connector.GetLine(CConnectorStyle::In).Arrow(L::To));
}

void CLinesDialog::StoreToConnector(CConnectorStyle& connector) const
{
    // StoreLineValues runs separately for each line, so if no style or width is to be stored, Out,
    // Common and In each keep their own.
    for (const auto line : {CConnectorStyle::Out, CConnectorStyle::Common, CConnectorStyle::In})
        StoreLineValues(connector.GetLine(line));
    // Only these two ends are written; the To end of Out, the From end of In and both ends of
    // Common keep their arrows.
    StoreArrow(Exiting, connector.GetLine(CConnectorStyle::Out).Arrow(L::From));
    StoreArrow(Entering, connector.GetLine(CConnectorStyle::In).Arrow(L::To));
}

// Here all three roles belong to one record: its From end is the exiting arrow and its To end the
// entering one.
void CLinesDialog::LoadFromLine(const CLineStyle& line)
{
    LoadArrow(Exiting, line.Arrow(L::From));
    LoadLineValues(line);
    LoadArrow(Entering, line.Arrow(L::To));
}

// The length is not part of this: the caller sets m_length before the dialog runs and reads it
// afterwards.
void CLinesDialog::StoreToLine(CLineStyle& line) const
{
    StoreLineValues(line);
    StoreArrow(Exiting, line.Arrow(L::From));
    StoreArrow(Entering, line.Arrow(L::To));
}
