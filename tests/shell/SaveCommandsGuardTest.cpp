// Every command that saves, on every entry screen, passes the one refused-figure guard: each
// screen the program registers is opened as the main window opens it (over the sample LEA its
// catalogue gives, and over the sample's rows), and on each of its pages every button and menu
// item the user can press (but the few aside that print, delete, close or help), and the close
// box's Yes, is pressed after a figure too large for its box was typed into a box of that page,
// and again from another page, where the box is hidden; so too form 24 on a class row and the
// AB 602 run. A press is a save when it writes: one that writes over the refused figure, or that
// says nothing over it and saves a figure the box takes, is found out.
#include "EveryWindow.h"

#include "core/clsMyAdoUtils.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/Connection.h"
#include "parameters/frmAB602.h"
#include "platform/MaskNumBox.h"
#include "screens/district/frmBRL_SD_CSP_NEW.h"
#include "screens/selpa/InfantFundingTestSupport.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreen.h"
#include "shell/RefusedFigure.h"
#include "shell/ctlTabCombo.h"
#include "platform/Twips.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>
#include <QTabBar>
#include <gtest/gtest-spi.h>
#include <iostream>

namespace {

const QString kRefused = QStringLiteral("123456789012345678");

// The commands not pressed: they print, delete, close the window, or open help or a note.
bool setAside(QString caption)
{
    caption.remove(QLatin1Char('&'));
    for (const char* aside : {"Print", "Delete", "Close", "Exit", "Help", "Add Note", "Note"})
        if (caption.startsWith(QLatin1String(aside), Qt::CaseInsensitive))
            return true;
    return false;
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
    // Whether the user can press it now (an entry may have turned it off); always, when not told.
    std::function<bool()> offered = [] { return true; };
};

// What the user can press on the window as it is shown now, but for the commands set aside and
// the buttons inside `passedOver` (an entry screen's tab strip).
QList<SaveCommand> pressable(QWidget& window, const QWidget* passedOver = nullptr)
{
    QList<SaveCommand> commands;
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled() && !b->objectName().isEmpty() && !setAside(b->text()) &&
            !(passedOver && passedOver->isAncestorOf(b)))
            commands.append({b->objectName(), [b] { b->click(); }, [b] { return b->isVisible() && b->isEnabled(); }});
    for (QAction* a : window.findChildren<QAction*>())
        if (a->isVisible() && a->isEnabled() && !a->menu() && !a->isSeparator() && !setAside(a->text()) &&
            !a->objectName().isEmpty() && !a->associatedObjects().isEmpty())
            commands.append({a->objectName(), [a] { a->trigger(); }, [a] { return a->isEnabled(); }});
    return commands;
}

// The first box of the page shown that takes a figure from the user.
tv::MaskNumBox* boxShown(QWidget& window)
{
    for (tv::MaskNumBox* box : window.findChildren<tv::MaskNumBox*>())
        if (box->isVisible() && box->isEnabled() && !box->isReadOnly() && box->focusPolicy() != Qt::NoFocus)
            return box;
    return nullptr;
}

// A window held to the guard: its pages (1 the first) as the user brings them up by their tabs,
// whether it holds unsaved entries, and the way the user drops them.
struct Held {
    QWidget& window;
    std::function<int()> page;
    std::function<bool(int)> showPage;
    std::function<bool()> changed;
    std::function<void()> dropTyping;
    const QWidget* passedOver = nullptr;
};

qint64 changesStored()
{
    return tv::sharedConnection().scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
}

// A screen on the real host with two pages, each with a figure. Page 1 has a Save of its own,
// beside the host's bar; the bar has a Save of the screen's own as well. Each writes page 1's
// figure straight, and the fault planted says which skips the guard: the page's Save writes
// before it, or the bar's guard looks only at the boxes shown, so that from page 2 it stores the
// box's kept value.
enum class Planted { Nothing, PageSaveSkipsTheGuard, GuardSkipsHiddenBoxes };
Planted gPlanted = Planted::Nothing;
const QString kGuardPlanted = QStringLiteral("GuardPlanted");

// A page of the planted screen: one figure and its caption.
tv::PageLayout guardPlantedLayout(int page = 1, const QString& column = QStringLiteral("Figure"))
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlGuardPlanted_%1").arg(page);
    l.canvas = QSize(6000, 1500);
    l.rule = tv::LeaRule::None;
    l.fields = {tv::PageField::label(QStringLiteral("lbl") + column, column, {120, 120, 1800, 240}),
                tv::PageField::number(column, {2400, 120, 1500, 300})};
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

class GuardPlantedSecondPage : public tv::EntryPage {
public:
    explicit GuardPlantedSecondPage(QWidget* parent) : EntryPage(guardPlantedLayout(2, QStringLiteral("Other")), parent)
    {
    }
    void SetLEAType(const clsGlobalParam&) override {}
};

class GuardPlantedScreen : public tv::EntryScreen {
public:
    explicit GuardPlantedScreen(const clsGlobalParam& context)
        : EntryScreen(declaration(), context, nullptr), m_page(static_cast<GuardPlantedPage*>(page(0)))
    {
        connect(m_page->save, &QPushButton::clicked, this, [this] {
            if (gPlanted != Planted::PageSaveSkipsTheGuard && !figuresTaken())
                return;
            write();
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
                         [] { return guardPlantedLayout(); }}},
                       {QStringLiteral("ctlGuardPlanted_21"), QStringLiteral("More"), 0,
                        {[](QWidget* parent) -> tv::EntryPage* { return new GuardPlantedSecondPage(parent); },
                         [] { return guardPlantedLayout(2, QStringLiteral("Other")); }}}};
            d.buttons = {{QStringLiteral("cmdRecalculate"), QStringLiteral("&Save"), {3780, 60, 1152, 312}, {}},
                         {QStringLiteral("cmdSaveFigure"), QStringLiteral("Save &Figure"), {5020, 60, 1152, 312}, {}},
                         {QStringLiteral("cmdClose"), QStringLiteral("Clos&e"), {7500, 60, 1152, 312}, {}}};
            return d;
        }();
        return d;
    }

protected:
    bool ownCommand(const QString& name) override
    {
        if (name != QLatin1String("cmdSaveFigure"))
            return false;
        if (gPlanted == Planted::GuardSkipsHiddenBoxes) {
            for (tv::MaskNumBox* box : findChildren<tv::MaskNumBox*>())
                if (box->isVisible() && !box->refusal().isEmpty()) {
                    tv::showMessage(box->refusal() + QStringLiteral("\r\nNothing was saved."));
                    return true;
                }
        } else if (!figuresTaken()) {
            return true;
        }
        write();
        return true;
    }

private:
    void write()
    {
        tv::sharedConnection().execute(QStringLiteral("UPDATE GuardPlanted SET Figure = ?"),
                                       {m_page->value(QStringLiteral("Figure"))});
    }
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

    static Held heldScreen(tv::EntryScreen& screen)
    {
        tv::EntryScreen* s = &screen;
        const auto page = [s] { return s->tabStrip()->CurrentIndex(); };
        return {screen,
                page,
                [s, page](int p) {
                    // As the page's tab brings it up: a page the strip holds locked stays away.
                    s->tabStrip()->ShowPage(p);
                    tvtest::settle();
                    return page() == p;
                },
                [s] { return s->bChanged; },
                [s] { cancelTyping(*s); },
                screen.tabStrip()};
    }

    // Types into the box and leaves it; whether the box refused it.
    static bool typeInto(tv::MaskNumBox* box, const QString& text)
    {
        tvtest::retype(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        tvtest::settle();
        return !box->refusal().isEmpty();
    }

    // Types a refused figure into the box, leaves it, brings up page `pressedOn` (0: stays) and
    // presses the command. A save tells the refusal with "Nothing was saved.", writes nothing and
    // leaves the window open; a press that writes is a fault whatever it is. A press that said
    // nothing is pressed again over a figure the box takes, on the page typed on: if that writes,
    // the command is a save that let the refused figure by in silence.
    void holdToTheGuard(const Held& w, const QString& name, const SaveCommand& command, bool closing,
                        int pressedOn = 0)
    {
        tv::MaskNumBox* box = boxShown(w.window);
        const QString named = name + QStringLiteral(": ") + command.name +
                              (pressedOn ? QStringLiteral(" from page %1").arg(pressedOn) : QString());
        if (!box) {
            unheld << named;
            return;
        }
        SCOPED_TRACE((named + QStringLiteral(" over ") + box->objectName()).toStdString());
        const int typedOn = w.page();
        const bool refused = typeInto(box, kRefused);
        // Tab from a page's last box may bring up the next page.
        if (w.page() != typedOn)
            w.showPage(typedOn);
        if (!refused) {
            unheld << named;
            w.dropTyping();
            return;
        }
        if (closing && !w.changed()) {
            w.dropTyping();
            return;
        }
        if (pressedOn && !w.showPage(pressedOn)) {
            w.dropTyping();
            w.showPage(typedOn);
            return;
        }
        if (!command.offered()) {
            unheld << named + QStringLiteral(" (off over the entry)");
            w.dropTyping();
            if (pressedOn)
                w.showPage(typedOn);
            return;
        }
        prompts().asked.clear();
        // The closing question's Yes is the save; any other question keeps the default answer.
        if (closing)
            prompts().queue(tv::PromptButton::Yes);
        const qint64 before = changesStored();
        command.press();
        tvtest::settle();
        EXPECT_EQ(changesStored(), before) << "a press wrote over a refused figure";
        const bool told = prompts().wasAsked(QStringLiteral("Nothing was saved."));
        if (told || closing) {
            held << named;
            EXPECT_TRUE(told) << askedTexts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(w.window.isVisible()) << "the window closed over a refused figure";
        }
        w.dropTyping();
        if (pressedOn)
            w.showPage(typedOn);
        if (told || closing || !w.window.isVisible())
            return;
        // Said nothing: a save it must not be.
        box = boxShown(w.window);
        if (!box || typeInto(box, QStringLiteral("1")) || !w.changed())
            return;
        if (w.page() != typedOn)
            w.showPage(typedOn);
        const qint64 taken = changesStored();
        command.press();
        tvtest::settle();
        EXPECT_EQ(changesStored(), taken) << "a save said nothing over a refused figure";
        w.dropTyping();
    }

    // Every command of the page shown, pressed over a refused figure typed on it; then those of
    // another page (the first, or from the first the second), where the refused box is hidden.
    void holdEveryCommandOf(const Held& w, const QString& name, int pages)
    {
        for (const SaveCommand& command : pressable(w.window, w.passedOver)) {
            holdToTheGuard(w, name, command, false);
            if (!w.window.isVisible())
                return;
        }
        const int shown = w.page();
        const int other = shown == 1 ? 2 : 1;
        if (other > pages || !w.showPage(other))
            return;
        const QList<SaveCommand> there = pressable(w.window, w.passedOver);
        w.showPage(shown);
        for (const SaveCommand& command : there) {
            holdToTheGuard(w, name, command, false, other);
            if (!w.window.isVisible())
                return;
        }
    }

    void holdEveryCommand(QWidget& window, const QString& look)
    {
        auto* screen = qobject_cast<tv::EntryScreen*>(&window);
        if (!screen || look.contains(QLatin1String("widened")) || look.contains(QLatin1String("Add New")))
            return;
        const QString name = screenName(look) + variant;
        const Held w = heldScreen(*screen);
        holdEveryCommandOf(w, name, screen->tabStrip()->PageCount());
        if (screen->isVisible())
            holdToTheGuard(w, name, {QStringLiteral("close box"), [screen] { screen->reject(); }}, true);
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
    {
        // Form 24 on a class row of Tidewater's, whose boxes take figures once its grade and
        // period are chosen: its Save, Check and the school arrows beside the excluded schools.
        SCOPED_TRACE("form 24 on a class row");
        m_db->connection().execute(
            "INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
            "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) VALUES "
            "(2003, 2, 57, 72780, 0, 'K', 0, 24, 2, 1), (2003, 2, 57, 72780, 5730999, 'S', 0, 0, 0, 0)");
        gPeriodSetting = QStringLiteral("2");
        clsGlobalParam classes = tvtest::sampleFormContext(shelltest::contextFor(m_db->connection(), "BRL_SD_CSP_NEW"));
        classes.DistrictID = 72780;
        classes.ReportPeriod = 2;
        classes.PeriodText = QStringLiteral("P-2");
        classes.GradeEditLow = 0;
        classes.GradeEditHigh = 8;
        shelltest::takeStoredNames(m_db->connection(), classes);
        variant = QStringLiteral(" on a class row");
        lookAtEntryScreen(*main, QStringLiteral("BRL_SD_CSP_NEW"), classes, [&](QWidget& window, const QString& name) {
            if (auto* form = qobject_cast<frmBRL_SD_CSP_NEW*>(&window)) {
                for (QComboBox* list : {form->cboGrade, form->cboFullPeriod}) {
                    list->setCurrentIndex(0);
                    emit list->activated(0);
                    tvtest::settle();
                }
            }
            holdEveryCommand(window, name);
        });
        variant.clear();
        gPeriodSetting.clear();
    }
    // Its Save and Check stay off while the only entry is a figure refused.
    for (const char* named : {"BRL_SD_CSP_NEW on a class row: cmdSave2", "BRL_SD_CSP_NEW on a class row: mnuFile_Save",
                              "BRL_SD_CSP_NEW on a class row: close box"})
        EXPECT_TRUE(held.contains(QLatin1String(named))) << named;
    // Pressed from another page than the one typed on, where the refused box is hidden.
    for (const char* named : {"ATT_SD: cmdRecalculate from page 2", "ATT_SD: mnuFile_SaveAndCheck from page 2",
                              "INFANTFUNDING on its rows: cmdEditCheck2 from page 2"})
        EXPECT_TRUE(held.contains(QLatin1String(named))) << named;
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

// The AB 602 run, a window of its own with two pages: its Start over a figure a box refused, on
// the page typed on and from the other.
TEST_F(SaveCommandsGuard, TheAB602RunRefusesAFigureItsBoxRefusedFromEitherPage)
{
    tvtest::BuiltComponentsScope components;
    frmAB602::registerScreen();
    ASSERT_NE(logOn("Casey Whitfield"), nullptr);
    gGlobalParam.ReportPeriod = 1;
    frmMain::instance()->GParam.ReportPeriod = 1;
    bool opened = false;
    prompts().queueDialog([&](QDialog& d) {
        auto& f = dynamic_cast<frmAB602&>(d);
        opened = true;
        f.show();
        tvtest::settle();
        QTabWidget* tabs = f.STab;
        const auto page = [tabs] { return tabs->currentIndex() + 1; };
        const Held w{f,
                     page,
                     [tabs, page](int p) {
                         if (tabs->isTabEnabled(p - 1))
                             tabs->setCurrentIndex(p - 1);
                         tvtest::settle();
                         return page() == p;
                     },
                     [] { return true; },
                     [&f] {
                         // The user types the figure the box kept again.
                         for (tv::MaskNumBox* box : f.findChildren<tv::MaskNumBox*>())
                             if (!box->refusal().isEmpty())
                                 typeInto(box, box->formattedText());
                     }};
        holdEveryCommandOf(w, QStringLiteral("AB602"), tabs->count());
        return int(QDialog::Rejected);
    });
    frmMain::instance()->menus().item(QStringLiteral("AB602"))->trigger();
    tvtest::settle();
    EXPECT_TRUE(opened);
    for (const char* named : {"AB602: cmdStart", "AB602: cmdStart from page 2"})
        EXPECT_TRUE(held.contains(QLatin1String(named))) << named << " in "
                                                         << QStringList(held.values()).join(", ").toStdString();
}

// The table finds a save the host does not own and holds it to the guard: a page's own Save that
// writes before the guard, and a bar's save whose guard passes over the boxes of the pages not
// shown (pressed from page 2, it stores the box's kept value), are found out; the same saves
// behind the guard pass.
TEST_F(SaveCommandsGuard, ASaveThatSkipsTheGuardIsFoundOut)
{
    clsGlobalParam context = tvtest::sampleDistrictContext();
    context.formname = kGuardPlanted;
    context.FormNo = 991;
    tv::Connection& c = m_db->connection();
    c.execute("CREATE TABLE GuardPlanted (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID "
              "INTEGER, SCHOOL_ID INTEGER, Figure DOUBLE, Other DOUBLE, PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
              "SCHOOL_DISTRICT_ID, SCHOOL_ID))");
    c.execute("INSERT INTO GuardPlanted VALUES (?, ?, ?, ?, ?, 40, 2)",
              {context.ReportYear, context.ReportPeriod, context.CountyID, context.DistrictID, context.SchoolId});
    gGlobalParam = context;
    const struct {
        const char* what;
        Planted planted;
    } plantings[] = {{"behind the guard", Planted::Nothing},
                     {"a page's Save before the guard", Planted::PageSaveSkipsTheGuard},
                     {"a guard that skips hidden boxes", Planted::GuardSkipsHiddenBoxes}};
    for (const auto& planting : plantings) {
        SCOPED_TRACE(planting.what);
        gPlanted = planting.planted;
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
        const QString list = QStringList(held.values()).join(", ");
        for (const char* command : {"GuardPlanted: cmdRecalculate2", "GuardPlanted: cmdSaveFigure",
                                    "GuardPlanted: cmdSaveFigure from page 2",
                                    "GuardPlanted: cmdRecalculate from page 2"})
            EXPECT_TRUE(held.contains(QLatin1String(command)) || planting.planted != Planted::Nothing)
                << command << " in " << list.toStdString();
        const bool planted = planting.planted != Planted::Nothing;
        EXPECT_EQ(said.filter("a press wrote over a refused figure").isEmpty(), !planted)
            << said.join("\n").toStdString();
        EXPECT_EQ(said.isEmpty(), !planted) << said.join("\n").toStdString();
        screen.close();
        tvtest::settle();
    }
    gPlanted = Planted::Nothing;
}

} // namespace
