#include "shell/HelpWindow.h"

#include "core/modWinHelp.h"
#include "platform/WindowsOnScreen.h"
#include "shell/WindowHelp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QPointer<HelpWindow>& theWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

const QString kContentsAnchor = QStringLiteral("contents");

} // namespace

void HelpWindow::install()
{
    tv::setHelpOpener(&HelpWindow::open);
    tv::installWindowHelpKey();
}

bool HelpWindow::open(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    if (!theWindow())
        theWindow() = new HelpWindow;
    theWindow()->showAt(url);
    return true;
}

HelpWindow* HelpWindow::instance()
{
    return theWindow();
}

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Tallyvane Help"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Brought within the screen again once the window manager's frame is known.
    tv::holdOnScreen(*this);

    m_back = new QPushButton(QStringLiteral("&Back"), this);
    m_back->setObjectName(QStringLiteral("cmdBack"));
    m_back->setToolTip(QStringLiteral("Back to the topic shown before (Alt+Left)"));
    m_back->setEnabled(false);
    m_contents = new QPushButton(QStringLiteral("&Contents"), this);
    m_contents->setObjectName(QStringLiteral("cmdContents"));
    m_contents->setToolTip(QStringLiteral("The list of all topics"));
    auto* findLabel = new QLabel(QStringLiteral("&Find:"), this);
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("txtFind"));
    m_find->setToolTip(QStringLiteral("A word to look for in the help (Ctrl+F); Enter or F3 finds the next place"));
    findLabel->setBuddy(m_find);
    m_findNext = new QPushButton(QStringLiteral("Find &Next"), this);
    m_findNext->setObjectName(QStringLiteral("cmdFindNext"));
    m_findResult = new QLabel(this);
    m_findResult->setObjectName(QStringLiteral("lblFindResult"));

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    m_browser->setOpenExternalLinks(false);
    // The page shows no caption of its own: a screen reader hears it by what it holds.
    m_browser->setAccessibleName(QStringLiteral("Help topic"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_back);
    bar->addWidget(m_contents);
    bar->addSpacing(12);
    bar->addWidget(findLabel);
    bar->addWidget(m_find, 1);
    bar->addWidget(m_findNext);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_findResult);
    layout->addWidget(m_browser, 1);
    m_findResult->hide();

    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_contents, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(m_findNext, &QPushButton::clicked, this, &HelpWindow::findNext);
    connect(m_find, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    connect(m_find, &QLineEdit::textEdited, m_findResult, &QLabel::hide);
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] {
        m_find->setFocus(Qt::ShortcutFocusReason);
        m_find->selectAll();
    });
    auto* nextKey = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(nextKey, &QShortcut::activated, this, &HelpWindow::findNext);
    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::showAt(const QUrl& url)
{
    // The window that asked: the modal one it goes with, else the active one.
    QWidget* asking = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    if (asking == this)
        asking = nullptr;
    const bool opening = !isVisible();
    followModalWindow();
    m_findResult->hide();
    if (m_browser->source() == url)
        m_browser->scrollToAnchor(url.fragment());  // the same topic again: back to its top
    else
        m_browser->setSource(url);
    findFromTop();
    // Where the user left it while it stays open; placed anew each time it opens.
    if (opening || !m_placed) {
        placeBeside(asking);
        m_placed = true;
    }
    m_open = true;
    show();
    raise();
    activateWindow();
    m_browser->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::placeBeside(QWidget* asking)
{
    const QRect desk = (asking ? asking->screen() : screen())->availableGeometry();
    // Every size here is of the window with its frame: the frame, title bar included, lies on
    // the screen too. Before the window manager has framed the help (and again after it was
    // closed), the frame it gives the window that asked is the one the help will have.
    QMargins margins = tv::windowFrameMargins(*this);
    const QWindow* own = windowHandle();
    const QWindow* askingHandle = asking ? asking->window()->windowHandle() : nullptr;
    if ((!own || own->frameMargins().isNull() || !isVisible()) && askingHandle && !askingHandle->frameMargins().isNull())
        margins = askingHandle->frameMargins();
    const int sides = margins.left() + margins.right();
    // Narrower than this its bar of buttons and the find box no longer fit.
    const int least = qMin(desk.width(), minimumSizeHint().width() + sides);
    const int preferred = qBound(least, qMin(desk.width() / 2, qMax(560, desk.width() * 2 / 5)), desk.width());
    const int narrowest = qMin(preferred, qMax(least, 360));
    const int height = desk.height() * 4 / 5;
    constexpr int gap = 8;
    int width = preferred;
    int left = desk.right() + 1 - width - gap;
    int top = desk.top() + desk.height() / 10;
    if (asking) {
        // Beside the window that asked, on the side with more room: where that is less than the
        // help's own width, the window that asked moves over towards its other side as far as the
        // help needs and that side allows, and the help is narrower by what is still missing. The
        // help then never hides what it explains. Only a window too wide for both leaves the help
        // over the half of the screen away from the box in use.
        QRect frame = tv::frameOnScreen(*asking);
        // A gap each side of the help: between the windows, and at the screen's edge.
        const int roomRight = desk.right() - frame.right() - 2 * gap;
        const int roomLeft = frame.left() - desk.left() - 2 * gap;
        const bool onRight = roomRight >= roomLeft;
        int room = qMax(roomRight, roomLeft);
        const int other = qMin(roomRight, roomLeft);
        const bool movable = asking->isWindow() && !(asking->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
        if (room < preferred && movable) {
            const int wanted = qMin(preferred, room + qMax(0, other));
            if (wanted >= narrowest && wanted > room) {
                const int shift = (wanted - room) * (onRight ? -1 : 1);
                asking->move(asking->pos() + QPoint(shift, 0));
                frame.translate(shift, 0);
                room = wanted;
            }
        }
        if (room >= narrowest) {
            width = qMin(preferred, room);
            left = onRight ? frame.right() + 1 + gap : frame.left() - gap - width;
        } else {
            QWidget* focus = QApplication::focusWidget();
            const QPoint box = focus && focus->window() == asking ? focus->mapToGlobal(focus->rect().center())
                                                                  : frame.center();
            left = box.x() < desk.center().x() ? desk.right() + 1 - width - gap : desk.left() + gap;
        }
        top = frame.top();
    }
    // Whatever the room beside, the whole window stays on the screen (at 200 % a screen of 1280
    // pixels has 640 to place it in), a gap above its bottom edge too: the frame the window
    // manager gives the help may be deeper than the one it gave the window that asked (a message
    // has no border to resize it by), and the help ended below the screen by that much.
    QRect placed(left, top, width, height);
    placed.moveLeft(qBound(desk.left(), placed.left(), desk.right() + 1 - placed.width()));
    placed.moveTop(qBound(desk.top(), placed.top(), qMax(desk.top(), desk.bottom() + 1 - gap - placed.height())));
    setGeometry(placed.marginsRemoved(margins));
}

void HelpWindow::showContents()
{
    QUrl contents = m_browser->source();
    contents.setFragment(kContentsAnchor);
    m_browser->setSource(contents);
    findFromTop();
}

void HelpWindow::findFromTop()
{
    // Find goes on from the topic shown, not from wherever it found last.
    m_browser->setTextCursor(m_browser->cursorForPosition(QPoint(0, 0)));
}

void HelpWindow::findNext()
{
    const QString text = m_find->text().trimmed();
    if (text.isEmpty()) {
        m_find->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool found = m_browser->find(text);
    if (!found) {
        // Past the last place: go round from the top once.
        QTextCursor top = m_browser->textCursor();
        top.movePosition(QTextCursor::Start);
        m_browser->setTextCursor(top);
        found = m_browser->find(text);
    }
    m_findResult->setText(found ? QString() : QStringLiteral("\"%1\" is not in the help.").arg(text));
    m_findResult->setVisible(!found);
}

void HelpWindow::followModalWindow()
{
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == this || (owner && owner->isAncestorOf(this)))
        return;
    if (parentWidget() == owner)
        return;
    const QRect frame = geometry();
    setParent(owner, Qt::Window);
    if (m_placed)
        setGeometry(frame);
    if (auto* dialog = qobject_cast<QDialog*>(owner))
        connect(dialog, &QDialog::finished, this, [this, dialog] { modalWindowFinished(dialog); });
}

void HelpWindow::modalWindowFinished(QDialog* owner)
{
    if (parentWidget() != owner)
        return;
    disconnect(owner, &QDialog::finished, this, nullptr);
    const QRect frame = geometry();
    setParent(nullptr, Qt::Window);
    setGeometry(frame);
    // The topic stays open when the window that asked for it closes.
    if (m_open)
        show();
}

void HelpWindow::closeEvent(QCloseEvent* event)
{
    m_open = false;
    QWidget::closeEvent(event);
}
