// The walk proves it can fail: a small screen of its own, on the real entry-screen host, with the
// shapes the program's screens have (single and multi track, tracks as child rows and as columns,
// a status row, rows of other LEAs and periods beside the walked one, a second bar that saves)
// carries each kind of fault the walk must find when its job plants it: a save that changes
// another track's stored figure, in a child row or in a track's column, another LEA's row or
// another period's; a save that wipes the other tracks once a page showed none; a save that
// stores a figure or a mark other than the one shown, for the shown track too, or changes a
// figure when the page was clean; the second bar storing a figure its box refused; Cancel
// showing a figure other than the stored one; a mark stored but not shown on reopening; a
// question that comes back for ever; a refused save that leaves nothing to go on with; an error
// the program reports; a crash; and the shapes of a closed world: the sister school's row (the
// next seven-digit id), member rows no chosen key tells apart, another table's row gone in a
// delete, another form's status row, a table without a period column, a Cancel that saves, a
// closing Yes that saves nothing, a refused-figure guard that skips a hidden page's box, a screen
// without entry pages whose save stores another figure. A fixed seed finds each, and the same seeds walk the screen
// without a planted fault through.
#include "ScreenWalk.h"

#include "core/PromptService.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreen.h"
#include "shell/EntryScreens.h"
#include "shell/TrackChoice.h"
#include "platform/MaskNumBox.h"
#include "platform/Twips.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

namespace {

const QString kPlantedForm = QStringLiteral("WalkPlanted");
const QString kPlantedTracks = QStringLiteral("WalkPlantedTrack");
// The tracks stored, each as a child row and as a column of the screen's own table.
constexpr int kTracks = 3;

// The fault the child's screen carries, from the "plant" line of its job ("none": no fault), and
// the screen's shape beyond the usual, from its "shape" line (the same for the fault and its
// clean twin): "delete" gives it a Delete, "members" a share of each member row on its totals page,
// "nopages" makes it a screen without entry pages.
QString gPlant;
QString gShape;

tv::PageLayout plantedTotalsLayout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlWalkPlanted_1");
    l.canvas = QSize(6000, 1500);
    l.rule = tv::LeaRule::None;
    l.fields = {tv::PageField::label(QStringLiteral("lblTotal"), QStringLiteral("Total"), {120, 120, 1800, 240}),
                tv::PageField::number(QStringLiteral("Total"), {2400, 120, 1500, 300}),
                tv::PageField::check(QStringLiteral("Flag"), {120, 600, 3000, 300}, QStringLiteral("Reviewed"))};
    // The shown member's share: one row of several that no chosen key tells apart.
    if (gShape == QLatin1String("members"))
        l.fields.append(tv::PageField::number(QStringLiteral("Share"), {2400, 1000, 1500, 300}));
    return l;
}

tv::PageLayout plantedTracksLayout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlWalkPlanted_2");
    l.canvas = QSize(9000, 2400);
    l.rule = tv::LeaRule::None;
    l.fields = {tv::PageField::number(QStringLiteral("Days"), {2400, 240, 1500, 300}),
                tv::PageField::label(QStringLiteral("lblFigure"), QStringLiteral("Figure"), {120, 1500, 1800, 240}),
                tv::PageField::number(QStringLiteral("Figure"), {2400, 1500, 1500, 300})};
    return l;
}

class PlantedTotalsPage : public tv::EntryPage {
public:
    explicit PlantedTotalsPage(QWidget* parent) : EntryPage(plantedTotalsLayout(), parent) {}
};

// Single track (its days) or multi track, one track's figure at a time picked in the shared
// track list; the waiver is not this screen's. The first three tracks are stored twice, as rows
// of the child table and as the columns AFigure to CFigure of the screen's own, the two shapes the
// program's track screens store them in; single track shows none. Its own bar saves too.
class PlantedTracksPage : public tv::EntryPage {
public:
    explicit PlantedTracksPage(QWidget* parent) : EntryPage(plantedTracksLayout(), parent)
    {
        choice = new tv::TrackChoice(this, QStringLiteral("Days"), {QStringLiteral("Figure")},
                                     {{240, 240, 255, 255}, {240, 700, 255, 255}, {5000, 240, 255, 255}, {5000, 700, 1500, 315}},
                                     &refused);
        // Single track shows no figure of its own here: only the tracks' figures are stored.
        for (QWidget* w : {static_cast<QWidget*>(choice->CHECKSBEAppWa), field(QStringLiteral("Days"))})
            w->hide();
        saveTracks = new QPushButton(QStringLiteral("Save &Tracks"), canvas());
        saveTracks->setObjectName(QStringLiteral("cmdRecalculate2"));
        saveTracks->setGeometry(tv::twips::toPixels(QRect(6000, 1500, 1500, 360), this));
    }
    void SetLEAType(const clsGlobalParam&) override {}

    tv::TrackChoice* choice = nullptr;
    QPushButton* saveTracks = nullptr;
    bool refused = false;
};

tv::EntryScreenDeclaration plantedDeclaration()
{
    tv::EntryScreenDeclaration d;
    d.module = QStringLiteral("frmWalkPlanted");
    d.table = kPlantedForm;
    d.printTable = kPlantedForm;
    d.certified = false;
    d.keepsFormStatus = true;
    d.pages = {
        {QStringLiteral("ctlWalkPlanted_11"), QStringLiteral("Totals"), 0,
         {[](QWidget* parent) -> tv::EntryPage* { return new PlantedTotalsPage(parent); }, [] { return plantedTotalsLayout(); }}},
        {QStringLiteral("ctlWalkPlanted_22"), QStringLiteral("Tracks"), 0,
         {[](QWidget* parent) -> tv::EntryPage* { return new PlantedTracksPage(parent); }, [] { return plantedTracksLayout(); }},
         false},
    };
    d.buttons = {
        {QStringLiteral("cmdAsk"), QStringLiteral("&Ask"), {2400, 60, 1152, 312}, {}},
        {QStringLiteral("cmdRecalculate"), QStringLiteral("&Save"), {3780, 60, 1152, 312}, {}},
        {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), {6260, 60, 1152, 312}, {}},
        {QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), {5020, 60, 1152, 312}, {}},
        {QStringLiteral("cmdClose"), QStringLiteral("Clos&e"), {7500, 60, 1152, 312}, {}},
    };
    d.menus = tv::EntryScreenDeclaration::saveCloseMenus();
    if (gShape != QLatin1String("delete"))
        d.buttons.removeIf([](const tv::EntryButton& b) { return b.name == QLatin1String("cmdDelete"); });
    return d;
}

class PlantedScreen : public tv::EntryScreen {
public:
    explicit PlantedScreen(const clsGlobalParam& context, QWidget* parent = nullptr)
        : EntryScreen(declaration(), context, parent), m_tracks(static_cast<PlantedTracksPage*>(page(1)))
    {
        connect(m_tracks->choice, &tv::TrackChoice::MultiTrackClicked, this, &PlantedScreen::trackPicked);
        connect(m_tracks->choice, &tv::TrackChoice::SingleTrackCheck, this, [this] { m_sawNoTrack = true; });
        connect(m_tracks->saveTracks, &QPushButton::clicked, this, &PlantedScreen::saveTracks);
        load();
    }

    static const tv::EntryScreenDeclaration& declaration()
    {
        static const tv::EntryScreenDeclaration d = plantedDeclaration();
        return d;
    }

protected:
    void rowShown() override
    {
        // Planted: the mark is read only when the row is shown again, never on an opening.
        if (gPlant == QLatin1String("reopen") && !showingAgain())
            qobject_cast<QCheckBox*>(page(0)->field(QStringLiteral("Flag")))->setChecked(false);
        // Planted: Cancel shows a total other than the stored one.
        if (gPlant == QLatin1String("cancel") && showingAgain() && !m_saving)
            page(0)->setValue(QStringLiteral("Total"), page(0)->value(QStringLiteral("Total")) + 1);
        if (gShape == QLatin1String("members")) {
            tv::Recordset member = tv::sharedConnection().query(QStringLiteral("SELECT Share FROM WalkPlantedMember WHERE ") + byKey() +
                                                                    QStringLiteral(" AND MemberId = 1"),
                                                                keyValues());
            page(0)->setValue(QStringLiteral("Share"), member.eof() ? 0.0 : member.value(QStringLiteral("Share")).toDouble());
        }
        m_figures.clear();
        tv::Recordset tracks = selectByKey(kPlantedTracks);
        for (tracks.moveFirst(); !tracks.eof(); tracks.moveNext())
            m_figures.insert(tracks.value(QStringLiteral("TrackNumber")).toInt(), tracks.value(QStringLiteral("Figure")).toDouble());
        tv::TrackChoice* choice = m_tracks->choice;
        const bool multi = !hasRow() || rows().value(QStringLiteral("Multi")).toInt() != 0;
        if (!multi) {
            choice->setSingleTrack(true);
            qobject_cast<tv::MaskNumBox*>(m_tracks->field(QStringLiteral("Figure")))->clearValue();
            m_sawNoTrack = true;
        } else {
            if (!choice->multiTrack())
                choice->setMultiTrack(true);
            if (choice->selectedTrack().isEmpty())
                choice->setSelectedTrack(QStringLiteral("Track A"));
            else
                m_tracks->setValue(QStringLiteral("Figure"), m_figures.value(number(choice->selectedTrack())));
        }
    }

    void writeRows() override
    {
        m_saving = true;
        const bool multi = m_tracks->choice->multiTrack();
        if (hasRow())
            rows().setValue(QStringLiteral("Multi"), multi ? 1 : 0);
        EntryScreen::writeRows();
        tv::Connection& db = tv::sharedConnection();
        // Planted: the total or the mark stored is not the one the page shows.
        if (gPlant == QLatin1String("save"))
            db.execute(QStringLiteral("UPDATE WalkPlanted SET Total = Total + 1 WHERE ") + byKey(), keyValues());
        if (gPlant == QLatin1String("mark"))
            db.execute(QStringLiteral("UPDATE WalkPlanted SET Flag = 1 - coalesce(Flag, 0) WHERE ") + byKey(), keyValues());
        // Planted: a save from a page that holds nothing unsaved changes the stored total.
        if (gPlant == QLatin1String("cleansave") && !bChanged)
            db.execute(QStringLiteral("UPDATE WalkPlanted SET Total = Total + 1 WHERE ") + byKey(), keyValues());
        const int shown = number(m_tracks->choice->shownTrack());
        if (shown > 0)
            m_figures[shown] = m_tracks->value(QStringLiteral("Figure")) + (gPlant == QLatin1String("wrongtrack") ? 1 : 0);
        for (auto it = m_figures.begin(); it != m_figures.end(); ++it) {
            db.execute(QStringLiteral("UPDATE WalkPlantedTrack SET Figure = ? WHERE ") + byKey() + QStringLiteral(" AND TrackNumber = ?"),
                       QVariantList{it.value()} + keyValues() << it.key());
            if (it.key() <= kTracks)
                db.execute(QStringLiteral("UPDATE WalkPlanted SET %1 = ? WHERE ").arg(column(it.key())) + byKey(),
                           QVariantList{it.value()} + keyValues());
        }
        // Planted: the save wipes every track but the one shown, in the child table or in the
        // columns; or does so only once a page of this opening showed no track.
        if (gPlant == QLatin1String("track") || (gPlant == QLatin1String("notrack") && m_sawNoTrack))
            db.execute(QStringLiteral("UPDATE WalkPlantedTrack SET Figure = 0 WHERE ") + byKey() + QStringLiteral(" AND TrackNumber <> ?"),
                       keyValues() << shown);
        if (gPlant == QLatin1String("columns"))
            for (int track = 1; track <= kTracks; ++track)
                if (track != shown)
                    db.execute(QStringLiteral("UPDATE WalkPlanted SET %1 = 0 WHERE ").arg(column(track)) + byKey(), keyValues());
        // Planted: the save writes another district's row, or the walked LEA's row of another period.
        if (gPlant == QLatin1String("otherlea"))
            db.execute(QStringLiteral("UPDATE WalkPlanted SET Total = Total + 1 WHERE SCHOOL_DISTRICT_ID <> ?"), {GParam.DistrictID});
        // Planted: the shown total also written into the sister school's row, whose seven-digit
        // id is the next one.
        if (gPlant == QLatin1String("adjacent")) {
            QVariantList sister = keyValues();
            sister.last() = GParam.SchoolId + 1;
            db.execute(QStringLiteral("UPDATE WalkPlanted SET Total = ? WHERE ") + byKey(), QVariantList{page(0)->value(QStringLiteral("Total"))} + sister);
        }
        // The shown member's share, into its own row; planted: into every member's row.
        if (gShape == QLatin1String("members"))
            db.execute(QStringLiteral("UPDATE WalkPlantedMember SET Share = ? WHERE ") + byKey() +
                           (gPlant == QLatin1String("members") ? QString() : QStringLiteral(" AND MemberId = 1")),
                       QVariantList{page(0)->value(QStringLiteral("Share"))} + keyValues());
        // Planted: the save stamps another form's status row of the LEA checked clean, or
        // changes a table without a period column.
        if (gPlant == QLatin1String("otherstatus"))
            db.execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0 WHERE FORM_NO = 27 AND ") + byKey(), keyValues());
        if (gPlant == QLatin1String("noperiod"))
            db.execute(QStringLiteral("UPDATE qor_leas SET SMALL_DISTRICT = 1 - coalesce(SMALL_DISTRICT, 0) WHERE COUNTY_ID = ? AND "
                                      "SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ?"),
                       {GParam.CountyID, GParam.DistrictID, GParam.ReportYear});
        if (gPlant == QLatin1String("otherperiod"))
            db.execute(QStringLiteral("UPDATE WalkPlantedTrack SET Figure = Figure + 1 WHERE SCHOOL_DISTRICT_ID = ? AND PERIOD_ID <> ?"),
                       {GParam.DistrictID, GParam.ReportPeriod});
    }

    void saved() override
    {
        for (QWidget* box : std::exchange(m_skipped, {}))
            box->setEnabled(true);
        m_saving = false;
        m_sawNoTrack = !m_tracks->choice->multiTrack();
    }

    bool beforeSave(bool) override
    {
        if (page(0)->value(QStringLiteral("Total")) <= 100)
            return true;
        tv::showMessage(QStringLiteral("The total cannot be above 100."));
        // Planted: the refusal closes every box, so nothing on the page leads on.
        if (gPlant == QLatin1String("deadend"))
            for (tv::EntryPage* p : pages())
                for (QWidget* w : p->findChildren<QWidget*>())
                    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w))
                        w->setEnabled(false);
        return false;
    }

    void deleteRows() override
    {
        EntryScreen::deleteRows();
        // The screen's own rows: its tracks' and its members'.
        for (const QString& table : {kPlantedTracks, QStringLiteral("WalkPlantedMember")})
            tv::sharedConnection().execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(table) + byKey(), keyValues());
        // Planted: the delete also removes the LEA's row of another form's table.
        if (gPlant == QLatin1String("deleteother"))
            tv::sharedConnection().execute(QStringLiteral("DELETE FROM WalkPlantedOther WHERE ") + byKey(), keyValues());
    }

    bool ownCommand(const QString& name) override
    {
        // Planted: Cancel stores the page's total before it shows the stored row again.
        if (gPlant == QLatin1String("cancelsaves") && name == QLatin1String("cmdCancel") && hasRow())
            tv::sharedConnection().execute(QStringLiteral("UPDATE WalkPlanted SET Total = ? WHERE ") + byKey(),
                                           QVariantList{page(0)->value(QStringLiteral("Total"))} + keyValues());
        // Planted: the refused-figure guard skips the boxes of the pages not shown (the save
        // takes the figure such a box kept, and says nothing).
        if (gPlant == QLatin1String("hiddenguard") && (name == QLatin1String("cmdRecalculate") || name.startsWith(QLatin1String("mnuFile_Save")))) {
            for (tv::EntryPage* p : pages())
                if (p && !p->isVisible())
                    for (tv::MaskNumBox* box : p->findChildren<tv::MaskNumBox*>())
                        if (!box->refusal().isEmpty() && box->isEnabled()) {
                            box->setEnabled(false);
                            m_skipped << box;
                        }
        }
        return false;
    }

    bool saveAtClose() override
    {
        // Planted: the closing question's Yes closes without a save.
        if (gPlant == QLatin1String("closenosave"))
            return true;
        return EntryScreen::saveAtClose();
    }

    void extraCommand(const QString& name) override
    {
        if (name != QLatin1String("cmdAsk"))
            return;
        // Planted: the program's own report of an error it caught, and a crash.
        if (gPlant == QLatin1String("error"))
            throw std::runtime_error("planted");
        if (gPlant == QLatin1String("crash"))
            std::abort();
        // Planted: a step that never comes back to the event loop and asks nothing, busy all the
        // while (the silence is its parent's to tell, its wait for a processor left out).
        for (volatile bool on = gPlant == QLatin1String("spin"); on;) {
        }
        // Planted: the question comes back whatever the answer.
        do {
            tv::askYesNo(QStringLiteral("Count the tracks again?"));
        } while (gPlant == QLatin1String("question"));
    }

private:
    static int number(const QString& track) { return track.isEmpty() ? 0 : track.back().toLatin1() - 'A' + 1; }
    static QString column(int track) { return QLatin1Char(char('A' + track - 1)) + QStringLiteral("Figure"); }

    QString byKey() const
    {
        QStringList terms;
        for (const tv::EntryKeyColumn& k : declaration().key)
            terms << k.column + QStringLiteral(" = ?");
        return terms.join(QStringLiteral(" AND "));
    }
    QVariantList keyValues() const
    {
        QVariantList values;
        for (const tv::EntryKeyColumn& k : declaration().key)
            values << k.value(GParam);
        return values;
    }

    void trackPicked()
    {
        // The figure typed for the track shown is kept for the save; the picked one's shown.
        if (const int before = number(m_tracks->choice->shownTrack()); before > 0)
            m_figures[before] = m_tracks->value(QStringLiteral("Figure"));
        m_tracks->setValue(QStringLiteral("Figure"), m_figures.value(number(m_tracks->choice->selectedTrack())));
    }

    // The tracks page's own Save: the host's save, with the same guard for a refused figure.
    void saveTracks()
    {
        // Planted: the bar writes the shown track's figure before the guard, refused or not.
        if (gPlant == QLatin1String("refused2")) {
            if (const int shown = number(m_tracks->choice->shownTrack()); shown > 0) {
                tv::Connection& db = tv::sharedConnection();
                const double figure = m_tracks->value(QStringLiteral("Figure"));
                db.execute(QStringLiteral("UPDATE WalkPlantedTrack SET Figure = ? WHERE ") + byKey() + QStringLiteral(" AND TrackNumber = ?"),
                           QVariantList{figure} + keyValues() << shown);
            }
        }
        cmdRecalculate_Click();
    }

    PlantedTracksPage* m_tracks;
    QList<QWidget*> m_skipped;  // boxes the planted guard passed over
    QMap<int, double> m_figures;
    bool m_saving = false;      // from the save's write until the pages show what it stored
    bool m_sawNoTrack = false;  // a page of this opening showed no track since the last save
};

// Form 24's shape: a screen without entry pages, its body of its own (one box of the walked row's
// total and its own Save beside the menu's), which names the column its box shows.
class PlantedBodyScreen : public tv::EntryScreen {
public:
    explicit PlantedBodyScreen(const clsGlobalParam& context, QWidget* parent = nullptr) : EntryScreen(declaration(), context, parent)
    {
        m_total = new tv::MaskNumBox(clientArea());
        m_total->setObjectName(QStringLiteral("txtBodyTotal"));
        m_total->setIntegerDigits(6);
        m_total->setDecimals(0);
        m_save = new QPushButton(QStringLiteral("&Save"), clientArea());
        m_save->setObjectName(QStringLiteral("cmdSave"));
        connect(m_total, &tv::MaskNumBox::userEdited, this, [this] { setChanged(true); });
        connect(m_save, &QPushButton::clicked, this, [this] { saveBody(); });
        load();
        showStored();
    }

    static const tv::EntryScreenDeclaration& declaration()
    {
        static const tv::EntryScreenDeclaration d = [] {
            tv::EntryScreenDeclaration d = plantedDeclaration();
            d.pages = {};
            d.buttons = {};
            return d;
        }();
        return d;
    }

    QList<BodyBox> bodyBoxes() const override { return {{m_total, QStringLiteral("Total")}}; }

protected:
    bool ownCommand(const QString& name) override
    {
        if (name != QLatin1String("mnuFile_Save"))
            return false;
        saveBody();
        return true;
    }
    void layoutBody(const QRect& area) override
    {
        m_total->setGeometry(area.left() + 20, area.top() + 20, 120, 24);
        m_save->setGeometry(area.left() + 160, area.top() + 20, 90, 26);
    }
    bool saveAtClose() override { return saveBody(); }

private:
    bool saveBody()
    {
        if (!figuresTaken())
            return false;
        // Planted: the save stores a figure one more than the box shows.
        const double total = m_total->value() + (gPlant == QLatin1String("bodysave") ? 1 : 0);
        QStringList terms;
        QVariantList values{total};
        for (const tv::EntryKeyColumn& k : declaration().key) {
            terms << k.column + QStringLiteral(" = ?");
            values << k.value(GParam);
        }
        const bool saved = runWrite(QStringLiteral("saveBody"), QStringLiteral("Saving failed."), [&] {
            tv::sharedConnection().execute(QStringLiteral("UPDATE WalkPlanted SET Total = ? WHERE ") + terms.join(QStringLiteral(" AND ")), values);
        });
        if (saved) {
            setChanged(false);
            showStored();
        }
        return saved;
    }
    void showStored()
    {
        tv::Recordset rows = selectByKey(kPlantedForm);
        rows.moveFirst();
        m_total->setValue(rows.eof() ? 0.0 : rows.value(QStringLiteral("Total")).toDouble());
    }

    tv::MaskNumBox* m_total = nullptr;
    QPushButton* m_save = nullptr;
};

clsGlobalParam plantedContext()
{
    clsGlobalParam context = tvtest::sampleDistrictContext();
    // A seven-digit school, its sister school the next id.
    context.SchoolId = 5730037;
    context.formname = kPlantedForm;
    context.FormNo = 990;
    context.FormDisplayName = QStringLiteral("Walk planted");
    return context;
}

walk::Context plantedWalkContext()
{
    walk::Context c;
    c.contact = QStringLiteral("none");
    c.form = kPlantedForm;
    return c;
}

// The child that walks the planted screen: its own database with the screen's two tables.
TEST(ScreenWalkPlantedChild, Walk)
{
    if (!walk::isChild())
        GTEST_SKIP() << "run by the planted walks as their child";
    QFile job(qEnvironmentVariable("TV_WALK_JOB"));
    ASSERT_TRUE(job.open(QIODevice::ReadOnly));
    for (const QString& line : QString::fromUtf8(job.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("plant ")))
            gPlant = line.mid(6).trimmed();
        else if (line.startsWith(QLatin1String("shape ")))
            gShape = line.mid(6).trimmed();
    tvtest::TestDatabase db;
    tvtest::GlobalContextGuard guard;
    const clsGlobalParam context = plantedContext();
    const QString key = QStringLiteral("FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER");
    const QString primary = QStringLiteral("FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID");
    db.connection().execute(
        QStringLiteral("CREATE TABLE WalkPlanted (%1, Total DOUBLE, Flag INTEGER, Multi INTEGER, Days DOUBLE, AFigure DOUBLE, BFigure DOUBLE, "
                       "CFigure DOUBLE, Share DOUBLE, PRIMARY KEY (%2))")
            .arg(key, primary));
    db.connection().execute(
        QStringLiteral("CREATE TABLE WalkPlantedTrack (%1, TrackNumber SMALLINT, Figure DOUBLE, PRIMARY KEY (%2, TrackNumber))").arg(key, primary));
    // The members' shares, rows the screen's keys do not tell apart; another form's table of the LEA.
    db.connection().execute(
        QStringLiteral("CREATE TABLE WalkPlantedMember (%1, MemberId INTEGER, Share DOUBLE, PRIMARY KEY (%2, MemberId))").arg(key, primary));
    db.connection().execute(QStringLiteral("CREATE TABLE WalkPlantedOther (%1, Figure DOUBLE, PRIMARY KEY (%2))").arg(key, primary));
    // The walked LEA's row, another district's, the walked LEA's of another period and its sister school's.
    const int otherPeriod = context.ReportPeriod == 1 ? 2 : 1;
    const QList<QVariantList> leas{{context.ReportYear, context.ReportPeriod, context.CountyID, context.DistrictID, context.SchoolId},
                                   {context.ReportYear, context.ReportPeriod, context.CountyID, context.DistrictID + 1, context.SchoolId},
                                   {context.ReportYear, otherPeriod, context.CountyID, context.DistrictID, context.SchoolId},
                                   {context.ReportYear, context.ReportPeriod, context.CountyID, context.DistrictID, context.SchoolId + 1}};
    for (const QVariantList& lea : leas) {
        db.connection().execute(QStringLiteral("INSERT INTO WalkPlanted VALUES (?, ?, ?, ?, ?, 40, 0, 1, 0, 11, 22, 33, 0.5)"), lea);
        for (int track = 1; track <= kTracks; ++track)
            db.connection().execute(QStringLiteral("INSERT INTO WalkPlantedTrack VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                    QVariantList(lea) << track << 11.0 * track);
        for (int member = 1; member <= 2; ++member)
            db.connection().execute(QStringLiteral("INSERT INTO WalkPlantedMember VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                    QVariantList(lea) << member << 0.5 * member);
        db.connection().execute(QStringLiteral("INSERT INTO WalkPlantedOther VALUES (?, ?, ?, ?, ?, 7)"), lea);
    }
    // Another form's status row of the walked LEA, checked with an error.
    db.connection().execute(QStringLiteral("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                           "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING) VALUES (?, ?, ?, ?, ?, 27, 1, 1, 0)"),
                            leas.first());
    tv::registerEntryScreen(kPlantedForm, gShape == QLatin1String("nopages") ? tv::EntryScreen::opener<PlantedBodyScreen>()
                                                                             : tv::EntryScreen::opener<PlantedScreen>());
    gGlobalParam = context;
    walk::runChild([&context](const walk::Context&, bool) {
        clsGlobalParam copy = context;
        tv::openEntryScreen(kPlantedForm, copy, nullptr);
        return true;
    });
}

struct PlantedCase {
    const char* plant;
    quint32 seed;
    int steps;
    walk::Outcome::Kind kind;
    const char* found;  // how the fault's text begins
    const char* names;  // what else it must say (the table of a track's figure)
    const char* shape = "";  // the screen's shape for the plant and its clean twin
};

const PlantedCase kPlantedCases[] = {
    {"track", 1, 40, walk::Outcome::Fault, "a figure changed unseen", ": WalkPlantedTrack FIGURE (track "},
    {"columns", 1, 40, walk::Outcome::Fault, "a figure changed unseen", ": WalkPlanted "},
    {"notrack", 6, 40, walk::Outcome::Fault, "a figure changed unseen", ": WalkPlantedTrack FIGURE (track "},
    {"otherlea", 1, 40, walk::Outcome::Fault, "a figure changed unseen", "TOTAL of another LEA"},
    {"adjacent", 1, 40, walk::Outcome::Fault, "a figure changed unseen", ",5730038)"},
    {"otherperiod", 1, 40, walk::Outcome::Fault, "a figure changed unseen", "of another LEA, year or period"},
    {"save", 8, 40, walk::Outcome::Fault, "a figure changed unseen", "TOTAL"},
    {"cleansave", 2, 40, walk::Outcome::Fault, "a figure changed unseen", "TOTAL"},
    {"wrongtrack", 2, 40, walk::Outcome::Fault, "a figure changed unseen", "FIGURE (track "},
    {"refused2", 10, 120, walk::Outcome::Fault, "a figure changed unseen: after click cmdRecalculate2#0", "while its box refused"},
    {"mark", 2, 40, walk::Outcome::Fault, "a figure changed unseen", "WalkPlanted FLAG"},
    {"cancel", 1, 40, walk::Outcome::Fault, "after Cancel", "TOTAL"},
    {"reopen", 1, 40, walk::Outcome::Fault, "a fresh opening shows otherwise", ""},
    {"question", 1, 40, walk::Outcome::Hang, "", ""},
    {"spin", 1, 40, walk::Outcome::Hang, "no new step for", ""},
    {"deadend", 1, 40, walk::Outcome::Fault, "a dead end", ""},
    {"error", 1, 40, walk::Outcome::Fault, "an error was reported", "planted"},
    {"crash", 1, 40, walk::Outcome::Crash, "crashed", ""},
    // The shapes of a closed world: rows no chosen key tells apart, another table's row gone in a
    // delete, another form's status row, a table without a period column, a Cancel that saves, a
    // closing Yes that saves nothing.
    {"members", 2, 40, walk::Outcome::Fault, "a figure changed unseen", "WalkPlantedMember SHARE in row 2003,2,57,72630,5730037,2", "members"},
    {"deleteother", 1, 40, walk::Outcome::Fault, "a figure changed unseen: after click cmdDelete#0", "the row 2003,2,57,72630,5730037 of WalkPlantedOther was removed", "delete"},
    {"otherstatus", 1, 40, walk::Outcome::Fault, "a figure changed unseen", "LEA_FORMS_STATUS NUM_ERROR in row 2003,2,57,72630,5730037,27"},
    {"noperiod", 1, 40, walk::Outcome::Fault, "a figure changed unseen", "qor_leas SMALL_DISTRICT"},
    {"cancelsaves", 1, 40, walk::Outcome::Fault, "a figure changed unseen: after click cmdCancel#0", "in a step that saves nothing"},
    {"closenosave", 16, 40, walk::Outcome::Fault, "a typed figure was not stored as typed: after click cmdClose#0", "where the page showed"},
    // A screen without entry pages whose save stores another figure than its box shows.
    {"bodysave", 1, 40, walk::Outcome::Fault, "a figure changed unseen", "WalkPlanted TOTAL in row 2003,2,57,72630,5730037", "nopages"},
};

walk::Options plantedOptions(const QString& plant, const QString& shape = {})
{
    walk::Options o;
    o.childTest = QStringLiteral("ScreenWalkPlantedChild.Walk");
    o.jobLines = QStringLiteral("plant %1\n").arg(plant) + (shape.isEmpty() ? QString() : QStringLiteral("shape %1\n").arg(shape));
    return o;
}

TEST(ScreenWalkPlanted, EachPlantedFaultIsFoundByItsSeed)
{
    const walk::Context c = plantedWalkContext();
    // Each plant's walk and the same walk without a fault, side by side.
    QList<walk::Walk> walks;
    for (const PlantedCase& k : kPlantedCases) {
        walks.append({{c}, k.seed, k.steps, plantedOptions(QLatin1String(k.plant), QLatin1String(k.shape))});
        walks.append({{c}, k.seed, k.steps, plantedOptions(QStringLiteral("none"), QLatin1String(k.shape))});
    }
    const QList<walk::Outcome> outcomes = walk::runSeeds(walks, 4, false);
    for (int i = 0; i < int(std::size(kPlantedCases)); ++i) {
        const PlantedCase& k = kPlantedCases[i];
        SCOPED_TRACE(k.plant);
        const walk::Outcome& found = outcomes[2 * i];
        EXPECT_EQ(found.kind, k.kind) << found.describe(c, k.seed).toStdString() << "\n" << found.log.toStdString();
        EXPECT_TRUE(found.message.startsWith(QLatin1String(k.found))) << found.describe(c, k.seed).toStdString();
        EXPECT_TRUE(found.message.contains(QLatin1String(k.names))) << found.describe(c, k.seed).toStdString();
        // Without the fault, the same walk goes through.
        const walk::Outcome& clean = outcomes[2 * i + 1];
        EXPECT_FALSE(clean.failed()) << clean.describe(c, k.seed).toStdString() << "\n" << clean.log.toStdString();
    }
}

// The road a wipe of the other tracks took on a track screen: single track clicked, then multi
// track, a track picked, a figure typed and saved. Replayed strictly, the wipe is found, and the
// screen that keeps the other tracks walks it through.
TEST(ScreenWalkPlanted, AWipeAfterAPageWithNoTrackIsFoundOnItsRoad)
{
    const walk::Context c = plantedWalkContext();
    const QList<walk::Step> steps{{QStringLiteral("tab"), QString(), QStringLiteral("Tracks"), 1},
                                  {QStringLiteral("click"), QStringLiteral("Option1#0"), QString(), 2},
                                  {QStringLiteral("click"), QStringLiteral("Option2#0"), QString(), 3},
                                  {QStringLiteral("pick"), QStringLiteral("cboTrack#0"), QStringLiteral("Track A"), 4},
                                  {QStringLiteral("type"), QStringLiteral("txtFigure#0"), QStringLiteral("150"), 5},
                                  {QStringLiteral("click"), QStringLiteral("cmdRecalculate#0"), QString(), 6}};
    walk::Options o = plantedOptions(QStringLiteral("notrack"));
    o.strict = true;
    const walk::Outcome found = walk::replay(c, steps, o);
    EXPECT_EQ(found.kind, walk::Outcome::Fault) << found.describe(c, 0).toStdString() << "\n" << found.log.toStdString();
    EXPECT_EQ(found.step, 5) << found.describe(c, 0).toStdString();
    EXPECT_TRUE(found.message.contains(QLatin1String("WalkPlantedTrack FIGURE (track B)"))) << found.describe(c, 0).toStdString();
    o.jobLines = QStringLiteral("plant none\n");
    const walk::Outcome clean = walk::replay(c, steps, o);
    EXPECT_FALSE(clean.failed()) << clean.describe(c, 0).toStdString() << "\n" << clean.log.toStdString();
    EXPECT_TRUE(clean.log.contains(QLatin1String("WROTE "))) << clean.log.toStdString();
}

// The closing question's Yes is a save like any other: a total stored other than the one typed is
// found at the close.
TEST(ScreenWalkPlanted, TheClosingQuestionsSaveIsHeldAsASave)
{
    const walk::Context c = plantedWalkContext();
    // The close's sub-seed answers the question Yes.
    const QList<walk::Step> steps{{QStringLiteral("type"), QStringLiteral("txtTotal#0"), QStringLiteral("50"), 1},
                                  {QStringLiteral("click"), QStringLiteral("cmdClose#0"), QString(), 1}};
    walk::Options o = plantedOptions(QStringLiteral("save"));
    o.strict = true;
    const walk::Outcome found = walk::replay(c, steps, o);
    EXPECT_EQ(found.kind, walk::Outcome::Fault) << found.describe(c, 0).toStdString() << "\n" << found.log.toStdString();
    EXPECT_TRUE(found.message.startsWith(QLatin1String("a figure changed unseen: after click cmdClose#0: WalkPlanted TOTAL")))
        << found.describe(c, 0).toStdString();
    o.jobLines = QStringLiteral("plant none\n");
    const walk::Outcome clean = walk::replay(c, steps, o);
    EXPECT_FALSE(clean.failed()) << clean.describe(c, 0).toStdString() << "\n" << clean.log.toStdString();
    EXPECT_TRUE(clean.log.contains(QLatin1String("ASKED Do you want to save the data? -> 6"))) << clean.log.toStdString();
}

// A refused-figure guard that passes over the boxes of the pages not shown: a figure refused on
// the tracks page, then Save from the totals page stores the kept figure and says nothing.
TEST(ScreenWalkPlanted, AGuardThatSkipsAHiddenBoxIsFound)
{
    const walk::Context c = plantedWalkContext();
    const QList<walk::Step> steps{{QStringLiteral("tab"), QString(), QStringLiteral("Tracks"), 1},
                                  {QStringLiteral("type"), QStringLiteral("txtFigure#0"), QStringLiteral("abc"), 2},
                                  {QStringLiteral("tab"), QString(), QStringLiteral("Totals"), 3},
                                  {QStringLiteral("click"), QStringLiteral("cmdRecalculate#0"), QString(), 4}};
    walk::Options o = plantedOptions(QStringLiteral("hiddenguard"));
    o.strict = true;
    const walk::Outcome found = walk::replay(c, steps, o);
    EXPECT_EQ(found.kind, walk::Outcome::Fault) << found.describe(c, 0).toStdString() << "\n" << found.log.toStdString();
    // Told by the figure it stored, or by the refusal it never said.
    EXPECT_EQ(found.step, 3) << found.describe(c, 0).toStdString();
    EXPECT_TRUE(found.message.contains(QLatin1String("FIGURE (track A)")) && found.message.contains(QLatin1String("refused")))
        << found.describe(c, 0).toStdString();
    o.jobLines = QStringLiteral("plant none\n");
    const walk::Outcome clean = walk::replay(c, steps, o);
    EXPECT_FALSE(clean.failed()) << clean.describe(c, 0).toStdString() << "\n" << clean.log.toStdString();
    EXPECT_TRUE(clean.log.contains(QLatin1String("Nothing was saved."))) << clean.log.toStdString();
}

// A kept case is its steps: replayed strictly, one the screen does not offer fails it.
TEST(ScreenWalkPlanted, AStrictReplayFailsOnAStepItCannotTake)
{
    const walk::Context c = plantedWalkContext();
    const QList<walk::Step> steps{{QStringLiteral("click"), QStringLiteral("cmdGone#0"), QString(), 1}};
    walk::Options o = plantedOptions(QStringLiteral("none"));
    const walk::Outcome loose = walk::replay(c, steps, o);
    EXPECT_FALSE(loose.failed()) << loose.describe(c, 0).toStdString();
    o.strict = true;
    const walk::Outcome strict = walk::replay(c, steps, o);
    EXPECT_EQ(strict.kind, walk::Outcome::Fault) << strict.describe(c, 0).toStdString();
    EXPECT_TRUE(strict.message.startsWith(QLatin1String("a step cannot be taken"))) << strict.describe(c, 0).toStdString();
}

// By hand: TV_WALK_PLANT (a fault), TV_WALK_SHAPE (the screen's shape), TV_WALK_SEED, TV_WALK_RUNS and TV_WALK_STEPS (40 unless given):
// the seeds that find it; TV_WALK_LOG prints each walk's lines.
TEST(ScreenWalkPlanted, SeedsThatFindAPlant)
{
    if (qEnvironmentVariableIsEmpty("TV_WALK_PLANT"))
        GTEST_SKIP() << "run by hand to choose a planted fault's seed";
    const walk::Context c = plantedWalkContext();
    const quint32 first = qEnvironmentVariable("TV_WALK_SEED").toUInt();
    const int runs = qEnvironmentVariableIsEmpty("TV_WALK_RUNS") ? 10 : qEnvironmentVariable("TV_WALK_RUNS").toInt();
    for (quint32 seed = first; seed < first + quint32(runs); ++seed) {
        const int steps = qEnvironmentVariableIsEmpty("TV_WALK_STEPS") ? 40 : qEnvironmentVariable("TV_WALK_STEPS").toInt();
        const walk::Outcome o =
            walk::runSeed({c}, seed, steps, plantedOptions(qEnvironmentVariable("TV_WALK_PLANT"), qEnvironmentVariable("TV_WALK_SHAPE")));
        std::printf("seed %u: %s %s\n", seed, o.signature().toUtf8().constData(), o.message.left(160).toUtf8().constData());
        if (!qEnvironmentVariableIsEmpty("TV_WALK_LOG"))
            std::printf("%s\n", o.log.toUtf8().constData());
    }
}

} // namespace
