#include "ParamTestSupport.h"

#include "core/RecordBinding.h"

#include <QLabel>
#include <QSignalSpy>
#include <functional>

namespace {

std::unique_ptr<tv::EntryPage> makePage(int tab)
{
    if (tab == 1)
        return std::make_unique<ctlParam_1>();
    return std::make_unique<ctlParam_3>();
}

TEST(ParamPages, EveryRowPairsTwoBoxesOfOneColumnOfTheParameterTables)
{
    tvtest::TestDatabase db;
    QStringList paramColumns;
    for (const tv::ColumnInfo& c : db.connection().columns(QStringLiteral("Param")))
        paramColumns << c.name;
    QStringList frozenColumns;
    for (const tv::ColumnInfo& c : db.connection().columns(QStringLiteral("ParamActual")))
        frozenColumns << c.name;
    EXPECT_EQ(frozenColumns, paramColumns);

    const struct {
        int tab;
        const char* prefix;
        int rows;
    } pages[] = {{1, "A-", 54}, {4, "D-", 18}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.tab);
        const auto page = makePage(p.tab);
        QStringList newColumns;
        QStringList originalColumns;
        for (QWidget* control : tv::boundControls(page->Controls())) {
            EXPECT_TRUE(paramColumns.contains(tv::pairColumn(control))) << control->objectName().toStdString();
            (tv::pairSide(control) == tv::PairSide::New ? newColumns : originalColumns) << tv::pairColumn(control);
        }
        EXPECT_EQ(newColumns.size(), p.rows);
        EXPECT_EQ(originalColumns, newColumns);
        EXPECT_EQ(newColumns.removeDuplicates(), 0);
        for (int n = 1; n <= p.rows; ++n) {
            const QString label = QLatin1String(p.prefix) + QString::number(n);
            auto* rowLabel = qobject_cast<QLabel*>(page->control(QStringLiteral("lblFields1_") + newColumns.at(n - 1)));
            ASSERT_NE(rowLabel, nullptr) << label.toStdString();
            EXPECT_EQ(rowLabel->text(), label);
        }
    }
}

TEST(ParamPages, CaptionsKeepClearOfTheRowLabelsAndShowAllTheirLines)
{
    // Sized to their text in a font wider than the designed one, long captions ran into the
    // row labels ("...for Grades K-3A-46").
    for (int tab : {1, 4}) {
        const auto page = makePage(tab);
        for (QWidget* control : tv::boundControls(page->Controls())) {
            if (tv::pairSide(control) != tv::PairSide::New)
                continue;
            const QString column = tv::pairColumn(control);
            SCOPED_TRACE(column.toStdString());
            auto* caption = qobject_cast<QLabel*>(page->control(QStringLiteral("lblFields_") + column));
            auto* rowLabel = qobject_cast<QLabel*>(page->control(QStringLiteral("lblFields1_") + column));
            ASSERT_NE(caption, nullptr);
            ASSERT_NE(rowLabel, nullptr);
            EXPECT_LT(caption->geometry().right(), rowLabel->x());
            const int needed = caption->wordWrap() ? caption->heightForWidth(caption->width())
                                                   : caption->sizeHint().height();
            EXPECT_GE(caption->height(), needed);
            if (!caption->wordWrap())
                EXPECT_GE(caption->width(), caption->sizeHint().width());
        }
    }
}

TEST(ParamPages, BoxesShowTheirRowsFormatOnBothSides)
{
    const struct {
        int tab;
        const char* column;
        double value;
        const char* shown;
    } cases[] = {
        {4, "AeSdStateProrationFactor", 1.5, "1.500000000"},           // D-1
        {4, "PersCurrentRateQuellport", 0.098765432, "0.098765432"},   // D-17
        {4, "PercentIncrease", 1.125, "1.125"},                        // D-18, three decimals
        {1, "ProOneTimeFactor", 0.5, "0.50000000"},                    // A-30, eight decimals
        {1, "BasicAidFactor", 2400, "2,400"},                          // A-31, whole numbers
        {1, "ProrationFactor", 0.975, "1"},                            // A-17, whole numbers
        {1, "UnifCap", 0.018, "0.018"},
        {1, "ElemCap", 0.01523, "0.01523"},
        {1, "PersCurrentRate", 0.10421, "0.10421"},
        {1, "FundRateADA", 5846.21, "5,846.21"},
        {1, "EstCOLAAdjFactor", 0.9915, "0.9915"},
        {1, "BGPADA9to12", 5488, "5,488"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const auto page = makePage(c.tab);
        QSignalSpy changed(page.get(), &tv::EntryPage::PropChanged);
        const QString column = QLatin1String(c.column);
        for (const QString& name : {column, column + QStringLiteral("Actual")}) {
            auto* box = qobject_cast<tv::MaskNumBox*>(page->control(QStringLiteral("txt") + name));
            ASSERT_NE(box, nullptr) << name.toStdString();
            box->setValue(c.value);
            EXPECT_EQ(box->formattedText(), QLatin1String(c.shown)) << name.toStdString();
            EXPECT_EQ(box->value(), c.value);
        }
        EXPECT_EQ(changed.count(), 0);
    }
}

TEST(ParamPages, TheWordRuleDisablesNewValuesOnlyForElementaryDistricts)
{
    // The rule reads the district type in any case by its start, where the page's own rule
    // compared "Elem" and "high" exactly; the screen never applies it.
    const struct {
        const char* districtType;
        bool newValuesDisabled;
    } cases[] = {{"Elem", true}, {"ELEMENTARY", true}, {"high", false}, {"Unified", false}, {"", false}};
    for (const auto& c : cases) {
        for (int tab : {1, 4}) {
            SCOPED_TRACE(std::string(c.districtType) + " tab " + std::to_string(tab));
            const auto page = makePage(tab);
            clsGlobalParam context;
            context.DistrictType = QLatin1String(c.districtType);
            context.ReportYear = 2003;
            page->SetLEAType(context);
            int newBoxes = 0;
            for (QWidget* control : tv::boundControls(page->Controls())) {
                if (tv::pairSide(control) == tv::PairSide::Original) {
                    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
                } else {
                    ++newBoxes;
                    EXPECT_EQ(control->isEnabled(), !c.newValuesDisabled) << control->objectName().toStdString();
                }
            }
            EXPECT_EQ(newBoxes, tab == 1 ? 54 : 18);
        }
    }
}

} // namespace
