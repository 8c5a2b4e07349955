#pragma once

#include "core/Forecasting.h"
#include "core/clsGlobalParam.h"
#include "parameters/ctlPreload_1.h"
#include "parameters/frmPreload.h"
#include "platform/MaskNumBox.h"
#include "platform/Recordset.h"
#include "shell/EntryPage.h"
#include "shell/ctlTabCombo.h"
#include "support/TestSupport.h"
#include "ForecastScreenTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace preloadtest {

using forecasttest::settle;

// The logons of the sample county: a county office, a district and a charter school.
struct Logon {
    int group;
    int district;
    int school;
};
constexpr Logon kCountyOffice{2, 10577, 0};
constexpr Logon kDistrict{3, 72630, 0};
constexpr Logon kCharter{4, 72630, 5730011};

// An LEA's preload row by its key (year 2003, county 57).
struct LeaKey {
    int district;
    int school;
    int rop;
    bool operator==(const LeaKey&) const = default;
};

inline void PrintTo(const LeaKey& k, std::ostream* os)
{
    *os << "(" << k.district << ", " << k.school << ", " << k.rop << ")";
}

// A fresh sample database made a forecasting file: PreloadActual frozen from Preload.
class PreloadTest : public forecasttest::ForecastScreenTest<frmPreload> {
protected:
    static clsGlobalParam context(const Logon& logon)
    {
        clsGlobalParam c = forecastContext(logon.group, logon.district);
        c.SchoolId = logon.school;
        return c;
    }

    // Opens the screen as the main window does in forecasting mode, shown and settled.
    frmPreload& open(const Logon& logon = kCountyOffice) { return openWith(context(logon)); }

    ctlPreload_1& page() { return *m_form->ctlPreload_11; }

    tv::MaskNumBox* box(const QString& name) override { return qobject_cast<tv::MaskNumBox*>(page().control("txt" + name)); }

    QStringList kindItems()
    {
        QStringList items;
        for (int i = 0; i < m_form->kindList()->count(); ++i)
            items << m_form->kindList()->itemText(i);
        return items;
    }

    // Picks a kind in the list as a user does.
    void chooseKind(const QString& text)
    {
        QComboBox* list = m_form->kindList();
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
        settle();
    }

    // The keys of the rows the screen holds, in their order.
    QList<LeaKey> listedRows()
    {
        tv::Recordset rows = m_form->rows();
        QList<LeaKey> keys;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            keys << LeaKey{rows.value("SCHOOL_DISTRICT_ID").toInt(), rows.value("SCHOOL_ID").toInt(),
                           rows.value("ROP").toInt()};
        return keys;
    }

    LeaKey shownRow() const
    {
        const tv::Recordset& rows = m_form->rows();
        return {rows.value("SCHOOL_DISTRICT_ID").toInt(), rows.value("SCHOOL_ID").toInt(), rows.value("ROP").toInt()};
    }

    QString headerText(const QString& label)
    {
        QLabel* l = page().headerLabel(label);
        return l ? l->text() : QStringLiteral("<none>");
    }

    bool headerShown(const QString& label)
    {
        QLabel* l = page().headerLabel(label);
        return l && !l->isHidden();
    }

    QPushButton* button(const QString& name) { return m_form->button(name); }

    // A column of one stored row.
    QVariant stored(const QString& table, const QString& column, const LeaKey& key)
    {
        return db.connection().scalar(
            QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND "
                           "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND ROP = ?")
                .arg(column, table),
            {key.district, key.school, key.rop});
    }

    // Every row of a table as text, in key order: what a write changed shows as a diff.
    QStringList tableRows(const QString& table)
    {
        return ForecastScreenTest::tableRows(table, QStringLiteral("FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP"));
    }
};

} // namespace preloadtest
