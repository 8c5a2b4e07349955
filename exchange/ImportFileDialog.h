#pragma once

#include <QString>

class QFileDialog;

namespace tv::exchange {

// The file an accepted open dialog names. Qt's own dialog reads a typed name that holds a double
// quote as a list of quoted names and so loses the file; such a name is taken whole when that
// is a file.
QString chosenFile(const QFileDialog& dialog);

} // namespace tv::exchange
