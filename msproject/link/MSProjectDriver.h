#pragma once

#include "model/project/PlanVersion.h"
#include "msproject/fields/MemberIds.h"
#include "platform/OleDateTime.h"
#include "platform/automation/Dispatch.h"

#include <QString>

#include <initializer_list>

// What every driver of a Microsoft Project object shares: the object, the
// version that picks member ids, and the first failed call. Calls do
// not throw; a call that is not guarded records its failure, which the
// command checks (Failed) to end with the server's report, while a guarded
// call absorbs it and answers its default.
class CMSProjectDriver
{
public:
    CMSProjectDriver(const CMSProjectDriver&) = delete;
    CMSProjectDriver& operator=(const CMSProjectDriver&) = delete;

    PlanVersion Version() const { return m_version; }
    void SetVersion(PlanVersion version) { m_version = version; }
    IDispatchObject* Object() const { return m_object.get(); }
    const DispatchPtr& ObjectPtr() const { return m_object; }
    bool IsAttached() const { return m_object != nullptr; }
    // The member's id in the set of the version.
    DispId Pick(SMemberPair member) const
    {
        return m_version < PlanVersion::Project98 ? member.legacy : member.newer;
    }

    // The first failure of an unguarded call since the last ClearFailure.
    bool Failed() const { return !m_failure.Ok(); }
    const SDispResult& Failure() const { return m_failure; }
    void ClearFailure() { m_failure = {}; }

    // Typed members by id, for the members that only their callers give a
    // meaning to. Text answers count only as text; a failed get answers the
    // default.
    QString GetTextMember(DispId member, bool guarded = false);
    bool PutTextMember(DispId member, const QString& value, bool guarded = false);
    bool GetBoolMember(DispId member, bool guarded = false);
    bool PutBoolMember(DispId member, bool value, bool guarded = false);
    // A 4-byte or 2-byte integer (sign-extended); 0 otherwise.
    qint32 GetIntMember(DispId member, bool guarded = false);
    // Any answer converted into a 4-byte integer.
    qint32 GetConvertedIntMember(DispId member, bool guarded = false);
    DispatchPtr GetObjectMember(DispId member, bool guarded = false,
                                std::initializer_list<CVariant> args = {});
    // A date; a null date for any other answer.
    COleDateTime GetDateMember(DispId member, bool guarded = false);

protected:
    CMSProjectDriver() = default;
    CMSProjectDriver(DispatchPtr object, PlanVersion version)
        : m_object(std::move(object)), m_version(version)
    {
    }
    ~CMSProjectDriver() = default;

    // One call; a failure is recorded unless guarded, and the answer is
    // then empty.
    CVariant Get(DispId member, bool guarded = false, std::initializer_list<CVariant> args = {});
    bool Put(DispId member, const CVariant& value, bool guarded = false);
    CVariant Call(DispId member, bool guarded = false, std::initializer_list<CVariant> args = {});
    // A method without arguments whose answer does not matter.
    bool CallMember(DispId member, bool guarded);
    bool Check(const SDispResult& result, bool guarded);

    DispatchPtr m_object;
    PlanVersion m_version = PlanVersion::Project98;
    SDispResult m_failure;
};

// The integer of a 4-byte or 2-byte answer (the short one sign-extended).
qint32 VariantInteger(const CVariant& value);
