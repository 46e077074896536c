/*
 * Keeps pairs in two parallel string lists, where one index names both halves, and moves them to
 * and from a registry subkey. Loading goes through the same pairing step as a new pair, so the
 * one-to-one rule holds for stored data too.
 */
#include "app/FileAssociations.h"

#include "platform/RegistryKey.h"

namespace {

const QString kSubKey = QStringLiteral("File Associations");

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void CFileAssociations::Set(const QString& source, const QString& chart)
{
    // With pairs (A, x) and (B, y), setting (A, y) drops the first by its source and the second by
    // its chart, leaving only (A, y).
    RemoveBySource(source);
    RemoveByChart(chart);
    Add(source, chart);
}

void CFileAssociations::Add(const QString& source, const QString& chart)
{
    m_sources.append(source);
    m_charts.append(chart);
}

void CFileAssociations::RemoveBySource(const QString& source)
{
    // Runs backwards so that a removal shifts only entries already checked. Both lists lose the
    // same index, which keeps them parallel.
    for (qsizetype i = m_sources.size() - 1; i >= 0; --i)
        if (SameName(m_sources[i], source)) {
            m_sources.removeAt(i);
            m_charts.removeAt(i);
        }
}

void CFileAssociations::RemoveByChart(const QString& chart)
{
    for (qsizetype i = m_charts.size() - 1; i >= 0; --i)
        if (SameName(m_charts[i], chart)) {
            m_sources.removeAt(i);
            m_charts.removeAt(i);
        }
}

QString CFileAssociations::FindChart(const QString& source) const
{
    for (qsizetype i = 0; i < m_sources.size(); ++i)
        if (SameName(m_sources[i], source))
            return m_charts[i];
    return {};
}

void CFileAssociations::RemoveAll()
{
    m_sources.clear();
    m_charts.clear();
}

void CFileAssociations::Load(CRegistryKey& programKey)
{
    RemoveAll();
    if (!programKey.KeyExists(kSubKey))
        return;
    programKey.OpenSubKey(kSubKey);
    for (int position = programKey.HasValues() ? 1 : 0; position != 0;) {
        const QString source = programKey.EnumValueName(position);
        QString chart;
        // If stored pairs share a chart, the one read later wins.
        if (programKey.ReadString(source, chart) && !chart.isEmpty())
            Set(source, chart);
    }
    programKey.OpenParentKey();
}

bool CFileAssociations::Save(CRegistryKey& programKey) const
{
    // Deleting first removes the values of pairs that are no longer held.
    programKey.DeleteKey(kSubKey);
    if (!programKey.OpenSubKey(kSubKey)) {
        programKey.OpenParentKey();
        return false;
    }
    bool saved = true;
    // The write stands before the && so that a failure does not stop the remaining pairs from
    // being written, yet still makes the result false.
    for (qsizetype i = 0; i < m_sources.size(); ++i)
        saved = programKey.WriteString(m_sources[i], m_charts[i]) && saved;
    programKey.OpenParentKey();
    return saved;
}
