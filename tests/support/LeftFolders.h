#pragma once

#include <QString>

namespace tvtest {

// A private folder named `prefix` and six letters, made and marked as the program makes its own,
// holding `file`, then left as a maker killed while it used it leaves it: its lock let go, the
// folder still there. Answers its path.
QString folderOfAGoneMaker(const QString& prefix, const QString& file = QStringLiteral("REZARA.db"));

// The mark the program writes into the lock file of a folder it made.
QByteArray privateFolderMark();

} // namespace tvtest
