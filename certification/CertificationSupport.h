#pragma once

#include "platform/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class clsGlobalParam;

namespace tv::report {
class Report;
}

// What the certification prints share.
namespace tv::certification {

inline const QString kLineEnd = QStringLiteral("\r\n");

// The test that a certified form must pass before its LEA gets a letter or a place on the
// county office's page: the status row has records and no errors, was edit-checked no earlier
// than its last change, exported no earlier than its edit check (none of the five empty), and,
// when it was imported, exported no earlier than the import. Equal times pass.
bool certificationTestPasses(const Recordset& statusRow);
// What the status row lacks for that test, in the user's words ("no records", "no edit check",
// "no export date", ...); empty when it passes.
QStringList certificationShortfalls(const Recordset& statusRow);
// What the edit-check part of that test can find lacking, each kind with its words.
enum class EditCheckLack { NothingSaved, NoRecords, NoChangeDate, NoEditCheck, Errors, ChangedAfterCheck };
struct EditCheckShortfall {
    EditCheckLack kind;
    QString words;
};
// The part of those that says whether the form was saved and edit-checked without errors since
// its last change, from the status row's record and error counts and its check and change dates.
QVector<EditCheckShortfall> editCheckLacks(const QVariant& records, const QVariant& errors, const QVariant& checked,
                                           const QVariant& changed);
// Their words.
QStringList editCheckShortfalls(const QVariant& records, const QVariant& errors, const QVariant& checked,
                                const QVariant& changed);
// No status row, or one of a form never saved (no records, no change): nothing to certify.
bool neverSaved(const Recordset& statusRow);

// "Nov-03-2003 14:05:09": the time stamp of the certification logs.
QString logTimeText(const QDateTime& at);
// "(530)555-0101 * " and the extension: the contact telephone of the certification pages.
QString contactPhoneText(const QString& digits);
// Eight upper-case hexadecimal digits (two's complement for a negative number).
QString certificateHex(const QVariant& number);
// "Fiscal Year: " and the fiscal-year text from its third character on (two blanks after the colon).
QString fiscalYearLabel(const clsGlobalParam& context);
// The report year, "-" and the version text.
QString versionLabel(const clsGlobalParam& context);
// The footer title: "Tallyvane", the mode in reconciliation or forecasting, " - Corrections" in a
// prior-year corrections period when asked for.
QString footerTitle(bool withCorrections = true);

// Disables the main window (when there is one) for the guard's lifetime; it is enabled again on
// every way out.
class MainWindowDisabled {
public:
    MainWindowDisabled();
    ~MainWindowDisabled();
    MainWindowDisabled(const MainWindowDisabled&) = delete;
    MainWindowDisabled& operator=(const MainWindowDisabled&) = delete;
};

// Shows the wait message for the guard's lifetime.
class WaitMessage {
public:
    explicit WaitMessage(const QString& text);
    ~WaitMessage();
    WaitMessage(const WaitMessage&) = delete;
    WaitMessage& operator=(const WaitMessage&) = delete;
    void close();

private:
    bool m_open = true;
};

// Prints the report on the default printer; the error text when it could not (empty when it did).
QString printDirect(tv::report::Report& report);

} // namespace tv::certification
