/*
 * Keeps fonts in the order they were added, so an index handed out by FindOrAddFont or AddFont
 * holds until RemoveAll. ApplyToChart sends the entries under those same indices, so it belongs
 * after the last font has been added.
 */
#include "styles/FontSet.h"

#include "styles/TextFont.h"

#include "lumtreectrl/LumTreeCtrl.h"
#include "platform/Profile.h"

const CRuntimeClass CFontSet::kRuntimeClass{"CFontSet", CRuntimeClass::kSchemaVersionable,
                                            &CreateRuntimeObject<CFontSet>};

int CFontSet::FindOrAddFont(const QString& face, int size, int style)
{
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        const Entry& entry = m_fonts[i];
        if (entry.face == face && entry.size == size && entry.style == style)
            return static_cast<int>(i);
    }
    return AddFont(face, size, style);
}

int CFontSet::AddFont(const QString& face, int size, int style)
{
    // No search is made here, so a direct call can add a second entry equal to an earlier one;
    // FindOrAddFont then answers the first of them.
    m_fonts.push_back({face, size, style});
    return GetCount() - 1;
}

CTextFont CFontSet::GetFont(int index) const
{
    if (index < 0 || index >= GetCount())
        return CTextFont();
    const Entry& entry = m_fonts[static_cast<size_t>(index)];
    return CTextFont(entry.face, entry.size, entry.style);
}

bool CFontSet::ApplyToChart(const CLumTreeCtrl& chart) const
{
    const int textPadding = GetProfileInt(QStringLiteral("Options"), QStringLiteral("TextPad"), 0);
    chart.SetFontCount(GetCount(), textPadding);
    for (int i = 0; i < GetCount(); ++i) {
        // A new structure for each font keeps values of the previous one from carrying over.
        LumTreeLogFont font;
        GetFont(i).FillLogFont(font);
        chart.SetFont(i, font);
    }
    return true;
}
