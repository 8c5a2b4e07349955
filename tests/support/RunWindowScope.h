#pragma once

#include "core/Utilities.h"

#include <QDateTime>
#include <QStringList>

namespace tvtest {

// For a test of a run window (tv::RunWindow): the runs' log is stamped at `runAt`, its texts are
// collected in `logs`, windows are laid out at 96 dpi; afterwards all is as before and the mouse
// pointer is back.
class RunWindowScope {
public:
    explicit RunWindowScope(const QDateTime& runAt);
    ~RunWindowScope();
    RunWindowScope(const RunWindowScope&) = delete;
    RunWindowScope& operator=(const RunWindowScope&) = delete;

    QStringList logs;

private:
    tv::TransferStatusHandler m_previousLog;
};

} // namespace tvtest
