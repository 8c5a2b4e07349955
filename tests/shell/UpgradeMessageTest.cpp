// The message of the first start after an upgrade, as the program's own message box shows it, with
// 1, 60 and 1,000 lines: the box within its screen, its text and its button shown, every line in
// the view under the text and reachable there. It runs again at 200 % (the entry
// shell_onscreen_scalefactor2). The fault: from about 20 lines on the box was 106 x 68 pixels,
// with no text and no button; at 1,000 lines its start cost 87 times a plain one.
#include "core/CertificateOrderUpgrade.h"
#include "core/DamagedKeeping.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseBuilder.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/modMain.h"
#include "platform/Connection.h"
#include "support/TestSupport.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <random>

namespace {

// What the box showed, read while it was open.
struct Seen {
    bool box = false;
    QRect frame, room;
    QString text;
    bool textWhole = false;
    bool buttonShown = false;
    QStringList rows;
    bool viewWithin = false;
    bool lastReached = false;
    bool closedByReturn = false;
};

// Reads the open box, scrolls its view to the end, and answers it with Return from the view. The
// box is pictured as `name` (TV_SCREENSHOT_DIR).
void readBox(Seen& seen, const QString& name)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return;
    seen.box = true;
    tvtest::picture(*box, name + QStringLiteral("-at-%1").arg(qRound(box->devicePixelRatioF() * 100)));
    seen.frame = box->frameGeometry();
    seen.room = box->screen()->availableGeometry();
    seen.text = box->text();
    const QRect inside = box->rect();
    // The label that shows the text, whichever of the box's labels it is.
    for (const QLabel* label : box->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == seen.text)
            seen.textWhole = inside.contains(QRect(label->mapTo(box, QPoint(0, 0)), label->size()))
                             && label->height() >= label->heightForWidth(label->width());
    if (QPushButton* ok = qobject_cast<QPushButton*>(box->button(QMessageBox::Ok)))
        seen.buttonShown = ok->isVisible() && inside.contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size()));
    if (auto* view = box->findChild<QPlainTextEdit*>(QStringLiteral("messageDetails"))) {
        seen.rows = view->toPlainText().split(QLatin1Char('\n'));
        seen.viewWithin = view->isVisible() && inside.contains(QRect(view->mapTo(box, QPoint(0, 0)), view->size()));
        // By keyboard: Tab to the view, Ctrl+End, and the last line is in sight.
        view->setFocus();
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        // The cursor at the end of the last line, and that line in sight.
        seen.lastReached = view->textCursor().atEnd() && view->viewport()->rect().contains(view->cursorRect());
        QTest::keyClick(view, Qt::Key_Return);
    } else {
        QTest::keyClick(box, Qt::Key_Return);
    }
    QApplication::processEvents();
    seen.closedByReturn = !box->isVisible();
    if (!seen.closedByReturn)
        box->done(0);
}

class UpgradeMessage : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        program = QDir(dir.path()).filePath("program");
        ASSERT_TRUE(tvtest::makeProgramFolder(program));
        tv::SettingsStore::useFile(QDir(dir.path()).filePath("settings.ini"));
        tv::setAbortHandler([] {});
        database = QDir(program).filePath("Data/REZARA.db");
        tv::createDatabase(database);
    }
    void TearDown() override { tvtest::resetStartupState(); }

    QTemporaryDir dir;
    QString program, database;
};

TEST_P(UpgradeMessage, IsReadWholeWithinTheScreen)
{
    const int rows = GetParam();
    {
        // P-1 forms marked "Yes", each of its own year: a line each, and nothing else due.
        tv::Connection c(database);
        c.open();
        tv::Transaction tx(c);
        for (int i = 0; i < rows; ++i)
            c.execute(QStringLiteral("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                     "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, NUM_RECORD, PY_FORMS_CORRECTED, "
                                     "PY_REASON_CODE) VALUES (?, 1, 57, 72620, 0, 21, 1, 'Yes', 0)"),
                      {2003 - i});
        tx.commit();
        c.execute(QStringLiteral("PRAGMA user_version = %1").arg(tv::kCertificateOrder - 1));
    }
    auto previous = tv::PromptService::install(std::make_unique<tv::WidgetPromptService>());
    Seen seen;
    QTimer reader;
    reader.setInterval(20);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        if (!seen.box && QApplication::activeModalWidget())
            readBox(seen, QStringLiteral("upgrade-message-%1-rows").arg(rows));
    });
    reader.start();
    tvtest::resetStartupState();
    tv::SettingsStore::useFile(QDir(dir.path()).filePath("settings.ini"));
    const tv::StartupResult started = tv::startUp(program);
    reader.stop();
    tv::PromptService::install(std::move(previous));
    EXPECT_EQ(started, tv::StartupResult::Ready);

    ASSERT_TRUE(seen.box);
    EXPECT_TRUE(seen.room.contains(seen.frame)) << seen.frame.width() << "x" << seen.frame.height() << " at "
                                                << seen.frame.x() << "," << seen.frame.y() << " on " << seen.room.width()
                                                << "x" << seen.room.height();
    EXPECT_TRUE(seen.text.startsWith("The database\n")) << seen.text.toStdString();
    EXPECT_TRUE(seen.textWhole);
    EXPECT_TRUE(seen.buttonShown);
    EXPECT_TRUE(seen.viewWithin);
    // The view ends with every row, in order; what comes before them there is the end of the
    // text, where a scaled screen leaves the box fewer lines.
    ASSERT_GE(seen.rows.size(), rows);
    const qsizetype first = seen.rows.size() - rows;
    for (int i = 0; i < rows; ++i)
        EXPECT_TRUE(seen.rows[first + i].startsWith(QStringLiteral("LEA 72620-0, FY %1-").arg(2003 - rows + 1 + i)))
            << i << ": " << seen.rows[first + i].toStdString();
    const QString whole = QStringList(QStringList{seen.text} + seen.rows.mid(0, first)).join(QLatin1Char('\n'));
    EXPECT_TRUE(whole.contains(QStringLiteral("The %1 below name").arg(rows == 1 ? QStringLiteral("line") : QStringLiteral("%1 lines").arg(rows))))
        << whole.toStdString();
    EXPECT_TRUE(whole.contains("Backup made before this change: ")) << whole.toStdString();
    EXPECT_TRUE(whole.contains("P-1 forms marked as corrections")) << whole.toStdString();
    EXPECT_FALSE(whole.contains("neither")) << whole.toStdString();
    EXPECT_TRUE(seen.lastReached);
    EXPECT_TRUE(seen.closedByReturn);
}

INSTANTIATE_TEST_SUITE_P(Rows, UpgradeMessage, ::testing::Values(1, 60, 1000));

// Any message, however many lines its text holds, keeps at most the lines its box shows and
// hands the rest, in order, to the view: nothing is lost or shown twice. Its closing (the last line
// that asks or names a way on, and the few after it) stays in the text, whatever room it leaves.
TEST(MessageParts, ALongTextKeepsItsFirstLinesAndTheRestLeadsTheView)
{
    struct Case {
        QString text, details;
        int lines;
        QString shown, rest;
    };
    const QString line70(70, QLatin1Char('x'));
    const Case cases[] = {
        {"one\ntwo", "", 5, "one\ntwo", ""},
        {"one\ntwo", "r1\nr2", 5, "one\ntwo", "r1\nr2"},
        {"a\nb\nc\nd\ne\nf", "", 3, "a\nb\nc", "d\ne\nf"},
        {"a\nb\nc\nd\ne\nf", "r", 3, "a\nb\nc", "d\ne\nf\nr"},
        // A blank line late enough ends the text there.
        {"a\nb\n\nc\nd", "", 4, "a\nb", "c\nd"},
        // Else the view begins a sentence, late enough.
        {"a\nB.\nc\nd", "", 3, "a\nB.", "c\nd"},
        {"A.\nb\nc\nd\ne", "", 4, "A.\nb\nc\nd", "e"},
        // Wrapped lines count as the box wraps them.
        {line70 + line70 + "\nb\nc", "", 2, line70 + line70, "b\nc"},
        // One line longer than the box: cut at a blank.
        {QString("word ").repeated(100).trimmed(), "", 2, QString("word ").repeated(28).trimmed(),
         QString("word ").repeated(72).trimmed()},
        // The question stays; the lines before it make room.
        {"a\nb\nc\nd\ne\nGo on?", "", 3, "a\nb\nGo on?", "c\nd\ne"},
        {"a\nb\nc\nd\ne\nGo on?", "r", 3, "a\nb\nGo on?", "c\nd\ne\nr"},
        {"a\nb\nGo on?", "", 1, "a\nGo on?", "b"},
        // A way on, with what follows it.
        {"a\nb\nc\nd\nTo go on: x\ny\nCannot continue.", "", 4, "a\nTo go on: x\ny\nCannot continue.", "b\nc\nd"},
        {"a\nb\n" + line70 + line70 + "\nTo begin: x", "", 3, "a\nb\nTo begin: x", line70 + line70},
        // A question that opens a long list is its first line, not a closing: the list goes whole.
        {"Go on?\n1\n2\n3\n4\n5\n6\n7\n8\n9", "", 3, "Go on?", "1\n2\n3\n4\n5\n6\n7\n8\n9"},
    };
    for (const Case& c : cases) {
        const tv::MessageParts parts = tv::messageParts(c.text, c.details, c.lines);
        EXPECT_EQ(parts.text, c.shown) << c.text.toStdString();
        EXPECT_EQ(parts.details, c.rest) << c.text.toStdString();
    }
}

// The damaged start's message, as the program's own box shows it: its question (with a good backup)
// and its way on (without one) are in the box's text, never in the view of details under it, at
// every scale this runs at. The fault: at 200 % both fell into the view, where they read as
// details.
TEST_F(UpgradeMessage, TheDamagedStartsQuestionAndWayOnStayInItsText)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(database).absolutePath());
    const struct {
        const char* name;
        bool backup;
        QString closing;  // what the text ends with
    } cases[] = {
        {"with a good backup", true, QStringLiteral("\nRestore it in the file's place now?")},
        {"without a backup", false,
         QStringLiteral("\nTo go on: put a good copy of the database (from another machine or a copy kept elsewhere) in "
                        "the folder\n%1\nas REZARA.db and start the program again.\nCannot continue.")
             .arg(folder)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tvtest::resetStartupState();
        tv::SettingsStore::useFile(QDir(dir.path()).filePath("settings.ini"));
        QFile::remove(database);
        QDir(tv::backupFolderOf(database)).removeRecursively();
        for (const tv::BackupEntry& kept : tv::listDamagedFiles(database))
            QFile::remove(kept.path);
        tv::createDatabase(database);
        if (c.backup) {
            ASSERT_TRUE(tv::makeBackup(database, QStringLiteral("before exit")).made);
        }
        tvtest::damageUnreadPage(database);
        tvtest::leaveLockOfKilledCopy(database);

        auto previous = tv::PromptService::install(std::make_unique<tv::WidgetPromptService>());
        // The first box's text and view; every box is answered No where it asks, else OK.
        QString text;
        QStringList rows;
        bool read = false;
        QTimer reader;
        reader.setInterval(20);
        QObject::connect(&reader, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (!read) {
                read = true;
                tvtest::picture(*box, QStringLiteral("damaged-start-%1-at-%2")
                                          .arg(c.backup ? QStringLiteral("question") : QStringLiteral("way-on"))
                                          .arg(qRound(box->devicePixelRatioF() * 100)));
                text = box->text();
                if (auto* view = box->findChild<QPlainTextEdit*>(QStringLiteral("messageDetails")))
                    rows = view->toPlainText().split(QLatin1Char('\n'));
            }
            QAbstractButton* answer = box->button(QMessageBox::No) ? box->button(QMessageBox::No) : box->button(QMessageBox::Ok);
            if (answer)
                answer->click();
        });
        reader.start();
        tvtest::resetStartupState();
        tv::SettingsStore::useFile(QDir(dir.path()).filePath("settings.ini"));
        (void)tv::startUp(program);
        reader.stop();
        tv::PromptService::install(std::move(previous));

        ASSERT_TRUE(read);
        EXPECT_TRUE(text.startsWith(QStringLiteral("The database file\n"))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(c.closing)) << text.toStdString();
        for (const QString& row : rows)
            for (const QString& closing : c.closing.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                if (closing != folder) {  // a folder the message may name elsewhere too
                    EXPECT_NE(row, closing) << "in the view: " << row.toStdString();
                }
    }
}

// A message of many lines given as text alone (as a caller that builds it from a list may) is
// shown as the list message is: within the screen, its button shown, every line in the box.
TEST(MessageParts, AMessageOfThousandsOfLinesFitsItsScreen)
{
    QStringList lines{QStringLiteral("Nothing was imported:")};
    for (int i = 1; i <= 3000; ++i)
        lines << QStringLiteral("Line %1 of the file: the value in column 4 is not a number.").arg(i);
    Seen seen;
    QTimer::singleShot(0, [&] { readBox(seen, QStringLiteral("message-of-3001-lines")); });
    tv::WidgetPromptService().ask({QStringLiteral("Import"), lines.join(QLatin1Char('\n')), tv::PromptIcon::Warning});
    ASSERT_TRUE(seen.box);
    EXPECT_TRUE(seen.room.contains(seen.frame)) << seen.frame.width() << "x" << seen.frame.height();
    EXPECT_TRUE(seen.textWhole);
    EXPECT_TRUE(seen.buttonShown);
    EXPECT_TRUE(seen.viewWithin);
    EXPECT_EQ(QStringList(seen.text.split(QLatin1Char('\n')) + seen.rows), lines);
    EXPECT_TRUE(seen.lastReached);
    EXPECT_TRUE(seen.closedByReturn);
}

// The box's own label for its text (which lays it out once) is as tall as a word-wrapping QLabel
// (the box's former label) makes the text at the label's width, so it shows as many lines, none
// cut: generated texts of words of many lengths, sentences and paragraphs.
TEST(MessageParts, ATextIsAsTallAsAWrappingLabelMakesIt)
{
    std::mt19937 random(170);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 30; ++round) {
        QStringList paragraphs;
        for (int p = pick(1, 6); p > 0; --p) {
            QStringList words;
            for (int w = pick(1, 40); w > 0; --w) {
                QString word;
                for (int c = pick(1, 12); c > 0; --c)
                    word += QChar(u'a' + pick(0, 25));
                if (pick(0, 5) == 0)
                    word[0] = word[0].toUpper();
                if (pick(0, 7) == 0)
                    word += QLatin1Char(pick(0, 1) ? '.' : ',');
                words << word;
            }
            paragraphs << words.join(QLatin1Char(' '));
        }
        const QString text = paragraphs.join(QLatin1Char('\n'));
        int shown = -1, wrapped = -2;
        QString seen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = box->text();
            for (const QLabel* label : box->findChildren<QLabel*>())
                if (label->isVisible() && label->text() == seen) {
                    QLabel former;
                    former.setFont(label->font());
                    former.setWordWrap(true);
                    former.setText(seen);
                    shown = label->height();
                    wrapped = former.heightForWidth(label->width());
                }
            box->done(0);
        });
        tv::WidgetPromptService().ask({QStringLiteral("Tallyvane"), text, tv::PromptIcon::Information});
        EXPECT_GT(shown, 0) << "round " << round << ": no label showed the text";
        EXPECT_EQ(shown, wrapped) << "round " << round << ": " << seen.toStdString();
    }
}

} // namespace

namespace {

// Every message box of the program is the prompt service's, so every message, however long and
// whoever builds it, is laid out by the one way above: a box made anywhere else would show a long
// list as a label again.
TEST(MessageParts, NoMessageBoxIsMadeOutsideThePromptService)
{
    const QRegularExpression made(QStringLiteral(
        R"(QMessageBox\s+\w+\s*[({;]|new\s+QMessageBox\b|QMessageBox::(information|warning|critical|question|about)\s*\()"));
    QStringList found;
    int read = 0;
    for (const char* folder : {"app", "core", "platform", "printing", "shell", "screens", "parameters", "certification",
                               "exchange", "batch", "modules"}) {
        QDirIterator files(tvtest::sourcePath(QLatin1String(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            ++read;
            if (path.endsWith(QLatin1String("core/PromptService.cpp")))
                continue;
            if (QString::fromUtf8(file.readAll()).contains(made))
                found << path;
        }
    }
    EXPECT_GT(read, 100);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

} // namespace
