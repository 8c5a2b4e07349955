/*
 * Keeps the FTP settings and uploads one chosen file to the server they name. The boxes of the
 * configuration are only a draft: showStoredValues fills them from the members, cmdOkFTP_Click
 * checks them and writes them back, and uploads read the members alone. cmdSelectFile_Click leads
 * through the questions to ExportFile, which calls send and may repeat it without the rename step.
 * send runs the transfer in a worker thread while an event loop keeps this window alive. m_running
 * is set for just that time, and the cancel button, the close box and Esc all go by it.
 */
#include "exchange/frmTransfer.h"

#include "core/AppInfo.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/Utilities.h"
#include "core/WaitScope.h"
#include "core/WorkModes.h"
#include "exchange/SecretStore.h"
#include "exchange/clsFTP.h"
#include "platform/SelectOnFocus.h"
#include "platform/Twips.h"
#include "shell/LaunchTargets.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QThread>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <memory>

namespace {

const QString kModule = QStringLiteral("frmTransfer");
// The name inside SecretStore. LoadParameters and SaveParameters use the same text as a
// SettingsStore key, where it means the password in clear; the two must not be mixed up.
const QString kPasswordSecret = QStringLiteral("FTPPassword");
const QString kLineEnd = QStringLiteral("\r\n");
// This list and the next two are each stored as one setting, with semicolons between the server
// names.
const QString kPlainServers = QStringLiteral("FTPPlainServers");
const QString kDirectServers = QStringLiteral("FTPDirectServers");
const QString kRenameRefusers = QStringLiteral("FTPRenameRefusedServers");
const QString kCaFile = QStringLiteral("FTPCAFile");
const QString kSealedNotice = QStringLiteral("FTPPasswordSealedNotice");

// Holds the pointer state for a scope, so early returns release it too. Code inside the scope that
// opens a box has to switch the pointer on itself, as ExportFile does; the destructor then merely
// switches it on once more.
struct BusyPointer {
    BusyPointer() { tv::ScreenMouseEnabled(false); }
    ~BusyPointer() { tv::ScreenMouseEnabled(true); }
};

// The limit also cuts text set by code, not just typed text. That matters for txtExportMDB, since
// the upload reads the path back from that box.
QLineEdit* box(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QLabel* caption(QWidget* parent, const char* text)
{
    auto* label = new QLabel(QLatin1String(text), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The status line: failures run to a few sentences with long file names and server replies. It
// wraps between words, and inside a word (a file name) that is wider than the line, which a plain
// label lets run past its edge; a line break of the text ("\r") starts a new line. The wrapped
// text is measured at the width it can take: a layout asks for the height at its cell's width,
// which the open configuration makes wider than the label's greatest width.
class WrappedLabel : public QLabel {
public:
    using QLabel::QLabel;
    int heightForWidth(int width) const override
    {
        const QMargins m = contentsMargins();
        // The margins come off the width before the text is laid out and are added to the height
        // afterwards. With a maximum width of 280 and no margins, a layout asking about 400 gets
        // the height for 280.
        return layOut(std::min(width, maximumWidth()) - m.left() - m.right(), nullptr) + m.top() + m.bottom();
    }
    QSize sizeHint() const override
    {
        const QMargins m = contentsMargins();
        // The widest paragraph, unwrapped, gives the width. The extra pixel keeps a rounded-down
        // text width from pushing the last word onto a new line. Beyond the maximum width the hint
        // stops growing sideways and grows in height instead.
        int widest = 0;
        for (const QString& paragraph : paragraphs())
            widest = std::max(widest, fontMetrics().horizontalAdvance(paragraph) + 1);
        const int width = std::min(widest + m.left() + m.right(), maximumWidth());
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override { return {0, heightForWidth(maximumWidth())}; }

protected:
    // Paints through the same layOut that measures, so the drawn lines and the reported height
    // agree. QLabel's own painting is not called, so the label's alignment has no effect on where
    // the text lands.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        layOut(contentsRect().width(), &painter);
    }

private:
    QStringList paragraphs() const
    {
        static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
        // Empty text gives no paragraph and so height 0, while split alone would return one empty
        // string and take up a line. "\r\n" stands first in the pattern, so "a\r\nb" gives two
        // paragraphs and not three.
        return text().isEmpty() ? QStringList() : text().split(breaks);
    }
    // The height the text takes at `width`; drawn in the contents when a painter is given.
    int layOut(int width, QPainter* painter) const
    {
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        qreal height = 0;
        for (const QString& paragraph : paragraphs()) {
            QTextLayout layout(paragraph, font());
            layout.setTextOption(option);
            layout.beginLayout();
            // height runs on through all paragraphs, which places each line under the one before
            // it. A blank paragraph still yields one line and so shows as a gap. The width is kept
            // at 1 or more, because the margins may leave nothing or less.
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(std::max(1, width));
                line.setPosition(QPointF(0, height));
                height += line.height();
            }
            layout.endLayout();
            if (painter)
                layout.draw(painter, contentsRect().topLeft());
        }
        return int(std::ceil(height));
    }
};

// The status line's frame: as tall as its text, but never so tall that the window leaves the
// screen; a longer text scrolls.
class StatusArea : public QScrollArea {
public:
    // setWidget makes the label a child of this area, which owns it from then on. The label's
    // maximum width must already be set, as the fixed width is computed from it here.
    StatusArea(QLabel* label, QWidget* parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("statusArea"));
        setAccessibleName(QStringLiteral("Status"));
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setWidget(label);
        viewport()->setAutoFillBackground(false);
        label->setAutoFillBackground(false);
        // Room for the scroll bar is kept, so the text wraps at one width whether it scrolls or not.
        setFixedWidth(label->maximumWidth() + verticalScrollBar()->sizeHint().width());
    }
    QSize sizeHint() const override { return {width(), widget()->heightForWidth(widget()->maximumWidth())}; }
    // The hint asks for the whole text, the minimum only for what the cap set by fitStatus allows.
    // A text 700 pixels tall under a cap of 610 has a hint of 700 and a minimum of 610, and the
    // rest scrolls.
    QSize minimumSizeHint() const override { return {width(), std::min(sizeHint().height(), maximumHeight())}; }
};

} // namespace

frmTransfer::frmTransfer(QWidget* parent) : QDialog(parent)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Submit Datafile"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Label1 = new QLabel(QStringLiteral("Datafile to Submit:  "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtExportMDB = box(this, "txtExportMDB", 32767);
    txtExportMDB->setReadOnly(true);
    Label1->setBuddy(txtExportMDB);
    txtExportMDB->setEnabled(false);
    txtExportMDB->setMinimumWidth(tv::twips::toPixelsX(4200, this));
    cmdSelectFile = new QPushButton(QStringLiteral("&Select File"), this);
    cmdSelectFile->setObjectName(QStringLiteral("cmdSelectFile"));
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdConfigure = new QPushButton(QStringLiteral("&Advanced.."), this);
    cmdConfigure->setObjectName(QStringLiteral("cmdConfigure"));
    lblStatus = new WrappedLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    QFont bold = lblStatus->font();
    bold.setBold(true);
    lblStatus->setFont(bold);
    // Failures and notices run to a few sentences: they wrap under the file box instead of
    // widening the window past the screen.
    lblStatus->setWordWrap(true);
    // Must come before the StatusArea is built, which takes its own width from this value.
    lblStatus->setMaximumWidth(txtExportMDB->minimumWidth());
    lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_statusArea = new StatusArea(lblStatus, this);

    Frame1 = new QGroupBox(QStringLiteral("FTP Configuration"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtServer = box(Frame1, "txtServer", 100);
    txtDirectory = box(Frame1, "txtDirectory", 50);
    txtPort = box(Frame1, "txtPort", 10);
    // Typed characters other than digits are dropped; a paste that is not numeric is refused.
    txtPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtPort));
    txtPort->setMaximumWidth(tv::twips::toPixelsX(900, this));
    // The server and folder names are read whole, the defaults and names of their length included.
    // The box's frame and inner margins come on top of the text, or its end is clipped.
    for (QLineEdit* edit : {txtServer, txtDirectory})
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("ftp.state-office.example.org")) +
                              2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) + 8);
    txtUsername = box(Frame1, "txtUsername", 30);
    txtPassword = box(Frame1, "txtPassword", 30);
    txtPassword->setEchoMode(QLineEdit::Password);
    chkRequireTls = new QCheckBox(QStringLiteral("Require TLS (FTPS)"), Frame1);
    chkRequireTls->setObjectName(QStringLiteral("chkRequireTls"));
    chkRequireTls->setChecked(true);
    chkRename = new QCheckBox(QStringLiteral("Rename after upload"), Frame1);
    chkRename->setObjectName(QStringLiteral("chkRename"));
    chkRename->setToolTip(QStringLiteral("The file is sent under a temporary name (.part) and takes its final name only "
                                         "once the server holds all of it."));
    chkRename->setChecked(true);
    txtCaFile = box(Frame1, "txtCaFile", 1024);
    txtCaFile->setPlaceholderText(QStringLiteral("the system's certificates only"));
    cmdCancelUpload = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancelUpload->setObjectName(QStringLiteral("cmdCancelUpload"));
    cmdCancelUpload->setVisible(false);
    cmdOkFTP = new QPushButton(QStringLiteral("&OK"), Frame1);
    cmdOkFTP->setObjectName(QStringLiteral("cmdOkFTP"));
    cmdCancelFTP = new QPushButton(QStringLiteral("&Cancel"), Frame1);
    cmdCancelFTP->setObjectName(QStringLiteral("cmdCancelFTP"));
    // With auto-default on, Return could press one of these buttons from elsewhere in the dialog.
    // Return is meant to move between the boxes here, see eventFilter.
    for (QPushButton* b : {cmdSelectFile, cmdCancel, cmdConfigure, cmdOkFTP, cmdCancelFTP, cmdCancelUpload})
        b->setAutoDefault(false);

    // Each caption is its box's buddy: a screen reader names the box by it, not by the frame's title.
    const auto captionOf = [this](QLineEdit* edit, const char* text) {
        QLabel* label = caption(Frame1, text);
        label->setBuddy(edit);
        return label;
    };
    auto* frame = new QGridLayout(Frame1);
    frame->addWidget(captionOf(txtServer, "Server"), 0, 0);
    frame->addWidget(txtServer, 0, 1);
    frame->addWidget(captionOf(txtUsername, "Username"), 0, 2);
    frame->addWidget(txtUsername, 0, 3);
    frame->addWidget(captionOf(txtDirectory, "Directory"), 1, 0);
    frame->addWidget(txtDirectory, 1, 1);
    frame->addWidget(captionOf(txtPassword, "Password"), 1, 2);
    frame->addWidget(txtPassword, 1, 3);
    frame->addWidget(captionOf(txtPort, "Port"), 2, 0);
    frame->addWidget(txtPort, 2, 1, Qt::AlignLeft);
    frame->addWidget(chkRequireTls, 2, 3);
    frame->addWidget(chkRename, 3, 3);
    frame->addWidget(captionOf(txtCaFile, "Trusted certificate"), 4, 0);
    frame->addWidget(txtCaFile, 4, 1, 1, 3);
    auto* frameButtons = new QHBoxLayout;
    frameButtons->addStretch();
    frameButtons->addWidget(cmdOkFTP);
    frameButtons->addWidget(cmdCancelFTP);
    frame->addLayout(frameButtons, 5, 0, 1, 4);

    auto* top = new QGridLayout;
    top->addWidget(Label1, 0, 0);
    top->addWidget(txtExportMDB, 0, 1);
    top->addWidget(cmdSelectFile, 0, 2);
    top->addWidget(cmdConfigure, 1, 0);
    top->addWidget(m_statusArea, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    top->addWidget(cmdCancel, 1, 2);
    top->addWidget(cmdCancelUpload, 1, 2);  // takes the place of "&Close" while sending
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Frame1);
    // The window follows the layout's size hint, so showing Frame1 or a longer status resizes it
    // at once. fitStatus relies on this to keep the window on the screen.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Return in a box follows this chain as well, except from the password box, which leads back
    // to the server.
    setTabOrder(cmdSelectFile, cmdCancel);
    setTabOrder(cmdCancel, cmdConfigure);
    setTabOrder(cmdConfigure, txtServer);
    setTabOrder(txtServer, txtDirectory);
    setTabOrder(txtDirectory, txtPort);
    setTabOrder(txtPort, txtUsername);
    setTabOrder(txtUsername, txtPassword);
    setTabOrder(txtPassword, chkRequireTls);
    setTabOrder(chkRequireTls, chkRename);
    setTabOrder(chkRename, txtCaFile);
    setTabOrder(txtCaFile, cmdOkFTP);
    setTabOrder(cmdOkFTP, cmdCancelFTP);

    // Runs for changes made by code too, not just for typing. After showStoredValues the form
    // therefore counts as changed until enableCommands resets it.
    auto changed = [this] {
        CheckParameters();
        m_changed = true;
    };
    for (QLineEdit* edit : {txtServer, txtDirectory, txtPort, txtUsername, txtPassword, txtCaFile}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, changed);
    }
    // Straight upload is a server's own, allowed after it refused a rename: the box shows the
    // choice of the server typed, so another server is never asked about as one that refused.
    connect(txtServer, &QLineEdit::textChanged, this,
            [this](const QString& server) { chkRename->setChecked(!directAllowed(server)); });
    connect(chkRequireTls, &QCheckBox::toggled, this, changed);
    connect(chkRename, &QCheckBox::toggled, this, changed);
    // Only asks the transfer to stop; send goes on waiting until the worker has ended. The repaint
    // shows the text at once, and the status handler in send holds back later texts so that it
    // stays.
    connect(cmdCancelUpload, &QPushButton::clicked, this, [this] {
        if (m_running) {
            m_running->Cancel();
            showStatus(QStringLiteral("Cancelling the upload..."));
            lblStatus->repaint();
        }
    });
    // Binds a handler to its name, so that runAction gets the name along with the call. cmdCancel
    // goes to close() instead, which lets closeEvent decide for the button and the close box
    // alike.
    auto action = [this](const char* name, void (frmTransfer::*handler)()) {
        return [this, name, handler] { tv::runAction(kModule, QLatin1String(name), [this, handler] { (this->*handler)(); }); };
    };
    connect(cmdSelectFile, &QPushButton::clicked, this, action("cmdSelectFile_Click", &frmTransfer::cmdSelectFile_Click));
    connect(cmdConfigure, &QPushButton::clicked, this, action("cmdConfigure_Click", &frmTransfer::cmdConfigure_Click));
    connect(cmdOkFTP, &QPushButton::clicked, this, action("cmdOkFTP_Click", &frmTransfer::cmdOkFTP_Click));
    connect(cmdCancelFTP, &QPushButton::clicked, this, action("cmdCancelFTP_Click", &frmTransfer::cmdCancelFTP_Click));
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);

    // LoadParameters comes last, because saving inside it may show the notice about the sealed
    // password; clearing the status after it would wipe that notice.
    setFace(false);
    showStatus(QString());
    tv::runAction(kModule, QStringLiteral("Form_Load"), [this] { LoadParameters(); });
}

void frmTransfer::registerScreen()
{
    tv::registerLaunchTarget(kModule, [](const tv::LaunchContext& launch) {
        if (!tv::servedInThisMode(QStringLiteral("Uploading Certified Data"), tv::ModeBoundWork::CertifiedData))
            return;
        frmTransfer dialog(launch.parent);
        tv::PromptService::instance().execDialog(dialog);
    });
}

QString frmTransfer::defaultServer()
{
    return QStringLiteral("ftp.state-office.example");
}

// Shortens a path for the question by cutting it after the separator found by the fourth search.
// "/a/b/c/d.txt" has separators at 0, 2, 4 and 6 and gives "d.txt". "/a/b/c.txt" has only three,
// so the fourth search misses and the whole path is returned.
QString frmTransfer::displayName(const QString& path, QChar separator)
{
    // Each search starts after the previous find, or at the beginning again after a miss.
    qsizetype found = -1;
    for (int i = 0; i < 4; ++i)
        found = path.indexOf(separator, found + 1);
    return found < 0 ? path : path.mid(found + 1);
}

bool frmTransfer::expanded() const
{
    return Frame1->isVisible();
}

void frmTransfer::setFace(bool expanded)
{
    Frame1->setVisible(expanded);
    fitStatus();
}

void frmTransfer::showStatus(const QString& text)
{
    lblStatus->setText(text);
    fitStatus();
}

// The status takes the height its text needs, up to what leaves the whole window, its title bar
// and the configuration's "&OK" and "&Cancel" included, on the screen.
void frmTransfer::fitStatus()
{
    // Without the status area or the layout there is nothing to measure yet.
    if (!m_statusArea || !layout())
        return;
    // The old cap has to go first, or the layout's hint would still contain it and the height of
    // the other parts would come out wrong.
    m_statusArea->setMaximumHeight(QWIDGETSIZE_MAX);
    m_statusArea->updateGeometry();
    layout()->invalidate();
    const int others = layout()->sizeHint().height() - m_statusArea->sizeHint().height();
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    const int room = shownOn ? shownOn->availableGeometry().height() : 600;
    // Before the window is shown its frame and its inner geometry can be equal, which would make
    // the title bar 0; the style's value stands in then.
    const int titleBar = std::max(frameGeometry().height() - geometry().height(),
                                  style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    // With 1040 pixels of screen, a title bar of 30 and 400 for the other parts, the status may
    // take 610. On a very small screen it still keeps two lines.
    const int fits = std::max(2 * lblStatus->fontMetrics().lineSpacing(), room - titleBar - others);
    m_statusArea->setMaximumHeight(fits);
    // Only a text that scrolls takes a place in the Tab chain, after the Part's own order, so the
    // keys can scroll it.
    m_statusArea->setFocusPolicy(m_statusArea->sizeHint().height() > fits ? Qt::TabFocus : Qt::NoFocus);
    m_statusArea->updateGeometry();
    layout()->invalidate();
    // Applies the new size now instead of at the next event, so a repaint directly after
    // showStatus finds the label in its final place.
    layout()->activate();
}

// Fills the members from the settings, with a default for an empty server, directory, user name or
// port. The boxes are not touched; they are filled when the configuration is opened.
void frmTransfer::LoadParameters()
{
    m_server = tv::SettingsStore::get(QStringLiteral("FTPServer"));
    if (m_server.isEmpty())
        m_server = defaultServer();
    m_directory = tv::SettingsStore::get(QStringLiteral("FTPDirectory"));
    if (m_directory.isEmpty())
        m_directory = QStringLiteral("/VELK/Attendance/2002");
    m_username = tv::SettingsStore::get(QStringLiteral("FTPUsername"));
    if (m_username.isEmpty())
        m_username = QStringLiteral("VELKUpload");
    // A password an earlier installation kept in clear is taken over and sealed by the save below.
    const QString clear = tv::SettingsStore::get(QStringLiteral("FTPPassword"));
    m_password = clear.isEmpty() ? SecretStore::get(kPasswordSecret) : clear;
    m_caFile = tv::SettingsStore::get(kCaFile);
    m_plainServers = tv::SettingsStore::get(kPlainServers).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    m_directServers = tv::SettingsStore::get(kDirectServers).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    m_renameRefusers = tv::SettingsStore::get(kRenameRefusers).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    bool ok = false;
    // Read as 64 bits so that a large number can be told from a valid one. Values from 1 to
    // 2147483647 are kept; an empty setting, letters, 0, -5 or 3000000000 give 21, the standard
    // FTP port.
    const qint64 port = tv::SettingsStore::get(QStringLiteral("FTPPort")).trimmed().toLongLong(&ok);
    m_port = ok && port > 0 && port <= std::numeric_limits<qint32>::max() ? qint32(port) : 21;
    // Writes the defaults just chosen back to the settings as well, so later starts find them
    // stored.
    SaveParameters();
}

// Stores every member LoadParameters reads except the list of servers that refused a rename, which
// noteRenameRefused saves whenever it changes.
void frmTransfer::SaveParameters()
{
    tv::SettingsStore::save(QStringLiteral("FTPServer"), m_server);
    tv::SettingsStore::save(QStringLiteral("FTPDirectory"), m_directory);
    tv::SettingsStore::save(QStringLiteral("FTPUsername"), m_username);
    const SecretStore::Place place = SecretStore::set(kPasswordSecret, m_password);
    // Comes after the call to SecretStore, so the clear entry stays until the password has been
    // handed over.
    tv::SettingsStore::remove(QStringLiteral("FTPPassword"));
    tv::SettingsStore::save(QStringLiteral("FTPPort"), QString::number(m_port));
    tv::SettingsStore::save(kCaFile, m_caFile);
    tv::SettingsStore::save(kPlainServers, m_plainServers.join(QLatin1Char(';')));
    tv::SettingsStore::save(kDirectServers, m_directServers.join(QLatin1Char(';')));
    // Said once: without a keyring the password is only as safe as the user's own files.
    if (place == SecretStore::Place::Sealed && !m_password.isEmpty() && tv::SettingsStore::get(kSealedNotice).isEmpty()) {
        showStatus(QStringLiteral("No system keyring answered, so the FTP password is kept sealed in the settings; "
                                          "the key that unseals it is in a file beside them that only you can read."));
        tv::SettingsStore::save(kSealedNotice, QStringLiteral("1"));
    }
}

// Called on each change in the configuration. "OK" needs all five boxes filled and a port of
// digits; the certificate file may stay empty. Selecting a file and "Close" are blocked until "OK"
// or "Cancel" ends the edit through enableCommands, so no upload starts while the boxes and the
// members differ.
void frmTransfer::CheckParameters()
{
    bool complete = true;
    for (QLineEdit* edit : {txtServer, txtDirectory, txtPort, txtUsername, txtPassword})
        complete = complete && !edit->text().trimmed().isEmpty();
    static const QRegularExpression digits(QStringLiteral("^\\s*\\d+\\s*$"));
    cmdOkFTP->setEnabled(complete && digits.match(txtPort->text()).hasMatch());
    cmdSelectFile->setEnabled(false);
    cmdCancel->setEnabled(false);
}

// Each value that differs from its box fires the change handler, which disables buttons and sets
// m_changed, so callers must run enableCommands afterwards.
void frmTransfer::showStoredValues()
{
    txtUsername->setText(m_username);
    txtPassword->setText(m_password);
    txtServer->setText(m_server);
    txtDirectory->setText(m_directory);
    txtPort->setText(QString::number(m_port));
    chkRequireTls->setChecked(!plainAllowed(m_server));
    // Setting the server above already updates this box when the name changes. With an unchanged
    // name no signal comes, and a tick the user altered would stay without this line.
    chkRename->setChecked(!directAllowed(m_server));
    txtCaFile->setText(m_caFile);
}

// The name is trimmed and compared without case, so " FTP.Example.org" matches a stored
// "ftp.example.org". The lists hold trimmed names, which this lookup relies on.
bool frmTransfer::plainAllowed(const QString& server) const
{
    return m_plainServers.contains(server.trimmed(), Qt::CaseInsensitive);
}

bool frmTransfer::confirmPlain(const QString& server)
{
    tv::PromptRequest warning;
    warning.title = tv::programTitle();
    warning.text = QStringLiteral("Without TLS the FTP password for \"%1\" travels over the network in clear, where anyone "
                                  "on the way can read it.\nSend it unencrypted to this server?")
                       .arg(server.trimmed());
    warning.icon = tv::PromptIcon::Warning;
    warning.buttons = {tv::PromptButton::Yes, tv::PromptButton::No};
    // Return alone must not agree to sending in clear. Any answer but Yes counts as a refusal,
    // which leaves the configuration open with nothing stored.
    warning.defaultButton = tv::PromptButton::No;
    return tv::PromptService::instance().ask(warning) == tv::PromptButton::Yes;
}

bool frmTransfer::directAllowed(const QString& server) const
{
    return m_directServers.contains(server.trimmed(), Qt::CaseInsensitive);
}

// Keeps the memory of which servers turned down a rename. The server's old entry is dropped first
// and added again only when refused is true, so a name is never listed twice, and a later
// successful rename clears it. The setting is written only if the list has changed.
void frmTransfer::noteRenameRefused(const QString& server, bool refused)
{
    QStringList kept;
    for (const QString& name : m_renameRefusers)
        if (name.compare(server.trimmed(), Qt::CaseInsensitive) != 0)
            kept << name;
    if (refused)
        kept << server.trimmed();
    if (kept == m_renameRefusers)
        return;
    m_renameRefusers = kept;
    tv::SettingsStore::save(kRenameRefusers, m_renameRefusers.join(QLatin1Char(';')));
}

bool frmTransfer::confirmDirect(const QString& server)
{
    tv::PromptRequest warning;
    warning.title = tv::programTitle();
    // Said only of a server that did refuse a rename.
    if (m_renameRefusers.contains(server.trimmed(), Qt::CaseInsensitive))
        warning.text = QStringLiteral("This server does not allow renaming. Upload straight to the final name? If the "
                                      "upload breaks, a partial file may stay under that name.");
    else
        warning.text = QStringLiteral("Upload straight to the final name on \"%1\", without a temporary name first? If "
                                      "an upload breaks, a partial file may stay under that name.")
                           .arg(server.trimmed());
    warning.icon = tv::PromptIcon::Warning;
    warning.buttons = {tv::PromptButton::Yes, tv::PromptButton::No};
    warning.defaultButton = tv::PromptButton::No;
    return tv::PromptService::instance().ask(warning) == tv::PromptButton::Yes;
}

// True means that the default server is still set: the user has been told, the configuration is
// open and the caller must stop. The cursor goes to the server box with its text selected, so
// typing replaces it.
bool frmTransfer::askForRealServer()
{
    if (m_server.trimmed().compare(defaultServer(), Qt::CaseInsensitive) != 0)
        return false;
    tv::showMessage(QStringLiteral("The FTP server is still the placeholder \"%1\". Enter the address of the state "
                                   "office's FTP server under \"Advanced..\", press \"OK\" and choose \"Select File\" again.")
                        .arg(defaultServer()),
                    tv::PromptIcon::Information, tv::programTitle());
    // Calls the handler directly; it refills the boxes and would undo a focus or selection set
    // before it.
    cmdConfigure_Click();
    txtServer->setFocus();
    txtServer->selectAll();
    return true;
}

// Called with the transfer when it starts and with null when it ends. The pointer serves both as
// the flag for a running upload and as the way to cancel it, so it must be cleared before the
// clsFTP object in send goes out of scope.
void frmTransfer::setUploading(clsFTP* running)
{
    m_running = running;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSelectFile, cmdConfigure, Frame1})
        w->setEnabled(!running);
    cmdCancel->setVisible(!running);
    cmdCancelUpload->setVisible(running != nullptr);
}

// Ends an edit: it lifts the block CheckParameters sets and forgets the change mark, so closing
// asks nothing.
void frmTransfer::enableCommands()
{
    cmdSelectFile->setEnabled(true);
    cmdCancel->setEnabled(true);
    m_changed = false;
}

void frmTransfer::cmdConfigure_Click()
{
    setFace(true);
    showStoredValues();
    enableCommands();
}

// Every check comes before the first member is written. A return on the way leaves the stored
// settings as they were and the configuration open, with the focus on the box concerned.
void frmTransfer::cmdOkFTP_Click()
{
    // The box takes up to ten digits, which fit into 64 bits: 9999999999 is read as it stands and
    // then refused. A 32-bit conversion would fail and return 0, which the check below lets
    // through.
    const qint64 port = txtPort->text().trimmed().toLongLong();
    if (port > std::numeric_limits<qint32>::max()) {
        tv::showMessage(QStringLiteral("The port must be a number from 0 to %1.").arg(std::numeric_limits<qint32>::max()));
        txtPort->setFocus();
        return;
    }
    const QString caFile = txtCaFile->text().trimmed();
    if (!caFile.isEmpty() && !QFileInfo(caFile).isFile()) {
        tv::showMessage(QStringLiteral("The trusted certificate file \"%1\" does not exist.").arg(caFile));
        txtCaFile->setFocus();
        return;
    }
    const QString server = txtServer->text();
    // The question comes only when the choice is new for this server. One that is already in the
    // list was agreed to before.
    if (!chkRequireTls->isChecked() && !plainAllowed(server) && !confirmPlain(server)) {
        chkRequireTls->setFocus();
        return;
    }
    if (!chkRename->isChecked() && !directAllowed(server) && !confirmDirect(server)) {
        chkRename->setFocus();
        return;
    }
    // Each choice holds for the server named here only; the other servers keep theirs.
    const auto choose = [&server](const QStringList& servers, bool chosen) {
        // Drops the server and adds it again if chosen. With the list "A;b" and the server "B ",
        // the trimmed "B" matches "b", so the result is "A;B"; not chosen, it is "A".
        QStringList kept;
        for (const QString& name : servers)
            if (name.compare(server.trimmed(), Qt::CaseInsensitive) != 0)
                kept << name;
        if (chosen)
            kept << server.trimmed();
        return kept;
    };
    m_plainServers = choose(m_plainServers, !chkRequireTls->isChecked());
    m_directServers = choose(m_directServers, !chkRename->isChecked());
    m_caFile = caFile;
    m_username = txtUsername->text();
    m_password = txtPassword->text();
    m_server = server;
    m_directory = txtDirectory->text();
    m_port = qint32(port);
    SaveParameters();
    enableCommands();
    setFace(false);
}

// Puts the stored values back into the boxes, which drops the edit. enableCommands has to follow,
// since refilling marks the form as changed again.
void frmTransfer::cmdCancelFTP_Click()
{
    showStoredValues();
    setFace(false);
    enableCommands();
}

void frmTransfer::cmdSelectFile_Click()
{
    showStatus(QString());
    if (askForRealServer())
        return;
    QFileDialog files(this, QStringLiteral("Select Datafile to Submit"),
                      QDir(tv::programFolder()).filePath(QStringLiteral("Export")));
    files.setObjectName(QStringLiteral("CommonDialog1"));
    files.setAcceptMode(QFileDialog::AcceptOpen);
    // This mode also accepts a name that does not exist, which is why the file is checked again
    // further down.
    files.setFileMode(QFileDialog::AnyFile);
    files.setNameFilters({QStringLiteral("Exchange files (TallyvaneV* MusterwellV* LevyfordV*)"),
                          QStringLiteral("All Files (*)")});
    if (tv::PromptService::instance().execDialog(files) != QDialog::Accepted)
        return;
    const QString path = QDir::toNativeSeparators(files.selectedFiles().value(0));
    if (path.isEmpty())
        return;
    tv::PromptRequest question;
    question.title = tv::programTitle();
    question.text = QStringLiteral("You are uploading a file to be submitted to the state office for processing.\n"
                                   "Are you sure you want to upload the following data file:\n")
                    + displayName(path, QDir::separator()) + QStringLiteral("?");
    question.icon = tv::PromptIcon::Question;
    question.buttons = {tv::PromptButton::Yes, tv::PromptButton::No};
    if (tv::PromptService::instance().ask(question) != tv::PromptButton::Yes)
        return;
    txtExportMDB->setText(path);
    if (!QFileInfo(path).isFile()) {
        tv::showMessage(QStringLiteral("FTP file is not available"));
        return;
    }
    // Starts only after the last question, so the boxes above appear with the pointer enabled.
    BusyPointer busy;
    ExportFile(txtExportMDB->text());
}

// Sends the file, and once more straight to the final name if the server refused the rename and
// the user agrees. Returns whether the file got through in the end; the log is written only then.
bool frmTransfer::ExportFile(const QString& path)
{
    QString error;
    // Has to start as false, because send writes it only on failure.
    bool renameRefused = false;
    const bool direct = directAllowed(m_server);
    bool sent = send(path, direct, &error, &renameRefused);
    if (!sent) {
        QApplication::beep();
        showStatus(error);
    }
    // A refusal puts the server on the list, and a success by way of a rename takes it off. A
    // failure for another reason, or a straight upload, says nothing about renaming and leaves the
    // list alone.
    if (renameRefused || (sent && !direct))
        noteRenameRefused(m_server, renameRefused);
    // Asked once, after the refusal is shown; Yes holds for this server from now on and sends
    // the file again, straight.
    if (!sent && renameRefused) {
        // The pointer is off since the caller's BusyPointer. It goes on for the question and off
        // again for the second upload.
        tv::ScreenMouseEnabled(true);
        if (!confirmDirect(m_server))
            return false;
        tv::ScreenMouseEnabled(false);
        m_directServers << m_server.trimmed();
        tv::SettingsStore::save(kDirectServers, m_directServers.join(QLatin1Char(';')));
        sent = send(path, true, &error, &renameRefused);
        if (!sent) {
            QApplication::beep();
            showStatus(error);
        }
    }
    if (sent) {
        // Shown before the log window opens over the dialog.
        showStatus(QStringLiteral("Upload Complete"));
        lblStatus->repaint();
        tv::ScreenMouseEnabled(true);
        const QDateTime now = QDateTime::currentDateTime();
        tv::TransferStatus(QStringLiteral("Submit Datafile.. Date & Time:  ")
                           + QLocale::c().toString(now.date(), QStringLiteral("MMM-dd-yyyy")) + QLatin1Char(' ')
                           + now.time().toString(QStringLiteral("HH:mm:ss")) + kLineEnd + kLineEnd + path + kLineEnd
                           + kLineEnd + QStringLiteral("Operation Completed.") + kLineEnd);
    }
    return sent;
}

// Blocks its caller until the transfer has ended but keeps handling events, so the window can
// paint and take a cancel meanwhile. error and renameRefused are written only when it returns
// false.
bool frmTransfer::send(const QString& path, bool direct, QString* error, bool* renameRefused)
{
    clsFTP objFTP;
    objFTP.Server = m_server;
    objFTP.Username = m_username;
    objFTP.Password = m_password;
    objFTP.Port = m_port;
    // TLS is required unless the user agreed to do without it for this very server.
    objFTP.RequireTls = !plainAllowed(m_server);
    objFTP.DirectUpload = direct;
    objFTP.CaFile = m_caFile;
    // The texts come from the transfer's thread and are shown here in their order.
    connect(
        &objFTP, &clsFTP::Status, this,
        [this](const QString& text) {
            if (m_running && m_running->cancelled())
                return;  // "Cancelling" stays until the end is known
            showStatus(text);
            lblStatus->repaint();
        },
        Qt::QueuedConnection);
    bool sent = false;
    const QString directory = m_directory;
    // The thread works on copies of the directory and the path, but on objFTP and sent by
    // reference. Both are locals of send, so the wait() below must come before they are read or
    // destroyed.
    std::unique_ptr<QThread> worker(QThread::create([&objFTP, &sent, directory, path] {
        QString remote;
        // Each step runs only if the one before it succeeded, so the first failure ends the
        // transfer. Disconnect follows in any case.
        sent = objFTP.Connect() && objFTP.SetDirectory(directory) && objFTP.SendFile(path, remote);
        objFTP.Disconnect();
    }));
    QEventLoop loop;
    // The loop lives in this thread, so the worker's end reaches it as a queued event that exec()
    // picks up.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    setUploading(&objFTP);
    worker->start();
    {
        // The other windows wait with the upload; this one's Cancel and close box stop it.
        tv::WaitScope waiting(this);
        loop.exec();
    }
    worker->wait();
    // Delivers status texts still waiting in the queue. Left for later, they would overwrite the
    // error or "Upload Complete" that ExportFile shows next. It comes before m_running is cleared,
    // because the handler needs it to hold back texts after a cancel.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    setUploading(nullptr);
    if (!sent) {
        *error = objFTP.LastError();
        // A cancelled upload asks nothing.
        *renameRefused = !objFTP.cancelled() && objFTP.RenameRefused();
    }
    return sent;
}

void frmTransfer::closeEvent(QCloseEvent* event)
{
    // Closing while sending stops the upload first; the dialog stays until it has ended.
    if (m_running) {
        cmdCancelUpload->click();
        event->ignore();
        return;
    }
    // Set when the configuration is opened for editing and a value then changes. Any answer but
    // Yes keeps the dialog open with the edit intact.
    if (m_changed) {
        tv::PromptRequest question;
        question.title = tv::programTitle();
        question.text = QStringLiteral("Some of the FTP parameters have changed. Close this form and lose changes?");
        question.icon = tv::PromptIcon::Question;
        question.buttons = {tv::PromptButton::Yes, tv::PromptButton::No};
        if (tv::PromptService::instance().ask(question) != tv::PromptButton::Yes) {
            event->ignore();
            return;
        }
    }
    event->accept();
    QDialog::closeEvent(event);
}

void frmTransfer::keyPressEvent(QKeyEvent* event)
{
    // Esc is the configuration's "&Cancel"; the dialog closes only by "&Close" or its close box.
    if (event->key() == Qt::Key_Escape) {
        // A running upload comes first, as its Esc means cancel even if the configuration is open.
        // With neither, Esc does nothing.
        if (m_running)
            cmdCancelUpload->click();
        else if (expanded())
            cmdCancelFTP->click();
        // QDialog would reject the dialog on Esc, so the key must not reach it in any of these
        // cases.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Watches the six boxes of the configuration: it handles the selection when one gets the focus and
// turns Return into a move to the next field.
bool frmTransfer::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::FocusIn)
        tv::selectAllOnFocus(*edit, static_cast<QFocusEvent&>(*event));
    if (edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The next stop after the password would be the TLS check box. Return goes back to the
            // server instead, so it circles through the text boxes from server to password.
            if (edit == txtPassword)
                txtServer->setFocus(Qt::TabFocusReason);
            else
                focusNextChild();
            // The key is used up here; passed on, it would reach the box and the dialog as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
