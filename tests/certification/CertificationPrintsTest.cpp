/*
 * Runs the certification print functions against a sample database and checks both results of each
 * run: the text log it returns and the pages it sends out. A test passes LEA rows and form rows to
 * a print function, which judges the rows in LEA_FORMS_STATUS; the drawn pages gather in
 * m_reports.runs. Tests that need other data change the tables through c(), or a global, before
 * the call. The runs add up within a test, so a test that prints again and counts pages clears
 * them first. Logs are mostly compared character by character, so wording, tabs and line ends are
 * part of what is checked.
 */
#include "CertificationTestSupport.h"

#include "certification/CertificationPrints.h"
#include "certification/CertificationSupport.h"

using namespace tv::certification;
using certtest::CertificationTest;

namespace {

// The single-digit hour, minute and second make the log prove its zero padding: this start must
// print as "Nov-12-2003 09:05:07".
const QDateTime kStart(QDate(2003, 11, 12), QTime(9, 5, 7));

// Rows as the main window's selection gives them.
QStringList lea(int district, int school = 0, const QString& districtName = {}, const QString& schoolName = {})
{
    // The position of each value matters: district code, school code, district name, school name,
    // county code. The school code is padded to seven digits, so the default 0 becomes "0000000",
    // which the logs treat as the district itself: lea(72610) is logged as "72610", lea(72610,
    // 5730029) as "72610-5730029".
    return {QString::number(district), QStringLiteral("%1").arg(school, 7, 10, QLatin1Char('0')), districtName,
            schoolName, QStringLiteral("57")};
}
// A form row holds the title printed in the log, the form number as in FORM_NO, and the group name
// as in FORM_GROUP_NAME, in that order.
const QStringList kHighRisk{"High-Risk Youth Education and Public Safety Program", "212", "HighRiskYouth"};
const QStringList kBlockGrant{"Attendance Charter School - Block Grant", "45", "ATT_CS_BG_U"};
const QStringList kHandicapped{"Handicapped ROCP", "27", "SE_ROZER_ROCPH"};

class CertificationPrintsTest : public CertificationTest {};

TEST_F(CertificationPrintsTest, CertificationTestAdmitsByDatesCountsAndImportAndNamesWhatIsLacking)
{
    // One status row of form 24 for Cedarbrook, each case changing what the sample's passing row holds.
    struct Case {
        const char* name;
        // Variants rather than numbers and strings, so that any column can also be left empty.
        // They are bound to the INSERT below in the order of its last six columns.
        QVariant records, errors, checked, changed, exported, imported;
        const char* lacks;  // what the run's message names; empty: the row passes
    };
    // An invalid QVariant is bound as SQL NULL, which is how a case leaves a column empty.
    const QVariant none;
    // The dates must run change, check, export, with equal seconds allowed at each step, and an
    // import may not be later than the export. Each limit is tried from both sides: an import at
    // 10:00:00 passes against an export at 10:00:00, one at 10:00:01 does not. An empty count
    // differs from a zero: errors 0 passes, errors empty means no edit check. A row with all six
    // values empty gives the single text "nothing saved" instead of a list of everything it lacks.
    const Case cases[] = {
        {"equal dates pass", 3, 0, "2003-11-03T09:00:00", "2003-11-03T09:00:00", "2003-11-03T09:00:00", none, ""},
        {"check a second before the change", 3, 0, "2003-11-03T08:59:59", "2003-11-03T09:00:00", "2003-11-03T09:00:00", none, "changed after its edit check"},
        {"export a second before the check", 3, 0, "2003-11-03T09:00:00", "2003-11-03T09:00:00", "2003-11-03T08:59:59", none, "edit-checked again after its export"},
        {"import after export", 3, 0, "2003-11-03T09:00:00", "2003-11-03T09:00:00", "2003-11-03T10:00:00", "2003-11-03T10:00:01", "imported after its export"},
        {"import at the export's second", 3, 0, "2003-11-03T09:00:00", "2003-11-03T09:00:00", "2003-11-03T10:00:00", "2003-11-03T10:00:00", ""},
        {"import before export", 3, 0, "2003-11-03T09:00:00", "2003-11-03T09:00:00", "2003-11-03T10:00:00", "2003-11-02T10:00:00", ""},
        {"no records", 0, 0, "2003-11-03T09:00:00", "2003-11-03T09:00:00", "2003-11-03T09:00:00", none, "no records"},
        {"one error", 3, 1, "2003-11-03T09:00:00", "2003-11-03T09:00:00", "2003-11-03T09:00:00", none, "1 edit-check error(s)"},
        {"records empty", none, 0, "2003-11-03T09:00:00", "2003-11-03T09:00:00", "2003-11-03T09:00:00", none, "no records"},
        {"errors empty", 3, none, "2003-11-03T09:00:00", "2003-11-03T09:00:00", "2003-11-03T09:00:00", none, "no edit check"},
        {"never edit-checked", 3, 0, none, "2003-11-03T09:00:00", "2003-11-03T09:00:00", none, "no edit check"},
        {"change empty", 3, 0, "2003-11-03T09:00:00", none, "2003-11-03T09:00:00", none, "no date of its last change"},
        {"never exported", 3, 0, "2003-11-03T09:00:00", "2003-11-03T09:00:00", none, none, "no export date"},
        {"nothing saved", none, none, none, none, none, none, "nothing saved"},
        {"nothing entered, never exported", 0, 0, "2003-11-03T09:00:00", "2003-11-03T09:00:00", none, none, "no records, no export date"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Clears the district's rows for all forms, not just form 24, so that the SELECT below,
        // which filters by district alone, finds exactly the row of this case.
        c().execute("DELETE FROM LEA_FORMS_STATUS WHERE SCHOOL_DISTRICT_ID = 72630");
        c().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                    "FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, LAST_EXPORT_DATE, "
                    "LAST_IMPORT_DATE) VALUES (2003, 2, 57, 72630, 0, 24, ?, ?, ?, ?, ?, ?)",
                    {k.records, k.errors, k.checked, k.changed, k.exported, k.imported});
        tv::Recordset row = c().query("SELECT * FROM LEA_FORMS_STATUS WHERE SCHOOL_DISTRICT_ID = 72630");
        // Both functions read the current row of the recordset, so it has to stand on the first
        // row before they are called.
        row.moveFirst();
        // Ties the two functions together: a row passes exactly when there is no shortfall to
        // name. If only one of them learned a new rule, an LEA could be refused without a reason
        // or admitted with one.
        EXPECT_EQ(certificationTestPasses(row), QString(k.lacks).isEmpty());
        // Compares the whole joined text, so the order of the shortfalls counts too: the last case
        // expects "no records" ahead of "no export date".
        EXPECT_EQ(certificationShortfalls(row).join(", ").toStdString(), k.lacks);
    }
}

TEST_F(CertificationPrintsTest, LettersLogEachLeaWithAStatusRowAndPrintThePassingOnes)
{
    // District 72610 appears twice, once for itself and once with a school, and the two are judged
    // separately: the district has a row for the high-risk form, the school one for the block
    // grant.
    const Rows leas{lea(72610), lea(72620), lea(72640), lea(72630), lea(72610, 5730029), lea(10577, 5730037)};
    // Every form is run over all six LEAs in the order given, which makes eighteen results. The
    // closing count covers only the "Print Failed" ones: 72610 and 72640 in the first group, the
    // two schools in the second, 72620 and 72640 in the third, six in total. "No Records to Print"
    // is not a failure, and the single letter generated is that of 72620 for the first form.
    const QString log = PrintCertificationLetters(leas, {kHighRisk, kBlockGrant, kHandicapped},
                                                  certtest::countyOfficeContext(), kStart);
    // The fault: an LEA without a status row had no line, and the log ended "Completed." over the
    // letters it could not print.
    EXPECT_EQ(log.toStdString(),
              QStringLiteral("Certification Printing.. Date and Time Nov-12-2003 09:05:07\r\n\r\n"
                             "Certification Group: High-Risk Youth Education and Public Safety Program\r\n\r\n"
                             "\tLEA: 72610 - Print Failed due to Error(s) in Certification Process\r\n"
                             "\t\tIts status for P-2, FY 2003-04: no records.\r\n"
                             "\tLEA: 72620 - Certification Letter Generated\r\n"
                             "\tLEA: 72640 - Print Failed due to Error(s) in Certification Process\r\n"
                             "\t\tIts status for P-2, FY 2003-04: no records, changed after its edit check.\r\n"
                             "\tLEA: 72630 - No Records to Print\r\n"
                             "\tLEA: 72610-5730029 - No Records to Print\r\n"
                             "\tLEA: 10577-5730037 - No Records to Print\r\n"
                             "\r\n"
                             "Certification Group: Attendance Charter School - Block Grant\r\n\r\n"
                             "\tLEA: 72610 - No Records to Print\r\n"
                             "\tLEA: 72620 - No Records to Print\r\n"
                             "\tLEA: 72640 - No Records to Print\r\n"
                             "\tLEA: 72630 - No Records to Print\r\n"
                             "\tLEA: 72610-5730029 - Print Failed due to Error(s) in Certification Process\r\n"
                             "\t\tIts status for P-2, FY 2003-04: no records.\r\n"
                             "\tLEA: 10577-5730037 - Print Failed due to Error(s) in Certification Process\r\n"
                             "\t\tIts status for P-2, FY 2003-04: no records, imported after its export.\r\n"
                             "\r\n"
                             "Certification Group: Handicapped ROCP\r\n\r\n"
                             "\tLEA: 72610 - No Records to Print\r\n"
                             "\tLEA: 72620 - Print Failed due to Error(s) in Certification Process\r\n"
                             "\t\tIts status for P-2, FY 2003-04: 1 edit-check error(s).\r\n"
                             "\tLEA: 72640 - Print Failed due to Error(s) in Certification Process\r\n"
                             "\t\tIts status for P-2, FY 2003-04: no export date.\r\n"
                             "\tLEA: 72630 - No Records to Print\r\n"
                             "\tLEA: 72610-5730029 - No Records to Print\r\n"
                             "\tLEA: 10577-5730037 - No Records to Print\r\n"
                             "\r\n\r\nPrint Operation Not Completed: 6 letter(s) could not be printed.")
                  .toStdString());
    // One page went to the printer, not previewed; the certificate as eight hex digits.
    ASSERT_EQ(m_reports.runs.size(), 1u);
    EXPECT_EQ(m_reports.runs[0].kind, tv::report::ReportOutput::Kind::Print);
    // Eight F digits are what certificateHex gives for -1, so this also covers a certificate
    // number with its top bit set.
    EXPECT_TRUE(m_reports.runs[0].model.hasText(1, "FFFFFFFF"));
}

// Only the EXPORT_FILE_INFO row is removed. The status row of 72620 is left alone, so the LEA
// still passes the certification test and the run gets as far as looking for the certificate.
TEST_F(CertificationPrintsTest, APassingLeaWithoutACertificateOnFileIsNotLoggedAsGenerated)
{
    // The fault: the success line was written whether or not a page was printed.
    c().execute("DELETE FROM EXPORT_FILE_INFO WHERE SCHOOL_DISTRICT_ID = 72620 AND FORM_GROUP_NAME = 'HighRiskYouth'");
    const QString log = PrintCertificationLetters({lea(72620)}, {kHighRisk}, certtest::countyOfficeContext(), kStart);
    EXPECT_TRUE(log.contains("\tLEA: 72620 - Certification Letter Not Printed: no certificate on file\r\n")) << log.toStdString();
    EXPECT_FALSE(log.contains("Generated"));
    EXPECT_TRUE(m_reports.runs.empty());
}

// The same LEA is printed both times, so only LogonUserGroup can cause the change: 2 gives the
// county office's statement, 3 the school district's. Blank pages choose by the district code
// instead.
TEST_F(CertificationPrintsTest, StatementVariantFollowsTheLogonGroup)
{
    struct Case {
        int logon;
        const char* title;
    };
    const Case cases[] = {{2, "High-Risk Youth Education and Public Safety Program - County Office Certification"},
                          {3, "High-Risk Youth Education and Public Safety Program - School District Certification"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.logon);
        // Without this the second pass would find two runs, and runs[0] would still be the page of
        // the first.
        m_reports.runs.clear();
        gGlobalParam.LogonUserGroup = k.logon;
        // The letters test refuses 72610 for this same form because it has no records, yet its
        // page prints here: this call does not ask whether the LEA passes.
        ASSERT_TRUE(PrintCertificatePage(lea(72610), "HighRiskYouth", certtest::countyOfficeContext()));
        ASSERT_EQ(m_reports.runs.size(), 1u);
        EXPECT_TRUE(m_reports.runs[0].model.hasText(1, QLatin1String(k.title)));
    }
}

TEST_F(CertificationPrintsTest, CertificatePageGolden)
{
    gGlobalParam.UserGroup = 4;  // the LEA list shows charter schools: the school code prints
    // The row carries both a district and a school, and the form is one that has a status row for
    // that school.
    ASSERT_TRUE(PrintCertificatePage(lea(72610, 5730029), "ATT_CS_BG_U", certtest::countyOfficeContext()));
    ASSERT_EQ(m_reports.runs.size(), 1u);
    const tv::report::PageModel m = m_reports.runs[0].model;  // a copy: writing the golden PDF adds a run
    EXPECT_EQ(m.page.orientation, QPageLayout::Portrait);
    EXPECT_EQ(m.windowSize, QSize(740, 520));
    certtest::expectCertificationGolden(m, "rptCertPage");
}

TEST_F(CertificationPrintsTest, CountyOfficeCertificationListsTheAdmittedLeasOfEachProgram)
{
    // No LEA rows are passed in: the function finds the admitted ones itself. The log and the page
    // name different things. The log line "57-10577" is the county office the statement is printed
    // for, while the admitted LEA, 57-72620, appears only in the lists on the page.
    const QString log = PrintCoeCertification({kHighRisk, kBlockGrant, kHandicapped}, certtest::countyOfficeContext(), kStart);
    // The ROC/P group has no county-office statement: no page, and a line that says so (before,
    // it was left out of the log). Having nothing to print, it is not a failure.
    EXPECT_EQ(log.toStdString(), QStringLiteral("Reports Printing.. Date & Time: Nov-12-2003 09:05:07\r\n\r\n"
                                                "High-Risk Youth Education and Public Safety Program\r\n"
                                                "\tLEA: 57-10577\r\n\r\n"
                                                "Attendance Charter School - Block Grant\r\n"
                                                "\tNo Certified LEA Found.\r\n\r\n"
                                                "Handicapped ROCP\r\n"
                                                "\tNot Printed: this form has no certification statement for the county "
                                                "office\r\n\r\n"
                                                "\r\n Print Operation Completed.")
                                     .toStdString());
    // Three forms give one page: the block grant has no admitted LEA and the ROC/P form has no
    // statement, and neither draws an empty page.
    ASSERT_EQ(m_reports.runs.size(), 1u);
    const tv::report::PageModel page = m_reports.runs[0].model;
    // Each list starts with an empty line; line n of the three lists is the same LEA.
    const tv::report::DrawnItem* codes = page.item(1, "Label17");
    const tv::report::DrawnItem* names = page.item(1, "Label18");
    const tv::report::DrawnItem* certificates = page.item(1, "Label19");
    // item() returns null for a name that is not on the page, as the blank-page test shows with
    // lblCountyID. The assertion stops the test before the pointers are used.
    ASSERT_TRUE(codes && names && certificates);
    EXPECT_EQ(codes->text, "\n57-72620");
    EXPECT_EQ(names->text, "\nTallyvane Union High");
    EXPECT_EQ(certificates->text, "\nFFFFFFFF");
    certtest::expectCertificationGolden(page, "rptCert_county_office");
}

TEST_F(CertificationPrintsTest, ProgramWithoutAdmittedLeaLogsNoCertifiedLea)
{
    // One error on each row of the form is enough to shut out 72620, the LEA that the tests above
    // see admitted.
    c().execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 1 WHERE FORM_NO = 212");
    // Gives the ROC/P form a statement for logon group 2, the county office. Without this row the
    // run would stop at "Not Printed: this form has no certification statement" and would not get
    // to its LEAs, where 72620 has an error and 72640 no export date.
    c().execute("INSERT INTO VELK_FORM_GROUP_CERT VALUES ('SE_ROZER_ROCPH', 2, 'ROC/P', 'County statement')");
    const QString log = PrintCoeCertification({kHighRisk, kHandicapped}, certtest::countyOfficeContext(), kStart);
    EXPECT_TRUE(log.contains("High-Risk Youth Education and Public Safety Program\r\n\tNo Certified LEA Found.\r\n"));
    EXPECT_TRUE(log.contains("Handicapped ROCP\r\n\tNo Certified LEA Found.\r\n"));
    EXPECT_TRUE(m_reports.runs.empty());
}

TEST_F(CertificationPrintsTest, BlankPagesCarryTheLeaOrNothing)
{
    // With false as the third argument each LEA gets its own page, in the order of the rows, and
    // all LEAs of a form share one log line, separated by tabs. The names passed here are the ones
    // that print on the page.
    const QString log = PrintBlankCertification({lea(72610, 5730029, "Larkspur Hollow Elementary", "Riverstone Academy Charter"),
                                                 lea(10577, 0, "Tallyvane Sample County Office of Education")},
                                                {kHighRisk}, false, certtest::countyOfficeContext(), kStart);
    EXPECT_EQ(log.toStdString(), QStringLiteral("Reports Printing.. Date & Time: Nov-12-2003 09:05:07\r\n\r\n"
                                                "High-Risk Youth Education and Public Safety Program\r\n"
                                                "\tLEA: 72610-5730029\tLEA: 10577\r\n\r\n"
                                                "\r\n Print Operation Completed.")
                                     .toStdString());
    ASSERT_EQ(m_reports.runs.size(), 2u);
    const tv::report::PageModel school = m_reports.runs[0].model;
    EXPECT_EQ(school.item(1, "lblDistrictName")->text, "District: Larkspur Hollow Elementary : Riverstone Academy Charter");
    EXPECT_EQ(school.item(1, "lblSchoolID")->text, "5730029");
    // A district code starting with 10 signs the county office's statement.
    EXPECT_TRUE(m_reports.runs[1].model.hasText(1, "High-Risk Youth Education and Public Safety Program - County Office Certification"));
    // 72610 does not start with 10, so it signs the school district's statement, although both
    // pages come from one run with one context.
    EXPECT_TRUE(school.hasText(1, "High-Risk Youth Education and Public Safety Program - School District Certification"));
    // A copy, because the golden check can add a run and the list is cleared right after it.
    const tv::report::PageModel office = m_reports.runs[1].model;
    certtest::expectCertificationGolden(office, "rptCert_blank");

    m_reports.runs.clear();
    // With true the page is left empty of its LEA, even though a row is passed. The log shows the
    // same: the form's title is followed straight by an empty line, without an "LEA:" entry.
    const QString none = PrintBlankCertification({lea(10577)}, {kHighRisk}, true, certtest::countyOfficeContext(), kStart);
    EXPECT_TRUE(none.contains("High-Risk Youth Education and Public Safety Program\r\n\r\n"));
    ASSERT_EQ(m_reports.runs.size(), 1u);
    EXPECT_EQ(m_reports.runs[0].model.item(1, "lblCountyName")->text, "County: ");
    // The two labels behave differently on an empty page: the county name keeps its caption with
    // nothing after it, while the county code is not drawn at all.
    EXPECT_EQ(m_reports.runs[0].model.item(1, "lblCountyID"), nullptr);
}

// A page the printer refuses, a form without a statement and a form whose statements cannot be
// read: each is named in the log, and only the failures keep the run from ending "Completed.".
TEST_F(CertificationPrintsTest, BlankCertificationNamesWhatDidNotPrintAndCountsOnlyTheFailures)
{
    const QStringList noStatement{"Attendance School District", "21", "ATT_SD"};
    const QStringList unionHigh = lea(72620, 0, "Tallyvane Union High");
    {
        // The printer is out of reach only until the closing brace. The clean run after the block
        // relies on it being back.
        tvtest::UnreachablePrinterScope unreachable;
        const QString log = PrintBlankCertification({unionHigh}, {kHighRisk, noStatement}, false,
                                                    certtest::countyOfficeContext(), kStart);
        EXPECT_TRUE(log.contains("High-Risk Youth Education and Public Safety Program\r\n\tLEA: 72620 - Print Failed: "))
            << log.toStdString();
        EXPECT_TRUE(log.contains("Attendance School District\r\n\tNot Printed: this form has no certification statement\r\n"))
            << log.toStdString();
        // The count is 1 and not 2: the refused page is a failure, the form without a statement is
        // merely reported.
        EXPECT_TRUE(log.endsWith(" Print Operation Not Completed: 1 page(s) could not be printed.")) << log.toStdString();
    }
    const QString clean = PrintBlankCertification({unionHigh}, {kHighRisk, noStatement}, false,
                                                  certtest::countyOfficeContext(), kStart);
    // The same two forms with the printer back: a form without a statement does not on its own
    // keep the run from completing.
    EXPECT_TRUE(clean.endsWith(" Print Operation Completed.")) << clean.toStdString();

    // Has to come last, since the runs above read their statements from this table. Once it is
    // gone, the form that had no statement can no longer be told from one whose statement is
    // unreadable, so both forms count as failed and the total rises to 2.
    c().execute("DROP TABLE VELK_FORM_GROUP_CERT");
    const QString broken = PrintBlankCertification({unionHigh}, {kHighRisk, noStatement}, false,
                                                   certtest::countyOfficeContext(), kStart);
    EXPECT_TRUE(broken.contains("High-Risk Youth Education and Public Safety Program\r\n\tPrint Failed: ")) << broken.toStdString();
    EXPECT_TRUE(broken.contains("Attendance School District\r\n\tPrint Failed: ")) << broken.toStdString();
    EXPECT_TRUE(broken.endsWith(" Print Operation Not Completed: 2 page(s) could not be printed.")) << broken.toStdString();
}

TEST_F(CertificationPrintsTest, CertificateNumbersPrintAsEightHexDigits)
{
    EXPECT_EQ(certificateHex(255), "000000FF");
    // A negative number prints as its 32-bit pattern; written out as a 64-bit value it would have
    // sixteen digits.
    EXPECT_EQ(certificateHex(-1), "FFFFFFFF");
    EXPECT_EQ(certificateHex(qint64(0x0A1B2C3D)), "0A1B2C3D");
    // The digits are cut by position: three for the area code, three and four for the number, and
    // the rest as the extension, so 530 555 0122 1234 becomes "(530)555-0122 * 1234".
    EXPECT_EQ(contactPhoneText("53055501221234"), "(530)555-0122 * 1234");
    // Too short an input leaves the missing parts empty but keeps the punctuation, including the
    // space after the star.
    EXPECT_EQ(contactPhoneText("530"), "(530)- * ");
}

TEST_F(CertificationPrintsTest, AnUnreachablePrinterMakesAPageSayWhyAndTheRunSayItDidNotComplete)
{
    // Declared before the call and kept to the end of the test, so the whole run meets the
    // unreachable printer. 72620 passes and has its certificate, which leaves the printer as the
    // only cause of failure.
    tvtest::UnreachablePrinterScope unreachable;
    const QString log = PrintCertificationLetters({lea(72620)}, {kHighRisk}, certtest::countyOfficeContext(), kStart);
    // Only the fixed start of the line is checked; the reason that follows it is left open.
    EXPECT_TRUE(log.contains("\tLEA: 72620 - Certification Letter Not Printed: ")) << log.toStdString();
    // A letter lost to the printer counts in the closing line just like one refused for its
    // status.
    EXPECT_TRUE(log.endsWith("Print Operation Not Completed: 1 letter(s) could not be printed.")) << log.toStdString();
}

} // namespace
