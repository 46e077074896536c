#pragma once

#include <QString>
#include <QStringList>

// The most recently used documents, newest first, as the File menu lists
// them: a document opened again moves to the top, the oldest falls off when
// the list is full. Kept in the program's settings under the section
// "Recent File List" as "File1" (newest) to "File<n>".
class CRecentFileList
{
public:
    explicit CRecentFileList(int size, QString section = QStringLiteral("Recent File List"),
                             QString entryFormat = QStringLiteral("File%1"));

    int GetSize() const { return m_size; }
    const QStringList& Files() const { return m_files; }

    // Puts the path at the top (once); an empty path is ignored.
    void Add(const QString& path);
    void Remove(int index);

    // Reads the entries; missing or empty ones are skipped.
    void ReadList();
    // Rewrites every entry (empty ones for unused places); false when the
    // settings could not be saved.
    bool WriteList() const;

private:
    int m_size;
    QString m_section;
    QString m_entryFormat;
    QStringList m_files;
};
