#pragma once

#include "platform/automation/Dispatch.h"

#include <optional>
#include <span>

// One automation object's members as a table: each member id with the kinds
// of call it takes and the function that answers it, so that an object's
// Invoke walks its table instead of switching over member ids. A call of a
// kind the member does not take answers WrongKind before the function runs;
// members that check something first (whether the object has the member at
// all) take Any and check the kind themselves.
enum class MemberCalls { Get, Method, GetOrMethod, GetOrPut, Any };

template <class Object> struct SMemberEntry
{
    DispId member;
    MemberCalls calls;
    SDispResult (*answer)(Object& object, InvokeKind kind, const CDispArgs& in, CVariant& result);
};

bool TakesCall(MemberCalls calls, InvokeKind kind);

// The member's entry; null when the table lacks it.
template <class Object>
const SMemberEntry<Object>* FindMember(std::span<const SMemberEntry<Object>> table, DispId member)
{
    for (const SMemberEntry<Object>& entry : table) {
        if (entry.member == member)
            return &entry;
    }
    return nullptr;
}

// The answer of the member from the table; none when the table lacks it.
template <class Object>
std::optional<SDispResult> AnswerMember(std::span<const SMemberEntry<Object>> table, Object& object,
                                        DispId member, InvokeKind kind, const CDispArgs& in, CVariant& result)
{
    const SMemberEntry<Object>* entry = FindMember(table, member);
    if (entry == nullptr)
        return std::nullopt;
    if (!TakesCall(entry->calls, kind))
        return SDispResult::Fail(DispStatus::WrongKind);
    return entry->answer(object, kind, in, result);
}
