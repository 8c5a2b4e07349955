// Two users on one LEA's placements: the second save must not overwrite what the first saved
// after the second opened the screen.
#include "PlacementsTestSupport.h"

#include "core/clsDataAccess.h"
#include "core/modCOE.h"
#include "core/modValidationCalculation.h"
#include "platform/MaskNumBox.h"
#include "screens/selpa/ctlSeNpsLci_1.h"
#include "screens/selpa/frmSeNpsLci.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace placementstest;

namespace {

class PlacementsConflict : public tvtest::ScreenFixture<frmSeNpsLci> {
protected:
    tvtest::BuiltComponentsScope components;

    static void chooseType(frmSeNpsLci& f, const QString& type)
    {
        QComboBox* list = f.kindList();
        const int index = list->findText(type);
        ASSERT_GE(index, 0);
        list->setCurrentIndex(index);
        emit list->activated(index);
        settle();
    }

    static tv::MaskNumBox* box(frmSeNpsLci& f, const char* column)
    {
        return f.ctlSeNpsLci_11->numberBox(QLatin1String(column));
    }

    static void press(QPushButton* button)
    {
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        button->click();
        settle();
    }

    // The other user's copy of the screen, on the first school placement.
    std::unique_ptr<frmSeNpsLci> openOther()
    {
        auto other = std::make_unique<frmSeNpsLci>(placementContext());
        other->show();
        settle();
        chooseType(*other, QStringLiteral("NPS"));
        return other;
    }

    // Everything of the LEA the two screens write: its placement rows and its status row.
    QString stored()
    {
        QStringList out;
        tv::Recordset rows = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT * FROM SeNpsLci WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND COUNTY_ID = 57 AND "
                           "SCHOOL_DISTRICT_ID = ? ORDER BY NpsNpaTypeID, Code"),
            {kMillrace});
        for (; !rows.eof(); rows.moveNext()) {
            QStringList values;
            for (int i = 0; i < rows.fieldCount(); ++i)
                values << rows.value(i).toString();
            out << values.join(',');
        }
        tv::Recordset status = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE FROM LEA_FORMS_STATUS WHERE "
                           "FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND "
                           "SCHOOL_ID = 0 AND FORM_NO = 101"),
            {kMillrace});
        for (int i = 0; !status.eof() && i < status.fieldCount(); ++i)
            out << status.value(i).toString();
        return out.join('\n');
    }

    // The certificate number of the stored rows, as the status row must hold it.
    qint64 certificateOfStoredRows()
    {
        tv::Recordset all = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT * FROM SeNpsLci WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND COUNTY_ID = 57 AND "
                           "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0"),
            {kMillrace});
        return GetGroupCertKey(all, QStringLiteral(" Order by FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                                   "SCHOOL_ID, NpsNpaTypeID, Code, LCILicenseNumber, SelpaLocation"));
    }

    QVariant statusCertificate()
    {
        return db.connection().scalar(
            "SELECT CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND "
            "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND FORM_NO = 101",
            {kMillrace});
    }
};

struct ConflictCase {
    const char* name;
    // What the other user does on the placement both screens show; null for nothing.
    void (*other)(frmSeNpsLci& f, tvtest::ScriptedPrompts& prompts);
    bool refused;
};

const ConflictCase kCases[] = {
    {"nothing changed underneath", nullptr, false},
    {"same figure changed underneath",
     [](frmSeNpsLci& f, tvtest::ScriptedPrompts&) {
         tvtest::retype(f.ctlSeNpsLci_11->numberBox(QStringLiteral("ADA")), QStringLiteral("3"));
         f.cmdRecalculate->click();
     },
     true},
    {"another figure of the row changed underneath",
     [](frmSeNpsLci& f, tvtest::ScriptedPrompts&) {
         tvtest::retype(f.ctlSeNpsLci_11->numberBox(QStringLiteral("PupilCount")), QStringLiteral("9"));
         f.cmdRecalculate->click();
     },
     true},
    {"row deleted underneath",
     [](frmSeNpsLci& f, tvtest::ScriptedPrompts& prompts) {
         prompts.queue(tv::PromptButton::Yes);
         f.cmdDelete->click();
     },
     true},
};

} // namespace

TEST_F(PlacementsConflict, ASaveOverAPlacementAnotherUserSavedSinceIsRefusedAndKeepsTheEntries)
{
    // The fault: the later save overwrote the other user's figures by key, and the status row's
    // certificate number was made from rows the file no longer held.
    int round = 0;
    for (const ConflictCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A figure unlike any stored before, so the save has something to write.
        const QString typed = QString::number(7.5 + ++round);
        frmSeNpsLci& mine = openScreen(placementContext());
        chooseType(mine, QStringLiteral("NPS"));
        std::unique_ptr<frmSeNpsLci> other = openOther();
        ASSERT_EQ(mine.ctlSeNpsLci_11->NpsName(), other->ctlSeNpsLci_11->NpsName());

        const QString before = stored();
        if (c.other) {
            c.other(*other, answers());
            settle();
        }
        ASSERT_EQ(before != stored(), c.other != nullptr);
        const qsizetype askedBefore = answers().asked.size();
        const QString left = stored();

        tvtest::retype(box(mine, "ADA"), typed);
        press(mine.cmdRecalculate);
        if (!c.refused) {
            EXPECT_EQ(answers().asked.size(), askedBefore);
            EXPECT_FALSE(mine.bChanged);
            EXPECT_NE(stored(), left);
        } else {
            ASSERT_EQ(answers().asked.size(), askedBefore + 1);
            EXPECT_EQ(answers().asked.last().text,
                      "Saving form 101 failed. This record was changed by another user or program since it was "
                      "opened. Your entries are kept; close the screen and open it again to see the stored values."
                      "\n\nNothing was changed.");
            EXPECT_EQ(stored(), left);
            EXPECT_TRUE(mine.bChanged);
            EXPECT_EQ(box(mine, "ADA")->formattedText(), typed + "0");
        }
        EXPECT_EQ(statusCertificate().toLongLong(), certificateOfStoredRows());
        EXPECT_EQ(db.connection().transactionDepth(), 0);
        other.reset();
        m_form.reset();
        settle();
    }
}

namespace {

// What another program (a second connection, as the sqlite3 shell would) does to the LEA's
// placements while the screen is open: `shown` is the placement the screen shows, `other` another
// school placement of the same type.
struct UnderneathCase {
    const char* name;
    const char* sql;  // ?1: the code of the placement changed, ?2: the LEA's district
    bool onShown;     // the statement touches the placement being edited
};

const UnderneathCase kUnderneath[] = {
    {"another placement of the type shown added",
     "CREATE TEMP TABLE added AS SELECT * FROM SeNpsLci WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND COUNTY_ID = 57 "
     "AND SCHOOL_DISTRICT_ID = ?2 AND SCHOOL_ID = 0 AND Code = ?1;",
     false},
    {"another placement of the type shown removed",
     "DELETE FROM SeNpsLci WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ?2 "
     "AND SCHOOL_ID = 0 AND Code = ?1",
     false},
    {"another figure of another placement changed, with its key",
     "UPDATE SeNpsLci SET PupilCount = ifnull(PupilCount, 0) + 3, CERT_KEY = ifnull(CERT_KEY, 0) + 1 WHERE "
     "FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ?2 AND SCHOOL_ID = 0 AND "
     "Code = ?1",
     false},
    {"another figure of the placement being edited changed",
     "UPDATE SeNpsLci SET PupilCount = ifnull(PupilCount, 0) + 3 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND "
     "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ?2 AND SCHOOL_ID = 0 AND Code = ?1",
     true},
};

} // namespace

TEST_F(PlacementsConflict, TheStatusRowCountsAndCertifiesThePlacementsStoredWhateverAnotherProgramDidUnderneath)
{
    // The fault: the save counted and certified the placements the screen had read: 3 where 4 (or 2)
    // school placements were stored, with a certificate of neither; and a figure another program
    // had changed in the row being edited stayed beside a key and totals made from the old one.
    double typed = 6;
    for (const UnderneathCase& c : kUnderneath) {
        SCOPED_TRACE(c.name);
        typed += 0.25;  // a figure unlike any stored before, so the save has something to write
        frmSeNpsLci& mine = openScreen(placementContext());
        chooseType(mine, QStringLiteral("NPS"));
        const QString shown = mine.ctlSeNpsLci_11->NpsCode();
        const QString other =
            db.connection()
                .scalar("SELECT Code FROM SeNpsLci WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND COUNTY_ID = 57 AND "
                        "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND NpsNpaTypeID = 0 AND Code <> ? ORDER BY Code",
                        {kMillrace, shown})
                .toString();
        ASSERT_FALSE(other.isEmpty());
        const QString code = c.onShown ? shown : other;
        {
            tv::Connection writer(db.path());
            writer.open(false, 200);
            writer.execute(QString::fromLatin1(c.sql), {code, kMillrace});
            if (QByteArray(c.sql).startsWith("CREATE TEMP TABLE added")) {
                writer.execute("UPDATE temp.added SET Code = 'NPS-9901', Name = 'Heron Bay School', CERT_KEY = 4242");
                writer.execute("INSERT INTO SeNpsLci SELECT * FROM temp.added");
            }
        }
        const QString left = stored();
        const qsizetype askedBefore = answers().asked.size();

        tvtest::retype(box(mine, "ADA"), QString::number(typed));
        press(mine.cmdRecalculate);
        const QVariant ada =
            db.connection().scalar("SELECT ADA FROM SeNpsLci WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND "
                                   "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND Code = ?",
                                   {kMillrace, shown});
        if (c.onShown) {
            ASSERT_EQ(answers().asked.size(), askedBefore + 1);
            EXPECT_TRUE(answers().asked.last().text.contains("changed by another user or program"));
            EXPECT_EQ(stored(), left) << "the other program's figure stays, and nothing of the save";
            EXPECT_TRUE(mine.bChanged);
        } else {
            EXPECT_EQ(answers().asked.size(), askedBefore) << answers().asked.last().text.toStdString();
            EXPECT_EQ(ada.toDouble(), typed);
            EXPECT_FALSE(mine.bChanged);
        }
        if (!c.onShown) {
            const QVariant rows =
                db.connection().scalar("SELECT COUNT(*) FROM SeNpsLci WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND "
                                       "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0",
                                       {kMillrace});
            EXPECT_EQ(db.connection().scalar(
                          "SELECT NUM_RECORD FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND "
                          "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND FORM_NO = 101",
                          {kMillrace}).toInt(),
                      rows.toInt());
            EXPECT_EQ(statusCertificate().toLongLong(), certificateOfStoredRows());
        }
        EXPECT_EQ(db.connection().transactionDepth(), 0);
        m_form.reset();
        settle();
        // The next case starts from the sample again.
        db.connection().execute("DELETE FROM SeNpsLci WHERE Code = 'NPS-9901'");
    }
}
