/*
 * Runs a dialog with two lists: the user moves entries from left to right and copies the rows
 * behind them into another period. Texts, the loading query and the copy routine come from a
 * PriorPeriodCopy, so other screens can reuse the dialog; taxCopy fills one for the tax rows.
 * cmdAddNew_Click opens a transaction, calls the setup's copy routine, and either commits or puts
 * GParam back. The static helpers that insert rows and record the form status open no transaction
 * of their own. Closing by button or by Escape leads to the same question.
 */
#include "screens/shared/frmTaxCopy.h"

#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/ErrorReport.h"
#include "core/FormStatus.h"
#include "core/modMain.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "platform/AccessibleNames.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "shell/CertKeys.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Turns true once a copy has been committed. The dialog never clears it, so code that reads it
// after closing must reset it before the next opening.
bool bDataCopied = false;

namespace {

// Thrown when the chosen keys hold no row of the LEA: nothing is written.
struct NothingToCopy {};

} // namespace

PriorPeriodCopy frmTaxCopy::taxCopy()
{
    PriorPeriodCopy c;
    c.module = QStringLiteral("frmTaxCopy");
    c.title = QStringLiteral("District List");
    c.leftCaption = QStringLiteral("P-1 Tax Data Captured");
    c.rightCaption = QStringLiteral("P-1 Tax Data to Copy to P-2");
    c.copyCaption = QStringLiteral("&Copy Tax Data");
    c.closeQuestion = QStringLiteral("Do you want to copy the data?");
    c.nothingCopied = QStringLiteral("Nothing was copied: the districts chosen have no P-1 tax rows of this LEA.");
    c.failureLead = QStringLiteral("Copying the P-1 tax rows failed. ");
    c.failureTail = QStringLiteral("\n\nNothing was copied; the P-2 rows are as they were.");
    // This list is county-wide, while copyTaxRows takes only rows of the LEA in hand. A district
    // shown here may therefore have nothing to copy, which nothingCopied reports.
    c.load = [](const clsGlobalParam& g) {
        // Every open county office or district that is the residence of a P-1 row of the county.
        tv::Recordset rows = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT DISTINCT q.SCHOOL_DISTRICT_ID, q.SCHOOL_DISTRICT_NAME FROM qor_leas q INNER JOIN Tax t "
                           "ON q.SCHOOL_DISTRICT_ID = t.RES_SCHOOL_DISTRICT_ID WHERE q.STAT_TYPE = 'OPEN' AND "
                           "(q.LEA_TYPE = 2 OR q.LEA_TYPE = 3) AND q.FISCAL_YEAR = t.FISCAL_YEAR AND t.PERIOD_ID = 1 AND t.COUNTY_ID = ? AND "
                           "t.FISCAL_YEAR = ? ORDER BY q.SCHOOL_DISTRICT_NAME ASC"),
            {g.CountyID, g.ReportYear});
        QVector<QPair<QString, QVariant>> items;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            items.append({rows.value(0).toString() + QStringLiteral("     ") + rows.value(1).toString(), rows.value(0)});
        return items;
    };
    c.copy = &frmTaxCopy::copyTaxRows;
    return c;
}

frmTaxCopy::frmTaxCopy(const clsGlobalParam& context, QWidget* parent) : frmTaxCopy(context, taxCopy(), parent) {}

frmTaxCopy::frmTaxCopy(const clsGlobalParam& context, PriorPeriodCopy setup, QWidget* parent)
    : QDialog(parent), GParam(context), m_setup(std::move(setup))
{
    const QString kModule = m_setup.module;
    setObjectName(kModule);
    setWindowTitle(m_setup.title);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    Label1 = new QLabel(m_setup.leftCaption, this);
    Label2 = new QLabel(m_setup.rightCaption, this);
    lstSchools = new QListWidget(this);
    lstSchools->setObjectName(QStringLiteral("lstSchools"));
    lstSelected = new QListWidget(this);
    lstSelected->setObjectName(QStringLiteral("lstSelected"));
    for (QListWidget* list : {lstSchools, lstSelected}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setMinimumWidth(330);
    }
    const auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        // In a QDialog a focused button with autoDefault answers Enter. Switching it off keeps
        // Enter on Close, the default button, so Enter does not start a copy or a move.
        b->setAutoDefault(false);
        return b;
    };
    cmdRightAll = button("cmdRightAll", ">>");
    cmdRight = button("cmdRight", ">");
    cmdLeft = button("cmdLeft", "<");
    cmdLeftAll = button("cmdLeftAll", "<<");
    cmdAddNew = new QPushButton(m_setup.copyCaption, this);
    cmdAddNew->setObjectName(QStringLiteral("cmdAddNew"));
    cmdAddNew->setAutoDefault(false);
    cmdCancel = button("cmdCancel", "Clos&e");  // Alt+C is the copy's
    cmdCancel->setDefault(true);
    tv::nameListPair(Label1, lstSchools, Label2, lstSelected, {cmdRightAll, cmdRight, cmdLeft, cmdLeftAll});

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {cmdRightAll, cmdRight, cmdLeft, cmdLeftAll})
        moves->addWidget(b);
    moves->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(lstSchools, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(lstSelected, 1, 2);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(cmdAddNew);
    bar->addWidget(cmdCancel);
    grid->addLayout(bar, 2, 0, 1, 3);
    setTabOrder(lstSchools, cmdRightAll);
    setTabOrder(cmdRightAll, cmdRight);
    setTabOrder(cmdRight, lstSelected);
    setTabOrder(lstSelected, cmdLeft);
    setTabOrder(cmdLeft, cmdLeftAll);
    setTabOrder(cmdLeftAll, cmdAddNew);
    setTabOrder(cmdAddNew, cmdCancel);

    // Wraps a member function so that a click runs it through runAction under the module and
    // handler name. The captures are by value because the returned lambda lives on after the
    // constructor's locals are gone.
    const auto handler = [this, kModule](const char* procedure, void (frmTaxCopy::*member)()) {
        return [this, kModule, procedure, member] { tv::runAction(kModule, QLatin1String(procedure), [&] { (this->*member)(); }); };
    };
    connect(cmdRight, &QPushButton::clicked, this, handler("cmdRight_Click", &frmTaxCopy::MoveSchoolsRightTax));
    connect(cmdRightAll, &QPushButton::clicked, this, handler("cmdRightAll_Click", &frmTaxCopy::MoveAllSchoolsRightTax));
    connect(cmdLeft, &QPushButton::clicked, this, handler("cmdLeft_Click", &frmTaxCopy::MoveSchoolsLeftTax));
    connect(cmdLeftAll, &QPushButton::clicked, this, handler("cmdLeftAll_Click", &frmTaxCopy::MoveAllSchoolsLeftTax));
    connect(lstSchools, &QListWidget::itemDoubleClicked, this,
            handler("lstSchools_DblClick", &frmTaxCopy::MoveSchoolsRightTax));
    connect(lstSelected, &QListWidget::itemDoubleClicked, this,
            handler("lstSelected_DblClick", &frmTaxCopy::MoveSchoolsLeftTax));
    connect(cmdAddNew, &QPushButton::clicked, this, [this] { cmdAddNew_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    tv::runAction(kModule, QStringLiteral("Form_Load"), [this] { LoadPriorPeriodRows(); });
    if (m_setup.lockedWhenEmpty && lstSchools->count() == 0)
        for (QPushButton* b : {cmdRightAll, cmdRight, cmdLeft, cmdLeftAll, cmdAddNew})
            b->setEnabled(false);
}

void frmTaxCopy::LoadPriorPeriodRows()
{
    // The query runs before the lists are cleared, so if it throws they keep their contents.
    const QVector<QPair<QString, QVariant>> items = m_setup.load(GParam);
    lstSchools->clear();
    lstSelected->clear();
    for (const auto& [label, key] : items) {
        auto* item = new QListWidgetItem(label, lstSchools);
        item->setData(Qt::UserRole, key);
    }
}

void frmTaxCopy::move(QListWidget* from, QListWidget* to, bool all)
{
    // The items are gathered before the first is taken out, because each removal shifts the rows
    // below it. With A, B, C and D listed and B and D selected, D is appended first and then B;
    // moving all keeps the order.
    QList<QListWidgetItem*> moving;
    if (all) {
        for (int i = 0; i < from->count(); ++i)
            moving << from->item(i);
    } else {
        // From the last entry up: the entry lowest in the list arrives first.
        for (int i = from->count() - 1; i >= 0; --i)
            if (from->item(i)->isSelected())
                moving << from->item(i);
    }
    if (moving.isEmpty())
        return;
    for (QListWidgetItem* item : moving) {
        // takeItem gives up the list's ownership and addItem hands it to the other list; an item
        // taken and not added would leak. Its stored key goes along.
        from->takeItem(from->row(item));
        item->setSelected(false);
        to->addItem(item);
    }
    m_changed = true;
}

void frmTaxCopy::MoveSchoolsRightTax()
{
    move(lstSchools, lstSelected, false);
}

void frmTaxCopy::MoveAllSchoolsRightTax()
{
    move(lstSchools, lstSelected, true);
}

void frmTaxCopy::MoveSchoolsLeftTax()
{
    move(lstSelected, lstSchools, false);
}

void frmTaxCopy::MoveAllSchoolsLeftTax()
{
    move(lstSelected, lstSchools, true);
}

// Replaces the P-2 counterparts of the LEA's P-1 rows for the chosen districts, then renews the
// form status. It needs at least one district, as an empty IN list is not standard SQL;
// cmdAddNew_Click turns an empty choice away first. False means no source row was found and
// nothing was written.
bool frmTaxCopy::copyTaxRows(clsGlobalParam& GParam, const QVariantList& districts)
{
    tv::Connection& db = tv::sharedConnection();
    QStringList marks;
    for (int i = 0; i < districts.size(); ++i)
        marks << QStringLiteral("?");
    QVariantList params{GParam.CountyID, GParam.DistrictID, GParam.ReportYear};
    params += districts;
    const tv::Recordset source =
        db.query(QStringLiteral("SELECT * FROM Tax WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? "
                                "AND PERIOD_ID = 1 AND SCHOOL_ID = 0 AND RES_SCHOOL_DISTRICT_ID IN (%1)")
                     .arg(marks.join(QLatin1Char(','))),
                 params);
    if (source.recordCount() == 0)
        return false;
    tv::Recordset rows = source;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // The P-2 row with the same key gives way to the copy.
        db.execute(QStringLiteral("DELETE FROM Tax WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? "
                                  "AND PERIOD_ID = 2 AND SCHOOL_ID = 0 AND TaxType = ? AND RES_COUNTY_ID = ? AND "
                                  "RES_SCHOOL_DISTRICT_ID = ?"),
                   {rows.value(QStringLiteral("COUNTY_ID")), rows.value(QStringLiteral("SCHOOL_DISTRICT_ID")),
                    rows.value(QStringLiteral("FISCAL_YEAR")), rows.value(QStringLiteral("TaxType")),
                    rows.value(QStringLiteral("RES_COUNTY_ID")), rows.value(QStringLiteral("RES_SCHOOL_DISTRICT_ID"))});
        // Inserting after the delete means a second run leaves one P-2 row per key, not two. P-2
        // rows whose tax type and residence match none of the P-1 rows read are left alone.
        insertIntoPeriod(QStringLiteral("Tax"), rows, 2);
    }
    // The period's rows are keyed again and the form recorded as checked.
    tv::Recordset period = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM Tax WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND "
                       "PERIOD_ID = ? AND SCHOOL_ID = ?"),
        {GParam.CountyID, GParam.DistrictID, GParam.ReportYear, GParam.ReportPeriod, GParam.SchoolId});
    // The count and keys cover all rows of the form's period, copied or not. They take in the new
    // rows only while GParam stands at period 2 and school 0, the values used above.
    recordCopy(GParam, QStringLiteral("Tax"), period, true, true);
    return true;
}

// The condition is joined straight to the table name, so it must bring its own leading space and
// WHERE. It runs twice, to find the prior row and to delete the current one, so both value lists
// need the same count and order. An empty source returns before the delete and keeps the current
// row. Only the record the source stands on is inserted, so the condition should single out one
// row.
bool frmTaxCopy::copyRowToPeriod(const QString& table, const QString& condition, const QVariantList& priorValues,
                                 const QVariantList& currentValues, int period)
{
    tv::Connection& db = tv::sharedConnection();
    const tv::Recordset source = db.query(QStringLiteral("SELECT * FROM ") + table + condition, priorValues);
    if (source.recordCount() == 0)
        return false;
    db.execute(QStringLiteral("DELETE FROM ") + table + condition, currentValues);
    insertIntoPeriod(table, source, period);
    return true;
}

void frmTaxCopy::insertIntoPeriod(const QString& table, const tv::Recordset& source, int period)
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    // Each column of the source is carried over, so one added to the table needs no change here.
    // Names, marks and values grow in the same pass and stay in step.
    for (int i = 0; i < source.fieldCount(); ++i) {
        const QString name = source.field(i).name;
        columns << tv::quoteIdentifier(name);
        marks << QStringLiteral("?");
        values << (name.compare(QLatin1String("PERIOD_ID"), Qt::CaseInsensitive) == 0 ? QVariant(period)
                                                                                      : source.value(i));
    }
    tv::sharedConnection().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(tv::quoteIdentifier(table), columns.join(QStringLiteral(", ")),
                                            marks.join(QStringLiteral(", "))),
                                   values);
}

// Keys are set and submitted first, the group key is then taken from those rows, and the status is
// written last from the filled context. The context is changed in place, so a caller that may fail
// later has to keep a copy.
void frmTaxCopy::recordCopy(clsGlobalParam& context, const QString& table, tv::Recordset& period, bool checked,
                            bool editCheck)
{
    SetCertKeysInRs(table, period, false);
    clsDataAccess().SubmitRecordset(period);
    context.LastModifiedDate = tv::changeMoment(context);
    if (checked)
        context.EditCheckDate = context.LastModifiedDate;
    context.NumRecord = qint16(period.recordCount());
    context.CertKey = GetGroupCertKey(period, GetSortOrder(context, table));
    context.NumError = 0;
    context.NumWarning = 0;
    tv::UpdateCOEFormsStatus(context, editCheck);
}

bool frmTaxCopy::cmdAddNew_Click()
{
    if (lstSelected->count() == 0) {
        tv::showMessage(QStringLiteral("No Records to Copy"));
        return false;
    }
    QVariantList districts;
    for (int i = 0; i < lstSelected->count(); ++i)
        districts << lstSelected->item(i)->data(Qt::UserRole);
    // The copy routine may write dates, counts and keys into GParam before the commit; a failed
    // run must not leave them there.
    const clsGlobalParam before = GParam;
    QString failure;
    bool nothing = false;
    bool copied = false;
    tv::runAction(m_setup.module, QStringLiteral("cmdAddNew_Click"), [&] {
        tv::ScreenMouseEnabled(false);
        setEnabled(false);
        try {
            tv::Transaction transaction(tv::sharedConnection());
            // Throwing carries control out of the transaction's scope before the commit, so a run
            // without source rows ends the same way as a database error.
            if (!m_setup.copy(GParam, districts))
                throw NothingToCopy{};
            transaction.commit();
            copied = true;
        } catch (const NothingToCopy&) {
            nothing = true;
        } catch (const tv::DbError& e) {
            failure = e.reasonText();  // the tail says what was left as it was
        }
        setEnabled(true);
        tv::ScreenMouseEnabled(true);
    });
    // The last branch below covers an action that ended early, before the setEnabled(true) above
    // was reached; without it the dialog would stay locked.
    if (!copied) {
        GParam = before;
        if (nothing)
            tv::showMessage(m_setup.nothingCopied);
        else if (!failure.isEmpty())
            tv::showMessage(m_setup.failureLead + failure + m_setup.failureTail,
                            tv::PromptIcon::Warning);
        else
            setEnabled(true);
        return false;
    }
    tv::showMessage(QStringLiteral("Copy operation completed"));
    m_changed = false;
    bDataCopied = true;
    // The reload empties the right-hand list, so a second click finds no records to copy. It is an
    // action of its own because the copy is already committed by now.
    tv::runAction(m_setup.module, QStringLiteral("cmdAddNew_Click"), [this] { LoadPriorPeriodRows(); });
    return true;
}

void frmTaxCopy::cmdCancel_Click()
{
    tv::runAction(m_setup.module, QStringLiteral("cmdCancel_Click"), [this] {
        const bool lines = lstSelected->count() > 0;
        // The question needs a change and either entries on the right or closeAsksWhenEmptied. One
        // entry moved right and back again leaves m_changed true but the list empty, so without
        // that setting the dialog closes unasked.
        if (m_changed && (lines || m_setup.closeAsksWhenEmptied) &&
            tv::askBeforeLoss(m_setup.closeQuestion, QStringLiteral("Save Data?")) ==
                tv::PromptButton::Yes) {
            // A copy that failed keeps the dialog open with the choice; an empty choice only
            // says so and closes.
            if (!cmdAddNew_Click() && lines)
                return;
            m_changed = false;
        }
        m_closing = true;
        QDialog::reject();
    });
}

// Qt sends Escape here, and it is treated as a press of Close, question included. m_closing marks
// that the question has been dealt with, so a later call goes straight to the base class.
void frmTaxCopy::reject()
{
    if (m_closing)
        QDialog::reject();
    else
        cmdCancel_Click();
}
