#pragma once

#include <QString>

namespace tv {

// "3.18" for version 3.1.8: major, ".", then minor and revision with no separator.
QString versionText();
// "3.1.8"
QString versionDotted();

} // namespace tv
