#pragma once

// A digest of a database file with its journal and write-ahead log: the same digest before and
// after a step says the step wrote nothing into them.
#include <QCryptographicHash>
#include <QFile>
#include <QString>

namespace faulttest {

inline QString digestOf(const QString& path)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char* ending : {"", "-journal", "-wal"}) {
        QFile file(path + QLatin1String(ending));
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll());
        hash.addData(ending);
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace faulttest
