#pragma once

#include <QVariant>

// What the parts of the recordset share.
namespace tv::recordset {

inline bool isNullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

} // namespace tv::recordset
