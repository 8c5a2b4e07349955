/*
 * Drives the upload window through its own buttons and boxes and checks what reaches the prompts,
 * the settings, the status label, the transfer log and the server's folder. Most upload tests
 * start a local FTP server that needs python3 and are skipped without it. The usual order is to
 * configure the window, queue the file choice and the answers, and then click the select button,
 * whose click returns only when the upload has ended. Settings live in a temporary file and the
 * system keyring is switched off, so a test neither reads nor changes those of the person running
 * it.
 */
#include "exchange/frmTransfer.h"

#include "core/SettingsStore.h"
#include "core/Utilities.h"
#include "exchange/SecretStore.h"
#include "support/FtpServer.h"
#include "support/TestSupport.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QStyleOptionFrame>
#include <QStyle>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A new fixture object, and with it a new temporary folder and settings file, is made for each
// test. Nothing saved by one test, such as a server allowed to use plain FTP, can be seen by
// another.
class FrmTransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept as bytes so that TearDown can tell an unset variable (a null array) from one set to
        // an empty value, and restore whichever it was.
        m_savedKeyring = qgetenv("TV_NO_KEYRING");
        // Must be in place before a dialog is created or a secret is read. It is also what brings
        // up the "No system keyring answered" notice that two tests look for.
        qputenv("TV_NO_KEYRING", "1");
        tv::SettingsStore::useFile(m_dir.filePath(QStringLiteral("settings.ini")));
        m_previousLog = tv::setTransferStatusHandler([this](const QString& log) { m_logs << log; });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so the earlier one has to be back before m_logs is
        // destroyed.
        tv::setTransferStatusHandler(m_previousLog);
        // The settings file disappears together with m_dir, so the store is pointed away from it
        // first.
        tv::SettingsStore::useFile(QString());
        if (m_savedKeyring.isNull())
            qunsetenv("TV_NO_KEYRING");
        else
            qputenv("TV_NO_KEYRING", m_savedKeyring);
    }

    static QString setting(const char* key) { return tv::SettingsStore::get(QLatin1String(key)); }
    // Reads the raw file instead of asking the store, so a test can search for a password under
    // whatever key it might have been written.
    QByteArray settingsFile() const
    {
        QFile f(tv::SettingsStore::location());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns the full path. The local QFile is closed and flushed by its destructor, so the bytes
    // are on disk by the time the caller has the path.
    QString localFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(m_dir.filePath(name));
        // EXPECT and not ASSERT, because ASSERT returns without a value and can only be used in a
        // void function.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // Opens the configuration, types the values, and presses "&OK".
    static void configure(frmTransfer& dialog, const QString& server, quint16 port, const QString& user,
                          const QString& password, const QString& directory, const QString& caFile = {})
    {
        // Opening the configuration fills the boxes with the stored values, which is why each box
        // is cleared before it is typed into below.
        dialog.cmdConfigure->click();
        // Only the first entry spells out std::pair: the element type is deduced from it and the
        // bare braces convert to it. The server goes first, ahead of the values that belong to it.
        // An empty caFile leaves the certificate box cleared.
        for (auto [box, text] : {std::pair{dialog.txtServer, server}, {dialog.txtPort, QString::number(port)},
                                 {dialog.txtUsername, user}, {dialog.txtPassword, password}, {dialog.txtDirectory, directory},
                                 {dialog.txtCaFile, caFile}}) {
            box->clear();
            // Key by key rather than setText, so the input rules and edit signals of the box take
            // part as they do for a user.
            QTest::keyClicks(box, text);
        }
        // A failed ASSERT leaves this helper only, not the test that called it, so later failures
        // in the same test may follow from this one.
        ASSERT_TRUE(dialog.cmdOkFTP->isEnabled());
        dialog.cmdOkFTP->click();
    }
    // The same for the test server, whose certificate is named as trusted when it speaks TLS.
    static void configure(frmTransfer& dialog, const tvtest::FtpServer& server, const QString& password,
                          const QString& directory = QStringLiteral("inbox"))
    {
        configure(dialog, QStringLiteral("127.0.0.1"), server.port(), QLatin1String(tvtest::FtpServer::kUser), password,
                  directory, server.certificate());
    }
    // Starts nothing: it reads the status text that the last upload, or the last press of OK, left
    // in the label.
    static QString upload(frmTransfer& dialog) { return dialog.lblStatus->text(); }
    // Advice names the buttons as the window shows them, without their access-key marks.
    static void expectButtonsAsShown(const frmTransfer& dialog, const QString& advice)
    {
        EXPECT_FALSE(advice.contains(QLatin1Char('&'))) << advice.toStdString();
        // text() returns a copy, so removing the mark here does not alter the button. The button's
        // caption is looked up in quotation marks, which keeps the advice and the button in step
        // when one of them is reworded.
        const QString advanced = QLatin1Char('"') + dialog.cmdConfigure->text().remove(QLatin1Char('&')) + QLatin1Char('"');
        EXPECT_TRUE(advice.contains(advanced)) << advice.toStdString();
    }
    // A fixed pattern that starts 11, 48, 85. As 37 is odd, 256 bytes in a row contain each byte
    // value once, line ends and zero included, so a text-mode conversion shows. Chunks of 1000
    // bytes don't line up with the period of 256, so a swapped or repeated chunk shows too.
    static QByteArray bytes(int count)
    {
        QByteArray data(count, Qt::Uninitialized);
        for (int i = 0; i < data.size(); ++i)
            data[i] = char((i * 37 + 11) & 0xff);
        return data;
    }
    // Chooses `path` in the file dialog and answers the question with `answer`.
    void choose(const QString& path, tv::PromptButton answer = tv::PromptButton::Yes)
    {
        // Only queues the choice; the dialog opens at the later click, so this has to be called
        // first. The path is captured by copy because the lambda runs after choose() has returned.
        m_prompts->queueDialog([path](QDialog& d) {
            // A cast to a reference throws if some other dialog appears, which fails the test at
            // that point instead of answering the wrong window.
            auto& files = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(files.objectName(), QStringLiteral("CommonDialog1"));
            EXPECT_EQ(files.windowTitle(), QStringLiteral("Select Datafile to Submit"));
            // An empty path stands for a user who cancels the file dialog.
            if (path.isEmpty())
                return int(QDialog::Rejected);
            files.selectFile(path);
            return int(QDialog::Accepted);
        });
        // After a cancelled file dialog no question follows. An answer queued anyway would be left
        // over and be taken by the next prompt.
        if (!path.isEmpty())
            m_prompts->queue(answer);
    }

    QByteArray m_savedKeyring;
    // Used through ->, which leads to the scripted prompts: what was asked, which dialogs were
    // shown and the answers still queued.
    tvtest::PromptScope m_prompts;
    QTemporaryDir m_dir;
    QStringList m_logs;
    tv::TransferStatusHandler m_previousLog;
};

// Records each text the status label shows while the dialog paints it.
class StatusTexts : public QObject {
public:
    // Qt drops an event filter when the filter object is destroyed, so a recorder made inside a
    // loop watches the label for that round only.
    explicit StatusTexts(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    // Sees each event before the label does. A text counts when it is painted, so one that is set
    // and replaced without a repaint is missing from the list, and repeated paints of the same
    // text add it once. A test that uses this needs its window shown.
    bool eventFilter(QObject*, QEvent* event) override
    {
        // An emptied label is no status of its own.
        if (event->type() == QEvent::Paint && !m_label->text().isEmpty()
            && (texts.isEmpty() || texts.last() != m_label->text()))
            texts << m_label->text();
        // Passing the event on lets the label paint itself; returning true would swallow the paint
        // and leave the label blank.
        return false;
    }
    QStringList texts;

private:
    // Not owned: the label belongs to the dialog, which must outlive the recorder.
    QLabel* m_label;
};

// Opens the window twice over one settings file: first empty, to see the defaults being written,
// then with old values, to see them being converted. The inner scopes end one dialog before the
// other reads the file.
TEST_F(FrmTransferTest, OpeningStoresTheSettingsInUseWithTheirDefaultsAndSealsTheOldClearPassword)
{
    {
        frmTransfer dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Submit Datafile"));
        EXPECT_FALSE(dialog.expanded());
        EXPECT_TRUE(dialog.lblStatus->text().isEmpty());
        EXPECT_TRUE(dialog.txtServer->text().isEmpty()) << "the boxes stay empty until the configuration opens";
    }
    // No button was pressed, so opening the window alone stores these.
    EXPECT_EQ(setting("FTPServer"), frmTransfer::defaultServer());
    EXPECT_EQ(setting("FTPDirectory"), QStringLiteral("/VELK/Attendance/2002"));
    EXPECT_EQ(setting("FTPUsername"), QStringLiteral("VELKUpload"));
    EXPECT_EQ(setting("FTPPort"), QStringLiteral("21"));
    EXPECT_TRUE(SecretStore::get(QStringLiteral("FTPPassword")).isEmpty());

    // An earlier installation's clear password and port 0.
    tv::SettingsStore::save(QStringLiteral("FTPPassword"), QStringLiteral("Old Clear Pass"));
    tv::SettingsStore::save(QStringLiteral("FTPPort"), QStringLiteral("0"));
    {
        frmTransfer dialog;
        dialog.cmdConfigure->click();
        EXPECT_EQ(dialog.txtPassword->text(), QStringLiteral("Old Clear Pass"));
        EXPECT_EQ(dialog.txtPassword->echoMode(), QLineEdit::Password);
        // The stored 0 is read as 21, and the check after the scope shows that the settings file
        // was corrected as well, not just the box.
        EXPECT_EQ(dialog.txtPort->text(), QStringLiteral("21"));
    }
    EXPECT_EQ(setting("FTPPort"), QStringLiteral("21"));
    // Three views of one move: the secret store returns the password, the raw file no longer
    // contains it, and the old clear key reads as empty.
    EXPECT_EQ(SecretStore::get(QStringLiteral("FTPPassword")), QStringLiteral("Old Clear Pass"));
    EXPECT_FALSE(settingsFile().contains("Old Clear Pass"));
    EXPECT_TRUE(setting("FTPPassword").isEmpty());
}

// One window goes through all the rules in turn, so each step starts from the boxes as the step
// before left them.
TEST_F(FrmTransferTest, TheConfigurationKeepsItsFieldRules)
{
    frmTransfer dialog;
    dialog.show();
    dialog.cmdConfigure->click();
    EXPECT_TRUE(dialog.expanded());
    EXPECT_EQ(dialog.txtDirectory->text(), QStringLiteral("/VELK/Attendance/2002"));
    EXPECT_TRUE(dialog.cmdSelectFile->isEnabled());
    EXPECT_FALSE(dialog.parametersChanged());
    // The other boxes hold their defaults, which makes the empty password the one thing that keeps
    // OK off.
    EXPECT_FALSE(dialog.cmdOkFTP->isEnabled()) << "the password is empty";

    QTest::keyClicks(dialog.txtPassword, QStringLiteral("pw"));
    EXPECT_TRUE(dialog.cmdOkFTP->isEnabled());
    // While edits are pending, choosing a file and closing through Cancel are both blocked; OK or
    // Cancel of the configuration has to settle the edits first.
    EXPECT_FALSE(dialog.cmdSelectFile->isEnabled());
    EXPECT_FALSE(dialog.cmdCancel->isEnabled());
    // Only digits reach the port box.
    dialog.txtPort->clear();
    // The letter, the minus sign and the blank are dropped as they are typed, which leaves 9, 0
    // and 9.
    QTest::keyClicks(dialog.txtPort, QStringLiteral("9a-0 9"));
    EXPECT_EQ(dialog.txtPort->text(), QStringLiteral("909"));
    // A box of blanks keeps "&OK" off.
    dialog.txtServer->setText(QStringLiteral("   "));
    EXPECT_FALSE(dialog.cmdOkFTP->isEnabled());
    dialog.txtServer->setText(QStringLiteral(" files.example "));
    // Enter in the password box goes back to the server box.
    dialog.txtPassword->setFocus();
    QTest::keyClick(dialog.txtPassword, Qt::Key_Return);
    // focusWidget() names the widget that holds the focus inside this window, even when the test's
    // window is not the active one on the desktop.
    EXPECT_EQ(dialog.focusWidget(), dialog.txtServer);

    // Closing with changes asks; No keeps the dialog and its edits.
    m_prompts->queue(tv::PromptButton::No);
    // close() returns false because the No answer makes the window ignore the close request.
    EXPECT_FALSE(dialog.close());
    ASSERT_EQ(m_prompts->asked.size(), 1);
    EXPECT_EQ(m_prompts->asked[0].text,
              QStringLiteral("Some of the FTP parameters have changed. Close this form and lose changes?"));
    EXPECT_EQ(dialog.txtPort->text(), QStringLiteral("909"));

    // A port beyond 32 bits is refused with a message and nothing is saved.
    dialog.txtPort->setText(QStringLiteral("9999999999"));
    // 9999999999 passes the digits-only rule but lies above 2147483647, so the check happens at
    // OK. The stored port is still the 21 written when the window opened.
    dialog.cmdOkFTP->click();
    ASSERT_EQ(m_prompts->asked.size(), 2);
    EXPECT_EQ(m_prompts->asked[1].text, QStringLiteral("The port must be a number from 0 to 2147483647."));
    EXPECT_TRUE(dialog.expanded());
    EXPECT_EQ(setting("FTPPort"), QStringLiteral("21"));

    // "&OK" stores the boxes as they stand, blanks included.
    dialog.txtPort->setText(QStringLiteral("2121"));
    dialog.cmdOkFTP->click();
    EXPECT_FALSE(dialog.expanded());
    EXPECT_TRUE(dialog.cmdSelectFile->isEnabled());
    // The blanks typed around the name above are still there. Blanks are trimmed only to judge
    // whether the box is empty, not for storing.
    EXPECT_EQ(setting("FTPServer"), QStringLiteral(" files.example "));
    EXPECT_EQ(setting("FTPPort"), QStringLiteral("2121"));
    EXPECT_EQ(SecretStore::get(QStringLiteral("FTPPassword")), QStringLiteral("pw"));

    // "&Cancel" puts the stored values back and saves nothing.
    dialog.cmdConfigure->click();
    dialog.txtUsername->setText(QStringLiteral("someone else"));
    dialog.cmdCancelFTP->click();
    EXPECT_EQ(dialog.txtUsername->text(), QStringLiteral("VELKUpload"));
    EXPECT_EQ(setting("FTPUsername"), QStringLiteral("VELKUpload"));
    EXPECT_FALSE(dialog.parametersChanged());
    // Emptied so that the check at the end covers this close alone: with no changes pending,
    // closing asks nothing.
    m_prompts->asked.clear();
    EXPECT_TRUE(dialog.close());
    EXPECT_TRUE(m_prompts->asked.isEmpty());
}

// Sends one file over TLS and follows it to the server's folder, then tries three refusals in the
// same window. A refusal must leave the window usable, as the next case is configured in it.
TEST_F(FrmTransferTest, UploadsToARealServerAndLogsOnlyWhatArrived)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "no python3 for the FTP server";
    tvtest::FtpServer server({.tls = true});
    ASSERT_TRUE(server.ready()) << "the FTP server did not start";
    frmTransfer dialog;
    dialog.show();
    // The label has to be painted for StatusTexts to record anything, so the test waits until the
    // window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    configure(dialog, server, QLatin1String(tvtest::FtpServer::kPassword));
    // More than two blocks of 1000 bytes, so the progress text is seen moving as well as
    // finishing.
    const QByteArray data = bytes(2500);
    const QString path = localFile(QStringLiteral("TallyvaneV2003P2.dat"), data);

    StatusTexts status(dialog.lblStatus);
    choose(path);
    // The whole upload runs inside this click, and the label is repainted meanwhile. That is how
    // the recorder can hold the steps in between when the click returns.
    dialog.cmdSelectFile->click();
    ASSERT_EQ(m_prompts->asked.size(), 1);
    EXPECT_TRUE(m_prompts->asked[0].text.startsWith(
        QStringLiteral("You are uploading a file to be submitted to the state office for processing.\n"
                       "Are you sure you want to upload the following data file:\n")));
    QFile arrived(server.root() + QStringLiteral("/inbox/TallyvaneV2003P2.dat"));
    ASSERT_TRUE(arrived.open(QIODevice::ReadOnly));
    EXPECT_EQ(arrived.readAll(), data);
    // 2500 bytes give a text at 1000 and at 2000; the last 500 are covered by the total in
    // "Transfer Complete". The comparison is exact, so an extra or a missing step fails it.
    EXPECT_EQ(status.texts, (QStringList{"Connected to 127.0.0.1", "Current Directory: inbox", "Bytes Transferred: 1000",
                                         "Bytes Transferred: 2000", "Transfer Complete: 2500 Bytes Total",
                                         "Upload Complete"})) << status.texts.join(" / ").toStdString();
    EXPECT_EQ(dialog.txtExportMDB->text(), path);
    EXPECT_TRUE(dialog.isEnabled());
    ASSERT_EQ(m_logs.size(), 1);
    // Matches the whole entry from ^ to $, with a date such as "Nov-04-2003 14:30:00" that is
    // checked for its shape only. The one captured group is the line with the file's path.
    static const QRegularExpression log(QStringLiteral(
        "^Submit Datafile\\.\\. Date & Time:  [A-Z][a-z]{2}-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d\\r\\n\\r\\n(.*)\\r\\n\\r\\n"
        "Operation Completed\\.\\r\\n$"));
    const auto m = log.match(m_logs[0]);
    ASSERT_TRUE(m.hasMatch()) << m_logs[0].toStdString();
    EXPECT_EQ(m.captured(1), path);

    // Refusals: the client's words in the status label and no log entry.
    struct Case {
        const char* name;
        QString password;
        QString directory;
        QByteArray bytes;
        const char* error;  // part of the status text
    };
    // Each case has one thing wrong and the rest right, so the expected text can come from that
    // one cause. 530 and 550 are FTP reply codes for a refused login and an unavailable folder or
    // file; the third text comes without a server reply code.
    const Case cases[] = {
        {"wrong password", QStringLiteral("not it"), QStringLiteral("inbox"), "x", "530"},
        {"wrong folder", QLatin1String(tvtest::FtpServer::kPassword), QStringLiteral("no-such-folder"), "x", "550"},
        {"empty file", QLatin1String(tvtest::FtpServer::kPassword), QStringLiteral("inbox"), "", "Attempting to send an empty file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_logs.clear();
        m_prompts->asked.clear();
        configure(dialog, server, c.password, c.directory);
        // The length of the case name makes a distinct file name without blanks: 14, 12 and 10 for
        // the three cases.
        const QString file = localFile(QStringLiteral("TallyvaneV%1.dat").arg(QLatin1String(c.name).size()), c.bytes);
        choose(file);
        dialog.cmdSelectFile->click();
        EXPECT_TRUE(dialog.lblStatus->text().contains(QLatin1String(c.error))) << dialog.lblStatus->text().toStdString();
        EXPECT_TRUE(m_logs.isEmpty());
        EXPECT_TRUE(dialog.isEnabled());
    }
    // Read after four passwords were saved in turn, so it covers the accepted one and the rejected
    // one.
    const QByteArray settings = settingsFile();
    EXPECT_FALSE(settings.contains(tvtest::FtpServer::kPassword));
    EXPECT_FALSE(settings.contains("not it"));
}

TEST_F(FrmTransferTest, CancelNoOrAMissingFileSendNothing)
{
    // A stored name other than the default is needed, because with the default server the select
    // button asks for an address before it opens the file dialog. The name is never contacted
    // here.
    tv::SettingsStore::save(QStringLiteral("FTPServer"), QStringLiteral("files.example"));
    frmTransfer dialog;
    // A marker: the path box may change only after the question was answered with Yes, so "before"
    // must survive a cancelled dialog and a No.
    dialog.txtExportMDB->setText(QStringLiteral("before"));
    choose(QString());
    dialog.cmdSelectFile->click();
    EXPECT_TRUE(m_prompts->asked.isEmpty()) << "no question after a cancelled file dialog";
    EXPECT_EQ(dialog.txtExportMDB->text(), QStringLiteral("before"));

    m_prompts->asked.clear();
    const QString file = localFile(QStringLiteral("TallyvaneV1.dat"), "data");
    choose(file, tv::PromptButton::No);
    dialog.cmdSelectFile->click();
    EXPECT_EQ(m_prompts->asked.size(), 1);
    EXPECT_EQ(dialog.txtExportMDB->text(), QStringLiteral("before"));

    m_prompts->asked.clear();
    const QString missing = m_dir.filePath(QStringLiteral("TallyvaneVgone.dat"));
    choose(missing);
    dialog.cmdSelectFile->click();
    // The first prompt is the upload question and the second the message. The file is looked for
    // after the Yes, which is why the box already shows the missing path.
    ASSERT_EQ(m_prompts->asked.size(), 2);
    EXPECT_EQ(m_prompts->asked[1].text, QStringLiteral("FTP file is not available"));
    EXPECT_EQ(dialog.txtExportMDB->text(), missing);
    // An empty status shows that no connection was tried.
    EXPECT_TRUE(dialog.lblStatus->text().isEmpty());
    EXPECT_TRUE(m_logs.isEmpty());
}

TEST_F(FrmTransferTest, ThePlaceholderServerAsksForTheRealAddressInsteadOfTryingIt)
{
    frmTransfer dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Nothing is queued for this click: the refusal must come before the file dialog would open.
    dialog.cmdSelectFile->click();
    ASSERT_EQ(m_prompts->asked.size(), 1);
    EXPECT_TRUE(m_prompts->asked[0].text.contains(frmTransfer::defaultServer())) << m_prompts->asked[0].text.toStdString();
    EXPECT_TRUE(m_prompts->dialogsShown.isEmpty()) << "no file is chosen for a server that does not exist";
    EXPECT_TRUE(dialog.expanded());
    EXPECT_EQ(dialog.focusWidget(), dialog.txtServer);
    // The whole placeholder is selected, so the first key typed replaces it.
    EXPECT_EQ(dialog.txtServer->selectedText(), frmTransfer::defaultServer());
    expectButtonsAsShown(dialog, m_prompts->asked[0].text);
}

// Follows the permission for plain FTP from the refusal through the warning to a stored choice,
// and then checks that the choice is tied to one server name.
TEST_F(FrmTransferTest, PlainFtpOnlyAfterTheWarningAndOnlyForThatServer)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "no python3 for the FTP server";
    tvtest::FtpServer server;  // no TLS
    ASSERT_TRUE(server.ready()) << "the FTP server did not start";
    frmTransfer dialog;
    dialog.show();
    // This saves the password, so the keyring notice in the label comes from here. The later OK in
    // this window must not repeat it.
    configure(dialog, server, QLatin1String(tvtest::FtpServer::kPassword));
    EXPECT_EQ(dialog.lblStatus->text().left(28), QStringLiteral("No system keyring answered, ")) << "said once";
    const QString path = localFile(QStringLiteral("TallyvaneV3.dat"), bytes(1200));
    choose(path);
    dialog.cmdSelectFile->click();
    EXPECT_TRUE(upload(dialog).startsWith(QStringLiteral("Connect failed: 64: "))) << upload(dialog).toStdString();
    EXPECT_TRUE(upload(dialog).contains(QLatin1String("turn off \"Require TLS\""))) << upload(dialog).toStdString();
    // The connection is refused before anything is sent, so the server's folder stays empty.
    EXPECT_EQ(server.files(), QStringList{});

    // Turning TLS off warns; No keeps it on and saves nothing.
    dialog.cmdConfigure->click();
    EXPECT_TRUE(dialog.chkRequireTls->isChecked());
    dialog.chkRequireTls->click();
    m_prompts->asked.clear();
    m_prompts->queue(tv::PromptButton::No);
    dialog.cmdOkFTP->click();
    ASSERT_EQ(m_prompts->asked.size(), 1);
    EXPECT_TRUE(m_prompts->asked[0].text.startsWith(
        QStringLiteral("Without TLS the FTP password for \"127.0.0.1\" travels over the network in clear")));
    EXPECT_TRUE(dialog.expanded());
    EXPECT_TRUE(setting("FTPPlainServers").isEmpty());
    // After the No the box is still unticked, so pressing OK again is enough to bring the same
    // warning back, this time answered with Yes.
    m_prompts->queue(tv::PromptButton::Yes);
    dialog.cmdOkFTP->click();
    EXPECT_FALSE(dialog.expanded());
    // The choice is stored as a server name in a list of its own, not as one switch for all
    // servers.
    EXPECT_EQ(setting("FTPPlainServers"), QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(dialog.lblStatus->text().startsWith(QStringLiteral("No system keyring"))) << "said only once";

    choose(path);
    dialog.cmdSelectFile->click();
    EXPECT_EQ(upload(dialog), QStringLiteral("Upload Complete"));
    EXPECT_EQ(server.files(), QStringList{"TallyvaneV3.dat"});

    // Another server is still held to TLS, and asks again.
    dialog.cmdConfigure->click();
    dialog.txtServer->setText(QStringLiteral("localhost"));
    EXPECT_FALSE(dialog.chkRequireTls->isChecked()) << "the box shows what was chosen until it is changed";
    m_prompts->asked.clear();
    m_prompts->queue(tv::PromptButton::No);
    dialog.cmdOkFTP->click();
    EXPECT_EQ(m_prompts->asked.size(), 1);
    // Ticks the box again. OK then has nothing to warn about, and the list stays as it was.
    dialog.chkRequireTls->click();
    dialog.cmdOkFTP->click();
    EXPECT_EQ(setting("FTPPlainServers"), QStringLiteral("127.0.0.1")) << "localhost is held to TLS; 127.0.0.1 keeps its choice";
}

// A drop box that refuses renames made every upload fail, and nothing let the user through.
TEST_F(FrmTransferTest, AServerThatRefusesRenamesIsAskedOnceAndTakesFilesStraightOnlyAfterYes)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "no python3 for the FTP server";
    const QString warning = QStringLiteral("This server does not allow renaming. Upload straight to the final name? If "
                                           "the upload breaks, a partial file may stay under that name.");
    // RNFR is the first of the two FTP commands that make a rename. The upload under the temporary
    // name succeeds and only the last step fails.
    tvtest::FtpServer dropBox({.tls = true, .refuse = "RNFR"});
    ASSERT_TRUE(dropBox.ready()) << "the FTP server did not start";
    frmTransfer dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    configure(dialog, dropBox, QLatin1String(tvtest::FtpServer::kPassword));
    const QByteArray data = bytes(2500);
    const QString path = localFile(QStringLiteral("TallyvaneV5.dat"), data);
    // Sends `file` and answers the rename question, which must be the one asked after the upload's own.
    const auto sendAnswering = [&](frmTransfer& window, const QString& file, tv::PromptButton answer) {
        // Cleared so that the positions are fixed: entry 0 is the upload question, entry 1 the
        // rename question.
        m_prompts->asked.clear();
        choose(file);
        // Queued after choose(), which has already queued the Yes for the upload question. Answers
        // are taken in the order they were queued.
        m_prompts->queue(answer);
        window.cmdSelectFile->click();
        ASSERT_EQ(m_prompts->asked.size(), 2);
        EXPECT_EQ(m_prompts->asked[1].text, warning);
    };

    // No: the upload fails, its temporary file is gone, and nothing is kept.
    sendAnswering(dialog, path, tv::PromptButton::No);
    EXPECT_TRUE(upload(dialog).startsWith(QStringLiteral("Rename failed: "))) << upload(dialog).toStdString();
    EXPECT_TRUE(upload(dialog).contains(QLatin1String("was deleted from the server"))) << upload(dialog).toStdString();
    EXPECT_EQ(dropBox.files(), QStringList{});
    // Nothing is remembered after a No, so the next upload asks again.
    EXPECT_TRUE(setting("FTPDirectServers").isEmpty());
    EXPECT_TRUE(m_logs.isEmpty());

    // Yes: kept for this server, and the file arrives under its final name.
    sendAnswering(dialog, path, tv::PromptButton::Yes);
    // One click is enough: after the Yes the file is sent under its final name without the user
    // choosing it a second time.
    EXPECT_EQ(upload(dialog), QStringLiteral("Upload Complete"));
    EXPECT_EQ(dropBox.files(), QStringList{"TallyvaneV5.dat"});
    QFile arrived(dropBox.root() + QStringLiteral("/inbox/TallyvaneV5.dat"));
    ASSERT_TRUE(arrived.open(QIODevice::ReadOnly));
    EXPECT_EQ(arrived.readAll(), data);
    EXPECT_EQ(setting("FTPDirectServers"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(m_logs.size(), 1);

    // Later uploads to it go straight, without a question, in this window and the next.
    frmTransfer next;
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    // A new window reads the list from the settings when it is built, which shows that the choice
    // was saved and not only held by the first window.
    EXPECT_EQ(next.directServers(), QStringList{"127.0.0.1"});
    m_prompts->asked.clear();
    choose(localFile(QStringLiteral("TallyvaneV6.dat"), bytes(1200)));
    next.cmdSelectFile->click();
    // Just the upload question. A rename question would make it two.
    EXPECT_EQ(m_prompts->asked.size(), 1);
    EXPECT_EQ(upload(next), QStringLiteral("Upload Complete"));
    EXPECT_EQ(dropBox.files(), (QStringList{"TallyvaneV5.dat", "TallyvaneV6.dat"}));

    // "Advanced.." shows the choice. Turned back on, the rename is tried again and refused again.
    next.cmdConfigure->click();
    EXPECT_FALSE(next.chkRename->isChecked());
    tvtest::expectReadable(next, QStringLiteral("transfer_advanced"));
    next.chkRename->click();
    next.cmdOkFTP->click();
    // Ticking the box and pressing OK takes the server off the list, and it asks nothing, since
    // only turning the rename off carries a risk.
    EXPECT_TRUE(setting("FTPDirectServers").isEmpty());
    sendAnswering(next, path, tv::PromptButton::No);
    // Turned off there, it warns first; No keeps the rename and the window open.
    next.cmdConfigure->click();
    next.chkRename->click();
    m_prompts->asked.clear();
    m_prompts->queue(tv::PromptButton::No);
    next.cmdOkFTP->click();
    ASSERT_EQ(m_prompts->asked.size(), 1);
    // The wording that says the server refuses is right here, as it did refuse in this window a
    // moment ago. A server that never refused gets another text, checked in a later test.
    EXPECT_EQ(m_prompts->asked[0].text, warning);
    EXPECT_TRUE(next.expanded());
    EXPECT_TRUE(setting("FTPDirectServers").isEmpty());
    m_prompts->queue(tv::PromptButton::Yes);
    next.cmdOkFTP->click();
    EXPECT_FALSE(next.expanded());
    EXPECT_EQ(setting("FTPDirectServers"), QStringLiteral("127.0.0.1"));

    // Another server keeps the rename: one that refuses it too fails and asks.
    tvtest::FtpServer other({.refuse = "RNTO"});
    ASSERT_TRUE(other.ready()) << "the FTP server did not start";
    next.cmdConfigure->click();
    next.txtServer->setText(QStringLiteral("localhost"));
    // Both servers run on this machine, so the new port is what leads to the second one, and the
    // name "localhost" is what sets its choices apart.
    next.txtPort->setText(QString::number(other.port()));
    next.txtCaFile->clear();
    EXPECT_TRUE(next.chkRename->isChecked()) << "the box shows the choice of the server typed";
    next.chkRequireTls->click();
    m_prompts->queue(tv::PromptButton::Yes);  // plain FTP for "localhost"
    next.cmdOkFTP->click();
    EXPECT_FALSE(next.expanded());
    sendAnswering(next, path, tv::PromptButton::No);
    EXPECT_EQ(other.files(), QStringList{});
    // The second server was answered with No and the first one keeps its entry, so the list is the
    // same as before.
    EXPECT_EQ(setting("FTPDirectServers"), QStringLiteral("127.0.0.1"));
}

// The keyring notice and a failure that says how to allow plain FTP are long: each must be read
// whole inside the window, which keeps the width it opened with, and whole with the configuration
// open.
TEST_F(FrmTransferTest, LongStatusTextsWrapInsideTheWindow)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "no python3 for the FTP server";
    tvtest::FtpServer server;  // no TLS
    ASSERT_TRUE(server.ready()) << "the FTP server did not start";
    frmTransfer dialog;
    dialog.show();
    // Runs any pending layout now, so that the width taken next is the one the window really
    // opened with.
    dialog.layout()->activate();
    const int opened = dialog.width();
    // Checks one text for four things: long enough to need wrapping, the window no wider than at
    // the start, the right edge inside the window, and the label at least as tall as its text
    // needs at its current width. Without the length check a short text would pass the rest for
    // nothing.
    const auto readable = [&](const char* what) {
        dialog.layout()->activate();
        QLabel* status = dialog.lblStatus;
        EXPECT_GT(status->text().size(), 100) << what;
        EXPECT_EQ(dialog.width(), opened) << what;
        // The label's corner is translated into the window's coordinates first, as its own
        // coordinates start at the label.
        EXPECT_LE(status->mapTo(&dialog, status->rect().topRight()).x(), dialog.rect().right()) << what;
        EXPECT_GE(status->height(), status->heightForWidth(status->width())) << what << ": cut off at the bottom";
    };

    configure(dialog, server, QLatin1String(tvtest::FtpServer::kPassword));
    ASSERT_TRUE(dialog.lblStatus->text().startsWith(QStringLiteral("No system keyring answered, ")));
    readable("the keyring notice");

    choose(localFile(QStringLiteral("TallyvaneV3.dat"), bytes(300)));
    dialog.cmdSelectFile->click();
    ASSERT_TRUE(upload(dialog).contains(QLatin1String("turn off \"Require TLS\""))) << upload(dialog).toStdString();
    readable("the refused plain connection");
    expectButtonsAsShown(dialog, upload(dialog));

    // With the configuration opened beneath it, the label was measured at the wider window's
    // width and cut off at the bottom.
    const QString failure = upload(dialog);
    dialog.cmdConfigure->click();
    ASSERT_TRUE(dialog.expanded());
    dialog.layout()->activate();
    QLabel* status = dialog.lblStatus;
    EXPECT_EQ(status->text(), failure);
    EXPECT_LE(status->mapTo(&dialog, status->rect().topRight()).x(), dialog.rect().right());
    EXPECT_GE(status->height(), status->heightForWidth(status->width())) << "cut off at the bottom";
    // Compares the bottom of the label with the top of the configuration frame: the text must end
    // before the frame begins.
    EXPECT_LE(status->mapTo(&dialog, status->rect().bottomLeft()).y(), dialog.Frame1->geometry().top())
        << "hidden under the configuration";
    tvtest::expectReadable(dialog, QStringLiteral("transfer_advanced_failure"));
}

// The fault: a long file name ran past the status line's right edge, cut, and a long server reply
// made the window taller than the screen, with "OK" and "Cancel" of the configuration off it.
TEST_F(FrmTransferTest, LongNamesWrapAndALongReplyScrollsInsideAWindowThatFitsTheScreen)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "no python3 for the FTP server";
    // 60 repeats of 49 characters plus 10 more make 2950 characters in one reply, far more than
    // the window can show at once.
    const QByteArray refusal = QByteArray("Uploads to this folder are closed for the night; ").repeated(60) + "try later.";
    // The server is given a bare pointer into refusal, which is declared first and so stays alive
    // until the server is gone.
    tvtest::FtpServer server({.tls = true, .refuse = "STOR", .refusal = refusal.constData()});
    ASSERT_TRUE(server.ready()) << "the FTP server did not start";
    frmTransfer dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    configure(dialog, server, QLatin1String(tvtest::FtpServer::kPassword));
    // 164 characters without a blank, so the name offers no place between words at which a line
    // could be broken.
    const QString name = QStringLiteral("TallyvaneV") + QString(150, QLatin1Char('7')) + QStringLiteral(".dat");
    choose(localFile(name, bytes(300)));
    dialog.cmdSelectFile->click();
    QLabel* status = dialog.lblStatus;
    ASSERT_TRUE(upload(dialog).contains(QLatin1String(refusal))) << upload(dialog).toStdString();
    ASSERT_TRUE(upload(dialog).contains(QStringLiteral("any file \"%1\" it holds is as it was.").arg(name)));

    dialog.cmdConfigure->click();
    ASSERT_TRUE(dialog.expanded());
    dialog.layout()->activate();
    tvtest::settle();
    // The name is wider than the line, so it takes lines of its own instead of running past the edge.
    const int width = status->width();
    const int nameWidth = status->fontMetrics().horizontalAdvance(name);
    // A condition for the next check, since a name that fits on one line would prove nothing. On a
    // very wide window it stops the test here.
    ASSERT_GT(nameWidth, width);
    // The whole-number division rounds down and the 1 makes up for it: a name 900 wide in a label
    // 400 wide needs 900 / 400 + 1 = 3 lines.
    EXPECT_GE(status->heightForWidth(width), (nameWidth / width + 1) * status->fontMetrics().lineSpacing());
    EXPECT_GE(status->height(), status->heightForWidth(width)) << "cut off at the bottom";
    EXPECT_LE(status->mapTo(&dialog, status->rect().topRight()).x(), dialog.rect().right());

    // The window, its title bar included, fits the screen with the configuration's buttons on it.
    const QRect room = dialog.screen()->availableGeometry();
    // Where the platform draws no frame the difference in height is 0, so the style's title bar
    // height takes its place and the window still has to leave room for one.
    const int titleBar = std::max(dialog.frameGeometry().height() - dialog.height(),
                                  dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog));
    EXPECT_LE(dialog.height() + titleBar, room.height());
    // Grown downwards from where it opened, it moved back inside the screen. The fault: the
    // configuration part opened below the screen's bottom edge.
    EXPECT_TRUE(room.contains(dialog.frameGeometry()))
        << dialog.frameGeometry().top() << ".." << dialog.frameGeometry().bottom() << " on " << room.bottom();
    for (QPushButton* button : {dialog.cmdOkFTP, dialog.cmdCancelFTP}) {
        // A widget can count as visible while it lies outside its window, so the rectangle is
        // checked as well.
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint()), button->size())))
            << button->objectName().toStdString() << " is off the window";
    }
    // The rest of the reply is a scroll away: its end comes into view.
    auto* area = qobject_cast<QAbstractScrollArea*>(status->parentWidget()->parentWidget());
    // The label sits directly in the scroll area: its parent is the viewport, and the viewport's
    // parent is the area. A widget put between them would make this cast null.
    ASSERT_NE(area, nullptr);
    // A maximum above 0 means that part of the text lies outside the view.
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible()) << "nothing shows that more follows";
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    // Measured in the viewport's coordinates, where a scrolled label has its top above 0 and its
    // bottom at the lower edge.
    EXPECT_LE(status->mapTo(area->viewport(), status->rect().bottomLeft()).y(), area->viewport()->height());
    // The area has to be reachable with the Tab key for the arrow and page keys to scroll it.
    EXPECT_EQ(area->focusPolicy(), Qt::TabFocus) << "the keys cannot scroll it";
    tvtest::expectReadable(dialog, QStringLiteral("transfer_long_reply"));
}

// The fault: the rename box kept the stored server's straight upload for any server typed in its
// place, and OK asked "This server does not allow renaming" about one that never refused.
TEST_F(FrmTransferTest, AnotherServerTypedShowsItsOwnRenameChoiceAndIsNotAskedAbout)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "no python3 for the FTP server";
    tvtest::FtpServer server({.tls = true});  // renames
    ASSERT_TRUE(server.ready()) << "the FTP server did not start";
    // Both settings are saved before the window is built, since it reads them when it opens.
    tv::SettingsStore::save(QStringLiteral("FTPDirectServers"), QStringLiteral("files.example"));
    tv::SettingsStore::save(QStringLiteral("FTPServer"), QStringLiteral("files.example"));
    frmTransfer dialog;
    dialog.show();
    dialog.cmdConfigure->click();
    EXPECT_FALSE(dialog.chkRename->isChecked()) << "files.example takes files straight";
    m_prompts->asked.clear();
    // Typing the other server's name must switch the rename box to that server's own choice before
    // OK compares anything. No answer is queued, and the loop below reports each prompt that came
    // up.
    configure(dialog, server, QLatin1String(tvtest::FtpServer::kPassword));
    for (const auto& asked : m_prompts->asked)
        ADD_FAILURE() << "asked: " << asked.text.toStdString();
    EXPECT_FALSE(dialog.expanded());
    EXPECT_EQ(setting("FTPDirectServers"), QStringLiteral("files.example"));

    // The file goes under a temporary name and is renamed, as for every server that renames.
    choose(localFile(QStringLiteral("TallyvaneV7.dat"), bytes(900)));
    dialog.cmdSelectFile->click();
    EXPECT_EQ(upload(dialog), QStringLiteral("Upload Complete"));
    // The exact list also shows that no temporary ".part" file was left behind.
    EXPECT_EQ(server.files(), QStringList{"TallyvaneV7.dat"});
    // Typed back, the stored server shows its own choice again.
    dialog.cmdConfigure->click();
    dialog.txtServer->clear();
    // The box is followed while the name is being typed, so the partial names on the way count as
    // other servers until the last letter makes it match again.
    QTest::keyClicks(dialog.txtServer, QStringLiteral("files.example"));
    EXPECT_FALSE(dialog.chkRename->isChecked());
}

// The fault: a file sent straight to a server that answers no SIZE was reported "Upload Complete" on
// the count of bytes read here, though nothing on the server vouched for it.
TEST_F(FrmTransferTest, AStraightUploadTheServerGivesNoSizeForIsReportedUnconfirmed)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "no python3 for the FTP server";
    // This server lacks SIZE altogether, while the test after this one refuses the command with a
    // reply; both have to end as unconfirmed.
    tvtest::FtpServer server({.tls = true, .lacks = "SIZE"});
    ASSERT_TRUE(server.ready()) << "the FTP server did not start";
    // Puts the server on the straight-upload list beforehand, so the file goes to its final name
    // without a rename question.
    tv::SettingsStore::save(QStringLiteral("FTPDirectServers"), QStringLiteral("127.0.0.1"));
    tv::SettingsStore::save(QStringLiteral("FTPServer"), QStringLiteral("127.0.0.1"));
    frmTransfer dialog;
    dialog.show();
    configure(dialog, server, QLatin1String(tvtest::FtpServer::kPassword));
    ASSERT_EQ(dialog.directServers(), QStringList{"127.0.0.1"});
    const QByteArray data = bytes(1500);
    choose(localFile(QStringLiteral("TallyvaneV8.dat"), data));
    dialog.cmdSelectFile->click();
    EXPECT_EQ(upload(dialog), QStringLiteral("Upload not confirmed: the server gave no size for \"TallyvaneV8.dat\", so "
                                             "it cannot be told whether the server holds the whole file. The file stays "
                                             "on the server under that name; ask the state office whether it arrived "
                                             "whole, or send it again."));
    // The log is the user's proof of delivery, so an upload that could not be confirmed must leave
    // no entry.
    EXPECT_TRUE(m_logs.isEmpty()) << "no log says the operation completed";
    // The file is not deleted, since it may well be whole; the message tells the user where it
    // stands.
    EXPECT_EQ(server.files(), QStringList{"TallyvaneV8.dat"});
}

// The fault: with "Rename after upload" on, a server that refused SIZE got the file renamed over the
// earlier copy and the upload logged "Operation Completed." with nothing on the server vouching for it.
TEST_F(FrmTransferTest, ARenamedUploadTheServerGivesNoSizeForIsReportedUnconfirmedAndLeavesTheEarlierFile)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "no python3 for the FTP server";
    tvtest::FtpServer server({.tls = true, .refuse = "SIZE"});
    ASSERT_TRUE(server.ready()) << "the FTP server did not start";
    // Differs from the new data, so an overwrite would be noticed when the file is read back.
    const QByteArray earlier("sent on an earlier day\n");
    {
        // The inner scope closes the file, so its bytes are in the server's folder before the
        // upload begins.
        QFile f(server.root() + QStringLiteral("/inbox/TallyvaneV10.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    frmTransfer dialog;
    dialog.show();
    configure(dialog, server, QLatin1String(tvtest::FtpServer::kPassword));
    // Opened only to look at the box; Cancel then leaves the configuration as it was stored.
    dialog.cmdConfigure->click();
    EXPECT_TRUE(dialog.chkRename->isChecked());
    dialog.cmdCancelFTP->click();
    const QByteArray data = bytes(1500);
    choose(localFile(QStringLiteral("TallyvaneV10.dat"), data));
    dialog.cmdSelectFile->click();
    EXPECT_EQ(upload(dialog),
              QStringLiteral("Upload not confirmed: the server gave no size for \"TallyvaneV10.dat.part\" (550 SIZE is not "
                             "allowed here.), so it cannot be told whether the server holds the whole file. The file stays "
                             "on the server under that temporary name and was not renamed; any file \"TallyvaneV10.dat\" "
                             "it holds is as it was. Send the file again."));
    EXPECT_TRUE(m_logs.isEmpty()) << "no log says the operation completed";
    // Both names must be there: the earlier file untouched and the new one waiting under its
    // temporary name.
    EXPECT_EQ(server.files(), (QStringList{"TallyvaneV10.dat", "TallyvaneV10.dat.part"}));
    QFile stands(server.root() + QStringLiteral("/inbox/TallyvaneV10.dat"));
    ASSERT_TRUE(stands.open(QIODevice::ReadOnly));
    EXPECT_EQ(stands.readAll(), earlier);
    QFile kept(server.root() + QStringLiteral("/inbox/TallyvaneV10.dat.part"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The data did arrive whole. The rename is held back because the server did not confirm the
    // size, not because bytes were lost.
    EXPECT_EQ(kept.readAll(), data);
    EXPECT_TRUE(setting("FTPDirectServers").isEmpty()) << "nothing was refused: no straight upload was offered";
}

// The fault: turning "Rename after upload" off for a server that had never refused a rename was met
// with "This server does not allow renaming".
TEST_F(FrmTransferTest, TurningTheRenameOffForAServerThatNeverRefusedOneDoesNotSayItRefuses)
{
    // Needs no server, because nothing is sent: the test ends when OK has stored the choice.
    frmTransfer dialog;
    dialog.show();
    configure(dialog, QStringLiteral("files.example"), 21, QStringLiteral("clerk"), QStringLiteral("pw"),
              QStringLiteral("inbox"));
    dialog.cmdConfigure->click();
    // The box starts ticked for a server that is not on the list, so this click turns the rename
    // off.
    dialog.chkRename->click();
    m_prompts->asked.clear();
    m_prompts->queue(tv::PromptButton::Yes);
    dialog.cmdOkFTP->click();
    ASSERT_EQ(m_prompts->asked.size(), 1);
    EXPECT_EQ(m_prompts->asked[0].text,
              QStringLiteral("Upload straight to the final name on \"files.example\", without a temporary name first? If "
                             "an upload breaks, a partial file may stay under that name."));
    EXPECT_FALSE(dialog.expanded());
    // The Yes is stored just as it is after a real refusal; only the question differs.
    EXPECT_EQ(setting("FTPDirectServers"), QStringLiteral("files.example"));
}

// The configuration shows the stored server and folder whole, the placeholder defaults included.
TEST_F(FrmTransferTest, TheServerAndFolderShowWhole)
{
    // Nothing is typed, so the boxes show the defaults that opening the window stored.
    frmTransfer dialog;
    dialog.show();
    dialog.cmdConfigure->click();
    dialog.layout()->activate();
    for (QLineEdit* box : {dialog.txtServer, dialog.txtDirectory}) {
        ASSERT_FALSE(box->text().isEmpty()) << box->objectName().toStdString();
        QStyleOptionFrame frame;
        // initFrom() copies the general state of the box, such as its size and font, but knows
        // nothing of the frame, so the line width is added by hand. Without it the style would
        // report too much room for the text.
        frame.initFrom(box);
        frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
        // A line edit keeps two pixels clear on either side of its text.
        const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box).width() - 4;
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), room)
            << box->objectName().toStdString() << " cuts \"" << box->text().toStdString() << '"';
    }
}

TEST_F(FrmTransferTest, ASelfMadeCertificateIsRefusedUntilItIsNamedAsTrusted)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "no python3 for the FTP server";
    tvtest::FtpServer server({.tls = true});
    ASSERT_TRUE(server.ready()) << "the FTP server did not start";
    frmTransfer dialog;
    // The overload without a certificate is used although the server speaks TLS, so its
    // self-signed certificate is unknown to the client.
    configure(dialog, QStringLiteral("127.0.0.1"), server.port(), QLatin1String(tvtest::FtpServer::kUser),
              QLatin1String(tvtest::FtpServer::kPassword), QStringLiteral("inbox"));
    const QString path = localFile(QStringLiteral("TallyvaneV4.dat"), bytes(1200));
    choose(path);
    dialog.cmdSelectFile->click();
    EXPECT_TRUE(upload(dialog).startsWith(QStringLiteral("Connect failed: 60: "))) << upload(dialog).toStdString();
    EXPECT_TRUE(upload(dialog).contains(QLatin1String("self-signed certificate"))) << upload(dialog).toStdString();
    expectButtonsAsShown(dialog, upload(dialog));
    // The refusal comes at the connection, so there is nothing to log.
    EXPECT_TRUE(m_logs.isEmpty());

    // A certificate file that is not there is refused at "&OK".
    dialog.cmdConfigure->click();
    dialog.txtCaFile->setText(m_dir.filePath(QStringLiteral("none.pem")));
    m_prompts->asked.clear();
    // The path is checked when OK is pressed, before it is stored, so a mistyped name does not
    // show up only at the next upload.
    dialog.cmdOkFTP->click();
    ASSERT_EQ(m_prompts->asked.size(), 1);
    EXPECT_TRUE(m_prompts->asked[0].text.contains(QLatin1String("does not exist")));
    // The configuration is still open after the refusal, so the path can be corrected in place.
    dialog.txtCaFile->setText(server.certificate());
    dialog.cmdOkFTP->click();
    EXPECT_EQ(setting("FTPCAFile"), server.certificate());
    choose(path);
    dialog.cmdSelectFile->click();
    EXPECT_EQ(upload(dialog), QStringLiteral("Upload Complete"));
    EXPECT_EQ(server.files(), QStringList{"TallyvaneV4.dat"});
}

TEST_F(FrmTransferTest, CancelStopsASlowUploadWhileTheWindowPaints)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "no python3 for the FTP server";
    // The slow mode leaves time for a key press or click in the middle of the transfer.
    tvtest::FtpServer server({.upload = tvtest::FtpServer::Upload::Slow, .tls = true});
    ASSERT_TRUE(server.ready()) << "the FTP server did not start";
    frmTransfer dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    configure(dialog, server, QLatin1String(tvtest::FtpServer::kPassword));
    // 4 << 20 is 4194304 bytes, enough for progress texts to appear well before the end.
    const QString path = localFile(QStringLiteral("TallyvaneV5.dat"), bytes(4 << 20));
    // Pressed once the bytes are moving, as a user would: the Cancel button, Esc, or the close box.
    struct Case {
        const char* name;
        // Each case carries its own way to cancel, and the checks after it are shared, so all
        // three have to end in the same state.
        std::function<void(frmTransfer&)> press;
    };
    const Case cases[] = {
        {"Cancel", [](frmTransfer& d) { QTest::mouseClick(d.cmdCancelUpload, Qt::LeftButton); }},
        {"Esc", [](frmTransfer& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](frmTransfer& d) { EXPECT_FALSE(d.close()) << "the dialog stays until the upload has ended"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatusTexts status(dialog.lblStatus);
        bool cancelShown = false;
        // The click below does not return until the upload has ended, so the cancelling must come
        // from a timer. It can fire because the window keeps handling events during the transfer.
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            // Earlier ticks do nothing. The test waits for a progress text, so the cancel hits a
            // transfer and not the connecting.
            if (dialog.lblStatus->text().startsWith(QStringLiteral("Bytes Transferred: "))) {
                // Noted here and checked after the click, as these buttons have changed back by
                // then.
                cancelShown = dialog.cmdCancelUpload->isVisible() && dialog.cmdCancelUpload->isEnabled()
                              && !dialog.cmdCancel->isVisible() && !dialog.cmdSelectFile->isEnabled();
                // Stopped before the press, so that a tick arriving while the press is handled
                // cannot cancel a second time.
                user.stop();
                c.press(dialog);
            }
        });
        // Looks every 20 ms and has to be running before the click, which blocks this function
        // until the upload is over.
        user.start(20);
        choose(path);
        dialog.cmdSelectFile->click();
        EXPECT_TRUE(cancelShown);
        EXPECT_TRUE(status.texts.contains(QStringLiteral("Cancelling the upload..."))) << status.texts.join(" / ").toStdString();
        EXPECT_TRUE(upload(dialog).startsWith(QStringLiteral("Send cancelled by the user."))) << upload(dialog).toStdString();
        EXPECT_TRUE(upload(dialog).contains(QLatin1String("\"TallyvaneV5.dat.part\" was deleted"))) << upload(dialog).toStdString();
        // Neither the final name nor the temporary one may remain, which also gives the next round
        // an empty folder.
        EXPECT_EQ(server.files(), QStringList{});
        EXPECT_TRUE(m_logs.isEmpty());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.cmdCancel->isVisible());
        EXPECT_FALSE(dialog.cmdCancelUpload->isVisible());
        // The window is ready for another upload, and the next round makes use of that.
        EXPECT_TRUE(dialog.cmdSelectFile->isEnabled());
    }
}

TEST(FrmTransferName, TheQuestionShowsThePathAfterItsFourthSeparator)
{
    struct Case {
        const char* path;
        const char* shown;
    };
    // The expected texts follow four searches in a row, where a search after a miss starts again
    // at the front. With one separator the fourth search misses, and with three it misses too, so
    // the whole path is shown. With four the file name is left. With five, "C:\a\b\c\d\e.dat" is
    // cut after the one behind c, which leaves "d\e.dat".
    const Case cases[] = {
        {"C:\\Export", "C:\\Export"},
        // Two separators: the fourth search wraps to the first one.
        {"C:\\Export\\Tallyvane.dat", "Export\\Tallyvane.dat"},
        {"C:\\Tallyvane\\Export\\Tallyvane.dat", "C:\\Tallyvane\\Export\\Tallyvane.dat"},
        {"C:\\Program Files\\Tallyvane\\Export\\TallyvaneV2003.dat", "TallyvaneV2003.dat"},
        {"C:\\a\\b\\c\\d\\e.dat", "d\\e.dat"},
    };
    // The separator is passed in, so the backslash paths give the same result on a platform that
    // uses another one.
    for (const Case& c : cases)
        EXPECT_EQ(frmTransfer::displayName(QLatin1String(c.path), QLatin1Char('\\')), QLatin1String(c.shown)) << c.path;
}

} // namespace
