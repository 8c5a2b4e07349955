#pragma once

#include "core/EntryBoxLimits.h"

namespace tv {

struct EntryScreenDeclaration;

// The limits of a declared screen's numeric boxes, read from its pages' layouts (core/EntryBoxLimits.h).
QHash<QString, EntryBoxLimit> declaredBoxLimits(const EntryScreenDeclaration& declaration);

} // namespace tv
