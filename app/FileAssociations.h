#pragma once

#include <QString>
#include <QStringList>

class CRegistryKey;

// The remembered pairs of a linked data source (a Microsoft Project plan's
// link path) and the chart file made from it, so that opening the plan
// again finds its chart. A source has one chart and a chart one source;
// names compare without case.
//
// Kept in the subkey "File Associations" of the program key: one string
// value per pair, named by the source (a path, so the name holds '/', '\'
// and ':') with the chart's path as its data.
class CFileAssociations
{
public:
    int GetCount() const { return int(m_sources.size()); }
    const QString& Source(int index) const { return m_sources[index]; }
    const QString& Chart(int index) const { return m_charts[index]; }

    // Pairs the two, dropping every other pair of either.
    void Set(const QString& source, const QString& chart);
    // Appends without checks.
    void Add(const QString& source, const QString& chart);
    void RemoveBySource(const QString& source);
    void RemoveByChart(const QString& chart);
    // The chart of the first pair of the source; empty when none.
    QString FindChart(const QString& source) const;
    void RemoveAll();

    // Reads or rewrites the "File Associations" subkey of an open program
    // key; the key is back at the program key afterwards.
    void Load(CRegistryKey& programKey);
    bool Save(CRegistryKey& programKey) const;

private:
    QStringList m_sources; // parallel to m_charts
    QStringList m_charts;
};
