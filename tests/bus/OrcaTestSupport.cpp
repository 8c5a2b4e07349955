#include "OrcaTestSupport.h"

#include "support/UserSteps.h"

#include "shell/EntryScreen.h"

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <iostream>

namespace bustest {

void OrcaTest::SetUp()
{
    GridsTest::SetUp();
    if (qEnvironmentVariable("TV_ORCA_RUNNING") != QLatin1String("1") || qEnvironmentVariableIsEmpty("TV_ORCA_DEBUG_FILE"))
        GTEST_SKIP() << "needs Orca: tests/bus/run-on-bus.sh tests/bus/run-with-orca.sh runs it";
    (void)QAccessible::isActive();
}

void OrcaTest::readOrcaLog()
{
    QFile log(qEnvironmentVariable("TV_ORCA_DEBUG_FILE"));
    if (!log.open(QIODevice::ReadOnly) || !log.seek(m_logRead))
        return;
    const QByteArray more = log.readAll();
    const qsizetype whole = more.lastIndexOf('\n') + 1;  // a line still being written waits
    m_logRead += whole;
    // "hh:mm:ss.ffffff - SPEECH OUTPUT: 'what' voice", the voice sometimes missing.
    static const QRegularExpression speech(QStringLiteral("SPEECH OUTPUT: '(.*)'(\\{.*\\}| .*)?$"));
    for (const QByteArray& line : more.left(whole).split('\n')) {
        const QRegularExpressionMatch m = speech.match(QString::fromUtf8(line));
        if (m.hasMatch())
            m_said += m.captured(1) + QLatin1Char('\n');
    }
}

void OrcaTest::expectOrcaSays(const QString& what, const QString& lines)
{
    const QRegularExpression pattern(QStringLiteral("^(?:%1)$").arg(lines), QRegularExpression::MultilineOption);
    ASSERT_TRUE(pattern.isValid()) << lines.toStdString();
    QRegularExpressionMatch found;
    const auto said = [&] {
        readOrcaLog();
        found = pattern.match(m_said, m_heardTo);
        return found.hasMatch();
    };
    // In an event loop that sleeps until the bus calls, not QTest::qWaitFor's 10 ms naps: Orca
    // asks the program about every event it is told, the thousands a screen's opening sends
    // (each control of the main window turned off and on, each control shown) among them, and
    // waits for each answer before the next.
    bool heard = said();
    if (!heard) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (said())
                loop.quit();
        });
        QTimer::singleShot(tvtest::kBackstopMs, &loop, &QEventLoop::quit);
        poll.start(50);
        loop.exec();
        heard = found.hasMatch();
    }
    ASSERT_TRUE(heard) << what.toStdString() << ": /" << lines.toStdString() << "/ not said after\n"
                       << m_said.left(m_heardTo).toStdString() << "--- Orca said then:\n"
                       << m_said.mid(m_heardTo).toStdString();
    m_heardTo = found.capturedEnd();
    std::cout << "heard: " << what.toStdString() << std::endl;
}

void OrcaTest::key(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
    tvtest::clickThroughTheBus(target, k, modifiers);
    tvtest::settle();
}

void OrcaTest::open(const char* contact, const char* period, const char* list, int district, int school,
                    const QString& form, const std::function<void(tv::EntryScreen&)>& inside)
{
    frmMain* main = logOn(contact);
    ASSERT_NE(main, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, tvtest::kBackstopMs));
    choose(period);
    if (list)
        choose(list);
    tvtest::settle();
    const int lea = leaRowOf(district, school);
    ASSERT_GE(lea, 0) << district << "/" << school << " is not listed";
    press(grids().leaGrid(), lea, -1);
    const int row = formRow(form);
    ASSERT_GE(row, 0) << form.toStdString() << " is not listed";
    bool shown = false;
    tvtest::answerNext<tv::EntryScreen>(prompts(), [&](tv::EntryScreen& screen) {
        screen.activateWindow();
        (void)QTest::qWaitForWindowActive(&screen, tvtest::kBackstopMs);
        // Orca hears nothing of a window before it has taken in its activation, told by its title.
        expectOrcaSays(QStringLiteral("the screen's window"),
                       QStringLiteral(".*%1.*").arg(QRegularExpression::escape(screen.windowTitle())));
        shown = true;
        if (!HasFatalFailure())
            inside(screen);
        return int(QDialog::Rejected);
    });
    press(grids().formsGrid(), row, -1);
    EXPECT_TRUE(shown) << form.toStdString() << " did not open";
}

} // namespace bustest
