#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

#include "model/Locale.h"
#include "model/XmlHandler.h"
#include "model/XmlReader.h"
#include "model/XmlWriter.h"
#include "platform/LocaleInfo.h"
#include "platform/UiServices.h"

#include <QBuffer>
#include <QByteArray>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <functional>

// View files imported through the view list: whatever the bytes, a file
// either adds views under unique names, the last under the file's title,
// or fails, says so and leaves the list as it was. Every view read writes
// a view file that imports as the same view, and the list's "views"
// element reads back into a new list that writes the same text again.
namespace {

QByteArray Write(const std::function<void(CXmlWriter&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CXmlWriter writer(&buffer);
        write(writer);
        if (!writer.Flush())
            __builtin_trap();
    }
    return buffer.data();
}

QByteArray ListXml(CViewList& list)
{
    return Write([&](CXmlWriter& w) { list.WriteXml(w, true, true); });
}

// A view whole, without its name or its boxes' own formats.
QByteArray ViewXml(const CViewStyle& view)
{
    return Write([&](CXmlWriter& w) { view.WriteXml(w, {}, false, true); });
}

// The document's side of a chart file: hands "views" to the list.
class Root : public CXmlHandler
{
public:
    explicit Root(CViewList& list) : m_list(list) {}
    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        if (name == u"views")
            m_list.Begin(reader);
    }

private:
    CViewList& m_list;
};

void FillList(CViewList& list)
{
    list.AddNewView(CViewList::TreeChart).SetName(QStringLiteral("input"));
    list.AddNewView(CViewList::NetworkChart);
    list.AddNewView(CViewList::TaskSheet);
    list.SetCurrentViewName(QStringLiteral("input"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CFixedLocaleInfo usEnglish = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo scope(usEnglish);
    static CLocale inches = [] {
        CLocale locale;
        locale.SetMeasurementSystem(1);
        return locale;
    }();
    SetApplicationLocale(&inches);
    CRecordingUiServices ui;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    CViewList list;
    FillList(list);
    const QByteArray before = ListXml(list);
    const int count = list.GetCount();
    if (!list.ImportViewBytes(bytes, QStringLiteral("input.vov"), true)) {
        if (ListXml(list) != before || ui.messages.size() != 1)
            __builtin_trap();
        SetApplicationLocale(nullptr);
        return 0;
    }
    if (list.GetCount() <= count || list.GetCurrentViewName() != QStringLiteral("input 1") ||
        list.GetCurrentView() != list.GetAt(list.GetCount() - 1))
        __builtin_trap();
    QSet<QString> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.insert(list.GetAt(i)->GetName());
    if (names.size() != list.GetCount())
        __builtin_trap();

    // Each view read exports and imports as itself.
    for (int i = count; i < list.GetCount(); ++i) {
        const CViewStyle& view = *list.GetAt(i);
        CViewList imported;
        if (!imported.ImportViewBytes(CViewList::ViewFileBytes(view), QStringLiteral("v.vov"), true) ||
            imported.GetCount() != 1 || ViewXml(*imported.GetAt(0)) != ViewXml(view))
            __builtin_trap();
    }

    // The list as the document stores it reads back as itself.
    const QByteArray text = ListXml(list);
    CViewList read;
    CXmlReader reader;
    Root root(read);
    if (!reader.Parse(text, root) || reader.GetHandlerCount() != 0 || ListXml(read) != text)
        __builtin_trap();
    SetApplicationLocale(nullptr);
    return 0;
}
