/*
 * The stored EQ type under one key: parametric by default, with any other value rejected by
 * isEqType.
 */
#include "model/StoredEqType.h"

#include "model/EqBand.h"

namespace {

bool isEqType(const int& type)
{
    return type == kParametricEq || type == kGraphicEq;
}

} // namespace

StoredKey<int> storedEqType()
{
    return {QStringLiteral("Setup/EQType"), kParametricEq, isEqType};
}
