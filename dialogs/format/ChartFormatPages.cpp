/*
 * Builds three property pages for formatting chart boxes: spacing and alignment, grid commands,
 * and borders with fills. Each constructor creates the widgets and binds the controls it looks up
 * later to ids. OnInitDialog fills pickers and lists, and DoDataExchange moves values between the
 * controls and the public members in the direction m_bSaveAndValidate gives. The grid and border
 * pages call StoreData on a tick or a pick and signal only if it succeeds, so a listener reads
 * fresh members. An id has to be bound before Control is asked for it, since the code uses the
 * result directly.
 */
#include "dialogs/format/ChartFormatPages.h"

#include "dialogs/base/DialogHelpers.h"
#include "dialogs/controls/ColorPicker.h"
#include "dialogs/controls/ImagePicker.h"
#include "dialogs/controls/PickerStrips.h"
#include "dialogs/controls/StepEdit.h"
#include "platform/DataExchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <tuple>
#include <utility>

namespace {

// Size in pixels of one picture. A strip holds its pictures side by side, so picture i starts at x
// = i * 16, and the picker has to be given the same size as was used for drawing.
constexpr int kAlignImageWidth = 16;
constexpr int kAlignImageHeight = 15;

// The alignment images of the Position page, drawn: a dark box for the
// box being placed, grey ones for its neighbours.
//
// With its siblings: top, centre, bottom, stretched to the tallest, around
// its children.
QImage SiblingAlignStrip()
{
    // Fixes the strip width: 5 * 16 = 80 pixels. A picture's place in the strip is the index kept
    // in m_siblingAlign, so reordering the pictures changes what a stored value means.
    constexpr int kCount = 5;
    QImage strip(kAlignImageWidth * kCount, kAlignImageHeight, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    for (int i = 0; i < kCount; ++i) {
        const int x = i * kAlignImageWidth;
        painter.fillRect(x + 1, 2, 4, 11, Qt::gray); // a tall neighbour
        // The grey neighbour covers rows 2 to 12. The top box starts at 2 and the bottom one at 9,
        // ending at 9 + 4 - 1 = 12, so both are flush with it; the centre one covers 5 to 8, with
        // 3 rows above and 4 below.
        const QRect box = i == 0   ? QRect(x + 7, 2, 7, 4)
                          : i == 1 ? QRect(x + 7, 5, 7, 4)
                          : i == 2 ? QRect(x + 7, 9, 7, 4)
                          : i == 3 ? QRect(x + 7, 2, 7, 11)
                                   : QRect(x + 6, 1, 9, 13);
        painter.setPen(Qt::black);
        // The last picture is an outline only, so it reads as a frame around something and not as
        // a solid box.
        painter.setBrush(i == 4 ? Qt::NoBrush : QBrush(Qt::black));
        // With a one-pixel pen, drawRect covers one pixel more than the rectangle's width and
        // height. Taking one off each makes a 7 by 4 box cover exactly 7 by 4 pixels.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    return strip;
}

// With its sub-tasks: nearest, centred on or furthest from the box, the
// same against the whole branch, and placed on its own.
QImage SubtaskAlignStrip()
{
    constexpr int kCount = 7;
    QImage strip(kAlignImageWidth * kCount, kAlignImageHeight, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    for (int i = 0; i < kCount; ++i) {
        const int x = i * kAlignImageWidth;
        const bool branch = i >= 3 && i < 6;
        // The parent over its children; a branch is drawn wider.
        painter.fillRect(x + 5, 1, 6, 4, Qt::black);
        // The bar runs from x + 1 to x + 14 for a branch and from x + 3 to x + 12 otherwise. It
        // has to be drawn before the black child, which it would cover.
        painter.fillRect(x + (branch ? 1 : 3), 10, branch ? 14 : 10, 4, Qt::gray);
        // Pictures 3 to 5 repeat the places of 0 to 2, so the remainder is enough: picture 5 gives
        // 5 % 3 = 2, furthest, and the child goes to x + 10. Picture 6 would give 0 as well, which
        // is why childX tests for it first and puts it at x + 11, reaching past the end of the
        // bar.
        const int place = i % 3; // nearest, centre, furthest
        const int childX = i == 6 ? x + 11 : x + (place == 0 ? 2 : place == 1 ? 6 : 10);
        painter.fillRect(childX, 10, 4, 4, Qt::black);
        painter.setPen(Qt::black);
        painter.drawLine(x + 7, 5, childX + 1, 9);
    }
    return strip;
}

// The page is the button's parent until the layout belongs to a widget, which then takes it over.
// Callers connect and bind the returned button but do not own it.
QPushButton* AddCommandButton(QWidget& page, QBoxLayout& layout, const QString& text)
{
    auto* button = new QPushButton(text, &page);
    layout.addWidget(button);
    return button;
}

} // namespace

// The quoted name is the one a page is created by once it is registered, so changing it breaks
// callers that ask for the old name.
const CRuntimeClass CSpacingPage::kRuntimeClass{"CSpacingPage", 0, &CreateRuntimeObject<CSpacingPage>};
const CRuntimeClass CGridRowPage::kRuntimeClass{"CGridRowPage", 0, &CreateRuntimeObject<CGridRowPage>};
const CRuntimeClass CMultiBoxPage::kRuntimeClass{"CMultiBoxPage", 0, &CreateRuntimeObject<CMultiBoxPage>};

// Has to run before a page is first created by name. A page added to this file later needs its own
// line here.
void RegisterChartFormatPages()
{
    RegisterRuntimeClass(CSpacingPage::kRuntimeClass);
    RegisterRuntimeClass(CGridRowPage::kRuntimeClass);
    RegisterRuntimeClass(CMultiBoxPage::kRuntimeClass);
}

// --- Position --------------------------------------------------------------------------------

CSpacingPage::CSpacingPage(QWidget* parent) : CPropertyPage(QStringLiteral("Position"), parent)
{
    // Loaded first because both the steppers below and the exchange of the measurements work
    // through m_format.
    m_format.LoadUserLocale();
    auto* layout = new QVBoxLayout(this);
    auto* spacing = new QGroupBox(QStringLiteral("Spacing"), this);
    auto* form = new QGridLayout(spacing);
    // percentToo is captured by value because the stepper outlives this call. Only the stem passes
    // true, which matches its DDX_PercentOrMeasurement in DoDataExchange; the two have to change
    // together, or stepping and reading would treat the text differently.
    const auto measurement = [this](bool percentToo) {
        auto* edit = new CStepEdit(this);
        edit->SetStepper([this, percentToo](CTextWindow& text, int steps) {
            if (percentToo)
                m_format.StepPercentOrMeasurementEdit(text, steps);
            else
                m_format.StepMeasurementEdit(text, steps);
        });
        return edit;
    };
    auto* toSubtasksLabel = new QLabel(QStringLiteral("To Sub-tasks:"), this);
    auto* stemLabel = new QLabel(QStringLiteral("Stem:"), this);
    form->addWidget(new QLabel(QStringLiteral("Before:"), this), 0, 0);
    form->addWidget(measurement(false), 0, 1);
    form->addWidget(toSubtasksLabel, 1, 0);
    form->addWidget(measurement(false), 1, 1);
    form->addWidget(stemLabel, 2, 0);
    form->addWidget(measurement(true), 2, 1);
    form->addWidget(new QLabel(QStringLiteral("Margin:"), this), 3, 0);
    form->addWidget(measurement(false), 3, 1);
    layout->addWidget(spacing);
    // The edits went into the grid without being kept in variables, so they are fetched back by
    // row, in column 1. If a row moves above, its number has to change here too, or the id would
    // name another row's edit.
    Bind(BeforeCtl, form->itemAtPosition(0, 1)->widget());
    Bind(ToSubtasksCtl, form->itemAtPosition(1, 1)->widget());
    Bind(StemCtl, form->itemAtPosition(2, 1)->widget());
    Bind(MarginCtl, form->itemAtPosition(3, 1)->widget());

    auto* alignment = new QGroupBox(QStringLiteral("Alignment"), this);
    auto* alignGrid = new QGridLayout(alignment);
    auto* siblings = new CImagePicker(this);
    auto* subtasks = new CImagePicker(this);
    auto* withSubtasks = new QLabel(QStringLiteral("With Sub-tasks:"), this);
    auto* alignConnectors = new QCheckBox(QStringLiteral("Align Connectors"), this);
    alignGrid->addWidget(new QLabel(QStringLiteral("With Siblings:"), this), 0, 0);
    alignGrid->addWidget(siblings, 0, 1);
    alignGrid->addWidget(withSubtasks, 1, 0);
    alignGrid->addWidget(subtasks, 1, 1);
    alignGrid->addWidget(alignConnectors, 2, 0, 1, 2);
    layout->addWidget(alignment);
    layout->addStretch(1);
    Bind(SiblingAlignCtl, siblings);
    Bind(SubtaskAlignCtl, subtasks);
    Bind(AlignConnectorsCtl, alignConnectors);
    // The labels are bound for OnInitDialog, which hides them by id along with their controls;
    // they take no part in the exchange.
    Bind(ToSubtasksLabel, toSubtasksLabel);
    Bind(StemLabel, stemLabel);
    Bind(WithSubtasksLabel, withSubtasks);
}

// m_simpleMode has to be set before this runs. Hidden controls stay bound and still take part in
// DoDataExchange, and nothing here shows them again if the mode is switched off later.
void CSpacingPage::OnInitDialog()
{
    auto* siblings = qobject_cast<CImagePicker*>(Control(SiblingAlignCtl));
    auto* subtasks = qobject_cast<CImagePicker*>(Control(SubtaskAlignCtl));
    // Strip and picture size have to agree: 80 pixels at 16 each give indexes 0 to 4, and the 112
    // pixels of the sub-task strip give 0 to 6.
    siblings->SetImages(SiblingAlignStrip(), kAlignImageWidth, kAlignImageHeight, 3);
    subtasks->SetImages(SubtaskAlignStrip(), kAlignImageWidth, kAlignImageHeight, 4);
    // A simple chart places its boxes in rows only: nothing hangs below.
    if (m_simpleMode)
        for (const int id : {int(SubtaskAlignCtl), int(ToSubtasksCtl), int(StemCtl), int(ToSubtasksLabel),
                             int(StemLabel), int(AlignConnectorsCtl), int(WithSubtasksLabel)})
            Control(id)->hide();
    CPropertyPage::OnInitDialog();
}

void CSpacingPage::DoDataExchange(CDataExchange& dx)
{
    ExchangeCheck(dx, *qobject_cast<QCheckBox*>(Control(AlignConnectorsCtl)), m_alignConnectors);
    m_format.DDX_Measurement(dx, BeforeCtl, m_before);
    m_format.DDX_Measurement(dx, ToSubtasksCtl, m_toSubtasks);
    m_format.DDX_PercentOrMeasurement(dx, StemCtl, m_stem);
    m_format.DDX_Measurement(dx, MarginCtl, m_margin);
    // The pairs hold pointers to the members, so one loop can serve both pickers in both
    // directions. The start value -1, which is no image index, is passed to SetSelected as it
    // stands.
    for (const auto& [id, value] : {std::pair(int(SiblingAlignCtl), &m_siblingAlign),
                                    std::pair(int(SubtaskAlignCtl), &m_subtaskAlign)}) {
        auto* picker = qobject_cast<CImagePicker*>(Control(id));
        if (dx.m_bSaveAndValidate)
            *value = picker->m_selected;
        else
            picker->SetSelected(*value);
    }
}

// --- Grid ------------------------------------------------------------------------------------

CGridRowPage::CGridRowPage(QWidget* parent) : CPropertyPage(QStringLiteral("Grid"), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* rows = new QGroupBox(QStringLiteral("Row"), this);
    auto* rowButtons = new QHBoxLayout(rows);
    auto* columns = new QGroupBox(QStringLiteral("Column"), this);
    auto* columnButtons = new QHBoxLayout(columns);
    // The two Delete buttons share a caption, so only id and command tell them apart. These are
    // separate numbers: Insert Left has the id 1036 but sends command 3.
    const std::array<std::tuple<int, QBoxLayout*, const char*, int>, 6> commands = {{
        {InsertAboveCtl, rowButtons, "Insert Above", GridCommand::InsertAbove},
        {InsertBelowCtl, rowButtons, "Insert Below", GridCommand::InsertBelow},
        {DeleteRowCtl, rowButtons, "Delete", GridCommand::DeleteRow},
        {InsertLeftCtl, columnButtons, "Insert Left", GridCommand::InsertLeft},
        {InsertRightCtl, columnButtons, "Insert Right", GridCommand::InsertRight},
        {DeleteColumnCtl, columnButtons, "Delete", GridCommand::DeleteColumn},
    }};
    for (const auto& [id, row, text, command] : commands) {
        QPushButton* button = AddCommandButton(*this, *row, QString::fromUtf8(text));
        // Before C++20 a lambda cannot capture a structured binding, and the table is gone once
        // the constructor ends. The code is therefore copied to a plain variable and captured by
        // value.
        const int code = command;
        // A button only passes on its command. It changes no grid itself and does not call
        // StoreData, so the check members keep the values of the last exchange.
        connect(button, &QPushButton::clicked, this, [this, code] { Q_EMIT GridCommandPressed(code); });
        Bind(id, button);
    }
    auto* rowStretch = new QCheckBox(QStringLiteral("Can Stretch"), this);
    auto* columnStretch = new QCheckBox(QStringLiteral("Can Stretch"), this);
    rowButtons->addWidget(rowStretch);
    columnButtons->addWidget(columnStretch);
    layout->addWidget(rows);
    layout->addWidget(columns);

    auto* cells = new QGroupBox(QStringLiteral("Cells"), this);
    auto* cellGrid = new QGridLayout(cells);
    auto* progress = new QCheckBox(QStringLiteral("Progress marks"), this);
    auto* merge = new QCheckBox(QStringLiteral("Merge cells"), this);
    auto* edgeColor = new CColorPicker(this);
    auto* edgeStyle = new QComboBox(this);
    cellGrid->addWidget(progress, 0, 0);
    cellGrid->addWidget(merge, 0, 1);
    cellGrid->addWidget(new QLabel(QStringLiteral("Edge:"), this), 1, 0);
    cellGrid->addWidget(edgeStyle, 1, 1);
    cellGrid->addWidget(edgeColor, 1, 2);
    auto* gridButtons = new QHBoxLayout;
    // Works like the table above, but without a layout in each entry because these buttons share
    // one.
    const std::array<std::tuple<int, const char*, int>, 3> gridCommands = {{
        {SetInteriorCtl, "Set Interior", GridCommand::SetInterior},
        {GridOnCtl, "Grid On", GridCommand::GridOn},
        {GridOffCtl, "Grid Off", GridCommand::GridOff},
    }};
    for (const auto& [id, text, command] : gridCommands) {
        QPushButton* button = AddCommandButton(*this, *gridButtons, QString::fromUtf8(text));
        const int code = command;
        connect(button, &QPushButton::clicked, this, [this, code] { Q_EMIT GridCommandPressed(code); });
        Bind(id, button);
    }
    // gridButtons was made without a parent. Adding it here gives it to the cell grid, which then
    // owns it and spreads it under the three columns used above.
    cellGrid->addLayout(gridButtons, 2, 0, 1, 3);
    layout->addWidget(cells);
    layout->addStretch(1);

    // The checks tell the sheet at once, their values read.
    for (QCheckBox* check : {rowStretch, columnStretch, progress})
        connect(check, &QCheckBox::clicked, this, [this] {
            if (StoreData())
                Q_EMIT ChecksChanged();
        });
    // Merging is sent as a command and not through ChecksChanged: a tick gives MergeOn (6),
    // clearing it gives MergeOff (7). StoreData comes first, so m_mergeCells already agrees with
    // the command when the sheet receives it.
    connect(merge, &QCheckBox::clicked, this, [this](bool ticked) {
        if (StoreData())
            Q_EMIT GridCommandPressed(ticked ? GridCommand::MergeOn : GridCommand::MergeOff);
    });
    Bind(RowStretchCtl, rowStretch);
    Bind(ColumnStretchCtl, columnStretch);
    Bind(ProgressMarksCtl, progress);
    Bind(MergeCellsCtl, merge);
    Bind(EdgeColorCtl, edgeColor);
    Bind(EdgeStyleCtl, edgeStyle);
}

// qobject_cast gives null for an object of another class, so this id has to stay bound to a colour
// picker.
CColorPicker* CGridRowPage::EdgeColorPicker() const
{
    return qobject_cast<CColorPicker*>(Control(EdgeColorCtl));
}

QComboBox* CGridRowPage::EdgeStyleCombo() const
{
    return qobject_cast<QComboBox*>(Control(EdgeStyleCtl));
}

// Puts the edge controls back to Hairline and colour 0. DoDataExchange leaves both out, so a sheet
// has to set its own edge values after this has run, or they are lost.
void CGridRowPage::OnInitDialog()
{
    QComboBox* edge = EdgeStyleCombo();
    // Emptied first so that a second run does not list the styles twice.
    edge->clear();
    // The order fixes the combo's index, from Hairline at 0 to DashDotDot at 4. A new style
    // belongs at the end if the existing indexes are to keep their meaning.
    edge->addItems({QStringLiteral("Hairline"), QStringLiteral("Dash"), QStringLiteral("Dot"),
                    QStringLiteral("DashDot"), QStringLiteral("DashDotDot")});
    edge->setCurrentIndex(0);
    CColorPicker* colour = EdgeColorPicker();
    colour->SetDefaultText({});
    colour->SetCustomText({});
    colour->SetColour(0);
    CPropertyPage::OnInitDialog();
}

void CGridRowPage::DoDataExchange(CDataExchange& dx)
{
    ExchangeCheck(dx, *qobject_cast<QCheckBox*>(Control(RowStretchCtl)), m_rowsStretch);
    ExchangeCheck(dx, *qobject_cast<QCheckBox*>(Control(ColumnStretchCtl)), m_columnsStretch);
    ExchangeCheck(dx, *qobject_cast<QCheckBox*>(Control(ProgressMarksCtl)), m_progressMarks);
    ExchangeCheck(dx, *qobject_cast<QCheckBox*>(Control(MergeCellsCtl)), m_mergeCells);
}

// The base class goes first, so a listener that reacts to the signal finds its part of the
// activation done. Its answer is passed on unchanged.
bool CGridRowPage::OnSetActive()
{
    const bool active = CPropertyPage::OnSetActive();
    Q_EMIT PageActivated(true);
    return active;
}

bool CGridRowPage::OnKillActive()
{
    // A page that refuses to be left stays active: nothing to tell.
    if (!CPropertyPage::OnKillActive())
        return false;
    Q_EMIT PageActivated(false);
    return true;
}

// --- Border ----------------------------------------------------------------------------------

CMultiBoxPage::CMultiBoxPage(QWidget* parent)
    : CPropertyPage(QStringLiteral("Border"), parent), m_itemList(new QListWidget(this)),
      m_overrideCheck(new QCheckBox(QStringLiteral("Override Individual Settings"), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Item to change:"), this));
    layout->addWidget(m_itemList);
    layout->addWidget(m_overrideCheck);
    auto* form = new QFormLayout;
    const std::array<std::pair<int, const char*>, 4> colours = {{{BorderColorCtl, "Border Color:"},
                                                                 {EdgeFillCtl, "Edge Fill:"},
                                                                 {BoxFillCtl, "Box Fill:"},
                                                                 {ShadowColorCtl, "Shadow Color:"}}};
    for (const auto& [id, text] : colours) {
        auto* picker = new CColorPicker(this);
        form->addRow(QString::fromUtf8(text), picker);
        Bind(id, picker);
        // A pick stores the whole page before the sheet is told, and a failed StoreData sends
        // nothing. The signal does not say which picker changed, so the sheet has to look at the
        // members.
        connect(picker, &CPickerButton::PickerSelect, this, [this] {
            if (StoreData())
                Q_EMIT ValuesChanged();
        });
    }
    for (const auto& [id, text] :
         {std::pair(int(BorderStyleCtl), "Style:"), std::pair(int(ShadowCtl), "Shadow:")}) {
        auto* picker = new CImagePicker(this);
        form->addRow(QString::fromUtf8(text), picker);
        Bind(id, picker);
        // Image pickers report through the same CPickerButton signal as the colour pickers, so a
        // new border style reaches the sheet just as a new colour does.
        connect(picker, &CPickerButton::PickerSelect, this, [this] {
            if (StoreData())
                Q_EMIT ValuesChanged();
        });
    }
    layout->addLayout(form);
    // The row is stored before the signal, so the sheet reads the new m_selectedItem. With 1
    // stored, choosing row 2 stores 2 and emits ItemSelected once, while a row equal to the stored
    // one is ignored. The colour and image members still hold the previous item's values at that
    // moment, and loading those of the new item is left to the sheet. When no row is current, the
    // row is -1.
    connect(m_itemList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row == m_selectedItem)
            return;
        m_selectedItem = row;
        Q_EMIT ItemSelected();
    });
}

CColorPicker* CMultiBoxPage::ColorPicker(int id) const
{
    return qobject_cast<CColorPicker*>(Control(id));
}

CImagePicker* CMultiBoxPage::ImagePicker(int id) const
{
    return qobject_cast<CImagePicker*>(Control(id));
}

// m_itemListShown, m_itemNames and m_selectedItem have to be set before this runs. Without the
// list, the override check is hidden with it.
void CMultiBoxPage::OnInitDialog()
{
    m_itemList->setVisible(m_itemListShown);
    m_overrideCheck->setVisible(m_itemListShown);
    if (m_itemListShown) {
        // On a second run clear() would report row -1, and the handler would store that in
        // m_selectedItem and emit ItemSelected. A selection of 2 would be gone before
        // setCurrentRow could restore it.
        const QSignalBlocker quiet(m_itemList);
        m_itemList->clear();
        m_itemList->addItems(m_itemNames);
        m_itemList->setCurrentRow(m_selectedItem);
    }
    for (const int id : {int(BorderColorCtl), int(EdgeFillCtl), int(ShadowColorCtl)}) {
        ColorPicker(id)->SetDefaultText({});
        ColorPicker(id)->SetCustomText({});
    }
    ColorPicker(BoxFillCtl)->SetDefaultText(QStringLiteral("None"));
    ColorPicker(BoxFillCtl)->SetCustomText({});
    for (const int id : {int(BorderStyleCtl), int(ShadowCtl)}) {
        ImagePicker(id)->SetDefaultText(QStringLiteral("None"));
        ImagePicker(id)->SetCustomText({});
    }
    // Picture size and column count belong to the strip and have to change together with it.
    ImagePicker(BorderStyleCtl)
        ->SetImages(BorderShapeStrip(), kPickerStripWidth, kPickerStripHeight, kBorderShapeColumns);
    ImagePicker(ShadowCtl)->SetImages(BorderShadowStrip(), kPickerStripWidth, kPickerStripHeight,
                                      kBorderShadowColumns);
    CPropertyPage::OnInitDialog();
}

// The colours and images are exchanged whether or not the list is shown. The last step runs in
// both directions, so when a new fill is saved the picker's second colour follows it at once.
void CMultiBoxPage::DoDataExchange(CDataExchange& dx)
{
    // Without the list the sheet decides which item and whether to override.
    if (m_itemListShown) {
        if (dx.m_bSaveAndValidate) {
            // Gives -1 when no row is current.
            m_selectedItem = m_itemList->currentRow();
        } else {
            // Showing the stored item is not a choice by the user, so the list stays silent, also
            // towards anyone connected through ItemList().
            const QSignalBlocker quiet(m_itemList);
            m_itemList->setCurrentRow(m_selectedItem);
        }
        ExchangeCheck(dx, *m_overrideCheck, m_override);
    }
    DDX_ColorPicker(dx, BorderColorCtl, m_borderColor);
    DDX_ColorPicker(dx, EdgeFillCtl, m_edgeFill);
    DDX_ColorPicker(dx, BoxFillCtl, m_boxFill);
    DDX_ColorPicker(dx, ShadowColorCtl, m_shadowColor);
    for (const auto& [id, value] :
         {std::pair(int(BorderStyleCtl), &m_borderStyle), std::pair(int(ShadowCtl), &m_shadow)}) {
        CImagePicker* picker = ImagePicker(id);
        if (dx.m_bSaveAndValidate)
            *value = picker->m_selected;
        else
            picker->SetSelected(*value);
    }
    // The fill picker shows the fill as its second colour too.
    ColorPicker(BoxFillCtl)->SetTextColour(m_boxFill);
}
