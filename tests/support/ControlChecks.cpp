#include "support/ControlChecks.h"

#include "support/UserSteps.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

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
        EXPECT_FALSE(accessibleName(control).isEmpty())
            << controlId(control) << " (" << control.metaObject()->className() << ") has no accessible name";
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
    return false;
}

// Why a control shown in a window is none a user must reach, or nullptr where it is one. The
// controls a user must use are those that do something or hold something typed or chosen:
// buttons of every kind, boxes, combo boxes, lists, trees and grids, and tab bars.
const char* noNeedToReach(const QWidget& w)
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
    return nullptr;
}

bool hasAccessKey(const QString& text)
{
    return !QKeySequence::mnemonic(text).isEmpty();
}

// Whether a key shown on the control reaches it: its own access key, a tool button's key shown in
// its tip, or the access key of a label it is the buddy of.
bool answersToShownKey(QWidget& control, QWidget& window)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        if (hasAccessKey(button->text()))
            return true;
        if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->defaultAction()) {
            const QKeySequence key = tool->defaultAction()->shortcut();
            if (!key.isEmpty() && tool->toolTip().contains(key.toString(QKeySequence::NativeText)))
                return true;
        }
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() == &control && label->isVisibleTo(&window) && hasAccessKey(label->text()))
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
        if (!noNeedToReach(control))
            wanted.append(&control);
    });
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window, 1000);

    // Tab from where the window puts the focus, until every control wanted has had it, the focus
    // has gone round every stop twice, or Tab stops moving it.
    const auto reached = [&wanted](QWidget* focus) {
        wanted.removeIf([focus](const QPointer<QWidget>& control) {
            return !control || (focus && (focusTarget(control) == focus || control->isAncestorOf(focus)));
        });
    };
    QStringList path;
    reached(window.focusWidget());
    qsizetype stops = 0;
    for (const QWidget* w : window.findChildren<QWidget*>())
        stops += (w->focusPolicy() & Qt::TabFocus) ? 1 : 0;
    for (qsizetype press = 0; press < 2 * stops + 4 && !wanted.isEmpty(); ++press) {
        QWidget* from = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(from, Qt::Key_Tab);
        settle();
        QWidget* to = window.focusWidget();
        if (!to || to == from) {
            path.append(QStringLiteral("Tab stops at ") + QString::fromStdString(controlId(*from)));
            break;
        }
        reached(to);
    }

    for (const QPointer<QWidget>& control : std::as_const(wanted)) {
        if (control && !answersToShownKey(*control, window))
            ADD_FAILURE() << controlId(*control) << " (" << control->metaObject()->className()
                          << ") is reached neither by Tab nor by a key shown on it" << (path.isEmpty() ? "" : "; ")
                          << path.join(QString()).toStdString();
    }
}

} // namespace tvtest
