#include "support/ControlChecks.h"

#include "support/TestSupport.h"
#include "support/UserSteps.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace tvtest {

std::string controlId(const QWidget& control)
{
    return control.objectName().isEmpty() ? std::string(control.metaObject()->className())
                                          : control.objectName().toStdString();
}

namespace {

// A widget that belongs to a composite control above it.
bool partOfAnother(const QWidget& w, const QWidget& window)
{
    for (const QWidget* up = w.parentWidget(); up && up != window.parentWidget(); up = up->parentWidget()) {
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
            qobject_cast<const QTabBar*>(up))
            return true;
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(up); area && up->focusPolicy() != Qt::NoFocus &&
                                                                         w.parentWidget() != area->viewport())
            return true;
    }
    return false;
}

} // namespace

void forEachFocusableControl(QWidget& window, const std::function<void(QWidget& control)>& check)
{
    QList<QWidget*> all{&window};
    all += window.findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (w->focusPolicy() == Qt::NoFocus || w->focusProxy() || (w != &window && !w->isVisibleTo(&window)) ||
            w->isWindow() != (w == &window) || partOfAnother(*w, window))
            continue;
        check(*w);
    }
}

void forEachShownControl(QWidget& window, const std::function<void(QWidget& control)>& check)
{
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->isVisibleTo(&window) && !w->isWindow() && !partOfAnother(*w, window))
            check(*w);
    }
}

QString accessibleName(QWidget& control)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&control);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

void expectNamed(QWidget& window, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(window.windowTitle().trimmed().isEmpty()) << controlId(window) << " has no title";
    forEachFocusableControl(window, [](QWidget& control) {
        // A name of signs alone ("|<") is read out as its signs, which says nothing of what it does.
        const QString named = accessibleName(control);
        EXPECT_TRUE(std::any_of(named.cbegin(), named.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
            << controlId(control) << " (" << control.metaObject()->className() << ") has no accessible name"
            << (named.isEmpty() ? std::string() : " but \"" + named.toStdString() + "\"");
    });
}

namespace {

bool readOnly(const QWidget& w)
{
    if (auto* line = qobject_cast<const QLineEdit*>(&w))
        return line->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(&w))
        return spin->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(&w))
        return text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(&w))
        return plain->isReadOnly();
    // A button that neither takes the focus nor answers the mouse only shows a state.
    if (qobject_cast<const QAbstractButton*>(&w))
        return w.focusPolicy() == Qt::NoFocus && w.testAttribute(Qt::WA_TransparentForMouseEvents);
    return false;
}

int enabledTabs(const QTabBar& bar)
{
    int enabled = 0;
    for (int i = 0; i < bar.count(); ++i)
        enabled += bar.isTabEnabled(i) ? 1 : 0;
    return enabled;
}

// The buttons that switch a page picker between its row of tabs and its list: they change how
// the pages are listed, not which is shown, and the pages turn by keys either way.
bool switchesPickerListing(const QWidget& w)
{
    return qobject_cast<const QAbstractButton*>(&w) &&
           (w.objectName() == QLatin1String("cmdCombo") || w.objectName() == QLatin1String("cmdTab"));
}

// A control the user never sees: at its middle and at each corner another widget lies over it, not
// one that holds it nor a caption (a relay box that only hands the focus on sits under the pages).
bool outOfSight(const QWidget& w, QWidget& window)
{
    const QRect r = w.rect().adjusted(1, 1, -1, -1);
    for (const QPoint& at : {r.center(), r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        const QWidget* top = window.childAt(w.mapTo(&window, at));
        if (!top || top == &w || w.isAncestorOf(top) || top->isAncestorOf(&w) || qobject_cast<const QLabel*>(top))
            return false;
    }
    return true;
}

// Why a control shown in a window is none a user must reach, or nullptr where it is one. The
// controls a user must use are those that do something or hold something typed or chosen:
// buttons of every kind, boxes, combo boxes, lists, trees and grids, and tab bars.
const char* noNeedToReach(const QWidget& w, QWidget& window)
{
    const bool control = qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
                         qobject_cast<const QAbstractSpinBox*>(&w) || qobject_cast<const QComboBox*>(&w) ||
                         qobject_cast<const QAbstractItemView*>(&w) || qobject_cast<const QTabBar*>(&w) ||
                         qobject_cast<const QTextEdit*>(&w) || qobject_cast<const QPlainTextEdit*>(&w);
    if (!control)
        return "not a control: a label, frame, picture or a page's invisible first and last stops";
    if (!w.isEnabled())
        return "disabled: there is nothing to do there until it is enabled";
    if (readOnly(w))
        return "a read-only display";
    if (auto* bar = qobject_cast<const QTabBar*>(&w); bar && enabledTabs(*bar) < 2)
        return "a tab bar with one page to show: there is nothing to choose";
    if (outOfSight(w, window))
        return "out of sight: covered by another widget";
    if (switchesPickerListing(w))
        return "switches a page picker between tabs and a list";
    return nullptr;
}

// The program's help file, where every key a window answers to is listed.
const QString& helpText()
{
    static const QString text = [] {
        QFile file(sourcePath(QStringLiteral("Help/tvhelp.html")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return text;
}

// Whether Ctrl+Tab, the key of pages the help lists, pressed on a control Tab reaches (inside the
// tab box where the bar is a tab box's), shows another page of the bar.
bool turnedByPageKey(QTabBar& bar, const QList<QPointer<QWidget>>& tabbed)
{
    if (!helpText().contains(QLatin1String("Ctrl+Tab")))
        return false;
    auto* box = qobject_cast<QTabWidget*>(bar.parentWidget());
    QWidget* from = nullptr;
    for (const QPointer<QWidget>& stop : tabbed) {
        if (stop && stop->isVisible() && (!box || box->isAncestorOf(stop))) {
            from = stop;
            break;
        }
    }
    if (!from)
        return false;
    const int before = bar.currentIndex();
    from->setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClick(from, Qt::Key_Tab, Qt::ControlModifier);
    settle();
    const bool turned = bar.currentIndex() != before;
    bar.setCurrentIndex(before);
    settle();
    return turned;
}

bool hasAccessKey(const QString& text)
{
    return !QKeySequence::mnemonic(text).isEmpty();
}

// Whether the help lists a key.
bool listedInHelp(const QKeySequence& key)
{
    return !key.isEmpty() && helpText().contains(key.toString(QKeySequence::NativeText).toHtmlEscaped());
}

// Whether a key reaches the control: its own access key, the access key of a label it is the
// buddy of, or a key of its own (a button's, a tool button's command's) that the help lists.
bool answersToKey(QWidget& control, QWidget& window)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        if (hasAccessKey(button->text()) || listedInHelp(button->shortcut()))
            return true;
        if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->defaultAction() &&
                                                           listedInHelp(tool->defaultAction()->shortcut()))
            return true;
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() == &control && label->isVisibleTo(&window) && hasAccessKey(label->text()))
            return true;
    }
    return false;
}

// Whether an option is one of a group that Tab reaches: the arrows move within the group.
bool optionOfAGroupReached(QWidget& control, const QList<QPointer<QWidget>>& reached)
{
    auto* option = qobject_cast<QRadioButton*>(&control);
    if (!option)
        return false;
    for (const QPointer<QWidget>& stop : reached) {
        auto* other = qobject_cast<QRadioButton*>(stop.data());
        if (other && other != option &&
            (option->group() ? option->group() == other->group()
                             : option->autoExclusive() && other->autoExclusive() &&
                                   other->parentWidget() == option->parentWidget()))
            return true;
    }
    return false;
}

// Where the focus lands when a control is given it.
QWidget* focusTarget(QWidget* control)
{
    while (control->focusProxy())
        control = control->focusProxy();
    return control;
}

} // namespace

void expectReachable(QWidget& window, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    QList<QPointer<QWidget>> wanted;
    forEachShownControl(window, [&](QWidget& control) {
        if (!noNeedToReach(control, window))
            wanted.append(&control);
    });
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window, 1000);

    // Tab from where the window puts the focus, then Shift+Tab, each until every control wanted
    // has had the focus or the focus comes back to a control it had (from there on it only goes
    // round again).
    const auto reached = [&wanted](QWidget* focus) {
        wanted.removeIf([focus](const QPointer<QWidget>& control) {
            return !control || (focus && (focusTarget(control) == focus || control->isAncestorOf(focus)));
        });
    };
    QList<QPointer<QWidget>> path{window.focusWidget()};
    reached(path.back());
    QStringList ways;
    for (const auto& [key, modifiers, caption] : {std::tuple{Qt::Key_Tab, Qt::NoModifier, "Tab goes "},
                                                  std::tuple{Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab goes "}}) {
        QList<QPointer<QWidget>> way{path.back()};
        while (!wanted.isEmpty()) {
            QTest::keyClick(way.back() ? way.back().data() : &window, key, modifiers);
            settle();
            QWidget* to = window.focusWidget();
            const bool round = way.contains(to);
            way.append(to);
            if (round)
                break;
            reached(to);
        }
        path += way;
        QStringList stops;
        for (const QPointer<QWidget>& stop : std::as_const(way))
            stops << (stop ? QString::fromStdString(controlId(*stop)) : QStringLiteral("(none)"));
        ways << QLatin1String(caption) + stops.join(QStringLiteral(" > "));
    }

    for (const QPointer<QWidget>& control : std::as_const(wanted)) {
        if (auto* bar = qobject_cast<QTabBar*>(control.data()); bar && turnedByPageKey(*bar, path))
            continue;
        if (control && !answersToKey(*control, window) && !optionOfAGroupReached(*control, path))
            ADD_FAILURE() << controlId(*control) << " (" << control->metaObject()->className()
                          << ") is reached neither by Tab nor by a key of its own; "
                          << ways.join(QStringLiteral("; ")).toStdString();
    }
}

} // namespace tvtest
