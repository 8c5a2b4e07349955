#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/FormStatus.h"
#include "shell/PriorYear.h"
#include "shell/frmCORRECTION_REASON.h"
#include "shell/frmFormNote.h"
#include "support/TestSupport.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.FormDisplayName = "District ADA";
        gGlobalParam = ctx;
    }
    void TearDown() override
    {
        gPeriodSetting.clear();
        gPyCorrectionNote.clear();
        gPyReasonCode = 0;
    }

    void addAttendanceRow(int period = 2)
    {
        db.connection().execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) "
                                "VALUES (2003, ?, 57, 72630, 0)",
                                {period});
    }
    void addStatusRow(const char* corrected = "No", int code = 0, const QVariant& note = {})
    {
        db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, FORM_NO, NUM_RECORD, PY_FORMS_CORRECTED, PY_REASON_CODE, PY_CORRECTION_NOTE) "
                                "VALUES (2003, 2, 57, 72630, 0, 21, 1, ?, ?, ?)",
                                {corrected, code, note});
    }
    tv::Recordset notes() { return db.connection().query("SELECT * FROM VELK_FORM_NOTES"); }
    tv::Recordset status() { return db.connection().query("SELECT * FROM LEA_FORMS_STATUS WHERE FORM_NO = 21 AND SCHOOL_DISTRICT_ID = 72630"); }

    // Opens the note dialog and runs `steps` on it while it is "shown".
    void withNoteDialog(const std::function<void(frmFormNote&)>& steps)
    {
        prompts->queueDialog([&](QDialog& d) {
            steps(static_cast<frmFormNote&>(d));
            return d.result();
        });
        frmFormNote::ShowFormNote(ctx);
    }

    tvtest::GlobalContextGuard guard;
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    clsGlobalParam ctx = tvtest::sampleDistrictContext();
};

QStringList texts(const tvtest::ScriptedPrompts& p)
{
    QStringList out;
    for (const auto& a : p.asked)
        out << a.text;
    return out;
}

// Before the form's first save the refusal said only "Cannot save now!", never why.
TEST_F(DialogTest, NoteIsRefusedForAFormWithoutDataAndTheTextIsDropped)
{
    const QString refusal =
        "Cannot save now! The notes of District ADA can be saved once the form's data has been saved.";
    withNoteDialog([](frmFormNote& d) {
        d.txtformnote->setPlainText("first thoughts");
        d.cmdSave->click();
        d.cmdClose->click();  // the refused text counts as saved: no question
    });
    EXPECT_EQ(texts(prompts.prompts()), QStringList{refusal});
    EXPECT_EQ(notes().recordCount(), 0);

    // Closing with a changed note and Yes runs the same refusal; the dialog closes and keeps nothing.
    prompts->asked.clear();
    prompts->queue(tv::PromptButton::Yes);  // "Do you want to save the data?"
    withNoteDialog([](frmFormNote& d) {
        d.txtformnote->setPlainText("second thoughts");
        d.close();
    });
    EXPECT_EQ(texts(prompts.prompts()), (QStringList{"Do you want to save the data?", refusal}));
    EXPECT_EQ(notes().recordCount(), 0);
}

TEST_F(DialogTest, NoteIsSavedTrimmedOnceAndReopensClean)
{
    addAttendanceRow();
    ctx.ReportPeriod = 0;  // clamped into 1..3, and the caller sees the clamp
    db.connection().execute("UPDATE ATT_SD SET PERIOD_ID = 1 WHERE SCHOOL_DISTRICT_ID = 72630");
    withNoteDialog([](frmFormNote& d) {
        EXPECT_TRUE(d.windowTitle().startsWith("Notes for District ADA \\ "));
        d.txtformnote->setPlainText("  late count, see memo\n  ");
        d.cmdSave->click();
        d.txtformnote->setPlainText("late count, see memo\n");
        d.cmdSave->click();  // a second save updates the same row
    });
    EXPECT_EQ(ctx.ReportPeriod, 1);
    EXPECT_EQ(texts(prompts.prompts()), (QStringList{"Notes saved", "Notes saved"}));
    tv::Recordset rs = notes();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("FORM_NOTE").toString(), "late count, see memo\n");  // only blanks are trimmed
    EXPECT_EQ(rs.value("Period_ID").toInt(), 1);

    prompts->asked.clear();
    withNoteDialog([](frmFormNote& d) {
        EXPECT_EQ(d.txtformnote->toPlainText(), "late count, see memo\n");
        d.txtformnote->setPlainText("late count, see memo\n   ");  // trailing blanks only: no change
        d.cmdClose->click();
    });
    EXPECT_TRUE(prompts->asked.isEmpty());
}

TEST_F(DialogTest, NoteCloseAsksToSaveAndDeleteRemovesIt)
{
    addAttendanceRow();
    prompts->queue(tv::PromptButton::Yes);  // "Do you want to save the data?"
    withNoteDialog([](frmFormNote& d) {
        d.txtformnote->setPlainText("Kept on close");
        d.close();
    });
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].title, "Save Data?");
    EXPECT_EQ(notes().value("FORM_NOTE").toString(), "Kept on close");

    prompts->asked.clear();
    prompts->queue(tv::PromptButton::Yes);  // delete confirmation
    withNoteDialog([](frmFormNote& d) {
        d.cmdDelete->click();
        EXPECT_TRUE(d.txtformnote->toPlainText().isEmpty());
        d.cmdDelete->click();  // now empty
        d.cmdClose->click();
    });
    EXPECT_EQ(notes().recordCount(), 0);
    ASSERT_EQ(prompts->asked.size(), 2);
    EXPECT_TRUE(prompts->asked[0].text.startsWith("If you click yes you won't be able to undo"));
    EXPECT_EQ(prompts->asked[1].text, "Nothing to delete");
}

// The fault: the window opened with the focus on "&Save": the letters typed at once vanished and the
// first blank pressed Save, which stored an empty note and said "Notes saved".
// Notes an earlier version filed under other spellings of the form's name are the form's note:
// shown one after the other, saved as one under the form's own name, deleted all at once.
TEST_F(DialogTest, ANoteFiledUnderAnotherSpellingOfItsFormsNameIsShownSavedAsOneAndDeleted)
{
    addAttendanceRow();
    db.connection().execute("INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72630, 0, 'att_sd', 'first'), "
                            "(2003, 2, 57, 72630, 0, 'Att_Sd', 'second'), (2003, 2, 57, 72630, 0, 'ATT_SD_BS', 'other')");
    withNoteDialog([](frmFormNote& d) {
        EXPECT_EQ(d.txtformnote->toPlainText(), "first\nsecond");
        d.cmdSave->click();
    });
    EXPECT_EQ(db.connection()
                  .scalar("SELECT group_concat(FOrm_Name || ':' || FORM_NOTE, '|') FROM (SELECT * FROM VELK_FORM_NOTES "
                          "ORDER BY FOrm_Name)")
                  .toString(),
              "ATT_SD:first\nsecond|ATT_SD_BS:other");

    db.connection().execute("INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72630, 0, 'att_sd', 'third')");
    prompts->queue(tv::PromptButton::Yes);  // delete confirmation
    withNoteDialog([](frmFormNote& d) { d.cmdDelete->click(); });
    EXPECT_EQ(db.connection().scalar("SELECT group_concat(FOrm_Name) FROM VELK_FORM_NOTES").toString(), "ATT_SD_BS");
}

TEST_F(DialogTest, WhatIsTypedRightAfterOpeningIsTheNoteAndTheButtonsKeepTheirKeys)
{
    addAttendanceRow();
    const auto typeAtOnce = [](frmFormNote& d, const QString& text) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::keyClicks(QApplication::focusWidget(), text);
        tvtest::pressAccessKey(QApplication::focusWidget(), Qt::Key_S);  // "&Save"
    };
    withNoteDialog([&](frmFormNote& d) {
        typeAtOnce(d, QStringLiteral("first note here"));
        EXPECT_EQ(d.txtformnote->toPlainText(), "first note here");
        tvtest::pressAccessKey(QApplication::focusWidget(), Qt::Key_E);  // "Clos&e"
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(texts(prompts.prompts()), QStringList{"Notes saved"});
    EXPECT_EQ(notes().value("FORM_NOTE").toString(), "first note here");

    // Opened again, what is typed goes on after the stored note.
    prompts->asked.clear();
    withNoteDialog([&](frmFormNote& d) {
        typeAtOnce(d, QStringLiteral(", and more"));
        d.cmdClose->click();
    });
    EXPECT_EQ(texts(prompts.prompts()), QStringList{"Notes saved"});
    EXPECT_EQ(notes().value("FORM_NOTE").toString(), "first note here, and more");
}

TEST_F(DialogTest, ANoteWhoseSaveFailedStaysUnsaved)
{
    // The fault: a failed save marked the text saved: closing asked nothing and the note was lost.
    addAttendanceRow();
    db.connection().execute("CREATE TRIGGER refuse_notes BEFORE INSERT ON VELK_FORM_NOTES "
                            "BEGIN SELECT RAISE(ABORT, 'notes refused'); END");
    withNoteDialog([&](frmFormNote& d) {
        d.txtformnote->setPlainText("Counts confirmed");
        d.cmdSave->click();  // the error box is answered Ignore
        EXPECT_TRUE(d.isChanged());

        // Closing offers the save; when it fails again the dialog stays open with the text.
        prompts->queue(tv::PromptButton::Yes);
        d.cmdClose->click();
        EXPECT_NE(d.result(), int(QDialog::Accepted));
        EXPECT_EQ(d.txtformnote->toPlainText(), "Counts confirmed");

        db.connection().execute("DROP TRIGGER refuse_notes");
        prompts->queue(tv::PromptButton::Yes);
        d.cmdClose->click();
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
    });
    const QStringList asked = texts(prompts.prompts());
    ASSERT_EQ(asked.size(), 4);
    EXPECT_TRUE(asked[0].contains("notes refused"));
    EXPECT_EQ(asked[1], "Do you want to save the data?");
    EXPECT_TRUE(asked[2].contains("notes refused"));
    EXPECT_EQ(asked[3], "Do you want to save the data?");
    EXPECT_EQ(notes().value("FORM_NOTE").toString(), "Counts confirmed");
}

TEST_F(DialogTest, RequiredReasonCannotBeLeftBlankAndIsStoredByCode)
{
    addStatusRow();
    prompts->queueDialog([](QDialog& dlg) {
        auto& d = static_cast<frmCORRECTION_REASON&>(dlg);
        EXPECT_FALSE(d.cmdSave->isEnabled());
        EXPECT_FALSE(d.cmdDelete->isEnabled());
        d.cmdClose->click();  // blank: refused unless the user closes without a reason, stays open
        EXPECT_EQ(d.result(), 0);
        d.cboRCode->setCurrentIndex(d.cboRCode->findText(d.cboRCode->itemText(2)));
        d.txtnotes->setPlainText(QString(1001, 'x'));
        d.cmdClose->click();  // too long: refused rather than cut
        d.txtnotes->setPlainText("Auditor's \"finding\" 12");
        d.cmdClose->click();
        return d.result();
    });
    const tv::CorrectionAnswer answer = tv::PromptCorrectionReason(1, 2003, 2, 57, 72630, 0, 21, true);
    EXPECT_TRUE(answer.given);
    // The dialog only asks; the closing screen writes what it was told.
    EXPECT_EQ(status().value("PY_FORMS_CORRECTED").toString(), "No");
    tv::RecordCorrectionReason(answer, 2003, 2, 57, 72630, 0);
    ASSERT_EQ(prompts->asked.size(), 2);
    EXPECT_TRUE(prompts->asked[0].text.startsWith("Reason Code / Notes cannot be blank.\r\n\r\nClose without them?"))
        << prompts->asked[0].text.toStdString();
    EXPECT_TRUE(prompts->asked[1].text.contains("1000"));
    tv::Recordset rs = status();
    EXPECT_EQ(rs.value("PY_FORMS_CORRECTED").toString(), "Yes");
    EXPECT_EQ(rs.value("PY_REASON_CODE").toInt(), 3);
    EXPECT_EQ(rs.value("PY_CORRECTION_NOTE").toString(), "Auditor's \"finding\" 12");
    EXPECT_FALSE(gPyPrompted);
    // The LEA of the form carries the mark.
    EXPECT_EQ(db.connection()
                  .scalar("SELECT PY_LEA_CORRECTED FROM qor_leas WHERE COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72630 "
                          "AND SCHOOL_ID = 0 AND FISCAL_YEAR = 2003")
                  .toString(),
              "Yes");
}

// The fault: the required dialog could not be left without a reason, whatever the user knew.
// Close (and Esc) with none asks first; No stays, Yes leaves the form saved and unmarked, its LEA
// unmarked too, and the line names where to mark it later.
TEST_F(DialogTest, RequiredReasonCanBeLeftWithoutOneAfterAQuestion)
{
    addStatusRow();
    prompts->queue(tv::PromptButton::No);
    prompts->queue(tv::PromptButton::No);
    prompts->queue(tv::PromptButton::Yes);
    bool stayedAfterNo = false;
    bool closeBoxAsked = false;
    prompts->queueDialog([&](QDialog& dlg) {
        auto& d = static_cast<frmCORRECTION_REASON&>(dlg);
        d.show();
        QTest::keyClick(&d, Qt::Key_Escape);  // the question, answered No
        stayedAfterNo = d.result() == 0 && prompts->asked.size() == 1 && d.isVisible();
        // The close box asks as Close does (before, it did nothing); answered No, it stays.
        d.close();
        closeBoxAsked = d.result() == 0 && prompts->asked.size() == 2 && d.isVisible();
        d.cmdClose->click();  // answered Yes
        return d.result();
    });
    const tv::CorrectionAnswer answer = tv::PromptCorrectionReason(1, 2003, 2, 57, 72630, 0, 21, true);
    EXPECT_TRUE(stayedAfterNo);
    EXPECT_TRUE(closeBoxAsked);
    EXPECT_TRUE(answer.asked);
    EXPECT_FALSE(answer.given);
    tv::RecordCorrectionReason(answer, 2003, 2, 57, 72630, 0);
    ASSERT_EQ(prompts->asked.size(), 3);
    for (const auto& asked : prompts->asked)
        EXPECT_TRUE(asked.text.contains("click its Corrected column in the forms grid")) << asked.text.toStdString();
    EXPECT_EQ(status().value("PY_FORMS_CORRECTED").toString(), "No");
    EXPECT_FALSE(gPyPrompted);
    EXPECT_EQ(db.connection()
                  .scalar("SELECT PY_LEA_CORRECTED FROM qor_leas WHERE COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72630 "
                          "AND SCHOOL_ID = 0 AND FISCAL_YEAR = 2003")
                  .toString(),
              "No");
}

// The fault: the help's "Save (Alt+S)" typed an "s" into the note, Save being off there: "typo fixeds"
// was stored.
TEST_F(DialogTest, RequiredReasonByKeysAloneKeepsExactlyTheNoteTyped)
{
    addStatusRow();
    QString firstReason;
    prompts->queueDialog([&](QDialog& dlg) {
        auto& d = static_cast<frmCORRECTION_REASON&>(dlg);
        d.show();
        d.activateWindow();
        (void)QTest::qWaitForWindowActive(&d);
        const auto key = [](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QWidget* target = QApplication::focusWidget();
            if (!target)
                return;
            if (modifiers == Qt::AltModifier)
                tvtest::pressAccessKey(target, Qt::Key(k));
            else
                QTest::keyClick(target, Qt::Key(k), modifiers);
        };
        EXPECT_EQ(QApplication::focusWidget(), d.cboRCode);
        firstReason = d.cboRCode->itemText(0);
        key(Qt::Key_Down);
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d.txtnotes);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("typo fixed"));
        key(Qt::Key_S, Qt::AltModifier);
        key(Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(d.txtnotes->toPlainText(), QStringLiteral("typo fixed"));
        key(Qt::Key_C, Qt::AltModifier);
        return d.result();
    });
    const tv::CorrectionAnswer answer = tv::PromptCorrectionReason(1, 2003, 2, 57, 72630, 0, 21, true);
    ASSERT_TRUE(answer.given) << texts(prompts.prompts()).join('|').toStdString();
    tv::RecordCorrectionReason(answer, 2003, 2, 57, 72630, 0);
    tv::Recordset rs = status();
    EXPECT_EQ(rs.value("PY_CORRECTION_NOTE").toString(), "typo fixed");
    EXPECT_EQ(rs.value("PY_REASON_CODE").toInt(),
              db.connection().scalar("SELECT PY_REASON_CODE FROM PY_CORRECTION_REASON WHERE PY_REASON_DESC = ?", {firstReason}).toInt());
    EXPECT_TRUE(prompts->asked.isEmpty()) << texts(prompts.prompts()).join('|').toStdString();
}

TEST_F(DialogTest, StoredReasonIsPreselectedByCodeEvenWithGapsAndCanBeDeleted)
{
    db.connection().execute("DELETE FROM PY_CORRECTION_REASON WHERE PY_REASON_CODE = 1");
    const QString third = db.connection().scalar("SELECT PY_REASON_DESC FROM PY_CORRECTION_REASON WHERE PY_REASON_CODE = 3").toString();
    addStatusRow("Yes", 3, "typo in B-2");
    gPyCorrectionNote = "typo in B-2";
    gPyReasonCode = 3;
    prompts->queue(tv::PromptButton::Yes);  // delete confirmation
    prompts->queueDialog([&](QDialog& dlg) {
        auto& d = static_cast<frmCORRECTION_REASON&>(dlg);
        EXPECT_EQ(d.cboRCode->currentText(), third);
        EXPECT_EQ(d.txtnotes->toPlainText(), "typo in B-2");
        EXPECT_TRUE(d.cmdDelete->isEnabled());
        d.cmdDelete->click();
        d.cmdClose->click();  // nothing changed since the delete: no question
        return d.result();
    });
    frmCORRECTION_REASON::showFor(21, false);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].title, "Delete?");
    tv::Recordset rs = status();
    EXPECT_EQ(rs.value("PY_FORMS_CORRECTED").toString(), "No");
    EXPECT_TRUE(rs.value("PY_CORRECTION_NOTE").isNull());
    EXPECT_EQ(rs.value("PY_REASON_CODE").toInt(), 0);
    EXPECT_TRUE(gPyCorrectionNote.isEmpty());
}

TEST_F(DialogTest, CorrectionModeFollowsThePeriodSettingExactly)
{
    struct Case {
        const char* setting;
        bool mode;
    };
    for (const Case& c : {Case{"PY_ANNUAL", true}, Case{"PY_P2", true}, Case{"3", false}, Case{"py_p2", false},
                          Case{"", false}}) {
        gPeriodSetting = c.setting;
        tv::SetPriorYearMode();
        EXPECT_EQ(gPriorYearMode, c.mode) << c.setting;
    }
    // No rows or no change: no dialog, no recount.
    EXPECT_FALSE(tv::PromptCorrectionReason(0, 2003, 2, 57, 72630, 0, 21, true).asked);
    EXPECT_FALSE(tv::PromptCorrectionReason(3, 2003, 2, 57, 72630, 0, 21, false).asked);
    EXPECT_TRUE(prompts->dialogsShown.isEmpty());
}

TEST_F(DialogTest, LeaMarkCountsOnlyThePeriodsCorrectedForms)
{
    tv::Connection& c = db.connection();
    addStatusRow("Yes", 2, "x");
    c.execute("UPDATE LEA_FORMS_STATUS SET PERIOD_ID = 1 WHERE SCHOOL_DISTRICT_ID = 72630 AND FORM_NO = 21");  // marked in another period
    tv::RecountLeaCorrection(2003, 2, 57, 72630, 0);
    const char* mark = "SELECT PY_LEA_CORRECTED FROM qor_leas WHERE COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72630 "
                       "AND SCHOOL_ID = 0";
    EXPECT_EQ(c.scalar(mark).toString(), "No");
    tv::RecountLeaCorrection(2003, 1, 57, 72630, 0);
    EXPECT_EQ(c.scalar(mark).toString(), "Yes");
}

// The LEA's answers under no kind the program makes (stored by an outside write) are listed below
// the note and deleted only on Yes; the answers of its kinds, and another LEA's or period's of no
// kind, stay. Where the LEA holds none the list and its button are not shown.
TEST_F(DialogTest, NoteWindowListsAndDeletesTheLeasAnswersOfNoKindAlone)
{
    tv::Connection& c = db.connection();
    c.execute("DELETE FROM VelkLeaNotes");
    withNoteDialog([](frmFormNote& d) {
        EXPECT_FALSE(d.lblNoKind->isVisibleTo(&d));
        EXPECT_FALSE(d.cmdDeleteNoKind->isVisibleTo(&d));
        d.cmdClose->click();
    });
    c.execute("INSERT INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TYPE, Qn1, Qn1Comments, "
              "Qn2) VALUES (2003, 2, 57, 72630, 0, 'district', 1, 'Recounted', 0), (2003, 2, 57, 72630, 0, 'DISTRICT', 1, "
              "'Kept', 0), (2003, 2, 57, 72630, 0, NULL, NULL, NULL, 1), (2003, 1, 57, 72630, 0, 'Other', 1, NULL, NULL), "
              "(2003, 2, 57, 72620, 0, 'Other', 1, NULL, NULL)");
    const auto left = [&] {
        return c.scalar("SELECT group_concat(PERIOD_ID || ':' || SCHOOL_DISTRICT_ID || ':' || ifnull(TYPE, '-'), ' ') FROM "
                        "(SELECT * FROM VelkLeaNotes ORDER BY rowid)")
            .toString();
    };
    const QString all = left();
    for (const bool yes : {false, true}) {
        prompts->asked.clear();
        QString listed;
        withNoteDialog([&](frmFormNote& d) {
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            EXPECT_TRUE(d.cmdDeleteNoKind->isVisible());
            listed = d.lblNoKind->text();
            prompts->queue(yes ? tv::PromptButton::Yes : tv::PromptButton::No);
            tvtest::pressAccessKey(QApplication::focusWidget(), Qt::Key_A);  // "Delete &Answers of No Kind"
            EXPECT_TRUE(prompts->wasAsked("Are you sure you want to delete this LEA's certification answers of no kind"));
            EXPECT_EQ(d.cmdDeleteNoKind->isVisible(), !yes);
            d.cmdClose->click();
        });
        EXPECT_TRUE(listed.contains("in 2 note(s)")) << listed.toStdString();
        EXPECT_TRUE(listed.contains("the kind \"district\": it held question 2: Yes, \"Recounted\"; question 3: No; no "
                                    "kind: it held question 3: Yes."))
            << listed.toStdString();
        if (!yes) {
            EXPECT_EQ(left(), all);
            continue;
        }
        EXPECT_TRUE(texts(prompts.prompts()).contains("2 note(s) of certification answers of no kind deleted."))
            << texts(prompts.prompts()).join('|').toStdString();
        EXPECT_EQ(left(), "2:72630:DISTRICT 1:72630:Other 2:72620:Other");
    }
}

} // namespace
