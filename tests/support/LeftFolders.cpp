#include "support/LeftFolders.h"

#include "core/PrivateFolder.h"
#include "platform/FileLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tvtest {

QString folderOfAGoneMaker(const QString& prefix, const QString& file)
{
    tv::PrivateFolder made = tv::makePrivateFolder(prefix);
    EXPECT_TRUE(made.made()) << made.fault.toStdString();
    if (!made.made())
        return {};
    const QString path = made.dir->path();
    QFile copy(QDir(path).filePath(file));
    EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("a copy of the user's data");
    copy.close();
    made.dir->setAutoRemove(false);
    made.lock.reset();
    made.dir.reset();
    return path;
}

QByteArray privateFolderMark()
{
    tv::PrivateFolder made = tv::makePrivateFolder(QStringLiteral("tallyvane-mark-"));
    QFile lock(QDir(made.dir->path()).filePath(QStringLiteral("in-use.lock")));
    return lock.open(QIODevice::ReadOnly) ? lock.readAll() : QByteArray();
}

} // namespace tvtest
