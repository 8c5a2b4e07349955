#include "SeSNFTestSupport.h"

#include "core/clsDataAccess.h"
#include "core/modCOE.h"
#include "screens/selpa/frmSeSNFCopy.h"

#include <QAction>
#include <QListWidget>

namespace {

class SeSNFCopy : public snftest::ScreenTest {
protected:
    // Tools > Copy Data, moving every line right and copying, or doing what `use` does.
    void copyAll(const std::function<void(frmSeSNFCopy&)>& use = {})
    {
        answers().queueDialog([use](QDialog& dialog) {
            auto* copy = qobject_cast<frmSeSNFCopy*>(&dialog);
            if (!copy)
                return int(QDialog::Rejected);
            if (use) {
                use(*copy);
            } else {
                copy->cmdRightAll->click();
                copy->cmdAddNew->click();
            }
            copy->cmdCancel->click();
            return int(QDialog::Rejected);
        });
        QAction* item = form().menuItem(QStringLiteral("mnu_Copy"));
        ASSERT_TRUE(item && item->isEnabled());
        item->trigger();
        snftest::settle();
    }

    static QStringList lines(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    qint32 storedCertificate()
    {
        tv::Recordset all = clsDataAccess().GetRecordset(QStringLiteral(
            "SELECT * FROM SeSNF WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND "
            "SCHOOL_DISTRICT_ID = 72620 AND SCHOOL_ID = 0"));
        return GetGroupCertKey(all, GetSortOrder(snftest::context(2), QStringLiteral("SeSNF")));
    }
};

// In P-2 every P-1 facility arrives as itself: both facilities that share a licence number and
// the one without a licence number (the fault: matched by licence alone, the first row came
// twice, the second never, and the one without a licence not at all while "completed" was said).
// Keys, status row and screen follow; the check's date stays.
TEST_F(SeSNFCopy, EveryChosenRowArrivesAsItself)
{
    storeStatus(2);
    frmSeSNF& f = open(2);
    QStringList offered;
    copyAll([&offered](frmSeSNFCopy& copy) {
        EXPECT_EQ(copy.windowTitle(), QStringLiteral("Copy SNF Data"));
        offered = lines(copy.lstSchools);
        copy.cmdRightAll->click();
        copy.cmdAddNew->click();
        EXPECT_EQ(lines(copy.lstSchools).size(), 3);
        EXPECT_TRUE(lines(copy.lstSelected).isEmpty());
    });
    const QChar nbsp(0x00A0);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Bayview Care Center") + nbsp + QStringLiteral("SNF-100221"),
                                    QStringLiteral("Bayview Care Center West") + nbsp + QStringLiteral("SNF-100221"),
                                    QStringLiteral("Harbor Rest Home") + nbsp}));
    EXPECT_TRUE(wasAsked(QStringLiteral("Copy operation completed"))) << askedSoFar();
    EXPECT_EQ(rowCount(2), 4);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SpEdCosts"), QStringLiteral("Bayview Care Center West")).toDouble(), 9600.0);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ADA"), QStringLiteral("Harbor Rest Home")).toDouble(), 0.5);
    EXPECT_EQ(stored(QStringLiteral("SNFLicenseNumber"), QStringLiteral("Harbor Rest Home")).toString(), QString());
    EXPECT_EQ(stored(QStringLiteral("UserAddedSNF"), QStringLiteral("Harbor Rest Home")).toInt(), -1);
    EXPECT_EQ(rowCount(1), 3);
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 4);
    EXPECT_EQ(status(QStringLiteral("NUM_ERROR")).toInt(), 0);
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toLongLong(), qint64(storedCertificate()));
    EXPECT_EQ(status(QStringLiteral("LAST_EDIT_CHECK_DATE")).toDateTime(), QDateTime(QDate(2003, 11, 3), QTime(9, 30)));
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 4"));
    EXPECT_EQ(f.kindList()->currentText(), QStringLiteral("SNF"));
}

// A facility already in the period is overwritten column by column; no second row appears.
TEST_F(SeSNFCopy, AFacilityOfThePeriodIsOverwritten)
{
    db.connection().execute(QStringLiteral(
        "INSERT INTO SeSNF (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NpsNpaTypeID, "
        "SelpaLocation, SNFName, SNFLicenseNumber, ADA, SpEdCosts, CERT_KEY) VALUES (2003, 2, 57, 72620, 0, 0, 57, "
        "'Bayview Care Center', 'SNF-100221', 9, 99, 5)"));
    open(2);
    copyAll([](frmSeSNFCopy& copy) {
        copy.lstSchools->item(0)->setSelected(true);
        copy.cmdRight->click();
        copy.cmdAddNew->click();
    });
    EXPECT_EQ(rowCount(2), 2);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ADA"), QStringLiteral("Bayview Care Center")).toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SpEdCosts"), QStringLiteral("Bayview Care Center")).toDouble(), 18500.0);
    EXPECT_EQ(stored(QStringLiteral("SNFAddress"), QStringLiteral("Bayview Care Center")).toString(),
              QStringLiteral("410 Harbor Blvd"));
}

// A refused insert rolls the whole copy back and says so: rows and status row stay.
TEST_F(SeSNFCopy, ARefusedInsertRollsBack)
{
    storeStatus(2);
    open(2);
    db.connection().execute(QStringLiteral(
        "CREATE TRIGGER refuse_copy BEFORE INSERT ON SeSNF WHEN NEW.SNFName = 'Harbor Rest Home' "
        "BEGIN SELECT RAISE(ABORT, 'no room for this home'); END"));
    copyAll();
    EXPECT_TRUE(wasAsked(QStringLiteral("no room for this home")));
    EXPECT_FALSE(wasAsked(QStringLiteral("Copy operation completed")));
    EXPECT_EQ(rowCount(2), 1);
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toInt(), 111);
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 9);
}

// Without prior-period rows Copy Data says so and shows no dialog; in P-1 it is off.
TEST_F(SeSNFCopy, NothingToCopyFrom)
{
    open(2, 72610);
    answers().asked.clear();
    form().menuItem(QStringLiteral("mnu_Copy"))->trigger();
    snftest::settle();
    EXPECT_TRUE(wasAsked(QStringLiteral("Data does not exist")));
    EXPECT_TRUE(answers().dialogsShown.isEmpty());
    open(1);
    EXPECT_FALSE(form().menuItem(QStringLiteral("mnu_Copy"))->isEnabled());
}

} // namespace
