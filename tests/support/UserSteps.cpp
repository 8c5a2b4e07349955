#include "support/UserSteps.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QListWidget>
#include <QStyle>
#include <QTabBar>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTextDocument>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace tvtest {

void settle()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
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

// A tab strip: each tab shows its caption whole, and none lies past the strip's end.
void expectTabsWhole(const QTabBar& bar, const std::string& where)
{
    const QFontMetrics metrics(bar.font());
    const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    for (int i = 0; i < bar.count(); ++i) {
        if (!bar.isTabVisible(i))
            continue;
        const QString text = shown(bar.tabText(i));
        EXPECT_LE(metrics.horizontalAdvance(text) + space, bar.tabRect(i).width() + kSlack)
            << where << " cuts tab " << i + 1 << " \"" << text.toStdString() << '"';
        if (!bar.usesScrollButtons()) {
            EXPECT_LE(bar.tabRect(i).right(), bar.width() + kSlack) << where << " hides tab " << i + 1;
        }
    }
}

// A list's items: each one reads whole in the list, or, where the list is narrower than a text,
// its tip shows it whole, so that no two read alike.
void expectItemsWhole(const QListWidget& list, const std::string& where)
{
    const QFontMetrics metrics(list.font());
    const int room = list.viewport()->width();
    for (int i = 0; i < list.count(); ++i) {
        const QListWidgetItem* item = list.item(i);
        if (item->isHidden() || !oneLine(item->text()) || item->toolTip() == item->text())
            continue;
        EXPECT_LE(metrics.horizontalAdvance(item->text()) + 2 * kSlack, room + kSlack)
            << where << " cuts the item \"" << item->text().toStdString() << '"';
    }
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
        const bool control = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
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
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() && oneLine(label->text())) {
            const int needed = metrics.horizontalAdvance(shown(label->text()));
            EXPECT_LE(needed, label->contentsRect().width() - 2 * label->margin() + kSlack)
                << id << " cuts \"" << label->text().toStdString() << '"';
        } else if (auto* option = qobject_cast<QAbstractButton*>(w); option && oneLine(option->text())) {
            // A push button's own hint keeps a wide minimum; its caption needs the text inside its frame.
            const int needed = qobject_cast<QPushButton*>(w) ? metrics.horizontalAdvance(shown(option->text())) + 2
                                                              : option->sizeHint().width();
            EXPECT_LE(needed, option->width() + kSlack) << id << " cuts \"" << option->text().toStdString() << '"';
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
