#include "EveryWindow.h"

#include "core/modWinHelp.h"
#include "shell/EntryScreen.h"
#include "shell/EntryScreenDeclaration.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextDocumentFragment>

namespace {

// A caption as the help spells it: without its key letter's mark, the shortcut after a tab, or
// the blanks around it, in small letters.
QString plain(QString text)
{
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.simplified().toLower();
}

// Whether the control shows on the window as it is, or on a page of one of its tab boxes when
// that page is chosen (a page the LEA cannot open yet counts: the help speaks of every page).
bool shownOnAPage(const QWidget* w, const QWidget& window)
{
    for (; w && w != &window; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    return w == &window;
}

// What a user reads on the window as it is shown: its buttons, labels, group titles, tabs, and its
// menu items as "Menu > Item".
void addShownCaptions(QWidget& window, QSet<QString>& shown)
{
    auto add = [&](const QString& text) {
        const QString p = plain(text);
        if (!p.isEmpty())
            shown.insert(p);
    };
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (shownOnAPage(b, window))
            add(b->text());
    for (QLabel* l : window.findChildren<QLabel*>())
        if (shownOnAPage(l, window))
            add(QTextDocumentFragment::fromHtml(l->text()).toPlainText());
    for (QGroupBox* g : window.findChildren<QGroupBox*>())
        if (shownOnAPage(g, window))
            add(g->title());
    for (QTabBar* t : window.findChildren<QTabBar*>())
        if (shownOnAPage(t, window))
            for (int i = 0; i < t->count(); ++i)
                add(t->tabText(i));
    for (QMenuBar* bar : window.findChildren<QMenuBar*>())
        for (QAction* top : bar->actions())
            if (QMenu* menu = top->menu())
                for (QAction* item : menu->actions())
                    if (item->isVisible() && !item->isSeparator())
                        add(top->text() + QStringLiteral(" > ") + item->text());
}

// The commands of the window a user can press now, as "Caption" for a button and "Menu > Item"
// for a menu item.
void addEnabledCommands(QWidget& window, QSet<QString>& commands)
{
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (shownOnAPage(b, window) && b->isEnabled() && !plain(b->text()).isEmpty())
            commands.insert(plain(b->text()));
    for (QMenuBar* bar : window.findChildren<QMenuBar*>())
        for (QAction* top : bar->actions())
            if (QMenu* menu = top->menu())
                for (QAction* item : menu->actions())
                    if (item->isVisible() && !item->isSeparator() && item->isEnabled() && top->isEnabled())
                        commands.insert(plain(top->text() + QStringLiteral(" > ") + item->text()));
}

// The commands of a screen's declaration (its buttons and shown menu items) and those of them it
// lets a user press in some state: all but those it never enables. The Check/Save menu item goes
// with the host's Check/Save button; on a screen without that button (its pages bring their own
// bars) a Check/Save menu item never enabled means the pages' Check/Save buttons never run either.
void addDeclaredCommands(const tv::EntryScreen& screen, QSet<QString>& commands, QSet<QString>& offered)
{
    bool checkNever = false;
    bool checkButton = false;
    for (const tv::EntryButton& b : screen.declaration().buttons) {
        checkButton = checkButton || b.name == QLatin1String("cmdEditCheck");
        checkNever = checkNever || (b.name == QLatin1String("cmdEditCheck") && b.state == tv::EntryButtonState::Never);
    }
    for (const tv::EntryMenu& menu : screen.declaration().menus)
        for (const tv::EntryMenuItem& item : menu.items)
            checkNever = checkNever || (!checkButton && item.name == QLatin1String("mnuFile_SaveAndCheck") &&
                                        item.state == tv::EntryButtonState::Never);
    if (checkNever)
        commands.insert(QStringLiteral("check/save"));
    for (const tv::EntryButton& b : screen.declaration().buttons) {
        commands.insert(plain(b.caption));
        if (b.state != tv::EntryButtonState::Never && !(checkNever && b.name == QLatin1String("cmdEditCheck")))
            offered.insert(plain(b.caption));
    }
    for (const tv::EntryMenu& menu : screen.declaration().menus) {
        for (const tv::EntryMenuItem& item : menu.items) {
            if (!item.shown || item.caption == QLatin1String("-"))
                continue;
            const QString command = plain(menu.caption + QStringLiteral(" > ") + item.caption);
            commands.insert(command);
            if (item.state != tv::EntryButtonState::Never && !(checkNever && item.name == QLatin1String("mnuFile_SaveAndCheck")))
                offered.insert(command);
        }
    }
}

// The screen's topic: the part of the help file from the heading that holds the anchor, or
// under which the anchor stands, to the next heading of its level.
QString topicHolding(const QString& html, const QString& anchor)
{
    const qsizetype at = html.indexOf(QRegularExpression(
        QStringLiteral("(?:id|name)=\"%1\"").arg(QRegularExpression::escape(anchor))));
    if (at < 0)
        return {};
    const qsizetype start = html.lastIndexOf(QLatin1String("<h2"), at);
    static const QRegularExpression next(QStringLiteral("<h[12][ >]"));
    const qsizetype end = html.indexOf(next, at + 1);
    return html.mid(start, end < 0 ? -1 : end - start);
}

// The controls a topic names: the first cell of each row of its table of buttons and items (the
// move buttons one by one), and each name written before its keys, as in "Cancel (Alt+C)".
QStringList controlsNamedIn(const QString& topic)
{
    QStringList names;
    static const QRegularExpression firstCell(QStringLiteral("<tr><td>(.*?)</td>"));
    for (auto it = firstCell.globalMatch(topic); it.hasNext();) {
        const QString cell = QTextDocumentFragment::fromHtml(it.next().captured(1)).toPlainText();
        if (cell.contains(QLatin1String("|<")))
            names += cell.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        else
            names << cell;
    }
    const QString text = QTextDocumentFragment::fromHtml(topic).toPlainText();
    static const QRegularExpression keyed(
        QStringLiteral("((?:[A-Z][\\w/'()-]*|>)(?: (?:[A-Z][\\w/'()-]*|>))*) \\((?:Alt|Ctrl)\\+"));
    for (auto it = keyed.globalMatch(text); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

class HelpTopicsTest : public shelltest::EveryWindowTest {};

// The fault: topics named what their screens lack: Copy P-1 to P-2 spoke of a question it never asks,
// form 101 of days, and topics left out the lists and answers that Save waits for.
TEST_F(HelpTopicsTest, EveryEntryScreensTopicNamesOnlyCaptionsTheScreenShows)
{
    QFile file(tvtest::sourcePath(QStringLiteral("Help/tvhelp.html")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());

    struct Screen {
        QSet<QString> shown;
        QSet<QString> anchors;
        QSet<QString> commands;  // the buttons and menu items it declares
        QSet<QString> offered;   // those enabled as it opens, or in a state its declaration allows
    };
    QMap<QString, Screen> screens;
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    walkEntryScreens(*main, [&](QWidget& window, const QString& name) {
        // A screen's topic is read against the screen, not against its Add New Record dialog.
        if (name.endsWith(QLatin1String(", Add New Record")))
            return;
        Screen& screen = screens[name.section(QLatin1Char(' '), 0, 1)];
        addShownCaptions(window, screen.shown);
        addEnabledCommands(window, screen.offered);
        if (auto* host = qobject_cast<tv::EntryScreen*>(&window))
            addDeclaredCommands(*host, screen.commands, screen.offered);
        // F1 as the user presses it on the page shown.
        help.opened.clear();
        if (auto* f1 = window.findChild<QAction*>(QStringLiteral("mnuHelp_Help")))
            f1->trigger();
        for (const QUrl& url : help.opened)
            screen.anchors.insert(url.fragment());
    });
    ASSERT_TRUE(screens.contains(QStringLiteral("form ATT_SD")));
    ASSERT_TRUE(screens.contains(QStringLiteral("form SENPSLCI")));
    for (auto it = screens.cbegin(); it != screens.cend(); ++it) {
        const Screen& screen = it.value();
        EXPECT_FALSE(screen.anchors.isEmpty()) << it.key().toStdString() << ": F1 opened no topic";
        QSet<QString> topics;
        for (const QString& anchor : screen.anchors) {
            const QString topic = topicHolding(html, anchor);
            EXPECT_FALSE(topic.isEmpty()) << it.key().toStdString() << ": no topic holds " << anchor.toStdString();
            topics.insert(topic);
        }
        QStringList names;
        for (const QString& topic : topics)
            names += controlsNamedIn(topic);
        if (it.key() == QLatin1String("form ATT_SD")) {
            // The reading of a topic finds its table and the names written before their keys.
            for (const char* expected : {"Check/Save", "File > Print", "Note > Add Note", "Cancel", "Delete"})
                EXPECT_TRUE(names.contains(QLatin1String(expected))) << expected;
        }
        for (const QString& named : names) {
            EXPECT_TRUE(screen.shown.contains(plain(named)))
                << it.key().toStdString() << ": its topic names \"" << named.toStdString()
                << "\", which the screen does not show";
            // The fault: the property tax topics and form 24's listed Check/Save, which those
            // screens never enable.
            EXPECT_TRUE(!screen.commands.contains(plain(named)) || screen.offered.contains(plain(named)))
                << it.key().toStdString() << ": its topic lists \"" << named.toStdString()
                << "\", which the screen never offers";
        }
    }
}

} // namespace
