#pragma once

#include <QByteArray>
#include <QString>

namespace tvtest {

// While it lives, every open of a file for reading only whose path ends in `ending` fails as a
// disk that cannot read it does (EIO), in every library of the test program (Qt's files, SQLite):
// a flaky disk, or a scanner holding a file just written. Opens for writing go on as before.
class ReadFault {
public:
    explicit ReadFault(const QString& ending);
    ~ReadFault();
    ReadFault(const ReadFault&) = delete;
    ReadFault& operator=(const ReadFault&) = delete;
    // How many opens it refused.
    int refused() const;
};

} // namespace tvtest
