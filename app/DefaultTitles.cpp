/*
 * Holds the user's default titles in two fixed arrays, where reading an index out of range gives
 * an empty string and writing one does nothing.
 */
#include "app/DefaultTitles.h"

QString CDefaultTitles::GetDefaultFieldTitle(int field) const
{
    // The range is tested before the cast, since a negative field would become a huge index.
    return field >= 0 && field < FieldRange::Count ? m_fieldTitles[std::size_t(field)] : QString();
}

void CDefaultTitles::SetDefaultFieldTitle(int field, const QString& title)
{
    if (field >= 0 && field < FieldRange::Count)
        m_fieldTitles[std::size_t(field)] = title;
}

QString CDefaultTitles::GetDefaultColumnTitle(int border) const
{
    return border >= 0 && border < kBorderCount ? m_borderTitles[std::size_t(border)] : QString();
}

void CDefaultTitles::SetDefaultColumnTitle(int border, const QString& title)
{
    if (border >= 0 && border < kBorderCount)
        m_borderTitles[std::size_t(border)] = title;
}
