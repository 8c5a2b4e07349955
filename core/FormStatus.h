#pragma once

#include "platform/Recordset.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class clsGlobalParam;

// The status row of a form in LEA_FORMS_STATUS: the writers that entry screens call after a
// save, a check and a delete, and the small look-ups that go with them. Every writer runs on
// the shared connection, so it joins the transaction of the action that caused it.
namespace tv {

// The necessary small school forms keep their status on the district's row (school 0).
bool isDistrictRowForm(int formNo);

// A status row's dates are readings of whichever clock wrote them, to the second and without a
// zone: another machine's clock may run ahead, sit in another zone or repeat an hour when summer
// time ends. They are ordered as readings, never through this machine's zone, and every change
// is recorded later than the check it follows, so that the order of the readings is the order of
// the events whatever the clocks said.

// A stored date (a date-time, a day, or its text as stored or as older rows spell it) as a
// reading; invalid when empty or unreadable.
QDateTime statusReading(const QVariant& stored);

// This machine's reading now, to the second. Tests may set the clock; an empty function gives it back.
QDateTime statusNow();
void setStatusClock(std::function<QDateTime()> clock);

// True when the form's check counts for its last change: a check is stored and no change was
// recorded after it. An empty change date counts for nothing.
bool checkCoversChange(const QVariant& checked, const QVariant& changed);

// The reading a change is recorded with: now, or a second after `checked` when this clock is not
// past it, so that the change is never taken for checked.
QDateTime changeAfter(const QVariant& checked);

// The moment a change of the form is recorded: changeAfter() the edit check the form's status
// row or the context holds.
QDateTime changeMoment(const clsGlobalParam& context);

// The reason code of a form that was never corrected.
constexpr int kNoCorrectionReason = 0;

// Whether a status row is a correction, read one way by the screens, the status writers, the
// upgrade, the LEA list, the export and the import: its mark (PY_FORMS_CORRECTED) is the text
// "Yes" the correction dialog writes, compared as the column compares it (letter case counts).
// "No", no mark at all (the column's default, which a row added by the form-close writer keeps)
// and any other text are no correction.
bool isCorrection(const QVariant& mark);

// Whether a logon has a corrections mode of the period: none of P-1, and a SELPA's and a county
// auditor's logon none of P-2 (the logon moves them to Annual). Read by the logon, the status
// writers, the export and its lines.
bool correctionsModeOffered(int period, int logonUserGroup);

// The same as an SQL condition over the mark in `column`: 1 or 0, never null.
QString correctionSql(const QString& column = QStringLiteral("PY_FORMS_CORRECTED"));

// The mark in `column` as it is stored once read that way, as an SQL expression: "Yes" for a
// correction; no mark (NULL, or the empty text) as it is; any other value "No". The upgrade brings
// stored marks to it and the import stores a file's marks by it.
QString storedMarkSql(const QString& column = QStringLiteral("PY_FORMS_CORRECTED"));

// The SQL condition, over LEA_FORMS_STATUS, of a status row that is no correction and holds a
// reason code that no correction reason has, as the import judges it. Every status write below and the start's upgrade give such a row
// kNoCorrectionReason; a correction keeps its code, to be chosen again in the correction dialog.
QString uncorrectedUnlistedReason();

// Writes the context's counts, certificate number and change date into the form's status row,
// adding the row when missing; the edit-check date only when an edit check ran. Where the logon
// has no corrections mode of the period, a correction mark (which no mode of it reads or sends)
// is cleared as the correction dialog's Delete clears it; so is it by UpdateFormStatus.
void UpdateCOEFormsStatus(const clsGlobalParam& context, bool editCheck);

// After a delete: empties the status row (clear) or stores the certificate number, record count
// and change date of the rows that remain. Never adds a row.
void UpdateSetCOEFormsStatus(const clsGlobalParam& context, bool clear);

// After a delete emptied the status row: the context forgets its counts, certificate number and
// dates with it, so that no later write of the screen brings the deleted form's status back.
void ForgetFormStatus(clsGlobalParam& context);

// Clears the edit-check result (error and warning counts, check date) of the forms computed
// from the context's form, on the district's rows (school 0) of the context's year and period.
// Their other columns stay, and a missing row is not added.
void ClearEditCheckStatus(const clsGlobalParam& context, const QList<int>& formNumbers);

// Deletes the notes of a form for one LEA, year and period.
void VelkNotesDeletion(int fiscalYear, int districtId, int countyId, int schoolId, const QString& formName,
                       int periodId);

// FORM_NO of the catalogue form with that name (letter case ignored); throws DbError when the
// catalogue has no such form.
int getFormDetails(const QString& formName);

// school_id and school_name of the current district's schools with rows in the table for the
// current year and period (one row per table row).
Recordset getSchoolList(const QString& tableName);

// True when one of the infant funding screen's allocated/operated unit pairs differs.
bool bTab4CheckPassed(const Recordset& infantRow);

// Reads the form's status row into the context's counts and dates; a missing row or empty
// columns give 0 and the zero date.
void OnFormOpen(clsGlobalParam& context);

// The status writer of the screens that keep their status through the form-close service:
// adds the row when missing, always writes counts and certificate number, writes each date
// only when the context holds one.
void UpdateFormStatus(const clsGlobalParam& context);

// " Where PERIOD_ID = ? and FISCAL_YEAR = ? and COUNTY_ID = ?" plus the LEA terms for the
// logon kind; the values to bind are appended to `params`.
QString GetWhereClause(const clsGlobalParam& context, QVariantList& params);

// Sets PY_LEA_CORRECTED of one LEA from its corrected forms of the period that a screen of the LEA
// lists (leaReachesFormSql).
void RecountLeaCorrection(int fiscalYear, int periodId, int countyId, int districtId, int schoolId);

// The same for every LEA of a county in the year that `scope` (" AND ..." over qor_leas columns,
// values in `scopeParams`) selects: "Yes" exactly when one of its forms of the period that a screen
// of the LEA lists is corrected.
void RecountLeaCorrections(int fiscalYear, int periodId, int countyId, const QString& scope = {},
                           const QVariantList& scopeParams = {});

} // namespace tv
