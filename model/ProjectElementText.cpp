#include "model/ProjectElementText.h"

#include "model/ProjectData.h"
#include "model/XmlHandler.h"
#include "model/XmlReader.h"
#include "model/XmlWriter.h"

#include <QBuffer>

namespace {

// The document handler: its root must be <proj>, which the model reads.
class CProjectDocumentHandler : public CXmlHandler
{
public:
    explicit CProjectDocumentHandler(CProjectData& project) : m_project(&project) {}

    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        if (reader.ExpectRoot(name, u"proj"))
            m_project->Begin(reader);
    }

private:
    CProjectData* m_project; // not owned
};

} // namespace

QByteArray WriteProjectElementText(CProjectData& project, bool linkedSave, bool allValues)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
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
    CProjectDocumentHandler handler(project);
    const bool parsed = reader.Parse(text, handler, sourceName);
    context = reader.Context();
    return parsed;
}
