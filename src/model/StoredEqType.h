#pragma once

#include "base/StoredKey.h"

// The EQ editing type kept between runs (kParametricEq or kGraphicEq): the
// model starts with it and stores each change. Anything else stored reads as
// the parametric EQ, which leaves every band editable.
StoredKey<int> storedEqType();
