// Another program reads the database at the moment an action commits. SQLite refuses the
// commit (the reader's shared lock blocks it). The fault: the refused transaction was kept open
// while the screen said nothing was changed: every later save "succeeded" into it, other
// programs were locked out and everything was lost when the program closed.
#include "ReaderProcess.h"

#include "core/SettingsStore.h"
#include "screens/district/AttSdTestSupport.h"
#include "shell/frmLogon.h"
#include "shell/frmNewUser.h"
#include "shell/modShell.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <sqlite3.h>

using attsd::settle;
using faulttest::ReaderProcess;

namespace {

// The refusal needs no five-second wait in a test.
constexpr int kShortBusyTimeoutMs = 150;

bool insideTransaction(tv::Connection& c)
{
    return sqlite3_get_autocommit(c.handle()) == 0;
}

// A second connection on the file, as the next program start would see it.
QVariant readFresh(const QString& path, const QString& sql, const QVariantList& params = {})
{
    tv::Connection fresh(path);
    fresh.open();
    return fresh.scalar(sql, params);
}

class Form21CommitRefusal : public attsd::ScreenTest {
protected:
    void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
};

TEST_F(Form21CommitRefusal, AReaderAtTheCommitRefusesTheSaveAndTheNextSaveReachesTheFile)
{
    frmATT_SD& f = open();
    db.connection().setBusyTimeout(kShortBusyTimeoutMs);
    typeAndMove(QStringLiteral("10"));
    click(f.cmdRecalculate);
    ASSERT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 10.0);
    const QVariant certificate = status("CERTIFICATE_NUMBER");

    showPage(1);
    typeAndMove(QStringLiteral("99"));
    {
        ReaderProcess reader(db.path());
        ASSERT_TRUE(reader.holding()) << reader.errors().toStdString();
        click(f.cmdRecalculate);  // the failure message is answered with OK: no retry

        ASSERT_EQ(answers().asked.size(), 1);
        // SQLite's words alone did not say that another program holds the database.
        // Said once. The fault: "Nothing was changed" came twice in the one message.
        EXPECT_EQ(answers().asked.first().text,
                  QStringLiteral("Saving form 21 failed. The changes could not be saved: the database is in use by another "
                                 "program. The database says: database is locked\n\nNothing was changed; the screen still "
                                 "shows your entries."));
        // Nothing stays open on the program's connection.
        EXPECT_FALSE(insideTransaction(db.connection()));
        EXPECT_EQ(db.connection().transactionDepth(), 0);
        EXPECT_EQ(box("ELEM_REGSCHL_KINDER")->value(), 99.0);
        EXPECT_TRUE(f.bChanged);
        EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 10.0);
        EXPECT_EQ(status("CERTIFICATE_NUMBER"), certificate);
        EXPECT_TRUE(reader.release());
    }

    click(f.cmdRecalculate);
    EXPECT_EQ(answers().asked.size(), 1) << answers().asked.last().text.toStdString();
    EXPECT_FALSE(f.bChanged);
    EXPECT_FALSE(insideTransaction(db.connection()));
    EXPECT_EQ(readFresh(db.path(),
                        "SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                        "AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0")
                  .toDouble(),
              99.0);
    EXPECT_EQ(readFresh(db.path(),
                        "SELECT CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                        "AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0 AND FORM_NO = 21")
                  .toLongLong(),
              f.GParam.CertKey);
}

// The contact editor for a new contact, opened as the logon screen's "&New User" opens it.
class ContactCommitRefusal : public ::testing::Test {
protected:
    void SetUp() override
    {
        tv::SettingsStore::useFile(QDir(m_settings.path()).filePath(QStringLiteral("settings.ini")));
        tv::setEndProgramHandler([] {});
        gGlobalParam = clsGlobalParam();
        gGlobalParam.ReportPeriod = 1;
        gPeriodSetting = QStringLiteral("1");
        strNewContactName.clear();
        strUserMode.clear();
        strOpenFormName.clear();
    }

    void TearDown() override
    {
        for (int round = 0; round < 4; ++round) {
            tv::unloadAllForms();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        tv::setEndProgramHandler({});
        tv::SettingsStore::useFile(QString());
        gPeriodSetting.clear();
    }

    static void type(QLineEdit* box, const QString& text) { tvtest::retype(box, text); }

    static void pick(QComboBox* combo, const QString& text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index - 1);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentText(), text);
    }

    QVariant contactCount() { return readFresh(db.path(), "SELECT count(*) FROM CONTACTS WHERE CONTACT = 'Pat Quill'"); }

    QTemporaryDir m_settings;
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
};

TEST_F(ContactCommitRefusal, AReaderAtTheCommitRefusesTheNewContactAndTheRetryAddsItOnce)
{
    db.connection().setBusyTimeout(kShortBusyTimeoutMs);
    QPointer<frmNewUser> editor = frmNewUser::showNewUser();
    ASSERT_TRUE(editor);
    type(editor->txtContact(), QStringLiteral("Pat Quill"));
    pick(editor->cboUserGroup(), QStringLiteral("School District"));
    pick(editor->cboCounty(), QStringLiteral("Tallyvane Sample"));
    pick(editor->cboSDistId(), QStringLiteral("Millrace Valley Unified"));
    type(editor->txtPhone(), QStringLiteral("9165550100"));
    {
        ReaderProcess reader(db.path());
        ASSERT_TRUE(reader.holding()) << reader.errors().toStdString();
        QTest::mouseClick(editor->cmdSave(), Qt::LeftButton);  // the Exception box is answered with Ignore

        ASSERT_EQ(prompts->asked.size(), 1);
        EXPECT_EQ(prompts->asked.first().title, QStringLiteral("Exception"));
        EXPECT_TRUE(prompts->asked.first().text.contains(
            QStringLiteral("The changes could not be saved: the database is in use by another program.")))
            << prompts->asked.first().text.toStdString();
        EXPECT_FALSE(insideTransaction(db.connection()));
        EXPECT_EQ(db.connection().transactionDepth(), 0);
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->txtContact()->text(), QStringLiteral("Pat Quill"));
        EXPECT_EQ(db.connection().scalar("SELECT count(*) FROM CONTACTS WHERE CONTACT = 'Pat Quill'").toInt(), 0);
        EXPECT_TRUE(reader.release());
    }

    // The fault: the retry went into the transaction left open and was lost at close.
    QTest::mouseClick(editor->cmdSave(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(prompts->asked.size(), 1) << prompts->asked.last().text.toStdString();
    EXPECT_FALSE(editor && editor->isVisible());
    EXPECT_FALSE(insideTransaction(db.connection()));
    EXPECT_EQ(contactCount().toInt(), 1);
}

} // namespace
