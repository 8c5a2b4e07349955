#pragma once

#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/MaskDateBox.h"
#include "platform/MaskNumBox.h"
#include "screens/charter/AttCsRlPages.h"
#include "screens/charter/CharterFlags.h"
#include "screens/charter/ctlATT_CS_RL_1.h"
#include "screens/charter/ctlATT_CS_RL_2.h"
#include "screens/charter/ctlATT_CS_RL_3.h"
#include "screens/charter/frmATT_CS_RL.h"
#include "shell/PriorYear.h"
#include "shell/TrackChoice.h"
#include "shell/ctlTabCombo.h"
#include "support/TestSupport.h"
#include "TrackRoadTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Form 41 on its own pages for the screen's tests.
namespace attcsrl {

inline void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

inline const QString kMask = QStringLiteral("__/__/____");

// A page of a screen shown, as its tab shows it.
inline void showPage(tv::EntryScreen& screen, tv::EntryPage& page)
{
    screen.tabStrip()->ShowPage(screen.pages().indexOf(&page) + 1);
    settle();
}

// A click as the user's: on the button's page, shown first; a hidden or disabled button takes none.
inline void clickOnItsPage(tv::EntryScreen& screen, QAbstractButton* button)
{
    for (tv::EntryPage* page : screen.pages())
        if (page->isAncestorOf(button))
            showPage(screen, *page);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    settle();
}

// The user's pick in a track page's list, the page shown first; a closed list takes none.
inline void pickTrack(tv::EntryScreen& screen, ctlATT_CS_RL_3& page, const QString& track)
{
    showPage(screen, page);
    QComboBox* list = page.choice()->cboTrack;
    if (!list->isEnabled())
        return;
    const int index = list->findText(track);
    list->setCurrentIndex(index);
    emit list->activated(index);
    settle();
}

// Riverstone Academy Charter as the county office works on it.
inline clsGlobalParam riverstone(int period)
{
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictID = 72610;
    c.SchoolId = 5730029;
    c.ReportPeriod = period;
    c.PeriodText = period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-%1").arg(period);
    c.FormNo = 41;
    c.formname = QStringLiteral("ATT_CS_RL");
    c.FormDisplayName = QStringLiteral("ATT_CS_RL");
    c.FormDisplayTitle = QStringLiteral("Attendance Charter School - Revenue Limit");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.DistrictName = QStringLiteral("Larkspur Hollow Elementary");
    c.SchoolName = QStringLiteral("Riverstone Academy Charter");
    c.LogonUserGroup = 2;
    c.UserGroup = 2;
    return c;
}

inline const char* kRowKey =
    " WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 5730029";

class ScreenTest : public ::testing::Test {
public:  // the cases of a table act on the fixture
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;
    std::optional<tvtest::TestDatabase> fresh;

    // A fresh sample database for the next case of a table.
    void renew()
    {
        m_form.reset();
        fresh.reset();
        fresh.emplace();
    }

    void SetUp() override
    {
        gPriorYearMode = false;
        gbOptionDayYes = false;
        gbTrackChangeRefused = false;
    }

    void TearDown() override
    {
        m_form.reset();
        fresh.reset();
        gPeriodSetting.clear();
        gPriorYearMode = false;
    }

    void exec(const QString& sql) { db.connection().execute(sql); }

    frmATT_CS_RL& open(int period)
    {
        m_form.reset();
        gPeriodSetting = period == 3 ? QStringLiteral("ANNUAL") : QString::number(period);
        EXPECT_TRUE(ComponentStatus(2003, period));
        const clsGlobalParam context = riverstone(period);
        gGlobalParam = context;
        m_form = std::make_unique<frmATT_CS_RL>(context);
        m_form->show();
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        return *m_form;
    }

    frmATT_CS_RL& form() { return *m_form; }
    ctlATT_CS_RL_1& page1() { return *qobject_cast<ctlATT_CS_RL_1*>(m_form->ctlATT_CS_RL_11); }
    ctlATT_CS_RL_2& page2() { return *qobject_cast<ctlATT_CS_RL_2*>(m_form->ctlATT_CS_RL_22); }
    ctlATT_CS_RL_3& tracks() { return *qobject_cast<ctlATT_CS_RL_3*>(m_form->ctlATT_CS_RL_33); }
    tv::TrackChoice& choice() { return *tracks().choice(); }

    void show(tv::EntryPage& page) { showPage(*m_form, page); }

    // A click on a page's button, with the button's page shown: a hidden or disabled button
    // takes no click, as for the user.
    void click(QAbstractButton* button) { clickOnItsPage(*m_form, button); }

    // The user's pick in the track list (the list is shown first; a closed list takes no pick).
    void pick(const QString& track) { pickTrack(*m_form, tracks(), track); }

    // Types into a box as a user does.
    void type(tv::EntryPage& page, const QString& column, const QString& text)
    {
        QWidget* box = page.field(column);
        ASSERT_NE(box, nullptr) << column.toStdString();
        show(page);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
    }

    // The boxes Tab visits from a box, up to the page's end stop ("end").
    QStringList tabsFrom(tv::EntryPage& page, const QString& column, int steps)
    {
        show(page);
        page.field(column)->setFocus();
        settle();
        QStringList visited;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
            QWidget* now = QApplication::focusWidget();
            if (!now || now == page.exitSentinel() || !page.isAncestorOf(now)) {
                visited << QStringLiteral("end");
                break;
            }
            visited << (now->objectName().startsWith(QLatin1String("txt")) ? now->objectName().mid(3) : now->objectName());
        }
        return visited;
    }

    tv::Recordset row(int period)
    {
        return db.connection().query(QStringLiteral("SELECT * FROM ATT_CS_RL") + QLatin1String(kRowKey) +
                                     QStringLiteral(" AND PERIOD_ID = %1").arg(period));
    }
    tv::Recordset status(int period)
    {
        return db.connection().query(
            QStringLiteral("SELECT * FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND "
                           "SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 5730029 AND FORM_NO = 41 AND PERIOD_ID = %1")
                .arg(period));
    }

    tvtest::ScriptedPrompts& answers() { return prompts.prompts(); }

private:
    std::unique_ptr<frmATT_CS_RL> m_form;
};

// The track sequences a user takes on the Days of Operation page of a screen on form 41's host
// (forms 41 and 49), through the real page and host, in Annual with tracks A and B stored. Each
// is read back from the stored row, then typed over and cancelled. Screen: the fixture, with
// open, form, tracks, choice, click, pick, type and answers.
template <class Screen>
class TrackRoads : public Screen, public trackroads::Host {
public:
    // The shared roads' P-2 row (see trackroads::Host).
    void storeRoadRow(Stored kind) override
    {
        QStringList set{QStringLiteral("NumberOfSchDayST = %1").arg(kind == Stored::SingleDays ? 175 : 0),
                        QStringLiteral("CHECKSBEAppWa = %1").arg(kind == Stored::Tracks ? 1 : 0),
                        QStringLiteral("OptionDay = 1")};
        for (const QChar letter : QStringLiteral("ABCDE"))
            for (const QString& member : AttCsRlTrackPage::trackMembers())
                set << letter + member + QStringLiteral(" = 0");
        if (kind == Stored::Tracks)
            set << QStringLiteral("ANumberOfSchDayMT = 150, AKADA = 1.5, CNumberOfSchDayMT = 170, CKADA = 3.5");
        this->update(2, set.join(QStringLiteral(", ")));
    }
    tv::EntryScreen& openRoadScreen() override { return this->open(2); }
    std::unique_ptr<tv::EntryScreen> freshCopy() override
    {
        using Form = std::remove_reference_t<decltype(this->form())>;
        auto copy = std::make_unique<Form>(this->form().GParam);
        copy->show();
        return copy;
    }
    QString figure() const override { return QStringLiteral("KADA"); }
    double storedFigure(const QString& track, const QString& member) override
    {
        const QString column = track.isEmpty() ? member : track.right(1) + member;
        return this->row(2).value(column).toDouble();
    }
    tvtest::ScriptedPrompts& roadPrompts() override { return this->answers(); }

    // Tracks A and B in the stored Annual row, C to E empty, no single-track days.
    virtual void storeTwoTracks() = 0;
    virtual double storedAnnual(const char* column) = 0;
    // No days at all in the stored Annual row.
    virtual void storeNoDays() = 0;

    void save()
    {
        this->answers().asked.clear();
        this->click(this->form().cmdRecalculate);
    }
    // What the page shows of its mode, track, days and the track's first figure.
    void shows(bool multi, const char* track, double days, double kada)
    {
        EXPECT_EQ(this->tracks().MultiTrack(), multi);
        EXPECT_EQ(this->tracks().SingleTrack(), !multi);
        EXPECT_EQ(this->tracks().SelectedTrack(), QLatin1String(track));
        EXPECT_EQ(this->tracks().value(multi ? QStringLiteral("NumberOfSchDayMT") : AttCsRlTrackPage::singleTrackDays()),
                  days);
        EXPECT_EQ(this->tracks().value(QStringLiteral("KADA")), multi ? kada : 0.0);
        // The days box of the other mode takes nothing.
        EXPECT_EQ(this->tracks().isFieldEnabled(AttCsRlTrackPage::singleTrackDays()), !multi);
        EXPECT_EQ(this->tracks().isFieldEnabled(QStringLiteral("KADA")), multi && *track);
    }
    // A figure typed and cancelled: the page shows the stored row again, the screen clean.
    void typedAndCancelled(bool multi, const char* track, double days, double kada)
    {
        SCOPED_TRACE("Cancel");
        this->type(this->tracks(), multi ? QStringLiteral("NumberOfSchDayMT") : AttCsRlTrackPage::singleTrackDays(),
                   QStringLiteral("77"));
        this->click(this->form().cmdCancel);
        shows(multi, track, days, kada);
        EXPECT_FALSE(this->form().bChanged);
    }
    std::string said() { return this->answers().asked.value(0).text.toStdString(); }

    void singleThenMultiThenAPick()
    {
        storeTwoTracks();
        auto& f = this->open(3);
        shows(true, "Track A", 150, 1.5);
        this->click(this->choice().Option1);
        shows(false, "", 0, 0);
        this->click(this->choice().Option2);
        this->pick(QStringLiteral("Track B"));
        shows(true, "Track B", 160, 2.5);
        EXPECT_EQ(f.strCurrentTrack, QStringLiteral("Track B"));
        this->type(this->tracks(), QStringLiteral("KADA"), QStringLiteral("3"));
        save();
        EXPECT_FALSE(f.bChanged) << said();
        EXPECT_EQ(storedAnnual("BKADA"), 3);
        EXPECT_EQ(storedAnnual("BNumberOfSchDayMT"), 160);
        EXPECT_EQ(storedAnnual("AKADA"), 1.5);
        EXPECT_EQ(storedAnnual("ANumberOfSchDayMT"), 150);
        shows(true, "Track B", 160, 3);
        typedAndCancelled(true, "Track B", 160, 3);
    }

    void cancelAfterSingleTrack()
    {
        storeTwoTracks();
        auto& f = this->open(3);
        this->pick(QStringLiteral("Track B"));
        this->click(this->choice().Option1);
        this->type(this->tracks(), AttCsRlTrackPage::singleTrackDays(), QStringLiteral("170"));
        this->click(f.cmdCancel);
        shows(true, "Track A", 150, 1.5);
        EXPECT_EQ(f.strCurrentTrack, QStringLiteral("Track A"));
        EXPECT_TRUE(this->choice().cboTrack->isEnabled());
        EXPECT_FALSE(f.bChanged);
        this->type(this->tracks(), QStringLiteral("KADA"), QStringLiteral("4"));
        save();
        EXPECT_FALSE(f.bChanged) << said();
        EXPECT_EQ(storedAnnual("AKADA"), 4);
        EXPECT_EQ(storedAnnual("BKADA"), 2.5);
        EXPECT_EQ(storedAnnual("NumberOfSchDayST"), 0);
        typedAndCancelled(true, "Track A", 150, 4);
    }

    void aSingleTrackSaveThenMultiAndAPick()
    {
        storeTwoTracks();
        auto& f = this->open(3);
        this->click(this->choice().Option1);
        this->type(this->tracks(), AttCsRlTrackPage::singleTrackDays(), QStringLiteral("170"));
        save();
        ASSERT_FALSE(f.bChanged) << said();
        EXPECT_EQ(storedAnnual("NumberOfSchDayST"), 170);
        EXPECT_EQ(storedAnnual("BNumberOfSchDayMT"), 0) << "single-track days replace the tracks";
        shows(false, "", 170, 0);
        typedAndCancelled(false, "", 170, 0);

        this->click(this->choice().Option2);
        this->pick(QStringLiteral("Track B"));
        shows(true, "Track B", 0, 0);
        this->type(this->tracks(), QStringLiteral("NumberOfSchDayMT"), QStringLiteral("120"));
        save();
        EXPECT_FALSE(f.bChanged) << said();
        EXPECT_EQ(storedAnnual("BNumberOfSchDayMT"), 120);
        EXPECT_EQ(storedAnnual("NumberOfSchDayST"), 0);
        typedAndCancelled(true, "Track B", 120, 0);
    }

    void aPickRefusedOverEdits()
    {
        storeTwoTracks();
        auto& f = this->open(3);
        this->click(this->choice().Option1);
        this->click(this->choice().Option2);
        this->pick(QStringLiteral("Track A"));
        this->type(this->tracks(), QStringLiteral("KADA"), QStringLiteral("9"));
        this->pick(QStringLiteral("Track B"));
        EXPECT_TRUE(gbTrackChangeRefused);
        shows(true, "Track A", 150, 9);
        save();
        EXPECT_EQ(storedAnnual("AKADA"), 9);
        EXPECT_EQ(storedAnnual("BKADA"), 2.5);
        this->pick(QStringLiteral("Track B"));
        shows(true, "Track B", 160, 2.5);
        EXPECT_FALSE(f.bChanged);
        typedAndCancelled(true, "Track B", 160, 2.5);
    }

    // Before: on a row without days Cancel left the track picked meanwhile on show with the
    // figure typed for it, over a row that stores no track.
    void cancelOnARowWithoutDays()
    {
        storeNoDays();
        auto& f = this->open(3);
        EXPECT_FALSE(this->tracks().MultiTrack());
        this->click(this->choice().Option2);
        this->pick(QStringLiteral("Track A"));
        shows(true, "Track A", 0, 0);
        this->type(this->tracks(), QStringLiteral("KADA"), QStringLiteral("5"));
        this->click(f.cmdCancel);
        EXPECT_FALSE(this->tracks().MultiTrack());
        EXPECT_EQ(this->tracks().SelectedTrack(), QString());
        EXPECT_EQ(this->tracks().value(QStringLiteral("KADA")), 0);
        EXPECT_FALSE(this->tracks().isFieldEnabled(QStringLiteral("KADA")));
        EXPECT_FALSE(f.bChanged);
        // A way on: single track takes its days.
        EXPECT_TRUE(this->choice().Option1->isEnabled());
        this->click(this->choice().Option1);
        EXPECT_TRUE(this->tracks().isFieldEnabled(AttCsRlTrackPage::singleTrackDays()));
        this->type(this->tracks(), AttCsRlTrackPage::singleTrackDays(), QStringLiteral("175"));
        save();
        EXPECT_FALSE(f.bChanged) << said();
        EXPECT_EQ(storedAnnual("NumberOfSchDayST"), 175);
        EXPECT_EQ(storedAnnual("AKADA"), 0);
    }

    void aNegativeDayCount()
    {
        storeTwoTracks();
        auto& f = this->open(3);
        this->click(this->choice().Option1);
        this->type(this->tracks(), AttCsRlTrackPage::singleTrackDays(), QStringLiteral("170"));
        save();
        ASSERT_EQ(storedAnnual("NumberOfSchDayST"), 170);
        for (const char* column : {"NumberOfSchDayST", "NumberOfSchDayMT"}) {
            SCOPED_TRACE(column);
            if (QLatin1String(column) == QLatin1String("NumberOfSchDayMT")) {
                this->click(this->choice().Option2);
                this->pick(QStringLiteral("Track A"));
            }
            this->type(this->tracks(), QLatin1String(column), QStringLiteral("-5"));
            save();
            EXPECT_TRUE(this->answers().wasAsked(QStringLiteral("Days of Operation cannot be negative")));
            EXPECT_TRUE(f.bChanged);
            EXPECT_EQ(QApplication::focusWidget(), this->tracks().field(QLatin1String(column)));
            EXPECT_EQ(this->tracks().value(QLatin1String(column)), -5);
            EXPECT_EQ(storedAnnual("NumberOfSchDayST"), 170);
            EXPECT_EQ(storedAnnual("ANumberOfSchDayMT"), 0);
        }
    }
};

} // namespace attcsrl
