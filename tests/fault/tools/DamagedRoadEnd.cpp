// Starts the program the way app/main.cpp does, from the folder this file was copied to, and takes
// a road on which the working database is found damaged, every window shown and run in its own
// event loop by the program's own prompt service, as the user works it:
//   DamagedRoadEnd permanent <contact> <reconciliation file> [tail|header]
//       logs on as the contact and makes the file permanent through Tools > Reconciliation
//   DamagedRoadEnd latest <file> [tail|header]
//       Get Latest from the logon window with the file, its changes answered Yes
//   DamagedRoadEnd forecast <contact> [tail|header]
//       logs on as the contact and builds the first forecasting year through Tools > Forecasting
//   DamagedRoadEnd exit <contact> [tail|header|unreadable:<ending>]
//       logs on as the contact and ends with File > Exit
// "tail" cuts the working file's last three pages off, "header" spoils its first 100 bytes, once
// the road has begun (after the logon), so the start's own reading never meets the damage;
// "unreadable:<ending>" damages nothing, but from then on every read-only open of a file whose
// name ends so fails as a disk that cannot read it does (ReadFault.h).
// Every message box is answered at once (AnswerAtOnce.h); beside the message of the damage, the
// working file's digest (FileDigest.h) as "[digest] <hex>". A logon window shown once the road has
// begun writes "[logon again]" and ends the program with 5. Else ends with the program's own exit
// status, as the program does.
#include "AnswerAtOnce.h"
#include "fault/FileDigest.h"
#include "support/ReadFault.h"

#include "core/DamagedWhileRunning.h"
#include "core/ProgramBehaviour.h"
#include "core/PromptService.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "exchange/frmUpdateCDS.h"
#include "screens/ScreenRegistry.h"
#include "shell/MainMenus.h"
#include "shell/frmLogon.h"
#include "shell/frmMain.h"
#include "shell/frmReconciliation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

class AnsweringPrompts : public tv::PromptService {
public:
    explicit AnsweringPrompts(QString file) : m_file(std::move(file)) {}

    tv::PromptButton ask(const tv::PromptRequest& request) override
    {
        const tv::PromptButton answer = answerAtOnce(request);
        if (request.text.contains(QLatin1String("so nothing more can be saved in it")))
            say(QStringLiteral("[digest] ") + faulttest::digestOf(gGlobalParam.RegMDBFile()));
        return answer;
    }

    int execDialog(QDialog& dialog) override
    {
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            files->selectFile(m_file);
            return QDialog::Accepted;
        }
        // Worked from inside its own event loop, as the user works it.
        if (auto* reconciliation = qobject_cast<frmReconciliation*>(&dialog))
            QTimer::singleShot(0, reconciliation, [reconciliation] {
                reconciliation->chkPerm->setChecked(true);
                reconciliation->cmdfile->click();
            });
        else if (auto* latest = qobject_cast<frmUpdateCDS*>(&dialog))
            QTimer::singleShot(0, latest, [latest] { latest->cmdSelectFile->click(); });
        else
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
        say(QStringLiteral("[dialog] ") + dialog.windowTitle());
        return m_windows.execDialog(dialog);
    }

private:
    QString m_file;
    tv::WidgetPromptService m_windows;
};

// Damages the working file as the road begins (see above).
void damageWorkingFile(const QString& how)
{
    QFile file(gGlobalParam.RegMDBFile());
    if (how.isEmpty() || !file.open(QIODevice::ReadWrite))
        return;
    if (how == QLatin1String("header")) {
        file.write(QByteArray(100, '\x5a'));
        return;
    }
    // The page size is the header's big-endian 16 bits at offset 16 (1 for 65536).
    const QByteArray header = file.read(18);
    const int size = (quint8(header.at(16)) << 8) | quint8(header.at(17));
    file.resize(file.size() - 3 * qint64(size == 1 ? 65536 : size));
}

// Says so when a logon window comes up once the road has begun.
class LogonWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<frmLogon*>(watched)) {
            say(QStringLiteral("[logon again]"));
            // Nobody is there to log on: the program ends here instead of waiting.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(5); });
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    const QString road = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool permanent = road == QLatin1String("permanent") && (argc == 4 || argc == 5);
    const bool latest = road == QLatin1String("latest") && (argc == 3 || argc == 4);
    const bool forecast = road == QLatin1String("forecast") && (argc == 3 || argc == 4);
    const bool atExit = road == QLatin1String("exit") && (argc == 3 || argc == 4);
    if (!permanent && !latest && !forecast && !atExit) {
        std::fprintf(stderr, "usage: DamagedRoadEnd permanent <contact> <reconciliation file> [tail|header] | "
                             "latest <file> [tail|header] | forecast <contact> [tail|header] | "
                             "exit <contact> [tail|header|unreadable:<ending>]\n");
        return 2;
    }
    // The file the file dialogs choose, and the damage made as the road begins.
    const QString chosen = permanent ? QString::fromLocal8Bit(argv[3]) : latest ? QString::fromLocal8Bit(argv[2]) : QString();
    const int damageArgument = permanent ? 4 : 3;
    const QString damage = argc > damageArgument ? QString::fromLocal8Bit(argv[damageArgument]) : QString();
    std::unique_ptr<tvtest::ReadFault> unreadable;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZAV-QOR"));
    registerAllScreens();
    tv::installProgramBehaviour();
    tv::PromptService::install(std::make_unique<AnsweringPrompts>(chosen));
    LogonWatch watch;

    const int code = Main([&] {
        frmLogon* logon = tv::showLogon();
        QTimer::singleShot(0, logon, [&, logon] {
            if (latest) {
                app.installEventFilter(&watch);
                damageWorkingFile(damage);
                logon->cmdGetLatest()->click();
                return;
            }
            logon->dcmUser()->setEditText(QString::fromLocal8Bit(argv[2]));
            logon->cmdLogon()->click();
            frmMain* main = frmMain::instance();
            if (!main) {
                say(QStringLiteral("[not logged on]"));
                return;
            }
            app.installEventFilter(&watch);
            const QLatin1String unreadableFiles("unreadable:");
            if (damage.startsWith(unreadableFiles))
                unreadable = std::make_unique<tvtest::ReadFault>(damage.mid(unreadableFiles.size()));
            else
                damageWorkingFile(damage);
            if (atExit) {
                QTimer::singleShot(0, main, [main] { main->menus().item(QStringLiteral("mnuNew_Exit"))->trigger(); });
                return;
            }
            const QString item = forecast ? QStringLiteral("mnuFY0") : QStringLiteral("mnuReconciliation");
            QTimer::singleShot(0, main, [main, item] { main->menus().item(item)->trigger(); });
        });
    });
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool windowOpen = std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
    const int status = (code == 0 && windowOpen) ? app.exec() : code;
    return tv::exitStatusAfterWork(status);
}
