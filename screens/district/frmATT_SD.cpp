#include "screens/district/frmATT_SD.h"

#include "core/EditCheck.h"
#include "core/ErrorReport.h"
#include "core/FormStatus.h"
#include "core/PromptService.h"
#include "core/RecordBinding.h"
#include "core/Utilities.h"
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/frmWait.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "core/modWinHelp.h"
#include "platform/Twips.h"
#include "printing/EditCheckReport.h"
#include "printing/mPrintForm.h"
#include "screens/district/ctlATT_SD_1.h"
#include "screens/district/ctlATT_SD_2.h"
#include "screens/district/ctlATT_SD_3.h"
#include "screens/district/ctlATT_SD_4.h"
#include "shell/PriorYear.h"
#include "shell/ctlTabCombo.h"
#include "shell/frmFormNote.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

const QString kModule = QStringLiteral("frmATT_SD");
const QString kTable = QStringLiteral("ATT_SD");

// The button bar panel in twips; it keeps this size and sits centred on the bottom edge.
constexpr int kBarWidth = 8775;
constexpr int kBarHeight = 495;

// Help topics of the four pages, by tab position.
constexpr int kHelpContexts[] = {43, 44, 45, 97};

// The calculation component did not calculate; nothing of the save may stay.
class CalculationFailed : public std::runtime_error {
public:
    explicit CalculationFailed(const QString& reason) : std::runtime_error(reason.toStdString()), m_reason(reason) {}
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

QDateTime wholeSecondsNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

bool noRow(const tv::Recordset& rs)
{
    return rs.eof() || rs.recordCount() < 1;
}

} // namespace

// The screen takes no input while a command runs: its own controls are disabled (not the
// window, so that the command's message boxes stay usable) and the pointer is the hourglass.
class BusyScope {
public:
    explicit BusyScope(std::function<void(bool)> set) : m_set(std::move(set)), m_focus(QApplication::focusWidget())
    {
        m_set(true);
    }
    ~BusyScope()
    {
        m_set(false);
        if (m_focus && m_focus->isEnabled() && m_focus->isVisible())
            m_focus->setFocus();
    }

private:
    std::function<void(bool)> m_set;
    QPointer<QWidget> m_focus;
};

frmATT_SD::frmATT_SD(const clsGlobalParam& context, QWidget* parent) : QDialog(parent)
{
    setObjectName(kModule);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    context.CopyTo(GParam);
    buildWindow();
    buildMenus();
    tv::runAction(kModule, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

frmATT_SD::~frmATT_SD() = default;

const QList<int>& frmATT_SD::dependentForms()
{
    static const QList<int> forms{110, 111, 112, 95};
    return forms;
}

void frmATT_SD::open(clsGlobalParam& context, QWidget* parent)
{
    frmATT_SD form(context, parent);
    tv::PromptService::instance().execDialog(form);
}

QList<tv::EntryPage*> frmATT_SD::pages() const
{
    return {ctlATT_SD_11, ctlATT_SD_22, ctlATT_SD_33, ctlATT_SD_44};
}

void frmATT_SD::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    layout->setMenuBar(menuBar);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    layout->addWidget(m_client);
    m_client->installEventFilter(this);

    // Created in the tab order: the strip, the buttons, then the pages.
    ctlTabCombo1 = new ctlTabCombo(m_client);

    picFormheader = new QWidget(m_client);
    picFormheader->setObjectName(QStringLiteral("picFormheader"));
    picFormheader->resize(tv::twips::toPixels(QSize(kBarWidth, kBarHeight), this));
    picControl = new QWidget(picFormheader);
    picControl->setObjectName(QStringLiteral("picControl"));
    picControl->setGeometry(tv::twips::toPixels(QRect(0, 0, 8700, 432), this));
    QFont buttonFont = font();
    buttonFont.setPointSizeF(8.25);
    const auto button = [&](const char* name, const QString& caption, int left, void (frmATT_SD::*handler)()) {
        auto* b = new QPushButton(caption, picControl);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(tv::twips::toPixels(QRect(left, 60, 1152, 312), this));
        b->setFont(buttonFont);
        // Neither Enter nor Esc presses a button of this screen.
        b->setAutoDefault(false);
        b->setDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    cmdRecalculate = button("cmdRecalculate", QStringLiteral("&Save"), 2460, &frmATT_SD::cmdRecalculate_Click);
    cmdEditCheck = button("cmdEditCheck", QStringLiteral("Chec&k/Save"), 3720, &frmATT_SD::cmdEditCheck_Click);
    cmdDelete = button("cmdDelete", QStringLiteral("&Delete"), 4920, &frmATT_SD::cmdDelete_Click);
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"), 6120, &frmATT_SD::cmdCancel_Click);
    cmdClose = button("cmdClose", QStringLiteral("Clos&e"), 7380, &frmATT_SD::cmdClose_Click);

    ctlATT_SD_11 = new ctlATT_SD_1(m_client);
    ctlATT_SD_22 = new ctlATT_SD_2(m_client);
    ctlATT_SD_33 = new ctlATT_SD_3(m_client);
    ctlATT_SD_44 = new ctlATT_SD_4(m_client);
    const QStringList instanceNames{QStringLiteral("ctlATT_SD_11"), QStringLiteral("ctlATT_SD_22"),
                                    QStringLiteral("ctlATT_SD_33"), QStringLiteral("ctlATT_SD_44")};
    const QList<tv::EntryPage*> all = pages();
    for (int i = 0; i < all.size(); ++i) {
        tv::EntryPage* page = all.at(i);
        page->setObjectName(instanceNames.at(i));
        page->setVisible(i == 0);
        std::function<bool()> enterWhen;
        // Page 2 has no open box for a district within kindergarten to grade 8: the focus stays
        // on its entry stop, so the page remains in view.
        if (page == ctlATT_SD_22)
            enterWhen = [this] { return GParam.GradeEditLow < 0 || GParam.GradeEditHigh > 8; };
        tv::connectPageToHost(page, ctlTabCombo1, [this] { bChanged = true; }, enterWhen);
        for (QWidget* control : tv::boundControls(page->Controls()))
            control->installEventFilter(this);
    }
}

void frmATT_SD::buildMenus()
{
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                             void (frmATT_SD::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuFile_Save = item(file, "mnuFile_Save", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                        &frmATT_SD::cmdRecalculate_Click);
    mnuFile_SaveAndCheck = item(file, "mnuFile_SaveAndCheck", QStringLiteral("Chec&k/Save"),
                                QKeySequence(Qt::CTRL | Qt::Key_K), &frmATT_SD::cmdEditCheck_Click);
    // ASCII import and export are not offered on this screen: hidden, so their keys do nothing.
    QAction* sep0 = file->addSeparator();
    sep0->setObjectName(QStringLiteral("mnuSep0"));
    sep0->setVisible(false);
    mnuFile_ImportAscii = item(file, "mnuFile_ImportAscii", QStringLiteral("&Import ASCII"),
                               QKeySequence(Qt::CTRL | Qt::Key_I), nullptr);
    mnuFile_ImportAscii->setVisible(false);
    mnuFile_ExportAscii = item(file, "mnuFile_ExportAscii", QStringLiteral("Expor&t ASCII"),
                               QKeySequence(Qt::CTRL | Qt::Key_T), nullptr);
    mnuFile_ExportAscii->setVisible(false);
    file->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    mnuFile_Print = item(file, "mnuFile_Print", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P),
                         &frmATT_SD::mnuFile_Print_Click);
    mnuPrinterSetup = item(file, "mnuPrinterSetup", QStringLiteral("Printer Set&up"), QKeySequence(Qt::CTRL | Qt::Key_U),
                           &frmATT_SD::mnuPrinterSetup_Click);
    file->addSeparator()->setObjectName(QStringLiteral("mnuSep2"));
    mnuFile_Close = item(file, "mnuFile_Close", QStringLiteral("Clos&e"), QKeySequence(Qt::CTRL | Qt::Key_E),
                         &frmATT_SD::cmdClose_Click);

    QMenu* note = menuBar->addMenu(QStringLiteral("&Note"));
    note->setObjectName(QStringLiteral("mnuNote"));
    mnuNote_Add = item(note, "mnuNote_Add", QStringLiteral("Add &Note"), QKeySequence(Qt::CTRL | Qt::Key_N),
                       &frmATT_SD::mnuNote_Add_Click);

    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelp_Help = item(help, "mnuHelp_Help", QStringLiteral("&Help"), QKeySequence(Qt::Key_F1),
                        &frmATT_SD::mnuHelp_Help_Click);
}

void frmATT_SD::setBusy(bool busy)
{
    tv::ScreenMouseEnabled(!busy);
    m_client->setEnabled(!busy);
    menuBar->setEnabled(!busy);
}

void frmATT_SD::Form_Load()
{
    BusyScope busy([this](bool on) { setBusy(on); });
    resize(740, 520);
    setWindowTitle(GParam.FormDisplayName + QStringLiteral(" \\ ") + GParam.FiscalYearText + QStringLiteral(" \\ ") +
                   GParam.PeriodText + QStringLiteral(" \\ ") + GParam.CountyName + QStringLiteral(" \\ ") +
                   GParam.DistrictName);
    // The counts and dates of the form's status row, which a save keeps until a check renews them.
    tv::OnFormOpen(GParam);
    fetchRow();
    // The main window may have shown the wait message while it opened the screen.
    tv::ShowWaitMsg(QString());
    Resize();
    UseCtl();
    fillPages(noRow(rsATT_SD));
    // The fill is no edit of the user's.
    bChanged = false;
    gPriorYearMode = false;
}

void frmATT_SD::fetchRow()
{
    rsATT_SD = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM ATT_SD WHERE county_id = ? AND school_district_id = ? AND fiscal_year = ? "
                       "AND period_id = ? AND SCHOOL_ID = ?"),
        {GParam.CountyID, GParam.DistrictID, GParam.ReportYear, GParam.ReportPeriod, GParam.SchoolId});
}

void frmATT_SD::fillPages(bool clear)
{
    for (tv::EntryPage* page : pages())
        tv::SetValuesFromRs(rsATT_SD, page->Controls(), clear);
}

void frmATT_SD::Resize()
{
    if (!m_client || !ctlATT_SD_44)
        return;
    // The bar sits centred on the bottom edge; the strip and the pages fill the rest, 20 twips
    // short of the right edge and of the bar.
    const QSize bar = tv::twips::toPixels(QSize(kBarWidth, kBarHeight), this);
    picFormheader->setGeometry((width() - bar.width()) / 2, m_client->height() - bar.height(), bar.width(), bar.height());
    const QList<tv::EntryPage*> all = pages();
    tv::layoutEntryPages(m_client, ctlTabCombo1, {all.begin(), all.end()}, picFormheader->y());
    for (tv::EntryPage* page : all)
        tv::runAction(page->pageLayout().name, QStringLiteral("SetLEAType"), [&] { page->SetLEAType(GParam); });
}

void frmATT_SD::UseCtl()
{
    ctlTabCombo1->setParentForm(this);
    ctlTabCombo1->DelItem();
    ctlTabCombo1->AddItem(QStringLiteral("Regular Elementary and High School ADA"), QStringLiteral("ctlATT_SD_11"));
    ctlTabCombo1->AddItem(QStringLiteral("ROC/P and Adult ADA"), QStringLiteral("ctlATT_SD_22"));
    ctlTabCombo1->AddItem(QStringLiteral("Supplemental Instruction"), QStringLiteral("ctlATT_SD_33"));
    ctlTabCombo1->AddItem(QStringLiteral("Other"), QStringLiteral("ctlATT_SD_44"));
    ctlATT_SD_11->setVisible(true);
}

bool frmATT_SD::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && event->type() == QEvent::Resize) {
        Resize();
    } else if (event->type() == QEvent::ShortcutOverride) {
        // A box would keep Ctrl+K, Ctrl+E or Ctrl+U for its own editing; the menu's keys win.
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (QAction* action : {mnuFile_Save, mnuFile_SaveAndCheck, mnuFile_Print, mnuPrinterSetup, mnuFile_Close,
                                mnuNote_Add, mnuHelp_Help}) {
            if (action && action->isVisible() && action->shortcut() == pressed)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmATT_SD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // 740 x 520 pixels with the frame, centred on the screen.
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(QSize(740, 520) - frame);
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(740 / 2, 520 / 2));
    // The strip brings page 1 up and sends the focus into its first open box.
    QTimer::singleShot(0, this, [this] { ctlTabCombo1->ShowPage(1); });
}

// ---- saving, calculation and edit check

void frmATT_SD::cmdRecalculate_Click()
{
    store(false);
}

void frmATT_SD::cmdEditCheck_Click()
{
    store(true);
}

bool frmATT_SD::store(bool editCheck, bool atClose)
{
    BusyScope busy([this](bool on) { setBusy(on); });
    tv::EditCheckResult check;
    const bool stored = runWrite(
        editCheck ? QStringLiteral("cmdEditCheck_Click") : QStringLiteral("cmdRecalculate_Click"),
        QStringLiteral("Saving form %1 failed.").arg(GParam.FormNo), [&] {
            bSaveRecord();
            RunCalculation();
            // When the check's component cannot be created the status row records a save only.
            check = editCheck ? tv::Validate(kTable, rsATT_SD, GParam) : tv::EditCheckResult{};
            const bool checked = check.ran;
            if (atClose && tv::isCorrectionMode())
                tv::PromptCorrectionReason(rsATT_SD.recordCount(), GParam.ReportYear, GParam.ReportPeriod,
                                           GParam.CountyID, GParam.DistrictID, GParam.SchoolId, GParam.FormNo, true);
            tv::UpdateCOEFormsStatus(GParam, checked);
        });
    if (!stored)
        return false;
    // The pages show what the calculation left in the row, the disabled boxes included.
    tv::runAction(kModule, QStringLiteral("RunCalculation"), [this] { fillPages(false); });
    // Only now that the save is committed may the check's report speak for it.
    if (editCheck)
        tv::runAction(kModule, QStringLiteral("cmdEditCheck_Click"), [&] { tv::ShowEditCheckResult(check, GParam); });
    bChanged = false;
    tv::SetPriorYearMode();
    if (atClose)
        gPriorYearMode = false;
    return true;
}

void frmATT_SD::bSaveRecord()
{
    if (noRow(rsATT_SD)) {
        rsATT_SD.addNew();
        rsATT_SD.setValue(QStringLiteral("COUNTY_ID"), GParam.CountyID);
        rsATT_SD.setValue(QStringLiteral("SCHOOL_DISTRICT_ID"), GParam.DistrictID);
        rsATT_SD.setValue(QStringLiteral("FISCAL_YEAR"), GParam.ReportYear);
        rsATT_SD.setValue(QStringLiteral("PERIOD_ID"), GParam.ReportPeriod);
        rsATT_SD.setValue(QStringLiteral("SCHOOL_ID"), 0);
    }
    for (tv::EntryPage* page : pages())
        tv::SetValuesInRs(rsATT_SD, page->Controls());
    clsDataAccess().SubmitRecordset(rsATT_SD);
    tv::ClearEditCheckStatus(GParam, dependentForms());
}

void frmATT_SD::RunCalculation()
{
    QString failure;
    if (!CallCalculationComponent(kTable, rsATT_SD, nullptr, &failure))
        throw CalculationFailed(failure);
    SetCertKeysInRs(kTable, rsATT_SD, true);
    clsDataAccess().SubmitRecordset(rsATT_SD);
    const int position = rsATT_SD.absolutePosition();
    GParam.CertKey = GetGroupCertKey(rsATT_SD, GetSortOrder(GParam, QString()));
    rsATT_SD.setAbsolutePosition(position);
    GParam.LastModifiedDate = wholeSecondsNow();
    GParam.NumRecord = qint16(rsATT_SD.recordCount());
}

bool frmATT_SD::runWrite(const QString& procedure, const QString& failureLead, const std::function<void()>& work)
{
    for (;;) {
        // What the action may change besides the database, put back when it fails.
        const tv::Recordset savedRow = rsATT_SD;
        const clsGlobalParam savedParam = GParam;
        const clsGlobalParam savedGlobal = gGlobalParam;
        const auto restore = [&] {
            rsATT_SD = savedRow;
            GParam = savedParam;
            gGlobalParam = savedGlobal;
        };
        QString reason;
        QString column;
        try {
            tv::Transaction transaction(tv::sharedConnection());
            work();
            transaction.commit();
            return true;
        } catch (const tv::DbError& e) {
            restore();
            reason = e.databaseText().isEmpty() ? e.message() : QStringLiteral("The database says: ") + e.databaseText();
        } catch (const tv::BindingError& e) {
            restore();
            reason = e.message();
            column = e.column();
        } catch (const CalculationFailed& e) {
            restore();
            reason = QStringLiteral("The calculation did not run: ") + e.reason();
        } catch (...) {
            restore();
            const tv::ErrorChoice choice =
                tv::ReportError(tv::errorFromException(std::current_exception(), kModule, procedure));
            if (choice == tv::ErrorChoice::Retry)
                continue;
            return false;
        }
        tv::PromptRequest request;
        request.title = tv::programTitle();
        request.text = failureLead + QLatin1Char(' ') + reason +
                       QStringLiteral("\n\nNothing was changed; the screen still shows your entries.");
        request.icon = tv::PromptIcon::Warning;
        request.buttons = {tv::PromptButton::Retry, tv::PromptButton::Cancel};
        request.defaultButton = tv::PromptButton::Cancel;
        if (tv::PromptService::instance().ask(request) == tv::PromptButton::Retry)
            continue;
        // A value the row cannot take: show the box that holds it.
        const QList<tv::EntryPage*> all = pages();
        for (int i = 0; !column.isEmpty() && i < all.size(); ++i) {
            if (QWidget* box = all.at(i)->field(column)) {
                ctlTabCombo1->ShowPage(i + 1);
                box->setFocus();
                break;
            }
        }
        return false;
    }
}

// ---- delete, cancel, close

void frmATT_SD::cmdDelete_Click()
{
    tv::runAction(kModule, QStringLiteral("cmdDelete_Click"), [this] {
        if (noRow(rsATT_SD)) {
            tv::showMessage(QStringLiteral("No record(s) to delete"));
            return;
        }
        if (tv::askYesNo(QStringLiteral("Do you really want to delete?"), QStringLiteral("Delete?")) !=
            tv::PromptButton::Yes)
            return;
        BusyScope busy([this](bool on) { setBusy(on); });
        if (!runWrite(QStringLiteral("cmdDelete_Click"), QStringLiteral("Deleting form %1 failed.").arg(GParam.FormNo),
                      [this] { deleteRow(); }))
            return;
        fetchRow();
        fillPages(true);
        bChanged = false;
    });
}

void frmATT_SD::deleteRow()
{
    rsATT_SD.deleteCurrent();
    clsDataAccess().SubmitRecordset(rsATT_SD);
    tv::UpdateSetCOEFormsStatus(GParam, true);
    tv::ForgetFormStatus(GParam);
    tv::ClearEditCheckStatus(GParam, dependentForms());
    tv::VelkNotesDeletion(GParam.ReportYear, GParam.DistrictID, GParam.CountyID, 0, kTable, GParam.ReportPeriod);
}

void frmATT_SD::cmdCancel_Click()
{
    tv::runAction(kModule, QStringLiteral("cmdCancel_Click"), [this] {
        BusyScope busy([this](bool on) { setBusy(on); });
        fillPages(noRow(rsATT_SD));
        bChanged = false;
    });
}

void frmATT_SD::cmdClose_Click()
{
    close();
}

void frmATT_SD::reject()
{
    close();
}

void frmATT_SD::keyPressEvent(QKeyEvent* event)
{
    // Esc does not close the screen.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmATT_SD::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    bool keepOpen = false;
    tv::runAction(kModule, QStringLiteral("Form_QueryUnload"), [&] {
        if (gPriorYearMode) {
            // A save of this screen in a correction period: its reason, then the status row.
            runWrite(QStringLiteral("Form_QueryUnload"),
                     QStringLiteral("Recording the correction of form %1 failed.").arg(GParam.FormNo),
                     [this] { tv::RecordCorrectionAtClose(GParam, rsATT_SD.recordCount()); });
        }
        gPriorYearMode = false;
        if (bChanged &&
            tv::askYesNo(QStringLiteral("Do you want to save the data?"), QStringLiteral("Save Data?")) ==
                tv::PromptButton::Yes) {
            // A save that fails keeps the screen open with the user's entries.
            keepOpen = !store(false, true);
        }
    });
    if (keepOpen) {
        event->ignore();
        return;
    }
    m_closing = true;
    event->accept();
    QDialog::done(QDialog::Rejected);
}

// ---- print, printer set-up, note, help

void frmATT_SD::mnuFile_Print_Click()
{
    tv::runAction(kModule, QStringLiteral("mnuFile_Print_Click"), [this] {
        if (bChanged) {
            tv::showMessage(QStringLiteral("Current record not saved and cannot be printed"));
            return;
        }
        const tv::Recordset status = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT LAST_MODIFIED_DATE FROM LEA_FORMS_STATUS WHERE fiscal_year = ? AND county_id = ? "
                           "AND school_district_id = ? AND period_id = ? AND school_id = ? AND form_no = ?"),
            {GParam.ReportYear, GParam.CountyID, GParam.DistrictID, GParam.ReportPeriod, GParam.SchoolId, GParam.FormNo});
        if (status.eof() || status.value(QStringLiteral("LAST_MODIFIED_DATE")).isNull() ||
            status.value(QStringLiteral("LAST_MODIFIED_DATE")).toString().trimmed().isEmpty()) {
            tv::showMessage(QStringLiteral("No records to print"));
            return;
        }
        mPrintForm(GParam, kTable, false);
    });
}

void frmATT_SD::mnuPrinterSetup_Click()
{
    tv::runAction(kModule, QStringLiteral("mnuPrinterSetup_Click"), [this] { tv::ShowPrinterSetup(this); });
}

void frmATT_SD::mnuNote_Add_Click()
{
    tv::runAction(kModule, QStringLiteral("mnuNote_Add_Click"), [this] { frmFormNote::ShowFormNote(GParam, this); });
}

void frmATT_SD::mnuHelp_Help_Click()
{
    tv::runAction(kModule, QStringLiteral("mnuHelp_Help_Click"), [this] {
        const int page = ctlTabCombo1->CurrentIndex();
        if (page >= 1 && page <= int(std::size(kHelpContexts)))
            tv::ShowHelpSecondary(tv::kHelpFileMain, kHelpContexts[page - 1]);
    });
}
