#include "FuzzStyleSupport.h"

#include "styles/NetworkViewStyle.h"
#include "styles/VOKViewStyle.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

#include "model/xml/XmlHandler.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"
#include "platform/UiServices.h"

#include <QByteArray>
#include <QSet>

#include <cstddef>
#include <cstdint>

// View files imported through the view list: whatever the bytes, a file
// either adds views under unique names, the last under the file's title,
// or fails, says so and leaves the list as it was. Every view read writes
// a view file that imports as the same view, and the list's "views"
// element reads back into a new list that writes the same text again.
namespace {

QByteArray ListXml(CViewList& list)
{
    return FuzzWrite([&](CXmlWriter& w) { list.WriteXml(w, true, true); });
}

// A view whole, without its name or its boxes' own formats.
QByteArray ViewXml(const CViewStyle& view)
{
    return FuzzWrite([&](CXmlWriter& w) { view.WriteXml(w, {}, false, true); });
}

bool HasLargeGrid(const CViewStyle& view)
{
    constexpr int kLarge = 1024;
    for (int kind : {0, 1}) {
        if (const auto* tree = dynamic_cast<const CVOKViewStyle*>(&view);
            tree && tree->Grid(kind).GetCellCount() > kLarge)
            return true;
        if (const auto* network = dynamic_cast<const CNetworkViewStyle*>(&view);
            network && network->Grid(kind).GetCellCount() > kLarge)
            return true;
    }
    return false;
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CFuzzStyleLocale locale;
    CRecordingUiServices ui;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    CViewList list;
    CViewStyle& own = list.AddNewView(CViewList::TreeChart);
    own.SetName(QStringLiteral("input"));
    list.SetCurrentViewName(QStringLiteral("input"));
    if (!list.ImportViewBytes(bytes, QStringLiteral("input.vov"), true)) {
        // Only new views could have been read: the list is as it was when it
        // holds its one view under its name, and the current name stands.
        if (list.GetCount() != 1 || list.GetAt(0) != &own || own.GetName() != QStringLiteral("input") ||
            list.GetCurrentViewName() != QStringLiteral("input") || ui.messages.size() != 1)
            __builtin_trap();
        return 0;
    }
    const int count = 1;
    // The last view takes the file's title, made unique, and is current.
    const CViewStyle& last = *list.GetAt(list.GetCount() - 1);
    if (list.GetCount() <= count || list.GetCurrentView() != &last || !last.GetName().startsWith(u"input "))
        __builtin_trap();
    QSet<QString> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.insert(list.GetAt(i)->GetName());
    if (names.size() != list.GetCount())
        __builtin_trap();

    // Views with large grids (a file may ask for 65535 cells) are only read:
    // writing them whole several times per input would slow the search for little.
    for (int i = count; i < list.GetCount(); ++i)
        if (HasLargeGrid(*list.GetAt(i)))
            return 0;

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
    return 0;
}
