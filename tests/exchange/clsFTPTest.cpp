#include "exchange/clsFTP.h"

#include "support/FtpServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using tvtest::FtpServer;

class ClsFtpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
            GTEST_SKIP() << "no python3 for the FTP server";
        server = std::make_unique<FtpServer>();
        ASSERT_TRUE(server->ready()) << "the FTP server did not start";
        ftp.Server = QStringLiteral("127.0.0.1");
        ftp.Port = server->port();
        ftp.Username = QStringLiteral("clerk");
        ftp.Password = QStringLiteral("s3cret pass");
        QObject::connect(&ftp, &clsFTP::Status, [this](const QString& t) { statuses << t; });
    }

    QString localFile(const QString& name, int bytes)
    {
        const QString path = local.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        QByteArray data(bytes, Qt::Uninitialized);
        for (int i = 0; i < bytes; ++i)
            data[i] = char((i * 37 + 11) & 0xff);
        f.write(data);
        return path;
    }

    std::unique_ptr<FtpServer> server;
    QTemporaryDir local;
    clsFTP ftp;
    QStringList statuses;
};

TEST_F(ClsFtpTest, SendsInBlocksOfAThousandWithTheirTexts)
{
    struct Case {
        int bytes;
        QStringList texts;
    };
    const Case cases[] = {
        {2500, {"Bytes Transferred: 1000", "Bytes Transferred: 2000", "Transfer Complete: 2500 Bytes Total"}},
        {3000,
         {"Bytes Transferred: 1000", "Bytes Transferred: 2000", "Bytes Transferred: 3000",
          "Transfer Complete: 3000 Bytes Total"}},
    };
    ASSERT_TRUE(ftp.Connect()) << ftp.LastError().toStdString();
    ASSERT_TRUE(ftp.SetDirectory(QStringLiteral("inbox"))) << ftp.LastError().toStdString();
    EXPECT_EQ(statuses, (QStringList{"Connected to 127.0.0.1", "Current Directory: inbox"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        statuses.clear();
        const QString path = localFile(QStringLiteral("file %1.bin").arg(c.bytes), c.bytes);
        QString destination;  // empty: the local name is used
        ASSERT_TRUE(ftp.SendFile(path, destination)) << ftp.LastError().toStdString();
        EXPECT_EQ(destination, QStringLiteral("file %1.bin").arg(c.bytes));
        EXPECT_EQ(statuses, c.texts);
        QFile stored(server->root() + QStringLiteral("/inbox/") + destination);
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        QFile sent(path);
        sent.open(QIODevice::ReadOnly);
        EXPECT_EQ(stored.readAll(), sent.readAll());
    }
    QString given = QStringLiteral("renamed.dat");
    ASSERT_TRUE(ftp.SendFile(localFile(QStringLiteral("x.bin"), 10), given));
    EXPECT_EQ(given, QStringLiteral("renamed.dat"));
    EXPECT_TRUE(QFile::exists(server->root() + QStringLiteral("/inbox/renamed.dat")));
    ftp.Disconnect();
    ftp.Disconnect();  // twice, and without a connection: nothing happens
}

TEST_F(ClsFtpTest, RefusalsLeaveTheirReasonInLastError)
{
    ASSERT_TRUE(ftp.Connect());
    QString destination;
    // An empty file is refused before anything is opened on the server.
    EXPECT_FALSE(ftp.SendFile(localFile(QStringLiteral("empty.bin"), 0), destination));
    EXPECT_EQ(ftp.LastError(), QStringLiteral("Attempting to send an empty file"));
    EXPECT_FALSE(QFile::exists(server->root() + QStringLiteral("/empty.bin")));

    destination.clear();
    EXPECT_FALSE(ftp.SendFile(local.filePath(QStringLiteral("missing.bin")), destination));
    EXPECT_FALSE(ftp.LastError().isEmpty());

    statuses.clear();
    EXPECT_FALSE(ftp.SetDirectory(QStringLiteral("no such folder")));
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_TRUE(ftp.LastError().startsWith(QStringLiteral("9: "))) << ftp.LastError().toStdString();
    EXPECT_TRUE(ftp.LastError().contains(QLatin1String("550"))) << "the server's reply follows";

    // A name from outside cannot climb out of the folder.
    QString climbing = QStringLiteral("../escape.bin");
    EXPECT_FALSE(ftp.SendFile(localFile(QStringLiteral("y.bin"), 5), climbing));
    EXPECT_FALSE(QFile::exists(QFileInfo(server->root()).dir().filePath(QStringLiteral("escape.bin"))));
}

TEST_F(ClsFtpTest, BadLoginFailsConnectWithCodeAndReplyButNoPassword)
{
    ftp.Password = QStringLiteral("wrong-word");
    EXPECT_FALSE(ftp.Connect());
    const QString error = ftp.LastError();
    EXPECT_TRUE(error.startsWith(QStringLiteral("67: "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("\r530"))) << error.toStdString();
    EXPECT_FALSE(error.contains(QLatin1String("wrong-word")));
    EXPECT_FALSE(statuses.contains(QStringLiteral("Connected to 127.0.0.1")));
}

}  // namespace
