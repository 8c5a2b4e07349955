// A program killed in the middle of saving form 21 leaves a sound file in which every form row
// agrees with its status row: the save, its keys and its status row commit together or not at all.
#include "ReaderProcess.h"

#include "core/modMain.h"
#include "screens/district/AttSdTestSupport.h"
#include "shell/CertKeys.h"

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

namespace {

constexpr int kKills = 30;

class KillLoop : public ::testing::Test {
protected:
    tvtest::TestDatabase db;
    tvtest::GlobalContextGuard guard;

    // What is wrong with one district's form row and status row, or empty when they agree.
    QString disagreement(const attsd::District& d)
    {
        tv::Connection& c = db.connection();
        const QVariantList key{d.id};
        tv::Recordset row = c.query(QStringLiteral("SELECT * FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                                                   "AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0"),
                                    key);
        tv::Recordset status = c.query(
            QStringLiteral("SELECT NUM_RECORD, CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 "
                           "AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 "
                           "AND FORM_NO = 21"),
            key);
        if (row.recordCount() > 1)
            return QStringLiteral("%1 form rows").arg(row.recordCount());
        if (status.recordCount() > 1)
            return QStringLiteral("%1 status rows").arg(status.recordCount());
        if (row.recordCount() == 0) {
            if (status.recordCount() == 1 &&
                (status.value(0).toInt() != 0 || !status.value(1).isNull()))
                return QStringLiteral("no form row, but the status row counts %1 with certificate %2")
                    .arg(status.value(0).toInt())
                    .arg(status.value(1).toString());
            return {};
        }
        if (status.recordCount() == 0)
            return QStringLiteral("a form row without a status row");
        // The stored key is that of the stored values, and the status row's certificate that of the key.
        const qint64 storedKey = row.value("CERT_KEY").toLongLong();
        SetCertKeysInRs(QStringLiteral("ATT_SD"), row, true);
        if (row.value("CERT_KEY").toLongLong() != storedKey)
            return QStringLiteral("the row's key %1 is not that of its values").arg(storedKey);
        clsGlobalParam context = attsd::districtContext(d);
        const qint64 certificate = GetGroupCertKey(row, GetSortOrder(context, QString()));
        if (status.value(0).toInt() != 1 || status.value(1).toLongLong() != certificate)
            return QStringLiteral("the status row counts %1 with certificate %2; the row's certificate is %3")
                .arg(status.value(0).toInt())
                .arg(status.value(1).toString())
                .arg(certificate);
        return {};
    }
};

TEST_F(KillLoop, KillsInTheMiddleOfSavesLeaveASoundFileWhoseRowsAgreeWithTheirStatus)
{
    const QString tool = faulttest::toolPath(QStringLiteral("SaveAttSdLoop"));
    QRandomGenerator random(1321);
    long saves = 0;
    int killedWhileSaving = 0;
    int leftJournal = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        QProcess victim;
        victim.start(tool, {db.path(), tvtest::builtComponentsFolder(), QString::number(random.bounded(100000))});
        ASSERT_TRUE(victim.waitForStarted(10000));
        QByteArray out;
        for (int i = 0; i < 6 && !out.contains("ready") && victim.state() == QProcess::Running; ++i) {
            victim.waitForReadyRead(5000);
            out += victim.readAllStandardOutput();
        }
        ASSERT_TRUE(out.contains("ready")) << "kill " << kill << ": " << victim.readAllStandardError().toStdString();
        // The kill falls among saves however slow the machine is: the delay starts at the first save.
        for (int i = 0; i < 40 && !out.contains("saved ") && victim.state() == QProcess::Running; ++i) {
            victim.waitForReadyRead(250);
            out += victim.readAllStandardOutput();
        }
        QThread::msleep(random.bounded(0, 300));
        ASSERT_EQ(victim.state(), QProcess::Running) << victim.readAllStandardError().toStdString();
        victim.kill();  // SIGKILL: no clean-up of any kind
        ASSERT_TRUE(victim.waitForFinished(10000));
        // A journal left behind: the kill fell inside a write transaction.
        leftJournal += QFileInfo::exists(db.path() + QStringLiteral("-journal")) ? 1 : 0;
        out += victim.readAllStandardOutput();
        const long count = out.count("saved ");
        saves += count;
        killedWhileSaving += count > 0 ? 1 : 0;
        // A save the victim's screen refused would have asked the user.
        const QByteArray errors = victim.readAllStandardError();
        EXPECT_FALSE(errors.contains("asked:")) << "kill " << kill << ": " << errors.toStdString();

        // Opening the file after the kill rolls back what the victim left half done.
        ASSERT_EQ(db.connection().scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok")) << "kill " << kill;
        for (const attsd::District& d : {attsd::kUnified, attsd::kElementary, attsd::kHigh, attsd::kRocpOne}) {
            const QString wrong = disagreement(d);
            ASSERT_TRUE(wrong.isEmpty()) << "kill " << kill << ", district " << d.id << ": " << wrong.toStdString();
        }
    }
    // The kills fell among saves, some inside a write transaction, not only before the first one.
    EXPECT_GT(killedWhileSaving, kKills / 2);
    EXPECT_GT(leftJournal, 0);
    EXPECT_GT(saves, kKills);
    EXPECT_GT(db.connection().scalar("SELECT count(*) FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2").toInt(), 0);
}

} // namespace
