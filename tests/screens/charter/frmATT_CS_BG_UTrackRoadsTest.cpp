// Form 45's track roads: its own on the Annual hours row, and the roads every days-of-operation
// host shares on its P-1 hours row.
#include "BlockGrantScreenSupport.h"
#include "TrackRoadTable.h"

using namespace bgtest;

namespace {

// Form 45's track roads on its Annual hours row (track C stored, B added here), through the real
// page and host, each read back from the stored row, then typed over and cancelled.
class BlockGrantTrackRoads : public BlockGrantScreenTest {
public:
    // The row is updated before the form opens, so the form loads B's 160 days and 2.5 along with
    // the track C figures. Track A is left without figures, which is why the tests expect it to
    // show 0 and 0.
    void SetUp() override
    {
        addStatus(2, 3);
        c().execute("UPDATE ATT_CS_BG_U SET BNumberOfSchDayMT = 160, BKADA = 2.5 WHERE PERIOD_ID = 3 AND TYPE = 2 AND "
                    "SCHOOL_ID = 5730011");
        open(3);
        ASSERT_EQ(gRecordType, 2);
    }
    // ShowPage counts from 1 while indexOf counts from 0, hence the + 1. The click lands 4 pixels
    // from the left edge at mid height, not in the button's centre. A failed ASSERT here leaves
    // only this helper; the calling test runs on.
    void userClick(QAbstractButton* button)
    {
        form->tabStrip()->ShowPage(form->pages().indexOf(&track()) + 1);
        settle();
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        settle();
    }
    void typeTrack(const QString& column, const QString& text)
    {
        form->tabStrip()->ShowPage(form->pages().indexOf(&track()) + 1);
        settle();
        tvtest::retype(track().numberBox(column), text);
        settle();
    }
    // Reads whichever column it is given, not only track B's: callers pass the full name, such as
    // CKADA or NumberOfSchDayST.
    double storedB(const char* column) { return stored(3, 2, QLatin1String(column)).toDouble(); }
    // The days are compared with the multi-track or the single-track box according to multi. In
    // single-track mode KADA must be 0 whatever kada is passed, and the single-track box is
    // enabled only in that mode.
    void shows(bool multi, const char* shown, double days, double kada)
    {
        EXPECT_EQ(track().MultiTrack(), multi);
        EXPECT_EQ(track().SingleTrack(), !multi);
        EXPECT_EQ(track().SelectedTrack(), QLatin1String(shown));
        EXPECT_EQ(track().value(multi ? QStringLiteral("NumberOfSchDayMT") : QStringLiteral("NumberOfSchDayST")), days);
        EXPECT_EQ(track().value(QStringLiteral("KADA")), multi ? kada : 0.0);
        EXPECT_EQ(track().isFieldEnabled(QStringLiteral("NumberOfSchDayST")), !multi);
    }
    // Pass the figures as last stored, since Cancel has to bring them back. None of them may be
    // 77, or the typed value could not be told from the restored one.
    void typedAndCancelled(bool multi, const char* shown, double days, double kada)
    {
        SCOPED_TRACE("Cancel");
        typeTrack(multi ? QStringLiteral("NumberOfSchDayMT") : QStringLiteral("NumberOfSchDayST"), QStringLiteral("77"));
        click("cmdCancel");
        shows(multi, shown, days, kada);
        EXPECT_FALSE(form->bDirty);
    }
    tv::TrackChoice& choice() { return *track().choice(); }
};

TEST_F(BlockGrantTrackRoads, SingleThenMultiThenAPickShowsAndStoresThatTrack)
{
    // Going to single track and back without saving must not lose the stored tracks: the pick
    // still finds C's 180 and 18.
    userClick(choice().Option1);
    userClick(choice().Option2);
    pick(QStringLiteral("Track C"));
    shows(true, "Track C", 180, 18);
    typeTrack(QStringLiteral("KADA"), QStringLiteral("19"));
    click("cmdRecalculate");
    // Recalculate also saves, and a clean form is the sign that it did. The test stops here
    // otherwise, because the stored values below would be the old ones.
    ASSERT_FALSE(form->bDirty) << messages().toStdString();
    EXPECT_EQ(storedB("CKADA"), 19);
    EXPECT_EQ(storedB("CNumberOfSchDayMT"), 180);
    EXPECT_EQ(storedB("BKADA"), 2.5);
    typedAndCancelled(true, "Track C", 180, 19);
}

TEST_F(BlockGrantTrackRoads, CancelAfterSingleTrackShowsTheStoredTracks)
{
    pick(QStringLiteral("Track C"));
    userClick(choice().Option1);
    typeTrack(QStringLiteral("NumberOfSchDayST"), QStringLiteral("170"));
    click("cmdCancel");
    // Cancel returns to Track A, not to the Track C picked before the edit. Picking B then shows
    // 160 and 2.5, so the unsaved switch to single track cleared nothing.
    shows(true, "Track A", 0, 0);
    EXPECT_FALSE(form->bDirty);
    pick(QStringLiteral("Track B"));
    shows(true, "Track B", 160, 2.5);
    typedAndCancelled(true, "Track B", 160, 2.5);
}

TEST_F(BlockGrantTrackRoads, ASingleTrackSaveThenMultiAndAPickStoresTheTrack)
{
    userClick(choice().Option1);
    typeTrack(QStringLiteral("NumberOfSchDayST"), QStringLiteral("170"));
    click("cmdRecalculate");
    ASSERT_FALSE(form->bDirty) << messages().toStdString();
    EXPECT_EQ(storedB("NumberOfSchDayST"), 170);
    // Saving as single track zeroes the track columns: C's 180 becomes 0, and B later shows 0
    // instead of 160. The multi-track save further down does the reverse and zeroes the stored
    // 170.
    EXPECT_EQ(storedB("CNumberOfSchDayMT"), 0);
    shows(false, "", 170, 0);
    typedAndCancelled(false, "", 170, 0);

    userClick(choice().Option2);
    pick(QStringLiteral("Track B"));
    shows(true, "Track B", 0, 0);
    typeTrack(QStringLiteral("NumberOfSchDayMT"), QStringLiteral("120"));
    click("cmdRecalculate");
    ASSERT_FALSE(form->bDirty) << messages().toStdString();
    EXPECT_EQ(storedB("BNumberOfSchDayMT"), 120);
    EXPECT_EQ(storedB("NumberOfSchDayST"), 0);
    typedAndCancelled(true, "Track B", 120, 0);
}

TEST_F(BlockGrantTrackRoads, APickRefusedOverEditsKeepsTheTrackItsFiguresBelongTo)
{
    userClick(choice().Option1);
    userClick(choice().Option2);
    pick(QStringLiteral("Track B"));
    typeTrack(QStringLiteral("KADA"), QStringLiteral("9"));
    pick(QStringLiteral("Track C"));
    // The unsaved 9 belongs to track B, so moving to C must be refused; otherwise the save could
    // put 9 under CKADA. Once B is saved, the same pick goes through.
    EXPECT_TRUE(gbTrackChangeRefused);
    shows(true, "Track B", 160, 9);
    click("cmdRecalculate");
    ASSERT_FALSE(form->bDirty) << messages().toStdString();
    EXPECT_EQ(storedB("BKADA"), 9);
    EXPECT_EQ(storedB("CKADA"), 18);
    pick(QStringLiteral("Track C"));
    shows(true, "Track C", 180, 18);
    typedAndCancelled(true, "Track C", 180, 18);
}

// Before: a negative count passed the save's checks and was not stored: the old count stayed.
TEST_F(BlockGrantTrackRoads, ANegativeDayCountIsRefusedWithAMessage)
{
    userClick(choice().Option1);
    typeTrack(QStringLiteral("NumberOfSchDayST"), QStringLiteral("170"));
    click("cmdRecalculate");
    ASSERT_EQ(storedB("NumberOfSchDayST"), 170);
    typeTrack(QStringLiteral("NumberOfSchDayST"), QStringLiteral("-5"));
    // Earlier prompts are dropped so that the message found below can only come from this save.
    prompts->asked.clear();
    click("cmdRecalculate");
    EXPECT_TRUE(told(QStringLiteral("Days of Operation cannot be negative")));
    EXPECT_TRUE(form->bDirty);
    EXPECT_EQ(QApplication::focusWidget(), track().field(QStringLiteral("NumberOfSchDayST")));
    EXPECT_EQ(storedB("NumberOfSchDayST"), 170);
}

// Form 45 as a host of the shared track roads: its P-1 hours row, reached by the move buttons.
class BlockGrantSharedRoads : public BlockGrantScreenTest, public trackroads::Host {
public:
    // Works on whichever screen it is given, but knows the row from the global gRecordType, so
    // call it right after opening that screen. It gives up quietly after five moves or when the
    // next button is missing or disabled.
    static void toTheHoursRow(frmATT_CS_BG_U& screen)
    {
        for (int move = 0; move < 5 && gRecordType != bg::kHoursAndDays; ++move) {
            QPushButton* next = screen.button(QStringLiteral("cmdMoveNext"));
            if (!next || !next->isEnabled())
                break;
            QTest::mouseClick(next, Qt::LeftButton);
            settle();
        }
    }
    // Sets the single-track days, the check box column and the track columns on each call, so
    // nothing carries over from the kind stored before. SingleDays gives 175 days with the box at
    // 0; Tracks gives 0 days with the box at 1 and figures for A and C.
    void storeRoadRow(Stored kind) override
    {
        QStringList set{QStringLiteral("NumberOfSchDayST = %1").arg(kind == Stored::SingleDays ? 175 : 0),
                        QStringLiteral("CHECKSBEAppWa = %1").arg(kind == Stored::Tracks ? 1 : 0),
                        QStringLiteral("OptionDay = 1")};
        for (const QString& column : bg::trackColumns())
            set << column + QStringLiteral(" = 0");
        // One list entry may hold several assignments, because the list is simply joined with
        // commas.
        if (kind == Stored::Tracks)
            set << QStringLiteral("ANumberOfSchDayMT = 150, AKADA = 1.5, CNumberOfSchDayMT = 170, CKADA = 3.5");
        c().execute(QStringLiteral("UPDATE ATT_CS_BG_U SET ") + set.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE PERIOD_ID = 1 AND TYPE = 2 AND SCHOOL_ID = %1").arg(kSchool));
    }
    tv::EntryScreen& openRoadScreen() override
    {
        open(1);
        toTheHoursRow(*form);
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(gRecordType, bg::kHoursAndDays);
        return *form;
    }
    // Builds a second form on the same period, separate from the fixture's own, so it shows what a
    // new opening loads. The caller owns it.
    std::unique_ptr<tv::EntryScreen> freshCopy() override
    {
        auto copy = std::make_unique<frmATT_CS_BG_U>(context(1));
        copy->show();
        settle();
        toTheHoursRow(*copy);
        return copy;
    }
    QString figure() const override { return QStringLiteral("KADA"); }
    double storedFigure(const QString& track, const QString& member) override
    {
        // The last letter of the track's name is the column prefix: "Track C" with KADA reads
        // CKADA. An empty track reads the member's own column, as for single track.
        return stored(1, bg::kHoursAndDays, track.isEmpty() ? member : track.right(1) + member).toDouble();
    }
    tvtest::ScriptedPrompts& roadPrompts() override { return prompts.prompts(); }
};

// The fixture is itself the Host, so the shared routine drives this form through the overrides
// above.
TEST_F(BlockGrantSharedRoads, TheSharedRoadsEndAsAFreshOpeningShowsThem) { trackroads::takeEveryRoad(*this); }

} // namespace
