#pragma once

#include "platform/automation/AutomationError.h"
#include "platform/automation/Variant.h"

#include <QtGlobal>

#include <initializer_list>
#include <span>

using DispId = qint32;

enum class InvokeKind { Method, PropertyGet, PropertyPut };

// An object that answers automation calls by member id. Arguments come in
// call order (the first argument first); a property put passes the new
// value as its last argument. Only the answer's kind and value matter to
// callers, so servers may be in this process or, later, behind a proxy.
class IDispatchObject
{
public:
    virtual ~IDispatchObject() = default;
    virtual SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                               CVariant& result) = 0;

protected:
    IDispatchObject() = default;
    IDispatchObject(const IDispatchObject&) = default;
    IDispatchObject& operator=(const IDispatchObject&) = default;
};

// Client helpers: a null object answers NoObject instead of crashing, and a
// busy server is asked again as the message filter says (MessageFilter.h).
SDispResult InvokeMember(IDispatchObject* object, DispId member, InvokeKind kind,
                         std::span<const CVariant> args, CVariant& result);
SDispResult GetProperty(IDispatchObject* object, DispId member, CVariant& result,
                        std::initializer_list<CVariant> args = {});
SDispResult PutProperty(IDispatchObject* object, DispId member, const CVariant& value,
                        std::initializer_list<CVariant> args = {});
SDispResult CallMethod(IDispatchObject* object, DispId member, CVariant& result,
                       std::initializer_list<CVariant> args = {});

// Converts a value to another kind as automation servers do for their
// arguments: numbers between each other (rounding half to even into
// integers), Booleans as 0 and -1, texts parsed as English numbers, dates
// or "True"/"False", and everything into text. Empty becomes 0, false or
// the empty text; null and missing convert to nothing but themselves.
SDispResult ChangeVariantType(const CVariant& value, VariantType type, CVariant& result);

// Reading a call's arguments on the server side: each getter converts the
// argument at index and fails with the status to answer. Absent optional
// arguments (missing, null or past the end: clients pass null for "not
// given") leave the output unchanged.
// One argument to read: its position in the call and where its value goes.
template <typename T> struct SDispArg
{
    size_t index;
    T& value;
};

template <typename T> SDispArg<T> Arg(size_t index, T& value)
{
    return {index, value};
}

class CDispArgs
{
public:
    explicit CDispArgs(std::span<const CVariant> args) : m_args(args) {}

    size_t Count() const { return m_args.size(); }
    bool IsPresent(size_t index) const
    {
        return index < m_args.size() && m_args[index].Type() != VariantType::Missing &&
               m_args[index].Type() != VariantType::Null;
    }
    const CVariant& At(size_t index) const;

    SDispResult Require(size_t minimum, size_t maximum) const;
    SDispResult GetInt(size_t index, qint32& value) const;
    SDispResult GetDouble(size_t index, double& value) const;
    SDispResult GetBool(size_t index, bool& value) const;
    SDispResult GetText(size_t index, QString& value) const;
    SDispResult GetDate(size_t index, COleDateTime& value) const;
    SDispResult GetCurrency(size_t index, COleCurrency& value) const;

    // Reads several arguments in the order given and stops at the first that
    // fails, answering its status: a member's argument list in one call.
    template <typename... T> SDispResult Read(SDispArg<T>... args) const
    {
        SDispResult result;
        (void)((result = GetAny(args.index, args.value), result.Ok()) && ...);
        return result;
    }

private:
    SDispResult GetAny(size_t index, qint32& value) const { return GetInt(index, value); }
    SDispResult GetAny(size_t index, double& value) const { return GetDouble(index, value); }
    SDispResult GetAny(size_t index, bool& value) const { return GetBool(index, value); }
    SDispResult GetAny(size_t index, QString& value) const { return GetText(index, value); }
    SDispResult GetAny(size_t index, COleDateTime& value) const { return GetDate(index, value); }
    SDispResult GetAny(size_t index, COleCurrency& value) const { return GetCurrency(index, value); }
    SDispResult Get(size_t index, VariantType type, CVariant& value) const;
    template <typename T, typename Convert>
    SDispResult ReadAs(size_t index, VariantType type, T& value, Convert convert) const;

    std::span<const CVariant> m_args;
};
