/*
 * Shows a border preset in seven combo boxes and reads the user's choice back from them. Each
 * entry carries its value as item data, and both selecting and reading go by that data, never by
 * position or caption. Settings that come in as kept get an "(as it is)" entry carrying the same
 * marker, so an untouched box hands it back unchanged. The colour functions work on a box given to
 * them and store its last real choice in the box's "chosen" property, so that a cancelled colour
 * dialog can return to it.
 */
#include "dialogs/print/BorderChooser.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace {

// The entry that opens the colour dialog: a value no colour has.
constexpr LtColor kCustomColourEntry = static_cast<LtColor>(0xFFFFFFFEu);

struct SNamedColour
{
    const char* name;
    LtColor colour; // 0x00bbggrr
};

// Red is in the low byte, the reverse of the usual web notation: 0x0000FF is red and 0x800000 is
// dark blue.
constexpr SNamedColour kStandardColours[] = {
    {"Black", 0x000000},        {"White", 0xFFFFFF},      {"Red", 0x0000FF},       {"Green", 0x00FF00},
    {"Blue", 0xFF0000},         {"Yellow", 0x00FFFF},     {"Magenta", 0xFF00FF},   {"Cyan", 0xFFFF00},
    {"Dark Red", 0x000080},     {"Dark Green", 0x008000}, {"Dark Blue", 0x800000}, {"Dark Yellow", 0x008080},
    {"Dark Magenta", 0x800080}, {"Dark Cyan", 0x808000},  {"Grey", 0x808080},      {"Light Grey", 0xC0C0C0},
};

// For 0x008080 this gives red 128, green 128 and blue 0. The top byte is dropped, so a marker
// value comes out as some ordinary colour too.
QColor QColorOfLt(LtColor colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// The inverse of QColorOfLt, without alpha: red 255, green 128, blue 0 gives 0x0080FF.
LtColor LtOfQColor(const QColor& colour)
{
    return static_cast<LtColor>(std::uint32_t(colour.red()) | std::uint32_t(colour.green()) << 8 |
                                std::uint32_t(colour.blue()) << 16);
}

QPixmap Swatch(LtColor colour)
{
    QPixmap swatch(12, 12);
    swatch.fill(QColorOfLt(colour));
    return swatch;
}

// Entries are stored and looked up through this one conversion, so findData compares values of the
// same type.
QVariant ColourData(LtColor colour)
{
    return QVariant::fromValue(static_cast<quint32>(colour));
}

} // namespace

// Call it once for a box: clear() empties the list, but the handler connected at the end stays
// connected, and a second call would add another.
void CBorderChooser::FillColours(QComboBox& box, LtColor current, bool withNone)
{
    box.clear();
    // Read back, a colour the edges do not share comes as none.
    if (current == LT_COLOR_NONE)
        current = kBorderColourKept;
    if (current == kBorderColourKept)
        box.addItem(QStringLiteral("(as it is)"), ColourData(kBorderColourKept));
    if (withNone)
        box.addItem(QStringLiteral("None"), ColourData(kBorderNoFill));
    for (const SNamedColour& named : kStandardColours)
        box.addItem(QIcon(Swatch(named.colour)), QString::fromLatin1(named.name), ColourData(named.colour));
    // Has to stay the last entry, because SelectColour inserts new colours just before the end.
    box.addItem(QStringLiteral("Custom..."), ColourData(kCustomColourEntry));
    SelectColour(box, current);
    // Remembered so that a cancelled custom choice goes back to it.
    box.setProperty("chosen", box.currentIndex());
    // The activated signal comes only from the user's own choice, so the index changes made in
    // here do not call the handler again. The box is also the context object, which ends the
    // connection before the captured reference goes stale.
    QObject::connect(&box, qOverload<int>(&QComboBox::activated), &box, [&box](int index) {
        if (ColourOf(box) != kCustomColourEntry) {
            box.setProperty("chosen", index);
            return;
        }
        // This index still fits after colours were added, since they go in behind the entries
        // already there and only "Custom..." moves.
        const int before = box.property("chosen").toInt();
        const LtColor was = static_cast<LtColor>(box.itemData(before).toUInt());
        const QColor picked = QColorDialog::getColor(QColorOfLt(was), box.window());
        // An invalid colour means the dialog was cancelled.
        if (picked.isValid())
            SelectColour(box, LtOfQColor(picked));
        else
            box.setCurrentIndex(before);
        // Read back from the box, because the picked colour may be an old entry or a new one:
        // picking pure red selects "Red" and adds nothing.
        box.setProperty("chosen", box.currentIndex());
    });
}

// An empty box reads as 0, which is black. While "Custom..." is current this returns its marker,
// so the activated handler always moves the box to another entry before it ends.
LtColor CBorderChooser::ColourOf(const QComboBox& box)
{
    return static_cast<LtColor>(box.currentData().toUInt());
}

void CBorderChooser::SelectColour(QComboBox& box, LtColor colour)
{
    int index = box.findData(ColourData(colour));
    if (index < 0) {
        // A colour of its own goes before "Custom...".
        const QColor c = QColorOfLt(colour);
        // With the sixteen colours and "Custom..." the count is 17, so the new colour goes in at
        // 16 and "Custom..." moves to 17. An empty box gives 0.
        index = std::max(0, box.count() - 1);
        box.insertItem(index, QIcon(Swatch(colour)),
                       QStringLiteral("RGB(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue()),
                       ColourData(colour));
    }
    box.setCurrentIndex(index);
}

CBorderChooser::CBorderChooser(const SBorderPreset& now, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Border"));
    auto* form = new QGridLayout(this);
    m_outline = new QComboBox(this);
    // The choices are stored as plain ints, so findData and toInt work alike for the three enums.
    auto data = [](auto choice) { return static_cast<int>(choice); };
    m_outline->addItem(QStringLiteral("None"), data(BorderOutline::None));
    for (int preset = 0; preset < kBorderOutlineCount; ++preset)
        m_outline->addItem(QStringLiteral("Outline %1").arg(preset), preset);
    // The outline has no "(as it is)" entry: findData gives -1 for a preset that is not listed,
    // and the box then shows the first entry, "None".
    m_outline->setCurrentIndex(std::max(0, m_outline->findData(data(now.preset))));
    // A width or shadow the presets do not name stays as it is unless changed.
    m_width = new QComboBox(this);
    if (data(now.width) < 0)
        m_width->addItem(QStringLiteral("(as it is)"), data(BorderWidth::Kept));
    // The captions are one step off the enum names: "Hairline" carries Thin and "Thin" carries
    // Medium. Go by the data when changing them.
    m_width->addItem(QStringLiteral("Hairline"), data(BorderWidth::Thin));
    m_width->addItem(QStringLiteral("Thin"), data(BorderWidth::Medium));
    m_width->addItem(QStringLiteral("Thick"), data(BorderWidth::Thick));
    m_width->setCurrentIndex(std::max(0, m_width->findData(data(now.width))));
    m_shadow = new QComboBox(this);
    if (now.shadow == BorderShadow::Kept)
        m_shadow->addItem(QStringLiteral("(as it is)"), data(BorderShadow::Kept));
    m_shadow->addItem(QStringLiteral("None"), data(BorderShadow::None));
    for (int choice = 0; choice < kBorderShadowCount; ++choice)
        m_shadow->addItem(QStringLiteral("Shadow %1").arg(choice + 1), choice);
    m_shadow->setCurrentIndex(std::max(0, m_shadow->findData(data(now.shadow))));
    // The rows must follow the order of the Colour enum, because the loop below uses one index for
    // this table and for m_colours. Only the box fill may be "None".
    const struct
    {
        const char* label;
        LtColor value;
        bool withNone;
    } colours[ColourCount] = {
        {"&Colour:", now.color, false},
        {"Se&cond colour:", now.secondColor, false},
        {"&Edge fill:", now.edgeBackground, false},
        {"&Fill:", now.fill, true},
    };
    int row = 0;
    // The row counter is captured by reference and moves on with each call: three style boxes in
    // rows 0 to 2, four colours in rows 3 to 6, then the buttons in row 7.
    auto addRow = [&](const char* label, QComboBox* box) {
        auto* text = new QLabel(QString::fromLatin1(label), this);
        text->setBuddy(box);
        form->addWidget(text, row, 0);
        form->addWidget(box, row, 1);
        ++row;
    };
    addRow("&Outline:", m_outline);
    addRow("&Width:", m_width);
    addRow("&Shadow:", m_shadow);
    for (int i = 0; i < ColourCount; ++i) {
        m_colours[i] = new QComboBox(this);
        FillColours(*m_colours[i], colours[i].value, colours[i].withNone);
        addRow(colours[i].label, m_colours[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addWidget(buttons, row, 0, 1, 2);
}

// Can be called at any time after construction, as it only reads the current entries. Kept markers
// are passed on as they are, for the code that applies the preset to deal with.
SBorderPreset CBorderChooser::Choice() const
{
    SBorderPreset choice;
    choice.preset = static_cast<BorderOutline>(m_outline->currentData().toInt());
    choice.width = static_cast<BorderWidth>(m_width->currentData().toInt());
    choice.shadow = static_cast<BorderShadow>(m_shadow->currentData().toInt());
    choice.color = ColourOf(*m_colours[Line]);
    choice.secondColor = ColourOf(*m_colours[Second]);
    choice.edgeBackground = ColourOf(*m_colours[EdgeFill]);
    choice.fill = ColourOf(*m_colours[Fill]);
    return choice;
}
