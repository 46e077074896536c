#pragma once

#include "platform/RuntimeClass.h"

#include <QString>

#include <vector>

class CLumTreeCtrl;
class CTextFont;

// A view's table of distinct fonts: cells refer to a font by its index
// here, and the table goes to the chart control once per rebuild. Faces
// compare exactly, so "arial" after "Arial" is a second entry.
class CFontSet : public CObject
{
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    // The index of the entry with the same face, size and style byte; when
    // there is none, a new entry's index.
    int FindOrAddFont(const QString& face, int size, int style);
    int AddFont(const QString& face, int size, int style);
    void RemoveAll() { m_fonts.clear(); }
    int GetCount() const { return static_cast<int>(m_fonts.size()); }
    // The font of an index; the default font outside the table.
    CTextFont GetFont(int index) const;

    // Sends the font count with the text padding (setting "TextPad" of
    // "Options", 0 when absent), then each font in index order.
    bool ApplyToChart(const CLumTreeCtrl& chart) const;

private:
    struct Entry
    {
        QString face;
        int size;
        int style;
    };
    std::vector<Entry> m_fonts;
};
