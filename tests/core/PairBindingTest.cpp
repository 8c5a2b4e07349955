/*
 * Checks how two boxes share one column: "txt" plus the column name is the New side, and the same
 * name ending in "Actual", in whatever case, is the Original side. The first test checks the name
 * rules alone. The others build rows with makeRow and pass them through a small page of boxes,
 * filling or clearing one side at a time and then saving. Saving reads the New side and leaves the
 * row's other columns as they were.
 */
#include "core/RecordBinding.h"
#include "platform/ControlTag.h"
#include "platform/MaskNumBox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

namespace {

tv::FieldInfo doubleColumn(const QString& name)
{
    tv::FieldInfo f;
    f.name = name;
    f.type = tv::FieldType::Double;
    return f;
}

// Values are matched to columns by position, so both lists need the same order and length. An
// invalid QVariant stands for a Null.
tv::Recordset makeRow(const QStringList& columns, const QVariantList& values)
{
    QVector<tv::FieldInfo> fields;
    for (const QString& c : columns)
        fields << doubleColumn(c);
    tv::Recordset rs(fields);
    rs.appendStoredRow(QVector<QVariant>(values.begin(), values.end()));
    // The binding calls work on the current row, so the cursor is set on the single row before the
    // set is handed out.
    rs.moveFirst();
    return rs;
}

TEST(PairBinding, TheNameSaysTheSideAndTheColumn)
{
    // An "Actual" anywhere in the name once made an Original Value box, so a column such as
    // ActualAnnual199192ADA was never shown or saved on its New Value side.
    const struct {
        const char* name;
        bool bound;
        tv::PairSide side;
        const char* column;
    } cases[] = {
        {"txtMealsFactorActual", true, tv::PairSide::Original, "MealsFactor"},
        {"txtMealsFactorACTUAL", true, tv::PairSide::Original, "MealsFactor"},
        {"txtMealsFactoractual", true, tv::PairSide::Original, "MealsFactor"},
        {"txtMealsFactor", true, tv::PairSide::New, "MealsFactor"},
        {"txtActualAnnual199192ADA", true, tv::PairSide::New, "ActualAnnual199192ADA"},
        {"txtActualAnnual199192ADAActual", true, tv::PairSide::Original, "ActualAnnual199192ADA"},
        {"txtDUMMYOnReachEnd", false, tv::PairSide::New, ""},
        {"txtDUMMYOnReachEndFocusActual", false, tv::PairSide::New, ""},
        {"lblFieldsActual", false, tv::PairSide::New, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit box;
        box.setObjectName(QLatin1String(c.name));
        EXPECT_EQ(tv::isBoundControl(&box), c.bound);
        // Side and column mean nothing for an unbound box; the New and "" in those cases are only
        // fillers.
        if (!c.bound)
            continue;
        EXPECT_EQ(tv::pairSide(&box), c.side);
        // Only the last "Actual" is cut: txtActualAnnual199192ADAActual gives
        // ActualAnnual199192ADA, with its leading "Actual" kept.
        EXPECT_EQ(tv::pairColumn(&box), QLatin1String(c.column));
    }
}

// Two columns with a pair of boxes each. The widget has to be declared first, because the box
// initializers call add(), which makes it their parent. It owns the boxes, so the pointers last as
// long as the page.
struct PairPage {
    QWidget widget;
    tv::MaskNumBox* cola = add("txtCOLA");
    tv::MaskNumBox* colaActual = add("txtCOLAActual");
    tv::MaskNumBox* caps = add("txtUnifCap");
    tv::MaskNumBox* capsActual = add("txtUnifCapACTUAL");

    tv::MaskNumBox* add(const char* name)
    {
        auto* box = new tv::MaskNumBox(&widget);
        box->setObjectName(QLatin1String(name));
        tv::setControlTag(box, QStringLiteral("high"));
        return box;
    }
    QList<QWidget*> controls() const { return widget.findChildren<QWidget*>(); }
};

TEST(PairBinding, EachSideFillsAndClearsOnlyItsOwnBoxes)
{
    PairPage page;
    // The two rows differ in both columns, so a value that lands on the wrong side is noticed.
    const tv::Recordset edited = makeRow({"FISCAL_YEAR", "COLA", "UnifCap"}, {2003, 1.5, QVariant()});
    const tv::Recordset frozen = makeRow({"FISCAL_YEAR", "COLA", "UnifCap"}, {2003, 1.25, 0.018});

    tv::SetValuesFromRsParam(edited, page.controls(), tv::PairSide::New, false);
    EXPECT_EQ(page.cola->value(), 1.5);
    EXPECT_FALSE(page.caps->isEmpty());  // a Null shows 0
    EXPECT_EQ(page.caps->value(), 0.0);
    EXPECT_TRUE(page.colaActual->isEmpty());

    tv::SetValuesFromRsParam(frozen, page.controls(), tv::PairSide::Original, false);
    EXPECT_EQ(page.colaActual->value(), 1.25);
    EXPECT_EQ(page.capsActual->value(), 0.018);
    // Still the edited row's 1.5, not the frozen row's 1.25.
    EXPECT_EQ(page.cola->value(), 1.5);

    // Clearing one side leaves the other; the row is not read.
    tv::SetValuesFromRsParam(tv::Recordset(), page.controls(), tv::PairSide::Original, true);
    EXPECT_EQ(page.colaActual->value(), 0.0);
    EXPECT_EQ(page.cola->value(), 1.5);
    // A default Recordset has no columns, so this call can succeed only because clearing looks
    // nothing up in it.
    tv::SetValuesFromRsParam(tv::Recordset(), page.controls(), tv::PairSide::New, true);
    EXPECT_EQ(page.cola->value(), 0.0);
}

TEST(PairBinding, SavingTakesTheNewValuesOnlyAsNumbers)
{
    PairPage page;
    page.cola->setValueText(QStringLiteral("1,234.50"));
    page.caps->setValue(0.5);
    // 99 and 98 occur nowhere in the row; if an Original box were saved, COLA would read 99
    // instead of 1234.5.
    page.colaActual->setValue(99);
    page.capsActual->setValue(98);
    tv::Recordset rs = makeRow({"FISCAL_YEAR", "COLA", "UnifCap", "Other"}, {2003, 1.0, 2.0, 7.0});
    tv::SetValuesInRsParam(rs, page.controls());
    EXPECT_EQ(rs.value(QStringLiteral("COLA")).toDouble(), 1234.5);
    EXPECT_EQ(rs.value(QStringLiteral("UnifCap")).toDouble(), 0.5);
    // Other and FISCAL_YEAR have no box on the page, so saving must leave them alone.
    EXPECT_EQ(rs.value(QStringLiteral("Other")).toDouble(), 7.0);
    EXPECT_EQ(rs.value(QStringLiteral("FISCAL_YEAR")).toInt(), 2003);

    // A column the row lacks is refused before anything changes.
    tv::Recordset narrow = makeRow({"FISCAL_YEAR", "UnifCap"}, {2003, 2.0});
    EXPECT_THROW(tv::SetValuesInRsParam(narrow, page.controls()), tv::BindingError);
    // The box holds 0.5, so 2.0 here shows that UnifCap was not written before the missing COLA
    // was found.
    EXPECT_EQ(narrow.value(QStringLiteral("UnifCap")).toDouble(), 2.0);
}

} // namespace
