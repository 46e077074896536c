/*
 * Builds tagged values and compares them. Each factory starts from an empty variant, sets the kind
 * and fills at most the one storage field which that kind uses, leaving the others at their
 * defaults. The comparison picks its field by kind, so a new kind must use the same field in its
 * factory, its getter and operator==.
 */
#include "platform/automation/Variant.h"

#include <utility>

CVariant CVariant::Null()
{
    CVariant v;
    v.m_type = VariantType::Null;
    return v;
}

CVariant CVariant::Missing()
{
    CVariant v;
    v.m_type = VariantType::Missing;
    return v;
}

CVariant CVariant::FromI2(qint16 value)
{
    CVariant v;
    v.m_type = VariantType::I2;
    v.m_integer = value;
    return v;
}

CVariant CVariant::FromI4(qint32 value)
{
    CVariant v;
    v.m_type = VariantType::I4;
    v.m_integer = value;
    return v;
}

CVariant CVariant::FromDouble(double value)
{
    CVariant v;
    v.m_type = VariantType::Double;
    v.m_double = value;
    return v;
}

CVariant CVariant::FromCurrency(const COleCurrency& value)
{
    CVariant v;
    v.m_type = VariantType::Currency;
    // The scaled integer is taken over as it is, so nothing is rounded: 12.34 is held as 123400.
    v.m_integer = value.m_cur;
    return v;
}

CVariant CVariant::FromDate(const COleDateTime& value)
{
    // A date that is not valid has no automation form: it travels as null.
    if (!value.IsValid())
        return Null();
    CVariant v;
    v.m_type = VariantType::Date;
    v.m_double = value.m_dt;
    return v;
}

CVariant CVariant::FromText(const QString& value)
{
    CVariant v;
    v.m_type = VariantType::Text;
    v.m_text = value;
    return v;
}

CVariant CVariant::FromBool(bool value)
{
    CVariant v;
    v.m_type = VariantType::Bool;
    v.m_integer = value ? -1 : 0;
    return v;
}

CVariant CVariant::FromDispatch(DispatchPtr value)
{
    CVariant v;
    v.m_type = VariantType::Dispatch;
    v.m_dispatch = std::move(value);
    return v;
}

bool operator==(const CVariant& a, const CVariant& b)
{
    // Nothing is converted here: FromI2(5) and FromI4(5) are unequal.
    if (a.m_type != b.m_type)
        return false;
    switch (a.m_type) {
    case VariantType::Double:
    case VariantType::Date:
        return a.m_double == b.m_double;
    case VariantType::Text:
        return a.m_text == b.m_text;
    case VariantType::Dispatch:
        return a.m_dispatch == b.m_dispatch;
    // Empty, Null and Missing also land here; their integer stays 0, so two values of the same
    // such kind are equal.
    default:
        return a.m_integer == b.m_integer;
    }
}
