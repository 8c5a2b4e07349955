#pragma once

#include <QString>
#include <QStringList>

namespace tv {

class Connection;

// How far a database was brought to this version's rules, as the file's header (its
// user_version) records it. A file that records none was written by a version whose certificates
// took texts that read as figures by their value; this version takes texts as texts. 1 was
// written by a version that knew only the save's earlier certificates and let notes of any
// spelling of a kind in; 2 has every earlier certificate and note kind brought along, though it
// may hold notes of no kind and reason codes no correction reason has; 3 holds neither, though
// it may hold correction marks other than "Yes" and "No"; 4 holds none of those, though it may
// hold notes of no kind another machine's file or an outside write stored since, and P-1 status
// rows marked "Yes", which no screen of any mode mends; 5 holds none.
constexpr int kCertificateOrder = 5;

// The order the file's header records (0 when none).
int recordedCertificateOrder(Connection& c);

// Records this version's order in the header; inside the caller's transaction when one is open.
void recordCertificateOrder(Connection& c);

struct CertificateUpgrade {
    bool recorded = false;  // the header now records this version's order (it was written now)
    int replaced = 0;       // status rows whose certificate was made again in this order
    int noteKinds = 0;      // LEA notes that take the program's word for their kind, or were taken out
    QStringList notesSetAside;  // a line for each note taken out, with every answer and comment it held
    int marksBrought = 0;       // status rows whose correction mark was a text other than "Yes", "No" and "",
                                // or "Yes" on a P-1 row
    QStringList marks;          // a line for each of them
    int p1Marks = 0;            // of them, the P-1 rows (any mark there is no correction)
    int leasUnmarked = 0;       // LEAs whose corrected flag read "Yes" with no correction left, now "No"
    int reasonsCleared = 0;     // status rows whose reason code no correction reason has, set as Check/Save sets it
    QStringList reasons;        // a line for each of them
    QString backup;         // the operation log's line of the backup made before, when one was due
};

// Brings the certificates of a database written by an earlier order to this version's, once:
// every status row whose certificate is one an earlier path made of the rows stored for it (the
// save's order, or the order a stored group's row set sorted its rows in) gets this order's
// certificate of the same rows; a certificate that is neither is left as it is, so nothing
// changed outside the program is certified here. The groups of a form none of whose tables has a
// text key column are not read: every order gives them the same certificate. The rows are read
// once, under the write lock; when there is something to bring along, a checked backup of
// `databaseFile` is made (asked about as every backup that fails) before the write, which reads
// them again only where another program wrote the file meanwhile. The rows' own keys do not
// depend on the order and stay. In the same transaction, a note kind an earlier import stored in
// another spelling of one of the program's words (letter case, blanks or NUL bytes around it) takes
// the word; where the LEA holds a note of that word already, that note stays and the other is
// taken out and named with what it held (the backup keeps both). A note of a kind that means no
// word is taken out and named alike. A correction mark that is a text other than "Yes", "No" and
// the empty one (no correction to any reader) is brought to "No" and named, with the reason and
// note it keeps and the step that records the form as a correction again; a P-1 row's mark, which
// no mode reads as a correction (P-1 has no corrections mode), is brought to "No" with its reason
// and note dropped, as the correction dialog's Delete leaves a row, and named with what it held;
// its LEA's corrected flag reads "No" when no form of the LEA in that year is a correction any
// more. Every line names its LEA, and they come by LEA. A status row that is
// no correction and holds a reason code no correction reason has gets the code Check/Save gives
// a form never corrected, and is named. The status rows are read once for both. A connection that cannot write, or a file that records
// this order (or a later one), is left alone. A backup refused leaves everything for the next
// start.
CertificateUpgrade bringCertificatesToOrder(Connection& c, const QString& databaseFile);

// What a message about a file just put in place or opened adds when its certificates were brought
// to this order: a line break, what was brought (and what the lines below are), and the backup's
// line; nothing when nothing was.
QString upgradeText(const CertificateUpgrade& upgrade);
// The lines that name each change, by LEA, one a line, for the view under that message.
QString upgradeRows(const CertificateUpgrade& upgrade);

} // namespace tv
