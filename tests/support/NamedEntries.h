#pragma once

#include <QStringList>

namespace tvtest {

// The entries of `list` that `named` holds, in the order of `list`. Comparing it with the
// named entries checks that each is there once and in that order, whatever else the
// sample adds to the list.
inline QStringList namedEntries(const QStringList& list, const QStringList& named)
{
    QStringList kept;
    for (const QString& entry : list) {
        if (named.contains(entry))
            kept << entry;
    }
    return kept;
}

}  // namespace tvtest
