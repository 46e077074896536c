#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <iterator>

// Searching and sorting small arrays of ids and names. Word and double-word
// arrays are any sequence of integers (std::vector<quint16>, QList<quint32>,
// ...); indexes are ints, -1 for "not found".

// The index of the first element equal to value, or -1.
template <class Array, class Value>
int FindInDWordArray(Value value, const Array& array)
{
    const auto it = std::find(std::begin(array), std::end(array), static_cast<typename Array::value_type>(value));
    return it == std::end(array) ? -1 : static_cast<int>(std::distance(std::begin(array), it));
}

// The index of the first element equal to value at or after start, or -1.
template <class Array, class Value>
int FindInWordArray(Value value, const Array& array, int start = 0)
{
    const auto size = static_cast<int>(std::size(array));
    if (start < 0)
        start = 0;
    for (int i = start; i < size; ++i)
        if (array[i] == static_cast<typename Array::value_type>(value))
            return i;
    return -1;
}

// Appends value unless the array holds it already.
template <class Array, class Value>
void AddUniqueToWordArray(Value value, Array& array)
{
    if (FindInWordArray(value, array) < 0)
        array.push_back(static_cast<typename Array::value_type>(value));
}

// The index of a field title in a field set's titles (exact, case and all),
// or -1.
inline int FindTitleInFieldSet(const QString& title, const QStringList& titles)
{
    return static_cast<int>(titles.indexOf(title));
}

// Comparators of names, ignoring case: below zero when a sorts before b.
inline int CompareNoCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive);
}
inline int CompareNoCaseDescending(const QString& a, const QString& b)
{
    return b.compare(a, Qt::CaseInsensitive);
}

// Sorts items by the name key(item) gives, with a comparator above. Items
// with equal names keep their order.
template <class Array, class Key, class Compare = int (*)(const QString&, const QString&)>
void SortByName(Array& items, Key key, Compare compare = CompareNoCase)
{
    std::stable_sort(std::begin(items), std::end(items),
                     [&](const auto& a, const auto& b) { return compare(key(a), key(b)) < 0; });
}

// Sorts names themselves.
template <class Compare = int (*)(const QString&, const QString&)>
void SortNames(QStringList& names, Compare compare = CompareNoCase)
{
    SortByName(names, [](const QString& name) -> const QString& { return name; }, compare);
}
