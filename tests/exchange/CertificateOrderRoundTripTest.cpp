// A form whose codes read as figures, signs and letters of either case, certified as its save
// certifies it, leaves in a certified file and comes back whole: the export's certificate, the
// import's check of the file and the import's status row take the one order.
#include "exchange/ExportCertified.h"
#include "exchange/ImportCertified.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyCRC32.h"
#include "core/modMain.h"
#include "shell/CertKeys.h"
#include "support/ExchangeSetUp.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("WQX");
const QStringList kLea{"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"};
const QVariantList kSelpa{2003, 2, 57, 57500, 0};
const QString kWhere = QStringLiteral(" WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND "
                                      "SCHOOL_DISTRICT_ID = 57500 AND SCHOOL_ID = 0");

// The sample SELPA's placements of 2003 P-2 made again with codes a figure-reading order and a
// byte order would both take otherwise, keyed and certified as the screen's save leaves them.
void placeAndCertify(tv::Connection& c)
{
    const char* const codes[][2] = {{"5", "LCI-1"},  {"4A", "LCI-1"}, {"#1", "lci-1"},  {" x", "LCI-1"},
                                    {"1e5", "10"},   {"1A", "9"},     {"inf", "LCI-1"}, {"NaN", "LCI-1"},
                                    {"b", "LCI-1"},  {"B", "lci-1"},  {"0x10", "9"},    {"40", "LCI-1"}};
    tv::Transaction tx(c);
    c.execute("DELETE FROM SeNpsLci" + kWhere);
    for (const auto& code : codes)
        c.execute("INSERT INTO SeNpsLci (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NpsNpaTypeID, "
                  "Name, Code, LCILicenseNumber, SelpaLocation, ADA) VALUES (2003, 2, 57, 57500, 0, 1, 'Placement', ?, ?, "
                  "1, 1)",
                  {QString::fromLatin1(code[0]), QString::fromLatin1(code[1])});
    tv::Recordset rows = c.query("SELECT rowid AS file_row, * FROM SeNpsLci" + kWhere);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        c.execute("UPDATE SeNpsLci SET CERT_KEY = ? WHERE rowid = ?",
                  {qlonglong(clsMyCRC32().GetCRC32(fcnGetStringForCertKey("SeNpsLci", rows))), rows.value("file_row")});
    const tv::StoredGroupKey saved = tv::storedGroupCertKey(c, "SeNpsLci", kLea, kSelpa);
    ASSERT_EQ(saved.rows, int(std::size(codes)));
    c.execute("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = ?, NUM_RECORD = ?, NUM_ERROR = 0, "
              "LAST_EDIT_CHECK_DATE = '2003-11-21T10:00:00'" +
                  kWhere + " AND FORM_NO = 101",
              {saved.key, saved.rows});
    tx.commit();
}

TEST(CertificateOrderRoundTrip, CodesThatReadAsFiguresLeaveAndComeBackWithOneCertificate)
{
    QTemporaryDir files;
    QString file;
    qint32 certificate = 0;
    {
        tvtest::TestDatabase source;
        tv::Connection& c = source.connection();
        placeAndCertify(c);
        certificate = c.scalar("SELECT CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS" + kWhere + " AND FORM_NO = 101").toInt();
        // The row set's certificate of the rows as a screen reads them is the stored one.
        tv::Recordset read = c.query("SELECT * FROM SeNpsLci" + kWhere);
        EXPECT_EQ(tv::certificateNumberText(GetGroupCertKey(read, GetSortOrder(clsGlobalParam(), "SeNpsLci", &c))),
                  tv::certificateNumberText(certificate));

        const QString folder = source.folder() + "/Export";
        QDir().mkpath(folder);
        ExportRun run(c, tvtest::selpaLogon(), folder, kPassword);
        // Exported after the form's check.
        run.clock = [] { return QDateTime(QDate(2003, 11, 24), QTime(9, 5, 3)); };
        const ExportRun::Result result = run.run(tvtest::selpaExportOf(
            {"Nonpublic School and Licensed Children's Institution Placements", "101", "SeNpsLci", "5"}));
        ASSERT_TRUE(result.exported) << result.log.toStdString();
        file = files.filePath("placements");
        ASSERT_TRUE(QFile::copy(QDir(folder).filePath(result.fileName), file));
    }

    tvtest::TestDatabase target;
    tv::Connection& c = target.connection();
    c.execute("DELETE FROM SeNpsLci" + kWhere);
    c.execute("DELETE FROM LEA_FORMS_STATUS" + kWhere + " AND FORM_NO = 101");
    ImportRun run(c, tvtest::countyOffice(), kPassword);
    run.ask = [](const QString&, const QString&) { return 6; };
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    QString log;
    ASSERT_TRUE(run.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(14, 30, 0)))) << log.toStdString();
    EXPECT_EQ(c.scalar("SELECT NUM_RECORD || ':' || CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS" + kWhere + " AND FORM_NO = 101")
                  .toString(),
              QString("12:%1").arg(certificate));
    EXPECT_EQ(tv::certificateNumberText(tv::storedGroupCertKey(c, "SeNpsLci", kLea, kSelpa).key),
              tv::certificateNumberText(certificate));
}

} // namespace
