// The walk proves it can fail: a small screen of its own, on the real entry-screen host, carries
// each kind of fault the walk must find when its job plants it (a save that changes another
// track's stored figure, a mark stored but not shown on reopening, a question that comes back for
// ever, a refused save that leaves nothing to go on with). A fixed seed finds each, and the same
// seeds walk the screen without a planted fault through.
#include "ScreenWalk.h"

#include "core/PromptService.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreen.h"
#include "shell/EntryScreens.h"
#include "shell/TrackChoice.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

const QString kPlantedForm = QStringLiteral("WalkPlanted");
const QString kPlantedTracks = QStringLiteral("WalkPlantedTrack");

// The fault the child's screen carries, from the "plant" line of its job ("none": no fault).
QString gPlant;

tv::PageLayout plantedTotalsLayout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlWalkPlanted_1");
    l.canvas = QSize(6000, 1500);
    l.rule = tv::LeaRule::None;
    l.fields = {tv::PageField::label(QStringLiteral("lblTotal"), QStringLiteral("Total"), {120, 120, 1800, 240}),
                tv::PageField::number(QStringLiteral("Total"), {2400, 120, 1500, 300}),
                tv::PageField::check(QStringLiteral("Flag"), {120, 600, 3000, 300}, QStringLiteral("Reviewed"))};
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

// One track's figure at a time, picked in the shared track list; the modes and the waiver are
// not this screen's (always multi track).
class PlantedTracksPage : public tv::EntryPage {
public:
    explicit PlantedTracksPage(QWidget* parent) : EntryPage(plantedTracksLayout(), parent)
    {
        choice = new tv::TrackChoice(this, QStringLiteral("Days"), {QStringLiteral("Figure")},
                                     {{240, 240, 255, 255}, {240, 700, 255, 255}, {5000, 240, 255, 255}, {5000, 700, 1500, 315}},
                                     &refused);
        for (QWidget* w : {static_cast<QWidget*>(choice->Option1), static_cast<QWidget*>(choice->Option2),
                           static_cast<QWidget*>(choice->CHECKSBEAppWa), field(QStringLiteral("Days"))})
            w->hide();
    }
    void SetLEAType(const clsGlobalParam&) override {}

    tv::TrackChoice* choice = nullptr;
    bool refused = false;
};

tv::EntryScreenDeclaration plantedDeclaration()
{
    tv::EntryScreenDeclaration d;
    d.module = QStringLiteral("frmWalkPlanted");
    d.table = kPlantedForm;
    d.printTable = kPlantedForm;
    d.certified = false;
    d.keepsFormStatus = false;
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
        {QStringLiteral("cmdClose"), QStringLiteral("Clos&e"), {7500, 60, 1152, 312}, {}},
    };
    d.menus = tv::EntryScreenDeclaration::saveCloseMenus();
    return d;
}

class PlantedScreen : public tv::EntryScreen {
public:
    explicit PlantedScreen(const clsGlobalParam& context, QWidget* parent = nullptr)
        : EntryScreen(declaration(), context, parent), m_tracks(static_cast<PlantedTracksPage*>(page(1)))
    {
        connect(m_tracks->choice, &tv::TrackChoice::MultiTrackClicked, this, &PlantedScreen::trackPicked);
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
        m_figures.clear();
        tv::Recordset tracks = selectByKey(kPlantedTracks);
        for (tracks.moveFirst(); !tracks.eof(); tracks.moveNext())
            m_figures.insert(tracks.value(QStringLiteral("TrackNumber")).toInt(), tracks.value(QStringLiteral("Figure")).toDouble());
        tv::TrackChoice* choice = m_tracks->choice;
        if (!choice->multiTrack())
            choice->setMultiTrack(true);
        if (choice->selectedTrack().isEmpty())
            choice->setSelectedTrack(QStringLiteral("Track A"));
        else
            m_tracks->setValue(QStringLiteral("Figure"), m_figures.value(number(choice->selectedTrack())));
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

    void writeRows() override
    {
        EntryScreen::writeRows();
        const int shown = number(m_tracks->choice->shownTrack());
        if (shown > 0)
            m_figures[shown] = m_tracks->value(QStringLiteral("Figure"));
        for (auto it = m_figures.begin(); it != m_figures.end(); ++it)
            tv::sharedConnection().execute(QStringLiteral("UPDATE WalkPlantedTrack SET Figure = ? WHERE ") + byKey() +
                                               QStringLiteral(" AND TrackNumber = ?"),
                                           keyValues() << it.value() << it.key());
        // Planted: the save wipes every track but the one shown.
        if (gPlant == QLatin1String("track"))
            tv::sharedConnection().execute(QStringLiteral("UPDATE WalkPlantedTrack SET Figure = 0 WHERE ") + byKey() +
                                               QStringLiteral(" AND TrackNumber <> ?"),
                                           keyValues() << shown);
    }

    void extraCommand(const QString& name) override
    {
        if (name != QLatin1String("cmdAsk"))
            return;
        // Planted: the question comes back whatever the answer.
        do {
            tv::askYesNo(QStringLiteral("Count the tracks again?"));
        } while (gPlant == QLatin1String("question"));
    }

private:
    static int number(const QString& track) { return track.isEmpty() ? 0 : track.back().toLatin1() - 'A' + 1; }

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

    PlantedTracksPage* m_tracks;
    QMap<int, double> m_figures;
};

clsGlobalParam plantedContext()
{
    clsGlobalParam context = tvtest::sampleDistrictContext();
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
    tvtest::TestDatabase db;
    tvtest::GlobalContextGuard guard;
    const clsGlobalParam context = plantedContext();
    const QString key = QStringLiteral("FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER");
    const QString primary = QStringLiteral("FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID");
    db.connection().execute(QStringLiteral("CREATE TABLE WalkPlanted (%1, Total DOUBLE, Flag INTEGER, PRIMARY KEY (%2))").arg(key, primary));
    db.connection().execute(
        QStringLiteral("CREATE TABLE WalkPlantedTrack (%1, TrackNumber SMALLINT, Figure DOUBLE, PRIMARY KEY (%2, TrackNumber))").arg(key, primary));
    const QVariantList lea{context.ReportYear, context.ReportPeriod, context.CountyID, context.DistrictID, context.SchoolId};
    db.connection().execute(QStringLiteral("INSERT INTO WalkPlanted VALUES (?, ?, ?, ?, ?, 40, 0)"), lea);
    for (int track = 1; track <= 3; ++track)
        db.connection().execute(QStringLiteral("INSERT INTO WalkPlantedTrack VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                QVariantList(lea) << track << 11.0 * track);
    tv::registerEntryScreen(kPlantedForm, tv::EntryScreen::opener<PlantedScreen>());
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
};

const PlantedCase kPlantedCases[] = {
    {"track", 1, 40, walk::Outcome::Fault, "a figure changed unseen"},
    {"reopen", 3, 40, walk::Outcome::Fault, "a fresh opening shows otherwise"},
    {"question", 1, 40, walk::Outcome::Hang, ""},
    {"deadend", 1, 40, walk::Outcome::Fault, "a dead end"},
};

walk::Options plantedOptions(const QString& plant)
{
    walk::Options o;
    o.childTest = QStringLiteral("ScreenWalkPlantedChild.Walk");
    o.stepSeconds = 3;  // the screen's steps take milliseconds: a question that comes back is soon a hang
    o.jobLines = QStringLiteral("plant %1\n").arg(plant);
    return o;
}

TEST(ScreenWalkPlanted, EachPlantedFaultIsFoundByItsSeed)
{
    const walk::Context c = plantedWalkContext();
    for (const PlantedCase& k : kPlantedCases) {
        SCOPED_TRACE(k.plant);
        const walk::Outcome found = walk::runSeed({c}, k.seed, k.steps, plantedOptions(QLatin1String(k.plant)));
        EXPECT_EQ(found.kind, k.kind) << found.describe(c, k.seed).toStdString() << "\n" << found.log.toStdString();
        EXPECT_TRUE(found.message.startsWith(QLatin1String(k.found))) << found.describe(c, k.seed).toStdString();
        // Without the fault, the same walk goes through.
        const walk::Outcome clean = walk::runSeed({c}, k.seed, k.steps, plantedOptions(QStringLiteral("none")));
        EXPECT_FALSE(clean.failed()) << clean.describe(c, k.seed).toStdString();
    }
}

// By hand: TV_WALK_PLANT (a fault), TV_WALK_SEED and TV_WALK_RUNS: the seeds that find it.
TEST(ScreenWalkPlanted, SeedsThatFindAPlant)
{
    if (qEnvironmentVariableIsEmpty("TV_WALK_PLANT"))
        GTEST_SKIP() << "run by hand to choose a planted fault's seed";
    const walk::Context c = plantedWalkContext();
    const quint32 first = qEnvironmentVariable("TV_WALK_SEED").toUInt();
    const int runs = qEnvironmentVariableIsEmpty("TV_WALK_RUNS") ? 10 : qEnvironmentVariable("TV_WALK_RUNS").toInt();
    for (quint32 seed = first; seed < first + quint32(runs); ++seed) {
        const walk::Outcome o = walk::runSeed({c}, seed, 40, plantedOptions(qEnvironmentVariable("TV_WALK_PLANT")));
        std::printf("seed %u: %s %s\n", seed, o.signature().toUtf8().constData(), o.message.left(160).toUtf8().constData());
    }
}

} // namespace
