// A change saved after a check leaves the form unchecked whatever the clock's resolution: saved
// at once after Check/Save, within the same second as the test's clock does not move, the form
// is refused by the export and by the certification test.
#include "certification/CertificationSupport.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "exchange/ExportCertified.h"
#include "platform/MaskNumBox.h"
#include "screens/county/frmHighRiskYouth.h"
#include "screens/rocp/frmSE_ROZER_ROCPH.h"
#include "shell/EntryPage.h"
#include "support/ScreenFixture.h"

#include <QDir>
#include <QPushButton>
#include <functional>

namespace {

using tvtest::settle;

// Both cases use this one district, so they differ only in form, period and the box typed into.
constexpr int kUnionHigh = 72620;

// One case of the test. context.formname also serves as the table name when the stored figure is
// read back, and box must be both a number box on page 0 and a column of that table.
struct Form {
    const char* name;
    tvtest::FormContext context;
    QString program;  // the export's display name of the form
    QString box;      // a figure typed on the first page
    // A factory rather than a finished screen, because each screen takes its context in the
    // constructor and the test builds that context only inside its loop.
    std::function<tv::EntryScreen*(const clsGlobalParam&)> make;
};

class ChangeAfterCheckTest : public tvtest::ScreenFixture<tv::EntryScreen> {
protected:
    tvtest::BuiltComponentsScope components;

    // The test writes the global gPeriodSetting, so it is emptied here; otherwise a later test in
    // the same process would start with this one's period.
    void TearDown() override
    {
        ScreenFixture::TearDown();
        gPeriodSetting.clear();
    }

    // Fetches the district-level row (school 0) anew on each call. The test calls it again after
    // every step that may change the row, since it compares the dates before and after.
    tv::Recordset statusRow(const tvtest::FormContext& form)
    {
        return db.connection().query("SELECT * FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                     "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND FORM_NO = ?",
                                     {form.period, form.district, form.formNo});
    }

    // Enters a figure through the screen's own box, as a user would. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void type(const QString& column, const QString& text)
    {
        tv::MaskNumBox* box = form().page(0)->numberBox(column);
        ASSERT_NE(box, nullptr) << column.toStdString();
        tvtest::retype(box, text);
        settle();
    }

    // Exports one form of one LEA, so the returned log and result speak of that form alone. The
    // district is both the exported LEA and the one logged on.
    ExportRun::Result exportForm(const Form& f)
    {
        ExportRun::Context ctx;
        ctx.countyId = 57;
        ctx.districtId = f.context.district;
        ctx.logonDistrictId = f.context.district;
        ctx.logonUserGroup = 3;
        ctx.reportYear = 2003;
        ctx.reportPeriod = f.context.period;
        ctx.districtName = f.context.districtName;
        const QString folder = db.folder() + QStringLiteral("/Export");
        // mkpath also succeeds when the folder exists, so the second form can reuse the one made
        // for the first.
        QDir().mkpath(folder);
        ExportRun::Request request;
        request.leas = {{QString::number(f.context.district), QStringLiteral("0000000"), "", "", "57", "NO", "3", "", "",
                         "1"}};
        request.programs = {{f.program, QString::number(f.context.formNo), f.context.formname, "3"}};
        request.partial = true;
        request.programExportType = 3;
        ExportRun run(db.connection(), ctx, folder, QStringLiteral("WQX"));
        return run.run(request);
    }
};

TEST_F(ChangeAfterCheckTest, AFigureSavedAtOnceAfterACheckIsNeitherExportedNorCertified)
{
    const Form forms[] = {
        {"high-risk youth",
         {kUnionHigh, "Tallyvane Union High", 3, 212, "HighRiskYouth",
          "High-Risk Youth Education and Public Safety Program"},
         QStringLiteral("High-Risk Youth Education and Public Safety Program"), QStringLiteral("SuppAcademicHoursFT"),
         [](const clsGlobalParam& g) -> tv::EntryScreen* { return new frmHighRiskYouth(g); }},
        {"form 27",
         {kUnionHigh, "Tallyvane Union High", 2, 27, "SE_ROZER_ROCPH", "Handicapped ROCP", "ROC/P Handicapped Adults"},
         QStringLiteral("Handicapped ROCP"), QStringLiteral("ADA_DEAF_PERSONS"),
         [](const clsGlobalParam& g) -> tv::EntryScreen* { return new frmSE_ROZER_ROCPH(g); }},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        // The two forms belong to different periods (3 and 2), so the global has to follow the
        // case before the components are checked and the screen opens.
        gPeriodSetting = QString::number(f.context.period);
        ASSERT_TRUE(ComponentStatus(2003, f.context.period));
        clsGlobalParam context = tvtest::sampleFormContext(f.context);
        // Group 3 matches logonUserGroup in exportForm, so the form is edited and exported under
        // the same group.
        context.UserGroup = context.LogonUserGroup = 3;
        tv::EntryScreen& screen = openScreen(context, f.make);

        type(f.box, QStringLiteral("5"));
        click(screen.cmdEditCheck);
        tv::Recordset status = statusRow(f.context);
        ASSERT_FALSE(status.eof());
        const QDateTime checked = status.value("LAST_EDIT_CHECK_DATE").toDateTime();
        ASSERT_TRUE(checked.isValid());
        // With no edit errors on record, a later refusal can't be put down to a failed check.
        ASSERT_EQ(status.value("NUM_ERROR").toInt(), 0);
        const QString changedAfterCheck = QStringLiteral("changed after its edit check");
        // Other shortfalls may be listed here. Only this one must be absent, so that finding it
        // further down is owed to the second save.
        EXPECT_FALSE(tv::certification::certificationShortfalls(status).contains(changedAfterCheck));

        // Recalculate stores the new figure without running the check again: 5 was checked, -3 is
        // saved but not checked.
        type(f.box, QStringLiteral("-3"));
        click(screen.cmdRecalculate);
        status = statusRow(f.context);
        // Table and column names can't be bound as parameters, so they are put into the text,
        // while the values are bound. Reading -3 back proves that the figure reached the table and
        // not just the box.
        EXPECT_EQ(db.connection()
                      .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                             "SCHOOL_DISTRICT_ID = ?")
                                  .arg(f.box, f.context.formname),
                              {f.context.period, f.context.district})
                      .toDouble(),
                  -3.0);
        EXPECT_EQ(status.value("LAST_EDIT_CHECK_DATE").toDateTime(), checked);
        // Strictly later, although the clock stands still: a save stamped with the same time as
        // the check would fail here.
        EXPECT_GT(status.value("LAST_MODIFIED_DATE").toDateTime(), checked);
        EXPECT_TRUE(tv::certification::certificationShortfalls(status).contains(changedAfterCheck))
            << tv::certification::certificationShortfalls(status).join(", ").toStdString();
        // Kept from before the export, to show afterwards that a refused export leaves the date as
        // it was.
        const QVariant exportedBefore = status.value("LAST_EXPORT_DATE");

        const ExportRun::Result exported = exportForm(f);
        EXPECT_FALSE(exported.exported);
        // The export names the cause as the certification does (before: "due to Error(s) in Edit Check").
        EXPECT_TRUE(exported.log.contains(QStringLiteral("\t\tLEA: %1\t\t-- Export Failed: changed after its edit check. Open the form and Check/Save it, then export it.")
                                              .arg(f.context.district)))
            << exported.log.toStdString();
        EXPECT_EQ(statusRow(f.context).value("LAST_EXPORT_DATE"), exportedBefore);
    }
}

} // namespace
