#include "core/DatabaseBuilder.h"
#include "core/DatabaseFiles.h"
#include "core/Forecasting.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class DatabaseFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_source = QDir(m_dir.path()).filePath(QStringLiteral("Data/REZARA.db"));
        m_target = tv::forecastFilePath(m_dir.path(), 0);
        tv::createDatabase(m_source, true);
        tv::Connection db(m_source);
        db.open();
        // One parameter row and one preload row only, so the unconditioned reads below see them.
        db.execute(QStringLiteral("DELETE FROM Param"));
        db.execute(QStringLiteral("DELETE FROM Preload"));
        db.execute(QStringLiteral("INSERT INTO Param (FISCAL_YEAR, COLA) VALUES (2003, 2.5)"));
        db.execute(QStringLiteral("INSERT INTO ParamActual (FISCAL_YEAR, COLA) VALUES (2002, 9.9)"));
        db.execute(QStringLiteral("INSERT INTO Preload (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
                                  "PyAmtMeal) VALUES (2003, 57, 72630, 0, 0, 11.0)"));
    }

    static QVariant value(const QString& path, const QString& sql)
    {
        tv::Connection db(path);
        db.open();
        return db.scalar(sql);
    }

    // The folder holds nothing but the files a test made.
    QStringList dataFiles() const
    {
        QStringList files = QDir(QDir(m_dir.path()).filePath(QStringLiteral("Data"))).entryList(QDir::Files);
        files.sort();
        return files;
    }

    QTemporaryDir m_dir;
    QString m_source;
    QString m_target;
};

TEST_F(DatabaseFilesTest, ForecastFilesAreNamedByTheirYear)
{
    EXPECT_EQ(tv::forecastYearText(0), QStringLiteral("2003 - 04"));
    EXPECT_EQ(tv::forecastYearText(3), QStringLiteral("2006 - 07"));
    EXPECT_EQ(QFileInfo(tv::forecastFilePath(QStringLiteral("/base"), 1)).fileName(),
              QStringLiteral("REZARA_Forecast2004 - 05.db"));
}

TEST_F(DatabaseFilesTest, ACopyWithItsSnapshotFreezesTheOriginals)
{
    tv::copyDatabaseFile(m_source, m_target, [](tv::Connection& copy) { tv::takeForecastSnapshot(copy); });

    EXPECT_EQ(value(m_target, QStringLiteral("select COLA from ParamActual")).toDouble(), 2.5);
    EXPECT_EQ(value(m_target, QStringLiteral("select count(*) from ParamActual")).toInt(), 1);
    EXPECT_EQ(value(m_target, QStringLiteral("select PyAmtMeal from PreloadActual")).toDouble(), 11.0);
    EXPECT_EQ(value(m_target, QStringLiteral("select count(*) from qor_leas")).toInt(),
              value(m_source, QStringLiteral("select count(*) from qor_leas")).toInt());
    // The source keeps what it had.
    EXPECT_EQ(value(m_source, QStringLiteral("select COLA from ParamActual")).toDouble(), 9.9);
    EXPECT_EQ(dataFiles(), (QStringList{"REZARA.db", "REZARA_Forecast2003 - 04.db"}));
}

TEST_F(DatabaseFilesTest, AFailedCopyLeavesTheTargetAsItWas)
{
    tv::copyDatabaseFile(m_source, m_target);
    {
        tv::Connection db(m_target);
        db.open();
        db.execute(QStringLiteral("UPDATE Param SET COLA = 7.0"));
    }

    // A source another process holds locked.
    tv::Connection holder(m_source);
    holder.open();
    holder.execute(QStringLiteral("BEGIN EXCLUSIVE"));
    try {
        tv::copyDatabaseFile(m_source, m_target);
        FAIL() << "a locked source was copied";
    } catch (const tv::DatabaseCopyError& e) {
        EXPECT_EQ(e.stage(), tv::DatabaseCopyError::Stage::Copy);
    }
    EXPECT_TRUE(tv::isDatabaseLocked(m_source));
    holder.execute(QStringLiteral("ROLLBACK"));
    holder.close();
    EXPECT_FALSE(tv::isDatabaseLocked(m_source));
    EXPECT_EQ(value(m_target, QStringLiteral("select COLA from Param")).toDouble(), 7.0);

    // A source that is no database.
    const QString broken = QDir(m_dir.path()).filePath(QStringLiteral("Data/broken.db"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_THROW(tv::copyDatabaseFile(broken, m_target), tv::DatabaseCopyError);
    EXPECT_TRUE(tv::isDatabaseLocked(broken));

    // A snapshot that cannot be taken.
    {
        tv::Connection db(m_source);
        db.open();
        db.execute(QStringLiteral("DROP TABLE Preload"));
    }
    EXPECT_THROW(tv::copyDatabaseFile(m_source, m_target, [](tv::Connection& copy) { tv::takeForecastSnapshot(copy); }),
                 tv::DbError);

    EXPECT_EQ(value(m_target, QStringLiteral("select COLA from Param")).toDouble(), 7.0);
    EXPECT_EQ(dataFiles(), (QStringList{"REZARA.db", "REZARA_Forecast2003 - 04.db", "broken.db"}));
}

TEST_F(DatabaseFilesTest, ASnapshotMakesTheFrozenTableWhenTheFileHasNone)
{
    tv::Connection db(m_source);
    db.open();
    db.execute(QStringLiteral("DROP TABLE LeaSelpaParamsActual"));
    db.execute(QStringLiteral("INSERT INTO LeaSelpaParams (FISCAL_YEAR, AU_COUNTY, SCHOOL_DISTRICT_ID, SELPA_AUREGION, "
                              "SELPA_DISTRICTREGION, SSR) VALUES (2003, 57, 72630, '5701', '570103', 0.5)"));
    tv::takeForecastSnapshot(db);
    EXPECT_EQ(db.scalar(QStringLiteral("select SSR from LeaSelpaParamsActual")).toDouble(), 0.5);
}

} // namespace
