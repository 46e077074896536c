#pragma once

#include "model/xml/XmlHandler.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>

class CXmlReader;

// A light look into a chart, page-layout or view file for the open
// dialog's description pane and the search for charts linked to a data
// source: what the file is, and a line or two about it. A chart linked to
// a plan of Microsoft Project 2000 reads
//
//     Links to: C:\plans\office.mpp
//     Using Microsoft Project 2000
//
// a view file "View Name: " with its id, a line break and its description.
// The rest of the file (tasks, views) is read past, not kept.
class CProjectFileInfo : public CXmlHandler
{
public:
    // False for an empty path and for a file that is none of the three
    // kinds or does not parse to its end.
    bool ReadFile(const QString& path);
    // The same for the bytes of a file.
    bool ReadBytes(QByteArrayView bytes, const QString& sourceName = {});
    // The description; empty for a file not recognised.
    QString Describe() const;

    // What was found.
    const QString& GetId() const { return m_id; }
    const QString& GetDescription() const { return m_description; }
    const QString& GetDataSourcePath() const { return m_dataSourcePath; }
    const QString& GetDataSourceType() const { return m_dataSourceType; }
    bool GetShowOnlyVisible() const { return m_showOnlyVisible; }
    bool GetAutoRefresh() const { return m_autoRefresh; }
    // A summary value of a chart: "Name", "Company", "Manager", "Subject",
    // "Author", "Keywords", "Title" or "Comments"; empty for another name.
    QString GetSummary(QStringView name) const;

    // The name of the Microsoft Project version a link's type gives
    // ("9.0": "Microsoft Project 2000"); empty for a type not known.
    static QString VersionName(const QString& type);

    void OnStartElement(CXmlReader& reader, QStringView name) override;
    void OnEndElement(CXmlReader& reader, QStringView name) override;

private:
    enum State {
        Start = 1,
        InChart,
        InProject,
        InViews,
        InPageLayout,
        InViewFile,
        Chart,
        PageLayout,
        ViewFile,
        Other
    };

    bool Read(const std::function<bool(CXmlReader&)>& parse);

    State m_state = Start;
    QString m_id;
    QString m_description;
    QString m_dataSourcePath;
    QString m_dataSourceType;
    bool m_showOnlyVisible = false;
    bool m_autoRefresh = false;
    QString m_summary[8];
};
