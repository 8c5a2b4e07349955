// What a screen reader hears: the program read through the accessibility bus, as Linux screen
// readers read it, by a reader that walks its windows and listens to what each key announces.
#include "BusReader.h"

#include "../shell/EveryWindow.h"

#include "core/AppInfo.h"
#include "core/DatabaseBackup.h"
#include "core/PromptService.h"
#include "core/modWinHelp.h"
#include "exchange/frmExport.h"
#include "shell/HelpWindow.h"
#include "shell/EntryScreen.h"
#include "shell/GridView.h"
#include "shell/TrackChoice.h"
#include "shell/ctlTabCombo.h"
#include "shell/frmRestoreBackup.h"
#include "shell/frmRevReport.h"
#include "shell/frmStatus.h"
#include "printing/ReportRenderer.h"
#include "support/ProgramHelp.h"
#include "support/UserSteps.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QAccessible>
#include <algorithm>
#include <cstdio>

namespace {

using bustest::BusReader;
using bustest::Heard;

std::string said(const QList<Heard>& heard)
{
    QStringList lines;
    for (const Heard& h : heard)
        lines << QStringLiteral("%1 \"%2\" value \"%3\"%4%5%6")
                     .arg(h.role, h.name, h.value, h.checked ? QStringLiteral(" checked") : QString(),
                          h.labelledBy.isEmpty() ? QString() : QStringLiteral(" labelled \"%1\"").arg(h.labelledBy),
                          h.page.isEmpty() ? QString() : QStringLiteral(" in \"%1\"").arg(h.page));
    return lines.join(QStringLiteral("; ")).toStdString();
}

class ScreenReaderTest : public shelltest::EveryWindowTest {
protected:
    // Tab on through form 41's boxes until the focus reaches the first answer of its questions.
    // The bus is asked only about the press that enters the question: asking it after each of the
    // hundred boxes before took most of the test's time. What those boxes told is dropped first.
    static BusReader::Focus tabToFirstQuestion(BusReader& reader)
    {
        BusReader::Focus heard;
        for (int press = 0; press < 120; ++press) {
            const bool intoQuestion = qobject_cast<QRadioButton*>(nextTabStop()) != nullptr;
            if (intoQuestion)
                (void)reader.focus(false);
            key(Qt::Key_Tab);
            if (!intoQuestion && !qobject_cast<QRadioButton*>(QApplication::focusWidget()))
                continue;
            heard = reader.focus(false);
            if (!heard.announced.isEmpty() && heard.announced.last().role == QLatin1String("radio button"))
                break;
        }
        return heard;
    }

    // The widget Tab moves the focus to, as the focus chain gives it.
    static QWidget* nextTabStop()
    {
        QWidget* from = QApplication::focusWidget();
        if (!from)
            return nullptr;
        for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(from->window()) && !w->focusProxy())
                return w;
        return nullptr;
    }

    // With a screen reader's bus on, Qt hands each key to the bus first and acts on it a moment
    // later: Tab and the arrows wait for the focus to move (as far as a second), other keys a little.
    static void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
        tvtest::clickThroughTheBus(target, Qt::Key(k), modifiers);
        const bool moves = k == Qt::Key_Tab || k == Qt::Key_Backtab;
        for (int waited = 0; waited < (moves ? 1000 : 150); waited += 10) {
            QTest::qWait(10);
            if (moves && QApplication::focusWidget() != target)
                break;
        }
        tvtest::settle();
    }
    static void bringUp(QWidget& window)
    {
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window, tvtest::kBackstopMs);
        tvtest::settle();
    }
    // Logs on, chooses the period of that Period menu item where one is named, and takes the
    // first LEA with Enter, which opens its entry screens.
    frmMain* takeTheFirstLea(const char* contact, const char* period = nullptr)
    {
        frmMain* main = logOn(contact);
        if (!main)
            return nullptr;
        bringUp(*main);
        if (period) {
            auto* item = main->findChild<QAction*>(QLatin1String(period));
            if (!item)
                return nullptr;
            item->trigger();
            tvtest::settle();
        }
        grids().leaGrid().setFocus();
        key(Qt::Key_Return);
        return main;
    }
    // Logs on, takes the first LEA with Enter and opens the screen's row with Enter, where
    // `inside` is run with the screen in front.
    void openByKeys(const char* contact, const QString& form, const std::function<void(tv::EntryScreen&)>& inside,
                    const char* period = nullptr)
    {
        ASSERT_NE(takeTheFirstLea(contact, period), nullptr);
        const int row = formRow(form);
        ASSERT_GE(row, 0) << form.toStdString() << " is not listed";
        key(Qt::Key_Home, Qt::ControlModifier);
        for (int r = 0; r < row; ++r)
            key(Qt::Key_Down);
        tvtest::answerNext<tv::EntryScreen>(prompts(), [&](tv::EntryScreen& screen) {
            bringUp(screen);
            inside(screen);
            return int(QDialog::Rejected);
        });
        // What the main window told before is not the screen's.
        (void)m_reader.changes();
        key(Qt::Key_Return);
        ASSERT_EQ(prompts().dialogsShown.size(), 1) << "Enter on the screen's row opened nothing";
    }

    // Logs on, chooses the period and the LEA list, takes the LEA's row with Enter and opens the
    // screen's row with Enter, where `inside` is run with the screen in front.
    void openAt(const char* contact, const char* period, const char* list, int district, int school, const QString& form,
                const std::function<void(tv::EntryScreen&)>& inside)
    {
        frmMain* main = logOn(contact);
        ASSERT_NE(main, nullptr);
        bringUp(*main);
        choose(period);
        choose(list);
        tvtest::settle();
        const int lea = leaRowOf(district, school);
        ASSERT_GE(lea, 0) << district << "/" << school << " is not listed";
        grids().leaGrid().setCurrentRow(lea);
        grids().leaGrid().setFocus();
        key(Qt::Key_Return);
        const int row = formRow(form);
        ASSERT_GE(row, 0) << form.toStdString() << " is not listed";
        grids().formsGrid().setCurrentRow(row);
        bool shown = false;
        tvtest::answerNext<tv::EntryScreen>(prompts(), [&](tv::EntryScreen& screen) {
            bringUp(screen);
            shown = true;
            inside(screen);
            return int(QDialog::Rejected);
        });
        (void)m_reader.changes();
        key(Qt::Key_Return);
        EXPECT_TRUE(shown) << form.toStdString() << " did not open";
    }

    // One control of the screen has the focus, and a reader hears it by its name.
    void expectOneNamedFocus(tv::EntryScreen& screen)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "nothing is focused";
        EXPECT_TRUE(focused->isVisible() && focused->isEnabled() && focused->window() == &screen)
            << focused->objectName().toStdString();
        const BusReader::Focus heard = m_reader.focus();
        ASSERT_EQ(heard.focused.size(), 1) << said(heard.focused);
        EXPECT_FALSE(heard.focused.first().name.isEmpty()) << said(heard.focused);
        ASSERT_FALSE(heard.announced.isEmpty()) << "nothing was heard";
        EXPECT_EQ(heard.announced.last().name, heard.focused.first().name) << said(heard.announced);
    }

    BusReader m_reader;
};

// The fault: the program called itself "ZAV-QOR" on the bus, the settings store's name.
TEST_F(ScreenReaderTest, TheProgramIsNamedTallyvane)
{
    ASSERT_TRUE(m_reader.ready());
    tv::nameApplication();
    EXPECT_EQ(m_reader.applicationName(), QStringLiteral("Tallyvane"));
}

// The fault: lists were named by their value or not at all, buttons "…", two boxes of one dialog
// shared a name, question labels labelled nothing, and a page tab kept the focused state while a
// box had the focus.
// Read in shares, each window by one of them, so that the suite's shards share the walk.
constexpr int kWalkShares = 4;

class EveryWindowRead : public ScreenReaderTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryWindowRead, WithoutAStumble)
{
    ASSERT_TRUE(m_reader.ready());
    int walked = 0, read = 0;
    walkEveryWindow([&](QWidget& window, const QString& name) {
        // A widened window shows the controls it showed before.
        if (name.contains(QLatin1String("widened")))
            return;
        if (walked++ % kWalkShares != GetParam())
            return;
        ++read;
        const QStringList problems = m_reader.walk(window.windowTitle());
        EXPECT_TRUE(problems.isEmpty()) << name.toStdString() << " (\"" << window.windowTitle().toStdString()
                                        << "\"):\n  " << problems.join(QStringLiteral("\n  ")).toStdString();
    });
    EXPECT_GT(walked, 50);
    EXPECT_GE(read, walked / kWalkShares);
}

INSTANTIATE_TEST_SUITE_P(Share, EveryWindowRead, ::testing::Range(0, kWalkShares));

} // namespace

namespace {

// The fault: moving in the entry-screen grid announced each row's SELECTED cell, "No", never the
// screen's name; the LEA grid's header said COUNTY_ID.
TEST_F(ScreenReaderTest, TheGridsAnnounceARowByWhatIdentifiesItAndTheMarkAfter)
{
    ASSERT_TRUE(m_reader.ready());
    frmMain* main = logOn("Jordan Okafor");
    ASSERT_NE(main, nullptr);
    bringUp(*main);
    grids().leaGrid().setFocus();
    tvtest::settle();
    (void)m_reader.focus();
    key(Qt::Key_Return);
    BusReader::Focus heard = m_reader.focus();
    ASSERT_FALSE(heard.announced.isEmpty());
    const FormsGridModel& forms = grids().formsModel();
    const int row = grids().formsGrid().currentRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(heard.announced.last().name, forms.cellText(row, FormsGridModel::FORM_DISPLAY_NAME) +
                                               QStringLiteral(", SELECTED ") + forms.cellText(row, FormsGridModel::SELECTED))
        << said(heard.announced);
    key(Qt::Key_Down);
    heard = m_reader.focus();
    ASSERT_EQ(heard.announced.size(), 1) << said(heard.announced);
    EXPECT_EQ(heard.announced.first().name, forms.cellText(row + 1, FormsGridModel::FORM_DISPLAY_NAME) +
                                                QStringLiteral(", SELECTED ") +
                                                forms.cellText(row + 1, FormsGridModel::SELECTED))
        << said(heard.announced);

    // The next cell says its own text: a reader reading the whole row says the name once.
    key(Qt::Key_Right);
    heard = m_reader.focus();
    ASSERT_EQ(heard.announced.size(), 1) << said(heard.announced);
    EXPECT_EQ(heard.announced.first().name, forms.cellText(row + 1, FormsGridModel::FORM_DISPLAY_NAME))
        << said(heard.announced);

    // The LEA grid: its headers as the screen shows them, read as words.
    QJsonArray tables;
    (void)m_reader.walk(main->windowTitle(), &tables);
    QStringList headers;
    for (const QJsonValue& table : tables)
        if (table.toObject().value(QLatin1String("name")).toString() == QLatin1String("LEAs"))
            for (const QJsonValue& h : table.toObject().value(QLatin1String("headers")).toArray())
                headers << h.toString();
    EXPECT_TRUE(headers.contains(QStringLiteral("DISTRICT NAME"))) << headers.join('|').toStdString();
    EXPECT_FALSE(headers.contains(QStringLiteral("COUNTY_ID"))) << headers.join('|').toStdString();
}

// The fault: both grids exposed their hidden columns (keys, county codes) as headers and cells, and
// disowned their viewport and scroll bars ("indexOfChild Fix my children"), where Orca stopped
// reading the current row. The reader's walk fails on a child not at its own index.
TEST_F(ScreenReaderTest, TheGridsExposeOnlyTheColumnsTheScreenShows)
{
    ASSERT_TRUE(m_reader.ready());
    frmMain* main = takeTheFirstLea("Jordan Okafor");
    ASSERT_NE(main, nullptr);
    QJsonArray tables;
    const QStringList problems = m_reader.walk(main->windowTitle(), &tables);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("\n  ")).toStdString();
    int read = 0;
    for (GridView* grid : {&grids().leaGrid(), &grids().formsGrid()}) {
        const QAbstractItemModel& model = *grid->model();
        QStringList shownHeaders, shownCells, hiddenHeaders;
        for (int c = 0; c < model.columnCount(); ++c) {
            const QString header = model.headerData(c, Qt::Horizontal, Qt::AccessibleTextRole).toString();
            if (grid->isColumnHidden(c)) {
                hiddenHeaders << header;
                continue;
            }
            shownHeaders << header;
            shownCells << model.index(0, c).data(Qt::AccessibleTextRole).toString();
        }
        ASSERT_FALSE(hiddenHeaders.isEmpty()) << grid->accessibleName().toStdString() << " hides no column";
        for (const QJsonValue& value : std::as_const(tables)) {
            const QJsonObject table = value.toObject();
            if (table.value(QLatin1String("name")).toString() != grid->accessibleName())
                continue;
            ++read;
            QStringList headers, cells;
            for (const QJsonValue& h : table.value(QLatin1String("headers")).toArray())
                headers << h.toString();
            for (const QJsonValue& cell : table.value(QLatin1String("firstRow")).toArray())
                cells << cell.toString();
            EXPECT_EQ(headers, shownHeaders) << grid->accessibleName().toStdString() << " hides "
                                             << hiddenHeaders.join('|').toStdString();
            EXPECT_EQ(cells, shownCells) << grid->accessibleName().toStdString();
        }
    }
    EXPECT_EQ(read, 2) << "the reader did not find both grids";
}

// The fault: a message's lines ended "\r\n" and the reader spelled out the carriage return.
TEST_F(ScreenReaderTest, AMessageReadsPlainLines)
{
    ASSERT_TRUE(m_reader.ready());
    tv::WidgetPromptService boxes;
    QStringList problems;
    QTimer::singleShot(200, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        problems = m_reader.walk(box->windowTitle());
        box->close();
    });
    boxes.ask({QStringLiteral("Tallyvane"), QStringLiteral("First line.\r\nSecond line."), tv::PromptIcon::Information,
               {tv::PromptButton::Ok}});
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

} // namespace

namespace {

struct Stop {
    const char* role;
    const char* name;
    const char* value;
};

// Tab (or the key given) from where the focus is, and what each press announces: one thing, the
// control reached, as the table says.
void expectStops(BusReader& reader, const std::vector<Stop>& stops, const std::function<void()>& press)
{
    (void)reader.focus();
    (void)reader.changes();
    for (const Stop& stop : stops) {
        press();
        const BusReader::Focus heard = reader.focus();
        // A box's selection as it takes the focus is said with the box. The fault: the box left said
        // "Text unselected" and the box reached "0.00 selected" before the box itself.
        for (const QString& told : reader.changes())
            EXPECT_FALSE(told.contains(QLatin1String("text-selection-changed"))) << told.toStdString();
        ASSERT_EQ(heard.announced.size(), 1) << "towards \"" << stop.name << "\": " << said(heard.announced);
        const Heard& h = heard.announced.first();
        EXPECT_EQ(h.role, QLatin1String(stop.role)) << said(heard.announced);
        EXPECT_EQ(h.name, QString::fromUtf8(stop.name)) << said(heard.announced);
        EXPECT_EQ(h.value, QString::fromUtf8(stop.value)) << said(heard.announced);
        // Read in full. The fault: a box's text came in runs of no length, and 0.00 was read "0.0".
        if (h.role == QLatin1String("text")) {
            EXPECT_EQ(h.read, h.value) << said(heard.announced);
        }
        EXPECT_EQ(heard.focused.size(), 1) << said(heard.focused);
    }
}

// The fault: the main window's two pairs of selection buttons were both heard as "Select All" and
// "Deselect All". Tab goes from the lists to each button, which says the list it marks.
TEST_F(ScreenReaderTest, TheMainWindowsSelectionButtonsSayWhichListTheyMark)
{
    ASSERT_TRUE(m_reader.ready());
    frmMain* main = takeTheFirstLea("Casey Whitfield");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(grids().formsGrid().hasFocus()) << "Enter on an LEA did not open its entry screens";
    const QStringList problems = m_reader.walk(main->windowTitle());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("\n  ")).toStdString();
    // Each list's pair sits above it: back from the entry screens to their own pair, on from them
    // round to the LEA list's pair at the top of the window.
    expectStops(m_reader,
                {{"push button", "Deselect All Entry Screens", ""}, {"push button", "Select All Entry Screens", ""}},
                [] { key(Qt::Key_Backtab, Qt::ShiftModifier); });
    grids().formsGrid().setFocus(Qt::OtherFocusReason);
    tvtest::settle();
    expectStops(m_reader, {{"push button", "Select All LEAs", ""}, {"push button", "Deselect All LEAs", ""}},
                [] { key(Qt::Key_Tab); });
}

// Form 21's first boxes as a sighted user reads them: the line's caption and code, its column.
const std::vector<Stop> kForm21FirstStops{
    {"text", "Grades 1 - 3 A-2, Elementary", "0.00"},
    {"text", "Grades 4 - 6 A-3, Elementary", "0.00"},
    {"text", "Grades 7 - 8 A-4, Elementary", "0.00"},
};

const QString kCeaseQuestion = QStringLiteral("Did the charter school cease operation during the current fiscal year?");
const QString kFirstYearQuestion = QStringLiteral("Is this Charter School in its First Year of Operation?");

// The fault: Shift+Tab back into form 41's first question landed on "Yes" while its answer was "No":
// Qt had moved the group's Tab stop to the option the focus first touched.
TEST_F(ScreenReaderTest, Form41sShiftTabBackIntoAQuestionLandsOnItsAnswer)
{
    ASSERT_TRUE(m_reader.ready());
    openByKeys("Sam Rowanbeck", QStringLiteral("ATT_CS_RL"), [&](tv::EntryScreen&) {
        (void)m_reader.focus();
        BusReader::Focus heard = tabToFirstQuestion(m_reader);
        ASSERT_EQ(heard.announced.size(), 1) << said(heard.announced);
        const Heard answer = heard.announced.first();
        ASSERT_TRUE(answer.checked) << "the sample's first question has no answer: " << said(heard.announced);
        // The other question, answered by Space, then back.
        key(Qt::Key_Tab);
        heard = m_reader.focus();
        ASSERT_EQ(heard.announced.size(), 1) << said(heard.announced);
        ASSERT_NE(heard.announced.first().labelledBy, answer.labelledBy) << said(heard.announced);
        key(Qt::Key_Space);
        (void)m_reader.focus();
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        heard = m_reader.focus();
        ASSERT_EQ(heard.announced.size(), 1) << said(heard.announced);
        EXPECT_EQ(heard.announced.first().labelledBy, answer.labelledBy) << said(heard.announced);
        EXPECT_EQ(heard.announced.first().name, answer.name) << said(heard.announced);
        EXPECT_TRUE(heard.announced.first().checked) << said(heard.announced);
    });
}

// The fault: form 41's answers were "Yes", "No", "Yes", "No" in unnamed fillers with no tie to their
// questions, and Tab landed on a group's first answer, not on the one chosen.
TEST_F(ScreenReaderTest, Form41sQuestionsAreHeardAndAnsweredByKeys)
{
    ASSERT_TRUE(m_reader.ready());
    openByKeys("Sam Rowanbeck", QStringLiteral("ATT_CS_RL"), [&](tv::EntryScreen& screen) {
        const BusReader::Focus opened = m_reader.focus();
        ASSERT_EQ(opened.focused.size(), 1) << said(opened.focused);
        EXPECT_EQ(opened.focused.first().name, QStringLiteral("Enter Date (month, day, year) that instruction commenced A"));
        // The fault: the box's focus was told before its window was active, and a reader said nothing of it.
        ASSERT_FALSE(opened.announced.isEmpty()) << "the opening told no focus";
        EXPECT_EQ(opened.announced.last().name, opened.focused.first().name) << said(opened.announced);
        EXPECT_EQ(opened.announced.last().window, screen.windowTitle()) << said(opened.announced);
        EXPECT_TRUE(opened.announced.last().windowActive) << said(opened.announced);
        // The date box is empty: it says nothing, not "//".
        EXPECT_EQ(opened.focused.first().value, QString()) << said(opened.focused);
        const auto tab = [] { key(Qt::Key_Tab); };
        expectStops(m_reader,
                    {{"text", "Total Kindergarten A-1, Elementary", "0.00"},
                     {"text", "Classroom-based ADA included in line A-1 A-2, Elementary", "0.00"},
                     {"text", "Total Grades 1 - 3 A-3, Elementary", "0.00"}},
                    tab);
        // On through the boxes to the questions, after the last box.
        BusReader::Focus heard = tabToFirstQuestion(m_reader);
        ASSERT_EQ(heard.announced.size(), 1) << said(heard.announced);
        Heard answer = heard.announced.first();
        ASSERT_EQ(answer.role, QLatin1String("radio button")) << said(heard.announced);
        const QString firstQuestion = answer.labelledBy;
        EXPECT_TRUE(firstQuestion == kCeaseQuestion || firstQuestion == kFirstYearQuestion) << said(heard.announced);
        // On the chosen answer, or on Yes while none is.
        EXPECT_TRUE(answer.checked || answer.name == QLatin1String("Yes")) << said(heard.announced);
        // The arrow moves to the other answer, Space chooses it, Tab leaves the group for the
        // other question.
        const QString other = answer.name == QLatin1String("Yes") ? QStringLiteral("No") : QStringLiteral("Yes");
        key(other == QLatin1String("No") ? Qt::Key_Right : Qt::Key_Left);
        heard = m_reader.focus();
        ASSERT_EQ(heard.announced.size(), 1) << said(heard.announced);
        EXPECT_EQ(heard.announced.first().name, other) << said(heard.announced);
        key(Qt::Key_Space);
        (void)m_reader.focus();
        key(Qt::Key_Tab);
        heard = m_reader.focus();
        ASSERT_EQ(heard.announced.size(), 1) << said(heard.announced);
        EXPECT_EQ(heard.announced.first().role, QLatin1String("radio button")) << said(heard.announced);
        EXPECT_NE(heard.announced.first().labelledBy, firstQuestion) << said(heard.announced);
        EXPECT_FALSE(heard.announced.first().labelledBy.isEmpty()) << said(heard.announced);
        // Back into the first group: on its chosen answer.
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        heard = m_reader.focus();
        ASSERT_EQ(heard.announced.size(), 1) << said(heard.announced);
        EXPECT_EQ(heard.announced.first().name, other) << said(heard.announced);
        EXPECT_TRUE(heard.announced.first().checked) << said(heard.announced);
        EXPECT_EQ(heard.announced.first().labelledBy, firstQuestion) << said(heard.announced);
    });
}

// The fault: a page change told four focus changes: the end stop, the tab list, the start stop and
// the box; and the tab list told the page just left. The box reached says its page after itself.
TEST_F(ScreenReaderTest, Form21TabsBoxByBoxAndAPageChangeTellsTheBoxAndThePageOnce)
{
    ASSERT_TRUE(m_reader.ready());
    openByKeys("Jordan Okafor", QStringLiteral("ATT_SD"), [&](tv::EntryScreen& screen) {
        const BusReader::Focus opened = m_reader.focus();
        ASSERT_EQ(opened.focused.size(), 1) << said(opened.focused);
        EXPECT_EQ(opened.focused.first().name, QStringLiteral("Kindergarten A-1, Elementary")) << said(opened.focused);
        EXPECT_TRUE(opened.focused.first().description.endsWith(
            screen.tabStrip()->tabCtl()->tabText(0).remove(QLatin1Char('&')) + QStringLiteral(" page")))
            << said(opened.focused);
        const auto tab = [] { key(Qt::Key_Tab); };
        expectStops(m_reader, kForm21FirstStops, tab);
        for (int page = 2; page <= 3; ++page) {
            key(Qt::Key_Tab, Qt::ControlModifier);
            const BusReader::Focus heard = m_reader.focus();
            ASSERT_EQ(heard.announced.size(), 1) << "page " << page << ": " << said(heard.announced);
            EXPECT_TRUE(heard.announced.first().description.endsWith(
                screen.tabStrip()->tabCtl()->tabText(page - 1).remove(QLatin1Char('&')) + QStringLiteral(" page")))
                << said(heard.announced);
            EXPECT_EQ(heard.announced.first().role, QLatin1String("text")) << said(heard.announced);
            EXPECT_EQ(heard.focused.size(), 1) << said(heard.focused);
        }
    });
}

} // namespace

namespace {

QStringList nameChanges(const QStringList& told)
{
    QStringList names;
    for (const QString& t : told)
        if (t.contains(QLatin1String("accessible-name")))
            names << t;
    return names;
}

// What a focus announcement says of its object, as Orca reads it: the caption it is labelled by
// (else its name), then its description unless what was said already holds it.
QString spoken(const Heard& h)
{
    const QString said = h.labelledBy.isEmpty() ? h.name : h.labelledBy;
    return h.description.isEmpty() || said.contains(h.description, Qt::CaseInsensitive)
               ? said
               : said + QStringLiteral(" | ") + h.description;
}

// The fault: opening form 21 told 405 name changes, every label and box named after it was on the
// bus, and a reader lost the first boxes among them; a page change named only the next box, the
// page's name arriving as a panel's name change no reader reads.
TEST_F(ScreenReaderTest, Form21OpensWithoutNameChangesAndTabIntoAPageSaysItsNameOnce)
{
    ASSERT_TRUE(m_reader.ready());
    openByKeys("Jordan Okafor", QStringLiteral("ATT_SD"), [&](tv::EntryScreen& screen) {
        const QStringList told = nameChanges(m_reader.changes());
        EXPECT_TRUE(told.isEmpty()) << told.size() << " name changes, the first: "
                                    << told.mid(0, 5).join(QStringLiteral("; ")).toStdString();
        ctlTabCombo& strip = *screen.tabStrip();
        ASSERT_GE(strip.PageCount(), 2);
        (void)m_reader.focus(false);
        // Tab on through page 1 to the first box of page 2.
        BusReader::Focus heard;
        for (int press = 0; press < 200 && strip.TabNumber() == 1; ++press) {
            key(Qt::Key_Tab);
            heard = m_reader.focus(false);
        }
        ASSERT_EQ(strip.TabNumber(), 2) << "Tab never left page 1";
        const QString page = strip.tabCtl()->tabText(1).remove(QLatin1Char('&')) + QStringLiteral(" page");
        ASSERT_EQ(heard.announced.size(), 1) << said(heard.announced);
        const Heard& first = heard.announced.first();
        EXPECT_EQ(first.role, QLatin1String("text")) << said(heard.announced);
        EXPECT_TRUE(spoken(first).contains(page)) << spoken(first).toStdString() << " does not say " << page.toStdString();
        EXPECT_EQ(spoken(first).count(page), 1) << spoken(first).toStdString();
        // The next box says its own name alone: the page was said once.
        key(Qt::Key_Tab);
        heard = m_reader.focus();
        ASSERT_EQ(heard.announced.size(), 1) << said(heard.announced);
        EXPECT_FALSE(spoken(heard.announced.first()).contains(page)) << spoken(heard.announced.first()).toStdString();
        EXPECT_EQ(heard.focused.size(), 1) << said(heard.focused);
        // Back to page 1 by its key: its first box says that page.
        key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        heard = m_reader.focus();
        ASSERT_EQ(heard.announced.size(), 1) << said(heard.announced);
        const QString firstPage = strip.tabCtl()->tabText(0).remove(QLatin1Char('&')) + QStringLiteral(" page");
        EXPECT_TRUE(spoken(heard.announced.first()).contains(firstPage)) << spoken(heard.announced.first()).toStdString();
    });
}

// The fault: a message closed over a page told its page again as the focus came back to the box:
// a listener heard "Elementary and High School page" on a page never left.
TEST_F(ScreenReaderTest, BackFromAMessageTheBoxDoesNotSayItsPageAgain)
{
    ASSERT_TRUE(m_reader.ready());
    openByKeys("Jordan Okafor", QStringLiteral("ATT_SD"), [&](tv::EntryScreen& screen) {
        key(Qt::Key_Tab);
        (void)m_reader.focus();
        QWidget* box = QApplication::focusWidget();
        ASSERT_NE(box, nullptr);
        const QString page = screen.tabStrip()->tabCtl()->tabText(0).remove(QLatin1Char('&')) + QStringLiteral(" page");
        tv::WidgetPromptService boxes;
        bool closed = false;
        QTimer::singleShot(200, [&] {
            QWidget* message = QApplication::activeModalWidget();
            if (!message || message == &screen)
                return;
            (void)m_reader.focus(false);
            message->close();
            closed = true;
        });
        boxes.ask({QStringLiteral("Tallyvane"), QStringLiteral("A message."), tv::PromptIcon::Information,
                   {tv::PromptButton::Ok}});
        ASSERT_TRUE(closed) << "the message was never shown";
        bringUp(screen);
        ASSERT_EQ(QApplication::focusWidget(), box);
        const BusReader::Focus heard = m_reader.focus();
        ASSERT_FALSE(heard.announced.isEmpty()) << "the box's return was not told";
        for (const Heard& h : heard.announced)
            EXPECT_FALSE(spoken(h).contains(page)) << spoken(h).toStdString();
    });
}

// The fault: Space on a grid's mark changed "No" to "Yes" on the screen and told nothing: a reader
// heard the new mark only when the focus came back to the row. And the LEA grid's current cell
// still said it was focused while the Entry Screens grid had the focus.
TEST_F(ScreenReaderTest, SpaceOnAGridsMarkSaysTheNewMarkAndOnlyTheFocusedGridIsFocused)
{
    ASSERT_TRUE(m_reader.ready());
    frmMain* main = logOn("Jordan Okafor");
    ASSERT_NE(main, nullptr);
    bringUp(*main);
    GridView& leas = grids().leaGrid();
    leas.setFocus();
    tvtest::settle();
    (void)m_reader.focus();
    const int row = leas.currentRow();
    ASSERT_GE(row, 0);
    const LeaGridModel& model = grids().leaModel();
    const int mark = model.column("SELECTED");
    ASSERT_GE(mark, 0);
    const QString before = model.index(row, mark).data(Qt::AccessibleTextRole).toString();
    (void)m_reader.changes();
    key(Qt::Key_Space);
    const QString after = model.index(row, mark).data(Qt::AccessibleTextRole).toString();
    ASSERT_NE(after, before) << "Space did not toggle the mark";
    const BusReader::Focus heard = m_reader.focus();
    // A reader says nothing of what is not shown (the wait message's label, hidden again).
    QStringList told;
    for (const QString& t : m_reader.changes())
        if (!t.endsWith(QLatin1String(" hidden")))
            told << t;
    ASSERT_EQ(heard.announced.size() + told.size(), 1) << said(heard.announced) << " / " << told.join("; ").toStdString();
    ASSERT_EQ(heard.announced.size(), 1) << told.join("; ").toStdString();
    EXPECT_EQ(heard.announced.first().name, after) << said(heard.announced);
    EXPECT_TRUE(after.endsWith(before.endsWith(QLatin1String("No")) ? QLatin1String("SELECTED Yes") : QLatin1String("SELECTED No")))
        << before.toStdString() << " -> " << after.toStdString();
    EXPECT_EQ(heard.focused.size(), 1) << said(heard.focused);

    // Enter takes the LEA and the focus goes to its entry screens: one object is focused.
    key(Qt::Key_Return);
    ASSERT_TRUE(grids().formsGrid().hasFocus());
    const BusReader::Focus entered = m_reader.focus();
    ASSERT_EQ(entered.focused.size(), 1) << said(entered.focused);
    EXPECT_EQ(entered.focused.first().name, grids().formsGrid().accessibleName()) << said(entered.focused);
}

} // namespace

namespace {

// Tab on from the control that has the focus: each press says one control, by the name a reader
// hears (its caption where one labels it), and one object is focused. The names heard in order.
QStringList tabRound(BusReader& reader, int presses)
{
    QStringList heard;
    (void)reader.focus();
    for (int press = 0; press < presses; ++press) {
        QWidget* from = QApplication::focusWidget();
        tvtest::clickThroughTheBus(from, Qt::Key_Tab);
        (void)QTest::qWaitFor([from] { return QApplication::focusWidget() != from; }, 1000);
        tvtest::settle();
        const BusReader::Focus told = reader.focus();
        EXPECT_EQ(told.announced.size(), 1) << "press " << press + 1 << ": " << said(told.announced);
        EXPECT_EQ(told.focused.size(), 1) << "press " << press + 1 << ": " << said(told.focused);
        if (!told.announced.isEmpty())
            heard << told.announced.last().role + QLatin1Char(' ') +
                         (told.announced.last().labelledBy.isEmpty() ? told.announced.last().name
                                                                     : told.announced.last().labelledBy);
    }
    return heard;
}

// The fault: Copy P-1 to P-2's lists had no name and its move buttons were heard as ">>", ">", "<"
// and "<<"; a list left kept its current line focused beside the control Tab reached.
TEST_F(ScreenReaderTest, CopyP1ToP2IsHeardByNameWithOneFocus)
{
    ASSERT_TRUE(m_reader.ready());
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    const clsGlobalParam tax = tvtest::sampleFormContext(
        {10577, QStringLiteral("Tallyvane Sample County Office of Education"), 2, 29, QStringLiteral("Tax"),
         QStringLiteral("Property Taxes")});
    gGlobalParam = tax;
    bool copyShown = false;
    tvtest::answerNext<tv::EntryScreen>(prompts(), [&](tv::EntryScreen& screen) {
        bringUp(screen);
        tvtest::answerNext<QDialog>(prompts(), [&](QDialog& dialog) {
            copyShown = true;
            bringUp(dialog);
            const QStringList problems = m_reader.walk(dialog.windowTitle());
            EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("\n  ")).toStdString();
            auto* left = dialog.findChild<QListWidget*>(QStringLiteral("lstSchools"));
            EXPECT_NE(left, nullptr);
            if (!left || left->count() < 2)
                return int(QDialog::Rejected);
            left->setFocus(Qt::TabFocusReason);
            tvtest::settle();
            key(Qt::Key_Down);
            const QString line = left->currentItem()->text();
            EXPECT_EQ(tabRound(m_reader, 8),
                      (QStringList{"push button Add all", "push button Add", "list P-1 Tax Data to Copy to P-2",
                                   "push button Remove", "push button Remove all", "push button Copy Tax Data",
                                   "push button Close", "list item " + line}));
            return int(QDialog::Rejected);
        });
        QAction* copy = screen.findChild<QAction*>(QStringLiteral("mnuCopy"));
        EXPECT_TRUE(copy && copy->isEnabled()) << "Tools > Copy P-1 to P-2 is not offered in P-2";
        if (copy)
            copy->trigger();
        return int(QDialog::Rejected);
    });
    tv::openEntryScreen(QStringLiteral("TAX"), gGlobalParam, main);
    EXPECT_TRUE(copyShown) << "the copy dialog never opened";
}

// The fault: the LEA tree's current line stayed focused after Tab into the Programs tree: a reader
// found two focused lines.
TEST_F(ScreenReaderTest, ExportCertifiedFocusesOneTreeAtATime)
{
    ASSERT_TRUE(m_reader.ready());
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    clsGlobalParam copy = main->GParam;
    frmExport exporting(copy);
    exporting.show();
    bringUp(exporting);
    const QStringList problems = m_reader.walk(exporting.windowTitle());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("\n  ")).toStdString();
    exporting.tvwLEA->setFocus(Qt::TabFocusReason);
    tvtest::settle();
    key(Qt::Key_Down);
    ASSERT_NE(exporting.tvwLEA->currentItem(), nullptr);
    const QString leaLine = exporting.tvwLEA->currentItem()->text(0);
    const QStringList heard = tabRound(m_reader, 2);
    ASSERT_EQ(heard.size(), 2);
    ASSERT_TRUE(exporting.tvwProgram->hasFocus() || exporting.cmdStart->hasFocus());
    EXPECT_FALSE(heard.first().isEmpty());
    // Back into the LEA tree: on the line it was left on.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    const BusReader::Focus back = m_reader.focus();
    ASSERT_TRUE(exporting.tvwLEA->hasFocus());
    ASSERT_FALSE(back.announced.isEmpty());
    EXPECT_EQ(back.announced.last().name, leaLine) << said(back.announced);
    EXPECT_EQ(back.focused.size(), 1) << said(back.focused);
}

// The fault: the help window's page was a focusable text without a name.
TEST_F(ScreenReaderTest, TheHelpWindowsPageIsNamed)
{
    ASSERT_TRUE(m_reader.ready());
    const tvtest::ProgramHelp programHelp;
    (void)m_reader.focus();
    tv::ShowHelpKeyword(tv::kHelpFileMain, QStringLiteral("frmtaxcopy"));
    HelpWindow* help = HelpWindow::instance();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help, tvtest::kBackstopMs));
    tvtest::settle();
    const QStringList problems = m_reader.walk(help->windowTitle());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("\n  ")).toStdString();
    const BusReader::Focus heard = m_reader.focus();
    ASSERT_EQ(heard.focused.size(), 1) << said(heard.focused);
    EXPECT_EQ(heard.focused.first().name, QStringLiteral("Help topic")) << said(heard.focused);
}

// The fault: the main window was enabled again only after the grids had been reloaded, and a reader
// said "frame grayed" each time the focus came back to it from a screen.
TEST_F(ScreenReaderTest, BackFromAScreenTheMainWindowIsHeardEnabled)
{
    ASSERT_TRUE(m_reader.ready());
    openByKeys("Jordan Okafor", QStringLiteral("ATT_SD"), [&](tv::EntryScreen&) { (void)m_reader.focus(false); });
    frmMain* main = frmMain::instance();
    ASSERT_NE(main, nullptr);
    const BusReader::Focus back = m_reader.focus();
    int inMain = 0;
    for (const Heard& h : back.announced) {
        if (h.window != main->windowTitle())
            continue;
        ++inMain;
        EXPECT_TRUE(h.windowEnabled) << said({h});
    }
    EXPECT_GT(inMain, 0) << "the focus's return was not told: " << said(back.announced);
    EXPECT_EQ(back.focused.size(), 1) << said(back.focused);
}

// The fault: form 21's High School boxes were not labelled by their line's caption, which labelled
// the Elementary box, and carried their whole name as description.
TEST_F(ScreenReaderTest, Form21sSecondColumnIsLabelledByItsLinesCaption)
{
    ASSERT_TRUE(m_reader.ready());
    openByKeys("Jordan Okafor", QStringLiteral("ATT_SD"), [&](tv::EntryScreen& screen) {
        int read = 0;
        for (QLineEdit* box : screen.findChildren<QLineEdit*>()) {
            if (!box->isVisible() || !box->isEnabled() || !box->accessibleName().endsWith(QLatin1String(", High School")))
                continue;
            box->setFocus(Qt::TabFocusReason);
            tvtest::settle();
            const BusReader::Focus heard = m_reader.focus();
            ASSERT_EQ(heard.focused.size(), 1) << said(heard.focused);
            const Heard& h = heard.focused.first();
            ++read;
            EXPECT_FALSE(h.labelledBy.isEmpty()) << h.name.toStdString();
            EXPECT_NE(h.description, h.name) << h.name.toStdString();
            EXPECT_FALSE(h.description.contains(h.labelledBy, Qt::CaseInsensitive))
                << h.name.toStdString() << ": " << h.description.toStdString();
        }
        EXPECT_GT(read, 5);
    });
}

// The fault: a list or tree left by Tab kept its current line focused: in the report dialogs after
// Tab, Down, Tab the district's line, the report's line and Print Preview were all focused, in
// Restore Backup the date cell and Restore.
TEST_F(ScreenReaderTest, TheReportDialogsAndRestoreBackupFocusOneObjectAfterEachKey)
{
    ASSERT_TRUE(m_reader.ready());
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    const int keys[] = {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Tab,
                        Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab};
    const auto walkKeys = [&](QDialog& dialog) {
        dialog.show();
        bringUp(dialog);
        (void)m_reader.focus();
        int press = 0;
        for (const int k : keys) {
            ++press;
            key(k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            const BusReader::Focus heard = m_reader.focus();
            EXPECT_EQ(heard.focused.size(), 1) << "key " << press << " (focus on "
                                               << QApplication::focusWidget()->objectName().toStdString()
                                               << "): " << said(heard.focused);
        }
        dialog.close();
        tvtest::settle();
    };
    struct Dialog {
        const char* item;
        int group;
        int district;
    };
    for (const Dialog& d : {Dialog{"mnu_DstLimits", 3, 72630}, Dialog{"mnu_CtyLimits", 2, 10577},
                            Dialog{"mnuAB602Report", 5, 57500}, Dialog{"mnuInfantEntitlementReport", 2, 10577}}) {
        SCOPED_TRACE(d.item);
        // The dialog keeps the context it is given: it outlives the dialog.
        const clsGlobalParam context = tvtest::sampleReportContext(m_db->connection(), d.group, d.district);
        frmRevReport dialog(context, QLatin1String(d.item));
        ASSERT_GT(dialog.lstleas->count(), 0);
        ASSERT_GT(dialog.lstPrograms->count(), 0);
        walkKeys(dialog);
    }
    SCOPED_TRACE("Restore Backup");
    for (const char* what : {"before exit", "before ASCII import claims.txt"})
        ASSERT_TRUE(tv::makeBackup(m_db->path(), QLatin1String(what)).made);
    frmRestoreBackup restore(m_db->path());
    ASSERT_GT(restore.lstBackups->topLevelItemCount(), 1);
    walkKeys(restore);
}

// The track modes, behind the end stop, answer to the keys on their captions: each key is heard
// as a focus on the option, named by its caption and chosen.
TEST_F(ScreenReaderTest, Form41sTrackModesAreHeardByTheirKeys)
{
    ASSERT_TRUE(m_reader.ready());
    openByKeys("Sam Rowanbeck", QStringLiteral("ATT_CS_RL"), [&](tv::EntryScreen& screen) {
        ctlTabCombo& strip = *screen.tabStrip();
        while (strip.TabNumber() < strip.PageCount())
            key(Qt::Key_Tab, Qt::ControlModifier);
        (void)m_reader.focus(false);
        for (const auto& [letter, caption] : {std::pair{Qt::Key_U, "Multi Track"}, std::pair{Qt::Key_G, "Single Track"}}) {
            key(letter, Qt::AltModifier);
            QTest::qWait(150);  // the caption's key clicks its option as an animated click
            tvtest::settle();
            const BusReader::Focus heard = m_reader.focus();
            ASSERT_FALSE(heard.announced.isEmpty()) << caption << ": nothing was heard";
            // Heard once, already chosen. The fault: the caption's buddy took the focus before the
            // click, and Orca said "Single Track. Single Track. not selected radio button".
            EXPECT_EQ(heard.announced.size(), 1) << said(heard.announced);
            EXPECT_EQ(heard.announced.last().role, QLatin1String("radio button")) << said(heard.announced);
            EXPECT_EQ(heard.announced.last().name, QLatin1String(caption)) << said(heard.announced);
            EXPECT_TRUE(heard.announced.last().checked) << said(heard.announced);
            ASSERT_EQ(heard.focused.size(), 1) << said(heard.focused);
            EXPECT_TRUE(heard.focused.first().checked) << said(heard.focused);
        }
    }, "mnuPeriod_Annual");
}

// The fault: "Select Track" carried no name, value or selected item on the bus, and a reader
// said nothing on Up or Down: whose figures were shown could not be heard. Then Orca read the list
// by its caption, which labelled it, and dropped its name's changes. The list is named by the
// track it shows, labelled by nothing, and tells each pick as a change of its value, which Orca
// speaks with the name (the Orca entries hear it).
TEST_F(ScreenReaderTest, Form41sTrackListIsHeardByTheTrackItShows)
{
    ASSERT_TRUE(m_reader.ready());
    openByKeys("Sam Rowanbeck", QStringLiteral("ATT_CS_RL"), [&](tv::EntryScreen& screen) {
        ctlTabCombo& strip = *screen.tabStrip();
        while (strip.TabNumber() < strip.PageCount())
            key(Qt::Key_Tab, Qt::ControlModifier);
        auto* choice = screen.findChild<tv::TrackChoice*>();
        ASSERT_NE(choice, nullptr);
        if (!choice->multiTrack())
            key(Qt::Key_U, Qt::AltModifier);
        ASSERT_TRUE(choice->multiTrack());
        choice->cboTrack->setFocus();
        tvtest::settle();
        BusReader::Focus heard = m_reader.focus();
        ASSERT_EQ(heard.focused.size(), 1) << said(heard.focused);
        const QString before = choice->selectedTrack();
        const Heard list = heard.focused.first();
        EXPECT_EQ(list.role, QLatin1String("combo box")) << said(heard.focused);
        EXPECT_EQ(list.name, before.isEmpty() ? QStringLiteral("Select Track") : QStringLiteral("Select Track, ") + before)
            << said(heard.focused);
        EXPECT_TRUE(list.labelledBy.isEmpty()) << said(heard.focused);
        (void)m_reader.changes();
        for (const Qt::Key arrow : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
            const QString from = choice->selectedTrack();
            key(arrow);
            const QString shown = choice->selectedTrack();
            ASSERT_FALSE(shown.isEmpty());
            ASSERT_NE(shown, from) << "the arrow picked no other track";
            const QStringList told = m_reader.changes();
            const QString expected = QStringLiteral("accessible-name combo box \"Select Track, %1\"").arg(shown);
            EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&](const QString& t) { return t.contains(expected); }))
                << shown.toStdString() << " not told: " << told.join(QStringLiteral("; ")).toStdString();
            heard = m_reader.focus();
            ASSERT_EQ(heard.focused.size(), 1) << said(heard.focused);
            EXPECT_EQ(heard.focused.first().name, QStringLiteral("Select Track, ") + shown) << said(heard.focused);
            // The entry's place, which changes with every pick.
            EXPECT_EQ(heard.focused.first().value.toDouble(), double(choice->cboTrack->currentIndex() + 1))
                << said(heard.focused);
        }
    }, "mnuPeriod_Annual");
}

// The fault: Ctrl+Tab onto a page whose controls are all greyed (form 41's days page with the
// cease answer No) left nothing focused, so a reader said nothing of where the user was.
TEST_F(ScreenReaderTest, CtrlTabOntoAGreyedPageFocusesOneNamedObject)
{
    ASSERT_TRUE(m_reader.ready());
    openByKeys("Sam Rowanbeck", QStringLiteral("ATT_CS_RL"), [&](tv::EntryScreen& screen) {
        auto* no = screen.findChild<QRadioButton*>(QStringLiteral("OpDayNo"));
        ASSERT_NE(no, nullptr);
        if (!no->isChecked()) {
            no->setFocus();
            tvtest::settle();
            key(Qt::Key_Space);
        }
        ASSERT_TRUE(no->isChecked());
        ctlTabCombo& strip = *screen.tabStrip();
        (void)m_reader.focus(false);
        while (strip.TabNumber() < strip.PageCount())
            key(Qt::Key_Tab, Qt::ControlModifier);
        const BusReader::Focus heard = m_reader.focus();
        ASSERT_EQ(heard.focused.size(), 1) << said(heard.focused);
        EXPECT_FALSE(heard.focused.first().name.isEmpty()) << said(heard.focused);
        ASSERT_FALSE(heard.announced.isEmpty()) << "nothing was heard";
        EXPECT_EQ(heard.announced.last().name, heard.focused.first().name) << said(heard.announced);
        EXPECT_EQ(QApplication::focusWidget(), strip.tabCtl());
    }, "mnuPeriod_P2");
}

// The faults: nothing was focused after Ctrl+Tab onto form 55's Days of Operation page in P-2,
// nor after Delete on form 41's days page: a reader said nothing of where the user was, and the
// next key went nowhere.
TEST_F(ScreenReaderTest, Form55sDaysPageInP2TakesTheFocusOnCtrlTab)
{
    ASSERT_TRUE(m_reader.ready());
    openAt("Avery Lindqvist", "mnuPeriod_P2", "mnuLEA_Charter_Attendance", 10577, 5730037, QStringLiteral("SciCs"),
           [&](tv::EntryScreen& screen) {
               ctlTabCombo& strip = *screen.tabStrip();
               (void)m_reader.focus(false);
               bool daysSeen = false;
               for (int page = 1; page < strip.PageCount(); ++page) {
                   key(Qt::Key_Tab, Qt::ControlModifier);
                   const QString caption = strip.tabCtl()->tabText(strip.TabNumber() - 1).remove(QLatin1Char('&'));
                   SCOPED_TRACE(caption.toStdString());
                   daysSeen = daysSeen || caption.contains(QLatin1String("Days"), Qt::CaseInsensitive);
                   expectOneNamedFocus(screen);
               }
               EXPECT_TRUE(daysSeen) << "no Days of Operation page";
           });
}

TEST_F(ScreenReaderTest, Form41sDaysPageKeepsAFocusAfterDelete)
{
    ASSERT_TRUE(m_reader.ready());
    openAt("Avery Lindqvist", "mnuPeriod_Annual", "mnuLEA_Charter_Attendance", 72610, 5730029, QStringLiteral("ATT_CS_RL"),
           [&](tv::EntryScreen& screen) {
               ctlTabCombo& strip = *screen.tabStrip();
               while (strip.TabNumber() < strip.PageCount())
                   key(Qt::Key_Tab, Qt::ControlModifier);
               const QString rows = QStringLiteral("SELECT COUNT(*) FROM ATT_CS_RL WHERE SCHOOL_ID = 5730029 AND PERIOD_ID = 3");
               const int before = stored(rows).toInt();
               ASSERT_GT(before, 0) << "the sample holds no row to delete";
               (void)m_reader.focus(false);
               prompts().queue(tv::PromptButton::Yes);
               tvtest::pressAccessKey(QApplication::focusWidget(), Qt::Key_D);
               tvtest::settle();
               ASSERT_LT(stored(rows).toInt(), before) << "Delete deleted nothing";
               expectOneNamedFocus(screen);
           });
}

// The faults: in the print preview four tool buttons said their names twice (their tips, read
// after the name, began with it: "Save as PDF (Ctrl+S)"), and the preview opened with the focus on
// a panel. The focus opens on a named button; each button's description says only what its tip
// adds.
TEST_F(ScreenReaderTest, ThePreviewOpensOnANamedButtonAndNamesEachButtonOnce)
{
    ASSERT_TRUE(m_reader.ready());
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    bringUp(*main);
    bool shown = false;
    prompts().queueDialog([&](QDialog& preview) {
        QTimer::singleShot(0, &preview, [&] {
            shown = true;
            bringUp(preview);
            const BusReader::Focus heard = m_reader.focus();
            ASSERT_EQ(heard.focused.size(), 1) << said(heard.focused);
            EXPECT_EQ(heard.focused.first().role, QLatin1String("push button")) << said(heard.focused);
            EXPECT_FALSE(heard.focused.first().name.isEmpty()) << said(heard.focused);
            int buttons = 0;
            for (QToolButton* button : preview.findChildren<QToolButton*>()) {
                if (!button->isVisible() || !button->defaultAction())
                    continue;
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
                ASSERT_NE(face, nullptr);
                const QString name = face->text(QAccessible::Name);
                const QString description = face->text(QAccessible::Description);
                ++buttons;
                EXPECT_FALSE(name.isEmpty()) << button->toolTip().toStdString();
                // The description is the name itself (which readers leave out), or news.
                EXPECT_TRUE(description.compare(name, Qt::CaseInsensitive) == 0 ||
                            !description.contains(name, Qt::CaseInsensitive))
                    << '"' << name.toStdString() << "\" described \"" << description.toStdString() << '"';
            }
            EXPECT_GT(buttons, 4);
            preview.reject();
        });
        return preview.exec();
    });
    tv::report::ReportOutput::showPreview(frmStatus::printedLog(QStringLiteral("Operation Completed.")), nullptr);
    EXPECT_TRUE(shown) << "no preview";
}

} // namespace
