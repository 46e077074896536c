/*
 * Matches the call kinds a member declares against the kind of an incoming call.
 */
#include "msproject/server/MemberTable.h"

bool TakesCall(MemberCalls calls, InvokeKind kind)
{
    switch (calls) {
    case MemberCalls::Get:
        return kind == InvokeKind::PropertyGet;
    case MemberCalls::Method:
        return kind == InvokeKind::Method;
    case MemberCalls::GetOrMethod:
        return kind != InvokeKind::PropertyPut;
    case MemberCalls::GetOrPut:
        return kind != InvokeKind::Method;
    case MemberCalls::Any:
        return true;
    }
    // Only a value outside the enumerators gets here.
    return false;
}
