// Every command that saves, on every entry screen, passes the one refused-figure guard: each
// screen the program registers is opened as the main window opens it (over the sample LEA its
// catalogue gives, and over the sample's rows), and on each of its pages every button and menu
// item captioned Save or Check/Save that the user can press, and the close box's Yes, is pressed
// after a figure too large for its box was typed into a box of that page.
#include "EveryWindow.h"

#include "core/clsMyAdoUtils.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/Connection.h"
#include "platform/MaskNumBox.h"
#include "screens/selpa/InfantFundingTestSupport.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreen.h"
#include "platform/Twips.h"

#include <QAction>
#include <QPushButton>
#include <QMenuBar>
#include <QSet>
#include <gtest/gtest-spi.h>
#include <iostream>

namespace {

const QString kRefused = QStringLiteral("123456789012345678");

bool savesByCaption(QString caption)
{
    caption.remove(QLatin1Char('&'));
    return caption == QLatin1String("Save") || caption == QLatin1String("Check/Save");
}

// The screen's name as the walk over the windows names it, without its page.
QString screenName(const QString& look)
{
    QString name = look;
    name.remove(QStringLiteral("form "));
    for (const char* tail : {" page", " on a row", ","}) {
        const qsizetype at = name.indexOf(QLatin1String(tail));
        if (at >= 0)
            name.truncate(at);
    }
    return name;
}

struct SaveCommand {
    QString name;
    std::function<void()> press;
};

// What the user can press on the screen as it is shown now that saves.
QList<SaveCommand> saveCommands(tv::EntryScreen& screen)
{
    QList<SaveCommand> commands;
    for (QPushButton* b : screen.findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled() && savesByCaption(b->text()))
            commands.append({b->objectName(), [b] { b->click(); }});
    if (screen.menuBar) {
        for (QAction* a : screen.findChildren<QAction*>())
            if (a->isVisible() && a->isEnabled() && savesByCaption(a->text()) && !a->objectName().isEmpty())
                commands.append({a->objectName(), [a] { a->trigger(); }});
    }
    return commands;
}

// The first box of the page shown that takes a figure from the user.
tv::MaskNumBox* boxShown(tv::EntryScreen& screen)
{
    for (tv::MaskNumBox* box : screen.findChildren<tv::MaskNumBox*>())
        if (box->isVisible() && box->isEnabled() && !box->isReadOnly() && box->focusPolicy() != Qt::NoFocus)
            return box;
    return nullptr;
}

qint64 changesStored()
{
    return tv::sharedConnection().scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
}

// A screen on the real host whose page has a Save of its own, beside the host's bar: its save
// writes the page's figure straight, before the guard when `gSkipsTheGuard` is set.
bool gSkipsTheGuard = false;
const QString kGuardPlanted = QStringLiteral("GuardPlanted");

tv::PageLayout guardPlantedLayout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlGuardPlanted_1");
    l.canvas = QSize(6000, 1500);
    l.rule = tv::LeaRule::None;
    l.fields = {tv::PageField::label(QStringLiteral("lblFigure"), QStringLiteral("Figure"), {120, 120, 1800, 240}),
                tv::PageField::number(QStringLiteral("Figure"), {2400, 120, 1500, 300})};
    return l;
}

class GuardPlantedPage : public tv::EntryPage {
public:
    explicit GuardPlantedPage(QWidget* parent) : EntryPage(guardPlantedLayout(), parent)
    {
        save = new QPushButton(QStringLiteral("&Save"), canvas());
        save->setObjectName(QStringLiteral("cmdRecalculate2"));
        save->setGeometry(tv::twips::toPixels(QRect(4200, 120, 1200, 360), this));
    }
    void SetLEAType(const clsGlobalParam&) override {}
    QPushButton* save = nullptr;
};

class GuardPlantedScreen : public tv::EntryScreen {
public:
    explicit GuardPlantedScreen(const clsGlobalParam& context)
        : EntryScreen(declaration(), context, nullptr), m_page(static_cast<GuardPlantedPage*>(page(0)))
    {
        connect(m_page->save, &QPushButton::clicked, this, [this] {
            if (!gSkipsTheGuard && !figuresTaken())
                return;
            tv::sharedConnection().execute(QStringLiteral("UPDATE GuardPlanted SET Figure = ?"),
                                           {m_page->value(QStringLiteral("Figure"))});
        });
        load();
    }
    static const tv::EntryScreenDeclaration& declaration()
    {
        static const tv::EntryScreenDeclaration d = [] {
            tv::EntryScreenDeclaration d;
            d.module = QStringLiteral("frmGuardPlanted");
            d.table = kGuardPlanted;
            d.printTable = kGuardPlanted;
            d.certified = false;
            d.pages = {{QStringLiteral("ctlGuardPlanted_11"), QStringLiteral("Figures"), 0,
                        {[](QWidget* parent) -> tv::EntryPage* { return new GuardPlantedPage(parent); },
                         [] { return guardPlantedLayout(); }}}};
            d.buttons = {{QStringLiteral("cmdRecalculate"), QStringLiteral("&Save"), {3780, 60, 1152, 312}, {}},
                         {QStringLiteral("cmdClose"), QStringLiteral("Clos&e"), {7500, 60, 1152, 312}, {}}};
            return d;
        }();
        return d;
    }

private:
    GuardPlantedPage* m_page;
};

class SaveCommandsGuard : public shelltest::EveryWindowTest {
protected:
    QSet<QString> held;      // "screen: command" pressed over a refused figure
    QSet<QString> unheld;    // offered, with no box on its page to type into
    QString variant;         // added to the screen's name while it is opened on other rows

    // Drops what the user typed on the page shown, by its Cancel, as the user does.
    static void cancelTyping(tv::EntryScreen& screen)
    {
        if (!screen.bChanged)
            return;
        for (QPushButton* b : screen.findChildren<QPushButton*>()) {
            QString caption = b->text();
            if (b->isVisible() && b->isEnabled() && caption.remove(QLatin1Char('&')) == QLatin1String("Cancel")) {
                b->click();
                tvtest::settle();
                return;
            }
        }
    }

    // Types a refused figure into the box, leaves it, and presses the command: the refusal is
    // told with "Nothing was saved.", nothing is written, and the screen stays open.
    void holdToTheGuard(tv::EntryScreen& screen, const QString& name, const SaveCommand& command, bool closing)
    {
        tv::MaskNumBox* box = boxShown(screen);
        if (!box) {
            unheld << name + QStringLiteral(": ") + command.name;
            return;
        }
        SCOPED_TRACE((name + QStringLiteral(": ") + command.name + QStringLiteral(" over ") + box->objectName())
                         .toStdString());
        tvtest::retype(box, kRefused);
        QTest::keyClick(box, Qt::Key_Tab);
        tvtest::settle();
        if (box->refusal().isEmpty()) {
            unheld << name + QStringLiteral(": ") + command.name;
            cancelTyping(screen);
            return;
        }
        if (closing && !screen.bChanged) {
            cancelTyping(screen);
            return;
        }
        held << name + QStringLiteral(": ") + command.name;
        prompts().asked.clear();
        // The closing question's Yes is the save; any other question keeps the default answer.
        if (closing)
            prompts().queue(tv::PromptButton::Yes);
        const qint64 before = changesStored();
        command.press();
        tvtest::settle();
        EXPECT_TRUE(prompts().wasAsked(QStringLiteral("Nothing was saved."))) << askedTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(changesStored(), before) << "a save wrote over a refused figure";
        EXPECT_TRUE(screen.isVisible()) << "the screen closed over a refused figure";
        cancelTyping(screen);
    }

    void holdEveryCommand(QWidget& window, const QString& look)
    {
        auto* screen = qobject_cast<tv::EntryScreen*>(&window);
        if (!screen || look.contains(QLatin1String("widened")) || look.contains(QLatin1String("Add New")))
            return;
        const QString name = screenName(look) + variant;
        for (const SaveCommand& command : saveCommands(*screen))
            holdToTheGuard(*screen, name, command, false);
        holdToTheGuard(*screen, name, {QStringLiteral("close box"), [screen] { screen->reject(); }}, true);
    }
};

// The fault: the infant funding screen's allocation and transfer bar (Save, Check/Save) stored a
// figure its box had refused as 0, without a word, where the main bar refused the same entry.
TEST_F(SaveCommandsGuard, EveryCommandThatSavesOnEveryScreenRefusesAFigureItsBoxRefused)
{
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    const Look look = [this](QWidget& window, const QString& name) { holdEveryCommand(window, name); };
    walkEntryScreens(*main, look);
    walkScreensOnARow(look);
    {
        // The SELPA unit's infant funding over its stored allocation and transfer rows.
        SCOPED_TRACE("infant funding on its rows");
        gPeriodSetting = QStringLiteral("2");
        ComponentStatus(2003, 2);
        clsGlobalParam infant = infanttest::selpaContext(2);
        shelltest::takeStoredNames(m_db->connection(), infant);
        variant = QStringLiteral(" on its rows");
        lookAtEntryScreen(*main, QStringLiteral("INFANTFUNDING"), infant, look);
        variant.clear();
        gPeriodSetting.clear();
    }
    for (const char* named : {"INFANTFUNDING on its rows: cmdRecalculate2", "INFANTFUNDING on its rows: cmdEditCheck2",
                              "INFANTFUNDING on its rows: cmdRecalculate", "INFANTFUNDING on its rows: close box"})
        EXPECT_TRUE(held.contains(QLatin1String(named))) << named;
    QStringList list = held.values();
    list.sort();
    std::cout << "held: " << list.join(QStringLiteral(", ")).toStdString() << "\n";
    QStringList left = unheld.values();
    left.sort();
    std::cout << "offered where no box takes a figure: " << left.join(QStringLiteral(", ")).toStdString() << "\n";
}

// The table finds a save the host does not own and holds it to the guard: a page's own Save that
// writes before the guard is found out, and the same Save behind the guard passes.
TEST_F(SaveCommandsGuard, APagesOwnSaveThatSkipsTheGuardIsFoundOut)
{
    clsGlobalParam context = tvtest::sampleDistrictContext();
    context.formname = kGuardPlanted;
    context.FormNo = 991;
    tv::Connection& c = m_db->connection();
    c.execute("CREATE TABLE GuardPlanted (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID "
              "INTEGER, SCHOOL_ID INTEGER, Figure DOUBLE, PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
              "SCHOOL_DISTRICT_ID, SCHOOL_ID))");
    c.execute("INSERT INTO GuardPlanted VALUES (?, ?, ?, ?, ?, 40)",
              {context.ReportYear, context.ReportPeriod, context.CountyID, context.DistrictID, context.SchoolId});
    gGlobalParam = context;
    for (const bool skips : {true, false}) {
        SCOPED_TRACE(skips ? "planted" : "behind the guard");
        gSkipsTheGuard = skips;
        held.clear();
        GuardPlantedScreen screen(context);
        screen.show();
        tvtest::settle();
        testing::TestPartResultArray found;
        {
            testing::ScopedFakeTestPartResultReporter quiet(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &found);
            holdEveryCommand(screen, QStringLiteral("form GuardPlanted"));
        }
        QStringList said;
        for (int i = 0; i < found.size(); ++i)
            said << QString::fromUtf8(found.GetTestPartResult(i).message());
        EXPECT_TRUE(held.contains(QStringLiteral("GuardPlanted: cmdRecalculate2"))) << QStringList(held.values()).join(", ").toStdString();
        EXPECT_EQ(said.filter("a save wrote over a refused figure").isEmpty(), !skips) << said.join("\n").toStdString();
        EXPECT_EQ(said.isEmpty(), !skips) << said.join("\n").toStdString();
        screen.close();
        tvtest::settle();
    }
    gSkipsTheGuard = false;
}

} // namespace
