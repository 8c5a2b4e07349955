#include "platform/WindowsOnScreen.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window designed larger than the screen's free area (the offscreen platform's screen has no
// frames): before, it opened past the screen's edges with its last controls out of reach.
class WindowsOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override { tv::installWindowsOnScreen(); }

    static QSize room() { return QGuiApplication::primaryScreen()->availableGeometry().size(); }

    static void show(QWidget& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }

    static void expectInside(const QWidget& window)
    {
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(free.contains(window.frameGeometry()))
            << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " on " << free.width() << "x"
            << free.height();
    }
};

TEST_F(WindowsOnScreenTest, AFixedDialogWithoutALayoutOpensAtTheScreensSizeAndScrollsToItsLastButton)
{
    QDialog dialog;
    const QSize designed = room() + QSize(200, 150);
    dialog.setFixedSize(designed);
    auto* first = new QPushButton(QStringLiteral("First"), &dialog);
    first->setGeometry(10, 10, 80, 24);
    auto* last = new QPushButton(QStringLiteral("Last"), &dialog);
    last->setGeometry(designed.width() - 90, designed.height() - 34, 80, 24);
    auto* hidden = new QPushButton(QStringLiteral("Hidden"), &dialog);
    hidden->hide();
    show(dialog);
    expectInside(dialog);
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "it keeps a fixed size";
    auto* area = dialog.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(area, nullptr);
    // Every control kept where it was laid out, on content of the size designed, hidden ones hidden.
    for (QPushButton* b : {first, last, hidden}) {
        EXPECT_TRUE(area->widget()->isAncestorOf(b)) << b->text().toStdString();
        EXPECT_EQ(b->window(), &dialog);
    }
    EXPECT_EQ(last->pos(), QPoint(designed.width() - 90, designed.height() - 34));
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_GE(area->widget()->width(), designed.width());
    EXPECT_GE(area->widget()->height(), designed.height());
    area->ensureWidgetVisible(last);
    const QRect seen(last->mapTo(area->viewport(), QPoint()), last->size());
    EXPECT_TRUE(area->viewport()->rect().contains(seen)) << "scrolled, the last button is in view";
}

// A dialog laid out by a layout: the layout and its widgets move into the scroll area. One of a
// fixed size stays fixed; one that is only as large as its content needs stays resizable.
TEST_F(WindowsOnScreenTest, ADialogWithALayoutMovesItIntoTheScrollArea)
{
    for (const bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "fixed" : "resizable");
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* large = new QWidget;
        large->setMinimumSize(room() + QSize(100, fixed ? 100 : 0));
        layout->addWidget(large);
        auto* ok = new QPushButton(QStringLiteral("OK"));
        layout->addWidget(ok);
        if (fixed)
            layout->setSizeConstraint(QLayout::SetFixedSize);
        show(dialog);
        expectInside(dialog);
        auto* area = dialog.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->widget()->isAncestorOf(ok));
        EXPECT_EQ(area->widget()->layout(), layout);
        EXPECT_EQ(dialog.minimumSize() == dialog.maximumSize(), fixed);
    }
}

TEST_F(WindowsOnScreenTest, AWindowThatCanBeSmallerIsResizedToTheScreenAndNothingElse)
{
    QMainWindow main;
    auto* central = new QWidget;
    main.setCentralWidget(central);
    main.resize(room() + QSize(300, 200));
    show(main);
    expectInside(main);
    EXPECT_EQ(main.centralWidget(), central) << "nothing wraps a window that can be made smaller";
    // The user may make it larger again.
    main.resize(room() + QSize(300, 200));
    QCoreApplication::processEvents();
    EXPECT_EQ(main.size(), room() + QSize(300, 200));

    // A window that fits is left as it is.
    QDialog small;
    small.resize(300, 200);
    show(small);
    EXPECT_EQ(small.size(), QSize(300, 200));
    EXPECT_EQ(small.findChild<QScrollArea*>(), nullptr);
}

} // namespace
