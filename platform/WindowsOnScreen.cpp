#include "platform/WindowsOnScreen.h"

#include "platform/ApplicationFilter.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace tv {

namespace {

const char* const kScrollName = "tvWindowScroll";
const char* const kContentName = "tvWindowContent";
const char* const kFramed = "tvFramed";
const char* const kHeld = "tvHeldOnScreen";

bool managed(const QObject* watched)
{
    const auto* window = qobject_cast<const QWidget*>(watched);
    return window && window->isWindow() && window->isVisible() &&
           (qobject_cast<const QDialog*>(window) || qobject_cast<const QMainWindow*>(window) ||
            window->property(kHeld).toBool());
}

} // namespace

// Without a window system (the offscreen platform) a shown window has no frame at all.
QMargins windowFrameMargins(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    if (!margins.isNull() || (window.isVisible() && QGuiApplication::platformName() == QLatin1String("offscreen")))
        return margins;
    const QStyle* style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {border, title + border, border, border};
}

namespace {

bool framed(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle && !handle->frameMargins().isNull();
}

class OnScreenFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Shown again (after a hide, or as a window of another owner), a window is framed anew:
        // the frame it gets then may differ (a message's has no resize border), and is kept to.
        if (type == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            watched->setProperty(kFramed, false);
        if ((type == QEvent::Show || type == QEvent::Resize || type == QEvent::Move) && managed(watched)) {
            auto& window = *static_cast<QWidget*>(watched);
            // A window opens within the screen (once more after its own show handler, which may
            // size it), and is brought within it again once the window manager's frame is known
            // (only after it framed the window). The user may then make it as large as he likes,
            // and move it where he likes.
            const bool framedNow = framed(window) && !window.property(kFramed).toBool();
            if (framedNow)
                window.setProperty(kFramed, true);
            if (type == QEvent::Show) {
                QTimer::singleShot(0, &window, [guard = QPointer<QWidget>(&window)] {
                    if (guard && guard->isVisible() && fitOnScreen(*guard))
                        keepOnScreen(*guard);
                });
            }
            const bool opening = type == QEvent::Show || framedNow;
            if (opening)
                fitOnScreen(window);
            if (opening || (type == QEvent::Resize && qobject_cast<QDialog*>(&window)))
                keepOnScreen(window);
        }
        return QObject::eventFilter(watched, event);
    }
};

// The window's content moves into a scroll area that fills the window: its layout (and menu bar)
// or, without one, its child widgets where they stand.
QWidget* scrollingContent(QWidget& window)
{
    if (auto* area = window.findChild<QScrollArea*>(QLatin1String(kScrollName), Qt::FindDirectChildrenOnly))
        return area->widget();
    auto* content = new QWidget;
    content->setObjectName(QLatin1String(kContentName));
    QWidget* menu = nullptr;
    if (QLayout* own = window.layout()) {
        menu = own->menuBar();
        own->setMenuBar(nullptr);
        content->setLayout(own);  // the layout and its widgets move to the content
    } else {
        for (QObject* child : window.children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow())
                continue;
            const bool shown = !w->isHidden();
            const QRect place = w->geometry();
            w->setParent(content);
            w->setGeometry(place);
            w->setVisible(shown);
        }
    }
    auto* area = new QScrollArea(&window);
    area->setObjectName(QLatin1String(kScrollName));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The content's controls take the focus (Tab scrolls to them), not the area itself.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(content);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (menu)
        layout->setMenuBar(menu);
    layout->addWidget(area);
    area->show();
    return content;
}

} // namespace

QRect frameOnScreen(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    if (!window.isWindow() || frame.contains(window.geometry()) || !window.windowHandle())
        return frame;
    return window.geometry().marginsAdded(window.windowHandle()->frameMargins());
}

void holdOnScreen(QWidget& window)
{
    window.setProperty(kHeld, true);
}

bool keepOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen || !window.isWindow())
        return false;
    const QRect room = screen->availableGeometry();
    // Not framed yet: the window manager places a window the program did not place; one it did
    // is kept inside with the frame it will have, so that its title bar comes inside too.
    const bool known = framed(window);
    if (!known && !window.testAttribute(Qt::WA_Moved))
        return false;
    const QMargins margins = known ? QMargins() : windowFrameMargins(window);
    const QRect frame = known ? window.frameGeometry() : window.geometry().marginsAdded(margins);
    // The left and top edges win where the window is larger than the room: its title bar stays
    // within reach.
    const int left = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
    const int top = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
    if (left == frame.left() && top == frame.top())
        return false;
    window.move(left + margins.left(), top + margins.top());
    return true;
}

QSize sizeWithinScreen(const QWidget& window)
{
    const QWidget* placed = window.parentWidget() ? window.parentWidget()->window() : &window;
    const QScreen* screen = placed->screen() ? placed->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QMargins frame = windowFrameMargins(window);
    const QSize room = screen->availableGeometry().size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    return room.expandedTo(QSize(0, 0));
}

bool fitOnScreen(QWidget& window)
{
    const QSize room = sizeWithinScreen(window);
    const QSize asked = window.size();
    if (asked.width() <= room.width() && asked.height() <= room.height())
        return false;
    const QSize fitted = asked.boundedTo(room);
    const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
    const bool shrinks = window.maximumSize() != window.minimumSize() && least.width() <= fitted.width() &&
                         least.height() <= fitted.height();
    if (shrinks) {
        window.resize(fitted);
        return true;
    }
    // A fixed size, or content that cannot be made smaller: the content keeps its size, the
    // window takes what the screen has (and stays fixed if it was).
    const bool fixed = window.minimumSize() == window.maximumSize();
    QWidget* inner = scrollingContent(window);
    inner->setMinimumSize(asked);
    // A fixed window is never freed on the way, or the window manager frames it as resizable.
    if (fixed) {
        window.setFixedSize(fitted);
    } else {
        window.setMinimumSize(0, 0);
        window.resize(fitted);
    }
    return true;
}

void installWindowsOnScreen()
{
    installApplicationFilter<OnScreenFilter>();
}

} // namespace tv
