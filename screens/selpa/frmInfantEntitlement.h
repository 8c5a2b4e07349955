#pragma once

#include "core/clsGlobalParam.h"
#include "shell/RunWindow.h"

#include <functional>

// "Infant Entitlement Reporting": Start turns the infant allocation rows of every SELPA unit in
// the logon's reach into entitlement rows, one unit at a time, each in its own transaction, with
// the unit's name and progress on show, and ends in the operation log. A unit that fails is put
// back and reported; Retry runs it again, Ignore ends the run, whose log then says it failed.
class frmInfantEntitlement : public tv::RunWindow {
    Q_OBJECT

public:
    explicit frmInfantEntitlement(const clsGlobalParam& globeParam, QWidget* parent = nullptr);

    // The launch target "frmInfantEntitlement" of Tools > Calculate SELPA > Infant Entitlement.
    static void registerScreen();

    // Called after each unit's progress is shown, before it is worked on (tests watch it).
    using ProgressWatch = std::function<void(const QString& unit, const QString& percent)>;
    static void setProgressWatch(ProgressWatch watch);

protected:
    void runBatch() override;

private:
    clsGlobalParam GlobeParam;
};
