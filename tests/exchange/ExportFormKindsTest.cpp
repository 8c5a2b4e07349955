// What a logon may save for an LEA, its export carries: every form its grid offers travels alone
// and is taken at a fresh installation, or its line says why and how to mend it; none is skipped
// without a word. Form 93 at a county office travels as form 94 does.
#include "core/FormKinds.h"
#include "core/DatabaseBuilder.h"
#include "core/FormListing.h"
#include "core/clsGlobalParam.h"
#include "core/modCOE.h"
#include "exchange/ExportCertified.h"
#include "exchange/ImportCertified.h"
#include "platform/MaskNumBox.h"
#include "screens/rocp/ctlRocpDistrict_1.h"
#include "screens/rocp/frmRocpDistrict.h"
#include "support/ExchangeSetUp.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("WQX");

// A logon of the sample county and the LEA its grid lists, as the export's LEA tree gives it.
struct Logon {
    const char* name;
    int logonGroup, listedKind;  // the logon's group and the kind of LEA the main window lists
    qint64 district, school;
    int leaType;  // qor_leas' lea_type of the LEA
    QStringList categories;  // of the LEA menu's items that list the kind's forms
};

const Logon kLogons[] = {
    {"county office, itself", 2, 2, 10577, 0, 2, {"A", "R", "T"}},
    {"county office, a district", 2, 3, 72630, 0, 3, {"A", "R"}},
    {"county office, a charter school", 2, 4, 10577, 5730037, 4, {"CA"}},
    {"district", 3, 3, 72630, 0, 3, {"A", "R"}},
    {"charter school", 4, 4, 72630, 5730011, 4, {"CA"}},
    {"county auditor", 7, 7, 10577, 0, 2, {"T"}},
};

ExportRun::Context exporterOf(const Logon& l)
{
    ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
    ctx.logonUserGroup = l.logonGroup;
    ctx.userGroup = l.listedKind;
    ctx.districtId = ctx.logonDistrictId = l.logonGroup == 2 || l.logonGroup == 7 ? 10577 : l.district;
    ctx.schoolId = ctx.globalSchoolId = l.logonGroup == 4 ? l.school : 0;
    ctx.username = QStringLiteral("Avery Lindqvist");
    ctx.districtName = QStringLiteral("Tallyvane Sample");
    return ctx;
}

// The county office of the county takes every file of its county.
ImportRun::Context receiverOf(const Logon&) { return tvtest::countyOffice(2003, 2); }

ExportSelection::LeaRow leaRowOf(const Logon& l)
{
    return {QString::number(l.district), QStringLiteral("%1").arg(l.school, 7, 10, QLatin1Char('0')), "", "", "57", "NO",
            QString::number(l.leaType), "", "", "1"};
}

// The forms the grid lists for the logon's LEA in P-2 (its status rows made as a logon makes them).
QVector<ExportSelection::SelectedProgram> gridForms(tv::Connection& c, const Logon& l)
{
    tv::FormListingScope scope;
    scope.userGroup = l.listedKind;
    scope.logonUserGroup = l.logonGroup;
    scope.countyId = 57;
    scope.districtId = int(l.district);
    scope.schoolId = int(l.school);
    scope.reportYear = 2003;
    scope.reportPeriod = 2;
    scope.periodText = QStringLiteral("P-2");
    tv::Initialize_Forms_status(c, scope);
    QVector<ExportSelection::SelectedProgram> forms;
    for (const QString& category : l.categories)
        for (tv::Recordset rs = tv::openFormListing(c, scope, std::nullopt, category); !rs.eof(); rs.moveNext())
            forms.append({rs.value("FORM_DISPLAY_NAME").toString(), rs.value("FORM_NO").toString(),
                          rs.value("FORM_NAME").toString(), rs.value("PROGRAM_TYPE").toString()});
    return forms;
}

ExportRun::Result exportAlone(tv::Connection& c, const ExportRun::Context& ctx, const ExportSelection::LeaRow& lea,
                              const ExportSelection::SelectedProgram& form, const QString& folder)
{
    ExportRun::Request request;
    request.leas = {lea};
    request.programs = {form};
    request.partial = true;
    request.programExportType = form.programType.toInt();
    QDir().mkpath(folder);
    ExportRun run(c, ctx, folder, kPassword);
    run.kdfLimits = {1, 8192};
    run.clock = [] { return QDateTime(QDate(2003, 11, 20), QTime(9, 0)); };
    return run.run(request);
}

// The LEA's status row of the form, as the receiver holds it after the import.
QString statusOf(tv::Connection& c, int formNo, qint64 district, qint64 school)
{
    return c.scalar("SELECT NUM_RECORD || ':' || CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                    "PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?",
                    {district, school, formNo})
        .toString();
}

// Takes the file at a fresh installation, which holds no rows of the form's LEA: what it then holds.
QString takenAtFreshInstallation(const QString& file, const Logon& l, int formNo, QString& refusal)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("receiver.db"));
    tv::createDatabase(path, true);
    tv::Connection to(path);
    to.open();
    to.execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND FORM_NO = ? AND "
               "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?",
               {formNo, l.district, l.school});
    ImportRun import(to, receiverOf(l), kPassword);
    import.ask = [](const QString&, const QString&) { return 1; };
    QString taken;
    if (!import.bDatabaseValid(file) || !import.ImportCertified(taken, QDateTime(QDate(2003, 12, 2), QTime(9, 0)))) {
        refusal = import.refusal();
        return {};
    }
    return statusOf(to, formNo, l.district, l.school);
}

TEST(ExportFormKinds, TheTableOfKindsIsReadByTheExportAndTheTree)
{
    for (const int form : tv::countyOfficeDistrictForms()) {
        EXPECT_TRUE(tv::formOfLeaKind(form, 3, 2)) << form;
        EXPECT_TRUE(tv::formOfLeaKind(form, 3, 3)) << form;
    }
    EXPECT_TRUE(tv::countyOfficeDistrictForms().contains(93));
    EXPECT_FALSE(tv::formOfLeaKind(21, 3, 2));  // a district's own attendance
    EXPECT_FALSE(tv::formOfLeaKind(29, 2, 3));  // a county office's taxes
}

// The LEA list's mark reads the same table in SQL: over every form of the catalogue and every kind
// of LEA, with and without a SELPA region, the condition holds exactly where the form is of the
// LEA's kind or is one of the SELPA list's forms for an LEA that list shows.
TEST(ExportFormKinds, TheLeaListsMarkReadsTheSameKinds)
{
    tvtest::TestDatabase db;
    tv::Connection& c = db.connection();
    int checked = 0;
    for (tv::Recordset forms = c.query("SELECT FORM_NO, PROGRAM_TYPE, SELPA FROM ZAV_VELK_FORMS"); !forms.eof();
         forms.moveNext()) {
        const int formNo = forms.value(0).toInt(), programType = forms.value(1).toInt();
        for (const int leaType : {2, 3, 4, 5, 6}) {
            for (const QVariant& region : {QVariant(), QVariant(QStringLiteral("570102"))}) {
                const bool reached =
                    c.scalar(QStringLiteral("SELECT count(*) FROM ZAV_VELK_FORMS f, (SELECT ? AS LEA_TYPE, ? AS "
                                            "SELPA_DISTRICTREGION) q WHERE f.FORM_NO = ? AND ")
                                 + tv::leaReachesFormSql(QStringLiteral("f"), QStringLiteral("q")),
                             {leaType, region, formNo})
                        .toInt()
                    > 0;
                const bool selpaList = forms.value(2).toString() == QLatin1String("Y") && !region.isNull();
                EXPECT_EQ(reached, tv::formOfLeaKind(formNo, programType, leaType) || selpaList)
                    << "form " << formNo << ", LEA type " << leaType << (region.isNull() ? "" : ", with a region");
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

// Every form each logon's grid offers, saved as the screens save them (each stored row keyed and
// each status row given its rows' certificate, checked), exported alone: the LEA's line is there,
// and a file written is taken at a fresh installation with the status row as sent.
TEST(ExportFormKinds, EveryFormAGridOffersTravelsAloneOrHasItsLine)
{
    for (const Logon& l : kLogons) {
        tvtest::TestDatabase db;
        tv::Connection& c = db.connection();
        const QVector<ExportSelection::SelectedProgram> forms = gridForms(c, l);
        ASSERT_FALSE(forms.isEmpty()) << l.name;
        tv::keyStoredRows(c);
        c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = '2003-11-01T09:00:00', "
                  "LAST_EDIT_CHECK_DATE = '2003-11-02T09:00:00' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                  "NUM_RECORD > 0");
        const ExportRun::Context ctx = exporterOf(l);
        int travelled = 0;
        for (const ExportSelection::SelectedProgram& form : forms) {
            SCOPED_TRACE(testing::Message() << l.name << ", form " << form.formNo.toStdString() << " "
                                            << form.formName.toStdString());
            const QString folder = db.folder() + "/Export" + form.formNo;
            const ExportRun::Result result = exportAlone(c, ctx, leaRowOf(l), form, folder);
            const QString line = QStringLiteral("\t\tLEA: ") + QString::number(l.district);
            ASSERT_TRUE(result.log.contains(line)) << result.log.toStdString();
            if (!result.exported) {
                // Its line says why it stays home, and the run does not claim the group went.
                EXPECT_TRUE(result.log.contains(QRegularExpression(QStringLiteral("LEA: [^\r\n]*-- "))))
                    << result.log.toStdString();
                continue;
            }
            ++travelled;
            const int formNo = form.formNo.toInt();
            QString refusal;
            const QString taken = takenAtFreshInstallation(QDir(folder).filePath(result.fileName), l, formNo, refusal);
            EXPECT_EQ(taken, statusOf(c, formNo, l.district, l.school)) << refusal.toStdString();
        }
        EXPECT_GT(travelled, 0) << l.name;
    }
}

// Avery Lindqvist, county office, P-2: form 93 of the county office itself opens with form 94's
// rights; saved, it is exported alone and a fresh installation takes it.
class CountyOfficeRocpDistrict : public tvtest::ScreenFixture<frmRocpDistrict> {};

TEST_F(CountyOfficeRocpDistrict, SavedFormNinetyThreeTravelsAloneAndIsTaken)
{
    clsGlobalParam g = tvtest::sampleFormContext(
        {10577, QStringLiteral("Tallyvane Sample County Office of Education"), 2, 93, QStringLiteral("RocpDistrict"),
         QStringLiteral("ROC/P ADA Allocated by District"),
         QStringLiteral("Estimated ROC/P ADA Allocated to Participating Districts")});
    g.LogonUserGroup = g.UserGroup = 2;
    g.RocpId = 57901;
    g.RocpType = 1;
    openScreen(g);
    tv::MaskNumBox* box = form().ctlRocpDistrict_11->numberBox(QStringLiteral("AllocatedADA"));
    box->setFocus();
    tvtest::settle();
    tvtest::retype(box, QStringLiteral("23.5"));
    QTest::keyClick(box, Qt::Key_Tab);
    tvtest::settle();
    click(form().cmdRecalculate);
    tv::Connection& c = db.connection();
    ASSERT_EQ(statusOf(c, 93, 10577, 0).section(':', 0, 0), QStringLiteral("1"));

    const Logon office{"county office, itself", 2, 2, 10577, 0, 2, {}};
    const QString folder = db.folder() + "/Export";
    const ExportRun::Result result = exportAlone(c, exporterOf(office), leaRowOf(office),
                                                 {"ROC/P ADA Allocated by District", "93", "RocpDistrict", "3"}, folder);
    ASSERT_TRUE(result.exported) << result.log.toStdString();
    EXPECT_TRUE(result.log.contains("\t\tLEA: 10577\t\t-- Number of Records Exported = 1")) << result.log.toStdString();
    EXPECT_TRUE(result.log.endsWith("\r\n\r\nExport Operation Completed.")) << result.log.toStdString();
    QString refusal;
    EXPECT_EQ(takenAtFreshInstallation(QDir(folder).filePath(result.fileName), office, 93, refusal), statusOf(c, 93, 10577, 0))
        << refusal.toStdString();
}

}  // namespace
