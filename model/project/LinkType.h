#pragma once

// Link type codes of a dependency.
namespace LinkType {
constexpr int FinishToFinish = 0, FinishToStart = 1, StartToFinish = 2, StartToStart = 3;
constexpr bool IsValid(int type)
{
    return type >= FinishToFinish && type <= StartToStart;
}
} // namespace LinkType
