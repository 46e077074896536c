/*
 * Looks a value up in its field's own hash table and returns the kept string, or converts the
 * UTF-8 anew and keeps the result while there is room.
 */
#include "model/xml/RepeatedTexts.h"

#include "model/xml/XmlUtf8.h"

#include <QHashFunctions>

QString CRepeatedTexts::Text(int field, const char* utf8)
{
    const qsizetype length = qstrlen(utf8);
    if (field < 0 || length == 0)
        return Utf8ToString(utf8, length);
    if (static_cast<std::size_t>(field) >= m_fields.size())
        m_fields.resize(static_cast<std::size_t>(field) + 1);
    SField& kept = m_fields[static_cast<std::size_t>(field)];
    if (!kept.lookedUp)
        return Utf8ToString(utf8, length);
    if (kept.slots.empty())
        kept.slots.resize(kSlots);
    const std::size_t hash = qHashBits(utf8, static_cast<std::size_t>(length));
    std::size_t slot = hash & (kSlots - 1);
    // The mask wraps the probe because kSlots, 512, is a power of two. The loop ends because at
    // most 256 slots are ever filled, so a null one is always met.
    for (; !kept.slots[slot].text.isNull(); slot = (slot + 1) & (kSlots - 1)) {
        const SEntry& entry = kept.slots[slot];
        if (entry.hash == hash && Utf8Equals(utf8, entry.text)) {
            ++kept.found;
            return entry.text;
        }
    }
    ++kept.missed;
    QString text = Utf8ToString(utf8, length);
    if (kept.kept < kMostKept) {
        kept.slots[slot] = {hash, text};
        ++kept.kept;
    } else if (kept.found < kept.missed) {
        // Final for this field: nothing sets it back, so later values are just converted.
        kept.lookedUp = false;
        kept.slots = {};
    }
    return text;
}
