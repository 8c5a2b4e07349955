// The end of the damaged road as the program takes it, run as a process of its own: a working
// database found damaged on the way to a change ends the program with its one message, whichever
// window the user worked in, with status 3, no logon in its place and nothing written after the
// message.
#include "FileDigest.h"
#include "ProgramFolder.h"

#include "core/DatabaseBuilder.h"
#include "platform/Connection.h"
#include "support/BrokenIndex.h"

#include <QRegularExpression>

#include <unistd.h>

namespace {

using namespace faulttest;

class DamagedRoadEndTest : public ProgramExitTest {
protected:
    void SetUp() override
    {
        ProgramExitTest::SetUp();
        const QString tool = toolPath("DamagedRoadEnd");
        roadFile = QDir(program).filePath("DamagedRoadEnd");
        if (::link(QFile::encodeName(tool).constData(), QFile::encodeName(roadFile).constData()) != 0) {
            ASSERT_TRUE(QFile::copy(tool, roadFile)) << tool.toStdString();
        }
        ASSERT_TRUE(QFile::copy(sampleLibrary(), QDir(program).filePath("components/libTallyvaneSample.so")));
        database = QDir(program).filePath("Data/REZARA.db");
        tv::createDatabase(database);
        // A table no window on the way reads: the start after a clean end reads no table whole, so
        // only the backup's check of its copy before the change finds it.
        tvtest::removeRowsUnderItsIndex(database, "ATT_SD", "rowid = (SELECT min(rowid) FROM tv_bare)");
    }

    // The road taken to its end by the program started from the program folder.
    Ended take(const QStringList& arguments)
    {
        const QString saved = programFile;
        programFile = roadFile;
        Ended ended = run(arguments);
        programFile = saved;
        return ended;
    }

    void expectEndedByTheDamage(const Ended& ended)
    {
        SCOPED_TRACE(ended.output.toStdString());
        EXPECT_EQ(ended.status, QProcess::NormalExit);
        EXPECT_EQ(ended.code, 3);
        EXPECT_FALSE(ended.output.contains("[logon again]"));
        const QStringList damage = ended.output.split("\n[").filter("so nothing more can be saved in it");
        ASSERT_EQ(damage.size(), 1);
        EXPECT_TRUE(damage[0].contains(QStringLiteral("The database file\n%1\nis damaged (the database says: ")
                                           .arg(QDir::toNativeSeparators(database))));
        EXPECT_TRUE(damage[0].contains("The program ends now"));
        // Nothing more was said after it, and nothing written.
        EXPECT_TRUE(lastBox(ended.output).startsWith("[digest] "));
        const QRegularExpressionMatch digest = QRegularExpression("\\[digest\\] ([0-9a-f]+)").match(ended.output);
        ASSERT_TRUE(digest.hasMatch());
        EXPECT_EQ(digest.captured(1), digestOf(database)) << "the working file was written after the message";
    }

    QString roadFile;
    QString database;
};

TEST_F(DamagedRoadEndTest, MakePermanentOverADamagedWorkingDatabaseEndsTheProgramInsteadOfLoggingOut)
{
    // The fault: after the message the Logon came back, and a user logged on again wrote into the
    // damaged file.
    const QString recon = QDir(program).filePath("Reconciled/REZARA_RECON.db");
    tv::createDatabase(recon);
    const QByteArray reconBytes = [&] {
        QFile f(recon);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const Ended ended = take({"permanent", "Avery Lindqvist", recon});
    EXPECT_TRUE(ended.output.contains("[dialog] Reconciliation")) << ended.output.toStdString();
    EXPECT_TRUE(ended.output.contains("You have selected the Reconciled file to be made permanent."))
        << ended.output.toStdString();
    expectEndedByTheDamage(ended);
    EXPECT_FALSE(QFileInfo::exists(QDir(program).filePath("Data/REZARAOLD.db")));
    QFile after(recon);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_TRUE(after.readAll() == reconBytes);
}

TEST_F(DamagedRoadEndTest, GetLatestFromTheLogonOverADamagedWorkingDatabaseEndsTheProgram)
{
    // The fault: "munmap_chunk(): invalid pointer", status 134: the end deleted the logon inside
    // the Get Latest window's own event loop, and the logon took that window with it.
    QStringList fields{"EdpNumber"};
    {
        tv::Connection db(database);
        db.open();
        for (const tv::ColumnInfo& col : db.columns("EdpNumber"))
            fields << (col.name.toUpper() == "TABLENAME" ? "NEWREPORT" : col.name.toUpper() == "LINEITEM1" ? "0001" : "");
    }
    const QString latest = QDir(dir.path()).filePath("latest.txt");
    QFile file(latest);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Latest reference lists\r\nEdpNumber,TableName\r\n" + fields.join(',').toUtf8() + "\r\n\r\nEnd,\r\n");
    file.close();

    const Ended ended = take({"latest", latest});
    EXPECT_TRUE(ended.output.contains("[dialog] Importing data for Get Latest")) << ended.output.toStdString();
    EXPECT_TRUE(ended.output.contains("Do you want to apply them?")) << ended.output.toStdString();
    expectEndedByTheDamage(ended);
    tv::Connection db(database);
    db.open();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM EdpNumber WHERE TableName = 'NEWREPORT'").toInt(), 0);
}

} // namespace
