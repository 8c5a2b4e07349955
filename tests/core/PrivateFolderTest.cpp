// The sweep of private folders removes only what the program made and its maker left: never a
// running start's folder, at any moment of its making, nor another user's or another program's.
#include "core/PrivateFolder.h"
#include "platform/FileLock.h"
#include "support/LeftFolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

namespace {

const QString kPrefix = QStringLiteral("tallyvane-check-");

class PrivateFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        before = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
    }
    void TearDown() override
    {
        if (before.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", before);
    }
    QStringList folders() const
    {
        return QDir(temp.path()).entryList({kPrefix + "*"}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // A folder of the check's name as another program might make one, with a file in it.
    QString plant(const QString& name, const QByteArray& lockText, QFile::Permissions mode) const
    {
        const QString folder = QDir(temp.path()).filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        QFile data(QDir(folder).filePath("REZARA.db"));
        EXPECT_TRUE(data.open(QIODevice::WriteOnly));
        data.write("another program's data");
        if (!lockText.isNull()) {
            QFile lock(QDir(folder).filePath("in-use.lock"));
            EXPECT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(lockText);
        }
        EXPECT_TRUE(QFile::setPermissions(folder, mode));
        return folder;
    }

    QTemporaryDir temp;
    QByteArray before;
};

bool holds(const QString& folder) { return QFileInfo::exists(QDir(folder).filePath("REZARA.db")); }

TEST_F(PrivateFolderTest, TwoStartsAtOnceNeverRemoveEachOthersFolderAtAnyMomentOfItsMaking)
{
    // The fault: a folder still bare of its lock file, or holding it under its making name, was
    // judged by its contents in a second step, and a start removed another's folder it was filling.
    std::optional<tv::PrivateFolder> second;
    QString first;
    const auto sweepKeepsBoth = [&](const char* when) {
        tv::removeLeftPrivateFolders(kPrefix);
        EXPECT_TRUE(QFileInfo::exists(first)) << when;
        if (second && second->dir) {
            EXPECT_TRUE(QFileInfo::exists(second->dir->path())) << when;
        }
    };
    tv::PrivateFolder made = tv::makePrivateFolder(kPrefix, [&] {
        first = folders().isEmpty() ? QString() : QDir(temp.path()).filePath(folders().first());
        sweepKeepsBoth("the first folder made, its lock not yet taken");
        // The second start begins while the first is making its folder.
        second = tv::makePrivateFolder(kPrefix, [&] {
            sweepKeepsBoth("the second folder made, its lock not yet taken");
            EXPECT_EQ(folders().size(), 2) << "the second folder made, its lock not yet taken";
            // A start's lock taken under its making name, its mark not yet in place.
            const QString making = QDir(first).filePath("in-use.lock.new");
            tv::FileLock half(making);
            ASSERT_EQ(half.tryLock(), tv::FileLock::Outcome::Taken);
            sweepKeepsBoth("a lock under its making name");
            half.unlock();
            QFile::remove(making);
        });
        ASSERT_TRUE(second->made()) << second->fault.toStdString();
        sweepKeepsBoth("the second folder marked, the first not yet");
    });
    ASSERT_TRUE(made.made()) << made.fault.toStdString();
    EXPECT_EQ(made.dir->path(), first);
    sweepKeepsBoth("both folders marked");
    EXPECT_EQ(folders().size(), 2);

    // A start of another process holds its folder while it runs; once it has gone, the folder goes.
    const QString other = QDir(temp.path()).filePath(kPrefix + "Proc01");
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QFile(QDir(other).filePath("REZARA.db")).open(QIODevice::WriteOnly);
    QProcess holder;
    holder.start("sh", {"-c", "exec 9>\"$0.new\" && flock -n 9 && printf '%s' \"$1\" >&9 && mv \"$0.new\" \"$0\" && echo held "
                              "&& exec sleep 60",
                        QDir(other).filePath("in-use.lock"), QString::fromUtf8(tvtest::privateFolderMark())});
    ASSERT_TRUE(holder.waitForReadyRead(10000)) << "the lock was not taken";
    tv::removeLeftPrivateFolders(kPrefix);
    EXPECT_TRUE(holds(other)) << "another process's start keeps its folder";
    holder.kill();
    holder.waitForFinished();
    tv::removeLeftPrivateFolders(kPrefix);
    EXPECT_FALSE(QFileInfo::exists(other));

    // A start of another process between making its folder and marking it: its bare folder stays
    // while it runs, and goes with the next sweep once it is gone.
    const QString bare = QDir(temp.path()).filePath(kPrefix + "Proc02");
    ASSERT_TRUE(QDir().mkpath(bare));
    ASSERT_TRUE(QFile::setPermissions(bare, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcess making;
    making.start("sh", {"-c", "exec 9>\"$0\" && flock -n 9 && echo held && exec sleep 60",
                        QDir(temp.path()).filePath("tallyvane-making.lock")});
    ASSERT_TRUE(making.waitForReadyRead(10000)) << "the guard was not taken";
    tv::removeLeftPrivateFolders(kPrefix);
    EXPECT_TRUE(QFileInfo::exists(bare)) << "a folder another process is making stays";
    making.kill();
    making.waitForFinished();
    tv::removeLeftPrivateFolders(kPrefix);
    EXPECT_FALSE(QFileInfo::exists(bare));

    // Its own end takes a start's folder; the other start's stays.
    made = {};
    EXPECT_FALSE(QFileInfo::exists(first));
    tv::removeLeftPrivateFolders(kPrefix);
    EXPECT_TRUE(QFileInfo::exists(second->dir->path()));
}

TEST_F(PrivateFolderTest, TheSweepRemovesOnlyFoldersTheProgramMadeWhoseMakerHasGone)
{
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QString gone = tvtest::folderOfAGoneMaker(kPrefix);
    ASSERT_TRUE(holds(gone));
    // An earlier version's, its maker gone: its lock file as it left it, empty. The fault: it was
    // never removed.
    const QString earlier = plant(kPrefix + "Empty1", QByteArray(""), own);
    // A maker's killed between making its folder and marking it: bare, or holding only the lock
    // under its making name with the beginning of the mark. The fault: they stayed for good.
    const auto madeBy = [&](const QString& name, const std::optional<QByteArray>& making) {
        const QString folder = QDir(temp.path()).filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        if (making) {
            QFile lock(QDir(folder).filePath("in-use.lock.new"));
            EXPECT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(*making);
        }
        EXPECT_TRUE(QFile::setPermissions(folder, own));
        return folder;
    };
    const QString killedBare = madeBy(kPrefix + "Kill01", std::nullopt);
    const QString killedMarking = madeBy(kPrefix + "Kill02", tvtest::privateFolderMark().left(10));
    // Of the same name, not made by the program: no lock file, another program's lock text under
    // either name, the program's mark in a folder others may read.
    const QString bare = plant(kPrefix + "Bare01", QByteArray(), own);
    const QString foreign = plant(kPrefix + "Other1", "2147480000\nanother program\n", own);
    const QString foreignMaking = madeBy(kPrefix + "Other2", QByteArray("2147480000\nanother program\n"));
    const QString open = plant(kPrefix + "Open01", tvtest::privateFolderMark(), own | QFile::ReadGroup | QFile::ExeGroup
                                                                                    | QFile::ReadOther | QFile::ExeOther);
    // The lock file a link to another folder's.
    const QString linked = plant(kPrefix + "Link01", QByteArray(), own);
    const QString target = tvtest::folderOfAGoneMaker("tallyvane-elsewhere-");
    ASSERT_TRUE(QFile::link(QDir(target).filePath("in-use.lock"), QDir(linked).filePath("in-use.lock")));
    // Another user's folder, made as the program makes its own.
    QString others;
    if (::geteuid() == 0) {
        others = tvtest::folderOfAGoneMaker(kPrefix);
        for (const QString& path : {others, QDir(others).filePath("REZARA.db"), QDir(others).filePath("in-use.lock")})
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }

    tv::removeLeftPrivateFolders(kPrefix);
    for (const QString& left : {gone, earlier, killedBare, killedMarking})
        EXPECT_FALSE(QFileInfo::exists(left)) << left.toStdString();
    for (const QString& kept : {bare, foreign, open, linked})
        EXPECT_TRUE(holds(kept)) << kept.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(foreignMaking).filePath("in-use.lock.new")));
    EXPECT_TRUE(holds(target));
    if (!others.isEmpty()) {
        EXPECT_TRUE(holds(others)) << "another user's folder is that user's to remove";
    }
    // Only the prefix asked for.
    tv::removeLeftPrivateFolders("tallyvane-elsewhere-");
    EXPECT_FALSE(QFileInfo::exists(target));
}

} // namespace
