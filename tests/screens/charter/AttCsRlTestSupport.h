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

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Form 41 on its own pages for the screen's tests, and small pages that carry what the host of
// form 41 uses of its question and track pages, for the screens built on that host whose own
// pages do not exist yet (form 49).
namespace attcsrl {

inline void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

inline const QString kMask = QStringLiteral("__/__/____");

// A pair of option buttons: a click is the user's (PropChanged, then the page's event); a
// write by code raises only the event, when the option becomes chosen.
class OptionPair : public QObject {
public:
    OptionPair(tv::EntryPage* page, const QString& yesName, const QString& noName, int top)
        : QObject(page), yes(new QRadioButton(QStringLiteral("Yes"), page->canvas())),
          no(new QRadioButton(QStringLiteral("No"), page->canvas())), group(new QButtonGroup(this))
    {
        yes->setObjectName(yesName);
        no->setObjectName(noName);
        yes->setGeometry(10, top, 60, 20);
        no->setGeometry(80, top, 60, 20);
        group->addButton(yes);
        group->addButton(no);
    }
    void set(QRadioButton* button, bool chosen)
    {
        // Qt keeps one button of an exclusive group on; clearing both needs the group open.
        group->setExclusive(false);
        button->setChecked(chosen);
        if (chosen)
            (button == yes ? no : yes)->setChecked(false);
        group->setExclusive(true);
    }
    QRadioButton* yes;
    QRadioButton* no;
    QButtonGroup* group;
};

class StandInQuestions : public AttCsRlQuestionPage {
public:
    static tv::PageLayout layout()
    {
        tv::PageLayout l;
        l.name = QStringLiteral("ctlATT_CS_RL_1");
        l.canvas = QSize(10800, 4000);
        l.rule = tv::LeaRule::None;
        int top = 1200;
        for (const char* column : {"ELEM_REGSCHL_KINDER", "AdaClassEK", "ELEM_REGSCHL_GRADE1TO3", "HIGH_REGSCHL_GRADE9TO12",
                                   "ELEM_ADA_TOT", "HIGH_ADA_TOT", "ClassTotElem", "NRES_ELEM_KINDER", "NRES_ELEM_ADA_TOT"}) {
            l.fields << tv::PageField::number(QLatin1String(column), QRect(6000, top, 1800, 300));
            top += 330;
        }
        l.fields << tv::PageField::date(QStringLiteral("Dater"), QRect(6000, 600, 1800, 300));
        return l;
    }

    explicit StandInQuestions(QWidget* parent) : StandInQuestions(layout(), parent) {}
    // The same questions over another form's boxes.
    StandInQuestions(const tv::PageLayout& boxes, QWidget* parent) : AttCsRlQuestionPage(boxes, parent)
    {
        firstYear = new OptionPair(this, QStringLiteral("OptionYes"), QStringLiteral("OptionNo"), 5);
        cease = new OptionPair(this, QStringLiteral("OptionDayYes"), QStringLiteral("OptionDayNo"), 25);
        connect(firstYear->yes, &QRadioButton::clicked, this, [this] { userChose(); });
        connect(firstYear->no, &QRadioButton::clicked, this, [this] {
            clearDate();
            userChose();
        });
        connect(cease->yes, &QRadioButton::clicked, this, [this] {
            emit PropChanged();
            emit optionDayYesChosen();
        });
        connect(cease->no, &QRadioButton::clicked, this, [this] {
            emit PropChanged();
            emit optionDayNoChosen();
        });
    }

    tv::MaskDateBox* dateBox() const { return qobject_cast<tv::MaskDateBox*>(field(QStringLiteral("Dater"))); }
    QString Dater() const override { return dateBox()->dateText(); }
    void setDater(const QString& text) override
    {
        if (QString(text).remove(QLatin1Char('_')).remove(QLatin1Char('/')).trimmed().isEmpty())
            dateBox()->clearDate();
        else
            dateBox()->setDateText(text);
    }
    bool OptionYes() const override { return firstYear->yes->isChecked(); }
    void setOptionYes(bool chosen) override
    {
        firstYear->set(firstYear->yes, chosen);
        dateBox()->setEnabled(chosen);
    }
    bool OptionNo() const override { return firstYear->no->isChecked(); }
    void setOptionNo(bool chosen) override
    {
        firstYear->set(firstYear->no, chosen);
        if (chosen) {
            clearDate();
            dateBox()->setEnabled(false);
        }
    }
    bool OptionDayYes() const override { return cease->yes->isChecked(); }
    void setOptionDayYes(bool chosen) override
    {
        const bool becomes = chosen && !cease->yes->isChecked();
        cease->set(cease->yes, chosen);
        if (becomes)
            emit optionDayYesChosen();
    }
    bool OptionDayNo() const override { return cease->no->isChecked(); }
    void setOptionDayNo(bool chosen) override
    {
        const bool becomes = chosen && !cease->no->isChecked();
        cease->set(cease->no, chosen);
        if (becomes)
            emit optionDayNoChosen();
    }
    void SetLEAType(const clsGlobalParam& context) override
    {
        dateBox()->setEnabled(OptionYes());
        cease->yes->setEnabled(context.ReportPeriod != 3);
        cease->no->setEnabled(context.ReportPeriod != 3);
    }

    OptionPair* firstYear = nullptr;
    OptionPair* cease = nullptr;

private:
    void clearDate() { dateBox()->clearDate(); }
    void userChose()
    {
        dateBox()->setEnabled(OptionYes());
        emit PropChanged();
    }
};

class StandInTracks : public AttCsRlTrackPage {
public:
    static tv::PageLayout layout()
    {
        tv::PageLayout l;
        l.name = QStringLiteral("ctlATT_CS_RL_3");
        l.canvas = QSize(10800, 6000);
        l.rule = tv::LeaRule::None;
        l.fields << tv::PageField::number(singleTrackDays(), QRect(6000, 600, 1800, 300), {},
                                          QString::fromLatin1(tv::PageField::kCountFormat), 0);
        int top = 1500;
        for (const QString& member : trackMembers()) {
            l.fields << tv::PageField::number(member, QRect(6000, top, 1800, 300));
            top += 330;
        }
        return l;
    }

    explicit StandInTracks(QWidget* parent) : AttCsRlTrackPage(layout(), parent)
    {
        modes = new OptionPair(this, QStringLiteral("optSingleTrack"), QStringLiteral("optMultiTrack"), 5);
        cboTrack = new QComboBox(canvas());
        cboTrack->setObjectName(QStringLiteral("cboTrack"));
        cboTrack->setGeometry(10, 50, 120, 22);
        waiver = new QCheckBox(QStringLiteral("SBE Approved Waiver"), canvas());
        waiver->setObjectName(QStringLiteral("CHECKSBEAppWa"));
        waiver->setGeometry(150, 50, 160, 22);
        refillTracks();
        connect(modes->yes, &QRadioButton::clicked, this, [this] {
            emit PropChanged();
            chooseSingle();
        });
        connect(modes->no, &QRadioButton::clicked, this, [this] {
            emit PropChanged();
            emit MultiTrackCheck();
        });
        connect(waiver, &QCheckBox::clicked, this, [this] { emit PropChanged(); });
        connect(cboTrack, &QComboBox::activated, this, [this] {
            const QString shown = cboTrack->currentText();
            if (MultiTrack() && !shown.isEmpty() && shown != m_previous) {
                emit MultiTrackClicked();
                if (gbTrackChangeRefused && !m_previous.isEmpty())
                    setSelectedTrack(m_previous);
            }
            m_previous = cboTrack->currentText();
        });
    }

    bool SingleTrack() const override { return modes->yes->isChecked(); }
    void setSingleTrack(bool chosen) override
    {
        const bool becomes = chosen && !SingleTrack();
        modes->set(modes->yes, chosen);
        if (becomes)
            chooseSingle();
    }
    bool MultiTrack() const override { return modes->no->isChecked(); }
    void setMultiTrack(bool chosen) override
    {
        const bool becomes = chosen && !MultiTrack();
        modes->set(modes->no, chosen);
        if (becomes)
            emit MultiTrackCheck();
    }
    QString SelectedTrack() const override { return cboTrack->currentText(); }
    void setSelectedTrack(const QString& track) override { cboTrack->setCurrentIndex(cboTrack->findText(track)); }
    int SBEAppWa() const override { return waiver->isChecked() ? 1 : 0; }
    void setSBEAppWa(int value) override { waiver->setChecked(value == 1); }

    // A user's pick in the track list.
    void pick(const QString& track)
    {
        const int index = cboTrack->findText(track);
        cboTrack->setCurrentIndex(index);
        emit cboTrack->activated(index);
    }

    OptionPair* modes = nullptr;
    QComboBox* cboTrack = nullptr;
    QCheckBox* waiver = nullptr;

private:
    void refillTracks()
    {
        cboTrack->clear();
        for (const char* t : {"Track A", "Track B", "Track C", "Track D", "Track E"})
            cboTrack->addItem(QLatin1String(t));
        cboTrack->setCurrentIndex(-1);
    }
    void chooseSingle()
    {
        refillTracks();
        m_previous.clear();
        waiver->setChecked(false);
        emit SingleTrackCheck();
    }
    QString m_previous;
};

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

    void show(tv::EntryPage& page)
    {
        m_form->tabStrip()->ShowPage(m_form->pages().indexOf(&page) + 1);
        settle();
    }

    // A click on a page's button, with the button's page shown: a hidden or disabled button
    // takes no click, as for the user.
    void click(QAbstractButton* button)
    {
        for (tv::EntryPage* page : m_form->pages())
            if (page->isAncestorOf(button))
                show(*page);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        settle();
    }

    // The user's pick in the track list (the list is shown first; a closed list takes no pick).
    void pick(const QString& track)
    {
        show(tracks());
        QComboBox* list = choice().cboTrack;
        if (!list->isEnabled())
            return;
        const int index = list->findText(track);
        list->setCurrentIndex(index);
        emit list->activated(index);
        settle();
    }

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

} // namespace attcsrl
