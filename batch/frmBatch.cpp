/*
 * Drives the modal window that calculates or deletes county, district or charter revenue limits.
 * Form_Load fills the type list from the user's group, and SetControls puts the window in its idle
 * state. cmdStart_Click locks the buttons, lets startChecks refuse the start, then has runSequence
 * pass a set of hooks to a RevenueBatchRun. The run is one synchronous call that answers the
 * window only when it yields, so Abort and Close just leave a request in m_stopRequest, which the
 * run picks up through its hooks. Closing during a run is put off through m_closeAfterRun until
 * the run has returned.
 */
#include "batch/frmBatch.h"

#include "core/DatabaseBackup.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/WaitScope.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/MaskNumBox.h"
#include "platform/Twips.h"
#include "shell/LaunchTargets.h"
#include "shell/RunWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

const QString kModule = QStringLiteral("frmBatch");
// The three captions serve as keys too: the list shows them, batchType returns them, and the
// checks, the run settings and the delete call get the same text. Changing one changes what those
// receive.
const QString kCounty = QStringLiteral("County Revenue Limit");
const QString kDistrict = QStringLiteral("District Revenue Limit");
const QString kCharter = QStringLiteral("Charter Revenue Limit");
constexpr int kWidthTwips = 9600;
// Worked through with the frame allowance: 3075 - 315 = 2760, the top of Frame2. Expanded, 4890 -
// 315 = 4575, which is 120 twips past the panel's bottom edge at 2760 + 1695 = 4455. Moving Frame2
// means changing these heights as well.
constexpr int kIdleHeightTwips = 3075;
constexpr int kTaxHeightTwips = 4890;
// The border and caption the outer heights allow for: collapsed, the window ends where the tax
// panel begins; expanded, it shows the whole panel.
constexpr int kFrameTwips = 315;

// One calculator for the whole program, built on first use. It stays empty until setCalculator
// fills it, and runSequence then falls back to revenue::componentCalculator.
revenue::Calculator& calculatorSlot()
{
    static revenue::Calculator calculator;
    return calculator;
}

tv::RunClock& runClock()
{
    static tv::RunClock clock;
    return clock;
}

// Empty unless setYieldProbe was called, so yieldToWindow tests it before calling.
std::function<void(frmBatch&)>& probeSlot()
{
    static std::function<void(frmBatch&)> probe;
    return probe;
}

QRect twipsRect(int left, int top, int width, int height, const QWidget* reference)
{
    return tv::twips::toPixels(QRect(left, top, width, height), reference);
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, QRect geometry)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

tv::MaskNumBox* numberBox(QWidget* parent, const char* name, const char* format, QRect geometry)
{
    auto* box = new tv::MaskNumBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDisplayFormat(QString::fromLatin1(format));
    box->setDecimals(0);
    // A district's taxes run past the default seven digits: as many as the tax screens' amounts take,
    // and the box is made wide enough to show the largest of them, negative, whole.
    box->setIntegerDigits(11);
    // The style is asked how much of the box its frame takes, using the requested size, because
    // the box has not been given its geometry yet.
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.rect = QRect(QPoint(), geometry.size());
    frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
    // Besides the frame, a line edit keeps two pixels clear on either side of its text.
    const int margins = frame.rect.width()
                        - box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box).width() + 4;
    // The sample is eleven digits with their separators and the brackets of a negative amount. The
    // box only ever grows: the width passed in is the minimum, and the wider of the two wins.
    const int widest = box->fontMetrics().horizontalAdvance(QStringLiteral("(00,000,000,000)")) + margins;
    geometry.setWidth(qMax(geometry.width(), widest));
    box->setGeometry(geometry);
    return box;
}

// Every step sets the labels again, mostly to the text they show: only a change is written, as
// each write repaints the label and the frame behind it.
void showText(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

// Tells whether at least one row matches. The where and extra texts go into the SQL as they are,
// so they must be fixed text from this code, while values travel in params in the order of the
// question marks. SELECT 1 cannot yield NULL, so a valid result means a row was found.
bool anyRow(const QString& table, const QString& where, const QVariantList& params, const QString& extra = {})
{
    tv::Connection& c = tv::sharedConnection();
    const QString name = c.canonicalTable(table);
    // A database without the table has no rows of it.
    if (name.isEmpty())
        return false;
    return c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2%3 LIMIT 1").arg(tv::quoteIdentifier(name), where, extra),
                    params)
        .isValid();
}

} // namespace

// Builds the controls, connects them and only then loads. Form_Load and SetControls write to
// nearly all of these controls, so both must come after the last one is created.
frmBatch::frmBatch(const clsGlobalParam& globeParam, QWidget* parent) : QDialog(parent), GlobeParam(globeParam)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Calculate Revenue Limit "));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The design's positions. Our font is wider than the design's, so the type label grows leftwards
    // (right-aligned against the list), the step and status captions take the row's free width, and
    // the tax boxes stand 720 twips further right so the longest tax caption fits before its "$".
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(120, 120, 8090, 2535, this));
    Label1 = label(Frame1, "Label1", QStringLiteral("Select Revenue Limit Calculation Type"),
                   twipsRect(240, 300, 4785, 195, this));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboBatch = new QComboBox(Frame1);
    cboBatch->setObjectName(QStringLiteral("cboBatch"));
    cboBatch->setEditable(false);
    cboBatch->setGeometry(twipsRect(5160, 240, 2775, 315, this));
    lblStatus = label(Frame1, "lblStatus", {}, twipsRect(120, 1680, 7815, 255, this));
    lblBatchName = label(Frame1, "lblBatchName", {}, twipsRect(120, 1980, 6630, 195, this), true);
    lblPercent = label(Frame1, "lblPercent", {}, twipsRect(6870, 1980, 1065, 195, this), true);
    lblPercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const tv::ProgressTrack progress = tv::makeProgressTrack(Frame1, QRect(120, 2220, 7815, 170), this);
    Picture1 = progress.track;
    Shape1 = progress.bar;

    cmdStart = button(this, "cmdStart", "&Start", twipsRect(8280, 240, 1215, 435, this));
    cmdDelete = button(this, "cmdDelete", "&Delete", twipsRect(8280, 720, 1215, 435, this));
    cmdAbort = button(this, "cmdAbort", "&Abort", twipsRect(8280, 1230, 1215, 435, this));
    cmdTax = button(this, "cmdTax", "&Tax param", twipsRect(8280, 1725, 1215, 435, this));
    cmdClose = button(this, "cmdClose", "&Close", twipsRect(8280, 2220, 1215, 435, this));

    Frame2 = new QGroupBox(QStringLiteral("Tax Parameters"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twipsRect(120, 2760, 9375, 1695, this));
    label(Frame2, "Label2", QStringLiteral("Local Property Taxes"), twipsRect(240, 360, 3240, 255, this));
    label(Frame2, "Label5", QStringLiteral("$"), twipsRect(3600, 360, 120, 255, this), true);
    txtLocRev = numberBox(Frame2, "txtLocRev", "#,##0", twipsRect(3960, 330, 1500, 300, this));
    label(Frame2, "Label3", QStringLiteral("Miscellaneous Funds 50%"), twipsRect(240, 780, 3240, 255, this));
    label(Frame2, "Label6", QStringLiteral("$"), twipsRect(3600, 780, 120, 255, this), true);
    txtMisc = numberBox(Frame2, "txtMisc", "#,##0", twipsRect(3960, 750, 1500, 300, this));
    label(Frame2, "Label4", QStringLiteral("Total Charter Schools in Lieu Taxes"),
          twipsRect(240, 1200, 3240, 255, this));
    label(Frame2, "Label7", QStringLiteral("$"), twipsRect(3600, 1200, 120, 255, this), true);
    txtTotCharter = numberBox(Frame2, "txtTotCharter", "#,##0;(#,##0)", twipsRect(3960, 1170, 1500, 300, this));
    txtTotCharter->setAllowNegative(true);
    // eventFilter tells the three boxes apart by pointer and gives the total its own key handling.
    for (QWidget* box : {static_cast<QWidget*>(txtLocRev), static_cast<QWidget*>(txtMisc),
                         static_cast<QWidget*>(txtTotCharter)})
        box->installEventFilter(this);
    // Enter in the first two boxes moves with focusNextChild, so this order also decides where
    // Enter goes.
    setTabOrder(txtLocRev, txtMisc);
    setTabOrder(txtMisc, txtTotCharter);

    // Choosing another type resets the whole window, which also folds the tax panel away and
    // clears the captions of the last run.
    connect(cboBatch, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { SetControls(); });
    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    connect(cmdAbort, &QPushButton::clicked, this, [this] { cmdAbort_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdTax, &QPushButton::clicked, this, [this] { cmdTax_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    Form_Load();
}

// Makes the window reachable by its module name. The handler keeps the dialog on its own stack, so
// it exists just for the length of execDialog. Without parameters from the launcher, the global
// ones are used.
void frmBatch::registerScreen()
{
    tv::registerLaunchTarget(kModule, [](const tv::LaunchContext& launch) {
        frmBatch window(launch.globeParam ? *launch.globeParam : gGlobalParam, launch.parent);
        tv::PromptService::instance().execDialog(window);
    });
}

// Takes effect at the next run, since runSequence makes its own copy when it starts. Passing an
// empty calculator brings the default back.
void frmBatch::setCalculator(revenue::Calculator calculator)
{
    calculatorSlot() = std::move(calculator);
}

void frmBatch::setClock(Clock clock)
{
    runClock().set(std::move(clock));
}

void frmBatch::setYieldProbe(std::function<void(frmBatch&)> probe)
{
    probeSlot() = std::move(probe);
}

// An empty string means nothing is selected, which is also the result when the user's group offers
// no types. Start and Delete both test for it.
QString frmBatch::batchType() const
{
    return cboBatch->currentIndex() < 0 ? QString() : cboBatch->currentText();
}

// The size is fixed, so the user cannot drag the window open to uncover the tax panel; only
// cmdTax_Click expands it.
void frmBatch::setWindowHeightTwips(int twips)
{
    setFixedSize(tv::twips::toPixels(QSize(kWidthTwips, twips - kFrameTwips), this));
}

// m_barTwips keeps the width as requested, not the clamped pixel width, so the progress hook can
// compare like with like and skip a repeated value. The drawn bar never goes beyond the inside of
// its track.
void frmBatch::setBarWidth(double twips)
{
    m_barTwips = twips;
    const QRect inside = Picture1->contentsRect();
    const int width = qMin(tv::twips::toPixelsX(twips, this), inside.width());
    Shape1->setGeometry(inside.left(), inside.top(), width, inside.height());
}

void frmBatch::Form_Load()
{
    tv::runAction(kModule, QStringLiteral("Form_Load"), [this] {
        // Filling the list changes its current index, which would call SetControls halfway through
        // the load. The signal is held back, and SetControls is called once at the end instead.
        const QSignalBlocker quiet(cboBatch);
        cboBatch->clear();
        // Each group sees its own level and those below it: group 2 gets three types, group 3 two
        // and group 4 one. Another group gets an empty list, and startChecks then refuses the
        // start.
        switch (GlobeParam.LogonUserGroup) {
        case 2:
            cboBatch->addItems({kCounty, kDistrict, kCharter});
            break;
        case 3:
            cboBatch->addItems({kDistrict, kCharter});
            break;
        case 4:
            cboBatch->addItems({kCharter});
            break;
        default:
            break;
        }
        cboBatch->setCurrentIndex(cboBatch->count() > 0 ? 0 : -1);
        // Group 3 begins with the amounts saved for its year, period, district, school and county.
        // A missing table or row leaves both at 0, and a district run is then refused until a
        // local tax above 0 is entered.
        if (GlobeParam.LogonUserGroup == 3) {
            tv::Connection& c = tv::sharedConnection();
            double local = 0;
            double misc = 0;
            if (!c.canonicalTable(QStringLiteral("DistLoRev")).isEmpty()) {
                tv::Recordset rs = c.query(
                    QStringLiteral("SELECT LoPropTax, MiscFund FROM DistLoRev WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? "
                                   "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND COUNTY_ID = ?"),
                    {GlobeParam.ReportYear, GlobeParam.ReportPeriod, GlobeParam.DistrictID, GlobeParam.SchoolId,
                     GlobeParam.CountyID});
                if (!rs.isEmpty()) {
                    local = rs.value(0).toDouble();
                    misc = rs.value(1).toDouble();
                }
            }
            txtLocRev->setValue(local);
            txtMisc->setValue(misc);
        }
    });
    SetControls();
}

// Returns the window to idle after loading, on a change of type, at the beginning of each start
// and after an aborted run. It clears mAbort but leaves m_running, m_stopRequest and
// m_closeAfterRun alone, so a pending close survives it.
void frmBatch::SetControls()
{
    lblBatchName->clear();
    lblStatus->clear();
    lblPercent->clear();
    cmdAbort->setEnabled(false);
    mAbort = false;
    cmdStart->setEnabled(true);
    cmdClose->setEnabled(true);
    cmdDelete->setEnabled(true);
    Frame1->setEnabled(true);
    // The tax panel is usable just for group 3 with the district type selected. For the same group
    // on the charter type both the panel and its button are off.
    const bool tax = GlobeParam.LogonUserGroup == 3 && batchType() == kDistrict;
    Frame2->setEnabled(tax);
    cmdTax->setEnabled(tax);
    // confirmStop hides the bar when a run is stopped, so it has to be shown again here.
    Shape1->show();
    setBarWidth(0);
    setWindowHeightTwips(kIdleHeightTwips);
}

void frmBatch::cmdTax_Click()
{
    if (GlobeParam.LogonUserGroup != 3)
        return;
    setWindowHeightTwips(kTaxHeightTwips);
    if (GlobeParam.ReportPeriod != 3)
        tv::DisableControl(txtMisc);
    txtLocRev->setFocus();
}

// Handles keys for the tax boxes before they see them. Returning true swallows the key; returning
// false passes it on to the box.
bool frmBatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtLocRev || watched == txtMisc) {
        if (!enter)
            return false;
        // Enter acts like Tab here. It is swallowed because an Enter that a line edit leaves
        // unused goes on to the dialog, which would press its default button.
        focusNextChild();
        return true;
    }
    if (watched != txtTotCharter)
        return QDialog::eventFilter(watched, event);
    // True when all the text is selected, and also for an empty box, where both strings are empty.
    const bool whole = txtTotCharter->selectedText() == txtTotCharter->text();
    if (key->text() == QStringLiteral("-")) {
        // The sign goes in front of the figure; over a wholly selected text it starts a new figure,
        // so "-4" typed there is -4, not the -40 a "0" left in place would make.
        if (!whole)
            txtTotCharter->setCursorPosition(0);
        return false;
    }
    // The total is the last box, so Enter goes round to the first.
    if (enter)
        txtLocRev->setFocus();
    // Only what reaches a key-press handler starts a new figure: a character, Enter or Backspace.
    // Tab carries text too, but it, the arrows, Home and End only move and leave the figure alone.
    const QString text = key->text();
    const bool typed = enter || key->key() == Qt::Key_Backspace || (!text.isEmpty() && text.at(0).isPrint());
    if (whole && typed)
        // Written while edited, the "0" stays selected, so a typed digit replaces it.
        txtTotCharter->setValue(0);
    return enter;
}

// Undoes the locking that cmdStart_Click does before the checks. cmdTax is switched on again only
// for a missing local tax, so that the user can open the panel and enter it.
void frmBatch::refuse(bool enableTax)
{
    cmdStart->setEnabled(true);
    cmdClose->setEnabled(true);
    cmdDelete->setEnabled(true);
    Frame1->setEnabled(true);
    Frame2->setEnabled(true);
    cmdAbort->setEnabled(false);
    if (enableTax)
        cmdTax->setEnabled(true);
}

// Decides whether a run may start, and asks or tells the user where it may not. cmdStart_Click
// returns at once on false, so each refusal must call refuse first or the window would stay
// locked.
bool frmBatch::startChecks()
{
    const QString type = batchType();
    if (type.isEmpty()) {
        tv::showMessage(QStringLiteral("Please select a Batch process type!"), tv::PromptIcon::Question);
        refuse(false);
        return false;
    }
    const int group = GlobeParam.LogonUserGroup;
    if (type == kDistrict) {
        QString where = QStringLiteral("COUNTY_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?");
        QVariantList params{GlobeParam.CountyID, GlobeParam.ReportYear, GlobeParam.ReportPeriod};
        if (group == 3) {
            where = QStringLiteral("SCHOOL_DISTRICT_ID = ? AND ") + where;
            // The district condition was put in front of the others, so its value must go to the
            // front as well: the parameters match the question marks by position alone.
            params.prepend(GlobeParam.DistrictID);
        }
        const QString high = QStringLiteral("BRL_SD_NSHS_ADA");
        const QString elementary = QStringLiteral("BRL_SD_NSES_ADA");
        const QString selected = QStringLiteral(" AND FundingModel = 0");
        const bool rows = anyRow(high, where, params) || anyRow(elementary, where, params);
        const bool selection = anyRow(high, where, params, selected) || anyRow(elementary, where, params, selected);
        // The question appears when the small school tables hold rows for this selection but none
        // with FundingModel 0. One such row in either table is enough to go on, and with no rows
        // at all nothing is asked.
        if (rows && !selection) {
            // The selection screen is not part of this program, so the question cannot send the user there.
            const QString question =
                QStringLiteral("There were no selections made in the Small School Funding Model.  \r\n"
                               "That selection cannot be made in this program, so this run calculates no small "
                               "school funding model amounts for the district's necessary small schools. \r\n"
                               "Click Yes to Continue Processing or No to Exit Processing");
            if (tv::askYesNo(question) != tv::PromptButton::Yes) {
                refuse(false);
                return false;
            }
        }
    }
    if (group == 3 && type == kDistrict && txtLocRev->value() <= 0) {
        tv::showMessage(QStringLiteral("Local Property Taxes is required!"), tv::PromptIcon::Information);
        refuse(true);
        return false;
    }
    // For group 2 the taxes come from the Tax table: TaxType 0 is looked up for the county and 1
    // for the districts. A county run needs both, a district run just the second, which is why
    // county starts out true. CountyID 2 passes without a county row, so a county run there with
    // no Tax rows gets the message for District alone.
    if (group == 2 && (type == kCounty || type == kDistrict)) {
        const QString where = QStringLiteral("TaxType = ? AND COUNTY_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?");
        bool county = true;
        if (type == kCounty)
            county = anyRow(QStringLiteral("Tax"), where,
                            {0, GlobeParam.CountyID, GlobeParam.ReportYear, GlobeParam.ReportPeriod}) ||
                     GlobeParam.CountyID == 2;
        const bool district = anyRow(QStringLiteral("Tax"), where,
                                     {1, GlobeParam.CountyID, GlobeParam.ReportYear, GlobeParam.ReportPeriod});
        QString message;
        if (!district && !county)
            message = QStringLiteral("Local Property Taxes is required! for County and District to continue the process");
        else if (!district)
            message = QStringLiteral("Local Property Taxes is required! for District to continue the process");
        else if (!county)
            message = QStringLiteral("Local Property Taxes is required! for County to continue the process");
        if (!message.isEmpty()) {
            tv::showMessage(message, tv::PromptIcon::Information);
            refuse(false);
            return false;
        }
    }
    return true;
}

void frmBatch::yieldToWindow()
{
    // A run yields after every step, and most steps take far less than a frame: the window
    // answers (and repaints) at most every 50 ms, which keeps the bar moving and Abort answering.
    tv::letScreenAnswer(this);
    // Called after the window has had its turn, with the run still in progress, so the probe can
    // act on the window between two steps.
    if (probeSlot())
        probeSlot()(*this);
}

void frmBatch::cmdStart_Click()
{
    // Events are handled while a run yields, so a second start could arrive inside the first; it
    // is dropped here.
    if (m_running)
        return;
    tv::runAction(kModule, QStringLiteral("cmdStart_Click"), [this] {
        SetControls();
        for (QWidget* w : {static_cast<QWidget*>(cmdStart), static_cast<QWidget*>(cmdClose),
                           static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(Frame1),
                           static_cast<QWidget*>(Frame2), static_cast<QWidget*>(cmdTax),
                           static_cast<QWidget*>(cmdAbort)})
            w->setEnabled(false);
        mAbort = false;
        if (!startChecks())
            return;

        Shape1->show();
        setBarWidth(0);
        lblPercent->clear();
        lblBatchName->setText(QStringLiteral("Initializing..."));
        // Lets the first caption appear before the loading begins, which does not yield.
        tv::pumpEvents(this);
        // GParam is the working copy, which runSequence overwrites with the run's context.
        // mBatchParam keeps the values from before the run, and GParam is set back from it at the
        // end.
        GParam = GlobeParam;
        mBatchParam = GParam;
        lblPercent->setText(QStringLiteral("0 %"));
        lblBatchName->setText(QStringLiteral("Loading..."));

        const QString type = batchType();
        runSequence();

        cmdStart->setEnabled(true);
        cmdClose->setEnabled(true);
        cmdDelete->setEnabled(true);
        Frame1->setEnabled(true);
        if (GlobeParam.LogonUserGroup == 3) {
            Frame2->setEnabled(true);
            cmdTax->setEnabled(true);
        }
        cmdAbort->setEnabled(false);
        mAbort = false;
    });
    // A close asked for during the run happens here, when runSequence has returned and no longer
    // uses the window. The base class is called directly because the decision to close has already
    // been made.
    if (m_closeAfterRun) {
        m_closeAfterRun = false;
        QDialog::reject();
    }
}

// Sets up the hooks, takes the backup, runs the chosen kind of LEA and shows the log. The hooks
// capture this window and are called during the run, so the window must outlive it.
void frmBatch::runSequence()
{
    const QString type = batchType();
    const bool county = type == kCounty;
    const bool charter = type == kCharter;
    revenue::RunHooks hooks;
    hooks.status = [this](const QString& name) { showText(lblStatus, name); };
    hooks.caption = [this](const QString& caption) { showText(lblBatchName, caption); };
    hooks.progress = [this](double width, const QString& percent) {
        if (width != m_barTwips)
            setBarWidth(width);
        showText(lblPercent, percent);
    };
    hooks.yield = [this] { yieldToWindow(); };
    // True for a request still waiting to be confirmed as well as for an abort already confirmed.
    // After a No, confirmStop has cleared the request, so the run carries on.
    hooks.abortRequested = [this] { return mAbort || m_stopRequest != StopRequest::None; };
    hooks.confirmAbort = [this] { return confirmStop(); };
    // Reports a failed LEA and answers true for Retry alone; any other choice means no second try.
    // The last two values are filled in by one arg call, so a "%4" inside the calculation's name
    // is not mistaken for the place of the failure text.
    hooks.retryFailedLea = [county, charter](const revenue::RunOutcome& failed) {
        tv::ErrorInfo info;
        info.number = tv::kGeneralErrorNumber;
        info.description = QStringLiteral("%1, step %2 (%3): %4")
                               .arg(failed.failedLea)
                               .arg(failed.failedStep)
                               .arg(failed.failedCalculation, failed.failure);
        info.module = kModule;
        info.procedure = county    ? QStringLiteral("CountyProcess")
                         : charter ? QStringLiteral("CharterProcess")
                                   : QStringLiteral("DistrictProcess");
        return tv::ReportError(info) == tv::ErrorChoice::Retry;
    };
    revenue::RunSettings settings;
    settings.batchType = type;
    settings.localPropertyTax = txtLocRev->value();
    const revenue::Calculator calculator =
        calculatorSlot() ? calculatorSlot() : revenue::componentCalculator();

    tv::ScreenMouseEnabled(false);
    revenue::RevenueBatchRun run(tv::sharedConnection(), GParam, settings, calculator, hooks);
    // The list is read before the backup, so a run with nothing to calculate makes no backup.
    const QVector<revenue::Lea> leas = county ? run.countyOffices() : charter ? run.charterSchools() : run.districts();
    const QString title = county    ? QStringLiteral("County Revenue Limits")
                          : charter ? QStringLiteral("Charter Revenue Limits")
                                    : QStringLiteral("District Revenue Limits");
    // A checked backup before the first LEA is written, or the user's word to go on without.
    QString backupLine;
    if (!leas.isEmpty()) {
        // The mouse is given back for the backup, which may need an answer from the user, and
        // taken away again once the run may go on.
        tv::ScreenMouseEnabled(true);
        const bool go = tv::backupBeforeChange(QStringLiteral("before ") + title.toLower() + QStringLiteral(" batch"),
                                               &backupLine);
        // m_running is still false at this point, so leaving needs no clean-up beyond the buttons,
        // which cmdStart_Click switches on again.
        if (!go) {
            tv::TransferStatus(title + QStringLiteral("\r\n\r\n") + backupLine
                               + QStringLiteral("\r\n\r\nThe run was not started; nothing was changed.\r\n"));
            return;
        }
        tv::ScreenMouseEnabled(false);
    }
    // From here Abort and Close leave requests instead of acting at once. The flag goes up right
    // before the run, as nothing would pick up a request made earlier.
    m_running = true;
    cmdAbort->setEnabled(true);
    revenue::RunOutcome outcome;
    try {
        outcome = county    ? run.runCountyOffices(leas)
                  : charter ? run.runCharterSchools(leas)
                            : run.runDistricts(leas);
    } catch (...) {
        // Without this reset a failed run would leave m_running true: Start would do nothing and
        // Close would wait for a run that no longer exists. An unconfirmed request is dropped too.
        m_running = false;
        m_stopRequest = StopRequest::None;
        tv::ScreenMouseEnabled(true);
        throw;
    }
    m_running = false;
    // A request made after the run's last abort test finds nothing left to stop; a close still closes.
    if (m_stopRequest == StopRequest::Close)
        m_closeAfterRun = true;
    m_stopRequest = StopRequest::None;
    tv::ScreenMouseEnabled(true);
    GParam = run.context();
    // Clears the "Stopping" caption, enables the buttons and shows the bar that confirmStop hid.
    if (outcome.end == revenue::RunEnd::Aborted)
        SetControls();
    // The run is over while its log is read.
    cmdAbort->setEnabled(false);
    const QDateTime when = runClock().now();
    // With no charter schools the run has no steps to report, so the "Loading..." and "0 %" set by
    // cmdStart_Click are removed here, and the log gets the line "No Charter listed".
    if (charter && leas.isEmpty()) {
        lblBatchName->clear();
        setBarWidth(0);
        lblPercent->clear();
    }
    tv::TransferStatus(revenue::runLog(when, title, outcome,
                                       charter ? QStringLiteral("No Charter listed") : QString()) +
                       QStringLiteral("\r\n") + (backupLine.isEmpty() ? QString() : backupLine + QStringLiteral("\r\n")));
    GParam = mBatchParam;
}

// Only records the wish to stop; the question comes later from confirmStop. A close request
// already waiting is kept, since it stops the run too. The button stays off until the user answers
// No.
void frmBatch::cmdAbort_Click()
{
    if (!m_running || mAbort)
        return;
    // Asked by the run at its next abort test, once the LEA's transaction is rolled back.
    if (m_stopRequest == StopRequest::None)
        m_stopRequest = StopRequest::Abort;
    cmdAbort->setEnabled(false);
}

// Called by the run to ask the user; true stops it. Yes to a close request also arranges for the
// window to close afterwards.
bool frmBatch::confirmStop()
{
    const bool closing = m_stopRequest == StopRequest::Close;
    // Cleared whatever the answer will be. If it stayed set, abortRequested would still be true
    // after a No and the same question would return at the next test.
    m_stopRequest = StopRequest::None;
    const QString question = closing ? QStringLiteral(" Are you sure you want abort this operation?")
                                     : QStringLiteral(" Are you sure you want to abort this operation?");
    if (tv::askYesNo(question) != tv::PromptButton::Yes) {
        cmdAbort->setEnabled(true);
        return false;
    }
    if (closing)
        m_closeAfterRun = true;
    lblBatchName->setText(QStringLiteral("Stopping ...Please wait"));
    lblPercent->clear();
    Shape1->hide();
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(cmdStart), static_cast<QWidget*>(cmdClose),
                       static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(cmdAbort)})
        w->setEnabled(false);
    // Remembers the confirmation for the rest of the run: abortRequested stays true, further Abort
    // clicks are ignored, and a Close no longer asks a second time.
    mAbort = true;
    return true;
}

// Deletes the calculated results of the selected type. The order matters: the user confirms, then
// the backup is made, and only then is anything deleted, so a No at either point leaves the data
// as it was.
void frmBatch::cmdDelete_Click()
{
    tv::runAction(kModule, QStringLiteral("cmdDelete_Click"), [this] {
        setBarWidth(0);
        lblStatus->clear();
        lblPercent->clear();
        lblBatchName->clear();
        const QString type = batchType();
        if (type.isEmpty()) {
            tv::showMessage(QStringLiteral(" Please select a Batch process type!"), tv::PromptIcon::Question);
            return;
        }
        const QString kind = type == kDistrict ? QStringLiteral("district")
                             : type == kCounty ? QStringLiteral("county")
                                               : QStringLiteral("charter");
        if (tv::askBeforeLoss(
                QStringLiteral("Are you sure you want to delete all calculated %1 revenue limits ?").arg(kind)) !=
            tv::PromptButton::Yes)
            return;
        QString backupLine;
        if (!tv::backupBeforeChange(QStringLiteral("before deleting the calculated %1 revenue limits").arg(kind),
                                    &backupLine))
            return;
        lblBatchName->setText(QStringLiteral("Deletion in progress..."));
        for (QWidget* w : {static_cast<QWidget*>(cmdStart), static_cast<QWidget*>(cmdDelete),
                           static_cast<QWidget*>(cmdClose), static_cast<QWidget*>(cboBatch)})
            w->setEnabled(false);
        tv::ScreenMouseEnabled(false);
        // Gives back the mouse and the four controls on every way out, including an exception from
        // the delete. It is declared before the transaction and so destroyed after it: the
        // transaction has ended by the time the buttons work again.
        struct Restore {
            frmBatch* w;
            ~Restore()
            {
                tv::ScreenMouseEnabled(true);
                for (QWidget* c : {static_cast<QWidget*>(w->cmdStart), static_cast<QWidget*>(w->cmdDelete),
                                   static_cast<QWidget*>(w->cmdClose), static_cast<QWidget*>(w->cboBatch)})
                    c->setEnabled(true);
            }
        } restore{this};
        tv::Connection& connection = tv::sharedConnection();
        tv::Transaction transaction(connection);
        revenue::DeleteCalculatedResults(connection, GlobeParam, type);
        // Reached only if the delete returned without an exception.
        transaction.commit();
        // The amounts in the boxes go with the results. With the local tax at 0, group 3 has to
        // enter it again before startChecks accepts another district run.
        if (type == kDistrict && GlobeParam.LogonUserGroup == 3) {
            txtLocRev->setValue(0);
            txtMisc->setValue(0);
        }
        lblStatus->clear();
        lblPercent->clear();
        lblBatchName->setText(QStringLiteral("Deletion Completed..."));
        tv::showMessage(QStringLiteral("The calculated %1 revenue limits are deleted.\r\n").arg(kind) + backupLine,
                        tv::PromptIcon::Information);
    });
}

void frmBatch::cmdClose_Click()
{
    reject();
}

// Answers whether the window may close now. During a run it says no and leaves a note instead, so
// the window is not destroyed while the run's hooks still use it.
bool frmBatch::queryUnload()
{
    if (!m_running) {
        mAbort = false;
        m_stopRequest = StopRequest::None;
        return true;
    }
    // After a confirmed abort the run is already stopping: close when it has. Otherwise the run
    // asks at its next abort test, outside its transaction, and Yes closes the window then.
    if (mAbort)
        m_closeAfterRun = true;
    else
        m_stopRequest = StopRequest::Close;
    return false;  // the run ends first; cmdStart_Click closes the window then
}

// The Close button, the Escape key and the title bar's close all end up here, so none of them can
// get past queryUnload.
void frmBatch::reject()
{
    if (queryUnload())
        QDialog::reject();
}

void frmBatch::closeEvent(QCloseEvent* event)
{
    // Ignored in every case, because reject hides the dialog itself when closing is allowed; an
    // accepted event would close the window even in the middle of a run.
    event->ignore();
    reject();
}
