/*
 * Lets the user move charter schools between an eligible and a participating list and writes the
 * right-hand list back as the county's charter rows in Gate. Loading fills both lists from
 * complementary queries; the moves change the lists and set m_unsaved, but touch no table.
 * SaveSchools then deletes and re-adds the rows, recomputes the certificate over them and updates
 * the form status in one transaction. Every way out goes through reject(), which offers a save
 * while m_unsaved is set. All queries use the dialog's own GParam, so it has to be set before the
 * lists are loaded.
 */
#include "screens/county/frmGateCharter.h"

#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/ErrorReport.h"
#include "core/FormStatus.h"
#include "core/modMain.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "platform/AccessibleNames.h"
#include "platform/Connection.h"
#include "platform/Twips.h"
#include "screens/county/frmGate.h"
#include "shell/CertKeys.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTime>

using namespace tv;

namespace {

const QString kModule = QStringLiteral("frmGateCharter");
// Dynamic property on each list that lstAddHScroll writes and horizontalExtent reads; both need
// the same name.
const char* const kExtent = "horizontalExtent";

QRect px(int left, int top, int width, int height)
{
    return tv::twips::toPixels(QRect(left, top, width, height));
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& twips)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(px(twips.x(), twips.y(), twips.width(), twips.height()));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in a
    // list would then click one of them.
    b->setAutoDefault(false);
    return b;
}

QListWidget* list(QWidget* parent, const char* name, const QRect& twips)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(px(twips.x(), twips.y(), twips.width(), twips.height()));
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Items stay in the order they were added: by school name after loading, with moved ones at
    // the end.
    l->setSortingEnabled(false);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return l;
}

QLabel* heading(QWidget* parent, const char* name, const QString& caption, const QRect& twips)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(px(twips.x(), twips.y(), twips.width(), twips.height()));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

frmGateCharter::frmGateCharter(QWidget* parent) : QDialog(parent)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Gate charter"));
    setFixedSize(tv::twips::toPixelsX(9345), tv::twips::toPixelsY(3540));
    Label1 = heading(this, "Label1", QStringLiteral("List of Eligible Charter School(s)"), {795, 120, 2775, 195});
    Label2 = heading(this, "Label2", QStringLiteral("List of Participating Charter School(s) in GATE"),
                     {5085, 120, 3975, 195});
    cmdRightAll = button(this, "cmdRightAll", QStringLiteral(">>"), {4440, 720, 375, 375});
    cmdRight = button(this, "cmdRight", QStringLiteral(">"), {4440, 1240, 375, 375});
    lstSelected = list(this, "lstSelected", {4920, 600, 4290, 2205});
    cmdLeft = button(this, "cmdLeft", QStringLiteral("<"), {4440, 1760, 375, 375});
    cmdLeftAll = button(this, "cmdLeftAll", QStringLiteral("<<"), {4455, 2280, 375, 375});
    cmdAddNew = button(this, "cmdAddNew", QStringLiteral("&Add / Update Charter School(s)"), {2160, 3000, 2535, 435});
    cmdCancel = button(this, "cmdCancel", QStringLiteral("&Close"), {4860, 3000, 1455, 435});
    lstSchools = list(this, "lstSchools", {50, 600, 4290, 2205});
    tv::nameListPair(Label1, lstSchools, Label2, lstSelected, {cmdRightAll, cmdRight, cmdLeft, cmdLeftAll});
    // Tab order as designed: >>, >, the participating list, <, <<, save, close, the eligible list.
    QWidget::setTabOrder(cmdRightAll, cmdRight);
    QWidget::setTabOrder(cmdRight, lstSelected);
    QWidget::setTabOrder(lstSelected, cmdLeft);
    QWidget::setTabOrder(cmdLeft, cmdLeftAll);
    QWidget::setTabOrder(cmdLeftAll, cmdAddNew);
    QWidget::setTabOrder(cmdAddNew, cmdCancel);
    QWidget::setTabOrder(cmdCancel, lstSchools);

    // Wraps a click so that its work runs under the given procedure name. The lambda keeps the
    // pointer, not a copy of the text, so pass string literals only.
    const auto handle = [this](const char* procedure, const std::function<void()>& work) {
        return [this, procedure, work] { tv::runAction(kModule, QLatin1String(procedure), work); };
    };
    connect(cmdRightAll, &QPushButton::clicked, this, handle("cmdRightAll_Click", [this] { MoveAllSchoolsRightGate(); }));
    connect(cmdRight, &QPushButton::clicked, this, handle("cmdRight_Click", [this] { MoveSchoolsRightGate(); }));
    connect(cmdLeft, &QPushButton::clicked, this, handle("cmdLeft_Click", [this] { MoveSchoolsLeftGate(); }));
    connect(cmdLeftAll, &QPushButton::clicked, this, handle("cmdLeftAll_Click", [this] { MoveAllSchoolsLeftGate(); }));
    // The clicked item itself is not used: a double click moves the whole selection, just as the >
    // button does. The same holds for the right list.
    connect(lstSchools, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem*) { tv::runAction(kModule, QStringLiteral("lstSchools_DblClick"), [this] { MoveSchoolsRightGate(); }); });
    connect(lstSelected, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem*) { tv::runAction(kModule, QStringLiteral("lstSelected_DblClick"), [this] { MoveSchoolsLeftGate(); }); });
    connect(cmdAddNew, &QPushButton::clicked, this, handle("cmdAddNew_Click", [this] {
                SaveSchools();
                m_unsaved = false;
            }));
    // Goes through the override, so Close asks about unsaved moves in the same way as Escape.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });

    tv::runAction(kModule, QStringLiteral("Form_Load"), [this] {
        m_unsaved = false;
        setWindowTitle(QStringLiteral("GATE - Schools List"));
        // Must come before LoadSchoolLists, whose queries take county, year and period from this
        // copy.
        GParam = gGlobalParam;
        LoadSchoolLists();
        ScreenMouseEnabled(true);
        // Moves only shift items between the two lists, so if both start empty they stay empty,
        // and Close is the one button left enabled.
        if (lstSchools->count() == 0 && lstSelected->count() == 0) {
            for (QPushButton* b : {cmdRightAll, cmdRight, cmdLeftAll, cmdLeft, cmdAddNew})
                b->setEnabled(false);
        }
    });
}

void frmGateCharter::showFor(QWidget* parent)
{
    // The dialog lives on the stack, so its lists and its copy of the context end with this call.
    frmGateCharter dialog(parent);
    tv::PromptService::instance().execDialog(dialog);
}

void frmGateCharter::LoadSchoolLists()
{
    fill(lstSchools, false);
    fill(lstSelected, true);
}

// Both lists share the open charter schools of the county and year, and the inner Gate query
// splits them, so no school shows in both. A participating school whose funding type is no longer
// "N" stays on the right, but once it is moved left and saved, the next load shows it in neither
// list.
void frmGateCharter::fill(QListWidget* target, bool participating)
{
    target->clear();
    // Eligible: funding type "N" and no charter row yet; participating: a charter row, whatever
    // the funding type has become.
    const QString sql =
        QStringLiteral("SELECT d.COUNTY_ID, d.SCHOOL_DISTRICT_ID AS DISTRICT_ID, d.SCHOOL_ID, d.SCHOOL_DISTRICT_NAME "
                       "AS DISTRICT_NAME, d.SCHOOL_NAME FROM qor_leas d WHERE d.STAT_TYPE = 'OPEN' AND "
                       "d.FISCAL_YEAR = ? AND d.COUNTY_ID = ? AND d.LEA_TYPE = 4 AND d.CHARTER_ID = 'Y' ") +
        (participating ? QStringLiteral("AND d.SCHOOL_ID IN ")
                       : QStringLiteral("AND d.CharterFundingType = 'N' AND d.SCHOOL_ID NOT IN ")) +
        QStringLiteral("(SELECT SCHOOL_ID FROM Gate WHERE COUNTY_ID = ? AND SCHOOL_ID <> 0 AND FISCAL_YEAR = ? "
                       "AND PERIOD_ID = ?) ORDER BY d.SCHOOL_NAME");
    // The values are matched by position: year and county for qor_leas, then county, year and
    // period for the inner query. The county is therefore passed twice and the year changes place.
    tv::Recordset rs = clsDataAccess().GetRecordset(
        sql, {GParam.ReportYear, GParam.CountyID, GParam.CountyID, GParam.ReportYear, GParam.ReportPeriod});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int district = rs.value(QStringLiteral("DISTRICT_ID")).toInt();
        const int school = rs.value(QStringLiteral("SCHOOL_ID")).toInt();
        // The school number is padded to seven digits: district 12345 and school 123456 give
        // "12345    0123456    name".
        auto* item = new QListWidgetItem(QString::number(district) + QString(4, QLatin1Char(' ')) +
                                         QStringLiteral("%1").arg(school, 7, 10, QLatin1Char('0')) +
                                         QString(4, QLatin1Char(' ')) + rs.value(QStringLiteral("SCHOOL_NAME")).toString());
        // SaveSchools reads the ids from these two roles, not from the text. The district is the
        // school's own, so one save can write rows for several districts.
        item->setData(Qt::UserRole, district);
        item->setData(Qt::UserRole + 1, school);
        target->addItem(item);
    }
    if (target->count() > 0)
        lstAddHScroll(target);
}

void frmGateCharter::lstAddHScroll(QListWidget* target)
{
    const QFontMetrics metrics(font());
    // Starts from the first item's width; a wider item replaces it with its own width plus a
    // margin of 100 twips. Text widths of 200, 180 and 250 pixels give 250 plus the margin, and an
    // empty list gives 0.
    int width = target->count() > 0 ? metrics.horizontalAdvance(target->item(0)->text()) : 0;
    for (int i = 0; i < target->count(); ++i) {
        const int w = metrics.horizontalAdvance(target->item(i)->text());
        if (w > width)
            width = w + tv::twips::toPixelsX(100);
    }
    target->setProperty(kExtent, width);
}

int frmGateCharter::horizontalExtent(const QListWidget* target)
{
    return target->property(kExtent).toInt();
}

void frmGateCharter::moveSelected(QListWidget* from, QListWidget* to)
{
    // Without a selection nothing moves, so the lists are not marked unsaved and Close asks no
    // question.
    if (from->selectedItems().isEmpty())
        return;
    m_unsaved = true;
    ScreenMouseEnabled(false);
    // From the last item up: several moved together arrive in reverse order.
    for (int i = from->count() - 1; i >= 0; --i) {
        if (from->item(i)->isSelected()) {
            // takeItem shifts the later items down by one, so counting upwards would skip the item
            // after each one taken. With B and D of A, B, C, D selected, D is added first, then B.
            // takeItem also gives up ownership, which addItem passes to the other list.
            QListWidgetItem* item = from->takeItem(i);
            item->setSelected(false);
            to->addItem(item);
        }
    }
    // Only the participating list is measured again after a move; the eligible one keeps the
    // extent from its load.
    if (to == lstSelected && to->count() > 0)
        lstAddHScroll(to);
    ScreenMouseEnabled(true);
}

void frmGateCharter::moveAll(QListWidget* from, QListWidget* to)
{
    if (from->count() == 0)
        return;
    m_unsaved = true;
    ScreenMouseEnabled(false);
    // Taking the first item each time keeps the order, unlike moveSelected.
    while (from->count() > 0) {
        QListWidgetItem* item = from->takeItem(0);
        item->setSelected(false);
        to->addItem(item);
    }
    if (to == lstSelected && to->count() > 0)
        lstAddHScroll(to);
    ScreenMouseEnabled(true);
}

void frmGateCharter::MoveSchoolsRightGate() { moveSelected(lstSchools, lstSelected); }
void frmGateCharter::MoveAllSchoolsRightGate() { moveAll(lstSchools, lstSelected); }
void frmGateCharter::MoveSchoolsLeftGate() { moveSelected(lstSelected, lstSchools); }
void frmGateCharter::MoveAllSchoolsLeftGate() { moveAll(lstSelected, lstSchools); }

bool frmGateCharter::SaveSchools()
{
    bool saved = false;
    tv::runAction(kModule, QStringLiteral("SaveSchools"), [&] {
        ScreenMouseEnabled(false);
        setEnabled(false);
        const auto restore = [this] {
            setEnabled(true);
            ScreenMouseEnabled(true);
        };
        // Looks at the whole county, so one Gate row of the year and period is enough, be it an
        // LEA's own row or a charter row. With none, nothing is written and the choices go back to
        // the left list.
        const tv::Recordset any = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT * FROM Gate WHERE FISCAL_YEAR = ? AND COUNTY_ID = ? AND PERIOD_ID = ?"),
            {GParam.ReportYear, GParam.CountyID, GParam.ReportPeriod});
        if (any.isEmpty()) {
            restore();
            showMessage(QStringLiteral("Records not saved for Gifted and Talented Education.\r\nCannot perform this "
                                       "operation now"));
            MoveAllSchoolsLeftGate();
            // Cleared after the move back, because moveAll sets it; otherwise Close would offer to
            // save again.
            m_unsaved = false;
            return;
        }
        // The certificate and status values are built on a copy, so a failed save leaves GParam as
        // it was.
        clsGlobalParam context = GParam;
        QString failure;
        try {
            // The old rows go and the new ones come in one transaction: a failure keeps the old rows.
            tv::Transaction transaction(tv::sharedConnection());
            clsDataAccess().ExecuteQuery(QStringLiteral("DELETE FROM Gate WHERE FISCAL_YEAR = ? AND COUNTY_ID = ? AND "
                                                        "PERIOD_ID = ? AND SCHOOL_ID > 0"),
                                         {context.ReportYear, context.CountyID, context.ReportPeriod});
            // The condition is never true: this gives an empty recordset with the columns of Gate,
            // to which the new rows are added.
            tv::Recordset added = clsDataAccess().GetRecordset(QStringLiteral("SELECT * FROM Gate WHERE 1 <> 1"));
            for (int i = 0; i < lstSelected->count(); ++i) {
                const QListWidgetItem* item = lstSelected->item(i);
                added.addNew();
                added.setValue(QStringLiteral("COUNTY_ID"), context.CountyID);
                added.setValue(QStringLiteral("SCHOOL_DISTRICT_ID"), item->data(Qt::UserRole).toInt());
                added.setValue(QStringLiteral("FISCAL_YEAR"), context.ReportYear);
                added.setValue(QStringLiteral("PERIOD_ID"), context.ReportPeriod);
                added.setValue(QStringLiteral("SCHOOL_ID"), item->data(Qt::UserRole + 1).toInt());
                added.setValue(QStringLiteral("GateParticipation"), 0);
                SetCertKeysInRs(QStringLiteral("Gate"), added, true);
            }
            clsDataAccess().SubmitRecordset(added);
            // Read again after the submit, so that the new rows count. The condition must stay the
            // same as the county-office branch of frmGate::certificateRows, or the two screens
            // would compute the certificate over different rows.
            tv::Recordset certified = clsDataAccess().GetRecordset(
                QStringLiteral("SELECT * FROM Gate WHERE COUNTY_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ? AND "
                               "((SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0) OR SCHOOL_ID <> 0)"),
                {context.CountyID, context.ReportYear, context.ReportPeriod, context.DistrictID});
            context.CertKey = GetGroupCertKey(certified, GetSortOrder(context, QStringLiteral("Gate")));
            const QDateTime now = QDateTime::currentDateTime();
            // Drops the milliseconds: 10:15:30.482 becomes 10:15:30. The edit check date takes the
            // same value, so the two stamps are equal.
            context.LastModifiedDate = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
            context.EditCheckDate = context.LastModifiedDate;
            context.NumRecord = qint16(certified.recordCount());
            context.NumError = 0;
            context.NumWarning = 0;
            UpdateCOEFormsStatus(context, true);
            transaction.commit();
            // Reached only once the commit has gone through. A DbError from any step before, the
            // commit included, leaves saved false and takes the failure path.
            GParam = context;
            saved = true;
        } catch (const tv::DbError& e) {
            // The database's own text is preferred; the general message stands in when that is
            // empty.
            failure = e.databaseText().isEmpty() ? e.message() : e.databaseText();
        }
        restore();
        m_unsaved = false;
        if (!saved) {
            showMessage(QStringLiteral("Records not saved for Gifted and Talented Education.\r\n") + failure,
                        tv::PromptIcon::Warning);
            return;
        }
        showMessage(lstSchools->count() == 0 && lstSelected->count() == 0 ? QStringLiteral("No record(s) to save")
                                                                          : QStringLiteral("Record(s) saved"));
    });
    return saved;
}

// Overrides the slot that QDialog also calls for Escape and the window's close box, so the
// question covers these as well as the Close button. The base call stands outside the action, and
// the dialog closes after No as it does after Yes.
void frmGateCharter::reject()
{
    tv::runAction(kModule, QStringLiteral("cmdCancel_Click"), [this] {
        if (m_unsaved && askYesNo(QStringLiteral("Do you want to save the data?"), QStringLiteral("Save Data?")) ==
                             tv::PromptButton::Yes)
            SaveSchools();
        m_unsaved = false;
    });
    QDialog::reject();
}
