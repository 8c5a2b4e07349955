#pragma once

#include "core/EntryBoxLimits.h"

namespace tv {

// The limits of the numeric boxes of the screen registered under the form's name, read from its
// pages' layouts; empty when it has none that can be read (core/EntryBoxLimits.h).
QHash<QString, EntryBoxLimit> screenBoxLimits(const QString& catalogueName);

} // namespace tv
