#include "platform/SelectOnFocus.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace tv {

void selectAllOnFocus(QLineEdit& box, const QFocusEvent& event)
{
    box.selectAll();
    if (event.reason() == Qt::MouseFocusReason) {
        QTimer::singleShot(0, &box, [&box] {
            if (box.hasFocus())
                box.selectAll();
        });
    }
}

} // namespace tv
