#include "support/ControlChecks.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QComboBox>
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
        if (qobject_cast<const QComboBox*>(up))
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

} // namespace tvtest
