/*
 * Checks the binding between a page's controls and the current row of a recordset, in both
 * directions. A control named "txt" plus a column name is tied to that column, and its kind and
 * Tag decide how the value is converted. SetValuesFromRs fills the controls, or blanks them when
 * its last argument is true, and SetValuesInRs writes them back. The tests use a Page with each
 * kind of control and a row from makeRecord whose columns match it. They cover Nulls, empty
 * fields, type conversion, edit signals, and failures that must leave page and row as they were.
 */
#include "core/RecordBinding.h"
#include "platform/BoundCheckBox.h"
#include "platform/BoundComboBox.h"
#include "platform/ControlTag.h"
#include "platform/MaskDateBox.h"
#include "platform/MaskNumBox.h"
#include "platform/MaskTextBox.h"

#include <QDateTime>
#include <QLabel>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The size matters for text columns, where it is the longest text a save accepts; the other types
// here leave it 0.
tv::FieldInfo column(const char* name, tv::FieldType type, int size = 0)
{
    tv::FieldInfo f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.size = size;
    return f;
}

// A page-like widget with one control of each kind, named and tagged as the pages name them.
struct Page {
    // Declared before the controls because their initializers pass it to add() as the parent; it
    // also deletes them.
    QWidget widget;
    tv::MaskNumBox* amount = add<tv::MaskNumBox>("txtAMOUNT", "9;A;B;C");
    tv::MaskNumBox* count = add<tv::MaskNumBox>("txtHOURS", "elem;disabled");
    tv::MaskTextBox* name = add<tv::MaskTextBox>("txtNAME", "Z");
    tv::MaskDateBox* start = add<tv::MaskDateBox>("txtSTART_DATE", "Z");
    // Tag "I" keeps a control out of filling and saving, but clearing still reaches it.
    tv::MaskNumBox* skipped = add<tv::MaskNumBox>("txtEST_ADA", "I");
    tv::BoundComboBox* payment = add<tv::BoundComboBox>("txtPMT_TYPE", "cbo");
    tv::BoundCheckBox* flag = add<tv::BoundCheckBox>("txtFLAG", "chk");
    // The same kind of control as txtFLAG, but over an Integer column, where yes is 1 and not -1.
    tv::BoundCheckBox* part = add<tv::BoundCheckBox>("txtPART", "chk");
    tv::MaskTextBox* entry = add<tv::MaskTextBox>("txtDUMMYOnReachEndFocus", "");
    // Differs from txtAMOUNT only in its capital T, which is enough to leave it unbound.
    tv::MaskTextBox* upper = add<tv::MaskTextBox>("TxtAMOUNT", "");
    QLabel* label = add<QLabel>("lblFields", "");

    // Runs after the member initializers, so the combo box exists. The order counts: the tests
    // select "Districts" by index 1.
    Page() { payment->addItems({QStringLiteral("SELPA AU"), QStringLiteral("Districts")}); }

    template <class W>
    W* add(const char* name, const char* tag)
    {
        auto* w = new W(&widget);
        w->setObjectName(QString::fromLatin1(name));
        tv::setControlTag(w, QString::fromLatin1(tag));
        return w;
    }
};

// Takes nine values in the order of the columns below. OTHER has no control on the page, so it
// shows whether a save touches columns it should not.
tv::Recordset makeRecord(const QVector<QVariant>& values)
{
    tv::Recordset rs({column("AMOUNT", tv::FieldType::Double), column("HOURS", tv::FieldType::Integer),
                      column("NAME", tv::FieldType::Text, 10), column("START_DATE", tv::FieldType::Date),
                      column("EST_ADA", tv::FieldType::Double), column("PMT_TYPE", tv::FieldType::Text, 20),
                      column("FLAG", tv::FieldType::YesNo), column("PART", tv::FieldType::Integer),
                      column("OTHER", tv::FieldType::Text, 10)});
    rs.appendStoredRow(values);
    rs.moveFirst();
    return rs;
}

TEST(RecordBinding, FillsEachKindOfFieldFromTheRow)
{
    Page page;
    // Filling must pass over these three controls, so each gets a value that the row does not
    // hold.
    page.skipped->setValue(77);
    page.entry->setText(QStringLiteral("typed"));
    page.upper->setText(QStringLiteral("upper"));
    // The padded "  Oak  " must arrive trimmed, and "districts" must find the item "Districts"
    // although the case differs.
    const auto rs = makeRecord({1234.5, qlonglong(12), QStringLiteral("  Oak  "),
                                QDateTime(QDate(2003, 9, 2), QTime(0, 0)), 5.0, QStringLiteral("districts"), -1,
                                qlonglong(1), QStringLiteral("x")});
    tv::SetValuesFromRs(rs, page.widget, false);

    EXPECT_EQ(page.amount->text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(page.count->value(), 12.0);  // a Tag of enabling words binds as a number
    EXPECT_EQ(page.name->text(), QStringLiteral("Oak"));
    EXPECT_EQ(page.start->dateText(), QStringLiteral("09/02/2003"));
    EXPECT_EQ(page.skipped->value(), 77.0);  // "I" is not filled
    EXPECT_EQ(page.payment->currentText(), QStringLiteral("Districts"));
    EXPECT_EQ(page.flag->value(), 1);  // yes/no column: -1 is yes
    EXPECT_EQ(page.part->value(), 1);
    EXPECT_EQ(page.entry->text(), QStringLiteral("typed"));
    EXPECT_EQ(page.upper->text(), QStringLiteral("upper"));
}

TEST(RecordBinding, NullsAndEmptyDates)
{
    // A date can be missing in two ways: as a Null, or as the text of a blank mask with only its
    // slashes. Both must show the empty mask.
    struct Case {
        QVariant date;
        const char* shown;
    } cases[] = {{QVariant(), "__/__/____"}, {QStringLiteral("  /  /    "), "__/__/____"}};
    for (const Case& c : cases) {
        Page page;
        // Old text shows that a Null overwrites what the box held and does not merely skip it.
        page.name->setText(QStringLiteral("old"));
        const auto rs = makeRecord({QVariant(), QVariant(), QVariant(), c.date, QVariant(), QVariant(), QVariant(),
                                    qlonglong(2), QVariant()});
        tv::SetValuesFromRs(rs, page.widget, false);
        EXPECT_FALSE(page.amount->isEmpty());
        EXPECT_EQ(page.amount->text(), QStringLiteral("0.00"));
        EXPECT_EQ(page.name->text(), QString());  // a missing text shows empty, not "0"
        EXPECT_EQ(page.start->dateText(), QString::fromLatin1(c.shown));
        // A Null selects nothing, not the first item.
        EXPECT_EQ(page.payment->currentIndex(), -1);
        EXPECT_EQ(page.flag->value(), 0);
        EXPECT_EQ(page.part->value(), 0);  // 2 is not 1
    }
}

TEST(RecordBinding, ClearingBlanksEveryKind)
{
    Page page;
    page.amount->setValue(5);
    page.skipped->setValue(5);
    page.name->setText(QStringLiteral("x"));
    page.start->setDate(QDate(2003, 7, 1));
    page.payment->setCurrentIndex(1);
    page.flag->setValue(1);
    tv::Recordset none;  // not read when clearing
    tv::SetValuesFromRs(none, page.widget, true);
    EXPECT_EQ(page.amount->text(), QStringLiteral("0.00"));
    // Cleared although its Tag is "I"; the exclusion holds for values from a row, not for
    // blanking.
    EXPECT_EQ(page.skipped->value(), 0.0);
    EXPECT_EQ(page.name->text(), QString());
    EXPECT_EQ(page.start->dateText(), QStringLiteral("__/__/____"));
    EXPECT_EQ(page.payment->currentIndex(), -1);
    EXPECT_EQ(page.flag->value(), 0);
}

// The spies are attached before the fill, and the same row is then used for a clear, so both ways
// of setting a control are covered. Counts cannot be negative, so a sum of 0 means that none of
// the three signals was sent.
TEST(RecordBinding, FillingIsNeverAUserEdit)
{
    Page page;
    QSignalSpy amountEdits(page.amount, &tv::MaskNumBox::userEdited);
    QSignalSpy nameEdits(page.name, &tv::MaskTextBox::userEdited);
    QSignalSpy checkEdits(page.flag, &tv::BoundCheckBox::userEdited);
    const auto rs = makeRecord({1.0, qlonglong(2), QStringLiteral("a"), QVariant(), 0.0, QStringLiteral("SELPA AU"), -1,
                                qlonglong(0), QVariant()});
    tv::SetValuesFromRs(rs, page.widget, false);
    tv::SetValuesFromRs(rs, page.widget, true);
    EXPECT_EQ(amountEdits.count() + nameEdits.count() + checkEdits.count(), 0);
}

TEST(RecordBinding, SavesNumbersNotDisplayTexts)
{
    Page page;
    auto rs = makeRecord({0.0, qlonglong(0), QVariant(), QVariant(), 9.0, QVariant(), 0, qlonglong(0),
                          QStringLiteral("keep")});
    page.amount->setValueText(QStringLiteral("1,234.50"));
    // Parentheses mark a negative number: "(12)" is saved as -12.
    page.count->setValueText(QStringLiteral("(12)"));
    page.name->setText(QStringLiteral("Oak"));
    page.start->setDate(QDate(2004, 6, 30));
    page.skipped->setValue(123);
    page.payment->setCurrentIndex(1);
    page.flag->setValue(1);
    page.part->setValue(2);  // grayed is stored as 0
    tv::SetValuesInRs(rs, page.widget);

    // The type is checked as well as the value, since the display text "1,234.50" must not reach
    // the row as a string.
    EXPECT_EQ(rs.value("AMOUNT").typeId(), QMetaType::Double);
    EXPECT_EQ(rs.value("AMOUNT").toDouble(), 1234.5);
    EXPECT_EQ(rs.value("HOURS").typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs.value("HOURS").toLongLong(), -12);
    EXPECT_EQ(rs.value("NAME").toString(), QStringLiteral("Oak"));
    // A Date column takes the day as a date-time at midnight.
    EXPECT_EQ(rs.value("START_DATE").toDateTime(), QDateTime(QDate(2004, 6, 30), QTime(0, 0)));
    EXPECT_EQ(rs.value("EST_ADA").toDouble(), 9.0);  // "I" is not saved
    EXPECT_EQ(rs.value("PMT_TYPE").toString(), QStringLiteral("Districts"));
    // A checked box has the value 1 on the page but is stored as -1 in a yes/no column.
    EXPECT_EQ(rs.value("FLAG").toInt(), -1);
    EXPECT_EQ(rs.value("PART").toInt(), 0);
    EXPECT_EQ(rs.value("OTHER").toString(), QStringLiteral("keep"));
}

TEST(RecordBinding, ADateBoxOverATextColumnKeepsTheDayAlone)
{
    // The fault: a start date kept in a TEXT(10) column was stored "yyyy-MM-ddTHH:mm:ss".
    QWidget widget;
    auto* box = new tv::MaskDateBox(&widget);
    box->setObjectName(QStringLiteral("txtDater"));
    tv::setControlTag(box, QStringLiteral("Z"));
    // Three spellings of the same day, all to be read from a text column: year first, month first,
    // and with a time part.
    for (const QVariant& stored : {QVariant(QStringLiteral("2003-08-25")), QVariant(QStringLiteral("08/25/2003")),
                                   QVariant(QStringLiteral("2003-08-25T00:00:00"))}) {
        SCOPED_TRACE(stored.toString().toStdString());
        tv::Recordset rs({column("Dater", tv::FieldType::Text, 10)});
        rs.appendStoredRow({stored});
        rs.moveFirst();
        tv::SetValuesFromRs(rs, widget, false);
        EXPECT_EQ(box->dateText(), QStringLiteral("08/25/2003")) << "shown month first";
        // A different day, so the save has to write and cannot pass by leaving the stored text as
        // it was.
        box->setDate(QDate(2003, 9, 2));
        tv::SetValuesInRs(rs, widget);
        EXPECT_EQ(rs.value("Dater").typeId(), QMetaType::QString);
        // Saved year first and without a time, whichever spelling was stored before. At 10
        // characters it just fits the column.
        EXPECT_EQ(rs.value("Dater").toString(), QStringLiteral("2003-09-02"));
    }
}

// The row starts with values everywhere the test looks, so each 0 or Null found afterwards was
// written by the save. Numbers become 0 and never Null; text, date and combo columns become Null.
TEST(RecordBinding, EmptyFieldsSaveZeroOrNull)
{
    Page page;
    auto rs = makeRecord({5.0, qlonglong(5), QStringLiteral("x"), QDateTime(QDate(2003, 7, 1), QTime(0, 0)), 0.0,
                          QStringLiteral("x"), -1, qlonglong(1), QVariant()});
    // Leaves the box empty, which is a different state from showing 0, yet it is saved as 0.
    page.amount->clearValue();
    page.count->clearValue();
    page.payment->setCurrentIndex(-1);
    tv::SetValuesInRs(rs, page.widget);
    EXPECT_EQ(rs.value("AMOUNT").toDouble(), 0.0);
    EXPECT_FALSE(rs.value("AMOUNT").isNull());
    EXPECT_EQ(rs.value("HOURS").toLongLong(), 0);
    // The name and date boxes were never set on this new page, so they are empty too and replace
    // "x" and the stored date.
    EXPECT_TRUE(rs.value("NAME").isNull());
    EXPECT_TRUE(rs.value("START_DATE").isNull());
    EXPECT_TRUE(rs.value("PMT_TYPE").isNull());
    EXPECT_EQ(rs.value("FLAG").toInt(), 0);
}

// Opening a page and saving it without an edit must not mark the row as changed. For that, each
// value has to come back equal to the stored one.
TEST(RecordBinding, ARoundTripLeavesTheRowUnchanged)
{
    Page page;
    // 1.23456 has more decimals than the two the box shows, so a save that went through the
    // display text would store 1.23.
    auto rs = makeRecord({1.23456, qlonglong(3), QStringLiteral("Oak"), QDateTime(QDate(2003, 7, 1), QTime(0, 0)), 1.0,
                          QStringLiteral("Districts"), -1, qlonglong(1), QVariant()});
    tv::SetValuesFromRs(rs, page.widget, false);
    tv::SetValuesInRs(rs, page.widget);
    EXPECT_FALSE(rs.hasPendingChanges());
    EXPECT_EQ(rs.value("AMOUNT").toDouble(), 1.23456);  // the display's two decimals do not round it
}

TEST(RecordBinding, FailuresChangeNothing)
{
    Page page;
    // Differs from the 42 in the row below, so a fill that stopped halfway would be seen in this
    // box.
    page.amount->setValue(1);
    // No column for txtAMOUNT's neighbour: the record lacks FLAG.
    tv::Recordset missing({column("AMOUNT", tv::FieldType::Double)});
    missing.appendStoredRow({QVariant(42.0)});
    missing.moveFirst();
    try {
        tv::SetValuesFromRs(missing, page.widget, false);
        // FAIL records the failure and returns from the test; it throws nothing that the catch
        // below could take for the expected error.
        FAIL() << "no error for a missing column";
    } catch (const tv::BindingError& e) {
        EXPECT_FALSE(e.column().isEmpty());
    }
    EXPECT_EQ(page.amount->value(), 1.0);

    missing.setValue("AMOUNT", 7.0);
    // Makes 7.0 the accepted state, so the pending-changes check below sees only what the refused
    // save might have written.
    missing.acceptChanges();
    EXPECT_THROW(tv::SetValuesInRs(missing, page.widget), tv::BindingError);
    // The box holds 1 and AMOUNT does exist in the row, so 7.0 shows that nothing was written
    // before the missing columns were noticed.
    EXPECT_EQ(missing.value("AMOUNT").toDouble(), 7.0);
    EXPECT_FALSE(missing.hasPendingChanges());

    // Text that is no number in a numeric column.
    auto bad = makeRecord({QStringLiteral("abc"), qlonglong(0), QVariant(), QVariant(), 0.0, QVariant(), 0, qlonglong(0),
                           QVariant()});
    EXPECT_THROW(tv::SetValuesFromRs(bad, page.widget, false), tv::BindingError);
    // AMOUNT itself holds the bad text "abc"; the box keeps its 1 and does not fall back to 0.
    EXPECT_EQ(page.amount->value(), 1.0);

    // A date that is not one, and a text longer than its column.
    auto rs = makeRecord({0.0, qlonglong(0), QVariant(), QVariant(), 0.0, QVariant(), 0, qlonglong(0), QVariant()});
    page.start->setText(QStringLiteral("13/45/2003"));
    EXPECT_THROW(tv::SetValuesInRs(rs, page.widget), tv::BindingError);
    // The bad date has to go first, or the next save would throw because of it and say nothing
    // about the text length.
    page.start->clearDate();
    // 15 characters for a column of 10: the save is refused, and the text is not cut to fit.
    page.name->setText(QStringLiteral("longer than ten"));
    EXPECT_THROW(tv::SetValuesInRs(rs, page.widget), tv::BindingError);
    // Covers both refused saves, since neither may leave a part of the page in the row.
    EXPECT_FALSE(rs.hasPendingChanges());
}

// Binding goes by the object name alone, so EST_ADA is in the list although its Tag keeps it out
// of filling and saving. The label, the DUMMY entry box and TxtAMOUNT are left out.
TEST(RecordBinding, OnlyTxtNamesButNotTheSentinelsAreBound)
{
    Page page;
    QStringList columns;
    for (QWidget* w : tv::boundControls(page.widget.findChildren<QWidget*>()))
        columns << tv::boundColumn(w);
    // The comparison includes the order, which is the order in which Page creates its controls.
    EXPECT_EQ(columns, (QStringList{"AMOUNT", "HOURS", "NAME", "START_DATE", "EST_ADA", "PMT_TYPE", "FLAG", "PART"}));
}

} // namespace
