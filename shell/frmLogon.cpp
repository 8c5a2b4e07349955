#include "shell/frmLogon.h"

#include "core/DamagedWhileRunning.h"
#include "core/DatabaseBackup.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/WaitScope.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"
#include "shell/LaunchTargets.h"
#include "shell/LogonService.h"
#include "shell/ProgramLogo.h"
#include "shell/frmMain.h"
#include "shell/frmNewUser.h"
#include "shell/modShell.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kModule = QStringLiteral("frmLogon");

bool& endingWithoutMainWindow()
{
    static bool on = false;
    return on;
}

// The end of the program where no main window is open: every window closed, the database let go.
void endWithoutMainWindow()
{
    // The logon's close within it ends nothing again.
    if (endingWithoutMainWindow())
        return;
    endingWithoutMainWindow() = true;
    const auto over = qScopeGuard([] { endingWithoutMainWindow() = false; });
    tv::unloadAllForms();
    if (gAdoUtils)
        gAdoUtils->CloseConn();
    tv::pumpEvents();
    EndApp();
    tv::endProgram();
}

// A working database found damaged ends the program as its Exit does, without the exit backup
// (of a damaged file none could be made), once the work under way has returned: the main window's
// own end closes what it opened, and so does the logon's (its close ends the program then). A
// window the work runs under (the logon beneath its Get Latest window) is never closed inside
// that work: deleted there, it took the work's own window with it.
void endAfterDamage()
{
    if (frmMain* main = frmMain::instance(); main && main->isVisible()) {
        tv::WaitScope::closeAfterWaits(main);
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* logon = qobject_cast<frmLogon*>(w); logon && logon->isVisible()) {
            tv::WaitScope::closeAfterWaits(logon);
            return;
        }
    endWithoutMainWindow();
}
} // namespace

frmLogon::frmLogon(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogon"));
    setWindowTitle(QStringLiteral("Logon"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* picture3 = new tv::ProgramLogo(this);
    m_lblFiscalYear = picture3->lblFiscalYear();
    m_label7 = picture3->titleLabel();
    m_label6 = picture3->organisationLabel();
    m_lblVersion = picture3->lblVersion();

    auto* label2 = new QLabel(QStringLiteral("Please Select User:"), this);
    m_dcmUser = new QComboBox(this);
    m_dcmUser->setObjectName(QStringLiteral("dcmUser"));
    m_dcmUser->setEditable(true);
    m_dcmUser->setInsertPolicy(QComboBox::NoInsert);
    m_dcmUser->completer()->setCompletionMode(QCompleter::InlineCompletion);
    m_dcmUser->setMinimumWidth(220);
    label2->setBuddy(m_dcmUser);
    // The list's text part is what a reader lands in: it is named as the list is.
    m_dcmUser->lineEdit()->setAccessibleName(QStringLiteral("Please Select User"));

    m_cmdLogon = new QPushButton(QStringLiteral("&Logon"), this);
    m_cmdLogon->setObjectName(QStringLiteral("cmdLogon"));
    m_cmdLogon->setDefault(true);
    m_cmdNewUser = new QPushButton(QStringLiteral("&New User"), this);
    m_cmdNewUser->setObjectName(QStringLiteral("cmdNewUser"));
    m_cmdGetLatest = new QPushButton(QStringLiteral("&Get Latest"), this);
    m_cmdGetLatest->setObjectName(QStringLiteral("cmdGetLatest"));
    m_cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    m_cmdExit->setObjectName(QStringLiteral("cmdExit"));

    auto* right = new QVBoxLayout;
    right->addWidget(label2);
    right->addWidget(m_dcmUser);
    right->addSpacing(12);
    for (QPushButton* b : {m_cmdLogon, m_cmdNewUser, m_cmdGetLatest, m_cmdExit}) {
        // Enter always logs on: a button that had the focus never takes over as default.
        b->setAutoDefault(b == m_cmdLogon);
        b->setMinimumWidth(120);
        right->addWidget(b, 0, Qt::AlignHCenter);
    }
    right->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture3);
    layout->addLayout(right);

    setTabOrder(m_dcmUser, m_cmdLogon);
    setTabOrder(m_cmdLogon, m_cmdNewUser);
    setTabOrder(m_cmdNewUser, m_cmdExit);
    setTabOrder(m_cmdExit, m_cmdGetLatest);

    connect(m_cmdLogon, &QPushButton::clicked, this, &frmLogon::cmdLogon_Click);
    connect(m_cmdNewUser, &QPushButton::clicked, this, &frmLogon::cmdNewUser_Click);
    connect(m_cmdGetLatest, &QPushButton::clicked, this, &frmLogon::cmdGetLatest_Click);
    connect(m_cmdExit, &QPushButton::clicked, this, &frmLogon::cmdExit_Click);

    Form_Load();
    m_dcmUser->setFocus();
}

void frmLogon::Form_Load()
{
    tv::runAction(kModule, QStringLiteral("Form_Load"), [this] {
        m_contacts = tv::getContactList();
        m_dcmUser->clear();
        for (int i = 0; i < m_contacts.storedRowCount(); ++i)
            m_dcmUser->addItem(m_contacts.storedValue(i, m_contacts.fieldIndex(QStringLiteral("CONTACT"))).toString(), i);
        m_dcmUser->setCurrentIndex(-1);
        m_dcmUser->setEditText(QString());
        sizeUserBox();
    });
    if (!strNewContactName.trimmed().isEmpty()) {
        m_dcmUser->setCurrentIndex(m_dcmUser->findText(strNewContactName.trimmed(), Qt::MatchFixedString));
        strNewContactName.clear();
    }
    if (gGlobalParam.ReconciliationMode || gGlobalParam.ForecastingMode) {
        m_label7->setText(QStringLiteral("Tallyvane") + QString(33, QLatin1Char(' ')) + ModeText);
        m_dcmUser->setCurrentIndex(-1);
        m_dcmUser->setEditText(QString());
        tv::pumpEvents();
    } else {
        ModeText.clear();
    }
}

void frmLogon::sizeUserBox()
{
    // As wide as a capital X for each letter of the longest name, which holds any real name whole:
    // the names are not measured one by one, which cost the start more with every contact listed.
    qsizetype longest = 0;
    for (int i = 0; i < m_dcmUser->count(); ++i)
        longest = std::max(longest, m_dcmUser->itemText(i).size());
    m_dcmUser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_dcmUser->setMinimumContentsLength(int(longest));
}

void frmLogon::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted() && tv::endingForDamage())
        endWithoutMainWindow();
}

void frmLogon::keyPressEvent(QKeyEvent* event)
{
    // The screen has no cancel button: Esc does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int frmLogon::chosenRow() const
{
    const QString text = m_dcmUser->currentText().trimmed();
    if (text.isEmpty())
        return -1;
    const int index = m_dcmUser->findText(text, Qt::MatchFixedString);
    return index < 0 ? -1 : m_dcmUser->itemData(index).toInt();
}

void frmLogon::cmdLogon_Click()
{
    const int row = chosenRow();
    if (row < 0) {
        tv::showMessage(QStringLiteral("Please select Username"));
        m_dcmUser->setFocus();
        return;
    }
    bool moved = tv::runAction(kModule, QStringLiteral("cmdLogon_Click"), [&] {
        m_contacts.setAbsolutePosition(row + 1);
    });
    if (!moved)
        return;
    // A contact whose LEA Get Latest closed would land in a main window with nothing to list. A
    // look-up that fails is reported and, on Ignore, skipped, as the logon's other steps are.
    QString closedLea;
    tv::runAction(kModule, QStringLiteral("cmdLogon_Click"), [&] { closedLea = tv::closedLeaOf(m_contacts); });
    if (!closedLea.isEmpty()) {
        const QString contact = m_contacts.value(QStringLiteral("CONTACT")).toString().trimmed();
        tv::showMessage(QStringLiteral("%1 cannot log on: the LEA %2 is closed.\nChoose another contact, or add one "
                                       "with New User.")
                            .arg(contact, closedLea),
                        tv::PromptIcon::Warning);
        m_dcmUser->setFocus();
        return;
    }
    tv::LogOnContact(m_contacts);

    // The main window comes up before the logon screen goes, so the program always has a window.
    auto* main = new frmMain;
    // Centred on the logon's screen: left to the window manager, it went where the logon left
    // room, partly off a small screen.
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        QRect placed(QPoint(), main->frameGeometry().size());
        placed.moveCenter(room.center());
        main->move(std::max(placed.left(), room.left()), std::max(placed.top(), room.top()));
    }
    main->show();
    close();
}

void frmLogon::cmdNewUser_Click()
{
    tv::runAction(kModule, QStringLiteral("cmdNewUser_Click"), [this] {
        strUserMode = QStringLiteral("New User");
        frmNewUser::showNewUser();
        close();
    });
}

void frmLogon::cmdGetLatest_Click()
{
    // The logon stays open beneath the latest-data window and nothing of it changes.
    tv::runAction(kModule, QStringLiteral("cmdGetLatest_Click"),
                  [this] { tv::openLaunchTarget(QStringLiteral("frmUpdateCDS"), {nullptr, QString(), this}); });
    m_dcmUser->setFocus();
}

void frmLogon::cmdExit_Click()
{
    tv::runAction(kModule, QStringLiteral("cmdExit_Click"), [this] {
        // The day's first Exit keeps a backup, whichever window it is chosen in.
        if (!tv::backupAtFirstExitOfDay())
            return;
        endWithoutMainWindow();
    });
}

namespace tv {

frmLogon* showLogon()
{
    // The work begins here: from now on a damaged working database ends it (the start has told of
    // any damage it found before).
    endWorkWhenDamaged(endAfterDamage);
    auto* logon = new frmLogon;
    logon->show();
    logon->raise();
    logon->activateWindow();
    return logon;
}

void unloadAllForms(QWidget* except)
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != except && w->isVisible())
            windows.append(w);
    for (const QPointer<QWidget>& w : windows) {
        if (!w || !w->isVisible())
            continue;
        w->close();
        tv::pumpEvents();
    }
}

} // namespace tv
