/*
 * Opens form 45 over a test database loaded with the rows of block_grant_rows.sql and drives it as
 * a user would, by clicks, typing and answered dialogs. A test first seeds the rows it needs, then
 * calls open with a period, acts through the helpers, and reads the result from the pages, the
 * prompts or the tables. Helpers that touch pages, buttons or labels go through form and need an
 * open first; those that query or seed tables need only the database. The period setting,
 * prior-year mode and current context are globals shared with the screen, so open sets the period
 * and context before building it.
 */
#pragma once

// Form 45 on its real host over the sample and its own rows: the fixture the screen's test files share.
#include "core/BlockGrantRows.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/MaskNumBox.h"
#include "screens/charter/BlockGrantPages.h"
#include "screens/charter/CharterFlags.h"
#include "screens/charter/ctlATT_CS_BG_U_1.h"
#include "screens/charter/ctlATT_CS_BG_U_2.h"
#include "screens/charter/ctlATT_CS_BG_U_3.h"
#include "screens/charter/ctlAttCsBgU4.h"
#include "platform/MaskDateBox.h"
#include <QRadioButton>
#include "shell/TrackChoice.h"
#include "screens/charter/frmATT_CS_BG_U.h"
#include "shell/PriorYear.h"
#include "shell/frmNewRec.h"
#include "shell/ctlTabCombo.h"
#include "support/TestSupport.h"
#include "support/UserSteps.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace bg = tv::blockgrant;

namespace bgtest {

inline constexpr int kSchool = 5730011;
inline constexpr int kDistrict = 72630;
inline const QString kAddNewHint = QStringLiteral("Click Add New to add a new record");

using tvtest::settle;

// A user's pick of a track in the list.
inline void pickTrack(ctlATT_CS_BG_U_3& page, const QString& track)
{
    QComboBox* list = page.choice()->cboTrack;
    const int index = list->findText(track);
    // findText gives -1 for a track not in the list. The assertion then leaves this helper only,
    // and the calling test runs on with the failure recorded.
    ASSERT_GE(index, 0);
    list->setCurrentIndex(index);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand to reach handlers that listen for it.
    emit list->activated(index);
    settle();
}

class BlockGrantScreenTest : public ::testing::Test {
public:
    BlockGrantScreenTest()
    {
        db.emplace();
        QFile rows(tvtest::sourcePath(QStringLiteral("tests/screens/charter/block_grant_rows.sql")));
        // The ASSERT macros return from the function and can't be used in a constructor, so a file
        // that won't open is recorded as a failure here and the script runs empty.
        EXPECT_TRUE(rows.open(QIODevice::ReadOnly));
        db->connection().executeScript(QString::fromUtf8(rows.readAll()));
    }

    // Members are destroyed in reverse order, so the database, declared first, outlasts the form
    // and the scopes below it.
    std::optional<tvtest::TestDatabase> db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;
    std::unique_ptr<frmATT_CS_BG_U> form;

    void TearDown() override
    {
        form.reset();
        gPeriodSetting.clear();
        gPriorYearMode = false;
    }

    tv::Connection& c() { return db->connection(); }

    clsGlobalParam context(int period, const QString& districtType = QStringLiteral("UNIFIED")) const
    {
        clsGlobalParam g = tvtest::sampleDistrictContext();
        g.ReportPeriod = period;
        // Periods 1 and 2 read P-1 and P-2; any other number reads Annual.
        g.PeriodText = period == 1 ? QStringLiteral("P-1") : period == 2 ? QStringLiteral("P-2") : QStringLiteral("Annual");
        g.DistrictID = kDistrict;
        g.SchoolId = kSchool;
        g.DistrictType = districtType;
        g.DistrictName = QStringLiteral("Cedarbrook Joint Unified");
        g.CountyName = QStringLiteral("Tallyvane Sample");
        g.SchoolName = QStringLiteral("Bright Meadow Charter");
        g.FormNo = 45;
        g.formname = QStringLiteral("ATT_CS_BG_U");
        g.LogonUserGroup = 4;
        g.UserGroup = 4;
        return g;
    }

    frmATT_CS_BG_U& open(int period, const QString& districtType = QStringLiteral("UNIFIED"))
    {
        // The previous form goes before the globals change, so it never runs over the next
        // period's values. A reference returned by an earlier open is dead from here.
        form.reset();
        gPeriodSetting = QString::number(period);
        EXPECT_TRUE(ComponentStatus(2003, period));
        const clsGlobalParam g = context(period, districtType);
        gGlobalParam = g;
        // Forgets earlier prompts, so told and messages cover just this opening and what follows
        // it.
        prompts->asked.clear();
        form = std::make_unique<frmATT_CS_BG_U>(g);
        form->show();
        form->activateWindow();
        settle();
        return *form;
    }

    // The casts are unchecked and rely on the form's page order. Class suffix and index differ:
    // U_1 is page 0, while U_2 is page 2 and U_3 page 3.
    ctlATT_CS_BG_U_2& hours() { return *static_cast<ctlATT_CS_BG_U_2*>(form->page(2)); }
    ctlATT_CS_BG_U_3& track() { return *static_cast<ctlATT_CS_BG_U_3*>(form->page(3)); }
    void pick(const QString& t) { pickTrack(track(), t); }
    ctlATT_CS_BG_U_1& page1() { return *static_cast<ctlATT_CS_BG_U_1*>(form->page(0)); }
    QString position() { return form->findChild<QLabel*>(QStringLiteral("Text2"))->text(); }
    QPushButton* button(const char* name) { return form->button(QLatin1String(name)); }
    void click(const char* name)
    {
        QPushButton* b = button(name);
        ASSERT_NE(b, nullptr) << name;
        // Qt doesn't deliver a mouse click to a disabled button, so without this check the test
        // would go on as if the step had been taken.
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
    void type(const QString& column, const QString& text)
    {
        tv::MaskNumBox* b = page1().numberBox(column);
        ASSERT_NE(b, nullptr) << column.toStdString();
        tvtest::retype(b, text);
        settle();
    }
    bool told(const QString& part) { return prompts.prompts().wasAsked(part); }
    QString messages()
    {
        QStringList texts;
        for (const auto& a : prompts.prompts().asked)
            texts << a.text;
        return texts.join(QStringLiteral(" | "));
    }
    int rowCount(int period)
    {
        // TYPE is left out of the condition, so rows of every kind for the school and period are
        // counted together.
        return c().scalar("SELECT COUNT(*) FROM ATT_CS_BG_U WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND SCHOOL_ID = ?",
                          {period, kSchool})
            .toInt();
    }
    QVariant stored(int period, int type, const QString& column)
    {
        // A placeholder can bind a value but not a column name, so the name is put into the text
        // and the rest is bound.
        return c().scalar(QStringLiteral("SELECT \"%1\" FROM ATT_CS_BG_U WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                         "SCHOOL_ID = ? AND TYPE = ?")
                              .arg(column),
                          {period, kSchool, type});
    }
    QVariant status(int period, int formNo, const QString& column)
    {
        return c().scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                         "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?")
                              .arg(column),
                          {period, kDistrict, kSchool, formNo});
    }
    // By default the edit check at 10:00 falls an hour after the last change at 09:00. Pass a
    // later modified time for a row changed since its check.
    void addStatus(int period, const QVariant& numRecord, int errors = 0, const QString& checked = "2003-11-06T10:00:00",
                   const QString& modified = "2003-11-06T09:00:00")
    {
        // A row that clashes on a unique key is replaced whole, so columns not listed here take
        // their defaults instead of keeping old values.
        c().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                    "FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, "
                    "CERTIFICATE_NUMBER, PY_FORMS_CORRECTED, PY_REASON_CODE) VALUES (2003, ?, 57, ?, ?, 45, ?, ?, 0, ?, ?, 7, "
                    "'No', 0)",
                    {period, kDistrict, kSchool, numRecord, errors, checked, modified});
    }
    // The row of that kind on the pages.
    void showKind(int type)
    {
        // Steps forward only, at most three times, so a kind that lies before the current row
        // isn't found. With Next disabled the remaining passes do nothing and the assertion below
        // reports the kind.
        for (int i = 0; i < 3 && gRecordType != type; ++i) {
            if (button("cmdMoveNext")->isEnabled())
                click("cmdMoveNext");
        }
        ASSERT_EQ(gRecordType, type);
    }
    // Answers frmNewRec with a kind.
    void chooseKind(const char* kind)
    {
        // The answer is only queued, so call this before the step that opens the dialog. The
        // lambda keeps the bare pointer, so kind must live until then, as a string literal does.
        prompts->queueDialog([kind](QDialog& d) {
            auto& dialog = static_cast<frmNewRec&>(d);
            dialog.Combo1->setCurrentIndex(dialog.Combo1->findText(QLatin1String(kind)));
            QTest::mouseClick(dialog.cmdAddNew, Qt::LeftButton);
            return dialog.result();
        });
    }
};

} // namespace bgtest
