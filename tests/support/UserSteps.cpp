#include "support/UserSteps.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPrintPreviewDialog>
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
