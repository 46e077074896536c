#pragma once

#include "model/xml/XmlHandler.h"
#include "model/xml/XmlReader.h"

#include <QString>
#include <QStringList>

#include <string>

// A handler that writes every event it receives as a line of text:
// "<task id=1 @1" for a start tag with its attributes and the reader's depth,
// "'text' @2" for a text run, "</task @2" for an end tag.
class CXmlRecorder : public CXmlHandler
{
public:
    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        QString line = u'<' + name.toString();
        QString attributeName;
        for (int i = 0; i < reader.GetAttributeCount(); ++i) {
            const QString value = reader.GetAttributeAt(i, attributeName).value_or(QString());
            line += u' ' + attributeName + u'=' + value;
        }
        events << line + QStringLiteral(" @%1").arg(reader.GetDepth());
    }
    void OnCharacterData(CXmlReader& reader, QStringView text) override
    {
        events << QStringLiteral("'%1' @%2").arg(text).arg(reader.GetDepth());
    }
    void OnEndElement(CXmlReader& reader, QStringView name) override
    {
        events << QStringLiteral("</%1 @%2").arg(name).arg(reader.GetDepth());
    }

    QStringList events;
};

// Lines of text as one string, for comparisons whose failures GoogleTest can show.
inline std::string Lines(const QStringList& lines)
{
    return lines.join(u'|').toStdString();
}
