#pragma once

#include <QString>

#include <vector>

// Titles that a project gives to fields or box styles in place of their
// catalogue names, in the order they were set: field 51 ("Text1") may be
// titled "Supplier". A key stands in the table at most once; an empty title
// is no title.
class CTitleTable
{
public:
    struct SEntry
    {
        int key = 0;
        QString title;

        friend bool operator==(const SEntry&, const SEntry&) = default;
    };

    // The title of a key; empty when it has none.
    QString GetTitle(int key) const;
    // Replaces the key's title, or appends it; an empty title removes it.
    void SetTitle(int key, const QString& title);
    void Remove(int key);
    void Clear() { m_entries.clear(); }
    int Count() const { return static_cast<int>(m_entries.size()); }
    const std::vector<SEntry>& Entries() const { return m_entries; }

    friend bool operator==(const CTitleTable&, const CTitleTable&) = default;

private:
    std::vector<SEntry>::iterator Find(int key);

    std::vector<SEntry> m_entries;
};

// The project's title of a field when titles are given and hold one, else
// the catalogue's name ("Text1").
QString GetFieldTitle(const CTitleTable* titles, int field);
