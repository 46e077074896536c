#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string_view>
#include <type_traits>
#include <unordered_set>

// A record compared and hashed by its own bytes: for records without padding.
template <class T> struct LtBytesKey
{
    static_assert(std::has_unique_object_representations_v<T>, "compared by their bytes");

    std::size_t operator()(const T* value) const { return std::hash<std::string_view>()(BytesOf(*value)); }
    bool operator()(const T* a, const T* b) const { return BytesOf(*a) == BytesOf(*b); }

    static std::string_view BytesOf(const T& value)
    {
        return std::string_view(reinterpret_cast<const char*>(&value), sizeof(T));
    }
};

// Values that nearly every box shares with many others (the edges, the
// connector, the border, the layout fields, the measured shape), each
// distinct value kept once at an address that stays put, so that a box
// holds a pointer in place of a copy.
template <class T, class Key = LtBytesKey<T>> class CLtSharedValues
{
public:
    CLtSharedValues() = default;
    CLtSharedValues(const CLtSharedValues&) = delete;
    CLtSharedValues& operator=(const CLtSharedValues&) = delete;

    const T* Intern(const T& value)
    {
        // A chart is filled box after box with mostly the same few values
        // (a summary's and a task's in turn): the ones found last are tried
        // before the index, whose look-up hashes the whole value. Finding a
        // kept value costs no allocation.
        for (const T* recent : m_recent)
            if (recent != nullptr && Key()(recent, &value))
                return recent;
        const auto found = m_index.find(&value);
        const T* kept = found != m_index.end() ? *found : &m_values.emplace_back(value);
        if (found == m_index.end())
            m_index.insert(kept);
        m_recent[m_nextRecent++ % m_recent.size()] = kept;
        return kept;
    }

private:
    std::deque<T> m_values;
    std::unordered_set<const T*, Key, Key> m_index;
    std::array<const T*, 4> m_recent{};
    unsigned m_nextRecent = 0;
};
