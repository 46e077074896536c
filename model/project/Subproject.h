#pragma once

#include "model/project/TaskKey.h"

#include <QString>

#include <cstdint>

// One project whose tasks the chart holds: the chart's own plan or a project
// inserted into it. Tasks find their project by the key base of their task
// keys: a task with key 0x00800011 belongs to the record with key base
// 0x00800000. The path prefixes dependency entries that name the project's
// tasks from another project ("C:\plans\b.mpp\17").
class CSubproject
{
public:
    CSubproject(const QString& path, const QString& name, std::uint32_t keyBase, int outlineOffset)
        : m_path(path), m_name(name), m_keyBase(keyBase & CTaskKey::kBaseMask), m_outlineOffset(outlineOffset)
    {
    }

    const QString& Path() const { return m_path; }
    void SetPath(const QString& path) { m_path = path; }
    // The project's title: the plan name of a link path, else the file name
    // without folder and extension.
    const QString& Name() const { return m_name; }
    // The low 22 bits are always clear.
    std::uint32_t KeyBase() const { return m_keyBase; }
    void SetKeyBase(std::uint32_t keyBase) { m_keyBase = keyBase & CTaskKey::kBaseMask; }
    bool HoldsKey(CTaskKey key) const { return key.KeyBase() == m_keyBase; }
    // Levels added to its tasks' outline levels when subprojects are shown
    // nested.
    int OutlineOffset() const { return m_outlineOffset; }
    void SetOutlineOffset(int offset) { m_outlineOffset = offset; }

private:
    QString m_path;
    QString m_name;
    std::uint32_t m_keyBase;
    int m_outlineOffset;
};
