/*
 * Prints certification pages directly and builds the text of the operation log as it goes. A run
 * walks the marked programs and handles one program (for letters, one program and LEA) as a turn:
 * the tally is marked, the work happens inside runAction, and a turn that is given up is rewound
 * and counted as one failure. Status rows, statements and certified rows read from the database
 * decide whether a page is printed or its absence is logged. The global context is read again at
 * many steps, so its year, period and county must be set before a run and stay the same until it
 * ends. The print job is finished after the loops, because its result goes into the log's closing
 * line.
 */
#include "certification/CertificationPrints.h"

#include "certification/CertificationSupport.h"
#include "certification/rptCert.h"
#include "certification/rptCertPage.h"
#include "core/ErrorReport.h"
#include "core/WaitScope.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "platform/ShapedRecordset.h"
#include "platform/VbFormat.h"
#include "printing/ReportRenderer.h"
#include "printing/RunTally.h"

#include <QCoreApplication>

namespace tv::certification {

using tv::report::Report;

namespace {

// The values fill the question marks by position, so the list at a call must keep the order of the
// marks in its SQL text.
Recordset query(const QString& sql, const QVariantList& params)
{
    return tv::sharedConnection().query(sql, params);
}

// Text that is empty or not a whole number becomes 0, and leading zeros are dropped: "0000042"
// gives 42 and "0000000" gives 0. The code below relies on this, since a school number of 0 stands
// for the district itself.
qint64 number(const QString& text)
{
    return text.trimmed().toLongLong();
}

// The status row of one LEA and form in the report year and period of the global context.
Recordset statusRow(const QStringList& lea, const QString& formNo)
{
    // The LEA's list is read by position: 4 is the county, 0 the district and 1 the school. A
    // district's own row is found with SCHOOL_ID 0, which is what number() makes of the school
    // code "0000000".
    Recordset rs = query(QStringLiteral("select * from LEA_FORMS_STATUS where PERIOD_ID = ? and FISCAL_YEAR = ? and "
                                        "COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? and FORM_NO = ?"),
                         {clsGlobalParam::global().ReportPeriod, clsGlobalParam::global().ReportYear, number(lea.value(4)), number(lea.value(0)),
                          number(lea.value(1)), number(formNo)});
    // The cursor is put on the first row so that callers can read fields at once. The result may
    // still be empty; callers have to allow for that.
    rs.moveFirst();
    return rs;
}

// The entry starts with a tab for the log's indentation; callers that put the LEA inside a
// sentence or a tally item trim it off. District "12345" with school "0000042" gives "LEA:
// 12345-0000042" after the tab, and with school "0000000" it gives "LEA: 12345" alone.
QString leaLogEntry(const QStringList& lea)
{
    QString entry = QStringLiteral("\tLEA: ") + lea.value(0);
    if (number(lea.value(1)) != 0)
        entry += QLatin1Char('-') + vb::Format(number(lea.value(1)), QStringLiteral("0000000"));
    return entry;
}

// Section and control are looked up by name at run time, so a misspelt name is not caught by the
// compiler.
void setCaption(Report& r, const char* section, const char* control, const QString& text)
{
    r.control(QLatin1String(section), QLatin1String(control)).setCaption(text);
}

// These two name the place of a failure for runAction. The procedure name here belongs to the
// letters; the other two runs share the module name but pass a procedure name of their own.
const QString kModule = QStringLiteral("frmMain");
const QString kProcedure = QStringLiteral("mnuNew_Certification_Click");
// These texts go both into the log line and into the tally, so one wording serves both places.
const QString kNoStatement = QStringLiteral("this form has no certification statement");
const QString kNoCountyStatement = QStringLiteral("this form has no certification statement for the county office");
const QString kNoLeaStatement = QStringLiteral("this form has no certification statement for a district or school");

// A program's turn left in the error box: its block says so, and the run counts it.
QString failedProgram(const QStringList& program, const QString& cause, tv::printing::RunTally& tally)
{
    // Call this after the tally has been rewound to the turn's mark. It adds one failure of its
    // own, and without the rewind whatever the broken attempt had already counted would stay
    // beside it.
    const QString why = QStringLiteral("Print Failed: ") + tv::printing::unknownCause(cause);
    tally.failed(why);
    return program.value(0) + kLineEnd + QStringLiteral("\t") + why + kLineEnd + kLineEnd;
}

// The statement of a form group's letter: the county office's (2) at a county-office logon, else
// the one a district or school signs (1).
int letterVariant()
{
    return clsGlobalParam::global().LogonUserGroup == 2 ? 2 : 1;
}

// The letters run calls this to learn whether a statement exists, and PrintCertificatePage calls
// it again for the rows to print. Both calls take the variant from letterVariant(), so the check
// and the page agree on which statement is meant.
Recordset letterStatement(const QString& formGroupName)
{
    return query(QStringLiteral("select * from VELK_FORM_GROUP_CERT where FORM_GROUP = ? and SNO = ?"),
                 {formGroupName, letterVariant()});
}

QString noStatementFor(int variant)
{
    // The variant must be the one that was searched for, so that the reason in the log names the
    // statement that is really absent.
    return variant == 2 ? kNoCountyStatement : kNoLeaStatement;
}

// The run's job finished before its last line is written; without a job, as if it had gone out.
tv::report::OutputResult finish(tv::report::PrintRun* run)
{
    // The default result stands in when no job was passed, so the closing line can be composed the
    // same way in both cases.
    return run ? run->finish() : tv::report::OutputResult{};
}

} // namespace

// ---- certification letters ----

bool PrintCertificatePage(const QStringList& lea, const QString& formGroupName, const clsGlobalParam& mainCopy,
                          QString* printError)
{
    // The form group is set on a local copy; the caller's context is const and serves the whole
    // run, so it must not carry one letter's group over to the next.
    clsGlobalParam copy = mainCopy;
    copy.FormGroupName = formGroupName;
    // The form group's name is a bound value, never part of the SQL text.
    Recordset certified = query(
        QStringLiteral("select FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                       "SCHOOL_DISTRICT_NAME, SCHOOL_ID, SCHOOL_NAME, printf('%08X', CERTIFICATE & 4294967295) as "
                       "CERTIFICATE, CERTIFIED_DATE, CONTACT, PHONE, FAX, EMAIL from EXPORT_FILE_INFO where PERIOD_ID = ? "
                       "and FISCAL_YEAR = ? and COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? and "
                       "CERTIFICATE is not null and FORM_GROUP_NAME = ?"),
        {copy.ReportPeriod, copy.ReportYear, number(lea.value(4)), number(lea.value(0)), number(lea.value(1)),
         formGroupName});
    // False with printError left untouched means that no certified row exists. The caller tells
    // this from a failed print by the empty text, so it has to pass in an empty string. The query
    // has already turned CERTIFICATE into eight hex digits: the mask keeps the low 32 bits, so 255
    // becomes "000000FF" and -1 becomes "FFFFFFFF".
    if (certified.isEmpty())
        return false;
    // The statement is attached to the certified row as the child "Command2" wherever FORM_GROUP
    // equals FORM_GROUP_NAME, and the parent rows are then grouped by certificate. Both sides were
    // selected with the same formGroupName, so the relation finds its match.
    const Recordset statement = letterStatement(formGroupName);
    const ShapedRecordset shape = ShapedRecordset(certified)
                                      .relate(ShapedRecordset(statement), {QStringLiteral("FORM_GROUP_NAME")},
                                              {QStringLiteral("FORM_GROUP")}, QStringLiteral("Command2"))
                                      .groupBy({QStringLiteral("CERTIFICATE")});

    rptCertPage page;
    page.GParam = copy;
    page.setDataSource(shape);
    page.Init();
    // This visibility follows the global context's UserGroup, while the county, year and period
    // captions below come from the copy of the main window's context.
    page.control(QStringLiteral("Section8"), QStringLiteral("Text8")).setVisible(clsGlobalParam::global().UserGroup == 4);
    setCaption(page, "Section2", "lblCountyDist", QStringLiteral("County: ") + copy.CountyName);
    // The format pads the county to two digits, so county 7 is shown as "07".
    setCaption(page, "Section8", "lblCountyCode", vb::Format(copy.CountyID, QStringLiteral("00")));
    setCaption(page, "Section2", "lblFiscalYear", QStringLiteral("Fiscal Year: ") + copy.FiscalYearText);
    setCaption(page, "Section8", "lblperiod", copy.PeriodText);
    setCaption(page, "Section3", "lblVersion", versionLabel(copy));
    setCaption(page, "Section3", "Label4", footerTitle());
    page.setOrientation(1);
    // The answer is the error text, and an empty text means success. It is handed on before the
    // return so that a false result caused by the printer carries its reason.
    const QString error = printDirect(page);
    if (printError)
        *printError = error;
    return error.isEmpty();
}

// A program's three values have separate uses here: 0 is shown in the log, 1 finds the status row,
// and 2 finds the statement and the certified row.
QString PrintCertificationLetters(const Rows& leas, const Rows& programs, const clsGlobalParam& mainCopy,
                                  const QDateTime& startedAt, QStringList* notPrinted, tv::report::PrintRun* run)
{
    QString body;
    tv::printing::RunTally tally;
    const clsGlobalParam& g = clsGlobalParam::global();
    // The period whose status rows the run reads.
    const QString period = g.PeriodText + QStringLiteral(", ") + g.FiscalYearText;
    // What each LEA without a letter lacks, for the message after the run.
    auto lacking = [&](const QString& program, const QStringList& lea, const QString& reasons) {
        // This list is not rewound with the tally. The branches below therefore call lacking as
        // their last step, after the tally call; work placed behind it that failed and was retried
        // would enter the same LEA twice.
        if (notPrinted)
            *notPrinted << program + QStringLiteral(", ") + leaLogEntry(lea).trimmed() + QStringLiteral(": ") + reasons +
                               QLatin1Char('.');
    };
    for (const QStringList& program : programs) {
        QString group = QStringLiteral("Certification Group: ") + program.value(0) + kLineEnd + kLineEnd;
        QString lines;
        for (const QStringList& lea : leas) {
            // The item is named before the mark is taken, so what the turn counts is reported
            // under this program and LEA.
            tally.setItem(program.value(0) + QStringLiteral(", ") + leaLogEntry(lea).trimmed());
            QString outcome;
            QString cause;
            const tv::printing::RunMark told = tally.mark();
            // A failure left in the error box is logged on the LEA's line; the run goes on. A retry
            // starts the LEA's turn again from the run's mark.
            const bool done = tv::runAction(kModule, kProcedure, [&] {
                // On the first attempt there is nothing to take back. On a retry this removes what
                // the earlier attempt counted, so that the LEA is counted once however many
                // attempts it takes.
                tally.rewind(told);
                outcome.clear();
                const Recordset status = statusRow(lea, program.value(1));
                // The shortfalls are worked out before the test for a never-saved form because
                // both of the first two branches report them.
                const QStringList shortfalls = certificationShortfalls(status);
                // A form never saved has nothing to certify: named, not failed.
                if (neverSaved(status)) {
                    outcome = QStringLiteral(" - No Records to Print");
                    // mid(3) cuts off the leading " - ", which only serves to join the outcome to
                    // the LEA in the log line; the tally gets "No Records to Print".
                    tally.nothingToPrint(outcome.mid(3));
                    lacking(program.value(0), lea, shortfalls.join(QStringLiteral(", ")));
                } else if (!shortfalls.isEmpty()) {
                    // The line below the failure says why, so the log explains itself.
                    outcome = QStringLiteral(" - Print Failed due to Error(s) in Certification Process") + kLineEnd +
                              QStringLiteral("\t\tIts status for ") + period + QStringLiteral(": ") +
                              shortfalls.join(QStringLiteral(", ")) + QLatin1Char('.');
                    // A status that falls short is a failure, whereas a form never saved or a
                    // missing statement goes to nothingToPrint. The difference matters because the
                    // closing line is built from these counts.
                    tally.failed(shortfalls.join(QStringLiteral(", ")));
                    lacking(program.value(0), lea, shortfalls.join(QStringLiteral(", ")));
                } else if (letterStatement(program.value(2)).isEmpty()) {
                    // A letter without its statement would be a title over nothing: named instead.
                    outcome = QStringLiteral(" - Certification Letter Not Printed: ") + noStatementFor(letterVariant());
                    tally.nothingToPrint(noStatementFor(letterVariant()));
                } else {
                    // The error starts empty for each attempt, which makes three results
                    // distinguishable: true means printed, false with no text means no
                    // certificate, and false with text means the print failed.
                    QString error;
                    if (PrintCertificatePage(lea, program.value(2), mainCopy, &error)) {
                        outcome = QStringLiteral(" - Certification Letter Generated");
                    } else if (error.isEmpty()) {
                        // Before, a passing LEA without a certificate on file was logged as generated.
                        outcome = QStringLiteral(" - Certification Letter Not Printed: no certificate on file");
                        tally.failed(QStringLiteral("no certificate on file"));
                        lacking(program.value(0), lea, QStringLiteral("no certificate on file (export it as certified data)"));
                    } else {
                        outcome = QStringLiteral(" - Certification Letter Not Printed: ") + error;
                        tally.failed(error);
                    }
                }
            }, &cause);
            if (!done) {
                // An attempt that was given up may have counted something before it broke.
                // Rewinding first and then counting one failure leaves this LEA with a single
                // result, and the outcome is overwritten for the same reason.
                tally.rewind(told);
                outcome = QStringLiteral(" - Print Failed: ") + tv::printing::unknownCause(cause);
                tally.failed(outcome.mid(3));
            }
            // The line is written outside the action, once per LEA, so retries cannot duplicate
            // it.
            lines += leaLogEntry(lea) + outcome + kLineEnd;
            tv::pumpEvents();
        }
        body += group + lines + kLineEnd;
    }
    return QStringLiteral("Certification Printing.. Date and Time ") + logTimeText(startedAt) + kLineEnd + kLineEnd +
           body + kLineEnd + tally.ending(QStringLiteral("Print Operation"), finish(run), QStringLiteral("letter"));
}

// ---- blank certification ----

QString PrintBlankCertification(const Rows& leas, const Rows& programs, bool withoutLea, const clsGlobalParam& mainCopy,
                                const QDateTime& startedAt, tv::report::PrintRun* run)
{
    QString body;
    tv::printing::RunTally tally;
    for (const QStringList& program : programs) {
        tally.setItem(program.value(0));
        QString cause;
        const tv::printing::RunMark told = tally.mark();
        // A failure left in the error box is logged under the form; the run goes on. A retry starts
        // the form again from the run's mark: the letters printed before the failure are not
        // printed twice.
        const bool done = tv::runAction(kModule, QStringLiteral("mnunew_BlankCert_Click"), [&] {
            tally.rewind(told);
            // The join brings all statement variants of the form in one result, ordered by SNO.
            // The LEA loop then picks its variant by filter instead of querying again for each
            // LEA.
            const Recordset statements =
                query(QStringLiteral("select * from ZAV_VELK_FORMS, VELK_FORM_GROUP_CERT where "
                                     "VELK_FORM_GROUP_CERT.FORM_GROUP = ZAV_VELK_FORMS.FORM_NAME and FORM_NO = ? "
                                     "order by VELK_FORM_GROUP_CERT.SNO"),
                      {number(program.value(1))});
            // Both texts are local to the attempt and reach the log only in its last step. An
            // attempt that breaks off halfway therefore leaves no partial block behind.
            QString programText;
            QString entries;
            if (statements.isEmpty()) {
                // Named, so that no marked form goes unmentioned.
                programText = program.value(0) + kLineEnd;
                entries = QStringLiteral("\tNot Printed: ") + kNoStatement + kLineEnd;
                tally.nothingToPrint(kNoStatement);
            } else {
                Recordset first = statements;
                first.moveFirst();
                programText = first.value(QStringLiteral("FORM_DISPLAY_NAME")).toString() + kLineEnd;
                for (const QStringList& lea : leas) {
                    // A district code starting with 10 is a county office's: it signs the county's statement.
                    const int variant = lea.value(0).left(2).toInt() == 10 ? 2 : 1;
                    // The filter keeps the one statement variant this LEA signs: district "10000"
                    // gives "SNO = 2" and "65432" gives "SNO = 1". The variant is a number
                    // computed just above, so no outside text enters the filter.
                    Recordset rows = statements;
                    rows.setFilter(QStringLiteral("SNO = %1").arg(variant));
                    if (!withoutLea) {
                        entries += leaLogEntry(lea);
                        tally.setItem(program.value(0) + QStringLiteral(", ") + leaLogEntry(lea).trimmed());
                    }
                    if (rows.isEmpty()) {
                        // A letter without its statement would be a title over nothing: named instead.
                        const QString why = noStatementFor(variant);
                        // Without an LEA the reason is a line of its own, with tab and line end.
                        // With one it continues the LEA's entry after " - ", and the line end is
                        // left to the step after the loop.
                        entries += (withoutLea ? QStringLiteral("\t") : QStringLiteral(" - ")) +
                                   QStringLiteral("Not Printed: ") + why + (withoutLea ? kLineEnd : QString());
                        tally.nothingToPrint(why);
                        // Without an LEA one turn of the loop is enough, whatever the number of
                        // marked LEAs. The loop still needs a first entry, whose district code
                        // selects the variant; an empty list prints nothing.
                        if (withoutLea)
                            break;
                        continue;
                    }

                    rptCert page;
                    page.setDataSource(rows);
                    Report& r = page;
                    if (!withoutLea) {
                        setCaption(r, "Section1", "lblCountyName", QStringLiteral("County: ") + clsGlobalParam::global().CountyName);
                        setCaption(r, "Section1", "lblCountyID", vb::Format(clsGlobalParam::global().CountyID, QStringLiteral("00")));
                        // A number above 0 means the LEA is a school, so its code and name are
                        // shown along with the district's. A district has 0 here and gets an empty
                        // school code and the district name alone.
                        if (number(lea.value(1)) > 0) {
                            setCaption(r, "Section1", "lblSchoolID", vb::Format(number(lea.value(1)), QStringLiteral("0000000")));
                            setCaption(r, "Section1", "lblDistrictName",
                                       QStringLiteral("District: ") + lea.value(2) + QStringLiteral(" : ") + lea.value(3));
                        } else {
                            setCaption(r, "Section1", "lblSchoolID", QString());
                            setCaption(r, "Section1", "lblDistrictName", QStringLiteral("District: ") + lea.value(2));
                        }
                        setCaption(r, "Section1", "lblDistrictID", vb::Format(number(lea.value(0)), QStringLiteral("00000")));
                        setCaption(r, "Section1", "lblFiscalYear", fiscalYearLabel(mainCopy));
                        setCaption(r, "Section1", "lblperiod", clsGlobalParam::global().PeriodText);
                    } else {
                        setCaption(r, "Section1", "lblCountyName", QStringLiteral("County: "));
                        setCaption(r, "Section1", "lblDistrictName",
                                   number(lea.value(1)) > 0 ? QStringLiteral("District: ") + lea.value(2) + QStringLiteral(" : ")
                                                            : QStringLiteral("District: "));
                        setCaption(r, "Section1", "lblFiscalYear", fiscalYearLabel(mainCopy));
                        setCaption(r, "Section1", "lblperiod", QString());
                    }
                    // The three code boxes are set in both cases: shown when an LEA is named, and
                    // hidden on a page without one.
                    for (const char* code : {"lblCountyID", "lblDistrictID", "lblSchoolID"})
                        r.control(QStringLiteral("Section1"), QLatin1String(code)).setVisible(!withoutLea);
                    setCaption(r, "Sec45", "lblVersion", versionLabel(mainCopy));
                    setCaption(r, "Sec45", "Label4", footerTitle());
                    page.setOrientation(1);
                    tv::pumpEvents();
                    const QString error = printDirect(page);
                    // Only a failure adds text. In the log an LEA's code with nothing after it
                    // means that its page was printed.
                    if (!error.isEmpty()) {
                        entries += (withoutLea ? QStringLiteral("\t") : QStringLiteral(" - ")) +
                                   QStringLiteral("Print Failed: ") + error + (withoutLea ? kLineEnd : QString());
                        tally.failed(QStringLiteral("Print Failed: ") + error);
                    }
                    if (withoutLea)
                        break;
                }
                // This stands after the loop, so the LEAs of one form share a single log line,
                // separated by the tab that starts each entry.
                if (!withoutLea)
                    entries += kLineEnd;
            }
            // Adding to the body has to remain the last step of the action; anything that failed
            // after it would leave this block in the log beside the one written for the failure.
            body += programText + entries + kLineEnd;
        }, &cause);
        if (!done) {
            tally.rewind(told);
            body += failedProgram(program, cause, tally);
        }
    }
    return QStringLiteral("Reports Printing.. Date & Time: ") + logTimeText(startedAt) + kLineEnd + kLineEnd + body +
           kLineEnd + QStringLiteral(" ") + tally.ending(QStringLiteral("Print Operation"), finish(run), QStringLiteral("page"));
}

// ---- county office's certification ----

QString PrintCoeCertification(const Rows& programs, const clsGlobalParam& mainCopy, const QDateTime& startedAt,
                              tv::report::PrintRun* run)
{
    // Year, period, county, version and contact data all come from the global context in this run.
    const clsGlobalParam& g = clsGlobalParam::global();
    const QString phone = contactPhoneText(g.UserPhone);
    // The comparison in the order clause yields 1 for rows of the report year and 0 for the
    // others, and descending order puts the 1 first. With report year 2024, a 2024 row is taken
    // before a 2023 row, and a row of another year is used only when the report year has none.
    Recordset office =
        query(QStringLiteral("select * from qor_leas where STAT_TYPE = 'OPEN' and LEA_TYPE = 2 and COUNTY_ID = ? "
                             "order by FISCAL_YEAR = ? desc"),
              {g.CountyID, g.ReportYear});
    office.moveFirst();
    // This exception leaves the function before any page is printed and before finish(run) is
    // reached. The caller has to catch it, and the job it passed in is still unfinished then.
    if (office.isEmpty())
        throw tv::DbError(QStringLiteral("The county office of county %1 is not in the LEA table.").arg(g.CountyID));
    const QVariant officeCounty = office.value(QStringLiteral("COUNTY_ID"));
    const QVariant officeDistrict = office.value(QStringLiteral("SCHOOL_DISTRICT_ID"));

    QString runLog;
    tv::printing::RunTally tally;
    for (const QStringList& program : programs) {
        tally.setItem(program.value(0));
        QString cause;
        const tv::printing::RunMark told = tally.mark();
        // A failure left in the error box is logged under the form; the run goes on. A retry starts
        // the form again from the run's mark.
        const bool done = tv::runAction(kModule, QStringLiteral("mnu_Coe_Certification_Click"), [&] {
            tally.rewind(told);
            Recordset text = query(QStringLiteral("select * from ZAV_VELK_FORMS, VELK_FORM_GROUP_CERT where "
                                                  "VELK_FORM_GROUP_CERT.SNO = 2 and VELK_FORM_GROUP_CERT.FORM_GROUP = "
                                                  "ZAV_VELK_FORMS.FORM_NAME and FORM_NO = ?"),
                                   {number(program.value(1))});
            // The return below ends only this form's action; the loop goes on with the next form.
            // The block has to be written to the log here, because the step at the end of the
            // action is skipped.
            if (text.isEmpty()) {
                // Before, a form without the county office's statement was left out of the log.
                runLog += program.value(0) + kLineEnd + QStringLiteral("\tNot Printed: ") + kNoCountyStatement + kLineEnd +
                          kLineEnd;
                tally.nothingToPrint(kNoCountyStatement);
                return;
            }
            text.moveFirst();
            // The form's name is also its group name in the certified rows, so it serves as the
            // key for the next query.
            const QString formName = text.value(QStringLiteral("FORM_NAME")).toString();
            QString block = text.value(QStringLiteral("FORM_DISPLAY_NAME")).toString() + kLineEnd;

            const Recordset certified =
                query(QStringLiteral("select * from EXPORT_FILE_INFO where FISCAL_YEAR = ? and PERIOD_ID = ? and "
                                     "CERTIFIED_DATE is not null and CERTIFICATE is not null and FORM_GROUP_NAME = ? and "
                                     "COUNTY_ID = ? order by COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID"),
                      {g.ReportYear, g.ReportPeriod, formName, g.CountyID});
            // The three texts are columns printed side by side. Each accepted LEA adds exactly one
            // line end and one value to each of them, which keeps code, name and certificate on
            // the same row; skipping a value in one would shift every row below it.
            QString codes, names, certificates;
            bool found = false;
            Recordset rows = certified;
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                // The list follows the layout of the main window's selection because statusRow
                // reads positions 0, 1 and 4. The two names stay empty as statusRow does not use
                // them.
                const QStringList lea{rows.value(QStringLiteral("SCHOOL_DISTRICT_ID")).toString(),
                                      rows.value(QStringLiteral("SCHOOL_ID")).toString(), QString(), QString(),
                                      rows.value(QStringLiteral("COUNTY_ID")).toString()};
                const Recordset status = statusRow(lea, program.value(1));
                // A certificate on file is not enough: the LEA's present status must pass as well.
                // The empty check comes first so that the test is applied only when there is a
                // row. An LEA that is passed over here gets no log line.
                if (status.isEmpty() || !certificationTestPasses(status))
                    continue;
                found = true;
                const QVariant county = rows.value(QStringLiteral("COUNTY_ID"));
                const QVariant district = rows.value(QStringLiteral("SCHOOL_DISTRICT_ID"));
                const QVariant school = rows.value(QStringLiteral("SCHOOL_ID"));
                const bool isSchool = school.toLongLong() > 0;
                // County 7, district 1234 and school 42 give "07-01234-0000042"; for a district
                // the code ends after "07-01234".
                QString code = vb::Format(county, QStringLiteral("00")) + QLatin1Char('-') + vb::Format(district, QStringLiteral("00000"));
                QString name = rows.value(QStringLiteral("SCHOOL_DISTRICT_NAME")).toString();
                if (isSchool) {
                    code += QLatin1Char('-') + vb::Format(school, QStringLiteral("0000000"));
                    name += QStringLiteral(" : ") + rows.value(QStringLiteral("SCHOOL_NAME")).toString();
                }
                codes += kLineEnd + code;
                names += kLineEnd + name;
                // This query selects the column as stored, unlike the one in PrintCertificatePage
                // that formats it in SQL, so the hex text is made here.
                certificates += kLineEnd + certificateHex(rows.value(QStringLiteral("CERTIFICATE")));
            }

            // When no LEA passes, no page is printed and the form goes to nothingToPrint, not to
            // the failures.
            if (!certified.isEmpty() && found) {
                rptCert page;
                page.setDataSource(text);
                Report& r = page;
                for (const char* code : {"lblCountyID", "lblDistrictID"})
                    r.control(QStringLiteral("Section1"), QLatin1String(code)).setVisible(true);
                // The page speaks for the county office, which has no school code, so this box is
                // emptied while the county and district codes are shown.
                setCaption(r, "Section1", "lblSchoolID", QString());
                setCaption(r, "Section1", "lblCountyName", QStringLiteral("County: ") + g.CountyName);
                setCaption(r, "Section1", "lblCountyID", vb::Format(g.CountyID, QStringLiteral("00")));
                setCaption(r, "Section1", "lblDistrictName",
                           QStringLiteral("District: ") + office.value(QStringLiteral("SCHOOL_DISTRICT_NAME")).toString());
                setCaption(r, "Section1", "lblDistrictID", vb::Format(officeDistrict, QStringLiteral("00000")));
                setCaption(r, "Section1", "lblFiscalYear", fiscalYearLabel(g));
                setCaption(r, "Section1", "lblperiod", g.PeriodText);
                setCaption(r, "Sec45", "Label4", footerTitle());
                setCaption(r, "Sec45", "lblVersion", versionLabel(g));
                // These parts of Section12 belong to the list of certified LEAs. They are switched
                // on here only; the blank certification does not touch them.
                for (const char* shown : {"Label7", "Label15", "Label16", "Label20", "Shape3"})
                    r.control(QStringLiteral("Section12"), QLatin1String(shown)).setVisible(true);
                setCaption(r, "Section12", "Label17", codes);
                setCaption(r, "Section12", "Label18", names);
                setCaption(r, "Section12", "Label19", certificates);
                // The contact shown is the logged-on user's, while the district name and code
                // above come from the county office's row in the LEA table.
                setCaption(r, "Section12", "Label21", g.Username);
                setCaption(r, "Section12", "Label22", phone);
                setCaption(r, "Section12", "Label23", g.UserEMail);
                setCaption(r, "Section12", "Label24", g.UserFax);
                page.setOrientation(1);
                tv::pumpEvents();
                const QString error = printDirect(page);
                if (error.isEmpty()) {
                    // A printed page is logged under the county office's own code; the LEAs listed
                    // on the page are not repeated in the log.
                    block += QStringLiteral("\tLEA: ") + vb::Format(officeCounty, QStringLiteral("00")) + QLatin1Char('-') +
                             vb::Format(officeDistrict, QStringLiteral("00000"));
                } else {
                    block += QStringLiteral("\tPrint Failed: ") + error;
                    tally.failed(QStringLiteral("Print Failed: ") + error);
                }
            } else {
                block += QStringLiteral("\tNo Certified LEA Found.");
                tally.nothingToPrint(QStringLiteral("No Certified LEA Found."));
            }
            // The block is added once the form's result is known, as the last step, so a retry
            // does not find an earlier copy of it in the log.
            runLog += block + kLineEnd + kLineEnd;
        }, &cause);
        if (!done) {
            tally.rewind(told);
            runLog += failedProgram(program, cause, tally);
        }
    }
    Q_UNUSED(mainCopy);
    // The loops are over when finish(run) is called here, so the job holds every page of the run,
    // and its result can still change how the closing line reads.
    return QStringLiteral("Reports Printing.. Date & Time: ") + logTimeText(startedAt) + kLineEnd + kLineEnd + runLog +
           kLineEnd + QStringLiteral(" ") + tally.ending(QStringLiteral("Print Operation"), finish(run), QStringLiteral("page"));
}

} // namespace tv::certification
