#pragma once

#include "model/FieldKind.h"

#include <QString>

#include <array>

// The titles a user chose as defaults for the whole program ("Set as
// Default" in the Field Names and Border Names dialogs): a title per field
// of the catalogue and per box border style. A new chart shows a field's
// default title where it has none of its own. Empty means none.
class CDefaultTitles
{
public:
    static constexpr int kBorderCount = 37; // "Critical Task" ... "Completed Summary"

    void ClearDefaultFieldTitles() { m_fieldTitles.fill(QString()); }
    // Empty for a field without a default title and for unknown ids.
    QString GetDefaultFieldTitle(int field) const;
    void SetDefaultFieldTitle(int field, const QString& title);

    void ClearDefaultColumnTitles() { m_borderTitles.fill(QString()); }
    QString GetDefaultColumnTitle(int border) const;
    void SetDefaultColumnTitle(int border, const QString& title);

    friend bool operator==(const CDefaultTitles&, const CDefaultTitles&) = default;

private:
    std::array<QString, FieldRange::Count> m_fieldTitles;
    std::array<QString, kBorderCount> m_borderTitles;
};
