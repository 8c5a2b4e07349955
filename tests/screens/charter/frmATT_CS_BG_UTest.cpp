// Form 45, the charter block-grant screen, over the sample's Bright Meadow Charter (a unified
// district's charter school) with the rows of block_grant_rows.sql: P-1 has its resident and hours
// rows, P-2 all three kinds, Annual its multi-track hours row.
#include "BlockGrantScreenSupport.h"

using namespace bgtest;

namespace {

// These texts are looked up by their exact wording in the Add New dialog's list, so a changed
// letter or space here would find no entry. Picking this one gives the new row kind 11.
const char* const kNonResident = "Elementary and High School - NPS/LCI ADA - Non Resident";
// Kind 2 in the TYPE column and in gRecordType. The same words close the title that typeCaption
// gives for type 2.
const char* const kHoursKind = "Supplemental Instructional Hours and Days of Operation";

} // namespace

// A plain TEST without the fixture: typeCaption is called on the class, so neither a screen nor
// the sample rows are needed.
TEST(BlockGrantTitle, ByKindAndDistrictType)
{
    // The district type is compared with its case. For type 2, "UNIFIED" puts "Block Grant
    // Unified" in front of the title, while "Unified" gives the bare title.
    const struct {
        int type;
        const char* districtType;
        const char* title;
    } cases[] = {
        {1, "UNIFIED", "Block Grant Unified    -    Elementary and High School and NPS/LCI ADA - Resident"},
        {1, "ELEMENTARY", "Block Grant Elementary/High    -    Elementary and High School and NPS/LCI ADA"},
        {11, "HIGH", "Block Grant Elementary/High    -    Elementary and High School and NPS/LCI ADA - Non Resident"},
        {2, "UNIFIED", "Block Grant Unified    -    Supplemental Instructional Hours and Days of Operation"},
        {2, "Unified", "Supplemental Instructional Hours and Days of Operation"},
        // Any other district type leaves a resident row's title as it was.
        {1, "Unified", "as before"},
    };
    // The third argument plays the title already on the screen. Getting "as before" back shows
    // that no rule matched; getting it back for one of the other cases would show a rule that was
    // missed.
    for (const auto& c : cases)
        EXPECT_EQ(frmATT_CS_BG_U::typeCaption(c.type, QLatin1String(c.districtType), QStringLiteral("as before")),
                  QLatin1String(c.title))
            << c.type << " " << c.districtType;
}

// Opens a period without rows and then two with rows, and compares what the screen sets on
// opening: position text, the globals gRecordType and gbOptionDayYes, the buttons and the title.
TEST_F(BlockGrantScreenTest, OpensWithTheRowsOfItsPeriod)
{
    // The sample has an Annual row, so the empty case has to be made. Periods 1, 2 and 3 are P-1,
    // P-2 and Annual throughout these tests.
    c().execute("DELETE FROM ATT_CS_BG_U WHERE PERIOD_ID = 3");
    const struct {
        int period;
        // Compared exactly: the empty position " 0 of 0 " has a space at both ends, the filled
        // ones such as "1 of 2" have none.
        const char* position;
        // Kind of the row shown; 0 stands for no row, and the checks below use it that way to
        // choose between the empty and the filled screen.
        int kind;
        bool optionDayYes;
        bool moves;
    } cases[] = {
        {3, " 0 of 0 ", 0, false, false},
        {1, "1 of 2", 1, false, true},
        {2, "1 of 3", 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        // The kind is a global that outlives a screen, so it is put back to 0 before each opening.
        // Otherwise a 1 left by period 1 could pass for the 1 expected of period 2.
        gRecordType = 0;
        frmATT_CS_BG_U& screen = open(c.period);
        // 740 by 520 is the size with the window frame, while size() is the inside. With a frame
        // that adds 16 by 39 the inside must be 724 by 481; without a frame it is 740 by 520.
        EXPECT_EQ(screen.size(), QSize(740, 520) - (screen.frameGeometry().size() - screen.geometry().size()));
        EXPECT_EQ(position(), QLatin1String(c.position));
        EXPECT_EQ(gRecordType, c.kind);
        EXPECT_EQ(gbOptionDayYes, c.optionDayYes);
        EXPECT_TRUE(button("cmdAddNew")->isEnabled());
        EXPECT_EQ(button("cmdMoveNext")->isEnabled(), c.moves);
        EXPECT_EQ(button("cmdDelete")->isEnabled(), c.kind != 0);
        EXPECT_EQ(button("cmdRecalculate")->isEnabled(), c.kind != 0);
        if (c.kind == 0) {
            EXPECT_TRUE(screen.Label1->text().isEmpty());
            // With nothing to show the screen is already in AddNew mode and tells the user so with
            // the hint.
            EXPECT_EQ(screen.strMode, QStringLiteral("AddNew"));
            EXPECT_TRUE(told(kAddNewHint)) << messages().toStdString();
        } else {
            EXPECT_EQ(screen.Label1->text(),
                      QStringLiteral("Block Grant Unified    -    Elementary and High School and NPS/LCI ADA - Resident"));
            EXPECT_FALSE(told(kAddNewHint));
        }
    }
    // The tabs in the order page 1, 4, 2, 3 with their help topics.
    QStringList tabs;
    // The declaration is read from the class, so this checks the order of the tabs as declared.
    // That order is why page(1), counted from 0, is ctlAttCsBgU4 elsewhere in these tests.
    for (const tv::EntryPageEntry& p : frmATT_CS_BG_U::formDeclaration().pages)
        tabs << p.instanceName + QLatin1Char(':') + QString::number(p.helpContext);
    EXPECT_EQ(tabs, QStringList({"ctlATT_CS_BG_U_11:51", "ctlAttCsBgU4:52", "ctlATT_CS_BG_U_22:62", "ctlATT_CS_BG_U_33:42"}));
}

// The cease-of-operation answer lives in two places, the option on page 2 and the global
// gbOptionDayYes, and page 3 depends on it. The test follows all three from row to row and then
// into the Annual period.
TEST_F(BlockGrantScreenTest, HoursRowAnswersByPeriod)
{
    // P-2's hours row ceased operation with 180 single-track days; Annual's asks for days anyway.
    open(2);
    showKind(2);
    EXPECT_TRUE(gbOptionDayYes);
    EXPECT_TRUE(hours().OptionDayYes());
    EXPECT_TRUE(hours().OptionYes());  // it holds a start date
    EXPECT_TRUE(track().SingleTrack());
    EXPECT_EQ(track().value(QStringLiteral("NumberOfSchDayST")), 180.0);
    // A resident row after it: no cease answer, page 3 empty.
    click("cmdMoveFirst");
    // Moving has to reset the shared answer and page 3 as well. If either were left alone, the
    // hours row's Yes and its 180 days would stand beside a resident row.
    EXPECT_FALSE(gbOptionDayYes);
    EXPECT_TRUE(hours().OptionDayNo());
    EXPECT_EQ(track().value(QStringLiteral("NumberOfSchDayST")), 0.0);

    open(3);
    EXPECT_EQ(gRecordType, 2);
    EXPECT_TRUE(gbOptionDayYes);
    EXPECT_TRUE(track().MultiTrack());
    // A multi-track row opens on Track A even when its days are stored under another track, as
    // they are here under Track C.
    EXPECT_EQ(track().SelectedTrack(), QStringLiteral("Track A"));
    EXPECT_EQ(track().SBEAppWa(), 1);
    // Track C holds the days: picking it loads them.
    pick(QStringLiteral("Track C"));
    // Page 3 has one set of boxes for the tracks. The letter of the chosen track goes in front of
    // the box's name to give the column, so NumberOfSchDayMT on Track C is the stored
    // CNumberOfSchDayMT.
    EXPECT_EQ(track().value(QStringLiteral("NumberOfSchDayMT")), 180.0);
    EXPECT_EQ(form->CurrentTrack, QStringLiteral("Track C"));
}

// Three passes through Add New on the same screen: a kind that exists, a new kind given up with
// Cancel, and the same new kind saved. The first two must leave the table at two rows for the
// third to reach three.
TEST_F(BlockGrantScreenTest, AddNewOffersTheMissingKindsAndSavesItsKeys)
{
    open(1);
    // An existing kind is refused by the dialog; then cancelled: the row shown stays.
    prompts->queueDialog([](QDialog& d) {
        // The cast is unchecked, so this answer must be queued for the Add New dialog and no
        // other. It is queued before the click, because the dialog is answered while that click is
        // being handled.
        auto& dialog = static_cast<frmNewRec&>(d);
        dialog.Combo1->setCurrentIndex(dialog.Combo1->findText(QLatin1String(kHoursKind)));
        // The refused choice leaves the dialog open, which is why a press of Cancel has to follow
        // before the click on the screen's own Add New button can come to an end.
        QTest::mouseClick(dialog.cmdAddNew, Qt::LeftButton);
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        return dialog.result();
    });
    click("cmdAddNew");
    EXPECT_TRUE(told(QStringLiteral("Record already exists for this selection"))) << messages().toStdString();
    EXPECT_EQ(gRecordType, 1);
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));

    // The non-resident kind, then Cancel: new-row mode ends and nothing is added.
    chooseKind(kNonResident);
    click("cmdAddNew");
    // The row being added is counted in the position at once, 3 of 3, although the table still
    // holds two until the save.
    EXPECT_EQ(position(), QStringLiteral("3 of 3"));
    EXPECT_EQ(gRecordType, 11);
    EXPECT_TRUE(form->bNewRecord);
    // Tabs are numbered from 1, so this is the first page, the one on which the new row's figures
    // are typed next.
    EXPECT_EQ(form->tabStrip()->CurrentIndex(), 1);
    click("cmdCancel");
    // Both sides are counted: the screen's record set must have dropped the row being added, and
    // the table must not have received it.
    EXPECT_EQ(form->rsData.recordCount(), 2);
    EXPECT_EQ(rowCount(1), 2);

    // Again, typed and saved: the row carries its keys and FORM_NO 45.
    chooseKind(kNonResident);
    click("cmdAddNew");
    type(QStringLiteral("Kinder1"), QStringLiteral("4.5"));
    // cmdRecalculate is the save: it runs the checks, works out the totals and writes the row. The
    // tests below use it for that throughout.
    click("cmdRecalculate");
    EXPECT_EQ(rowCount(1), 3) << messages().toStdString();
    EXPECT_EQ(stored(1, 11, "FORM_NO").toInt(), 45);
    // County and district are not typed by the user; they come from the school the screen was
    // opened for. A row without them could not be found by its keys again.
    EXPECT_EQ(stored(1, 11, "RES_COUNTY_ID").toInt(), 57);
    EXPECT_EQ(stored(1, 11, "RES_SCHOOL_DISTRICT_ID").toInt(), kDistrict);
    EXPECT_EQ(stored(1, 11, "Kinder1").toDouble(), 4.5);
    // The calculation added A-41 and the status row counts every kind.
    EXPECT_EQ(stored(1, 11, "RES_ELEM_ADA_TOT").toDouble(), 4.5);
    // Two sample rows and the new one make 3; a count of the saved kind alone would give 1.
    EXPECT_EQ(status(1, 45, "NUM_RECORD").toInt(), 3);
    // The resident row kept its own values.
    EXPECT_EQ(stored(1, 1, "Kinder1").toDouble(), 1.25);
}

// First half: No on a stored hours row must stay on the pages. Second half: the same answer given
// on a row being added must not reach the hours row from which Add New was pressed.
TEST_F(BlockGrantScreenTest, AnsweringNoToTheCeaseQuestionChangesOnlyThePages)
{
    // The fault: the No answer copied page 3 into the row shown, so Add New after the hours row wrote the
    // new row's empty page 3 into the hours row.
    open(2);
    showKind(2);
    const QString shown = position();
    // 90 is put on the page and not saved, so three values can be told apart: 90 as entered, 0
    // after the answer No, and 180 still held by the record set.
    track().setValue(QStringLiteral("NumberOfSchDayST"), 90.0);
    hours().setOptionDayNo(true);
    settle();
    EXPECT_FALSE(gbOptionDayYes);
    EXPECT_EQ(track().value(QStringLiteral("NumberOfSchDayST")), 0.0);
    EXPECT_FALSE(track().SingleTrack());
    // The record set must still stand on the hours row and keep its stored figures. Its OptionDay
    // is 1 while the page says No, since the answer reaches the row with a save.
    EXPECT_EQ(form->rsData.value(QStringLiteral("TYPE")).toInt(), 2);
    EXPECT_EQ(form->rsData.value(QStringLiteral("NumberOfSchDayST")).toDouble(), 180.0);
    EXPECT_EQ(form->rsData.value(QStringLiteral("OptionDay")).toInt(), 1);
    EXPECT_EQ(position(), shown);

    // Add New from the hours row, the answers changed on the new row, then a save of the new row.
    open(1);
    showKind(2);
    chooseKind(kNonResident);
    click("cmdAddNew");
    ASSERT_TRUE(form->bNewRecord);
    // Yes followed by No makes sure the answer really changes to No while the new row is current,
    // whatever the new row showed at first; that change is what empties page 3.
    hours().setOptionDayYes(true);
    hours().setOptionDayNo(true);
    settle();
    type(QStringLiteral("Kinder1"), QStringLiteral("3"));
    click("cmdRecalculate");
    EXPECT_EQ(rowCount(1), 3) << messages().toStdString();
    // P-1's hours row holds 175 days and 640 hours in the sample. Reading them from the table
    // shows that the save of kind 11 wrote to its own row.
    EXPECT_EQ(stored(1, 2, "NumberOfSchDayST").toDouble(), 175.0);
    EXPECT_EQ(stored(1, 2, "ELEM_SUPPL_INS_HR_TOT").toDouble(), 640.0);
    EXPECT_EQ(stored(1, 11, "NumberOfSchDayST").toDouble(), 0.0);
    click("cmdMoveFirst");
    showKind(2);
    // The row is looked at again through the screen, first in the record set and then on the page,
    // since a wrong value could sit in either while the table is right.
    EXPECT_EQ(form->rsData.value(QStringLiteral("NumberOfSchDayST")).toDouble(), 175.0);
    EXPECT_EQ(track().value(QStringLiteral("NumberOfSchDayST")), 175.0);
    EXPECT_TRUE(track().SingleTrack());
}

// The form number follows the district type: the same screen that stores 45 for a unified district
// stores 43 for a HIGH one.
TEST_F(BlockGrantScreenTest, AHighSchoolDistrictsNewRowIsFormFortyThree)
{
    // P-1 already has a row of kind 1, and an existing kind is refused, so the period is emptied
    // first.
    c().execute("DELETE FROM ATT_CS_BG_U WHERE PERIOD_ID = 1");
    open(1, QStringLiteral("HIGH"));
    // Outside a unified district the list has a single resident/non-resident entry without the
    // ending "- Resident"; the row still gets kind 1.
    chooseKind("Elementary and High School - NPS/LCI ADA");
    click("cmdAddNew");
    type(QStringLiteral("G9to121"), QStringLiteral("7"));
    click("cmdRecalculate");
    EXPECT_EQ(stored(1, 1, "FORM_NO").toInt(), 43) << messages().toStdString();
    // The row was new, so the 7 typed for grades 9 to 12 is the whole of the high school total.
    EXPECT_EQ(stored(1, 1, "RES_HIGH_ADA_TOT").toDouble(), 7.0);
}

// Each case spoils one thing on an hours row and presses save. The message must come, the table
// must read as before, the status date must not move, and the screen must still count the row as
// changed.
TEST_F(BlockGrantScreenTest, SaveChecksRefuseAndWriteNothing)
{
    struct Case {
        const char* name;
        int period;
        // Gets page 2 and page 3 of the opened screen and changes just what the case is about, so
        // that the message can be put down to that change.
        std::function<void(ctlATT_CS_BG_U_2&, ctlATT_CS_BG_U_3&)> set;
        const char* message;
    };
    // The date case uses 07/01/2004, one day after the year that began on July 1st, 2003, so it
    // tests the upper edge of the range. Track cases clear both modes, because a row counts as
    // without a track when neither is chosen.
    const Case cases[] = {
        {"Annual without a track", 3,
         [](ctlATT_CS_BG_U_2&, ctlATT_CS_BG_U_3& t) { t.setSingleTrack(false); t.setMultiTrack(false); }, "Please select a track"},
        {"ceased without a track", 2, [](ctlATT_CS_BG_U_2&, ctlATT_CS_BG_U_3& t) { t.setSingleTrack(false); t.setMultiTrack(false); },
         "Please select a track"},
        {"ceased without days", 2,
         [](ctlATT_CS_BG_U_2&, ctlATT_CS_BG_U_3& t) { t.setValue(QStringLiteral("NumberOfSchDayST"), 0); },
         "Days of Operation must be reported"},
        {"an impossible date", 2, [](ctlATT_CS_BG_U_2& h, ctlATT_CS_BG_U_3&) {
             // Yes comes first, since the date box is closed under No. The digits are typed from
             // the start of the mask and read 02/30/2004, a day the calendar lacks; setting the
             // text in code would go round the keyboard path.
             h.setOptionYes(true);
             h.dateBox()->setFocus();
             h.dateBox()->setCursorPosition(0);
             QTest::keyClicks(h.dateBox(), QStringLiteral("02302004"));
         },
         "Invalid date provided"},
        {"a date outside the year", 2, [](ctlATT_CS_BG_U_2& h, ctlATT_CS_BG_U_3&) { h.setOptionYes(true); h.setDater(QStringLiteral("07/01/2004")); },
         "Date Range should be between July 1st and June 30th of the current fiscal year."},
        {"no first-year answer", 2, [](ctlATT_CS_BG_U_2& h, ctlATT_CS_BG_U_3&) { h.setOptionYes(false); h.setOptionNo(false); },
         "Please respond to the question  Is this Charter School in its First Year of Operation?"},
        {"Annual tracks without P-2 data", 3, [](ctlATT_CS_BG_U_2&, ctlATT_CS_BG_U_3& t) { pickTrack(t, QStringLiteral("Track C")); },
         "Data not available for second period. No data should be reported in the tracks.\r\nCannot Save Record(s) now."},
    };
    // P-2 not saved yet, so the annual tracks have no second-period data to stand on.
    c().execute("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 45 AND PERIOD_ID = 2 AND SCHOOL_ID = ?", {kSchool});
    // The loop variable hides the fixture's c(), so the database is reached as this->c() inside
    // the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.period);
        showKind(2);
        // A text over the rows of the whole table, so a write to the wrong row or period would
        // show too. IFNULL is needed because joining a NULL with || gives NULL, and group_concat
        // leaves such a row out.
        const QString before = this->c().scalar("SELECT group_concat(ELEM_SUPPL_INS_HR_TOT || '/' || "
                                                "IFNULL(NumberOfSchDayST, '') || '/' || IFNULL(CERT_KEY, '')) FROM ATT_CS_BG_U")
                                   .toString();
        track().setValue(QStringLiteral("NumberOfSchDayMT"), track().value(QStringLiteral("NumberOfSchDayMT")));
        c.set(hours(), track());
        // A change of the user's, so the save has something to refuse.
        form->setChanged(true);
        // Read right before the click, so that the comparison at the end of the pass is about this
        // one save and not about the opening.
        const QVariant saved = status(c.period, 45, "LAST_MODIFIED_DATE");
        click("cmdRecalculate");
        EXPECT_TRUE(told(QLatin1String(c.message))) << messages().toStdString();
        EXPECT_EQ(this->c()
                      .scalar("SELECT group_concat(ELEM_SUPPL_INS_HR_TOT || '/' || IFNULL(NumberOfSchDayST, '') || '/' || "
                              "IFNULL(CERT_KEY, '')) FROM ATT_CS_BG_U")
                      .toString(),
                  before);
        // The row has to stay marked as changed after a refusal; otherwise the moves would open
        // again and the user's entries could be left behind unsaved.
        EXPECT_TRUE(form->bDirty);
        EXPECT_EQ(status(c.period, 45, "LAST_MODIFIED_DATE"), saved);
    }
}

// Saves one track and watches the others: a stored figure has to survive, and a column that held
// nothing comes back as 0.
TEST_F(BlockGrantScreenTest, TrackCSavedWhileTheOtherTracksKeepTheirs)
{
    // Gives P-2 a status row with 3 records. Without second-period data the save of an Annual
    // track is refused, as the last case of the save checks shows.
    addStatus(2, 3);
    // Two probes on tracks that are not touched: AKADA must come back as 4, and BKADA starts as
    // NULL.
    c().execute("UPDATE ATT_CS_BG_U SET BKADA = NULL, AKADA = 4 WHERE PERIOD_ID = 3");
    open(3);
    pick(QStringLiteral("Track C"));
    // Entered on Track C, so the value is due in CKADA.
    track().setValue(QStringLiteral("KADA"), 21.5);
    form->setChanged(true);
    click("cmdRecalculate");
    EXPECT_EQ(stored(3, 2, "CKADA").toDouble(), 21.5) << messages().toStdString();
    EXPECT_EQ(stored(3, 2, "CNumberOfSchDayMT").toDouble(), 180.0);
    EXPECT_EQ(stored(3, 2, "AKADA").toDouble(), 4.0);
    EXPECT_FALSE(stored(3, 2, "BKADA").isNull());
    EXPECT_EQ(stored(3, 2, "BKADA").toDouble(), 0.0);
    EXPECT_EQ(stored(3, 2, "OptionDay").toInt(), 1);
    // The waiver belongs to the row's tracks and was not touched on the page; the save must write
    // it back as it was shown.
    EXPECT_EQ(stored(3, 2, "CHECKSBEAppWa").toInt(), 1);
}

// What the page shows after a save and what it shows on a later visit may differ: the choice just
// made is kept, while a visit goes by the stored figures.
TEST_F(BlockGrantScreenTest, SingleTrackStaysChosenAfterItsSave)
{
    // The fault: the refill after a save dropped a single-track choice saved with no days.
    for (const double days : {12.0, 0.0}) {
        // The order 12, then 0 matters. The second pass opens the row the first one saved and
        // needs single track to be chosen; with 0 stored first, that row would show no track and
        // the ASSERT below would stop the test.
        SCOPED_TRACE(days);
        open(1);
        showKind(2);
        ASSERT_TRUE(track().SingleTrack());
        track().setValue(QStringLiteral("NumberOfSchDayST"), days);
        // KADA belongs to the multi-track figures. Under single track the save must drop it: AKADA
        // is stored as 0 and the box goes back to 0.
        track().setValue(QStringLiteral("KADA"), 5.0);
        form->setChanged(true);
        click("cmdRecalculate");
        EXPECT_EQ(stored(1, 2, "NumberOfSchDayST").toDouble(), days) << messages().toStdString();
        EXPECT_EQ(stored(1, 2, "AKADA").toDouble(), 0.0);
        EXPECT_TRUE(track().SingleTrack());
        EXPECT_FALSE(track().MultiTrack());
        EXPECT_EQ(track().value(QStringLiteral("NumberOfSchDayST")), days);
        EXPECT_EQ(track().value(QStringLiteral("KADA")), 0.0);
        EXPECT_TRUE(track().SelectedTrack().isEmpty());
        EXPECT_FALSE(form->bDirty);
        // Showing the row again shows what is stored: no days, no track chosen.
        click("cmdMoveFirst");
        showKind(2);
        // With 12 days stored the row shows single track again. With 0 days nothing stored points
        // to a mode, so neither is chosen.
        EXPECT_EQ(track().SingleTrack(), days > 0);
    }
}

// A save reaches beyond form 45's own status row: it clears the last check date of form 50, and a
// P-2 save also clears the result of the Annual check.
TEST_F(BlockGrantScreenTest, ASaveClearsFormFiftysCheckAndAPTwoSaveTheAnnualOne)
{
    // The Annual status row starts with 1 record and 2 errors. The 2 shows afterwards whether a
    // save has reset that check.
    addStatus(3, 1, 2);
    open(1);
    type(QStringLiteral("Kinder1"), QStringLiteral("3"));
    click("cmdRecalculate");
    // An empty QVariant means the date was cleared. The record count of form 50 must stay at 1, so
    // the row itself is kept.
    EXPECT_EQ(status(1, 50, "LAST_EDIT_CHECK_DATE"), QVariant()) << messages().toStdString();
    EXPECT_EQ(status(1, 50, "NUM_RECORD").toInt(), 1);
    // P-1 leaves the Annual row alone.
    EXPECT_EQ(status(3, 45, "NUM_ERROR").toInt(), 2);

    // The same steps in P-2: now the Annual errors go from 2 to 0 and the check date goes away,
    // while the count of 1 record stays.
    open(2);
    type(QStringLiteral("Kinder1"), QStringLiteral("13"));
    click("cmdRecalculate");
    EXPECT_EQ(status(3, 45, "NUM_ERROR").toInt(), 0) << messages().toStdString();
    EXPECT_EQ(status(3, 45, "NUM_WARNING").toInt(), 0);
    EXPECT_EQ(status(3, 45, "LAST_EDIT_CHECK_DATE"), QVariant());
    EXPECT_EQ(status(3, 45, "NUM_RECORD").toInt(), 1);
}

// The certificate number has to depend on the stored figures and not on the row that happens to be
// shown: saving the third row and then the first, with nothing altered, must give one number.
TEST_F(BlockGrantScreenTest, TheCertificateNumberIsTheSameWhicheverRowIsSaved)
{
    open(2);
    // Each row's first save writes its empty columns as 0s; then the number no longer moves.
    form->setChanged(true);
    click("cmdRecalculate");
    click("cmdMoveLast");
    form->setChanged(true);
    click("cmdRecalculate");
    const QVariant first = status(2, 45, "CERTIFICATE_NUMBER");
    // Needed before the comparison: if no number were stored at all, two empty values would be
    // equal and the test would pass for the wrong reason.
    ASSERT_FALSE(first.isNull()) << messages().toStdString();
    EXPECT_EQ(status(2, 45, "NUM_RECORD").toInt(), 3);
    // A save keeps its place in the rows, here on the third and further down on the first.
    EXPECT_EQ(position(), QStringLiteral("3 of 3"));
    click("cmdMoveFirst");
    form->setChanged(true);
    click("cmdRecalculate");
    EXPECT_EQ(status(2, 45, "CERTIFICATE_NUMBER"), first) << messages().toStdString();
    EXPECT_EQ(position(), QStringLiteral("1 of 3"));
}

// The database itself refuses the write, after the screen's own checks have passed. Table, status
// row and typed values must all be what they were before the click.
TEST_F(BlockGrantScreenTest, ARefusedWriteLeavesRowsStatusAndPages)
{
    // The status row made here carries certificate number 7, which makes an unwanted update easy
    // to see further down.
    addStatus(2, 3);
    // In SQLite, RAISE(ABORT) in a BEFORE trigger fails the statement and undoes what it did. The
    // trigger's text is what the user must be told.
    c().execute("CREATE TRIGGER no_change BEFORE UPDATE ON ATT_CS_BG_U BEGIN SELECT RAISE(ABORT, 'rows are locked'); END");
    c().execute("CREATE TRIGGER no_delete BEFORE DELETE ON ATT_CS_BG_U BEGIN SELECT RAISE(ABORT, 'rows are locked'); END");
    open(2);
    type(QStringLiteral("Kinder1"), QStringLiteral("99"));
    click("cmdRecalculate");
    EXPECT_TRUE(told(QStringLiteral("rows are locked"))) << messages().toStdString();
    EXPECT_EQ(stored(2, 1, "Kinder1").toDouble(), 12.5);
    EXPECT_EQ(status(2, 45, "CERTIFICATE_NUMBER").toInt(), 7);
    // The page keeps what was typed, shown with two decimals, although the table still has 12.5.
    // The user can try the save again without typing anew.
    EXPECT_EQ(page1().fieldText(QStringLiteral("Kinder1")), QStringLiteral("99.00"));
    EXPECT_TRUE(form->bDirty);

    // Cancel drops the 99 first, so the refused delete is tried on a row with no edit pending.
    click("cmdCancel");
    // The delete asks for confirmation. The Yes must be queued before the click, since the
    // question comes up while the click is handled.
    prompts->queue(tv::PromptButton::Yes);
    click("cmdDelete");
    EXPECT_EQ(rowCount(2), 3);
    EXPECT_EQ(status(2, 45, "NUM_RECORD").toInt(), 3);
    EXPECT_EQ(position(), QStringLiteral("1 of 3"));
}

// An emptied period loses its status figures and its form notes as well, and the same school's
// notes in another period must not go with them.
TEST_F(BlockGrantScreenTest, DeletingTheLastRowClearsStatusAndNotes)
{
    addStatus(3, 1);
    // A note for the Annual period of this school, whose id is 5730011; the two counts at the end
    // tell it from the P-1 note of the sample.
    c().execute("INSERT INTO VELK_FORM_NOTES VALUES (2003, 3, 57, 72630, 5730011, 'ATT_CS_BG_U', 'annual note')");
    open(3);
    prompts->queue(tv::PromptButton::Yes);
    click("cmdDelete");
    EXPECT_EQ(rowCount(3), 0);
    // No rows left reads as no count at all, an empty QVariant, and not as 0.
    EXPECT_EQ(status(3, 45, "NUM_RECORD"), QVariant());
    EXPECT_EQ(status(3, 45, "CERTIFICATE_NUMBER"), QVariant());
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE PERIOD_ID = 3 AND SCHOOL_ID = 5730011").toInt(), 0);
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    // The P-1 note of the same school stays.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE PERIOD_ID = 1 AND SCHOOL_ID = 5730011").toInt(), 1);
}

// After a delete the screen goes to the first row and not to the neighbour: 3 of 3 becomes 1 of 2.
TEST_F(BlockGrantScreenTest, DeletingTheThirdOfThreeShowsTheFirst)
{
    addStatus(2, 3);
    open(2);
    click("cmdMoveLast");
    prompts->queue(tv::PromptButton::Yes);
    click("cmdDelete");
    EXPECT_EQ(rowCount(2), 2);
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    EXPECT_EQ(gRecordType, 1);
    EXPECT_EQ(status(2, 45, "NUM_RECORD").toInt(), 2);
    // 7 is the number the status row was given at the start. Another value shows that the number
    // was worked out anew from the two rows left.
    EXPECT_NE(status(2, 45, "CERTIFICATE_NUMBER").toInt(), 7);
}

// P-1 has rows but no form 45 status row was added for it here, and printing goes by that status
// row.
TEST_F(BlockGrantScreenTest, PrintIsRefusedWithoutAStatusRow)
{
    open(1);
    QAction* print = form->menuItem(QStringLiteral("mnuFile_Print"));
    // An ASSERT because the pointer is used on the next line; a menu item that is not found would
    // otherwise end the whole test program.
    ASSERT_NE(print, nullptr);
    print->trigger();
    settle();
    EXPECT_TRUE(told(QStringLiteral("No records to print"))) << messages().toStdString();
}

// The Annual check depends on the P-2 status row in a way that is not obvious: no row at all lets
// it run, a row without a count stops it, and so does a row with errors.
TEST_F(BlockGrantScreenTest, AnnualCheckWaitsForAPassedPTwo)
{
    const struct {
        const char* name;
        QVariant numRecord;
        // -1 means that no status row is added for the case; 0 and above is the number of errors
        // to store.
        int errors;
        const char* refusal;  // empty: the check runs
    } cases[] = {
        {"no P-2 status row", QVariant(), -1, ""},
        {"P-2 without a count, multi track", QVariant(), 0, "Data not available for second period."},
        {"P-2 with errors", 3, 1, "P-2 has not passed the edit check process."},
        {"P-2 passed", 3, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the rows of the pass before. Otherwise the case without a P-2 status row would
        // hold just because it comes first.
        this->c().execute("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 45 AND SCHOOL_ID = ?", {kSchool});
        if (c.errors >= 0)
            addStatus(2, c.numRecord, c.errors);
        open(3);
        // Track C is the one with days in the sample, so a complaint about the track cannot hide
        // the answer that is looked for.
        pick(QStringLiteral("Track C"));
        click("cmdEditCheck");
        if (QLatin1String(c.refusal).isEmpty()) {
            EXPECT_FALSE(told(QStringLiteral("Cannot process edit check(s) now."))) << messages().toStdString();
        } else {
            EXPECT_TRUE(told(QLatin1String(c.refusal))) << messages().toStdString();
        }
    }
}

// ---- page 1

TEST_F(BlockGrantScreenTest, PageOneShowsEveryColumnAndKeepsItsPlaceholders)
{
    open(1);
    ctlATT_CS_BG_U_1& p = page1();
    // Guards against a column being dropped from the page: a column that is not here would be
    // neither shown nor saved.
    EXPECT_EQ(p.columns().size(), 46);
    EXPECT_EQ(p.fieldText(QStringLiteral("Kinder1")), QStringLiteral("1.25"));
    // Negative figures are shown in brackets, with two decimals for ADA; the enrollment below has
    // thousands separators and no decimals. value() gives the number behind the text, -12.5.
    EXPECT_EQ(p.fieldText(QStringLiteral("ClassG7to82")), QStringLiteral("(12.50)"));
    EXPECT_EQ(p.fieldText(QStringLiteral("RES_ELEM_GRADE1TO12_ENROLL")), QStringLiteral("1,234"));
    EXPECT_EQ(p.value(QStringLiteral("ClassG7to82")), -12.5);
    // The lines without a column of their own still show a closed box with 0.00. They are found by
    // object name, Unused1 to Unused40, so the names must be kept.
    for (int line = 1; line <= 40; ++line) {
        auto* placeholder = p.findChild<tv::MaskNumBox*>(QStringLiteral("Unused%1").arg(line));
        ASSERT_NE(placeholder, nullptr) << line;
        EXPECT_EQ(placeholder->text(), QStringLiteral("0.00"));
        EXPECT_FALSE(placeholder->isEnabled());
    }
    // Totals shown, never typed in.
    EXPECT_FALSE(p.field(QStringLiteral("RES_ELEM_ADA_TOT"))->isEnabled());
    EXPECT_EQ(p.fieldText(QStringLiteral("RES_ELEM_ADA_TOT")), QStringLiteral("410.50"));
}

// SetLEAType takes the kind from the global gRecordType, so the test sets the global and calls it
// without moving between rows.
TEST_F(BlockGrantScreenTest, PageOneOpensForTheAdaKindsOnly)
{
    open(1);
    ctlATT_CS_BG_U_1& p = page1();
    const struct {
        int kind;
        std::optional<bool> enabled;  // nothing: as it was
    } cases[] = {{1, true}, {2, false}, {0, std::nullopt}, {11, true}, {3, false}};
    // Kind 0 changes nothing, so its expected state is the one left by the case before. The order
    // matters: 0 follows 2, which closed the page, so closed is expected; right after kind 1 it
    // would be open.
    bool before = p.isFieldEnabled(QStringLiteral("Kinder1"));
    for (const auto& c : cases) {
        gRecordType = c.kind;
        p.SetLEAType(form->GParam);
        const bool now = p.isFieldEnabled(QStringLiteral("Kinder1"));
        EXPECT_EQ(now, c.enabled.value_or(before)) << c.kind;
        EXPECT_EQ(p.isFieldEnabled(QStringLiteral("RES_HIGH_GRADE1TO12_ENROLL")), now) << c.kind;
        // A total is worked out and not typed, so it stays closed even for kinds 1 and 11, which
        // open the page.
        EXPECT_FALSE(p.isFieldEnabled(QStringLiteral("ClassTotHigh"))) << c.kind;
        before = now;
    }
}

TEST_F(BlockGrantScreenTest, PageOneTabsDownTheElementaryColumnFirst)
{
    open(1);
    QStringList order;
    for (QWidget* w : page1().tabOrder())
        if (w->isEnabled())  // the totals never take the focus
            order << w->objectName();
    const auto at = [&](const char* name) { return order.indexOf(QLatin1String(name)); };
    // The page has 46 columns and 42 stops, as the closed totals drop out. The ASSERT comes first
    // because order.last() needs a list that is not empty.
    ASSERT_EQ(order.size(), 42);
    EXPECT_EQ(at("txtClassG7to81") + 1, at("txtKinder2"));  // A-8 -> A-11
    // The end of the elementary column leads to the top of the high school column; a row-by-row
    // order would jump between the two at each line.
    EXPECT_EQ(at("txtRES_ELEM_GRADE1TO12_ENROLL") + 1, at("txtG9to121"));
    EXPECT_EQ(order.last(), QStringLiteral("txtRES_HIGH_GRADE1TO12_ENROLL"));
}

// Follows an edit through its life: typed, the moves and Add New close; saved, they open again.
TEST_F(BlockGrantScreenTest, APageOneSaveWritesItsColumnsAndMovingWaits)
{
    open(1);
    type(QStringLiteral("G9to121"), QStringLiteral("1234.5"));
    EXPECT_FALSE(button("cmdMoveNext")->isEnabled());
    EXPECT_FALSE(button("cmdAddNew")->isEnabled());
    click("cmdRecalculate");
    EXPECT_EQ(stored(1, 1, "G9to121").toDouble(), 1234.5) << messages().toStdString();
    EXPECT_EQ(page1().value(QStringLiteral("G9to121")), 1234.5);
    // The Null stayed as it was, every other column came back unchanged.
    EXPECT_EQ(stored(1, 1, "ClassG7to82").toDouble(), -12.5);
    // The save cleared the change, and the position is 1 of 2, so there is a row to move to.
    EXPECT_TRUE(button("cmdMoveNext")->isEnabled());
    // The hours row greys page 1.
    click("cmdMoveNext");
    // Greying must work in both directions. The way back to the resident row has to open the page
    // again, which a rule that merely closes it would miss.
    EXPECT_FALSE(page1().isFieldEnabled(QStringLiteral("Kinder1")));
    click("cmdMovePrevious");
    EXPECT_TRUE(page1().isFieldEnabled(QStringLiteral("Kinder1")));
}

// The buttons are a function of the position: back needs a row before, forward a row after, and
// the commands on a row need a row at all.
TEST_F(BlockGrantScreenTest, TheNavigatorFollowsThePosition)
{
    struct Case {
        const char* name;
        int period;
        int moves;  // presses of Move Next after opening
        const char* position;
        bool back, forward, rowCommands;
    };
    // The three rows of P-2 give first, middle and last; the single Annual row gives the case
    // where both directions are closed at once.
    const Case cases[] = {
        {"one row", 3, 0, "1 of 1", false, false, true},
        {"first of three", 2, 0, "1 of 3", false, true, true},
        {"middle of three", 2, 1, "2 of 3", true, true, true},
        {"last of three", 2, 2, "3 of 3", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen is opened anew for each case, so the number of presses is counted from the
        // first row.
        open(c.period);
        for (int i = 0; i < c.moves; ++i)
            click("cmdMoveNext");
        EXPECT_EQ(position(), QLatin1String(c.position));
        for (const char* b : {"cmdMoveFirst", "cmdMovePrevious"})
            EXPECT_EQ(button(b)->isEnabled(), c.back) << b;
        for (const char* b : {"cmdMoveNext", "cmdMoveLast"})
            EXPECT_EQ(button(b)->isEnabled(), c.forward) << b;
        for (const char* b : {"cmdDelete", "cmdRecalculate", "cmdEditCheck", "cmdCancel"})
            EXPECT_EQ(button(b)->isEnabled(), c.rowCommands) << b;
    }
    // No row: only Add New.
    c().execute("DELETE FROM ATT_CS_BG_U WHERE PERIOD_ID = 3");
    open(3);
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    for (const char* b : {"cmdMoveFirst", "cmdMovePrevious", "cmdMoveNext", "cmdMoveLast", "cmdDelete", "cmdRecalculate",
                          "cmdCancel"})
        EXPECT_FALSE(button(b)->isEnabled()) << b;
    EXPECT_TRUE(button("cmdAddNew")->isEnabled());
}

// ---- pages 2 to 4 on the screen

TEST_F(BlockGrantScreenTest, TrackFiguresAreSavedWholeAndTheFirstKeystrokeAfterATrackIsAnEdit)
{
    // Before: the leading-number rule stored "1,234.50" as 1; a track's values written by the
    // host hid the next keystroke.
    addStatus(2, 3);
    open(3);
    // The figures typed below are due in the columns that begin with A, so the test must not go on
    // if another track is shown.
    ASSERT_EQ(track().SelectedTrack(), QStringLiteral("Track A"));
    // Days are given along with the figure, because Annual asks for days of operation.
    tvtest::retype(track().numberBox(QStringLiteral("NumberOfSchDayMT")), QStringLiteral("175"));
    tvtest::retype(track().numberBox(QStringLiteral("KADA")), QStringLiteral("1,234.50"));
    settle();
    EXPECT_TRUE(form->bDirty);
    click("cmdRecalculate");
    EXPECT_EQ(stored(3, 2, "AKADA").toDouble(), 1234.5) << messages().toStdString();
    EXPECT_EQ(stored(3, 2, "ANumberOfSchDayMT").toDouble(), 175.0);
    // Typing on Track A must leave the 180 days of Track C as they were.
    EXPECT_EQ(stored(3, 2, "CNumberOfSchDayMT").toDouble(), 180.0);

    pick(QStringLiteral("Track C"));
    ASSERT_EQ(track().value(QStringLiteral("NumberOfSchDayMT")), 180.0);
    // Filling the boxes from another track is the program's doing and must not count as an edit;
    // the keystroke below then has to be noticed as one.
    ASSERT_FALSE(form->bDirty);
    tv::MaskNumBox* days = track().numberBox(QStringLiteral("NumberOfSchDayMT"));
    days->setFocus();
    days->setCursorPosition(days->text().size());
    // One key event in the box, with the cursor at the end, so it takes the last digit off.
    // Setting a value in code would not show that the first keystroke is noticed.
    QTest::keyClick(days, Qt::Key_Backspace);
    settle();
    EXPECT_TRUE(form->bDirty);
    EXPECT_FALSE(button("cmdMoveFirst")->isEnabled() && button("cmdAddNew")->isEnabled());
}

// The page shows one track at a time, so switching with unsaved entries would lose them. The
// switch is refused, the list goes back to the track shown and the 9 stays.
TEST_F(BlockGrantScreenTest, ATrackSwitchWaitsForTheEntriesOnTheTrackShown)
{
    addStatus(2, 3);
    open(3);
    tvtest::retype(track().numberBox(QStringLiteral("KADA")), QStringLiteral("9"));
    settle();
    pick(QStringLiteral("Track C"));
    // The refusal is passed on in a global, which a switch that is carried out must set back to
    // false; the second half checks that.
    EXPECT_TRUE(gbTrackChangeRefused);
    EXPECT_EQ(track().SelectedTrack(), QStringLiteral("Track A"));
    EXPECT_EQ(track().value(QStringLiteral("KADA")), 9.0);

    // After Cancel the row is shown afresh: the switch loads track C.
    click("cmdCancel");
    pick(QStringLiteral("Track C"));
    EXPECT_FALSE(gbTrackChangeRefused);
    EXPECT_EQ(track().SelectedTrack(), QStringLiteral("Track C"));
    EXPECT_EQ(track().value(QStringLiteral("NumberOfSchDayMT")), 180.0);
    EXPECT_EQ(form->CurrentTrack, QStringLiteral("Track C"));
}

TEST_F(BlockGrantScreenTest, CancelAndSaveKeepTheTrackChosenWithItsStoredValues)
{
    // The fault: Cancel showed Track A with track A's values, and so did the page after a save on Track C.
    addStatus(2, 3);
    open(3);
    pick(QStringLiteral("Track C"));
    // 21.5 replaces the stored 18 on the page. Cancel must bring back 18 and still show Track C,
    // which the test picked after the opening.
    tvtest::retype(track().numberBox(QStringLiteral("KADA")), QStringLiteral("21.5"));
    settle();
    ASSERT_TRUE(form->bDirty);
    click("cmdCancel");
    EXPECT_FALSE(form->bDirty);
    EXPECT_TRUE(track().MultiTrack());
    EXPECT_EQ(track().SelectedTrack(), QStringLiteral("Track C"));
    EXPECT_EQ(form->CurrentTrack, QStringLiteral("Track C"));
    EXPECT_EQ(track().value(QStringLiteral("KADA")), 18.0);
    EXPECT_EQ(track().value(QStringLiteral("G9to12ClassADA")), 17.0);
    EXPECT_EQ(track().value(QStringLiteral("NumberOfSchDayMT")), 180.0);
    EXPECT_EQ(track().SBEAppWa(), 1);

    // The same figure again, this time saved: the page filled after the save must show Track C
    // with 21.5 and not go back to Track A.
    tvtest::retype(track().numberBox(QStringLiteral("KADA")), QStringLiteral("21.5"));
    settle();
    click("cmdRecalculate");
    ASSERT_EQ(stored(3, 2, "CKADA").toDouble(), 21.5) << messages().toStdString();
    EXPECT_EQ(track().SelectedTrack(), QStringLiteral("Track C"));
    EXPECT_EQ(form->CurrentTrack, QStringLiteral("Track C"));
    EXPECT_EQ(track().value(QStringLiteral("KADA")), 21.5);
    EXPECT_EQ(track().value(QStringLiteral("NumberOfSchDayMT")), 180.0);
}

TEST_F(BlockGrantScreenTest, AMultiTrackRowShownAfterADeleteShowsItsTrackAValues)
{
    // The page had no track chosen (it showed the resident row): track A's stored values, never
    // a page of zeros that a save would write into every track.
    addStatus(2, 3);
    // The single-track days are set to 0 and the figures of A and C differ, 4 against 18 and 170
    // against 180, so the page shows plainly which track it was filled from.
    c().execute("UPDATE ATT_CS_BG_U SET NumberOfSchDayST = 0, ANumberOfSchDayMT = 170, AKADA = 4, "
                "CNumberOfSchDayMT = 180, CKADA = 18 WHERE PERIOD_ID = 2 AND TYPE = 2 AND SCHOOL_ID = 5730011");
    open(2);
    ASSERT_EQ(gRecordType, 1);
    // The resident row is first; once it is deleted, the hours row is shown without the user
    // having moved to it or chosen a track.
    prompts->queue(tv::PromptButton::Yes);
    click("cmdDelete");
    ASSERT_EQ(gRecordType, 2);
    EXPECT_TRUE(track().MultiTrack());
    EXPECT_EQ(track().SelectedTrack(), QStringLiteral("Track A"));
    EXPECT_EQ(form->CurrentTrack, QStringLiteral("Track A"));
    EXPECT_EQ(track().value(QStringLiteral("KADA")), 4.0);
    EXPECT_EQ(track().value(QStringLiteral("NumberOfSchDayMT")), 170.0);
}

// Before: the first row a delete left, an hours row that ceased operation with no days stored,
// showed neither track mode; its days are asked for under multi track.
TEST_F(BlockGrantScreenTest, ACeasedHoursRowWithoutDaysShownAfterADeleteIsOnMultiTrack)
{
    addStatus(2, 3);
    QStringList set{QStringLiteral("OptionDay = 1"), QStringLiteral("NumberOfSchDayST = 0")};
    // Puts each per-track column at 0, so no stored figure can point to a mode and only the ceased
    // answer is left to decide.
    for (const QString& column : bg::trackColumns())
        set << column + QStringLiteral(" = 0");
    c().execute(QStringLiteral("UPDATE ATT_CS_BG_U SET ") + set.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE PERIOD_ID = 2 AND TYPE = 2 AND SCHOOL_ID = 5730011"));
    open(2);
    ASSERT_EQ(gRecordType, 1);
    prompts->queue(tv::PromptButton::Yes);
    click("cmdDelete");
    ASSERT_EQ(gRecordType, 2) << messages().toStdString();
    EXPECT_TRUE(hours().OptionDayYes());
    EXPECT_TRUE(track().MultiTrack());
    EXPECT_FALSE(track().SingleTrack());
    // Multi track without a track: the user still has to pick one, so the list stands on its empty
    // entry.
    EXPECT_EQ(track().SelectedTrack(), QString());
    // The mode was chosen by the screen and not by the user, so the row must not count as changed.
    EXPECT_FALSE(form->bDirty);
}

TEST_F(BlockGrantScreenTest, ThePagesFollowTheKindOfTheRowShown)
{
    open(2);
    ASSERT_EQ(gRecordType, 1);
    // page() counts from 0, so 1 is the second tab. The tab strip's ShowPage counts from 1 and
    // reaches the same page with 2.
    ctlAttCsBgU4& nps = *static_cast<ctlAttCsBgU4*>(form->page(1));
    EXPECT_TRUE(nps.field(QStringLiteral("ClassB10High"))->isEnabled());
    EXPECT_FALSE(hours().field(QStringLiteral("ELEM_SUMMERSCHL_GRADEK12_CORE"))->isEnabled());
    EXPECT_FALSE(hours().Opt1->isEnabled());
    // The first-year question does not apply to a resident row; page 2 is closed and shows No.
    EXPECT_TRUE(hours().OptionNo());
    showKind(2);
    EXPECT_FALSE(nps.field(QStringLiteral("ClassB10High"))->isEnabled());
    // Now the other way round: the ADA pages are closed and the hours and track pages open, and
    // the start date of the row has set the answer to Yes.
    EXPECT_TRUE(hours().field(QStringLiteral("ELEM_SUMMERSCHL_GRADEK12_CORE"))->isEnabled());
    EXPECT_TRUE(hours().OptionYes());
    EXPECT_TRUE(hours().dateBox()->isEnabled());
    EXPECT_TRUE(hours().OpDayYes->isEnabled());
    EXPECT_TRUE(track().choice()->Option1->isEnabled());
    EXPECT_FALSE(form->bDirty);
}

// The notice about reporting days is tied to how the row came to the screen, not to the answer
// alone, so the same Yes is given on an opened, a moved-to and an added row.
TEST_F(BlockGrantScreenTest, TheDaysOfOperationNoticeComesWithTheOpenedOrAddedRowOnly)
{
    const QString notice = QStringLiteral("If you select Yes, days of operation must be reported.");
    // The row the opening shows.
    open(1);
    hours().setOptionDayYes(true);
    EXPECT_TRUE(told(notice));
    // A row moved to: no notice.
    prompts->asked.clear();
    // The Yes above counts as an edit, and an edit locks the moves. Taking the mark away lets the
    // test go on to the hours row.
    form->setChanged(false);
    showKind(2);
    // No and then Yes, so that the answer really changes to Yes whatever the row had stored.
    hours().setOptionDayNo(true);
    hours().setOptionDayYes(true);
    EXPECT_FALSE(told(notice)) << messages().toStdString();
    // A row added: the notice again; Cancel ends new-row mode.
    click("cmdCancel");
    chooseKind(kNonResident);
    click("cmdAddNew");
    ASSERT_TRUE(form->bNewRecord);
    // Forgets what was told on the way here, so the notice found next must come from the answer on
    // the added row.
    prompts->asked.clear();
    hours().setOptionDayYes(true);
    EXPECT_TRUE(told(notice));
    click("cmdCancel");
    EXPECT_FALSE(form->bNewRecord);
}

TEST_F(BlockGrantScreenTest, AnHoursRowAnsweredWithTheMouseAndTypedIsSavedAndReopensAsTyped)
{
    // Without a start date the row answers No to the first-year question and keeps the date box
    // closed, which is the state the click on Yes has to change.
    c().execute("UPDATE ATT_CS_BG_U SET Dater = NULL WHERE PERIOD_ID = 1 AND TYPE = 2");
    open(1);
    showKind(2);
    // The page must be in front before the mouse is used on it.
    form->tabStrip()->ShowPage(3);
    settle();
    ctlATT_CS_BG_U_2& p = hours();
    ASSERT_EQ(track().value(QStringLiteral("NumberOfSchDayST")), 175.0);
    ASSERT_TRUE(p.OptionNo());
    ASSERT_FALSE(p.dateBox()->isEnabled());
    auto clickOption = [](QRadioButton* b) {
        // The click goes near the left edge, onto the button's mark. The middle of a wide radio
        // button may lie beyond its text, where Qt does not take a click as a choice.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
        settle();
    };
    clickOption(p.Opt1);
    EXPECT_TRUE(form->bDirty);
    ASSERT_TRUE(p.dateBox()->isEnabled());
    p.dateBox()->setFocus();
    p.dateBox()->setCursorPosition(0);
    QTest::keyClicks(p.dateBox(), QStringLiteral("9/2/2003"));
    // A click on the No already chosen changes nothing: the days stay.
    ASSERT_TRUE(p.OptionDayNo());
    // Answering No empties page 3, but here No is chosen already, so nothing may happen. The 175
    // days are checked right after and once more in the table.
    clickOption(p.OpDayNo);
    EXPECT_TRUE(p.OptionDayNo());
    ASSERT_EQ(track().value(QStringLiteral("NumberOfSchDayST")), 175.0);
    tvtest::retype(p.numberBox(QStringLiteral("ELEM_SUMMERSCHL_GRADEK12_CORE")), QStringLiteral("-12"));
    tvtest::retype(p.numberBox(QStringLiteral("ELEM_SUMMERSCHL_RET_2TO6")), QStringLiteral("30"));
    tvtest::retype(p.numberBox(QStringLiteral("HIGH_SUMMERSCHL_GRADE7TO12")), QStringLiteral("1,500"));
    settle();
    click("cmdRecalculate");
    EXPECT_FALSE(form->bDirty) << messages().toStdString();
    EXPECT_EQ(stored(1, 2, "ELEM_SUMMERSCHL_GRADEK12_CORE").toDouble(), -12.0);
    EXPECT_EQ(stored(1, 2, "HIGH_SUMMERSCHL_GRADE7TO12").toDouble(), 1500.0);
    // -12 and 30 make 18. The 1,500 hours were typed in a high school line and stay out of the
    // elementary total.
    EXPECT_EQ(stored(1, 2, "ELEM_SUPPL_INS_HR_TOT").toDouble(), 18.0);
    EXPECT_EQ(stored(1, 2, "OptionDay").toInt(), 0);
    EXPECT_EQ(stored(1, 2, "NumberOfSchDayST").toDouble(), 175.0);

    open(1);
    showKind(2);
    EXPECT_TRUE(hours().OptionYes());
    // Places of the mask left unfilled read as underscores, so they are taken out first. The
    // format M/d/yyyy accepts both 9/2/2003 and 09/02/2003, so the test does not depend on leading
    // zeros.
    EXPECT_EQ(QDate::fromString(hours().Dater().remove(QLatin1Char('_')), QStringLiteral("M/d/yyyy")), QDate(2003, 9, 2))
        << hours().Dater().toStdString();
    EXPECT_TRUE(hours().OptionDayNo());
    EXPECT_EQ(hours().fieldText(QStringLiteral("ELEM_SUMMERSCHL_GRADEK12_CORE")), QStringLiteral("(12)"));
    EXPECT_EQ(hours().fieldText(QStringLiteral("HIGH_SUMMERSCHL_GRADE7TO12")), QStringLiteral("1,500"));
    EXPECT_EQ(hours().fieldText(QStringLiteral("ELEM_SUPPL_INS_HR_TOT")), QStringLiteral("18"));
    EXPECT_TRUE(track().SingleTrack());
    EXPECT_EQ(track().value(QStringLiteral("NumberOfSchDayST")), 175.0);
}

// Takes a row of kind 11 through its whole life: added, typed on two pages, saved in one go,
// edited, cancelled and deleted.
TEST_F(BlockGrantScreenTest, ANonResidentRowTypedOnPagesOneAndFourIsSavedAndDeleted)
{
    open(1);
    chooseKind(kNonResident);
    click("cmdAddNew");
    ASSERT_EQ(gRecordType, 11);
    auto& nps = *static_cast<ctlAttCsBgU4*>(form->page(1));
    type(QStringLiteral("Kinder1"), QStringLiteral("6"));
    form->tabStrip()->ShowPage(2);
    settle();
    ASSERT_TRUE(nps.field(QStringLiteral("RES_ELEM_SP_ED_KINDER"))->isEnabled());
    tvtest::retype(nps.numberBox(QStringLiteral("RES_ELEM_SP_ED_KINDER")), QStringLiteral("1.5"));
    // Brackets are accepted on input as they are used on display, so "(2.25)" must be stored as
    // -2.25.
    tvtest::retype(nps.numberBox(QStringLiteral("ClassB10High")), QStringLiteral("(2.25)"));
    settle();
    click("cmdRecalculate");
    EXPECT_EQ(stored(1, 11, "Kinder1").toDouble(), 6.0) << messages().toStdString();
    EXPECT_EQ(stored(1, 11, "RES_ELEM_SP_ED_KINDER").toDouble(), 1.5);
    EXPECT_EQ(stored(1, 11, "ClassB10High").toDouble(), -2.25);
    EXPECT_EQ(stored(1, 11, "FORM_NO").toInt(), 45);
    EXPECT_EQ(nps.findChild<QWidget*>(QStringLiteral("unused1"))->property("text").toString(), QStringLiteral("0.00"));

    // An edit on page 4 locks the moves like one on the other pages.
    ASSERT_TRUE(button("cmdMoveFirst")->isEnabled());
    tvtest::retype(nps.numberBox(QStringLiteral("ClassB2Elem")), QStringLiteral("3"));
    settle();
    EXPECT_TRUE(form->bDirty);
    EXPECT_FALSE(button("cmdMoveFirst")->isEnabled());
    EXPECT_FALSE(button("cmdAddNew")->isEnabled());
    // The row is stored by now, so this Cancel drops the edit and stays on the row; before a first
    // save it would end new-row mode.
    click("cmdCancel");
    ASSERT_EQ(gRecordType, 11);

    prompts->queue(tv::PromptButton::Yes);
    click("cmdDelete");
    // The row is gone, so the lookup gives an empty value. The resident row's 1.25 is read last to
    // show that the delete took the right row.
    EXPECT_EQ(stored(1, 11, "Kinder1"), QVariant()) << messages().toStdString();
    EXPECT_EQ(rowCount(1), 2);
    EXPECT_EQ(stored(1, 1, "Kinder1").toDouble(), 1.25);
}

TEST_F(BlockGrantScreenTest, AnAnnualRowWithoutAModeGetsMultiTrackAndTrackCByTheMouse)
{
    addStatus(2, 3);
    // The row's own answer is No (Annual asks for days all the same): a ceased row without days
    // opens on multi track.
    c().execute("UPDATE ATT_CS_BG_U SET CNumberOfSchDayMT = 0, NumberOfSchDayST = 0, OptionDay = 0 WHERE PERIOD_ID = 3");
    open(3);
    form->tabStrip()->ShowPage(4);
    settle();
    tv::TrackChoice& t = *track().choice();
    // With no days stored and the row's own answer No, nothing points to a mode, so both are off;
    // the mode is still open to choose.
    ASSERT_FALSE(track().SingleTrack());
    ASSERT_FALSE(track().MultiTrack());
    ASSERT_TRUE(t.Option2->isEnabled());
    // The list of tracks opens with multi track, so the mode has to be clicked before a track can
    // be picked.
    EXPECT_FALSE(t.cboTrack->isEnabled());
    QTest::mouseClick(t.Option2, Qt::LeftButton, {}, QPoint(4, t.Option2->height() / 2));
    settle();
    ASSERT_TRUE(track().MultiTrack());
    // A mode that takes no figure off the page is no edit.
    EXPECT_FALSE(form->bDirty);
    ASSERT_TRUE(t.cboTrack->isEnabled());
    // No track was shown yet, so the first pick is carried out.
    pick(QStringLiteral("Track C"));
    EXPECT_FALSE(gbTrackChangeRefused);
    EXPECT_EQ(track().SelectedTrack(), QStringLiteral("Track C"));
    EXPECT_TRUE(track().field(QStringLiteral("KADA"))->isEnabled());
    tvtest::retype(track().numberBox(QStringLiteral("NumberOfSchDayMT")), QStringLiteral("150"));
    tvtest::retype(track().numberBox(QStringLiteral("KADA")), QStringLiteral("7.5"));
    settle();
    click("cmdRecalculate");
    EXPECT_EQ(stored(3, 2, "CNumberOfSchDayMT").toDouble(), 150.0) << messages().toStdString();
    EXPECT_EQ(stored(3, 2, "CKADA").toDouble(), 7.5);
    EXPECT_EQ(stored(3, 2, "NumberOfSchDayST").toDouble(), 0.0);
    EXPECT_TRUE(track().MultiTrack());
    click("cmdEditCheck");
    EXPECT_FALSE(told(QStringLiteral("Cannot process edit check(s) now."))) << messages().toStdString();
    EXPECT_FALSE(told(QStringLiteral("Please select a track"))) << messages().toStdString();
}

// The choice of kinds goes by the district type and not by the rows that exist: P-1 already has
// its resident and hours rows, and both kinds are still offered.
TEST_F(BlockGrantScreenTest, AddNewOffersTheKindsOfTheDistrictType)
{
    const struct {
        const char* districtType;
        QStringList kinds;
    } cases[] = {
        {"UNIFIED", {"Elementary and High School - NPS/LCI ADA - Resident", kNonResident, kHoursKind}},
        {"HIGH", {"Elementary and High School - NPS/LCI ADA", kHoursKind}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.districtType);
        open(1, QLatin1String(c.districtType));
        QStringList offered;
        // The list is filled by reference while the click below runs, so it must outlive that
        // click. The dialog's empty entry is left out of the comparison.
        prompts->queueDialog([&offered](QDialog& d) {
            auto& dialog = static_cast<frmNewRec&>(d);
            for (int i = 0; i < dialog.Combo1->count(); ++i)
                if (!dialog.Combo1->itemText(i).isEmpty())
                    offered << dialog.Combo1->itemText(i);
            QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
            return dialog.result();
        });
        click("cmdAddNew");
        EXPECT_EQ(offered, c.kinds);
    }
}

// The page 2 and page 3 side of a refused write: both pages must keep their typed figures and
// choices, not just the page in front.
TEST_F(BlockGrantScreenTest, ARefusedWriteOfTheHoursRowKeepsPagesTwoAndThreeAsTyped)
{
    addStatus(2, 3);
    c().execute("CREATE TRIGGER no_change BEFORE UPDATE ON ATT_CS_BG_U BEGIN SELECT RAISE(ABORT, 'rows are locked'); END");
    open(2);
    showKind(2);
    tvtest::retype(hours().numberBox(QStringLiteral("HIGH_SUMMERSCHL_GRADEK12_CORE")), QStringLiteral("45"));
    tvtest::retype(track().numberBox(QStringLiteral("NumberOfSchDayST")), QStringLiteral("170"));
    settle();
    click("cmdRecalculate");
    EXPECT_TRUE(told(QStringLiteral("rows are locked"))) << messages().toStdString();
    // The typed 45 and 170 must not have reached the table, where 0 and 180 still stand; the two
    // lines on the page values further down expect 45 and 170.
    EXPECT_EQ(stored(2, 2, "HIGH_SUMMERSCHL_GRADEK12_CORE").toDouble(), 0.0);
    EXPECT_EQ(stored(2, 2, "NumberOfSchDayST").toDouble(), 180.0);
    EXPECT_EQ(status(2, 45, "CERTIFICATE_NUMBER").toInt(), 7);
    EXPECT_EQ(hours().value(QStringLiteral("HIGH_SUMMERSCHL_GRADEK12_CORE")), 45.0);
    EXPECT_EQ(track().value(QStringLiteral("NumberOfSchDayST")), 170.0);
    EXPECT_TRUE(track().SingleTrack());
    EXPECT_TRUE(hours().OptionDayYes());
    EXPECT_TRUE(form->bDirty);
}

TEST_F(BlockGrantScreenTest, AnAnnualSaveOnTrackBWritesOnlyTrackB)
{
    addStatus(2, 3);
    // Track A gets known figures, so a save on Track B that emptied or copied them would show.
    c().execute("UPDATE ATT_CS_BG_U SET AKADA = 4, AG9to12ADA = 2.5 WHERE PERIOD_ID = 3");
    // One text of the figures on A, C, D and E, taken before and after. D and E may be NULL, which
    // IFNULL turns into 'n', so a NULL that became 0 would change the text too.
    const QString others = QStringLiteral(
        "SELECT AKADA || '/' || AG9to12ADA || '/' || CNumberOfSchDayMT || '/' || CKADA || '/' || IFNULL(DKADA, 'n') || "
        "'/' || IFNULL(EKADA, 'n') FROM ATT_CS_BG_U WHERE PERIOD_ID = 3 AND TYPE = 2");
    const QString before = c().scalar(others).toString();
    // If one of the unguarded columns were NULL, the whole text would be NULL and the comparison
    // at the end would say nothing; starting with the 4 of AKADA shows that there is a real text.
    ASSERT_TRUE(before.startsWith(QLatin1String("4"))) << before.toStdString();
    open(3);
    pick(QStringLiteral("Track B"));
    ASSERT_EQ(track().SelectedTrack(), QStringLiteral("Track B"));
    tvtest::retype(track().numberBox(QStringLiteral("NumberOfSchDayMT")), QStringLiteral("160"));
    tvtest::retype(track().numberBox(QStringLiteral("G9to12ClassADA")), QStringLiteral("8.75"));
    settle();
    click("cmdRecalculate");
    EXPECT_EQ(stored(3, 2, "BNumberOfSchDayMT").toDouble(), 160.0) << messages().toStdString();
    EXPECT_EQ(stored(3, 2, "BG9to12ClassADA").toDouble(), 8.75);
    // The box was left untouched on Track B, and its 0 is stored with the two figures typed.
    EXPECT_EQ(stored(3, 2, "BKADA").toDouble(), 0.0);
    EXPECT_EQ(c().scalar(others).toString(), before);
}

TEST_F(BlockGrantScreenTest, ANewHoursRowAfterAMultiTrackRowShowsNoTrack)
{
    addStatus(3, 1);
    open(3);
    // The old row has to leave a track on the page first; otherwise an empty list after Add New
    // would prove nothing.
    ASSERT_EQ(track().SelectedTrack(), QStringLiteral("Track A"));
    prompts->queue(tv::PromptButton::Yes);
    click("cmdDelete");
    ASSERT_EQ(rowCount(3), 0);
    chooseKind(kHoursKind);
    click("cmdAddNew");
    ASSERT_EQ(gRecordType, 2);
    EXPECT_EQ(track().SelectedTrack(), QString());
    EXPECT_FALSE(track().SingleTrack());
    EXPECT_FALSE(track().MultiTrack());
    EXPECT_TRUE(track().choice()->Option1->isEnabled());
    // The mode can be chosen, but the figures and the list of tracks stay closed until it is.
    EXPECT_FALSE(track().field(QStringLiteral("KADA"))->isEnabled());
    EXPECT_FALSE(track().choice()->cboTrack->isEnabled());
}

// A new hours row asks the first-year question: neither answer is chosen and the date box is open,
// so a save without an answer is refused and nothing is stored until the user answers.
TEST_F(BlockGrantScreenTest, ANewHoursRowAsksTheFirstYearQuestionBeforeItIsSaved)
{
    // An hours row exists already in P-1 and a second one of its kind would be refused, so it is
    // taken out first.
    c().execute("DELETE FROM ATT_CS_BG_U WHERE PERIOD_ID = 1 AND TYPE = 2");
    open(1);
    const int rows = rowCount(1);
    chooseKind(kHoursKind);
    click("cmdAddNew");
    ASSERT_EQ(gRecordType, 2);
    ctlATT_CS_BG_U_2& p = hours();
    EXPECT_TRUE(p.isVisible());
    EXPECT_FALSE(p.OptionYes());
    EXPECT_FALSE(p.OptionNo());
    EXPECT_TRUE(p.Opt1->isEnabled());
    EXPECT_TRUE(p.dateBox()->isEnabled());

    click("cmdRecalculate");
    EXPECT_TRUE(told(QStringLiteral("Please respond to the question  Is this Charter School in its First Year of "
                                    "Operation?")))
        << messages().toStdString();
    EXPECT_EQ(rowCount(1), rows);
    // The refused save must not end new-row mode, or the row being added would be lost before the
    // question is answered.
    EXPECT_TRUE(form->bNewRecord);
    EXPECT_FALSE(p.OptionYes());
    EXPECT_FALSE(p.OptionNo());

    // Answered No with the mouse, the row is saved without a start date.
    QTest::mouseClick(p.Opt2, Qt::LeftButton, {}, QPoint(4, p.Opt2->height() / 2));
    settle();
    EXPECT_TRUE(p.OptionNo());
    EXPECT_FALSE(p.dateBox()->isEnabled());
    // Forgets the first refusal, so the check after the second save is about that save alone.
    prompts->asked.clear();
    click("cmdRecalculate");
    EXPECT_EQ(rowCount(1), rows + 1) << messages().toStdString();
    EXPECT_FALSE(told(QStringLiteral("Please respond to the question")));
    EXPECT_TRUE(stored(1, 2, "Dater").toString().trimmed().isEmpty());
}

// The sample's Harlow charters open their own rows: Quarry Bend's P-1 resident and single-track hours rows
// (first year with its start date, ceased, a negative hours line), Brindlemark's Annual hours row of a
// multi-track school on tracks A and C with the waiver.
TEST_F(BlockGrantScreenTest, TheHarlowChartersOpenTheirSampleRows)
{
    // Opens the screen for another county, district and school than the fixture's open() does,
    // with the same steps: globals first, then a fresh form.
    const auto openHarlow = [this](int period, int district, int school, const char* districtName,
                                   const char* schoolName, const char* districtType) -> frmATT_CS_BG_U& {
        // The old screen goes before the globals change, so it cannot react to the settings of the
        // next school.
        form.reset();
        gPeriodSetting = QString::number(period);
        EXPECT_TRUE(ComponentStatus(2003, period));
        clsGlobalParam g = context(period, QLatin1String(districtType));
        g.CountyID = 58;
        g.CountyName = QStringLiteral("Harlow");
        g.DistrictID = district;
        g.SchoolId = school;
        g.DistrictName = QLatin1String(districtName);
        g.SchoolName = QLatin1String(schoolName);
        // The screen gets the settings twice, as this global and as its constructor's argument;
        // both must name the same school.
        gGlobalParam = g;
        prompts->asked.clear();
        form = std::make_unique<frmATT_CS_BG_U>(g);
        form->show();
        form->activateWindow();
        settle();
        return *form;
    };

    openHarlow(1, 73010, 5800019, "Quarry Bend Unified", "Quarry Bend Charter", "UNIFIED");
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    EXPECT_EQ(gRecordType, 1);
    EXPECT_EQ(page1().value(QStringLiteral("Kinder1")), 2.5);
    EXPECT_EQ(page1().value(QStringLiteral("RES_ELEM_ADA_TOT")), 15.75);
    showKind(2);
    EXPECT_EQ(position(), QStringLiteral("2 of 2"));
    EXPECT_TRUE(hours().OptionYes());
    EXPECT_EQ(hours().Dater(), QStringLiteral("08/18/2003"));
    EXPECT_TRUE(hours().OptionDayYes());
    EXPECT_TRUE(gbOptionDayYes);
    // A negative hours line is shown as it is stored, beside a total of 345 that stays positive.
    EXPECT_EQ(hours().value(QStringLiteral("ELEM_SUMMERSCHL_RET_2TO6")), -15.0);
    EXPECT_EQ(hours().value(QStringLiteral("ELEM_SUPPL_INS_HR_TOT")), 345.0);
    EXPECT_TRUE(track().SingleTrack());
    EXPECT_EQ(track().value(QStringLiteral("NumberOfSchDayST")), 180.0);
    EXPECT_EQ(track().SBEAppWa(), 0);
    // The messages were cleared just before the opening, so an empty text means that opening and
    // moving told the user nothing.
    EXPECT_TRUE(messages().isEmpty()) << messages().toStdString();

    openHarlow(3, 58110, 5800027, "Brindlemark Elementary", "Brindlemark Charter Academy", "ELEMENTARY");
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_EQ(gRecordType, 2);
    EXPECT_TRUE(gbOptionDayYes);
    EXPECT_TRUE(track().MultiTrack());
    EXPECT_FALSE(track().SingleTrack());
    EXPECT_EQ(track().SBEAppWa(), 1);
    EXPECT_EQ(track().SelectedTrack(), QStringLiteral("Track A"));
    EXPECT_EQ(track().value(QStringLiteral("NumberOfSchDayMT")), 163.0);
    EXPECT_EQ(track().value(QStringLiteral("KADA")), 3.0);
    pick(QStringLiteral("Track C"));
    // 163 days and 3 on Track A against 165 and 2.25 on Track C, so the pick is seen to load the
    // other track's figures.
    EXPECT_EQ(track().value(QStringLiteral("NumberOfSchDayMT")), 165.0);
    EXPECT_EQ(track().value(QStringLiteral("KADA")), 2.25);
    EXPECT_EQ(track().value(QStringLiteral("G1to3ADA")), 5.75);
}

// Before: Cancel of a new hours row on a screen with no stored row left the days page's waiver
// ticked and a figure its box refused standing there, where an opening shows neither.
TEST_F(BlockGrantScreenTest, CancelOfANewHoursRowLeavesTheDaysPageAsAnOpeningShowsIt)
{
    c().execute("DELETE FROM ATT_CS_BG_U WHERE PERIOD_ID = 1");
    // Describes page 3 as one text: each number box with its name, its figure and its refusal,
    // then the waiver and the track. Two states compare as strings, and a difference can be read
    // in the failure message.
    const auto daysPage = [this] {
        QStringList shown;
        for (tv::MaskNumBox* box : track().findChildren<tv::MaskNumBox*>())
            shown << box->objectName() + QLatin1Char('=') + box->text() + QLatin1Char('/') + box->refusal();
        shown << QStringLiteral("waiver %1, list \"%2\"").arg(track().SBEAppWa()).arg(track().SelectedTrack());
        return shown.join(QStringLiteral("; ")).toStdString();
    };
    open(1);
    const std::string opened = daysPage();
    chooseKind(kHoursKind);
    click("cmdAddNew");
    ASSERT_EQ(gRecordType, 2) << messages().toStdString();
    // indexOf counts from 0 and ShowPage from 1, hence the + 1. Asking for the page's place keeps
    // the test independent of the order of the tabs.
    form->tabStrip()->ShowPage(form->pages().indexOf(&hours()) + 1);
    settle();
    // The path a user takes: Yes to the question, multi track, a track, and then the waiver, which
    // is checked to be open before it is clicked.
    QTest::mouseClick(hours().OpDayYes, Qt::LeftButton, {}, QPoint(6, hours().OpDayYes->height() / 2));
    settle();
    form->tabStrip()->ShowPage(form->pages().indexOf(&track()) + 1);
    settle();
    QTest::mouseClick(track().choice()->Option2, Qt::LeftButton, {}, QPoint(6, track().choice()->Option2->height() / 2));
    settle();
    pick(QStringLiteral("Track A"));
    QCheckBox* waiver = track().choice()->CHECKSBEAppWa;
    ASSERT_TRUE(waiver->isEnabled());
    QTest::mouseClick(waiver, Qt::LeftButton, {}, QPoint(6, waiver->height() / 2));
    settle();
    ASSERT_EQ(track().SBEAppWa(), 1);
    tv::MaskNumBox* figure = track().numberBox(QStringLiteral("G7to8ClassADA"));
    ASSERT_TRUE(figure->isEnabled());
    // Eighteen digits are more than the box takes. It keeps a refusal, a state of its own beside
    // the figure, and Cancel must clear that too.
    tvtest::retype(figure, QStringLiteral("123456789012345678"));
    settle();
    ASSERT_FALSE(figure->refusal().isEmpty());
    click("cmdCancel");
    ASSERT_EQ(form->rows().recordCount(), 0);
    // The text must equal the one taken on opening, and the fresh opening below must give it
    // again, so Cancel and an opening cannot drift apart.
    EXPECT_EQ(daysPage(), opened);
    open(1);
    EXPECT_EQ(daysPage(), opened);
}

// Before: the opening showed neither mode for a first row, an hours row that ceased operation
// with no days stored, which a delete shows on multi track; Cancel and a fresh opening agree.
TEST_F(BlockGrantScreenTest, ACeasedHoursRowWithoutDaysOpensOnMultiTrack)
{
    for (const int period : {1, 3}) {
        SCOPED_TRACE(period);
        // Leaves the hours row alone in its period, so it is the first row and the one the opening
        // shows.
        c().execute("DELETE FROM ATT_CS_BG_U WHERE PERIOD_ID = ? AND TYPE <> 2", {period});
        QStringList set{QStringLiteral("OptionDay = 1"), QStringLiteral("NumberOfSchDayST = 0")};
        for (const QString& column : bg::trackColumns())
            set << column + QStringLiteral(" = 0");
        c().execute(QStringLiteral("UPDATE ATT_CS_BG_U SET ") + set.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE PERIOD_ID = ? AND TYPE = 2"),
                    {period});
        open(period);
        ASSERT_EQ(gRecordType, 2);
        // Bools go into the text as 1 and 0, so the whole state of the answer, the modes and the
        // list is compared at once.
        const auto shown = [this] {
            return QStringLiteral("yes %1, single %2, multi %3, list \"%4\", list open %5")
                .arg(hours().OptionDayYes())
                .arg(track().SingleTrack())
                .arg(track().MultiTrack())
                .arg(track().SelectedTrack())
                .arg(track().choice()->cboTrack->isEnabled())
                .toStdString();
        };
        EXPECT_EQ(shown(), "yes 1, single 0, multi 1, list \"\", list open 1");
        EXPECT_FALSE(form->bDirty);
        const std::string opened = shown();
        type(QStringLiteral("Kinder1"), QStringLiteral("3"));
        click("cmdCancel");
        // Cancel shows the row afresh and must come to the same mode as the opening did.
        EXPECT_EQ(shown(), opened);
    }
}
