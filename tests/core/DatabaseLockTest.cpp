#include "core/DatabaseBuilder.h"
#include "core/DatabaseLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

class DatabaseLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        database = QDir(dir.path()).filePath("Data/REZARA.db");
        tv::createDatabase(database, false);
    }

    QTemporaryDir dir;
    QString database;
};

TEST_F(DatabaseLockTest, EverySpellingOfOneFileSharesTheLockThisProcessHolds)
{
    QDir(dir.path()).mkpath("Links");
    const QString linked = QDir(dir.path()).filePath("Links/linked.db");
    const QString hard = QDir(dir.path()).filePath("Links/hard.db");
    ASSERT_TRUE(QFile::link(database, linked));
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(hard).constData()), 0);
    std::optional<tv::DatabaseHolder> holder;
    const auto lock = tv::DatabaseLock::acquire(database, &holder);
    ASSERT_TRUE(lock);
    for (const QString& spelling : {linked, hard, QDir(dir.path()).filePath("Links/../Data/REZARA.db")}) {
        SCOPED_TRACE(spelling.toStdString());
        EXPECT_EQ(tv::DatabaseLock::heldHere(spelling), lock);
        EXPECT_EQ(tv::DatabaseLock::acquire(spelling, &holder), lock);
        EXPECT_FALSE(holder);
    }
    // The link's holder file is the file's own.
    EXPECT_EQ(tv::DatabaseLock::lockFileOf(linked), database + ".lock");
}

TEST_F(DatabaseLockTest, AFileCopiedWithAnEarlierVersionsAttributeIsNotTakenForOneInUse)
{
    // An earlier version named its holder in an attribute of the file too, which copies carry: a
    // backup restored with its attributes was refused as in use on the machine it came from.
    const QByteArray copied = "user=carol\nmachine=far-office-pc\nprocess=4242\nsince=2003-11-04T09:00:00Z\n";
    if (::setxattr(QFile::encodeName(database).constData(), "user.tallyvane.holder", copied.constData(),
                   size_t(copied.size()), 0)
        != 0)
        GTEST_SKIP() << "the file system keeps no attributes";
    EXPECT_FALSE(tv::DatabaseLock::heldByAnother(database));
    std::optional<tv::DatabaseHolder> holder;
    EXPECT_TRUE(tv::DatabaseLock::acquire(database, &holder));
    EXPECT_FALSE(holder);
}

// An exclusive lock on NFS needs a descriptor open for writing; the claim's was open for reading.
TEST_F(DatabaseLockTest, TheClaimsDescriptorIsOpenForWritingWhereTheFileMayBeWritten)
{
    std::optional<tv::DatabaseHolder> holder;
    const auto lock = tv::DatabaseLock::acquire(database, &holder);
    ASSERT_TRUE(lock);
    const QString target = QFileInfo(database).canonicalFilePath();
    QStringList modes;
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
        if (fd.symLinkTarget() != target)
            continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + fd.fileName());
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("flags:"))
                modes << QString::number(line.mid(6).trimmed().toInt(nullptr, 8) & O_ACCMODE);
    }
    EXPECT_EQ(modes, QStringList{QString::number(O_RDWR)});
}

} // namespace
