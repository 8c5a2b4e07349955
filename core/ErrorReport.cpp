#include "core/ErrorReport.h"

#include "core/AppInfo.h"
#include "core/DamagedWhileRunning.h"
#include "core/PromptService.h"
#include "core/clsMyAdoUtils.h"
#include "platform/DbError.h"

#include <QCoreApplication>
#include <cstdlib>

namespace tv {

namespace {
std::function<void()>& abortHandler()
{
    static std::function<void()> handler = [] {
        // std::exit skips the application object's end, and with it the closing of the shared
        // connection; closed after Qt's registry, it would crash the process.
        closeSharedConnection();
        QCoreApplication::exit(1);
        std::exit(1);
    };
    return handler;
}
} // namespace

void setAbortHandler(std::function<void()> handler)
{
    abortHandler() = std::move(handler);
}

QString errorReportText(const ErrorInfo& info)
{
    return QStringLiteral("Error No: %1\nDescription: %2\nProject: %3\nSource: %4\nProcedure: %5\nVersion: %6")
        .arg(info.number)
        .arg(info.description, programTitle(), info.module, info.procedure, versionText());
}

ErrorChoice ReportError(const ErrorInfo& info)
{
    // The failed action has let go of the file by now: a refusal as damaged that could not be
    // judged when it was met is judged before the box, which a damaged file then answers unseen.
    judgeUnreadDamage();
    PromptRequest request;
    request.title = QStringLiteral("Exception");
    request.text = errorReportText(info);
    request.icon = PromptIcon::Warning;
    request.buttons = {PromptButton::Abort, PromptButton::Retry, PromptButton::Ignore};
    request.topmost = true;
    switch (PromptService::instance().ask(request)) {
    case PromptButton::Abort:
        abortHandler()();
        return ErrorChoice::Abort;
    case PromptButton::Retry:
        return ErrorChoice::Retry;
    default:
        return ErrorChoice::Ignore;
    }
}

ErrorInfo errorFromException(const std::exception_ptr& error, const QString& module, const QString& procedure)
{
    ErrorInfo info;
    info.module = module;
    info.procedure = procedure;
    try {
        std::rethrow_exception(error);
    } catch (const DbError& e) {
        info.number = kDatabaseErrorNumber;
        info.description = e.fullText();
    } catch (const std::exception& e) {
        info.number = kGeneralErrorNumber;
        info.description = QString::fromLocal8Bit(e.what());
    } catch (...) {
        info.number = kGeneralErrorNumber;
        info.description = QStringLiteral("Unknown error");
    }
    return info;
}

bool runAction(const QString& module, const QString& procedure, const std::function<void()>& action,
               QString* abandoned)
{
    for (;;) {
        try {
            action();
            return true;
        } catch (...) {
            const ErrorInfo info = errorFromException(std::current_exception(), module, procedure);
            const ErrorChoice choice = ReportError(info);
            if (choice == ErrorChoice::Retry)
                continue;
            if (abandoned)
                *abandoned = info.description;
            return false;
        }
    }
}

} // namespace tv
