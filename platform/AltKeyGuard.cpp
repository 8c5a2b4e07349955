#include "platform/AltKeyGuard.h"

#include "platform/ApplicationFilter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tv {

namespace {

bool takesText(const QObject* target)
{
    // A list takes a letter too: it jumps to the item that starts with it.
    return qobject_cast<const QComboBox*>(target) || qobject_cast<const QLineEdit*>(target) || qobject_cast<const QPlainTextEdit*>(target) ||
           qobject_cast<const QTextEdit*>(target) || qobject_cast<const QAbstractSpinBox*>(target);
}

class AltKeyGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Shortcuts were matched before the key press is delivered: what arrives here no access key took.
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        if (!mods.testFlag(Qt::AltModifier) || mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::MetaModifier))
            return false;
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        // The box itself, or the box inside a widget that forwards its keys (an editable list).
        QObject* target = watched;
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->focusProxy())
            target = widget->focusProxy();
        return takesText(watched) || takesText(target);
    }
};

} // namespace

void installAltKeyGuard()
{
    installApplicationFilter<AltKeyGuard>();
}

} // namespace tv
