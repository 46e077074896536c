#pragma once

#include "model/project/TaskKey.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>

class CXmlReader;
class CXmlWriter;

// The shape of a view's box differences: a root element holding one item
// element per formatted box, keyed by an id attribute, with the box's
// "item", "connector" and "border" differences inside:
//
//     <vok_diff>
//         <treediff id="4194309"><border bkcolor="red"/></treediff>
//     </vok_diff>
//
// The names come from the view style ("vok_diff", "treediff", "id" for the
// tree chart). Ids are task keys (chart item handles for the plain item
// handler), written as unsigned decimals.
struct CDiffNames
{
    QString root;
    QString item;
    QString id;
};

// The id of the current start tag as a 32-bit word: decimal digits after
// optional blanks and a sign, up to the first other character ("12ab" is
// 12); a negative number stands for its two's complement, so keys with the
// top bit set read back whichever way they were written. Nothing when the
// attribute is absent, holds no digits or lies outside 32 bits.
std::optional<std::uint32_t> ReadDiffId(const CXmlReader& reader, QStringView idName);

// Keys to new keys: entry i of the new keys replaces entry i of the keys;
// the first entry of a key wins. Lists of unequal length pair up to the
// shorter one.
class CDiffKeyMap
{
public:
    CDiffKeyMap(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys);
    std::optional<std::uint32_t> Find(std::uint32_t key) const;

private:
    QHash<std::uint32_t, std::uint32_t> m_newKeys;
};

// Copies the elements of a difference text into a writer as a reader meets
// them: attributes in document order, text without its layout (TABs and
// line feeds). A start tag stays open until the element turns out to have
// content, so an element read as empty is written as empty again and a
// copy of a text we wrote is the same text.
class CDiffCopier
{
public:
    explicit CDiffCopier(CXmlWriter& writer) : m_writer(&writer) {}

    // The current start tag, with the id attribute replaced by newId when given.
    void StartElement(const CXmlReader& reader, QStringView name, QStringView idName = {},
                      std::optional<std::uint32_t> newId = {});
    void Text(QStringView text);
    void EndElement(QStringView name);
    // Bytes passed on unchanged (closing a start tag still open first).
    void Write(const QByteArray& bytes);
    CXmlWriter& Writer() { return *m_writer; }

private:
    void ClosePending();

    CXmlWriter* m_writer;   // not owned
    bool m_pending = false; // a start tag is open
};
