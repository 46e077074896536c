// The parts of a chart file kept whole until their own readers exist: what
// the file held is written back, and nothing is made up in its place.
#include "document/DocumentParts.h"

#include "document/KeptElement.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"
#include "platform/InstalledService.h"

#include <utility>
#include <vector>

namespace {

class CKeptPageSetup : public CDocumentPageSetup
{
public:
    void ReadXml(CXmlReader& reader) override
    {
        m_attributes.clear();
        QString name;
        for (int i = 0; i < reader.GetAttributeCount(); ++i) {
            if (const auto value = reader.GetAttributeAt(i, name))
                m_attributes.emplace_back(name, *value);
        }
    }

    void WriteXml(CXmlWriter& writer) override
    {
        for (const auto& [name, value] : m_attributes)
            writer.WriteAttribute(name, value);
    }

private:
    std::vector<std::pair<QString, QString>> m_attributes;
};

class CKeptPageLayouts : public CDocumentPageLayouts
{
public:
    void BeginXml(CXmlReader& reader, QStringView name) override { m_element.Begin(reader, name); }
    void WriteXml(CXmlWriter& writer, bool) override { m_element.Write(writer); }
    void RemoveAll() override { m_element.Clear(); }
    int LoadFolder(const QString&, const QString&, bool) override { return 0; }
    int EnsureDefault() override { return GetCount(); }
    void ResetToDefault() override { m_element.Clear(); }
    // The kept element counts as one: its layouts are not known one by one.
    int GetCount() const override { return m_element.IsEmpty() ? 0 : 1; }
    // Views keep the names they print with.
    QString FindLayoutName(const QString& name) const override { return name; }
    bool SaveModified() override { return true; }

private:
    CKeptElement m_element;
};

class CKeepingPartsFactory : public CDocumentPartsFactory
{
public:
    std::unique_ptr<CDocumentPageSetup> CreatePageSetup() override
    {
        return std::make_unique<CKeptPageSetup>();
    }
    std::unique_ptr<CDocumentPageLayouts> CreatePageLayouts() override
    {
        return std::make_unique<CKeptPageLayouts>();
    }
};

CInstalledService<CDocumentPartsFactory, CKeepingPartsFactory> g_factory;

} // namespace

CDocumentPartsFactory& DocumentPartsFactory()
{
    return g_factory.Get();
}

CDocumentPartsFactory* SetDocumentPartsFactory(CDocumentPartsFactory* factory)
{
    return g_factory.Install(factory);
}
