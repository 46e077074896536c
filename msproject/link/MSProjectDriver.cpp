/*
 * Carries calls to one automation object and turns its variant answers into plain typed values.
 * The typed getters go through Get, which hands each outcome to Check; Check keeps the first
 * unguarded failure in m_failure until ClearFailure. A command can thus make several calls in a
 * row and test Failed once at the end.
 */
#include "msproject/link/MSProjectDriver.h"

qint32 VariantInteger(const CVariant& value)
{
    return value.Type() == VariantType::I2 ? static_cast<qint32>(value.I2()) : value.I4();
}

bool CMSProjectDriver::Check(const SDispResult& result, bool guarded)
{
    if (result.Ok())
        return true;
    // A later failure does not replace the first: if call two and call five fail, Failure still
    // reports call two.
    if (!guarded && m_failure.Ok())
        m_failure = result;
    return false;
}

CVariant CMSProjectDriver::Get(DispId member, bool guarded, std::initializer_list<CVariant> args)
{
    CVariant result;
    // A failed call answers a fresh empty variant, so nothing left in result reaches the typed
    // getters.
    if (!Check(GetProperty(m_object.get(), member, result, args), guarded))
        return {};
    return result;
}

bool CMSProjectDriver::Put(DispId member, const CVariant& value, bool guarded)
{
    return Check(PutProperty(m_object.get(), member, value), guarded);
}

CVariant CMSProjectDriver::Call(DispId member, bool guarded, std::initializer_list<CVariant> args)
{
    CVariant result;
    if (!Check(CallMethod(m_object.get(), member, result, args), guarded))
        return {};
    return result;
}

bool CMSProjectDriver::CallMember(DispId member, bool guarded)
{
    CVariant ignored;
    return Check(CallMethod(m_object.get(), member, ignored), guarded);
}

QString CMSProjectDriver::GetTextMember(DispId member, bool guarded)
{
    return Get(member, guarded).Text();
}

bool CMSProjectDriver::PutTextMember(DispId member, const QString& value, bool guarded)
{
    return Put(member, CVariant::FromText(value), guarded);
}

bool CMSProjectDriver::GetBoolMember(DispId member, bool guarded)
{
    const CVariant value = Get(member, guarded);
    if (value.Type() == VariantType::Bool)
        return value.Bool();
    // Any non-zero answer counts as set.
    CVariant number;
    // Double keeps a fraction such as 0.5 non-zero. A failed conversion reads as false and is not
    // recorded, even when unguarded.
    return ChangeVariantType(value, VariantType::Double, number).Ok() && number.Double() != 0.0;
}

bool CMSProjectDriver::PutBoolMember(DispId member, bool value, bool guarded)
{
    return Put(member, CVariant::FromBool(value), guarded);
}

qint32 CMSProjectDriver::GetIntMember(DispId member, bool guarded)
{
    return VariantInteger(Get(member, guarded));
}

COleDateTime CMSProjectDriver::GetDateMember(DispId member, bool guarded)
{
    const CVariant value = Get(member, guarded);
    return value.Type() == VariantType::Date ? value.Date() : COleDateTime::Null();
}

qint32 CMSProjectDriver::GetConvertedIntMember(DispId member, bool guarded)
{
    const CVariant value = Get(member, guarded);
    CVariant number;
    // An absent answer gives 0 without a conversion, so only a present value that will not convert
    // adds a failure here.
    if (value.IsAbsent() || !Check(ChangeVariantType(value, VariantType::I4, number), guarded))
        return 0;
    return number.I4();
}

DispatchPtr CMSProjectDriver::GetObjectMember(DispId member, bool guarded,
                                              std::initializer_list<CVariant> args)
{
    return Get(member, guarded, args).Dispatch();
}
