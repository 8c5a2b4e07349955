/*
 * Builds the real form over a test database, works it with mouse and key events, and reads back
 * the stored rows for comparison. open() comes first in a test: it sets the period and the global
 * context, then creates and shows the form that page1(), tracks(), type() and typeDate() act on.
 * Each user action ends in settle(), so a test can check the screen or the tables straight after
 * it. The queries are fixed to fiscal year 2003 and county 57, and row() and status() also to the
 * default school of charter().
 */
#pragma once

// The form-55 screen over the sample database, driven as the user drives it: the fixture the
// screen's test files share.
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/MaskDateBox.h"
#include "platform/MaskNumBox.h"
#include "screens/charter/CharterFlags.h"
#include "screens/charter/SciCsPages.h"
#include "screens/charter/ctlSciCs_1.h"
#include "screens/charter/ctlSciCs_4.h"
#include "screens/charter/frmSciCs.h"
#include "shell/PriorYear.h"
#include "shell/TrackChoice.h"
#include "shell/ctlTabCombo.h"
#include "support/TestSupport.h"
#include "printing/PrintingTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace sciCsTest {

inline void settle()
{
    // A handler may queue further events, so the loop runs a fixed eight passes. It is a bounded
    // wait and does not check that the queue is empty.
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

const QString kMask = QStringLiteral("__/__/____");

// The days-of-operation page driven as the user drives it: clicks on the options and the
// waiver, picks in the list. setSelectedTrack writes as the host does; an empty text leaves the
// list with no track chosen.
struct TrackDriver {
    // Not owned. open() replaces the form, so take a new driver from tracks() after each call.
    ctlSciCs_4* page;

    // Lets a driver be passed where the fixture's type() wants an entry page. It yields the page
    // itself, which type() needs to find its index among the form's pages.
    operator tv::EntryPage&() const { return *page; }
    bool SingleTrack() const { return page->SingleTrack(); }
    bool MultiTrack() const { return page->MultiTrack(); }
    QString SelectedTrack() const { return page->SelectedTrack(); }
    int SBEAppWa() const { return page->SBEAppWa(); }
    double value(const QString& column) const { return page->value(column); }
    void setValue(const QString& column, double v) const { page->setValue(column, v); }
    void setSingleTrack(bool chosen) const { page->setSingleTrack(chosen); }
    void setMultiTrack(bool chosen) const { page->setMultiTrack(chosen); }
    void setSelectedTrack(const QString& track) const
    {
        // Index -1 is a combo box's "nothing selected". Like any index set by code, it raises no
        // activated signal, so only pick() stands for the user.
        if (track.isEmpty())
            page->choice()->cboTrack->setCurrentIndex(-1);
        else
            page->setSelectedTrack(track);
        settle();
    }
    void clickOn(QAbstractButton* button) const
    {
        // Clicks near the left edge, on the indicator: a radio button or check box reacts only
        // over its indicator and text, and the centre of a wide one may miss both.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        settle();
    }
    void chooseSingle() const { clickOn(page->choice()->Option1); }
    void chooseMulti() const { clickOn(page->choice()->Option2); }
    void pick(const QString& track) const
    {
        QComboBox* list = page->choice()->cboTrack;
        const int index = list->findText(track);
        list->setCurrentIndex(index);
        // Qt emits activated only for a user's choice, so setCurrentIndex() alone would not reach
        // the code that listens for picks. A name not in the list gives index -1, which clears the
        // choice.
        emit list->activated(index);
        settle();
    }
    void tickWaiver(int value) const
    {
        // A click toggles the box, so it is sent only when the value differs. A disabled box
        // ignores the click and keeps its value.
        if (page->SBEAppWa() != value)
            clickOn(page->choice()->CHECKSBEAppWa);
    }
};

// A charter school of the sample as the county office works on it: the Tallyvane County
// Community Charter (a form-55 row with tracks A to C in P-2, tracks A and C in P-1).
inline clsGlobalParam charter(int period, int districtId = 10577, int schoolId = 5730037)
{
    // Fields not set below, such as DistrictType, keep what the sample context holds.
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictID = districtId;
    c.SchoolId = schoolId;
    c.ReportPeriod = period;
    c.PeriodText = period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-%1").arg(period);
    c.FormNo = 55;
    c.formname = QStringLiteral("SciCs");
    c.FormDisplayName = QStringLiteral("SciCs");
    c.FormDisplayTitle = QStringLiteral("Attendance COE Charter School - Revenue Limit");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.SchoolName = QStringLiteral("Tallyvane County Community Charter");
    c.LogonUserGroup = 2;
    c.UserGroup = 2;
    return c;
}

class SciCsTest : public ::testing::Test {
public:  // the cases of a table act on the fixture
    // Members are destroyed in reverse order, so the database, declared first, outlives the
    // prompts, the guard and the form.
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;

    void SetUp() override
    {
        // These globals outlive a test, so each one starts from the same values whatever ran
        // before.
        gPriorYearMode = false;
        gbOptionDayYes = false;
        gbTrackChangeRefused = false;
    }
    void TearDown() override
    {
        m_form.reset();
        gPeriodSetting.clear();
    }

    void exec(const QString& sql) { db.connection().execute(sql); }

    frmSciCs& open(int period, int districtId = 10577, int schoolId = 5730037,
                   const std::optional<QString>& districtType = std::nullopt)
    {
        // The former form goes before the globals change, so it never runs under the new context.
        // References taken from an earlier open() are invalid from here on.
        m_form.reset();
        gPeriodSetting = period == 3 ? QStringLiteral("ANNUAL") : QString::number(period);
        EXPECT_TRUE(ComponentStatus(2003, period));
        clsGlobalParam context = charter(period, districtId, schoolId);
        // Without a value the sample's district type stays; an empty string counts as a value and
        // is written.
        if (districtType)
            context.DistrictType = *districtType;
        gGlobalParam = context;
        m_form = std::make_unique<frmSciCs>(context);
        m_form->show();
        m_form->activateWindow();
        // Key events and focus need an active window. The check is an EXPECT because ASSERT macros
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        return *m_form;
    }

    frmSciCs& form() { return *m_form; }
    ctlSciCs_1& page1() { return *static_cast<ctlSciCs_1*>(m_form->ctlSciCs_11); }
    TrackDriver tracks() { return {static_cast<ctlSciCs_4*>(m_form->ctlSciCs_44)}; }

    void click(QAbstractButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        settle();
    }

    void type(tv::EntryPage& page, const QString& column, const QString& text)
    {
        QWidget* box = page.field(column);
        ASSERT_NE(box, nullptr) << column.toStdString();
        // Tab pages count from 1 and the list from 0, hence the + 1. The page must be showing
        // before its box can take the focus.
        m_form->tabStrip()->ShowPage(m_form->pages().indexOf(&page) + 1);
        settle();
        box->setFocus();
        // Selecting everything makes the typed text replace the old figure; the Tab afterwards
        // moves the focus on, so the box is left as a user leaves it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
    }

    // Types a start date into the date box from its first position.
    void typeDate(const QString& text)
    {
        tv::MaskDateBox* box = page1().dateBox();
        m_form->tabStrip()->ShowPage(1);
        settle();
        box->setFocus();
        box->clearDate();
        // The mask fills by position, so the caret must start at 0. No Tab follows: the focus
        // stays in the date box.
        box->setCursorPosition(0);
        QTest::keyClicks(box, text);
        settle();
    }

    tv::Recordset query(const QString& sql) { return db.connection().query(sql); }
    QList<int> trackRows(int period = 2, int districtId = 10577, int schoolId = 5730037)
    {
        QList<int> numbers;
        tv::Recordset rs = query(QStringLiteral("SELECT TrackNumber FROM SciCsTrack WHERE FISCAL_YEAR = 2003 AND "
                                                "PERIOD_ID = %1 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = %2 AND "
                                                "SCHOOL_ID = %3 ORDER BY TrackNumber")
                                     .arg(period)
                                     .arg(districtId)
                                     .arg(schoolId));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            numbers << rs.value(QStringLiteral("TrackNumber")).toInt();
        // Ascending by track number, and empty when the loop meets no row.
        return numbers;
    }
    tv::Recordset row(int period = 2)
    {
        return query(QStringLiteral("SELECT * FROM SciCs WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = %1 AND COUNTY_ID = 57 "
                                    "AND SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 5730037")
                         .arg(period));
    }
    // Takes only the period; a test that opens another school has to use query() instead.
    tv::Recordset status(int period = 2)
    {
        return query(QStringLiteral("SELECT * FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND "
                                    "SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 5730037 AND FORM_NO = 55 AND "
                                    "PERIOD_ID = %1")
                         .arg(period));
    }
    tvtest::ScriptedPrompts& answers() { return prompts.prompts(); }

    // Empty until open() and after TearDown(); the accessors above dereference it unchecked.
    std::unique_ptr<frmSciCs> m_form;
};

} // namespace sciCsTest
