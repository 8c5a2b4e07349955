// The end of the damaged road as the program takes it, run as a process of its own: a working
// database found damaged on the way to a change ends the program with its one message, whichever
// window the user worked in, with status 3, no logon in its place and nothing written after the
// message.
#include "DamagedRoad.h"
#include "FileDigest.h"
#include "ProgramFolder.h"

#include "core/DatabaseBuilder.h"
#include "core/Forecasting.h"
#include "platform/Connection.h"
#include "support/BrokenIndex.h"
#include "support/SmallDisk.h"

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
        makeWorkingFile(Damage::UnderItsIndex);
    }

    void TearDown() override
    {
        writableBackups();
        ProgramExitTest::TearDown();
    }

    // How the working file is damaged: an index entry gone before the start, in a table no window
    // on the way reads (the start after a clean end reads no table whole, so only a check before
    // the change finds it); or once the road has begun (the tool's "tail" and "header").
    enum class Damage { None, UnderItsIndex, TailCut, HeaderSpoiled };
    static QStringList toolArgument(Damage damage)
    {
        switch (damage) {
        case Damage::None:
        case Damage::UnderItsIndex: return {};
        case Damage::TailCut: return {"tail"};
        case Damage::HeaderSpoiled: return {"header"};
        }
        return {};
    }

    // A fresh working file, its claim's record and its backups gone; the last pages a table no
    // window reads, so a cut tail falls in it.
    void makeWorkingFile(Damage damage)
    {
        writableBackups();
        QDir(tv::backupFolderOf(database)).removeRecursively();
        for (const char* ending : {"", ".lock", "-journal", "-wal", "-shm"})
            QFile::remove(database + ending);
        QFile::remove(tv::permanentBackupOf(database));
        tv::createDatabase(database);
        {
            tv::Connection c(database);
            c.open();
            addStillRows(c, "tail_rows");
        }
        if (damage == Damage::UnderItsIndex)
            tvtest::removeRowsUnderItsIndex(database, "ATT_SD", "rowid = (SELECT min(rowid) FROM tv_bare)");
    }

    // How Backups refuses the copy: a read-only folder (the immutable flag for the superuser) or a
    // small disk of its own, full; false where this machine cannot make it so.
    enum class Backups { Writable, ReadOnly, Full };
    bool refuseBackups(Backups how)
    {
        const QString folder = tv::backupFolderOf(database);
        QDir().mkpath(folder);
        switch (how) {
        case Backups::Writable:
            return true;
        case Backups::ReadOnly:
            return ::geteuid() == 0 ? setImmutable(folder, true)
                                    : QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        case Backups::Full:
            if (::geteuid() != 0)
                return false;
            smallDisk = std::make_unique<tvtest::SmallDisk>(folder, 8 << 20);
            return smallDisk->mounted() && fillDisk(folder);
        }
        return false;
    }

    void writableBackups()
    {
        const QString folder = tv::backupFolderOf(database);
        smallDisk.reset();
        if (::geteuid() == 0)
            setImmutable(folder, false);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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

    // The ended program's boxes that say `text`.
    static QStringList boxesSaying(const Ended& ended, const QString& text)
    {
        return ended.output.split("\n[").filter(text);
    }

    void expectEndedByTheDamage(const Ended& ended)
    {
        SCOPED_TRACE(ended.output.toStdString());
        EXPECT_EQ(ended.status, QProcess::NormalExit);
        EXPECT_EQ(ended.code, 3);
        EXPECT_FALSE(ended.output.contains("[logon again]"));
        const QStringList damage = boxesSaying(ended, "so nothing more can be saved in it");
        ASSERT_EQ(damage.size(), 1);
        EXPECT_TRUE(damage[0].contains(QStringLiteral("The database file\n%1\nis damaged (the database says: ")
                                           .arg(QDir::toNativeSeparators(database))));
        EXPECT_TRUE(damage[0].contains("The program ends now"));
        // Never asked to go on, nor told of a fault.
        EXPECT_FALSE(ended.output.contains("Go on without a backup?"));
        EXPECT_FALSE(ended.output.contains("[Exception]"));
        // Nothing more was said after it, and nothing written.
        EXPECT_TRUE(lastBox(ended.output).startsWith("[digest] "));
        const QRegularExpressionMatch digest = QRegularExpression("\\[digest\\] ([0-9a-f]+)").match(ended.output);
        ASSERT_TRUE(digest.hasMatch());
        EXPECT_EQ(digest.captured(1), digestOf(database)) << "the working file was written after the message";
    }

    QString roadFile;
    QString database;
    std::unique_ptr<tvtest::SmallDisk> smallDisk;
};

TEST_F(DamagedRoadEndTest, MakePermanentAForecastingYearOrExitOverADamagedWorkingDatabaseEndsTheProgramWhateverBackupsTakes)
{
    // The faults: after the message of Make permanent the Logon came back, and a user logged on
    // again wrote into the damaged file; a cut tail or a bad header showed the "Exception" box
    // there, and at Exit asked "Go on without a backup?", Yes ending with status 0; where Backups
    // could take no copy, that question went on over the damaged file.
    struct Case {
        const char* name;
        Damage damage;
        Backups backups;
    };
    const Case cases[] = {
        {"an index entry gone", Damage::UnderItsIndex, Backups::Writable},
        {"a cut tail", Damage::TailCut, Backups::Writable},
        {"a bad header", Damage::HeaderSpoiled, Backups::Writable},
        {"an index entry gone, Backups read-only", Damage::UnderItsIndex, Backups::ReadOnly},
        {"a cut tail, Backups read-only", Damage::TailCut, Backups::ReadOnly},
        {"an index entry gone, Backups full", Damage::UnderItsIndex, Backups::Full},
        {"a bad header, Backups full", Damage::HeaderSpoiled, Backups::Full},
    };
    // Of the working file's tables.
    const QString recon = QDir(program).filePath("Reconciled/REZARA_RECON.db");
    tv::createDatabase(recon);
    {
        tv::Connection c(recon);
        c.open();
        addStillRows(c, "tail_rows");
    }
    const QByteArray reconBytes = bytesOf(recon);
    const QString yearFile = tv::forecastFilePath(program, 0);
    struct Road {
        const char* name;
        QStringList arguments;
        const char* seen;  // what the road shows before the damage is met
    };
    const Road roads[] = {
        {"Make permanent", {"permanent", "Avery Lindqvist", recon}, "You have selected the Reconciled file to be made permanent."},
        {"a forecasting year built", {"forecast", "Avery Lindqvist"}, nullptr},
        {"File > Exit", {"exit", "Avery Lindqvist"}, nullptr},
    };
    for (const Road& road : roads) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(road.name) + ", " + c.name);
            makeWorkingFile(c.damage);
            if (!refuseBackups(c.backups)) {
                std::fprintf(stderr, "note: %s cannot be made here; not tried\n", c.name);
                continue;
            }
            const Ended ended = take(road.arguments + toolArgument(c.damage));
            writableBackups();
            if (road.seen)
                EXPECT_TRUE(ended.output.contains(road.seen)) << ended.output.toStdString();
            expectEndedByTheDamage(ended);
            EXPECT_FALSE(QFileInfo::exists(tv::permanentBackupOf(database)));
            EXPECT_TRUE(bytesOf(recon) == reconBytes);
            EXPECT_FALSE(QFileInfo::exists(yearFile));
        }
    }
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

    // A cut tail or a bad header, met once the logon is there, takes the same road.
    for (const Damage damage : {Damage::UnderItsIndex, Damage::TailCut, Damage::HeaderSpoiled}) {
        SCOPED_TRACE(toolArgument(damage).value(0, "an index entry gone").toStdString());
        makeWorkingFile(damage);
        const Ended ended = take(QStringList{"latest", latest} + toolArgument(damage));
        EXPECT_TRUE(ended.output.contains("[dialog] Importing data for Get Latest")) << ended.output.toStdString();
        expectEndedByTheDamage(ended);
        // The file's own reading finds a cut tail or a bad header before any question.
        if (damage == Damage::UnderItsIndex) {
            EXPECT_TRUE(ended.output.contains("Do you want to apply them?")) << ended.output.toStdString();
            tv::Connection db(database);
            db.open();
            EXPECT_EQ(db.scalar("SELECT count(*) FROM EdpNumber WHERE TableName = 'NEWREPORT'").toInt(), 0);
        }
    }
}

TEST_F(DamagedRoadEndTest, AtExitABackupCopyThatCannotBeReadBackOfASoundFileIsAskedAboutAndNeverCalledDamaged)
{
    // The fault: with the read of Backups/*.part failing (a flaky disk, a scanner holding the new
    // file), Exit on a sound file said "... is damaged (the database says: Input/output error)" and
    // ended with status 3.
    makeWorkingFile(Damage::None);
    const Ended ended = take({"exit", "Avery Lindqvist", "unreadable:.db.part"});
    SCOPED_TRACE(ended.output.toStdString());
    EXPECT_FALSE(ended.output.contains("damaged"));
    const QStringList asked = boxesSaying(ended, "Go on without a backup?");
    ASSERT_EQ(asked.size(), 1);
    // Answered Yes, the program ends well.
    EXPECT_EQ(ended.status, QProcess::NormalExit);
    EXPECT_EQ(ended.code, 0);
    // The copy and the cause named.
    const QString part = QDir::toNativeSeparators(tv::backupFolderOf(database)) + "/REZARA ";
    EXPECT_TRUE(asked[0].contains("No backup of the database file\n" + QDir::toNativeSeparators(database)));
    EXPECT_TRUE(asked[0].contains(part)) << part.toStdString();
    EXPECT_TRUE(asked[0].contains(".db.part could not be read back to check it: "));
    EXPECT_TRUE(asked[0].contains("Input/output error") || asked[0].contains("disk I/O error")
                || asked[0].contains("unable to open"));
    EXPECT_TRUE(tv::listBackups(database).isEmpty());
    EXPECT_EQ(tv::wholeCheckFault(database), QString());
}

} // namespace
