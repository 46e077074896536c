#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Titles a project gives its fields and its box styles: a project may call
// "Text1" "Supplier" and "Critical Task" "On the critical path". Every
// list, heading and legend asks for the title and falls back to the field
// catalogue's name or the box style's name.
//
// Box styles 9-28 (the flag styles) have no title of their own: theirs is
// the title of their flag field ("Flag1"-"Flag10" are 72-81, "Flag11"-
// "Flag20" 174-183), so titling box style 12 titles "Flag4".
//
// Each table keeps its entries in the order they were added; an id occurs
// at most once.
class CFieldTitles
{
public:
    // Field titles: the stored title, empty when none.
    QString GetTitle(int field) const { return m_fields.Get(field); }
    // Replaces the title of a field present, else appends it.
    void SetTitle(int field, const QString& title) { m_fields.Set(field, title); }
    void Remove(int field) { m_fields.Remove(field); }
    void Clear() { m_fields.Clear(); }
    // This project's field titles become a copy of the application's defaults.
    void CopyDefaults();
    int GetTitleCount() const { return m_fields.Count(); }
    // The entries in order (for writing the project's table).
    int GetFieldAt(int position) const { return m_fields.IdAt(position); }
    QString GetTitleAt(int position) const { return m_fields.TitleAt(position); }

    // Box-style titles: for 9-28 the flag field's stored title; else the
    // stored title; empty when none.
    QString GetColumnTitle(int index) const;
    void SetColumnTitle(int index, const QString& title);
    // The title to show: for 9-28 the flag field's title or name, else the
    // stored title or the box style's name.
    QString GetColumnDisplayTitle(int index) const;
    // Empties the box-style table and the titles of the 20 flag fields.
    void ClearColumnTitles();
    // The defaults' box-style table; each flag field takes its default
    // title, or loses its own when the defaults have none.
    void CopyDefaultColumnTitles();
    // Stored box-style titles (the flag styles' are field titles).
    int GetColumnTitleCount() const { return m_columns.Count(); }
    int GetColumnAt(int position) const { return m_columns.IdAt(position); }
    QString GetColumnTitleAt(int position) const { return m_columns.TitleAt(position); }

private:
    class CTable
    {
    public:
        QString Get(int id) const;
        void Set(int id, const QString& title);
        void Remove(int id);
        void Clear();
        int Count() const { return static_cast<int>(m_ids.size()); }
        int IdAt(int position) const;
        QString TitleAt(int position) const;

    private:
        int Find(int id) const;
        std::vector<std::uint16_t> m_ids;
        QStringList m_titles; // one per id

        friend bool operator==(const CTable&, const CTable&) = default;
    };

    CTable m_fields;
    CTable m_columns;

    friend bool operator==(const CFieldTitles&, const CFieldTitles&) = default;
};

// The box style's flag field: 72-81 for 9-18, 174-183 for 19-28, else -1.
int MapCustomColumnToField(int index);

// The project's title of a field, else the catalogue's name; titles may be
// null (catalogue names only).
QString GetFieldTitle(const CFieldTitles* titles, int field);

// The application-wide tables that new projects start with.
CFieldTitles& DefaultFieldTitles();
QString GetDefaultFieldTitle(int field);
void SetDefaultFieldTitle(int field, const QString& title);
void RemoveDefaultFieldTitle(int field);
void ClearDefaultFieldTitles();
QString GetDefaultColumnTitle(int index);
void SetDefaultColumnTitle(int index, const QString& title);
// Also removes the default titles of the 20 flag fields.
void ClearDefaultColumnTitles();
