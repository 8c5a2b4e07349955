// Starts the program the way app/main.cpp does, from the folder this file was copied to, with
// every message box answered at once and written to standard output, so a test can see how the
// process ends.
//   StartupProbe start   the start alone; the process ends with what main() answers
//   StartupProbe check   the start, with "[logon]" written where the logon form would open
//   StartupProbe abort   after the start, an action fails and its "Exception" box is answered Abort
//   StartupProbe hold    as check, then keeps running, holding the database, until its input closes
// A second argument sets the time limit of a component's trial run, in milliseconds.
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/modMain.h"
#include "platform/ComponentHost.h"
#include "shell/frmLogon.h"
#include "platform/DbError.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

class AnsweringPrompts : public tv::PromptService {
public:
    tv::PromptButton ask(const tv::PromptRequest& request) override
    {
        std::printf("[%s] %s\n", qPrintable(request.title),
                    qPrintable(request.details.isEmpty() ? request.text : request.text + QLatin1Char('\n') + request.details));
        std::fflush(stdout);
        for (tv::PromptButton choice : {tv::PromptButton::Abort, tv::PromptButton::Cancel, tv::PromptButton::Ok})
            if (request.buttons.contains(choice))
                return choice;
        return request.buttons.value(0, tv::PromptButton::Ok);
    }
    int execDialog(QDialog& dialog) override
    {
        std::printf("[dialog] %s\n", qPrintable(dialog.windowTitle()));
        std::fflush(stdout);
        return QDialog::Rejected;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZAV-QOR"));
    tv::PromptService::install(std::make_unique<AnsweringPrompts>());
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("start");
    if (argc > 2)
        tv::ComponentHost::instance().setProbeTimeLimit(QString::fromLocal8Bit(argv[2]).toInt());

    const int code = Main([mode] {
        if (mode == QLatin1String("check") || mode == QLatin1String("hold")) {
            std::printf("[logon]\n");
            std::fflush(stdout);
        } else {
            tv::showLogon();
        }
    });
    if (mode == QLatin1String("hold")) {
        if (code == 0)
            while (std::getchar() != EOF) {
            }
        return code;
    }
    if (mode == QLatin1String("abort")) {
        tv::runAction(QStringLiteral("StartupProbe"), QStringLiteral("main"),
                      [] { throw tv::DbError(QStringLiteral("A failure the probe made.")); });
        // Abort ends the process inside runAction; getting here means it did not.
        return 3;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool windowOpen = std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
    return (code == 0 && windowOpen) ? app.exec() : code;
}
