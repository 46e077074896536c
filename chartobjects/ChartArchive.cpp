#include "chartobjects/ChartArchive.h"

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

class ArchiveReader
{
public:
    explicit ArchiveReader(const QByteArray& bytes) : m_bytes(bytes) {}

    std::string error;
    std::vector<CChartObject*> objects;

    bool AtEnd() const { return m_pos == m_bytes.size(); }
    bool Word(std::uint16_t& w)
    {
        if (m_bytes.size() - m_pos < 2)
            return Fail("The chart archive ends in the middle of an object.");
        w = std::uint16_t(std::uint8_t(m_bytes[m_pos]) | std::uint8_t(m_bytes[m_pos + 1]) << 8);
        m_pos += 2;
        return true;
    }
    bool Fail(std::string message)
    {
        if (error.empty())
            error = std::move(message);
        return false;
    }
    // Reads a reference; created is set when a new object was made, whose
    // contents follow.
    bool Reference(const CChartClass* expected, CChartObject*& obj, bool& created)
    {
        obj = nullptr;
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
            const auto it = m_map.find(objTag);
            if (it == m_map.end() || !it->second.object)
                return Fail("The chart archive refers to an object it has not stored.");
            obj = it->second.object;
            if (expected && !obj->IsKindOf(expected))
                return Fail("The chart archive holds an object of the wrong class.");
            return true;
        }
        const CChartClass* cls = nullptr;
        if (tag == newClassTag) {
            if (!LoadClass(cls))
                return false;
        } else {
            const auto it = m_map.find(objTag & ~bigClassTag);
            if (it == m_map.end() || !it->second.cls)
                return Fail("The chart archive refers to a class it has not named.");
            cls = it->second.cls;
        }
        if (expected && !cls->IsDerivedFrom(expected))
            return Fail(std::string("The chart archive holds an object of the wrong class \"") + cls->name +
                        "\".");
        if (!cls->create)
            return Fail(std::string("The chart archive holds an object of the abstract class \"") +
                        cls->name + "\".");
        if (!Count())
            return false;
        obj = cls->create();
        objects.push_back(obj);
        m_map.emplace(m_next++, Entry{nullptr, obj});
        created = true;
        return true;
    }

private:
    struct Entry
    {
        const CChartClass* cls;
        CChartObject* object;
    };

    bool Count()
    {
        if (m_next >= maxMapCount)
            return Fail("The chart archive holds too many objects.");
        return true;
    }
    bool LoadClass(const CChartClass*& cls)
    {
        std::uint16_t schema = 0;
        std::uint16_t length = 0;
        if (!Word(schema) || !Word(length))
            return false;
        if (m_bytes.size() - m_pos < length)
            return Fail("The chart archive ends in the middle of a class name.");
        const std::string name(m_bytes.constData() + m_pos, length);
        m_pos += length;
        cls = FindChartClass(name);
        if (!cls)
            return Fail("The chart archive names the unknown class \"" + name + "\".");
        if (schema != (cls->schema & 0xFFFF))
            return Fail("The chart archive holds the class \"" + name +
                        "\" in a schema this program cannot read.");
        if (!Count())
            return false;
        m_map.emplace(m_next++, Entry{cls, nullptr});
        return true;
    }

    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
    std::unordered_map<std::uint32_t, Entry> m_map;
    std::uint32_t m_next = 1;
};

struct LoadFrame
{
    CChartObject* obj;
    int next = 0;
};

} // namespace

void DiscardChartObjects(std::vector<CChartObject*>& objects)
{
    // Links of a refused archive may point anywhere: cut them before any
    // object frees what it thinks it owns.
    for (CChartObject* obj : objects)
        for (int i = 0; i < obj->StoredReferenceCount(); ++i)
            obj->SetStoredReference(i, nullptr);
    for (CChartObject* obj : objects)
        delete obj;
    objects.clear();
}

CChartLoadResult LoadChartObjects(const QByteArray& bytes, const CChartClass* expected)
{
    ArchiveReader reader(bytes);
    std::vector<LoadFrame> stack;
    auto enter = [&](const CChartClass* cls) -> CChartObject* {
        CChartObject* obj = nullptr;
        bool created = false;
        if (!reader.Reference(cls, obj, created))
            return nullptr;
        if (created)
            stack.push_back({obj});
        return obj;
    };
    bool ok = true;
    if (!enter(expected)) {
        ok = reader.Fail("The chart archive holds no object.");
    }
    while (ok && !stack.empty()) {
        LoadFrame& top = stack.back();
        CChartObject* obj = top.obj;
        if (top.next < obj->StoredReferenceCount()) {
            const int index = top.next++;
            const CChartClass* cls = obj->StoredReferenceClass(index);
            // enter may grow the stack: top is not used after it.
            CChartObject* ref = enter(cls);
            if (!reader.error.empty()) {
                ok = false;
                break;
            }
            obj->SetStoredReference(index, ref);
            continue;
        }
        stack.pop_back();
        for (int i = 0; i < obj->StoredWordCount(); ++i) {
            std::uint16_t w = 0;
            if (!reader.Word(w)) {
                ok = false;
                break;
            }
            obj->SetStoredWord(i, w);
        }
    }
    if (ok && !reader.AtEnd())
        ok = reader.Fail("The chart archive holds bytes after its last object.");
    CChartLoadResult result;
    if (!ok) {
        DiscardChartObjects(reader.objects);
        result.message = reader.error;
        return result;
    }
    result.ok = true;
    result.objects = std::move(reader.objects);
    return result;
}
