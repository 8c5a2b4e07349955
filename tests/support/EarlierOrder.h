#pragma once

#include "exchange/ExportCertified.h"
#include "platform/Connection.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// What a database an earlier version wrote holds: certificates whose text keys that read as
// figures came by their value. Shared by the tests of the upgrade at start and on a mode's file.
namespace tvtest::earlier {

extern const QStringList kLea;
extern const QString kSelpa;     // the sample SELPA's P-2 rows
extern const QString kDistrict;  // Cedarbrook's Annual cost pool claims (the form is Annual only)
extern const QVariantList kSelpaLea, kDistrictLea;  // the same LEAs' values of kLea

struct Earlier {
    qint32 placements = 0;  // the SELPA's form 101
    qint32 costPool = 0;    // form 100 of Cedar Bluff
};

// Placements whose codes and licences read as figures of different lengths beside letters of
// either case, and a cost pool's student ids alike, each certified in the earlier order; a
// header that records no order.
Earlier writeAsTheEarlierVersionDid(tv::Connection& c);

// Keys every row of the LEA's (the values of kLea) as a save does.
void keyRows(tv::Connection& c, const QString& table, const QVariantList& lea);

// The certificate an earlier version's save gave the LEA's rows: each key column ascending, NULL
// first, then numbers and (in a column of texts) texts that read as figures by their value, then
// the other texts without regard to case; rows alike so far by their texts' bytes.
qint32 earlierSaveCertificate(tv::Connection& c, const QString& table, const QVariantList& lea);

// The certificate an earlier version gave the LEA's rows when it certified them as stored: in the
// order a screen's list sorts them in, from the order they were read in.
qint32 earlierRowSetCertificate(tv::Connection& c, const QString& table, const QVariantList& lea);

// Records `certificate` and `rows` in the status row of `form` where `where` holds, as checked.
void certifyStatus(tv::Connection& c, const QString& where, int form, qint32 certificate, int rows);

qint64 certificateOf(tv::Connection& c, const QString& where, int form);

// The SELPA's placements and infant funding, as its export lists them.
extern const ExportSelection::SelectedProgram kPlacements, kInfants;
extern const QString kPassword;

// The SELPA's export of `programs` through `c` into `folder`, made on 11/22/2003.
ExportRun::Result exportSelpa(tv::Connection& c, const QString& folder,
                              const QVector<ExportSelection::SelectedProgram>& programs);

} // namespace tvtest::earlier
