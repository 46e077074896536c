#pragma once

#include "platform/Currency.h"
#include "platform/OleDateTime.h"

#include <QString>

#include <memory>
#include <variant>

class IDispatchObject;
using DispatchPtr = std::shared_ptr<IDispatchObject>;

// The kinds of value an automation call passes and answers. Missing stands
// for an optional argument the caller left out; Null is the explicit "no
// value" a caller passes on purpose.
enum class VariantType { Empty, Null, Missing, I2, I4, Double, Currency, Date, Text, Bool, Dispatch };

// One automation value. Getters answer the value of their own kind only;
// converting between kinds is ChangeVariantType's job, which can fail.
class CVariant
{
public:
    CVariant() = default; // empty
    static CVariant Null();
    static CVariant Missing();
    static CVariant FromI2(qint16 value);
    static CVariant FromI4(qint32 value);
    static CVariant FromDouble(double value);
    static CVariant FromCurrency(const COleCurrency& value);
    static CVariant FromDate(const COleDateTime& value);
    static CVariant FromText(const QString& value);
    static CVariant FromBool(bool value);
    static CVariant FromDispatch(DispatchPtr value);

    VariantType Type() const { return m_type; }
    bool IsEmpty() const { return m_type == VariantType::Empty; }
    // Empty, null or missing: no value at all.
    bool IsAbsent() const
    {
        return m_type == VariantType::Empty || m_type == VariantType::Null || m_type == VariantType::Missing;
    }

    qint16 I2() const { return m_type == VariantType::I2 ? static_cast<qint16>(m_integer) : 0; }
    qint32 I4() const { return m_type == VariantType::I4 ? static_cast<qint32>(m_integer) : 0; }
    double Double() const { return m_type == VariantType::Double ? m_double : 0.0; }
    COleCurrency Currency() const
    {
        return m_type == VariantType::Currency ? COleCurrency(m_integer) : COleCurrency();
    }
    COleDateTime Date() const
    {
        return m_type == VariantType::Date ? COleDateTime(m_double) : COleDateTime();
    }
    QString Text() const { return m_type == VariantType::Text ? m_text : QString(); }
    bool Bool() const { return m_type == VariantType::Bool && m_integer != 0; }
    const DispatchPtr& Dispatch() const { return m_dispatch; }

    friend bool operator==(const CVariant& a, const CVariant& b);

private:
    VariantType m_type = VariantType::Empty;
    qint64 m_integer = 0;  // I2, I4, Bool (0 or -1) and Currency (ten-thousandths)
    double m_double = 0.0; // Double and Date (days since 1899-12-30)
    QString m_text;
    DispatchPtr m_dispatch;
};
