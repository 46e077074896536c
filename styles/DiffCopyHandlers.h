#pragma once

#include "styles/DiffHandler.h"

#include <cstdint>
#include <span>

// Handlers that copy a difference text into writers, changing the ids of
// its item elements on the way. Each serves as the reader's first handler
// over a buffer, except the split handler, which may also be begun by a
// parent.

// Copies everything, the root included; an item element whose id is a
// listed key gets the new key: the formats follow moved tasks to their new
// keys.
class CDiffRemapCopyHandler : public CDiffHandler
{
public:
    // The writer is not owned.
    CDiffRemapCopyHandler(CXmlWriter& writer, CDiffNames names, std::span<const CTaskKey> keys,
                          std::span<const CTaskKey> newKeys);

    void OnStartElement(CXmlReader& reader, QStringView name) override;
    void OnCharacterData(CXmlReader& reader, QStringView text) override;
    void OnEndElement(CXmlReader& reader, QStringView name) override;

private:
    CDiffCopier m_copier;
    CDiffKeyMap m_keys;
};

// Copies what lies inside the root (not the root itself), moving every item
// id by a key offset: a paste stores its tasks' formats under ids relative
// to its first task and applies them with that task's key as the offset.
// Offset 0 means the ids are absolute task keys (the undo of a delete) and
// keeps every id as it is, those of subproject tasks included. With an
// offset, an id above the task-id part of a key (0x3FFFFF) cannot be
// relative: its item element is dropped rather than put on some other box.
class CDiffRebaseCopyHandler : public CDiffHandler
{
public:
    // The writer is not owned.
    CDiffRebaseCopyHandler(CXmlWriter& writer, CDiffNames names, std::uint32_t keyOffset);

    void OnStartElement(CXmlReader& reader, QStringView name) override;
    void OnCharacterData(CXmlReader& reader, QStringView text) override;
    void OnEndElement(CXmlReader& reader, QStringView name) override;

private:
    bool IsDropping(const CXmlReader& reader) const;

    CDiffCopier m_copier;
    std::uint32_t m_keyOffset;
    int m_dropDepth = -1; // ancestors of the item element being dropped; -1 when none
};

// Routes the item elements of listed keys, under their new keys, to a
// second writer and everything else (the root included) to the first:
// the listed tasks' formats move out of the text.
class CDiffSplitHandler : public CDiffHandler
{
public:
    // The writers are not owned.
    CDiffSplitHandler(CXmlWriter& first, CXmlWriter& second, CDiffNames names, std::span<const CTaskKey> keys,
                      std::span<const CTaskKey> newKeys);

    void Begin(CXmlReader& reader) override;
    void OnStartElement(CXmlReader& reader, QStringView name) override;
    void OnCharacterData(CXmlReader& reader, QStringView text) override;
    void OnEndElement(CXmlReader& reader, QStringView name) override;

private:
    CDiffCopier& Target() { return m_routing ? m_second : m_first; }

    CDiffCopier m_first;
    CDiffCopier m_second;
    CDiffKeyMap m_keys;
    bool m_routing = false; // inside an item element of a listed key
};
