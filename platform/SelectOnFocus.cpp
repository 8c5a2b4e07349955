#include "platform/SelectOnFocus.h"

#include "platform/AccessibleControls.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace tv {

void selectAllOnFocus(QLineEdit& box, const QFocusEvent& event)
{
    // Told with the focus, not before it as news of its own ("0.00", "selected", then the box).
    withoutTellingSelection([&box] { box.selectAll(); });
    if (event.reason() == Qt::MouseFocusReason) {
        QTimer::singleShot(0, &box, [&box] {
            if (box.hasFocus())
                withoutTellingSelection([&box] { box.selectAll(); });
        });
    }
}

} // namespace tv
