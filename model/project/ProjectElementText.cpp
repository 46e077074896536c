/*
 * Turns a project into a standalone XML text and back: writing goes through a memory buffer,
 * reading through a root handler that passes the proj element to the project.
 */
#include "model/project/ProjectElementText.h"

#include "model/project/ProjectData.h"
#include "model/xml/ReadContext.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlRootHandler.h"
#include "model/xml/XmlWriter.h"

#include <QBuffer>

QByteArray WriteProjectElementText(CProjectData& project, bool linkedSave, bool allValues)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer's scope ends before the buffer is read, so its destructor has already run.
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
    reader.Context() = context; // the caller's status listener comes along
    CXmlRootHandler<CProjectData> handler(project, u"proj");
    const bool parsed = reader.Parse(text, handler, sourceName);
    // Copied back on failure too, since that is when the caller needs it.
    context = reader.Context();
    if (parsed)
        project.FinishProjectXmlRead(context);
    return parsed;
}
