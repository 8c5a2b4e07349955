#include "support/UserSteps.h"

#include <QAbstractButton>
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

void expectReadable(QWidget& window, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    picture(window, name);
    constexpr int slack = 2;  // pixels a frame may overlap its parent's edge
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
        // Widgets inside a combo box or a scroll bar are parts of it, not controls of the window.
        if (!control || !w->isVisibleTo(&window) || !w->parentWidget() || qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        const std::string id = w->objectName().toStdString();
        EXPECT_TRUE(w->parentWidget()->rect().adjusted(-slack, -slack, slack, slack).contains(w->geometry()))
            << id << " leaves its parent " << w->parentWidget()->objectName().toStdString();
        const QFontMetrics metrics(w->font());
        auto oneLine = [](const QString& text) {
            return !text.isEmpty() && !text.contains(QLatin1Char('\n')) && !Qt::mightBeRichText(text);
        };
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() && oneLine(label->text())) {
            const int needed = metrics.horizontalAdvance(QString(label->text()).remove(QLatin1Char('&')));
            EXPECT_LE(needed, label->contentsRect().width() + slack) << id << " cuts \"" << label->text().toStdString() << '"';
        } else if (auto* option = qobject_cast<QAbstractButton*>(w); option && oneLine(option->text())) {
            // A push button's own hint keeps a wide minimum; its caption needs the text inside its frame.
            const int needed = qobject_cast<QPushButton*>(w)
                                   ? metrics.horizontalAdvance(QString(option->text()).remove(QLatin1Char('&'))) + 2
                                   : option->sizeHint().width();
            EXPECT_LE(needed, option->width() + slack) << id << " cuts \"" << option->text().toStdString() << '"';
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
