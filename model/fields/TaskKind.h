#pragma once

// The kind of task a field edit rule is asked about. A linked plan keeps a
// third set of read-only fields for rows that are neither, asked as Other.
enum class TaskKind { Ordinary = 0, Summary = 1, Other = 2 };

constexpr TaskKind TaskKindOf(bool summary)
{
    return summary ? TaskKind::Summary : TaskKind::Ordinary;
}
