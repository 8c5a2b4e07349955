#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace tv {

// What the user chose in the "Exception" box.
enum class ErrorChoice { Abort, Retry, Ignore };

struct ErrorInfo {
    long number = 0;
    QString description;
    QString module;     // class or module name
    QString procedure;  // member or routine name
};

// The program's one error report: the topmost "Exception" box with its Error No, Description,
// Project, Source, Procedure and Version lines and Abort, Retry and Ignore. Abort ends the
// program through the abort handler.
ErrorChoice ReportError(const ErrorInfo& info);

// The text the box shows, for logs and tests.
QString errorReportText(const ErrorInfo& info);

// What Abort does; the program quits, tests replace it.
void setAbortHandler(std::function<void()> handler);

// Error numbers for faults that carry none of their own.
constexpr long kDatabaseErrorNumber = -2147467259;
constexpr long kGeneralErrorNumber = 5;

// Makes an ErrorInfo from the exception being handled.
ErrorInfo errorFromException(const std::exception_ptr& error, const QString& module, const QString& procedure);

// Runs one user action: a thrown error shows the "Exception" box; Retry runs the action again
// from its start, Ignore abandons it (answering false, with the box's description in `abandoned`
// when given), Abort ends the program.
bool runAction(const QString& module, const QString& procedure, const std::function<void()>& action,
               QString* abandoned = nullptr);

} // namespace tv
