#include "chartobjects/ChartArchive.h"

#include <memory>
#include <string_view>
#include <unordered_map>

namespace {

constexpr std::uint16_t nullTag = 0;
constexpr std::uint16_t newClassTag = 0xFFFF;
constexpr std::uint16_t classTag = 0x8000;
constexpr std::uint16_t bigObjectTag = 0x7FFF;
constexpr std::uint32_t bigClassTag = 0x80000000;
// Past this the 32-bit form cannot tell classes from objects.
constexpr std::uint32_t maxMapCount = 0x3FFFFFFE;

class ArchiveWriter
{
public:
    QByteArray bytes;

    void Word(std::uint16_t w)
    {
        bytes.append(char(w & 0xFF));
        bytes.append(char(w >> 8));
    }
    void DoubleWord(std::uint32_t w)
    {
        Word(std::uint16_t(w & 0xFFFF));
        Word(std::uint16_t(w >> 16));
    }
    void Index(std::uint32_t index, std::uint32_t bigFlag, std::uint16_t smallFlag)
    {
        if (index < bigObjectTag) {
            Word(std::uint16_t(smallFlag | index));
        } else {
            Word(bigObjectTag);
            DoubleWord(bigFlag | index);
        }
    }
    // Writes a reference; answers true when obj is new and its contents follow.
    bool Reference(const CChartObject* obj)
    {
        if (!obj) {
            Word(nullTag);
            return false;
        }
        if (auto it = m_objects.find(obj); it != m_objects.end()) {
            Index(it->second, 0, 0);
            return false;
        }
        const CChartClass* cls = obj->GetRuntimeClass();
        if (auto it = m_classes.find(cls); it != m_classes.end()) {
            Index(it->second, bigClassTag, classTag);
        } else {
            Word(newClassTag);
            Word(std::uint16_t(cls->schema));
            const std::string_view name(cls->name);
            Word(std::uint16_t(name.size()));
            bytes.append(name.data(), qsizetype(name.size()));
            m_classes.emplace(cls, m_count++);
        }
        m_objects.emplace(obj, m_count++);
        return true;
    }

private:
    std::unordered_map<const CChartObject*, std::uint32_t> m_objects;
    std::unordered_map<const CChartClass*, std::uint32_t> m_classes;
    std::uint32_t m_count = 1;
};

struct Frame
{
    const CChartObject* obj;
    int next = 0;
};

void WriteWords(ArchiveWriter& writer, const CChartObject& obj)
{
    for (int i = 0; i < obj.StoredWordCount(); ++i)
        writer.Word(obj.StoredWord(i));
}

} // namespace

QByteArray StoreChartObjects(const CChartObject& root)
{
    ArchiveWriter writer;
    std::vector<Frame> stack;
    // An object stores its references in order, each new one in full before
    // the next reference: a stack in place of recursion keeps deep trees safe.
    auto enter = [&](const CChartObject* obj) {
        if (writer.Reference(obj)) {
            obj->BeginStoring();
            stack.push_back({obj});
        }
    };
    enter(&root);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.obj->StoredReferenceCount()) {
            const CChartObject* ref = top.obj->StoredReference(top.next++);
            enter(ref);
            continue;
        }
        const CChartObject* done = top.obj;
        stack.pop_back();
        WriteWords(writer, *done);
        done->EndStoring();
    }
    return writer.bytes;
}

namespace {

// A class name read from an archive, as a message shows it: the first
// bytes only, with anything but plain printable ASCII (control bytes, the
// quote, the backslash, bytes of other encodings) as \xNN.
std::string ShownName(std::string_view name)
{
    constexpr std::size_t kShown = 40;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : name.substr(0, kShown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            shown += c;
        } else {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        }
    }
    if (name.size() > kShown)
        shown += "...";
    return shown;
}

} // namespace

// Reads an archive into an image, refusing what it cannot hold; makes no
// object of the archive's.
class CChartArchiveReader
{
public:
    explicit CChartArchiveReader(const QByteArray& bytes) : m_bytes(bytes) {}

    std::string error;
    CChartArchiveImage image;

    // Reads one object of class expected and all it refers to, and nothing after.
    bool Read(const CChartClass* expected)
    {
        // An object stores its references in order, each new one in full
        // before the next reference: a stack in place of recursion keeps
        // deep trees safe.
        struct Frame
        {
            std::uint32_t obj;
            int next = 0;
        };
        std::deque<Frame> stack;
        auto enter = [&](const CChartClass* cls, std::uint32_t& obj) {
            bool created = false;
            if (!Reference(cls, obj, created))
                return false;
            if (created)
                stack.push_back({obj});
            return true;
        };
        std::uint32_t root = CChartArchiveImage::none;
        if (!enter(expected, root))
            return false;
        if (root == CChartArchiveImage::none)
            return Fail("The chart archive holds no object.");
        while (!stack.empty()) {
            Frame& top = stack.back();
            const std::uint32_t obj = top.obj;
            const std::uint32_t first = image.m_objects[obj].first;
            const CChartArchiveImage::ClassLayout& layout = image.Layout(obj);
            if (top.next < layout.references) {
                const int index = top.next++;
                Settle(2);
                // enter may grow the stack: top is not used after it.
                if (!enter(layout.referenceClasses[std::size_t(index)],
                           image.m_stored[first + std::uint32_t(index)]))
                    return false;
                continue;
            }
            stack.pop_back();
            Settle(2 * qsizetype(layout.words));
            for (int i = 0; i < layout.words; ++i) {
                std::uint16_t w = 0;
                if (!Word(w))
                    return false;
                image.m_stored[first + std::uint32_t(layout.references + i)] = w;
            }
        }
        if (!AtEnd())
            return Fail("The chart archive holds bytes after its last object.");
        return true;
    }

    bool Fail(std::string message)
    {
        if (error.empty())
            error = std::move(message);
        return false;
    }

private:
    bool AtEnd() const { return m_pos == m_bytes.size(); }
    bool Word(std::uint16_t& w)
    {
        if (m_bytes.size() - m_pos < 2)
            return Fail("The chart archive ends in the middle of an object.");
        w = std::uint16_t(std::uint8_t(m_bytes[m_pos]) | std::uint8_t(m_bytes[m_pos + 1]) << 8);
        m_pos += 2;
        return true;
    }
    // Reads a reference into obj (an object of the image, or none); created
    // is set when a new object was begun, whose contents follow.
    bool Reference(const CChartClass* expected, std::uint32_t& obj, bool& created)
    {
        obj = CChartArchiveImage::none;
        created = false;
        std::uint16_t tag = 0;
        if (!Word(tag))
            return false;
        std::uint32_t objTag = 0;
        if (tag == bigObjectTag) {
            std::uint16_t low = 0;
            std::uint16_t high = 0;
            if (!Word(low) || !Word(high))
                return false;
            objTag = std::uint32_t(low) | std::uint32_t(high) << 16;
        } else {
            objTag = std::uint32_t(tag & classTag) << 16 | (tag & ~classTag);
        }
        if (!(objTag & bigClassTag)) {
            if (objTag == 0)
                return true;
            if (objTag > m_map.size() || (m_map[objTag - 1] & classEntry))
                return Fail("The chart archive refers to an object it has not stored.");
            obj = m_map[objTag - 1];
            if (expected && !image.ObjectClass(obj)->IsDerivedFrom(expected))
                return Fail("The chart archive holds an object of the wrong class.");
            return true;
        }
        std::uint32_t layout = 0;
        if (tag == newClassTag) {
            if (!LoadClass(layout))
                return false;
        } else {
            const std::uint32_t index = objTag & ~bigClassTag;
            if (index == 0 || index > m_map.size() || !(m_map[index - 1] & classEntry))
                return Fail("The chart archive refers to a class it has not named.");
            layout = m_map[index - 1] & ~classEntry;
        }
        const CChartArchiveImage::ClassLayout& cls = image.m_layouts[layout];
        if (expected && !cls.cls->IsDerivedFrom(expected))
            return Fail(std::string("The chart archive holds an object of the wrong class \"") +
                        cls.cls->name + "\".");
        if (!cls.cls->create)
            return Fail(std::string("The chart archive holds an object of the abstract class \"") +
                        cls.cls->name + "\".");
        if (!Count())
            return false;
        // What it stores takes at least a word a reference and a word a
        // word: an object the rest of the archive cannot hold beside what
        // the objects begun still owe is refused before it is begun, so
        // that the image never outweighs the bytes that name it.
        const qsizetype least = 2 * (qsizetype(cls.references) + cls.words);
        if (m_bytes.size() - m_pos < m_owed + least)
            return Fail("The chart archive is too short for the objects it begins.");
        m_owed += least;
        obj = image.ObjectCount();
        image.m_objects.push_back({layout, std::uint32_t(image.m_stored.size())});
        image.m_stored.resize(image.m_stored.size() + std::size_t(cls.references + cls.words),
                              CChartArchiveImage::none);
        m_map.push_back(obj);
        created = true;
        return true;
    }
    // A begun object's next reference or its words are about to be read:
    // they owe no more.
    void Settle(qsizetype bytes) { m_owed -= bytes; }

    // An entry of the map is an object of the image or, with this bit, a
    // class layout.
    static constexpr std::uint32_t classEntry = 0x80000000;

    bool Count()
    {
        if (m_map.size() >= maxMapCount - 1)
            return Fail("The chart archive holds too many objects.");
        return true;
    }
    bool LoadClass(std::uint32_t& layout)
    {
        std::uint16_t schema = 0;
        std::uint16_t length = 0;
        if (!Word(schema) || !Word(length))
            return false;
        if (m_bytes.size() - m_pos < length)
            return Fail("The chart archive ends in the middle of a class name.");
        const std::string name(m_bytes.constData() + m_pos, length);
        m_pos += length;
        const CChartClass* cls = FindChartClass(name);
        if (!cls)
            return Fail("The chart archive names the unknown class \"" + ShownName(name) + "\".");
        if (schema != (cls->schema & 0xFFFF))
            return Fail("The chart archive holds the class \"" + ShownName(name) +
                        "\" in a schema this program cannot read.");
        if (!Count())
            return false;
        layout = LayoutOf(cls);
        m_map.push_back(classEntry | layout);
        return true;
    }
    // A class named again shares its layout: there are never more layouts
    // than the library has classes.
    std::uint32_t LayoutOf(const CChartClass* cls)
    {
        std::vector<CChartArchiveImage::ClassLayout>& layouts = image.m_layouts;
        for (std::size_t i = 0; i < layouts.size(); ++i)
            if (layouts[i].cls == cls)
                return std::uint32_t(i);
        CChartArchiveImage::ClassLayout layout{cls, 0, 0, {}};
        if (cls->create) {
            const std::unique_ptr<CChartObject> fresh(cls->create());
            layout.references = fresh->StoredReferenceCount();
            layout.words = fresh->StoredWordCount();
            for (int i = 0; i < layout.references; ++i)
                layout.referenceClasses.push_back(fresh->StoredReferenceClass(i));
        }
        layouts.push_back(std::move(layout));
        return std::uint32_t(layouts.size() - 1);
    }

    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
    qsizetype m_owed = 0;            // the least the objects begun still need of the bytes left
    std::deque<std::uint32_t> m_map; // index - 1 -> object or class layout
};

namespace {

// Makes the image's objects and links them as it says.
std::vector<CChartObject*> MakeObjects(const CChartArchiveImage& image)
{
    std::vector<std::unique_ptr<CChartObject>> made;
    made.reserve(image.ObjectCount());
    for (std::uint32_t k = 0; k < image.ObjectCount(); ++k)
        made.emplace_back(image.ObjectClass(k)->create());
    std::vector<CChartObject*> objects;
    objects.reserve(made.size());
    for (std::uint32_t k = 0; k < image.ObjectCount(); ++k) {
        CChartObject& obj = *made[k];
        for (int i = 0; i < obj.StoredReferenceCount(); ++i) {
            const std::uint32_t ref = image.Reference(k, i);
            obj.SetStoredReference(i, ref == CChartArchiveImage::none ? nullptr : made[ref].get());
        }
        for (int i = 0; i < obj.StoredWordCount(); ++i)
            obj.SetStoredWord(i, image.Word(k, i));
    }
    for (std::unique_ptr<CChartObject>& obj : made)
        objects.push_back(obj.release());
    return objects;
}

} // namespace

CChartLoadResult LoadChartObjects(const QByteArray& bytes, const CChartClass* expected,
                                  const ChartArchiveCheck& check)
{
    CChartArchiveReader reader(bytes);
    bool ok = reader.Read(expected);
    if (ok && check)
        if (std::string refused = check(reader.image); !refused.empty())
            ok = reader.Fail(std::move(refused));
    CChartLoadResult result;
    if (!ok) {
        result.message = reader.error;
        return result;
    }
    result.ok = true;
    result.objects = MakeObjects(reader.image);
    return result;
}
