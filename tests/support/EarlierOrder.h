#pragma once

#include "platform/Connection.h"

#include <QString>
#include <QStringList>

// What a database an earlier version wrote holds: certificates whose text keys that read as
// figures came by their value. Shared by the tests of the upgrade at start and on a mode's file.
namespace tvtest::earlier {

extern const QStringList kLea;
extern const QString kSelpa;     // the sample SELPA's P-2 rows
extern const QString kDistrict;  // Cedar Bluff's P-2 rows

struct Earlier {
    qint32 placements = 0;  // the SELPA's form 101
    qint32 costPool = 0;    // form 100 of Cedar Bluff
};

// Placements whose codes and licences read as figures of different lengths beside letters of
// either case, and a cost pool's student ids alike, each certified in the earlier order; a
// header that records no order.
Earlier writeAsTheEarlierVersionDid(tv::Connection& c);

// Records `certificate` and `rows` in the status row of `form` where `where` holds, as checked.
void certifyStatus(tv::Connection& c, const QString& where, int form, qint32 certificate, int rows);

qint64 certificateOf(tv::Connection& c, const QString& where, int form);

} // namespace tvtest::earlier
