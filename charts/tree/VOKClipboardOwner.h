#pragma once

#include "document/ClipboardOwner.h"

#include <vector>

class CProjectDocument;

// What the work-breakdown chart puts on the clipboard and into drags: the
// listed tasks with their branches, as plain text (outline level and name),
// as "Csv" (ID, outline level and name) and in the private "Task Data" form
// that a paste or drop reads back with every field; "Task Reference" is
// offered with no data, to mark a drag of boxes out of a chart.
//
// The task list is fixed when the copy or drag starts (display indexes of
// the document), so that a receiver that asks later gets what was chosen.
class CVOKClipboardOwner : public CClipboardOwner
{
public:
    CVOKClipboardOwner(CProjectDocument& document, std::vector<int> tasks);

    bool WriteText(QIODevice& file) override;
    bool WriteCsv(QIODevice& file) override;
    bool WriteFormat(EClipboardFormat format, QIODevice& file) override;

    const std::vector<int>& Tasks() const { return m_tasks; }

private:
    CProjectDocument& m_document; // not owned: the view's document, which outlives a copy or drag
    std::vector<int> m_tasks;
};
