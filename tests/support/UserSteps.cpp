#include "support/UserSteps.h"

#include "support/ControlChecks.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWindow>
#include <QHeaderView>
#include <QListWidget>
#include <QStyle>
#include <limits>
#include <QRawFont>
#include <QGlyphRun>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QTextBlock>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace tvtest {

namespace {

// Counts the key releases that reach `target` while it lives. The bus's filter on the application
// holds a typed key back before any widget sees it and later hands its copy to the same widget;
// without the bus the key reaches the widget at once.
class ReleasesBack : public QObject {
public:
    explicit ReleasesBack(QWidget* target) : m_target(target) { target->installEventFilter(this); }
    ~ReleasesBack() override
    {
        if (m_target)
            m_target->removeEventFilter(this);
    }
    // Whether `releases` have come back, or the widget is gone and no more can.
    bool back(int releases) const { return m_count >= releases || !m_target; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease)
            ++m_count;
        return false;
    }

private:
    QPointer<QWidget> m_target;
    int m_count = 0;
};

} // namespace

void clickThroughTheBus(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The key's release and each modifier's.
    int releases = 1;
    for (const Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier})
        releases += modifiers.testFlag(m) ? 1 : 0;
    ReleasesBack back(target);
    QTest::keyClick(target, key, modifiers);
    (void)QTest::qWaitFor([&] { return back.back(releases); }, 1000);
}

void typeThroughTheBus(QWidget* target, const QString& text)
{
    ReleasesBack back(target);
    QTest::keyClicks(target, text);
    (void)QTest::qWaitFor([&] { return back.back(int(text.size())); }, 2000);
}

void settle()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

void pressAccessKey(QWidget* target, Qt::Key key)
{
    QTest::keyClick(target, key, Qt::AltModifier);
    (void)QTest::qWaitFor(
        [] {
            const QWidgetList widgets = QApplication::allWidgets();
            return std::none_of(widgets.begin(), widgets.end(), [](QWidget* w) {
                const auto* button = qobject_cast<QAbstractButton*>(w);
                return button && button->isDown();
            });
        },
        5000);
}

void endNextDialog(ScriptedPrompts& prompts, const QList<QKeyCombination>& keys, bool closeBox)
{
    prompts.queueDialog([keys, closeBox](QDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&dialog, keys, closeBox] {
            dialog.activateWindow();
            (void)QTest::qWaitForWindowActive(&dialog);
            for (const QKeyCombination& key : keys) {
                QWidget* focus = QApplication::focusWidget();
                QWidget* target = focus && focus->window() == &dialog ? focus
                                  : dialog.focusWidget()             ? dialog.focusWidget()
                                                                     : &dialog;
                QTest::keyClick(target, key.key(), key.keyboardModifiers());
            }
            if (closeBox) {
                QCloseEvent close;
                QCoreApplication::sendEvent(dialog.windowHandle(), &close);
            }
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the dialog " << dialog.objectName().toStdString() << " stayed open";
                dialog.done(-1);
            }
        });
        return tv::WidgetPromptService().execDialog(dialog);
    });
}

void picture(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

namespace {

constexpr int kSlack = 2;  // pixels a frame may overlap its parent's edge, or a text its box

bool oneLine(const QString& text)
{
    return !text.isEmpty() && !text.contains(QLatin1Char('\n')) && !Qt::mightBeRichText(text);
}

QString shown(const QString& caption)
{
    QString text = caption;
    return text.remove(QLatin1Char('&'));
}

// The column (or row) headers of a grid: each section as wide as its caption and margins.
void expectHeadersWhole(const QHeaderView& header, const std::string& where)
{
    if (!header.model() || header.orientation() != Qt::Horizontal)
        return;
    const QFontMetrics metrics(header.font());
    const int margins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int i = 0; i < header.count(); ++i) {
        if (header.isSectionHidden(i) || header.sectionSize(i) == 0)
            continue;
        const QString text = header.model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        if (!oneLine(text))
            continue;
        EXPECT_LE(metrics.horizontalAdvance(text) + margins, header.sectionSize(i) + kSlack)
            << where << " cuts the header \"" << text.toStdString() << '"';
    }
}

// A tab strip: each tab shows its caption whole and lies wholly in view, neither cut at the
// strip's end nor scrolled off it, as the tabs of a strip too narrow for them are.
void expectTabsWhole(const QTabBar& bar, const std::string& where)
{
    const QFontMetrics metrics(bar.font());
    const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    // The scroll arrows, where the strip shows them, cover its end.
    int end = bar.width();
    for (const QToolButton* arrow : bar.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (arrow->isVisibleTo(&bar))
            end = qMin(end, arrow->x());
    }
    for (int i = 0; i < bar.count(); ++i) {
        if (!bar.isTabVisible(i))
            continue;
        const QString text = shown(bar.tabText(i));
        const QRect tab = bar.tabRect(i);
        EXPECT_LE(metrics.horizontalAdvance(text) + space, tab.width() + kSlack)
            << where << " cuts tab " << i + 1 << " \"" << text.toStdString() << '"';
        EXPECT_TRUE(tab.left() >= -kSlack && tab.right() < end + kSlack)
            << where << " shows tab " << i + 1 << " \"" << text.toStdString() << "\" only in part or not at all";
    }
}

// A list's items: each one reads whole in the list as laid out, on one line or wrapped onto
// several, without scrolling sideways (a tip that shows it whole is no excuse).
void expectItemsWhole(const QListWidget& list, const std::string& where)
{
    const QFontMetrics metrics(list.font());
    const int room = list.viewport()->width();
    for (int i = 0; i < list.count(); ++i) {
        const QListWidgetItem* item = list.item(i);
        if (item->isHidden() || !oneLine(item->text()))
            continue;
        const QRect cell = list.visualItemRect(item);
        const int across = qMin(room, cell.width()) - 2 * kSlack;
        const QRect needed = list.wordWrap()
                                 ? metrics.boundingRect(QRect(0, 0, across, 10000), Qt::TextWordWrap, item->text())
                                 : QRect(0, 0, metrics.horizontalAdvance(item->text()), metrics.height());
        EXPECT_TRUE(needed.width() <= across + kSlack && needed.height() <= cell.height() + kSlack)
            << where << " cuts the item \"" << item->text().toStdString() << '"';
    }
}

// A text box's lines as laid out: each one within the box's width, none running past its edge.
void expectLinesWhole(const QPlainTextEdit& box, const std::string& where)
{
    QTextDocument* document = box.document();
    const qreal room = box.viewport()->width() - 2 * document->documentMargin();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        document->documentLayout()->blockBoundingRect(block);  // lays the block out
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            EXPECT_LE(layout->lineAt(i).naturalTextWidth(), room + kSlack)
                << where << " cuts the line \"" << block.text().toStdString() << '"';
        }
    }
}

// Where a control shows on its parent: a label only where its text is drawn (a wrapping one
// that needs more than a line down to its last line), any other control its whole box.
QRect inked(const QWidget& w)
{
    const auto* label = qobject_cast<const QLabel*>(&w);
    if (!label || !oneLine(label->text()))
        return w.geometry();
    const QRect box = label->contentsRect();
    const QFontMetrics metrics(label->font());
    const int across = metrics.horizontalAdvance(shown(label->text()));
    QSize text(qMin(box.width(), across), qMin(box.height(), metrics.height()));
    if (label->wordWrap() && across > box.width())
        text = QSize(box.width(), qMin(box.height(), label->heightForWidth(label->width())));
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, box).translated(label->pos());
}

bool isControl(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w);
}

// A label's text runs into no control beside it on the same parent, nor another label's text.
void expectClearOfSiblings(const QLabel& label, const QWidget& window, const std::string& where)
{
    const QRect mine = inked(label);
    if (mine.isEmpty())
        return;
    for (QObject* child : label.parentWidget()->children()) {
        auto* other = qobject_cast<QWidget*>(child);
        if (!other || other == &label || !isControl(other) || !other->isVisibleTo(&window))
            continue;
        // A pair of labels is looked at once.
        if (qobject_cast<QLabel*>(other) && other < &label)
            continue;
        const QRect both = mine.intersected(inked(*other));
        const std::string name =
            other->objectName().isEmpty() ? std::string(other->metaObject()->className()) : other->objectName().toStdString();
        EXPECT_FALSE(both.width() > kSlack && both.height() > kSlack)
            << where << " \"" << label.text().toStdString() << "\" runs into " << name;
    }
}

// No push button beside a push button covers any part of it: the frame of one would hide the
// other's edge or caption.
void expectButtonsApart(const QWidget& button, const QWidget& window, const std::string& where)
{
    for (QObject* child : button.parentWidget()->children()) {
        auto* other = qobject_cast<QPushButton*>(child);
        if (!other || other <= &button || !other->isVisibleTo(&window))
            continue;
        const QRect both = button.geometry().intersected(other->geometry());
        EXPECT_TRUE(both.isEmpty()) << where << " and " << other->objectName().toStdString() << " overlap over "
                                    << both.width() << " x " << both.height() << " pixels";
    }
}

// Where a control's own text is drawn, in its own coordinates; empty where it shows none.
QRect textInk(const QWidget& w)
{
    const QFontMetrics metrics(w.font());
    const auto aligned = [&](const QString& text, const QRect& room, Qt::Alignment alignment) {
        const QSize size(qMin(room.width(), metrics.horizontalAdvance(shown(text))), qMin(room.height(), metrics.height()));
        return QStyle::alignedRect(w.layoutDirection(), alignment, size, room);
    };
    if (qobject_cast<const QLabel*>(&w))
        return inked(w).translated(-w.pos());
    if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) {
        const QString text = edit->echoMode() == QLineEdit::Normal ? edit->displayText() : QString();
        if (text.trimmed().isEmpty() || qobject_cast<const QComboBox*>(w.parentWidget()))
            return {};
        return aligned(text, edit->rect().adjusted(2, 1, -2, -1), edit->alignment());
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&w)) {
        if (combo->currentText().trimmed().isEmpty())
            return {};
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        return aligned(combo->currentText(), field, Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        if (!oneLine(button->text()))
            return {};
        if (qobject_cast<const QPushButton*>(&w))
            return aligned(button->text(), button->rect(), Qt::AlignCenter);
        // An option or check box: its text beside the mark.
        const int mark = button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                         button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        return aligned(button->text(), button->rect().adjusted(mark, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

// Where the glyphs of a one-line text put ink, from the start of its line, as the font's outlines
// give it: a letter's ink may run past its advance, or stop short of it.
std::pair<qreal, qreal> inkAcross(const QString& text, const QWidget& w)
{
    QTextLayout layout(text, w.font(), &w);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qreal left = std::numeric_limits<qreal>::max(), right = std::numeric_limits<qreal>::lowest();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QRectF box = font.boundingRect(glyphs.at(i));
            if (box.isEmpty())
                continue;
            left = std::min(left, positions.at(i).x() + box.left());
            right = std::max(right, positions.at(i).x() + box.right());
        }
    }
    return {left, right};
}

// A one-line text's glyphs cut at an edge: the ink of the text as drawn (where its alignment puts
// its line in its control) against what the control and each parent up to the window leave in
// view. A parent whose content runs past it is a view the user scrolls, where the check ends:
// what lies past its edge is reached by scrolling. The fault it finds: a caption a pixel or two
// wider than its box, or a box standing that far past its page's or window's edge, showed half of
// its last letter.
void expectGlyphsWithinEdges(const QWidget& w, const QWidget& window, const std::string& where)
{
    QString text;
    QRect room;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (const auto* label = qobject_cast<const QLabel*>(&w); label && !label->wordWrap() && oneLine(label->text())) {
        text = shown(label->text());
        room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        alignment = label->alignment();
    } else if (const auto* button = qobject_cast<const QPushButton*>(&w); button && oneLine(button->text())) {
        text = shown(button->text());
        room = button->rect();
        alignment = Qt::AlignCenter;
    }
    if (text.trimmed().isEmpty())
        return;
    const QFontMetrics metrics(w.font());
    const QRect line = QStyle::alignedRect(w.layoutDirection(), alignment,
                                           QSize(metrics.horizontalAdvance(text), qMin(room.height(), metrics.height())), room);
    const auto [inkLeft, inkRight] = inkAcross(text, w);
    if (inkRight < inkLeft)
        return;
    // Across, in the control's coordinates and then each parent's: the ink, and what is in view.
    qreal from = line.left() + inkLeft, to = line.left() + inkRight;
    int seenFrom = 0, seenTo = w.width();
    std::string edge;
    // A glyph's outline is drawn to within about a pixel of where the font puts it (hinting and
    // antialiasing): past that, a part of it is lost.
    const auto cut = [&] { return std::max(seenFrom - from, to - seenTo) > 1.5; };
    if (cut())
        edge = "its own box";
    const QWidget* child = &w;
    for (const QWidget* p = w.parentWidget(); p && child != &window; child = p, p = p->parentWidget()) {
        if (!p->rect().contains(child->geometry()) || qobject_cast<const QAbstractScrollArea*>(p))
            break;
        from += child->x();
        to += child->x();
        seenFrom = std::max(seenFrom + child->x(), 0);
        seenTo = std::min(seenTo + child->x(), p->width());
        if (edge.empty() && cut())
            edge = p == &window ? "the window" : p->objectName().isEmpty() ? std::string(p->metaObject()->className())
                                                                           : p->objectName().toStdString();
    }
    EXPECT_TRUE(edge.empty()) << where << " shows \"" << text.toStdString() << "\" cut at the edge of " << edge
                              << ": its ink runs from " << from << " to " << to << ", what is in view from " << seenFrom
                              << " to " << seenTo;
}

} // namespace

void expectReadable(QWidget& window, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    picture(window, name);
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || !w->parentWidget())
            continue;
        const std::string id = w->objectName().isEmpty() ? std::string(w->metaObject()->className())
                                                         : w->objectName().toStdString();
        if (auto* header = qobject_cast<QHeaderView*>(w)) {
            expectHeadersWhole(*header, id);
            continue;
        }
        if (auto* bar = qobject_cast<QTabBar*>(w)) {
            expectTabsWhole(*bar, id);
            continue;
        }
        if (auto* list = qobject_cast<QListWidget*>(w))
            expectItemsWhole(*list, id);
        if (auto* text = qobject_cast<QPlainTextEdit*>(w))
            expectLinesWhole(*text, id);
        const bool control = isControl(w);
        // Widgets inside a combo box, a scroll bar or a tab strip are parts of it, not controls of the window.
        if (!control || qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QTabBar*>(w->parentWidget()))
            continue;
        // A control inside a scrolling viewport may lie outside what is in view: the user scrolls to it.
        const bool scrolled = qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget()) != nullptr;
        if (!scrolled) {
            EXPECT_TRUE(w->parentWidget()->rect().adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(w->geometry()))
                << id << " leaves its parent " << w->parentWidget()->objectName().toStdString();
        }
        const QFontMetrics metrics(w->font());
        if (auto* label = qobject_cast<QLabel*>(w))
            expectClearOfSiblings(*label, window, id);
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() && oneLine(label->text())) {
            const int needed = metrics.horizontalAdvance(shown(label->text()));
            EXPECT_LE(needed, label->contentsRect().width() - 2 * label->margin() + kSlack)
                << id << " cuts \"" << label->text().toStdString() << '"';
            // An ellipsis the program put in for the rest is a cut too, unless the window has no
            // room for a name: then Tab reaches it, and its hint and screen-reader name are whole
            // (the names' own check holds them to the view's edge).
            const bool reachedWhole = (label->focusPolicy() & Qt::TabFocus) && label->toolTip() == label->accessibleName() &&
                                      label->accessibleName().startsWith(label->text().chopped(1));
            EXPECT_FALSE(label->text().endsWith(QChar(0x2026)) && !reachedWhole)
                << id << " cuts \"" << label->text().toStdString() << '"';
        } else if (auto* option = qobject_cast<QAbstractButton*>(w); option && oneLine(option->text())) {
            // A push button's own hint keeps a wide minimum; its caption needs the text with the
            // margin and frame the style draws on both sides of it.
            const QStyle* style = option->style();
            const int needed = qobject_cast<QPushButton*>(w)
                                   ? metrics.horizontalAdvance(shown(option->text())) +
                                         style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, option) +
                                         2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, option)
                                   : option->sizeHint().width();
            EXPECT_LE(needed, option->width() + kSlack) << id << " cuts \"" << option->text().toStdString() << '"';
        }
        if (qobject_cast<QPushButton*>(w))
            expectButtonsApart(*w, window, id);
        expectGlyphsWithinEdges(*w, window, id);
    }
}

void expectTextsClear(QWidget& window, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    struct Ink {
        const QWidget* control;
        QRect rect;  // in the window's coordinates, cut to what its parents show
    };
    QList<Ink> inks;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || !isControl(w))
            continue;
        QRect ink = textInk(*w);
        if (ink.isEmpty())
            continue;
        ink = QRect(w->mapTo(&window, ink.topLeft()), ink.size());
        for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            ink &= QRect(p->mapTo(&window, QPoint(0, 0)), p->size());
        if (ink.width() > kSlack && ink.height() > kSlack)
            inks.append({w, ink});
    }
    for (qsizetype i = 0; i < inks.size(); ++i) {
        for (qsizetype j = i + 1; j < inks.size(); ++j) {
            const Ink& a = inks.at(i);
            const Ink& b = inks.at(j);
            // A control's parts (the box of a pick list) are the control's own.
            if (a.control->isAncestorOf(b.control) || b.control->isAncestorOf(a.control))
                continue;
            const QRect both = a.rect.intersected(b.rect);
            EXPECT_FALSE(both.width() > kSlack && both.height() > kSlack)
                << controlId(*a.control) << " and " << controlId(*b.control) << " stand over each other at ("
                << both.x() << ", " << both.y() << ")";
        }
    }
}

void typeAndLeave(QLineEdit* box, const QString& text)
{
    ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    box->setFocus();
    settle();
    retype(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
}

namespace {

void queuePreviewThen(ScriptedPrompts& prompts, std::function<void()> seen, const QString& shot)
{
    answerNext<QPrintPreviewDialog>(prompts, [seen = std::move(seen), shot](QPrintPreviewDialog& preview) {
        seen();
        preview.resize(900, 1000);
        settle();
        picture(preview, shot);
        return int(QDialog::Rejected);
    });
}

} // namespace

void answerFileDialog(ScriptedPrompts& prompts, const QString& path)
{
    prompts.queueDialog([path](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files)
            return int(QDialog::Rejected);
        files->setOption(QFileDialog::DontUseNativeDialog);
        files->selectFile(path);
        return int(QDialog::Accepted);
    });
}

void queuePreview(ScriptedPrompts& prompts, bool& shown, const QString& shot)
{
    queuePreviewThen(prompts, [&shown] { shown = true; }, shot);
}

bool previewOf(ScriptedPrompts& prompts, const std::function<void()>& print, const QString& shot)
{
    // Shared, so a preview that never came leaves no dangling answer behind.
    auto shown = std::make_shared<bool>(false);
    queuePreviewThen(prompts, [shown] { *shown = true; }, shot);
    print();
    settle();
    return *shown;
}

} // namespace tvtest
