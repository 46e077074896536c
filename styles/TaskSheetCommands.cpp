/*
 * Supplies column titles and runs the two format commands of the task sheet. Each command lets the
 * installed dialogs edit copies, answers 0 and leaves the style alone when they return false, and
 * answers 1 after OK. A column edit is stored straight into the column list, while text styles are
 * offered to the document as a change that can be applied in both directions.
 */
#include "styles/ChartDocument.h"
#include "styles/TaskSheetDialogs.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/ViewFormatDialogs.h"

#include "platform/InstalledService.h"

#include "model/fields/FieldTitles.h"
#include "model/project/ProjectData.h"

// The task sheet style's format commands and the column titles they and
// the sheet show.

namespace {

// Until the shell installs its dialogs: each says it is not there.
class CNoTaskSheetDialogs : public CTaskSheetDialogs
{
public:
    bool EditColumn(SSheetColumn&, bool&) override
    {
        ReportFormatDialogMissing(QStringLiteral("Column Definition"));
        return false;
    }
    bool EditTextStyles(int&, TextStyles&, const QStringList&) override
    {
        ReportFormatDialogMissing(QStringLiteral("Text Styles"));
        return false;
    }
};

CInstalledService<CTaskSheetDialogs, CNoTaskSheetDialogs> g_sheetDialogs;

constexpr int kShownAutomaticWidth = 100; // what the dialog shows for a fitted column

} // namespace

CTaskSheetDialogs& TaskSheetDialogs()
{
    return g_sheetDialogs.Get();
}

CTaskSheetDialogs* SetTaskSheetDialogs(CTaskSheetDialogs* dialogs)
{
    return g_sheetDialogs.Install(dialogs);
}

// The column's own title wins over the field's title. Without a document the field title is looked
// up with no project titles, and an index outside the columns gives an empty string.
QString CTaskSheetViewStyle::GetColumnTitle(int column, const IChartDocument* document) const
{
    if (!m_columns.IsIndex(column))
        return {};
    const QString own = m_columns.GetTitle(column);
    if (!own.isEmpty())
        return own;
    const CFieldTitles* titles = document ? &document->GetProjectData().FieldTitles() : nullptr;
    return GetFieldTitle(titles, GetColumnField(column));
}

int CTaskSheetViewStyle::OnColumnDefinition(int column, IChartDocument* /*document*/)
{
    SSheetColumn* stored = m_columns.At(column);
    if (stored == nullptr)
        return 0;
    SSheetColumn edited = *stored;
    // A stored width of 0 means automatic. The dialog then starts from 100 with the flag set: OK
    // with the flag still set stores 0 again, and OK with it cleared keeps the width in the
    // dialog.
    bool automaticWidth = edited.width == 0;
    if (automaticWidth)
        edited.width = kShownAutomaticWidth;
    if (!TaskSheetDialogs().EditColumn(edited, automaticWidth))
        return 0;
    if (automaticWidth)
        edited.width = 0;
    *stored = edited;
    m_columns.SetWidth(column, edited.width); // kept within the stored range
    return 1;
}

int CTaskSheetViewStyle::OnFormatTextStyles(IChartDocument* document)
{
    QStringList titles;
    const CFieldTitles* projectTitles = document ? &document->GetProjectData().FieldTitles() : nullptr;
    for (int i = 0; i < BoxStyle::kCount; ++i)
        titles.append(projectTitles ? projectTitles->GetColumnDisplayTitle(i) : BoxStyle::Name(i));
    int policy = m_fontPolicy;
    TextStyles styles = m_textStyles;
    if (!TaskSheetDialogs().EditTextStyles(policy, styles, titles))
        return 0;
    // The action holds both states by value and works on the sheet it is handed, so it does not
    // depend on this call's locals when it runs later.
    IChartDocument::SStyleChange change{QStringLiteral("Format Text Styles"),
                                        IChartDocument::SStyleChange::ApplyTo<CTaskSheetViewStyle>(
                                            [policy, styles, oldPolicy = m_fontPolicy,
                                             old = m_textStyles](CTaskSheetViewStyle& sheet, bool after) {
                                                sheet.m_fontPolicy = after ? policy : oldPolicy;
                                                const TextStyles& values = after ? styles : old;
                                                for (size_t i = 0; i < sheet.m_textStyles.size(); ++i)
                                                    sheet.m_textStyles[i].CopyFrom(values[i]);
                                                sheet.UpdateDerivedData();
                                            }),
                                        IChartDocument::SStyleChange::Update::BoxStyles};
    // Must be built before the change is applied, while the members still hold the old policy and
    // styles.
    change.records = StyleChange::STextStyles{m_fontPolicy, policy, m_textStyles, styles};
    // Without a document, or when the document does not perform the change, it is applied here
    // directly.
    if (document == nullptr || !document->PerformStyleChange(*this, change))
        change.apply(*this, true);
    return 1;
}
