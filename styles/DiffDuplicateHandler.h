#pragma once

#include "styles/DiffHandler.h"
#include "styles/MemoryXmlWriter.h"

#include <memory>
#include <span>

// Duplicates the item elements of listed keys under their new keys. Over
//
//     <vok_diff><treediff id="5">...</treediff><treediff id="6">...</treediff></vok_diff>
//
// with key 5 mapped to 12, it writes the whole text and, just before the
// root's end tag, a copy of task 5's element with id="12": the copies of
// copied tasks keep their boxes' formats. Without copying only the
// duplicates are written (no root around them), for a caller that wraps
// them itself.
class CDiffDuplicateHandler : public CDiffHandler
{
public:
    // The writer is not owned and must outlive the parse.
    CDiffDuplicateHandler(CXmlWriter& writer, CDiffNames names, std::span<const CTaskKey> keys,
                          std::span<const CTaskKey> newKeys, bool copy);

    void Begin(CXmlReader& reader) override;
    void OnStartElement(CXmlReader& reader, QStringView name) override;
    void OnCharacterData(CXmlReader& reader, QStringView text) override;
    void OnEndElement(CXmlReader& reader, QStringView name) override;

private:
    CDiffCopier m_main;
    CDiffKeyMap m_keys;
    bool m_copy;
    bool m_duplicating = false;
    // The duplicates until the root's end; owned.
    std::unique_ptr<CMemoryXmlWriter> m_duplicates;
    CDiffCopier m_duplicate;
};
