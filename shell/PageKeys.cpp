/*
 * Binds three window-wide key combinations to one callback, which receives +1 or -1 as the paging
 * direction.
 */
#include "shell/PageKeys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace tv {

QList<QShortcut*> addPageKeys(QWidget* window, const std::function<void(int step)>& step)
{
    QList<QShortcut*> keys;
    for (const auto& [combination, direction] : {std::pair{QKeyCombination(Qt::CTRL | Qt::Key_Tab), 1},
                                                 std::pair{QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                                                 std::pair{QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1}}) {
        // The window is parent of the shortcut and context of the connection, so both end with it;
        // the lambda copies step and direction because it runs after this function has returned.
        auto* shortcut = new QShortcut(QKeySequence(combination), window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, [step, direction] { step(direction); });
        keys.append(shortcut);
    }
    return keys;
}

} // namespace tv
