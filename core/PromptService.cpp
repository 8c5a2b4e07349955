#include "core/PromptService.h"

#include "core/WaitScope.h"
#include "core/frmMessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpacerItem>
#include <QPushButton>
#include <QStyle>
#include <QTextLayout>
#include <QVariant>
#include <algorithm>
#include <cmath>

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

// The room a window's screen leaves: its parent's screen, or the main one for a window without one.
QRect screenArea(const QWidget& window)
{
    const QWidget* placed = window.parentWidget() ? window.parentWidget()->window() : &window;
    const QScreen* screen = placed->screen() ? placed->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// How many lines of text a message box shows before the rest goes to its view: about a third
// of its screen's height, which leaves the view two fifths and the buttons the rest.
int textLinesOf(const QMessageBox& box)
{
    const QRect area = screenArea(box);
    const int spacing = std::max(1, QFontMetrics(box.font()).lineSpacing());
    return area.isValid() ? std::clamp(area.height() / 3 / spacing, 3, 24) : 24;
}

// Where a message's text begins across its box: beside the icon, inside the box's margin.
int besideText(const QMessageBox& box, const QLabel& label)
{
    const auto* grid = box.layout();
    return label.x() > 0 ? label.x() : (grid ? grid->contentsMargins().left() : 0) + 60;
}

// A message's text, laid out once at the width its box gives it and painted from that layout.
// QMessageBox measures its own label anew for each word-wrap setting it tries and each pass of its
// layout: forty layouts of one text in a box with a view of details.
class MessageText : public QLabel {
public:
    MessageText(const QString& text, int wrapWidth, QWidget* parent) : QLabel(parent), m_wrapWidth(std::max(wrapWidth, 1))
    {
        setObjectName(QStringLiteral("messageText"));
        setTextFormat(Qt::PlainText);
        setText(text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return laidOut(); }
    QSize minimumSizeHint() const override { return laidOut(); }
    int heightForWidth(int width) const override
    {
        // Wider than its lines and no wider than its wrap, the text breaks where it was laid out.
        const QSize size = laidOut();
        if (width >= size.width() && width <= m_wrapWidth + extra().width())
            return size.height();
        QTextLayout other;
        return layOut(other, width - extra().width()).height() + extra().height();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QSize size = laidOut();
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QRect inside = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
        m_layout.draw(&painter, QStyle::alignedRect(layoutDirection(), alignment(), size - extra(), inside).topLeft());
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
            m_size = QSize();
        QLabel::changeEvent(event);
    }

private:
    QSize extra() const
    {
        const QMargins m = contentsMargins();
        return QSize(m.left() + m.right() + 2 * margin(), m.top() + m.bottom() + 2 * margin());
    }
    // Lines as QLabel breaks them: at word boundaries and at each line's end, the font's leading between them.
    QSize layOut(QTextLayout& layout, int width) const
    {
        QString lines = text();
        lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
        layout.setText(lines);
        layout.setFont(font());
        QTextOption option(Qt::AlignLeft);
        // A path longer than a line breaks inside it rather than leave the box.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(layoutDirection());
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        const qreal leading = std::max<qreal>(0, QFontMetricsF(font()).leading());
        qreal height = 0, widest = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(width, 1));
            if (line.lineNumber() > 0)
                height += leading;
            line.setPosition(QPointF(0, height));
            height += line.height();
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
        // Its lines' widths leave out the last glyph's overhang, which counts where a line breaks:
        // a character's slack, within the wrap, keeps every line whole at the width it is given.
        const int slack = QFontMetrics(font()).averageCharWidth();
        return QSize(std::min(int(std::ceil(widest)) + slack, std::max(width, 1)), int(std::ceil(height)));
    }
    QSize laidOut() const
    {
        ensurePolished();
        if (!m_size.isValid())
            m_size = layOut(m_layout, m_wrapWidth) + extra();
        return m_size;
    }

    int m_wrapWidth;
    mutable QTextLayout m_layout;
    mutable QSize m_size;
};

// Shows the box's text in a MessageText in the place of the box's own label, which keeps the text
// (the box's text() and its copy by Ctrl+C) hidden. It wraps as the box would: to the view of
// details under it, else to the width at which QMessageBox begins to wrap (half its screen, at
// most 500 pixels), never wider than the screen leaves.
void layTextOutOnce(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const int at = grid && label ? grid->indexOf(label) : -1;
    if (at < 0 || label->text().isEmpty() || Qt::mightBeRichText(label->text()))
        return;
    const int beside = besideText(box, *label);
    const int right = grid->contentsMargins().right();
    const QRect area = screenArea(box);
    int wide = std::min(area.isValid() ? area.width() / 2 : 500, 500) - beside - right;
    if (const auto* view = box.findChild<QPlainTextEdit*>(QStringLiteral("messageDetails")))
        wide = std::max(wide, view->minimumWidth());
    wide = std::min(wide, screenRoom(box) - beside - right);
    auto* text = new MessageText(label->text(), wide, &box);
    text->setAlignment(label->alignment());
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    const Qt::Alignment aligned = grid->itemAt(at)->alignment();
    label->hide();
    grid->addWidget(text, row, column, rows, columns, aligned);
}

// Puts the view of a message's details between its text and its buttons: read-only, scrolling,
// about 80 characters wide and 15 lines high, never more than its screen leaves beside the text
// and the buttons.
void addDetailsView(QMessageBox& box, const QString& details)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const int at = grid && buttons ? grid->indexOf(buttons) : -1;
    if (at < 0 || !label) {
        box.setText(box.text() + QLatin1Char('\n') + details);
        return;
    }
    auto* view = new QPlainTextEdit(&box);
    view->setObjectName(QStringLiteral("messageDetails"));
    view->setAccessibleName(QStringLiteral("Details"));
    view->setReadOnly(true);
    // Read by keyboard too: the arrows, Page Down and Ctrl+End move through every line.
    view->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    view->setTabChangesFocus(true);
    // Every line wraps to the view's width: nothing to scroll across.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setPlainText(details);
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    const int textColumn = column;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    const QFontMetrics metrics(view->font());
    const QRect area = screenArea(box);
    const QMargins margins = grid->contentsMargins();
    const int beside = besideText(box, *label);
    const int frame = 2 * view->frameWidth() + view->contentsMargins().left() + view->contentsMargins().right() + 8;
    const int wide = std::min(metrics.averageCharWidth() * 80 + frame,
                              screenRoom(box) - beside - margins.right());
    // As high as a few rows need, up to 15 lines, counted no further.
    int lines = 0;
    for (qsizetype start = 0; start <= details.size() && lines < 15;) {
        qsizetype end = details.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = details.size();
        lines += int(std::max<qsizetype>(1, (end - start + 75) / 76));
        start = end + 1;
    }
    const int high = std::min(metrics.lineSpacing() * std::clamp(lines + 1, 4, 15) + frame,
                              area.isValid() ? area.height() * 2 / 5 : QWIDGETSIZE_MAX);
    // The box is laid out to its items' preferred sizes: the view's is its own.
    view->setMinimumSize(std::max(wide, 100), std::max(high, 3 * metrics.lineSpacing()));
    view->setMaximumHeight(view->minimumHeight());
    grid->removeWidget(buttons);
    grid->addWidget(view, row, textColumn, 1, grid->columnCount() - textColumn);
    grid->addWidget(buttons, row + 1, 0, 1, grid->columnCount());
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
    // Texts written for Windows end their lines "\r\n"; a screen reader spells out the "\r".
    const auto plain = [](QString text) {
        return text.contains(QLatin1Char('\r')) ? text.replace(QLatin1String("\r\n"), QLatin1String("\n")) : text;
    };
    // However many lines a message holds, its box fits its screen with its buttons shown: what
    // its text cannot hold is read in the view under it. The text is never laid out whole.
    const MessageParts parts = messageParts(plain(request.text), plain(request.details), textLinesOf(box));
    box.setText(parts.text);
    if (!parts.details.isEmpty())
        addDetailsView(box, parts.details);
    layTextOutOnce(box);
    box.setDefaultButton(toStandard(returnAnswer(request)));
    if (const PromptButton close = closeAnswer(request); close != PromptButton::None)
        box.setEscapeButton(box.button(toStandard(close)));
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
    const QRect area = screenArea(window);
    if (!area.isValid())
        return QWIDGETSIZE_MAX;
    // The window manager's border, known once the window is shown; before, as wide as the frame
    // the style draws around a window of its own.
    const int frame = window.isVisible() ? window.frameGeometry().width() - window.width()
                                         : 2 * window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    return std::max(0, area.width() - frame);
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

void showListMessage(const QString& text, const QString& rows, PromptIcon icon, const QString& title)
{
    PromptRequest request{title.isEmpty() ? programTitle() : title, text, icon, {PromptButton::Ok}};
    request.details = rows;
    PromptService::instance().ask(request);
}

namespace {

// Lines as a box about 70 characters wide wraps them.
constexpr qsizetype kWrap = 70;

int wrappedLines(QStringView line)
{
    return int(std::max<qsizetype>(1, (line.size() + kWrap - 1) / kWrap));
}

// Where a message's closing begins: its last line that asks or names a way on, with the lines
// after it, where they are few enough to be a closing and not a list; the text's size where it
// has none.
qsizetype closingOf(const QString& text)
{
    constexpr int kMostLines = 8;
    int lines = 0;
    for (qsizetype end = text.size(); end >= 0 && lines <= kMostLines;) {
        const qsizetype start = end == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), end - 1) + 1;
        const QStringView line = QStringView(text).mid(start, end - start).trimmed();
        lines += wrappedLines(line);
        const bool asks = line.endsWith(QLatin1Char('?'));
        const bool wayOn = line.startsWith(QLatin1String("To go on")) || line.startsWith(QLatin1String("To begin"));
        if ((asks || wayOn) && lines <= kMostLines)
            return start;
        if (start == 0)
            break;
        end = start - 1;
    }
    return text.size();
}

// The first lines of `text` that fit in `textLines` (up to a blank line, or else the end of a
// sentence, where one comes early enough), and the rest leading the details.
MessageParts keepFirstLines(const QString& text, const QString& details, int textLines)
{
    textLines = std::max(textLines, 1);
    int used = 0;
    qsizetype cut = -1;
    qsizetype blank = -1;     // the last blank line that fits
    qsizetype sentence = -1;  // the end of the last line that fits and ends a sentence
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const QStringView line = QStringView(text).mid(start, end - start);
        const int lines = wrappedLines(line);
        if (used + lines > textLines) {
            cut = start;
            break;
        }
        used += lines;
        if (end == start && start > 0)
            blank = start;
        const QStringView last = line.trimmed().right(1);
        if (last == QLatin1String(".") || last == QLatin1String(":") || last == QLatin1String("?") || last == QLatin1String("!"))
            sentence = end;
        start = end + 1;
    }
    if (cut < 0)
        return {text, details};
    qsizetype shown = cut - 1;
    qsizetype rest = cut;
    if (cut == 0) {
        // One line longer than the box holds: cut at a blank before the limit.
        const qsizetype limit = textLines * kWrap;
        const qsizetype space = text.lastIndexOf(QLatin1Char(' '), limit);
        shown = space > 0 ? space : limit;
        rest = shown;
    } else if (blank > 0 && blank >= cut / 2) {
        shown = blank - 1;
        rest = blank + 1;
    } else if (sentence >= cut / 2 && sentence < cut - 1) {
        // What the view takes begins a sentence: a path is never parted from the words it ends.
        shown = sentence;
        rest = sentence + 1;
    }
    QString more = text.mid(rest);
    while (more.startsWith(QLatin1Char('\n')) || more.startsWith(QLatin1Char(' ')))
        more.remove(0, 1);
    return {text.left(std::max<qsizetype>(0, shown)), details.isEmpty() ? more : more + QLatin1Char('\n') + details};
}

} // namespace

MessageParts messageParts(const QString& text, const QString& details, int textLines)
{
    // The question and the way on are the message's own, whatever room its box has: what goes
    // to the view comes from before them.
    const qsizetype closing = closingOf(text);
    if (closing == 0 || closing >= text.size())
        return keepFirstLines(text, details, textLines);
    const QString head = text.left(closing - 1);
    const QString tail = text.mid(closing);
    int tailLines = 0;
    for (const QStringView line : QStringView(tail).split(QLatin1Char('\n')))
        tailLines += wrappedLines(line);
    MessageParts parts = keepFirstLines(head, details, std::max(1, textLines - tailLines));
    if (parts.text == head)
        return {text, details};
    parts.text += QLatin1Char('\n') + tail;
    return parts;
}

PromptButton returnAnswer(const PromptRequest& request)
{
    if (request.defaultButton != PromptButton::None)
        return request.defaultButton;
    return request.buttons.value(0, PromptButton::Ok);
}

PromptButton closeAnswer(const PromptRequest& request)
{
    if (hasNoClose(request))
        return PromptButton::None;
    for (PromptButton cancel : {PromptButton::Cancel, PromptButton::No})
        if (request.buttons.contains(cancel))
            return cancel;
    if (request.buttons.isEmpty())
        return PromptButton::Ok;
    return request.buttons.size() == 1 ? request.buttons.first() : PromptButton::None;
}

PromptButton askBeforeLoss(const QString& text, const QString& title, PromptIcon icon)
{
    return PromptService::instance().ask({title.isEmpty() ? programTitle() : title, text, icon,
                                          {PromptButton::Yes, PromptButton::No}, PromptButton::No});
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
