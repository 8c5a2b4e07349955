#include "core/PromptService.h"

#include "core/WaitScope.h"
#include "core/frmMessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QPushButton>
#include <QStyle>
#include <QVariant>
#include <algorithm>

namespace tv {

namespace {
// Marks a window whose title carries names.
constexpr char kTitleWithNames[] = "tvTitleWithNames";

std::unique_ptr<PromptService>& slot()
{
    static std::unique_ptr<PromptService> service = std::make_unique<WidgetPromptService>();
    return service;
}

QMessageBox::StandardButton toStandard(PromptButton b)
{
    switch (b) {
    case PromptButton::Ok: return QMessageBox::Ok;
    case PromptButton::Cancel: return QMessageBox::Cancel;
    case PromptButton::Abort: return QMessageBox::Abort;
    case PromptButton::Retry: return QMessageBox::Retry;
    case PromptButton::Ignore: return QMessageBox::Ignore;
    case PromptButton::Yes: return QMessageBox::Yes;
    case PromptButton::No: return QMessageBox::No;
    case PromptButton::None: break;
    }
    return QMessageBox::NoButton;
}

// A box offering Abort has no cancel button, so no close of its own: its close would be Abort,
// which ends the program. Whatever tries to close it (Esc, a window manager, its window destroyed
// from outside) leaves it open for its answer, shown again.
class NoCloseOfItsOwn : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        if (event->type() != QEvent::Close && !escape)
            return false;
        event->ignore();
        return true;
    }
};

bool hasNoClose(const PromptRequest& request)
{
    return request.buttons.contains(PromptButton::Abort) && !request.buttons.contains(PromptButton::Cancel);
}

PromptButton fromStandard(int b)
{
    switch (b) {
    case QMessageBox::Ok: return PromptButton::Ok;
    case QMessageBox::Cancel: return PromptButton::Cancel;
    case QMessageBox::Abort: return PromptButton::Abort;
    case QMessageBox::Retry: return PromptButton::Retry;
    case QMessageBox::Ignore: return PromptButton::Ignore;
    case QMessageBox::Yes: return PromptButton::Yes;
    case QMessageBox::No: return PromptButton::No;
    default: return PromptButton::Cancel;
    }
}

class AskingNothing : public PromptService {
public:
    PromptButton ask(const PromptRequest& request) override
    {
        for (PromptButton nothingMore : {PromptButton::Ignore, PromptButton::No, PromptButton::Cancel, PromptButton::Ok})
            if (request.buttons.contains(nothingMore))
                return nothingMore;
        return request.defaultButton != PromptButton::None ? request.defaultButton
                                                          : request.buttons.value(0, PromptButton::Ok);
    }
    int execDialog(QDialog&) override { return QDialog::Rejected; }
};

bool& askingNothingMore()
{
    static bool on = false;
    return on;
}

} // namespace

PromptService& PromptService::instance()
{
    if (askingNothingMore()) {
        static AskingNothing nothing;
        return nothing;
    }
    return *slot();
}

void PromptService::askNothingMore(bool on)
{
    askingNothingMore() = on;
}

PromptService& PromptService::installed()
{
    return *slot();
}

std::unique_ptr<PromptService> PromptService::install(std::unique_ptr<PromptService> service)
{
    auto previous = std::move(slot());
    slot() = service ? std::move(service) : std::make_unique<WidgetPromptService>();
    return previous;
}

PromptButton WidgetPromptService::ask(const PromptRequest& request)
{
    // Over the modal window, which may not be active yet (a window manager activates a screen a
    // moment after it is shown, and a screen's first message comes at once): owned by the window
    // behind it, the message's F1 gave that window's topic.
    QWidget* over = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    QMessageBox box(over);
    box.setWindowTitle(request.title.isEmpty() ? programTitle() : request.title);
    // Texts written for Windows end their lines "\r\n"; a screen reader spells out the "\r".
    box.setText(QString(request.text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    switch (request.icon) {
    case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
    case PromptIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
    case PromptIcon::None: break;
    }
    QMessageBox::StandardButtons buttons;
    for (PromptButton b : request.buttons)
        buttons |= toStandard(b);
    box.setStandardButtons(buttons ? buttons : QMessageBox::Ok);
    if (request.defaultButton != PromptButton::None)
        box.setDefaultButton(toStandard(request.defaultButton));
    NoCloseOfItsOwn noClose;
    if (hasNoClose(request)) {
        box.setWindowFlags((box.windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                           ~Qt::WindowCloseButtonHint);
        box.installEventFilter(&noClose);
    }
    if (request.topmost)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    keepTitleWhole(box);
    WaitScope wait(&box);
    return fromStandard(box.exec());
}

int WidgetPromptService::execDialog(QDialog& dialog)
{
    // A question belongs to the work that asks it; any other dialog is a window the user works in.
    const bool question = qobject_cast<frmMessageBox*>(&dialog) != nullptr;
    WaitScope wait(&dialog, question ? WaitScope::Own::PartOfTheWait : WaitScope::Own::Dialog);
    keepTitleWhole(dialog);
    return dialog.exec();
}

int titleRoom(const QWidget& window)
{
    // The title bar's text in a bold face of the program's font, and the window manager's icon and
    // buttons (about six title-bar heights across), which Qt's own allowance of 50 pixels leaves out.
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const int buttons = std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 20);
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + 6 * buttons;
}

int screenRoom(const QWidget& window)
{
    // The screen the window opens on: its parent's, or the main screen for a window without one.
    const QWidget* placed = window.parentWidget() ? window.parentWidget()->window() : &window;
    const QScreen* screen = placed->screen() ? placed->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QWIDGETSIZE_MAX;
    // The window manager's border, known once the window is shown; before, as wide as the frame
    // the style draws around a window of its own.
    const int frame = window.isVisible() ? window.frameGeometry().width() - window.width()
                                         : 2 * window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    return std::max(0, screen->availableGeometry().width() - frame);
}

void setTitleWithNames(QWidget& window, const QString& title)
{
    window.setWindowTitle(title);
    window.setProperty(kTitleWithNames, true);
}

void keepTitleWhole(QMessageBox& box)
{
    // A short text made a box narrower than its title: "Notes saved" under "Ta… e".
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int room = std::min(titleRoom(box), screenRoom(box) - margins.left() - margins.right());
    if (room <= 0)
        return;
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  std::max(1, grid->columnCount()));
}

void keepTitleWhole(QDialog& dialog)
{
    // A title that carries names is cut by the window manager as any long title is: the window
    // stays as wide as its own layout needs.
    if (dialog.property(kTitleWithNames).toBool())
        return;
    // Laid out narrower than its title, a dialog would have its title cut in the middle. It opens
    // as wide as the title needs, up to its screen, and the user may still narrow it.
    const int room = std::min(titleRoom(dialog), screenRoom(dialog));
    dialog.ensurePolished();
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    if (dialog.width() >= room)
        return;
    if (dialog.maximumWidth() < room)
        dialog.setMaximumWidth(room);
    dialog.resize(room, dialog.height());
}

QString programTitle()
{
    return QStringLiteral("Tallyvane");
}

void showMessage(const QString& text, PromptIcon icon, const QString& title)
{
    PromptService::instance().ask({title.isEmpty() ? programTitle() : title, text, icon, {PromptButton::Ok}});
}

PromptButton askYesNo(const QString& text, const QString& title, PromptIcon icon)
{
    return PromptService::instance().ask(
        {title.isEmpty() ? programTitle() : title, text, icon, {PromptButton::Yes, PromptButton::No}});
}

PromptButton askYesNoCancel(const QString& text, const QString& title, PromptIcon icon)
{
    return PromptService::instance().ask({title.isEmpty() ? programTitle() : title, text, icon,
                                          {PromptButton::Yes, PromptButton::No, PromptButton::Cancel}});
}

QString noPrintedLayout(const QString& title)
{
    return title.trimmed() + QStringLiteral(": no printed layout in this program");
}

void showNoPrintedLayout(const QString& title)
{
    const QString name = title.trimmed();
    showMessage((name.isEmpty() ? QStringLiteral("This form") : name) +
                QStringLiteral(" has no printed layout in this program."));
}

void showNotInThisProgram(const QString& what)
{
    const QString name = what.trimmed();
    showMessage((name.isEmpty() ? QStringLiteral("This command") : name) + QStringLiteral(" is not part of this program."));
}

} // namespace tv
