#include "exchange/clsFTP.h"

#include "support/FtpServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using tvtest::FtpServer;

class ClsFtpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, and GoogleTest then leaves out the test body, so no test
        // runs without a server.
        if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
            GTEST_SKIP() << "no python3 for the FTP server";
        // The connection has no receiver object, so the lambda runs directly inside the emit. The
        // texts are in the list as soon as a client call returns, with no event loop needed.
        QObject::connect(&ftp, &clsFTP::Status, [this](const QString& t) { statuses << t; });
    }

    // Starts the server and points the client at it; plain FTP is allowed unless the server speaks TLS.
    void start(const FtpServer::Options& options = {})
    {
        // The new server is built before the assignment destroys the old one, so for a moment both
        // exist. The port therefore has to be read from the new server on each start.
        server = std::make_unique<FtpServer>(options);
        ASSERT_TRUE(server->ready()) << "the FTP server did not start";
        ftp.Server = QStringLiteral("127.0.0.1");
        ftp.Port = server->port();
        ftp.Username = QLatin1String(FtpServer::kUser);
        ftp.Password = QLatin1String(FtpServer::kPassword);
        // Both TLS settings follow the options of this server and overwrite what the case before
        // left in the client.
        ftp.RequireTls = options.tls;
        ftp.CaFile = server->certificate();
    }

    // A client of its own for the server started last, plain FTP allowed, in its "inbox".
    static void reach(clsFTP& client, const clsFTP& like, bool direct = false)
    {
        // The certificate file is not copied and TLS is not required, so this helper suits servers
        // started without TLS. The shared client need not be connected: it merely lends its
        // address and login.
        client.Server = like.Server;
        client.Port = like.Port;
        client.Username = like.Username;
        client.Password = like.Password;
        client.RequireTls = false;
        client.DirectUpload = direct;
        // A failed ASSERT leaves this helper but not the test that called it. Callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE so that they stop too.
        ASSERT_TRUE(client.Connect()) << client.LastError().toStdString();
        ASSERT_TRUE(client.SetDirectory(QStringLiteral("inbox")));
    }

    // Writes a file of exactly the given length into the temporary folder and returns its path. A
    // second call with the same name replaces the content. The QFile closes on return, so the
    // bytes are on disk before the caller opens the path.
    QString localFile(const QString& name, int bytes)
    {
        const QString path = local.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        QByteArray data(bytes, Qt::Uninitialized);
        // The pattern repeats after 256 bytes, which does not divide 1000, so blocks of a thousand
        // start differently: byte 0 is 11, byte 1000 is 147 and byte 2000 is 27. Swapped blocks
        // therefore show up when the contents are compared.
        for (int i = 0; i < bytes; ++i)
            data[i] = char((i * 37 + 11) & 0xff);
        f.write(data);
        return path;
    }

    std::unique_ptr<FtpServer> server;
    QTemporaryDir local;
    // Declared after the server and so destroyed before it: the client goes away while its server
    // still exists.
    clsFTP ftp;
    QStringList statuses;
};

TEST_F(ClsFtpTest, SendsOverTlsInBlocksOfAThousandWithTheirTexts)
{
    start({.tls = true});
    struct Case {
        int bytes;
        QStringList texts;
    };
    // 2500 bytes end in a part block of 500, which gets no progress text of its own. 3000 is an
    // exact multiple, so its third block is reported first and the closing text still follows.
    const Case cases[] = {
        {2500, {"Bytes Transferred: 1000", "Bytes Transferred: 2000", "Transfer Complete: 2500 Bytes Total"}},
        {3000,
         {"Bytes Transferred: 1000", "Bytes Transferred: 2000", "Bytes Transferred: 3000",
          "Transfer Complete: 3000 Bytes Total"}},
    };
    ASSERT_TRUE(ftp.Connect()) << ftp.LastError().toStdString();
    ASSERT_TRUE(ftp.SetDirectory(QStringLiteral("inbox"))) << ftp.LastError().toStdString();
    // The list is compared whole, so an additional text from connecting or changing folder would
    // fail here as well as a lacking one.
    EXPECT_EQ(statuses, (QStringList{"Connected to 127.0.0.1", "Current Directory: inbox"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Without this the texts of the connection or of the previous file would be compared as
        // part of this upload.
        statuses.clear();
        const QString path = localFile(QStringLiteral("file %1.bin").arg(c.bytes), c.bytes);
        QString destination;  // empty: the local name is used
        ASSERT_TRUE(ftp.SendFile(path, destination)) << ftp.LastError().toStdString();
        // SendFile takes the name by reference and writes the chosen one back. The space in it
        // must survive the trip to the server.
        EXPECT_EQ(destination, QStringLiteral("file %1.bin").arg(c.bytes));
        EXPECT_EQ(statuses, c.texts);
        // The stored file is read straight from the server's folder, so the check does not lean on
        // the client under test.
        QFile stored(server->root() + QStringLiteral("/inbox/") + destination);
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        QFile sent(path);
        sent.open(QIODevice::ReadOnly);
        EXPECT_EQ(stored.readAll(), sent.readAll());
    }
    QString given = QStringLiteral("renamed.dat");
    ASSERT_TRUE(ftp.SendFile(localFile(QStringLiteral("x.bin"), 10), given));
    // A name that is not empty is used as given and comes back unchanged, although the local file
    // is called x.bin.
    EXPECT_EQ(given, QStringLiteral("renamed.dat"));
    // Only final names remain: each temporary name was renamed away.
    EXPECT_EQ(server->files(), (QStringList{"file 2500.bin", "file 3000.bin", "renamed.dat"}));
    ftp.Disconnect();
    ftp.Disconnect();  // twice, and without a connection: nothing happens
}

TEST_F(ClsFtpTest, RefusalsLeaveTheirStepAndReplyInLastError)
{
    start();
    ASSERT_TRUE(ftp.Connect());
    QString destination;
    // An empty file is refused before anything is opened on the server.
    EXPECT_FALSE(ftp.SendFile(localFile(QStringLiteral("empty.bin"), 0), destination));
    EXPECT_EQ(ftp.LastError(), QStringLiteral("Attempting to send an empty file"));
    EXPECT_FALSE(QFile::exists(server->root() + QStringLiteral("/empty.bin")));

    // An empty name selects the local one again, whatever the call before left in the variable.
    destination.clear();
    EXPECT_FALSE(ftp.SendFile(local.filePath(QStringLiteral("missing.bin")), destination));
    EXPECT_FALSE(ftp.LastError().isEmpty());

    // Connecting has already added a text. With the list emptied, the check below shows that a
    // refused folder change announces no current directory.
    statuses.clear();
    EXPECT_FALSE(ftp.SetDirectory(QStringLiteral("no such folder")));
    EXPECT_TRUE(statuses.isEmpty());
    // The error text has parts separated by carriage returns: first the step with its number, then
    // the server's reply, and last what became of the files on the server.
    EXPECT_TRUE(ftp.LastError().startsWith(QStringLiteral("Set directory failed: 9: "))) << ftp.LastError().toStdString();
    EXPECT_TRUE(ftp.LastError().contains(QLatin1String("\rServer reply: 550"))) << ftp.LastError().toStdString();
    EXPECT_TRUE(ftp.LastError().endsWith(QLatin1String("\rNothing was written to the server.")));

    // A name from outside cannot climb out of the folder nor carry a second command.
    for (QString name : {QStringLiteral("../escape.bin"), QStringLiteral("a.bin\r\nDELE b.bin")}) {
        // The local file exists and is not empty, so the name is the one thing left to refuse. The
        // loop variable is a copy because SendFile needs a modifiable string.
        EXPECT_FALSE(ftp.SendFile(localFile(QStringLiteral("y.bin"), 5), name));
        EXPECT_TRUE(ftp.LastError().contains(QLatin1String("not a plain file name")));
    }
    // The one folder change above failed, so the client is still where it logged in. A path
    // starting with "../" would land beside the server's root, which is where this looks.
    EXPECT_FALSE(QFile::exists(QFileInfo(server->root()).dir().filePath(QStringLiteral("escape.bin"))));
}

TEST_F(ClsFtpTest, BadLoginFailsAtLogInWithItsReplyButNoPassword)
{
    start();
    // Set after start(), which would otherwise put the right password back.
    ftp.Password = QStringLiteral("wrong-word");
    EXPECT_FALSE(ftp.Connect());
    const QString error = ftp.LastError();
    EXPECT_TRUE(error.startsWith(QStringLiteral("Log in failed: 67: "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("\rServer reply: 530"))) << error.toStdString();
    // The error is text meant to be shown, so the password that was tried must not be quoted in
    // it.
    EXPECT_FALSE(error.contains(QLatin1String("wrong-word")));
    EXPECT_FALSE(statuses.contains(QStringLiteral("Connected to 127.0.0.1")));

    // A server that is not there fails at connecting, with no reply.
    const tvtest::ClosedPort closed;
    ASSERT_NE(closed.port(), 0);
    // The same client is used again on purpose: its last attempt ended with a 530 reply, and the
    // text for the new failure must say there was no reply instead of repeating that one.
    ftp.Port = closed.port();
    EXPECT_FALSE(ftp.Connect());
    EXPECT_TRUE(ftp.LastError().startsWith(QStringLiteral("Connect failed: 7: "))) << ftp.LastError().toStdString();
    EXPECT_TRUE(ftp.LastError().contains(QLatin1String("\rNo reply from the server to this step.")));
    EXPECT_TRUE(ftp.LastError().endsWith(QLatin1String("\rNothing was written to the server.")));
}

TEST_F(ClsFtpTest, ThePasswordGoesOnlyOverTlsWithATrustedCertificateUnlessPlainIsAllowed)
{
    struct Case {
        const char* name;
        bool serverTls;
        bool requireTls;
        bool trustCertificate;
        bool sent;
        QStringList errorParts;
    };
    // The two refusals fail for different reasons: the first server offers no TLS, the other
    // offers it with a certificate the client was not told to trust. Each has a counterpart that
    // differs in one client setting and succeeds, and each refusal must name the setting that
    // helps.
    const Case cases[] = {
        {"plain server refused by default", false, true, false, false,
         {"Connect failed: 64: ", "Server reply: 5", "turn off \"Require TLS\""}},
        {"plain server allowed for it", false, false, false, true, {}},
        {"self-made certificate refused", true, true, false, false,
         {"Connect failed: 60: ", "self-signed certificate", "name its certificate file"}},
        {"self-made certificate trusted", true, true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start({.tls = c.serverTls});
        // start() has just set both of these to match the server, so the case's own values have to
        // come after it.
        ftp.RequireTls = c.requireTls;
        ftp.CaFile = c.trustCertificate ? server->certificate() : QString();
        QString destination;
        // The chain stops at the first step that fails, so LastError() below belongs to that step.
        // If Connect() refuses, no folder change or upload is tried.
        const bool sent = ftp.Connect() && ftp.SetDirectory(QStringLiteral("inbox"))
                          && ftp.SendFile(localFile(QStringLiteral("TallyvaneV1.dat"), 1500), destination);
        EXPECT_EQ(sent, c.sent) << ftp.LastError().toStdString();
        for (const QString& part : c.errorParts)
            EXPECT_TRUE(ftp.LastError().contains(part)) << part.toStdString() << " in " << ftp.LastError().toStdString();
        // The file list confirms the result from the server's side: a refused case must leave
        // nothing there, not even a temporary file.
        EXPECT_EQ(server->files(), c.sent ? QStringList{"TallyvaneV1.dat"} : QStringList{});
        // Ends this session before the next pass replaces the server it belongs to.
        ftp.Disconnect();
    }
}

// A drop box that refuses renames made every upload fail, with nothing to let the user through.
TEST_F(ClsFtpTest, ARefusedRenameDeletesTheTemporaryFileAndAStraightUploadArrives)
{
    // An FTP rename takes two commands, RNFR with the old name and RNTO with the new one. A server
    // can refuse at either, and both must end the same way for the user.
    for (const char* command : {"RNFR", "RNTO"}) {
        SCOPED_TRACE(command);
        // A new client for each pass, because the end of the pass switches this one to direct
        // upload.
        clsFTP client;
        start({.refuse = command});
        ASSERT_NO_FATAL_FAILURE(reach(client, ftp));
        const QString path = localFile(QStringLiteral("TallyvaneV4.dat"), 2500);
        QString destination;
        EXPECT_FALSE(client.SendFile(path, destination));
        // This flag tells a refused rename from other failures, so a caller can offer the direct
        // upload without reading the error text.
        EXPECT_TRUE(client.RenameRefused());
        const QString error = client.LastError();
        EXPECT_TRUE(error.startsWith(QStringLiteral("Rename failed: 21: "))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("\rServer reply: 550 %1 is not allowed here.").arg(QLatin1String(command))))
            << error.toStdString();
        // The file had gone whole: no partial file is spoken of.
        EXPECT_TRUE(error.contains(QLatin1String("\rThe file sent whole under the temporary name \"TallyvaneV4.dat.part\" "
                                                 "was deleted from the server; any file \"TallyvaneV4.dat\" it holds is as "
                                                 "it was.")))
            << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1String("partial"))) << error.toStdString();
        EXPECT_EQ(server->files(), QStringList{});

        // Straight under the final name, its size checked on the server.
        client.DirectUpload = true;
        // The retry uses the same connection, so a refused rename must leave the session usable.
        // Whether the failed call left the name empty or filled in, the final name is the same.
        ASSERT_TRUE(client.SendFile(path, destination)) << client.LastError().toStdString();
        // The flag describes the latest upload, so a success has to clear it.
        EXPECT_FALSE(client.RenameRefused());
        EXPECT_EQ(server->files(), QStringList{"TallyvaneV4.dat"});
        QFile stored(server->root() + QStringLiteral("/inbox/TallyvaneV4.dat"));
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        QFile sent(path);
        sent.open(QIODevice::ReadOnly);
        EXPECT_EQ(stored.readAll(), sent.readAll());
    }
}

// Servers that fail while the file travels: the call ends within the limits, names the step, shows
// no earlier reply, and neither the final name nor the partial file stays on the server.
TEST_F(ClsFtpTest, AFailedTransferEndsInTimeAndLeavesNoFile)
{
    // Must come before the clients in the loop are built, since a new client starts with the
    // defaults of that moment, as the StallLimitSeconds check confirms. The call returns the
    // former limits, which are kept for the end.
    const clsFTP::Limits previous = clsFTP::setDefaultLimits({2, 2});
    struct Case {
        const char* name;
        FtpServer::Upload upload;
        int bytes;
        bool cancel;
        QStringList errorParts;
        bool direct = false;  // straight under the final name
    };
    // The server misbehaves after 64 * 1024 = 65536 bytes, a sixteenth of the 1 << 20 = 1048576
    // byte files, so the failure falls well inside the transfer. The cancelled file is four times
    // as long, which leaves the slow upload unfinished when the cancel arrives.
    const Case cases[] = {
        {"server stops reading", FtpServer::Upload::Stall, 1 << 20, false,
         {"Send failed: the transfer stalled, no byte moved and the server did not reply for 2 seconds."}},
        {"server drops the session", FtpServer::Upload::Drop, 1 << 20, false, {"Send failed: ", "No reply from the server"}},
        {"user cancels a slow upload", FtpServer::Upload::Slow, 4 << 20, true, {"Send cancelled by the user."}},
        {"server drops a straight upload", FtpServer::Upload::Drop, 1 << 20, false,
         {"Send failed: ", "No reply from the server"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsFTP client;
        start({.upload = c.upload, .afterBytes = 64 * 1024});
        EXPECT_EQ(client.StallLimitSeconds, 2);
        ASSERT_NO_FATAL_FAILURE(reach(client, ftp, c.direct));
        // The user presses Cancel from another thread a little after the bytes began to move.
        std::atomic<bool> moving{false};
        // The flag is set in the thread that emits the text and read in the cancelling thread,
        // hence the atomic.
        QObject::connect(&client, &clsFTP::Status, [&moving](const QString& t) {
            if (t.startsWith(QLatin1String("Bytes Transferred")))
                moving = true;
        });
        std::thread canceller;
        if (c.cancel)
            canceller = std::thread([&client, &moving] {
                // Waits for the first progress text, so the cancel meets a running transfer and
                // not the steps before it.
                while (!moving)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                client.Cancel();
            });
        QString destination;
        EXPECT_FALSE(client.SendFile(localFile(QStringLiteral("TallyvaneV2.dat"), c.bytes), destination));
        // Cases without a cancel never start the thread, and joining an empty one would throw. A
        // started one must be joined here, because it holds references to the client and the flag,
        // and destroying a joinable std::thread ends the process.
        if (canceller.joinable())
            canceller.join();
        const QString error = client.LastError();
        for (const QString& part : c.errorParts)
            EXPECT_TRUE(error.contains(part)) << error.toStdString();
        // A direct upload writes under the final name at once, so there the partial file bears
        // that name and not the temporary one.
        const QString partial = c.direct ? QStringLiteral("TallyvaneV2.dat") : QStringLiteral("TallyvaneV2.dat.part");
        EXPECT_TRUE(error.contains(QStringLiteral("The partial file \"%1\" was deleted from the server").arg(partial)))
            << error.toStdString();
        // The transfer broke before any rename was tried, so the caller must not be led to offer a
        // direct upload.
        EXPECT_FALSE(client.RenameRefused());
        // These codes answer earlier steps of a session, for example 229 to EPSV and 250 to a
        // folder change. The search is for bare digits, so a file name or limit used in this test
        // must not contain them.
        for (const char* stale : {"150", "226", "229", "250"})
            EXPECT_FALSE(error.contains(QLatin1String(stale))) << stale << " in " << error.toStdString();
        EXPECT_EQ(server->files(), QStringList{});
    }
    clsFTP::setDefaultLimits(previous);
}

// The fault: a straight upload that the server refused (STOR with 550) deleted the whole earlier copy
// under the final name and called it "the partial file", and a server refusing SIZE after a whole
// transfer got the new file deleted with curl's "Remote file not found".
TEST_F(ClsFtpTest, AFailureDeletesOnlyWhatThisUploadWroteAndSaysWhatTheServerHolds)
{
    const clsFTP::Limits previous = clsFTP::setDefaultLimits({5, 5});
    const QString name = QStringLiteral("TallyvaneV9.dat");
    // This and the next two are labels by which a case names the content it expects, not the
    // content itself. "empty" means a file of no bytes must exist, while an empty string means
    // there must be no file.
    const QString earlierCopy = QStringLiteral("earlier");
    const QString sentCopy = QStringLiteral("sent");
    const QString emptied = QStringLiteral("empty");
    const QString nothingWritten = QStringLiteral("\rNothing was written to the server: any file \"TallyvaneV9.dat\" it "
                                                  "holds is as it was.");
    const QString temporaryDeleted = QStringLiteral("\rThe partial file \"TallyvaneV9.dat.part\" was deleted from the "
                                                    "server; any file \"TallyvaneV9.dat\" it holds is as it was.");
    // The closing quote right after ".dat" matters: it keeps this text from matching a message
    // about the ".dat.part" name.
    const QString unconfirmed = QStringLiteral("Upload not confirmed: the server gave no size for \"TallyvaneV9.dat\"");
    const QString unconfirmedTemporary =
        QStringLiteral("Upload not confirmed: the server gave no size for \"TallyvaneV9.dat.part\"");
    const QString notRenamed = QStringLiteral("The file stays on the server under that temporary name and was not "
                                              "renamed; any file \"TallyvaneV9.dat\" it holds is as it was.");
    // Differs from the text for a partial file because here all bytes had arrived and it was the
    // rename that failed. Calling such a file partial would be untrue, which the rename cases
    // check.
    const QString wholeDeleted = QStringLiteral("\rThe file sent whole under the temporary name \"TallyvaneV9.dat.part\" "
                                                "was deleted from the server; any file \"TallyvaneV9.dat\" it holds is "
                                                "as it was.");
    struct Case {
        const char* name;
        FtpServer::Options server;
        bool direct;
        bool sent;
        QStringList errorParts;
        QString underFinalName;  // earlierCopy, sentCopy, emptied, or empty for no file
        QStringList untrue = {};  // what the text must not say
        QString underTemporaryName = {};  // sentCopy, emptied, or empty for no file
    };
    // The servers differ in what the client can know. A refused command is answered with 550 and
    // not carried out. A lacking SIZE leaves no 550 text to quote, so the message runs straight on
    // after the name. A hang-up gives no answer although the command may have worked: STOR has
    // already emptied its name, and RNTO has already moved the file. In that last case the attempt
    // to delete the temporary file gets a 550, which is why the message says the rename may have
    // happened.
    const Case cases[] = {
        {"STOR refused", {.refuse = "STOR"}, false, false,
         {"Send failed: 25: ", "\rServer reply: 550 STOR is not allowed here.", nothingWritten}, earlierCopy},
        {"STOR refused, straight", {.refuse = "STOR"}, true, false,
         {"Send failed: 25: ", "\rServer reply: 550 STOR is not allowed here.", nothingWritten}, earlierCopy},
        {"SIZE refused, straight", {.refuse = "SIZE"}, true, false,
         {unconfirmed + QStringLiteral(" (550 SIZE is not allowed here.), so it cannot be told"),
          "The file stays on the server under that name"},
         sentCopy},
        {"SIZE unknown, straight", {.lacks = "SIZE"}, true, false, {unconfirmed + QStringLiteral(", so it cannot be told")},
         sentCopy},
        // The fault: the file took the final name in place of the earlier copy, and the upload was
        // reported complete, with nothing on the server vouching for it.
        {"SIZE refused, to be renamed", {.refuse = "SIZE"}, false, false,
         {unconfirmedTemporary + QStringLiteral(" (550 SIZE is not allowed here.), so it cannot be told"), notRenamed},
         earlierCopy, {"Operation Completed", "Transfer Complete"}, sentCopy},
        {"SIZE unknown, to be renamed", {.lacks = "SIZE"}, false, false,
         {unconfirmedTemporary + QStringLiteral(", so it cannot be told"), notRenamed}, earlierCopy, {}, sentCopy},
        // The server opened the name and hung up before it said so: what it holds there is not known.
        {"STOR unanswered", {.hangUp = "STOR"}, false, false,
         {"Send failed: ", "\rThe server did not answer the request to store \"TallyvaneV9.dat.part\": it may hold an "
                           "empty or partial file under that name, which was left as it is; any file \"TallyvaneV9.dat\" "
                           "it holds is as it was."},
         earlierCopy, {"Nothing was written", "deleted"}, emptied},
        {"STOR unanswered, straight", {.hangUp = "STOR"}, true, false,
         {"Send failed: ", "\rThe server did not answer the request to store \"TallyvaneV9.dat\": what it holds under "
                           "that name may be empty, partial or an earlier copy, and was left as it is."},
         emptied, {"Nothing was written", "as it was", "deleted"}},
        {"rename refused", {.refuse = "RNFR"}, false, false, {"Rename failed: 21: ", wholeDeleted}, earlierCopy,
         {"partial"}},
        {"rename's first step unanswered", {.hangUp = "RNFR"}, false, false,
         {"Rename failed: ", "\rNo reply from the server to this step.", wholeDeleted}, earlierCopy, {"partial"}},
        // The server took the final name but its reply was lost: the earlier copy is gone.
        {"rename carried out, its reply lost", {.hangUp = "RNTO"}, false, false,
         {"Rename failed: ",
          "\rThe server did not answer the rename, and the temporary file \"TallyvaneV9.dat.part\" could not be deleted "
          "(550 ",
          ": the server may have renamed it, so \"TallyvaneV9.dat\" may now hold this file in place of any earlier copy"},
         sentCopy, {"as it was", "was deleted"}},
        {"cut mid-way", {.upload = FtpServer::Upload::Drop, .afterBytes = 64 * 1024}, false, false,
         {"Send failed: ", temporaryDeleted}, earlierCopy},
        // The server emptied the earlier copy when it opened the name for this upload: the partial
        // file left is this upload's own.
        {"cut mid-way, straight", {.upload = FtpServer::Upload::Drop, .afterBytes = 64 * 1024}, true, false,
         {"Send failed: ", "\rThe partial file \"TallyvaneV9.dat\" was deleted from the server, which now holds no file "
                           "under that name. Send the file again."},
         QString()},
    };
    // One file serves all cases, and its bytes are read once for the comparisons. They differ from
    // the earlier copy and from an empty file, so the three possible contents cannot be confused.
    const QString path = localFile(name, 1 << 20);
    QFile sentFile(path);
    ASSERT_TRUE(sentFile.open(QIODevice::ReadOnly));
    const QByteArray sent = sentFile.readAll();
    const QByteArray earlier("a whole copy sent on an earlier day\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.server);
        // Beside the final name's earlier copy, a file of someone else's that no failure may touch.
        for (const auto& [file, bytes] : {std::pair{name, earlier}, {QStringLiteral("other.dat"), QByteArray("other")}}) {
            // Placed straight into the server's folder, without the client, and closed at the end
            // of each pass, so both files are complete before the upload begins.
            QFile f(server->root() + QStringLiteral("/inbox/") + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        clsFTP client;
        ASSERT_NO_FATAL_FAILURE(reach(client, ftp, c.direct));
        QString destination;
        // Each row expects false, also where the whole file ends up on the server: an upload
        // without a confirmed size or an answered rename does not count as sent.
        EXPECT_EQ(client.SendFile(path, destination), c.sent) << client.LastError().toStdString();
        const QString error = client.LastError();
        for (const QString& part : c.errorParts)
            EXPECT_TRUE(error.contains(part)) << part.toStdString() << "\nin " << error.toStdString();
        for (const QString& part : c.untrue)
            EXPECT_FALSE(error.contains(part)) << part.toStdString() << "\nin " << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1String("Remote file not found"))) << error.toStdString();
        QStringList expected = c.underFinalName.isEmpty() ? QStringList{"other.dat"} : QStringList{name, "other.dat"};
        if (!c.underTemporaryName.isEmpty()) {
            // Position 1 lies between the final name and "other.dat", the order in which the list
            // is compared. This relies on each case with a temporary file also having a file under
            // the final name.
            expected.insert(1, clsFTP::temporaryName(name));
            QFile kept(server->root() + QStringLiteral("/inbox/") + clsFTP::temporaryName(name));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing up to a megabyte of
            // bytes, as EXPECT_EQ would.
            EXPECT_TRUE(kept.readAll() == (c.underTemporaryName == sentCopy ? sent : QByteArray()));
        }
        EXPECT_EQ(server->files(), expected);
        QFile held(server->root() + QStringLiteral("/inbox/") + name);
        // With no label the list above has already shown that the final name is absent, so there
        // is nothing to open.
        if (!c.underFinalName.isEmpty()) {
            ASSERT_TRUE(held.open(QIODevice::ReadOnly));
            EXPECT_TRUE(held.readAll()
                        == (c.underFinalName == earlierCopy ? earlier : c.underFinalName == sentCopy ? sent : QByteArray()))
                << "the final name does not hold the " << c.underFinalName.toStdString() << " copy";
        }
        client.Disconnect();
    }
    // The defaults are shared by the whole process, so tests that run later would otherwise build
    // clients with these short limits.
    clsFTP::setDefaultLimits(previous);
}

}  // namespace
