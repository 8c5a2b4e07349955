#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class clsGlobalParam;

namespace tv::report {
class PrintRun;
}

// The certification pages that print straight to the printer: the LEAs' certification letters,
// the blank certification pages and the county office's certification of its certified LEAs.
// Each takes the marked LEAs and programs as the main window's selection lists them (an LEA:
// 0 district code, 1 school code "0000000", 2 district name, 3 school name, 4 county code; a
// program: 0 display name, 1 form number, 2 form name) and answers the text of its operation log,
// which names every marked item that did not print and ends "Completed." only when none failed.
// `run`, when given, is the print job: it is finished before the log's last line is written.
namespace tv::certification {

using Rows = QVector<QStringList>;

// One certificate page per marked program and LEA whose status row passes the certification
// test and whose certified row carries a certificate (statement variant 2 for a county-office
// logon, 1 otherwise). Every LEA gets a log line; a status that fails the test counts as failed.
// `notPrinted` receives one line per program and LEA that got no letter, naming what its status
// lacks.
QString PrintCertificationLetters(const Rows& leas, const Rows& programs, const clsGlobalParam& mainCopy,
                                  const QDateTime& startedAt, QStringList* notPrinted = nullptr,
                                  tv::report::PrintRun* run = nullptr);
// The certificate page of one LEA and form group; true when a page went to the printer. A
// failed print leaves its reason in `printError`.
bool PrintCertificatePage(const QStringList& lea, const QString& formGroupName, const clsGlobalParam& mainCopy,
                          QString* printError = nullptr);

// One page per marked program and LEA (one per program with no LEA: `withoutLea`), with the
// program's statement and the LEA's names for the hand to fill in.
QString PrintBlankCertification(const Rows& leas, const Rows& programs, bool withoutLea, const clsGlobalParam& mainCopy,
                                const QDateTime& startedAt, tv::report::PrintRun* run = nullptr);

// One page per marked program listing the county's LEAs whose certified rows pass the test,
// with the county office's contact; a program without the county office's statement is named.
QString PrintCoeCertification(const Rows& programs, const clsGlobalParam& mainCopy, const QDateTime& startedAt,
                              tv::report::PrintRun* run = nullptr);

} // namespace tv::certification
