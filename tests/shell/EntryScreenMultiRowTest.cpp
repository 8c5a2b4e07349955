#include "core/clsGlobalParam.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "platform/MaskNumBox.h"
#include "shell/DataCombo.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreen.h"
#include "shell/PriorYear.h"
#include "shell/ctlTabCombo.h"
#include "shell/frmNewRec.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

// A multi-row screen on the entry-screen host: one row per district of residence of a
// district's pupils, added through frmNewRec and picked in the row list, on two small pages.
namespace {

const QString kTable = QStringLiteral("TestResidenceAda");
constexpr int kLarkspur = 72610;
constexpr int kUnionHigh = 72620;

void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

tv::PageLayout residenceLayout(const QString& name, const QString& column)
{
    tv::PageLayout l;
    l.name = name;
    l.canvas = QSize(6000, 1200);
    l.rule = tv::LeaRule::None;
    l.fields = {tv::PageField::label(QStringLiteral("lbl") + column, column, {120, 120, 1800, 240}),
                tv::PageField::number(column, {2400, 120, 1500, 300})};
    return l;
}

class ResidencePage : public tv::EntryPage {
public:
    ResidencePage(const QString& name, const QString& column, QWidget* parent)
        : EntryPage(residenceLayout(name, column), parent)
    {
    }
};

tv::EntryScreenDeclaration residenceDeclaration()
{
    tv::EntryScreenDeclaration d;
    d.module = QStringLiteral("frmTestResidence");
    d.table = kTable;
    d.printTable = kTable;
    d.dependentForms = {95};
    d.pages = {
        {QStringLiteral("ctlResidence_11"), QStringLiteral("Attendance"), 0,
         {[](QWidget* parent) -> tv::EntryPage* { return new ResidencePage("ctlResidence_1", "ADA", parent); }, {}}},
        {QStringLiteral("ctlResidence_22"), QStringLiteral("Hours"), 0,
         {[](QWidget* parent) -> tv::EntryPage* { return new ResidencePage("ctlResidence_2", "HOURS", parent); }, {}}},
    };
    d.buttons = {
        {QStringLiteral("cmdAddNew"),
         QStringLiteral("Add New"),
         {2205, 117, 735, 255},
         QStringLiteral("Add New Record")},
        {QStringLiteral("cmdDelete"),
         QStringLiteral("Delete"),
         {2925, 117, 735, 255},
         QStringLiteral("Delete Current Record")},
        {QStringLiteral("cmdRecalculate"), QStringLiteral("&Save"), {3780, 60, 1152, 312}, {}},
        {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), {6260, 60, 1152, 312}, {}},
        {QStringLiteral("cmdClose"), QStringLiteral("Clos&e"), {7500, 60, 1152, 312}, {}},
    };
    // No check on this screen; an item of its own in the File menu instead.
    d.menus = tv::EntryScreenDeclaration::standardMenus();
    QVector<tv::EntryMenuItem>& file = d.menus.first().items;
    file.removeIf([](const tv::EntryMenuItem& item) { return item.name == QLatin1String("mnuFile_SaveAndCheck"); });
    file.insert(1, {QStringLiteral("mnuFile_Total"), QStringLiteral("&Total ADA"), {}});
    d.multiRow = true;
    d.newRecord.table = kTable;
    d.chosenKeys = {{QStringLiteral("RES_COUNTY_ID"), &NewRecKeys::countyId},
                    {QStringLiteral("RES_SCHOOL_DISTRICT_ID"), &NewRecKeys::districtId}};
    return d;
}

class ResidenceScreen : public tv::EntryScreen {
public:
    explicit ResidenceScreen(const clsGlobalParam& context,
                             const tv::EntryScreenDeclaration& declaration = residenceDeclaration())
        : EntryScreen(declaration, context)
    {
        load();
    }

    tv::MaskNumBox* box(const QString& column) const
    {
        for (tv::EntryPage* p : pages()) {
            if (auto* b = p->numberBox(column))
                return b;
        }
        return nullptr;
    }

protected:
    // Pupils resident in a high school district take no supplemental hours here.
    bool pageEnabled(int index) const override
    {
        return index != 1 || rows().value(QStringLiteral("RES_SCHOOL_DISTRICT_ID")).toInt() != kUnionHigh;
    }
    bool beforeSave(bool) override
    {
        if (box(QStringLiteral("ADA"))->value() >= 0)
            return true;
        tv::showMessage(QStringLiteral("ADA cannot be negative"));
        return false;
    }
    void extraCommand(const QString& name) override
    {
        if (name != QLatin1String("mnuFile_Total"))
            return;
        storePages();
        double total = 0;
        tv::Recordset all = rows();
        for (all.moveFirst(); !all.eof(); all.moveNext())
            total += all.value(QStringLiteral("ADA")).toDouble();
        tv::showMessage(QStringLiteral("Total ADA: %1").arg(total, 0, 'f', 2));
    }
};

class EntryScreenMultiRow : public ::testing::Test {
protected:
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    std::unique_ptr<ResidenceScreen> screen;

    void SetUp() override
    {
        db.connection().execute(QStringLiteral(
            "CREATE TABLE TestResidenceAda (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, "
            "SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, RES_COUNTY_ID INTEGER, RES_SCHOOL_DISTRICT_ID INTEGER, "
            "ADA DOUBLE, HOURS DOUBLE, CERT_KEY INTEGER, PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
            "SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID))"));
        gPriorYearMode = false;
    }
    void TearDown() override { screen.reset(); }

    // The sample unified district on a residence form, as the main window hands it over.
    ResidenceScreen& open(const tv::EntryScreenDeclaration& declaration = residenceDeclaration())
    {
        screen.reset();
        clsGlobalParam context = tvtest::sampleDistrictContext();
        context.FormNo = 23;
        context.formname = kTable;
        context.FormDisplayName = QStringLiteral("Residence ADA");
        context.CountyName = QStringLiteral("Tallyvane Sample");
        context.DistrictName = QStringLiteral("Cedarbrook Joint Unified");
        context.DistrictType = QStringLiteral("UNIFIED");
        gGlobalParam = context;
        screen = std::make_unique<ResidenceScreen>(context, declaration);
        screen->show();
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        settle();
        return *screen;
    }

    tvtest::ScriptedPrompts& answers() { return prompts.prompts(); }

    // Answers the next "Add New Record" with the district of residence of that name.
    void addRow(const QString& district)
    {
        answers().queueDialog([district](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRec*>(&dialog);
            if (!add)
                return int(QDialog::Rejected);
            tv::DataCombo* picker = add->dcoRES_SCHOOL_DISTRICT_ID;
            picker->setCurrentIndex(picker->findText(district));
            add->cmdAddNew->click();
            return add->result();
        });
        QTest::mouseClick(screen->cmdAddNew, Qt::LeftButton);
        settle();
    }

    void type(const QString& column, const QString& text)
    {
        tv::MaskNumBox* b = screen->box(column);
        ASSERT_NE(b, nullptr);
        screen->tabStrip()->ShowPage(column == QLatin1String("HOURS") ? 2 : 1);
        settle();
        b->setFocus();
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
        settle();
    }

    void pick(int position)
    {
        screen->rowList()->setCurrentIndex(position - 1);
        emit screen->rowList()->activated(position - 1);
        settle();
    }

    void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    QStringList listed() const
    {
        QStringList items;
        for (int i = 0; i < screen->rowList()->count(); ++i)
            items << screen->rowList()->itemText(i);
        return items;
    }

    // The stored rows as "residence district: ADA / HOURS".
    QStringList stored()
    {
        QStringList out;
        tv::Recordset rs = tv::Recordset::open(
            db.connection(), "SELECT RES_SCHOOL_DISTRICT_ID, ADA, HOURS FROM TestResidenceAda ORDER BY 1");
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1: %2 / %3")
                       .arg(rs.value(0).toInt())
                       .arg(rs.value(1).toDouble())
                       .arg(rs.value(2).toDouble());
        return out;
    }

    QVariantList status()
    {
        tv::Recordset rs = tv::Recordset::open(
            db.connection(),
            "SELECT NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE FROM LEA_FORMS_STATUS "
            "WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72630 "
            "AND SCHOOL_ID = 0 AND FORM_NO = 23");
        if (rs.eof())
            return {};
        return {rs.value(0), rs.value(1), rs.value(2)};
    }

    bool wasAsked(const QString& part) { return answers().wasAsked(part); }
};

TEST_F(EntryScreenMultiRow, TwoNewRowsAreSavedTogetherAndARefusedWriteKeepsEverything)
{
    ResidenceScreen& s = open();
    EXPECT_EQ(s.rowPosition()->text(), QStringLiteral(" 0 of 0 "));
    EXPECT_FALSE(s.page(0)->isEnabled());
    EXPECT_FALSE(s.cmdRecalculate->isEnabled());
    EXPECT_TRUE(s.cmdAddNew->isEnabled());

    addRow(QStringLiteral("Larkspur Hollow Elementary"));
    EXPECT_TRUE(s.bChanged);
    EXPECT_TRUE(s.page(0)->isEnabled());
    type("ADA", "12.5");
    type("HOURS", "300");
    addRow(QStringLiteral("Tallyvane Union High"));
    type("ADA", "7.25");
    EXPECT_EQ(listed(), (QStringList{"57 / 72610", "57 / 72620"}));
    EXPECT_EQ(s.rowPosition()->text(), QStringLiteral("2 of 2"));
    EXPECT_FALSE(s.page(1)->isEnabled());  // the screen's own rule for a high school district

    // Back to the first row: its entries were kept; a second edit there.
    pick(1);
    EXPECT_EQ(s.box("ADA")->value(), 12.5);
    EXPECT_EQ(s.box("HOURS")->value(), 300.0);
    EXPECT_TRUE(s.page(1)->isEnabled());
    type("ADA", "13");

    // The second row's insert is refused: neither row, nor a status row, is stored.
    db.connection().execute(
        "CREATE TRIGGER refuse_row BEFORE INSERT ON TestResidenceAda WHEN NEW.RES_SCHOOL_DISTRICT_ID = "
        "72620 BEGIN SELECT RAISE(ABORT, 'residence row refused'); END");
    click(s.cmdRecalculate);
    EXPECT_TRUE(wasAsked(QStringLiteral("Saving form 23 failed. The database says: residence row refused")));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(status().isEmpty());
    EXPECT_TRUE(s.bChanged);
    EXPECT_EQ(listed(), (QStringList{"57 / 72610", "57 / 72620"}));
    EXPECT_EQ(s.rowPosition()->text(), QStringLiteral("1 of 2"));
    EXPECT_EQ(s.box("ADA")->value(), 13.0);

    db.connection().execute("DROP TRIGGER refuse_row");
    click(s.cmdRecalculate);
    EXPECT_EQ(stored(), (QStringList{"72610: 13 / 300", "72620: 7.25 / 0"}));
    EXPECT_FALSE(s.bChanged);
    const QVariantList saved = status();
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved.at(0).toInt(), 2);
    EXPECT_EQ(saved.at(1).toLongLong(), s.GParam.CertKey);
    EXPECT_NE(s.GParam.CertKey, 0);

    // Edits of both rows, and the status row refused this time: the stored rows, the status
    // row and the entries stay.
    type("ADA", "20");
    pick(2);
    type("ADA", "8");
    db.connection().execute("CREATE TRIGGER refuse_status BEFORE UPDATE ON LEA_FORMS_STATUS "
                            "BEGIN SELECT RAISE(ABORT, 'status row refused'); END");
    click(s.cmdRecalculate);
    EXPECT_TRUE(wasAsked(QStringLiteral("status row refused")));
    EXPECT_EQ(stored(), (QStringList{"72610: 13 / 300", "72620: 7.25 / 0"}));
    EXPECT_EQ(status(), saved);
    EXPECT_EQ(s.box("ADA")->value(), 8.0);
    pick(1);
    EXPECT_EQ(s.box("ADA")->value(), 20.0);
    db.connection().execute("DROP TRIGGER refuse_status");
    click(s.cmdRecalculate);
    EXPECT_EQ(stored(), (QStringList{"72610: 20 / 300", "72620: 8 / 0"}));

    // Deleting the second row keeps the first, and the status row counts what is left.
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, School_District_ID, "
                            "SCHOOL_ID, FOrm_Name, FORM_NOTE) VALUES (2003, 2, 57, 72630, 0, ?, 'by phone')",
                            {kTable});
    pick(2);
    answers().queue(tv::PromptButton::Yes);
    click(s.cmdDelete);
    EXPECT_EQ(stored(), QStringList{"72610: 20 / 300"});
    EXPECT_EQ(status().value(0).toInt(), 1);
    EXPECT_EQ(status().value(1).toLongLong(), s.GParam.CertKey);
    EXPECT_EQ(listed(), QStringList{"57 / 72610"});
    EXPECT_EQ(s.rowPosition()->text(), QStringLiteral("1 of 1"));
    EXPECT_EQ(s.box("ADA")->value(), 20.0);
    EXPECT_FALSE(s.bChanged);
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES").toInt(), 1);

    // The last row goes with the form's notes and empties the status row.
    answers().queue(tv::PromptButton::Yes);
    click(s.cmdDelete);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(status().value(0).isNull());
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES").toInt(), 0);
    EXPECT_EQ(s.rowPosition()->text(), QStringLiteral(" 0 of 0 "));
    EXPECT_FALSE(s.page(0)->isEnabled());
}

TEST_F(EntryScreenMultiRow, SavesAndDeletesCountAndCertifyTheRowsStoredNotTheScreensCopy)
{
    // The fault: the status row counted and certified the rows the screen held: a row another
    // program added or changed meanwhile was left out or certified as it had been read, and a
    // delete of the screen's last row emptied the status row of a form that still had rows.
    ResidenceScreen& s = open();
    addRow(QStringLiteral("Larkspur Hollow Elementary"));
    type("ADA", "12.5");
    addRow(QStringLiteral("Tallyvane Union High"));
    type("ADA", "7.25");
    click(s.cmdRecalculate);
    ASSERT_EQ(stored(), (QStringList{"72610: 12.5 / 0", "72620: 7.25 / 0"}));

    // The certificate of the rows the table holds, computed afresh from them.
    const auto certificateOfStoredRows = [this] {
        tv::Recordset rows = db.connection().query(QStringLiteral("SELECT * FROM TestResidenceAda"));
        return GetGroupCertKey(rows, GetSortOrder(clsGlobalParam(), kTable));
    };
    const auto underneath = [this](const char* sql) {
        tv::Connection writer(db.path());
        writer.open(false, 200);
        writer.execute(QString::fromLatin1(sql));
    };
    underneath("INSERT INTO TestResidenceAda VALUES (2003, 2, 57, 72630, 0, 57, 72650, 4, 0, 4711)");
    underneath("UPDATE TestResidenceAda SET HOURS = 40, CERT_KEY = 815 WHERE RES_SCHOOL_DISTRICT_ID = 72620");

    pick(1);
    type("ADA", "13");
    click(s.cmdRecalculate);
    EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.last().text.toStdString();
    EXPECT_EQ(stored(), (QStringList{"72610: 13 / 0", "72620: 7.25 / 40", "72650: 4 / 0"}));
    EXPECT_EQ(status().value(0).toInt(), 3);
    EXPECT_EQ(status().value(1).toLongLong(), certificateOfStoredRows());

    // A delete certifies what is left as stored: here the row another program put in place of
    // one the screen had read.
    pick(1);
    answers().queue(tv::PromptButton::Yes);
    click(s.cmdDelete);
    EXPECT_EQ(stored(), (QStringList{"72620: 7.25 / 40", "72650: 4 / 0"}));
    EXPECT_EQ(status().value(0).toInt(), 2);
    EXPECT_EQ(status().value(1).toLongLong(), certificateOfStoredRows());
    underneath("DELETE FROM TestResidenceAda WHERE RES_SCHOOL_DISTRICT_ID = 72650");
    underneath("INSERT INTO TestResidenceAda VALUES (2003, 2, 57, 72630, 0, 57, 72640, 5, 0, 4712)");
    pick(1);
    answers().queue(tv::PromptButton::Yes);
    click(s.cmdDelete);
    EXPECT_EQ(stored(), QStringList{"72640: 5 / 0"});
    EXPECT_EQ(status().value(0).toInt(), 1);
    EXPECT_EQ(status().value(1).toLongLong(), certificateOfStoredRows());

    // The screen's last row goes, but the form keeps the row another program added: its status
    // row and notes stay.
    underneath("INSERT INTO TestResidenceAda VALUES (2003, 2, 57, 72630, 0, 57, 72650, 6, 0, 4713)");
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, School_District_ID, "
                            "SCHOOL_ID, FOrm_Name, FORM_NOTE) VALUES (2003, 2, 57, 72630, 0, ?, 'by phone')",
                            {kTable});
    ASSERT_EQ(listed().size(), 1);
    answers().queue(tv::PromptButton::Yes);
    click(s.cmdDelete);
    EXPECT_EQ(stored(), QStringList{"72650: 6 / 0"});
    EXPECT_EQ(status().value(0).toInt(), 1);
    EXPECT_EQ(status().value(1).toLongLong(), certificateOfStoredRows());
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES").toInt(), 1);
    EXPECT_EQ(db.connection().transactionDepth(), 0);
}

TEST_F(EntryScreenMultiRow, CancelAndDeleteDropRowsNeverSavedAndTheListRefusesTwins)
{
    ResidenceScreen& s = open();
    addRow(QStringLiteral("Larkspur Hollow Elementary"));
    type("ADA", "5");
    click(s.cmdRecalculate);
    ASSERT_EQ(stored(), QStringList{"72610: 5 / 0"});

    // A residence already in the list, saved or not, is refused before it is added twice.
    addRow(QStringLiteral("Larkspur Hollow Elementary"));
    EXPECT_TRUE(wasAsked(QStringLiteral("Record already exists for this selection")));
    addRow(QStringLiteral("Tallyvane Union High"));
    answers().asked.clear();
    addRow(QStringLiteral("Tallyvane Union High"));
    EXPECT_TRUE(wasAsked(QStringLiteral("Record already exists for this selection")));
    EXPECT_EQ(listed().size(), 2);

    // Delete of a row never saved: it leaves the list, the database is not touched.
    answers().queue(tv::PromptButton::Yes);
    click(s.cmdDelete);
    EXPECT_EQ(listed(), QStringList{"57 / 72610"});
    EXPECT_EQ(stored(), QStringList{"72610: 5 / 0"});
    EXPECT_FALSE(s.bChanged);

    // Cancel goes back to the rows as saved, added rows and edits alike.
    type("ADA", "9");
    addRow(QStringLiteral("Millrace Valley Unified"));
    click(s.cmdCancel);
    EXPECT_EQ(listed(), QStringList{"57 / 72610"});
    EXPECT_EQ(s.box("ADA")->value(), 5.0);
    EXPECT_FALSE(s.bChanged);
    EXPECT_EQ(stored(), QStringList{"72610: 5 / 0"});
}

TEST_F(EntryScreenMultiRow, TheScreensOwnRuleAndMenuItemRunThroughItsHooks)
{
    ResidenceScreen& s = open();
    QStringList file;
    for (QAction* a : s.menuBar->actions().first()->menu()->actions()) {
        if (a->isVisible() && !a->isSeparator())
            file << a->text();
    }
    EXPECT_EQ(file, (QStringList{"&Save", "&Total ADA", "&Print", "Printer Set&up", "Clos&e"}));
    EXPECT_EQ(s.mnuFile_SaveAndCheck, nullptr);
    EXPECT_EQ(s.cmdEditCheck, nullptr);

    addRow(QStringLiteral("Larkspur Hollow Elementary"));
    type("ADA", "-3");
    click(s.cmdRecalculate);
    EXPECT_TRUE(wasAsked(QStringLiteral("ADA cannot be negative")));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(s.bChanged);

    type("ADA", "4");
    addRow(QStringLiteral("Millrace Valley Unified"));
    type("ADA", "2.5");
    s.menuItem(QStringLiteral("mnuFile_Total"))->trigger();
    settle();
    EXPECT_TRUE(wasAsked(QStringLiteral("Total ADA: 6.50")));
}

} // namespace

TEST_F(EntryScreenMultiRow, AnEmptyScreenRemindsOfAddNewAsDeclared)
{
    const QString reminder = QStringLiteral("Click Add New to add a new record");
    // Every multi-row screen tells it after a Cancel or Delete that leaves it without a row; the
    // opening and a cancelled Add New tell it where the screen declares so.
    struct Case {
        bool remindAddNew;
        int atOpening;  // reminders said by then
        int onReturn;   // after another window of the program had the focus: never again
        int afterEmptyingCancel;
        int onReturnAfterAddNew;
        int afterEmptyingDelete;
    } cases[] = {
        {false, 0, 0, 1, 1, 2},
        {true, 1, 1, 2, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "remindAddNew " << c.remindAddNew);
        tv::EntryScreenDeclaration d = residenceDeclaration();
        d.remindAddNew = c.remindAddNew;
        answers().asked.clear();
        ResidenceScreen& s = open(d);
        const auto said = [&] {
            return std::count_if(answers().asked.begin(), answers().asked.end(),
                                 [&](const tvtest::ScriptedPrompts::Asked& a) { return a.text == reminder; });
        };
        const auto leaveAndReturn = [&] {
            QWidget other;
            other.show();
            other.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
            settle();
            s.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&s));
            settle();
        };
        EXPECT_EQ(said(), c.atOpening);
        leaveAndReturn();
        EXPECT_EQ(said(), c.onReturn);
        // A row added and cancelled leaves the screen empty again.
        addRow(QStringLiteral("Larkspur Hollow Elementary"));
        ASSERT_EQ(listed().size(), 1);
        click(s.cmdCancel);
        ASSERT_TRUE(listed().isEmpty());
        EXPECT_EQ(said(), c.afterEmptyingCancel);
        // Coming back says nothing more.
        leaveAndReturn();
        EXPECT_EQ(said(), c.onReturnAfterAddNew);
        // A saved row deleted: the reminder once the delete is written; a delete answered No
        // keeps the row and says nothing of it.
        addRow(QStringLiteral("Larkspur Hollow Elementary"));
        click(s.cmdRecalculate);
        ASSERT_EQ(stored().size(), 1);
        answers().queue(tv::PromptButton::No);
        click(s.cmdDelete);
        EXPECT_EQ(said(), c.onReturnAfterAddNew);
        answers().queue(tv::PromptButton::Yes);
        click(s.cmdDelete);
        ASSERT_TRUE(stored().isEmpty());
        EXPECT_EQ(said(), c.afterEmptyingDelete);
    }
}
