/*
 * Converts a project to XML text in memory and back, using the same writer and reader classes on a
 * byte buffer.
 */
#include "model/ProjectElementText.h"

#include "model/ProjectData.h"
#include "model/XmlReader.h"
#include "model/XmlRootHandler.h"
#include "model/XmlWriter.h"

#include <QBuffer>

QByteArray WriteProjectElementText(CProjectData& project, bool linkedSave, bool allValues)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the writer before the buffer is read, so anything it writes on
        // destruction is included.
        CXmlWriter writer(&buffer);
        writer.WriteDeclaration();
        project.WriteProjectXml(writer, linkedSave, allValues);
        writer.NewLine();
    }
    return buffer.data();
}

bool ReadProjectElementText(CProjectData& project, QByteArrayView text, CReadContext& context,
                            const QString& sourceName)
{
    CXmlReader reader;
    CXmlRootHandler<CProjectData> handler(project, u"proj");
    const bool parsed = reader.Parse(text, handler, sourceName);
    // Copied whether or not parsing succeeded, so the caller has the context after a failure too.
    context = reader.Context();
    return parsed;
}
