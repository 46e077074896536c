#include "FuzzStyleSupport.h"

#include "charts/print/PrintStyle.h"

#include "model/xml/XmlHandler.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"
#include "platform/UiServices.h"

#include <QByteArray>
#include <QSet>

#include <cstddef>
#include <cstdint>

// Page-layout files (".vop") loaded into a list: whatever the bytes, a file
// either adds one layout under the file's title, made unique, or adds and
// renames nothing and says why. A layout read writes a file that loads as
// the same layout, and the list's "pageLayouts" element reads back into a
// new list that writes the same text again.
namespace {

QByteArray LayoutsXml(CPrintStyleList& list)
{
    return FuzzWrite([&](CXmlWriter& w) { list.WriteXml(w, true); });
}

// The document's side of a chart file: hands "pageLayouts" to the list.
class LayoutsRoot : public CXmlHandler
{
public:
    explicit LayoutsRoot(CPrintStyleList& list) : m_list(list) {}
    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        if (name == u"pageLayouts")
            m_list.BeginXml(reader, name);
    }

private:
    CPrintStyleList& m_list;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CFuzzStyleLocale locale;
    CRecordingUiServices ui;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    CPrintStyleList list;
    list.ResetToDefault();
    list.AddNew().SetName(QStringLiteral("input"));
    const CPrintStyle* first = list.GetAt(0);
    const CPrintStyle* second = list.GetAt(1);
    if (!list.LoadBytes(bytes, QStringLiteral("input.vop"))) {
        if (list.GetCount() != 2 || list.GetAt(0) != first || list.GetAt(1) != second ||
            second->GetName() != QStringLiteral("input") || ui.messages.size() != 1)
            __builtin_trap();
        return 0;
    }
    if (list.GetCount() != 3 || list.GetAt(2)->GetName() != QStringLiteral("input 1"))
        __builtin_trap();
    const CPrintStyle& read = *list.GetAt(2);
    // A layout with a very large grid is only read: writing it again and
    // again would slow the search for little.
    if (read.Grid().GetCellCount() > 1024)
        return 0;

    // It exports and loads as itself.
    CPrintStyleList again;
    if (!again.LoadBytes(CPrintStyleList::FileBytes(read), QStringLiteral("input 1.vop")) ||
        again.GetCount() != 1 || !again.GetAt(0)->IsEqual(read))
        __builtin_trap();

    // The list as the document stores it reads back as itself.
    const QByteArray text = LayoutsXml(list);
    CPrintStyleList copy;
    CXmlReader reader;
    LayoutsRoot root(copy);
    if (!reader.Parse(text, root) || reader.GetHandlerCount() != 0 || LayoutsXml(copy) != text)
        __builtin_trap();
    QSet<QString> names;
    for (int i = 0; i < copy.GetCount(); ++i)
        names.insert(copy.GetAt(i)->GetName());
    if (names.size() != copy.GetCount())
        __builtin_trap();
    return 0;
}
