#pragma once

#include <QString>

#include <cstddef>
#include <vector>

// The texts of a file's fields, shared where they repeat. A chart's tasks
// often hold the same few values in a field (a supplier, a phase, a
// department), and each one read anew costs a string of its own, some 48
// bytes for a short one, 100,000 times over in a large chart. The texts met
// in each field are kept while the file is read, up to kMostKept a field,
// and found again by a hash of their UTF-8; a field whose values do not
// repeat (the names) is no longer looked up once its table is full and it
// has missed more often than it has found.
class CRepeatedTexts
{
public:
    // The text of a field's null-terminated UTF-8 value: a text read before
    // in the same field when there was one, else a new one.
    QString Text(int field, const char* utf8);

    static constexpr int kMostKept = 256;

private:
    // Twice the most kept, so that probes stay short.
    static constexpr std::size_t kSlots = 2 * kMostKept;
    struct SEntry
    {
        std::size_t hash = 0;
        QString text; // null: a free slot
    };
    struct SField
    {
        std::vector<SEntry> slots; // kSlots once the field is first looked up
        int kept = 0;
        int found = 0;
        int missed = 0;
        bool lookedUp = true;
    };
    std::vector<SField> m_fields; // by field id
};
