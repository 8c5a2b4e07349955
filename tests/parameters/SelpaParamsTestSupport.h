/*
 * Seeds the SELPA parameter table and gives the tests of that screen one fixture for opening it,
 * moving through its rows and reading both screen and database. SetUp puts the rows of kRows in
 * place before the base class prepares the forecasting data. open() turns a Logon into a context
 * and shows the form, and the helpers that read the page or the current row work on that form, so
 * they need an open() first.
 */
#pragma once

#include "core/Forecasting.h"
#include "core/clsGlobalParam.h"
#include "parameters/ctlLeaSelpaParams_1.h"
#include "parameters/frmLeaSelpaParams.h"
#include "platform/MaskNumBox.h"
#include "platform/Recordset.h"
#include "support/TestSupport.h"
#include "ForecastScreenTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace selpatest {

using forecasttest::settle;

// Who logs on. The group and district go to forecastContext and the region into AURegion; it is
// empty for the county office and the school district, whose scopes do not depend on it.
struct Logon {
    int group;
    int district;
    const char* region;
};
// District 10577 has no row among the seeded ones, so what this logon lists comes from its group
// and county.
constexpr Logon kCountyOffice{2, 10577, ""};
constexpr Logon kDistrict{3, 72630, ""};
constexpr Logon kSelpa{5, 57500, "5701"};

// The SELPA districts of the test, 2003, in region order, with a row of another county and one
// of another year that no scope of county 57 in 2003 shows. 72630 belongs to two regions.
inline const char* const kRows =
    "INSERT INTO LeaSelpaParams (FISCAL_YEAR, AU_COUNTY, SCHOOL_DISTRICT_ID, SELPA_AUREGION, SELPA_DISTRICTREGION, "
    "SchoolDistrictName, InAllocSDC1, InAllocSDC2, InAllocRs, InAllocDIS, InAllocTotal, SSR, NSSSR, SSSR, SDCrate, "
    "RSPrate, DISrate, Aiderate, TotalK12ADA, TotalADA, Str, IncidenceMultiplier, AllFundsEntitlement, SuppBase, "
    "COLAperK12ADA, DecGrowth, BaseRate, PSRSRate, LowIncidence, Apportionment, NPSLCIEntitlement, "
    "NPSECPEntitlement, SuppEq200102, SupplementtoBaseRate) VALUES "
    "(2003, 57, 72640, '5702', '570201', 'Millrace Valley Unified', 3, 1.5, 0, 0.5, 5, 0.35, 0.1275, 0.2163, "
    "41520, 32480, 12410, 9860, 640, 652.5, 0.5, 1.012, 34100, 388.4, 12.75, 0.0012, 611.2, 38.5, 2, 42600, 0, 0, "
    "0, 4.25), "
    "(2003, 57, 57500, '5701', '5701', 'Tallyvane Sample SELPA', 1.5, 1, 0.5, 2, 5, 0.5, 0.1275, 0.2163, 41520, "
    "32480, 12410, 9860, 812.5, 840.25, 0.5, 1.012, 412500, 388.4, 12.75, 0.0031, 611.2, 38.5, 21, 515600, 18250, "
    "6400, 0, 4.25), "
    "(2003, 57, 72630, '5701', '570113', 'Cedarbrook Joint Unified', 0.5, 0, 1.25, 1, 2.75, 0.47, 0.1275, 0.2163, "
    "41000, 32480, 12410, 9860, 5102.25, 5160, 0.5, 1.012, 262900, 388.4, 12.75, 0.0042, 611.2, 38.5, 5, 327800, "
    "11900, 3100, 0, 4.25), "
    "(2003, 57, 72610, '5701', '570101', 'Larkspur Hollow Elementary', 2, 0.5, 1, NULL, 3.5, 0.42, 0.1275, 0.2163, "
    "42000, 32480, 12410, 9860, 1840.5, 1861, 0.5, 1.012, 96300, 388.4, 12.75, 0.0028, 611.2, 38.5, 3, 120400, "
    "4200, 0, 0, 4.25), "
    "(2003, 57, 72630, '5702', '570202', 'Cedarbrook Joint Unified', 1, 1, 1, 1, 4, 0.4, 0.1275, 0.2163, 43000, "
    "32480, 12410, 9860, 3000, 3050, 0.5, 1.012, 150000, 388.4, 12.75, 0.002, 611.2, 38.5, 4, 190000, 7000, 0, 0, "
    "4.25), "
    "(2003, 61, 61234, '6101', '610101', 'Ashgrove Unified', 9, 9, 9, 9, 36, 0.4, 0.1275, 0.2163, 41520, 32480, "
    "12410, 9860, 3000, 3050, 0.5, 1.012, 150000, 388.4, 12.75, 0.002, 611.2, 38.5, 2, 190000, 7000, 0, 0, 4.25), "
    "(2002, 57, 72610, '5701', '570101', 'Larkspur Hollow Elementary', 7, 7, 7, 7, 28, 0.41, 0.125, 0.21, 40300, "
    "31500, 12050, 9570, 1822, 1843.5, 0.5, 1.01, 94100, 377.1, 12.4, 0.003, 593.4, 37.4, 2, 117600, 4100, 0, 0, "
    "4.1)";

// A fresh sample database made a forecasting file over the rows above: LeaSelpaParamsActual
// frozen from LeaSelpaParams.
class SelpaParamsTest : public forecasttest::ForecastScreenTest<frmLeaSelpaParams> {
protected:
    // The order matters: the sample's own rows go first so that only kRows remain, and the base
    // SetUp runs last because the frozen table is made from what LeaSelpaParams holds at that
    // moment.
    void SetUp() override
    {
        db.connection().execute(QStringLiteral("DELETE FROM LeaSelpaParams"));
        db.connection().execute(QString::fromLatin1(kRows));
        ForecastScreenTest::SetUp();
    }

    static clsGlobalParam context(const Logon& logon)
    {
        clsGlobalParam c = forecastContext(logon.group, logon.district);
        // forecastContext takes no region, so it is added afterwards.
        c.AURegion = QString::fromLatin1(logon.region);
        return c;
    }

    frmLeaSelpaParams& open(const Logon& logon = kCountyOffice) { return openWith(context(logon)); }
    // Lets go of the form; page(), box(), header() and the row helpers dereference m_form and may
    // not be used again until the next open().
    void closeForm() { m_form.reset(); }

    ctlLeaSelpaParams_1& page() { return *m_form->ctlLeaSelpaParams_11; }
    // Takes the column name without its prefix: "SSR" finds txtSSR and "SSRActual" its frozen
    // twin. A control that is not a MaskNumBox gives null.
    tv::MaskNumBox* box(const QString& name) override { return qobject_cast<tv::MaskNumBox*>(page().control("txt" + name)); }

    // The regions of the rows the screen holds, in their order.
    QStringList listedRegions()
    {
        // The scope test calls shownRegion() right after this walk and expects the first region,
        // so moving through these rows must leave the form on its current row.
        tv::Recordset rows = m_form->rows();
        QStringList regions;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            regions << rows.value("SELPA_DISTRICTREGION").toString();
        return regions;
    }

    QString shownRegion() const { return m_form->rows().value("SELPA_DISTRICTREGION").toString(); }
    QString header(const QString& label) { return page().headerLabel(label)->text(); }

    // Moves to the row of a region with the move buttons.
    void moveTo(const QString& region)
    {
        click(m_form->cmdMoveFirst->isEnabled() ? m_form->cmdMoveFirst : m_form->cmdMoveNext);
        // Next is disabled on the last row, so the loop ends even when the region is not in the
        // list; the check below then reports it.
        while (shownRegion() != region && m_form->cmdMoveNext->isEnabled())
            click(m_form->cmdMoveNext);
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_EQ(shownRegion(), region);
    }

    // Region and district are bound as values, while table and column are put into the text
    // because SQL cannot bind names. Year 2003 and county 57 are fixed, so the rows of county 61
    // and of 2002 cannot be read with this.
    QVariant stored(const QString& table, const QString& column, const QString& region, int district)
    {
        return db.connection().scalar(
            QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE FISCAL_YEAR = 2003 AND AU_COUNTY = 57 AND "
                           "SELPA_DISTRICTREGION = ? AND SCHOOL_DISTRICT_ID = ?")
                .arg(column, table),
            {region, district});
    }

    // Every row of a table as text, in key order.
    QStringList tableRows(const QString& table)
    {
        // The fixed sort order lets two snapshots of a table be compared as lists. The class name
        // is needed because this one-argument version hides the base version.
        return ForecastScreenTest::tableRows(
            table, QStringLiteral("FISCAL_YEAR, AU_COUNTY, SCHOOL_DISTRICT_ID, SELPA_AUREGION, SELPA_DISTRICTREGION"));
    }
};

} // namespace selpatest
