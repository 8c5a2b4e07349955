// What a screen reader hears: the program read through the accessibility bus, as Linux screen
// readers read it, by a reader that walks its windows and listens to what each key announces.
#include "BusReader.h"

#include "../shell/EveryWindow.h"

#include "core/AppInfo.h"
#include "core/PromptService.h"
#include "shell/EntryScreen.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

using bustest::BusReader;
using bustest::Heard;

std::string said(const QList<Heard>& heard)
{
    QStringList lines;
    for (const Heard& h : heard)
        lines << QStringLiteral("%1 \"%2\" value \"%3\"%4")
                     .arg(h.role, h.name, h.value, h.checked ? QStringLiteral(" checked") : QString());
    return lines.join(QStringLiteral("; ")).toStdString();
}

class ScreenReaderTest : public shelltest::EveryWindowTest {
protected:
    // With a screen reader's bus on, Qt hands each key to the bus first and acts on it a moment
    // later: Tab and the arrows wait for the focus to move (as far as a second), other keys a little.
    static void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
        QTest::keyClick(target, Qt::Key(k), modifiers);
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
        (void)QTest::qWaitForWindowActive(&window);
        tvtest::settle();
    }
    // Logs on, takes the first LEA with Enter and opens the screen's row with Enter, where
    // `inside` is run with the screen in front.
    void openByKeys(const char* contact, const QString& form, const std::function<void(tv::EntryScreen&)>& inside)
    {
        frmMain* main = logOn(contact);
        ASSERT_NE(main, nullptr);
        bringUp(*main);
        grids().leaGrid().setFocus();
        key(Qt::Key_Return);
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
        key(Qt::Key_Return);
        ASSERT_EQ(prompts().dialogsShown.size(), 1) << "Enter on the screen's row opened nothing";
    }

    BusReader m_reader;
};

// Before, the program called itself "ZAV-QOR" on the bus, the settings store's name.
TEST_F(ScreenReaderTest, TheProgramIsNamedTallyvane)
{
    ASSERT_TRUE(m_reader.ready());
    tv::nameApplication();
    EXPECT_EQ(m_reader.applicationName(), QStringLiteral("Tallyvane"));
}

// Before, lists were named by their value or not at all, buttons "…", two boxes of one dialog
// shared a name, question labels labelled nothing, and a page tab kept the focused state while a
// box had the focus.
TEST_F(ScreenReaderTest, EveryWindowReadsWithoutAStumble)
{
    ASSERT_TRUE(m_reader.ready());
    int read = 0;
    walkEveryWindow([&](QWidget& window, const QString& name) {
        // A widened window shows the controls it showed before.
        if (name.contains(QLatin1String("widened")))
            return;
        ++read;
        const QStringList problems = m_reader.walk(window.windowTitle());
        EXPECT_TRUE(problems.isEmpty()) << name.toStdString() << " (\"" << window.windowTitle().toStdString()
                                        << "\"):\n  " << problems.join(QStringLiteral("\n  ")).toStdString();
    });
    EXPECT_GT(read, 50);
}

struct Stop {
    const char* role;
    const char* name;
    const char* value;
};

// Tab from the box a screen opens on, and what each key announces: one thing, the box reached.
void expectTabStops(BusReader& reader, const std::vector<Stop>& stops, const std::function<void()>& tab)
{
    (void)reader.focus();
    for (const Stop& stop : stops) {
        tab();
        const BusReader::Focus heard = reader.focus();
        ASSERT_EQ(heard.announced.size(), 1) << "after Tab towards \"" << stop.name << "\": " << said(heard.announced);
        EXPECT_EQ(heard.announced.first().role, QLatin1String(stop.role)) << said(heard.announced);
        EXPECT_EQ(heard.announced.first().name, QString::fromUtf8(stop.name)) << said(heard.announced);
        EXPECT_EQ(heard.announced.first().value, QString::fromUtf8(stop.value)) << said(heard.announced);
        EXPECT_EQ(heard.focused.size(), 1) << said(heard.focused);
    }
}

} // namespace

namespace {

// Before, moving in the entry-screen grid announced each row's SELECTED cell, "No", never the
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

// Before, a message's lines ended "\r\n" and the reader spelled out the carriage return.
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
TEST_F(ScreenReaderTest, DiscoverTabs)
{
    ASSERT_TRUE(m_reader.ready());
    for (auto [contact, form] : {std::pair{"Sam Rowanbeck", "ATT_CS_RL"}, std::pair{"Jordan Okafor", "ATT_SD"}}) {
        openByKeys(contact, QString::fromLatin1(form), [&](tv::EntryScreen&) {
            BusReader::Focus start = m_reader.focus();
            std::fprintf(stderr, "START %s: focused %s | announced %s\n", form, said(start.focused).c_str(), said(start.announced).c_str());
            for (int i = 0; i < 70; ++i) {
                key(Qt::Key_Tab);
                BusReader::Focus h = m_reader.focus();
                std::fprintf(stderr, "TAB %d: %s | focused %d\n", i + 1, said(h.announced).c_str(), int(h.focused.size()));
            }
        });
        closeWindows();
    }
}
}
