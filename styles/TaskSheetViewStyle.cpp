/*
 * Holds the task sheet's settings, columns and text styles, copies and compares them, and writes
 * and reads them as XML. A read starts in Begin, which takes the attributes and puts the style on
 * the reader's stack; OnStartElement then hands child elements to the columns and text styles, and
 * OnEndElement takes the style off again and completes it. Unless all attributes are asked for,
 * writing leaves out settings at their defaults, so the defaults set here and the tests in
 * WriteXml must agree. Font heights depend on the screen and are renewed by UpdateDerivedData.
 */
#include "styles/TaskSheetViewStyle.h"

#include "model/fields/FieldIds.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"
#include "styles/UsedFields.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

// Settings, columns, text styles and the "ts_view" element; the drawing
// help is in TaskSheetDrawing.cpp, the format commands in
// TaskSheetCommands.cpp.

namespace {

constexpr ColorRef kDefaultBackColor = 0xFFFFFF;

// The screen's vertical resolution; 96 when no screen is known.
int ScreenPixelsPerInch()
{
    // A screen can be asked for only when a GUI application exists; with a core application or
    // none the function falls through to 96. The lower bound of 1 keeps the result positive.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return std::max(1, qRound(screen->logicalDotsPerInchY()));
    return 96;
}

} // namespace

const CRuntimeClass CTaskSheetViewStyle::kRuntimeClass{"CTaskSheetViewStyle", CRuntimeClass::kSchemaVersionable,
                                                       &CreateRuntimeObject<CTaskSheetViewStyle>};

CTaskSheetViewStyle::CTaskSheetViewStyle()
{
    SetDefaults();
}

// SetDefaults also resets the common settings the base class has just copied; CopyFrom then brings
// them over again together with the sheet's own.
CTaskSheetViewStyle::CTaskSheetViewStyle(const CTaskSheetViewStyle& other) : CViewStyle(other)
{
    SetDefaults();
    CopyFrom(other);
}

const CRuntimeClass* CTaskSheetViewStyle::GetViewClass() const
{
    return FindRuntimeClass(u"CProjectTaskSheetView");
}

// WriteXml omits an attribute that has its value from here. A default changed here alone would
// make a written file read back differently.
void CTaskSheetViewStyle::ResetOwnSettings()
{
    m_backColor = kDefaultBackColor;
    m_lockFirst = true;
    m_indentName = true;
    m_fontPolicy = BoxStyle::CriticalPath;
}

// Leaves the sheet without columns; ResetToDefaults is the one that adds the default ones.
void CTaskSheetViewStyle::SetDefaults()
{
    ResetCommon();
    ResetOwnSettings();
    for (CSheetCellStyle& style : m_textStyles)
        style.SetDefaults();
    m_columns.Clear();
}

void CTaskSheetViewStyle::ResetToDefaults(GridContent /*content*/)
{
    SetDefaults();
    AddDefaultColumns();
    // The heights have to be in place before UpdateDerivedData goes over the styles.
    for (CSheetCellStyle& style : m_textStyles)
        style.SetFontHeight(-9);
    UpdateDerivedData();
}

// Appends without clearing, so the list must be empty: one caller has just reset the style and the
// other checks the count. Width 0 makes the columns automatic.
void CTaskSheetViewStyle::AddDefaultColumns()
{
    const SSheetColumn defaults[] = {
        {FieldId::Id, {}, 0, ColumnAlign::Centre, ColumnAlign::Centre, 0},
        {FieldId::Name, {}, 0, ColumnAlign::Centre, ColumnAlign::Left, 0},
        {FieldId::Duration, {}, 0, ColumnAlign::Centre, ColumnAlign::Right, 0},
    };
    for (const SSheetColumn& column : defaults)
        m_columns.Append(column);
}

void CTaskSheetViewStyle::UpdateDerivedData()
{
    const int pixelsPerInch = ScreenPixelsPerInch();
    for (CSheetCellStyle& style : m_textStyles)
        style.UpdateFontHeight(pixelsPerInch);
}

void CTaskSheetViewStyle::CollectUsedFields(std::vector<int>& fields) const
{
    for (int i = 0; i < m_columns.GetCount(); ++i)
        AddUsedField(fields, m_columns.GetField(i));
}

void CTaskSheetViewStyle::CopyFrom(const CViewStyle& other)
{
    const auto* same = dynamic_cast<const CTaskSheetViewStyle*>(&other);
    if (same == nullptr || same == this)
        return;
    CopyCommonFrom(other);
    // The changed mark travels with the copy, so a copy of an edited style counts as changed too.
    SetChanged(other.IsChanged());
    m_backColor = same->m_backColor;
    m_lockFirst = same->m_lockFirst;
    m_indentName = same->m_indentName;
    m_fontPolicy = same->m_fontPolicy;
    m_columns = same->m_columns;
    for (size_t i = 0; i < m_textStyles.size(); ++i) {
        m_textStyles[i].CopyFrom(same->m_textStyles[i]);
        // Sets the source's current height explicitly, so the copy matches it without a call of
        // UpdateDerivedData.
        m_textStyles[i].SetFontHeight(same->m_textStyles[i].GetFontHeight());
    }
}

// Compares names, settings, columns and text styles, but not the changed mark, so an edited style
// can still have the same look.
bool CTaskSheetViewStyle::HasSameLook(const CTaskSheetViewStyle& other) const
{
    if (GetName() != other.GetName() || GetPageLayoutName() != other.GetPageLayoutName() ||
        GetDescription() != other.GetDescription() || GetProjectSummary() != other.GetProjectSummary() ||
        m_backColor != other.m_backColor || m_lockFirst != other.m_lockFirst ||
        m_indentName != other.m_indentName || m_fontPolicy != other.m_fontPolicy || !(m_columns == other.m_columns))
        return false;
    for (size_t i = 0; i < m_textStyles.size(); ++i)
        if (!m_textStyles[i].IsEqual(other.m_textStyles[i]))
            return false;
    return true;
}

// An invalid index gives a shared default style that lives until the program ends; a valid one
// refers into this object.
const CSheetCellStyle& CTaskSheetViewStyle::GetTextStyle(int index) const
{
    static const CSheetCellStyle defaults;
    return BoxStyle::IsValid(index) ? m_textStyles[static_cast<size_t>(index)] : defaults;
}

bool CTaskSheetViewStyle::WriteXml(CXmlWriter& writer, QStringView name, bool includeDifferences,
                                   bool allAttributes) const
{
    const bool all = allAttributes;
    writer.StartElement(u"ts_view");
    // Only a null name drops the id; an empty one that is not null is still written.
    if (!name.isNull())
        writer.WriteAttribute(u"id", name);
    if (all || !GetPageLayoutName().isEmpty())
        writer.WriteAttribute(u"pagelayout", GetPageLayoutName());
    if (all || GetProjectSummary())
        writer.WriteBoolAttribute(u"projectsummary", GetProjectSummary());
    if (all || !GetDescription().isEmpty())
        writer.WriteAttribute(u"description", GetDescription());
    if (all || m_backColor != kDefaultBackColor)
        writer.WriteColorAttribute(u"bkcolor", m_backColor);
    if (all || !m_lockFirst)
        writer.WriteBoolAttribute(u"lockfirst", m_lockFirst);
    if (all || !m_indentName)
        writer.WriteBoolAttribute(u"indentname", m_indentName);
    if (all || m_fontPolicy != BoxStyle::CriticalPath)
        writer.WriteEnumAttribute(u"fontpolicy", m_fontPolicy, BoxStyle::kPolicyWords);
    // Attributes have to be written before this point and child elements after it.
    writer.CloseStartTag(false);

    m_columns.WriteXml(writer, all);
    const CSheetCellStyle defaults;
    // Each text style is written under its box style name, by which OnStartElement finds it again.
    // With no base a style is written in full, otherwise as its difference from the defaults.
    for (int i = 0; i < BoxStyle::kCount; ++i)
        m_textStyles[static_cast<size_t>(i)].WriteXml(writer, BoxStyle::Name(i), all ? nullptr : &defaults);
    if (includeDifferences)
        WriteBuffer(writer);
    return writer.EndElement(u"ts_view");
}

void CTaskSheetViewStyle::Begin(CXmlReader& reader)
{
    reader.PushHandler(*this);
    // Kept so that OnEndElement can recognise this element's own end tag.
    m_readDepth = reader.GetDepth();
    m_inColumns = false;
    StartDiffCaptures();

    // The variable is used again for the later texts, so each setter runs only after a successful
    // read; otherwise the layout name could receive the id.
    QString text = QStringLiteral("Unknown");
    reader.GetStringAttribute(u"id", text);
    SetName(text);
    if (reader.GetStringAttribute(u"pagelayout", text))
        SetPageLayoutName(text);
    bool yes = false;
    if (reader.GetBoolAttribute(u"projectsummary", yes))
        SetProjectSummary(yes);
    if (reader.GetStringAttribute(u"description", text))
        SetDescription(text);
    // These four read straight into the members, so a missing attribute leaves the present
    // setting.
    reader.GetColorAttribute(u"bkcolor", m_backColor);
    reader.GetBoolAttribute(u"lockfirst", m_lockFirst);
    reader.GetBoolAttribute(u"indentname", m_indentName);
    reader.GetEnumAttribute(u"fontpolicy", m_fontPolicy, BoxStyle::kPolicyWords);
}

// A column counts only between the start and end of the columns element. A sheetcell with a
// missing or unknown id is passed over and no text style is begun for it.
void CTaskSheetViewStyle::OnStartElement(CXmlReader& reader, QStringView name)
{
    if (name == u"columns") {
        m_inColumns = true;
    } else if (name == u"column") {
        if (m_inColumns)
            m_columns.ReadColumn(reader);
    } else if (name == u"sheetcell") {
        QString id;
        if (reader.GetStringAttribute(u"id", id)) {
            const int index = BoxStyle::Find(id);
            if (BoxStyle::IsValid(index))
                m_textStyles[static_cast<size_t>(index)].Begin(reader);
        }
    } else if (name == GetDiffElementName()) {
        CaptureDiffElement(reader, name);
    }
}

void CTaskSheetViewStyle::OnEndElement(CXmlReader& reader, QStringView name)
{
    if (name == u"columns") {
        m_inColumns = false;
    } else if (name == u"ts_view" && m_readDepth >= 0 && reader.GetDepth() == m_readDepth + 1) {
        // For an element begun at depth 1 this runs at depth 2; a nested element of the same name
        // ends deeper and does not stop the read.
        m_readDepth = -1;
        m_inColumns = false;
        reader.PopHandler();
        FinishDiffCaptures();
        // A view without columns gets the default ones; what it stated stays.
        if (m_columns.GetCount() == 0)
            AddDefaultColumns();
        // Comes last, when all text styles have been read, so that their heights fit the screen.
        UpdateDerivedData();
    }
}
