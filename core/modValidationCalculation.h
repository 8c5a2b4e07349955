#pragma once

#include "platform/ComponentInterface.h"
#include "platform/DbError.h"

#include <QString>
#include <exception>
#include <memory>

// Class names of the components serving the current year and period, "<Name>.clsValidate" and
// "<Name>.clsCalculate"; set by ComponentStatus, empty before it and when no row names one.
extern QString gValidateClassName;
extern QString gCalculateClassName;

// Looks up the two components of the year and period, remembers their class names and tests
// that both classes can be created. A missing or refused component is shown to the user in one
// message box; answers false then.
bool ComponentStatus(int fiscalYear, int periodId);

// Hands the records to the calculation class under the calculation name. On success `records`
// holds what the component left there. Answers false, leaving `records` as the caller passed
// them, when the class cannot be created, the calculation fails, or a figure it answers is not
// finite or lies beyond what any column keeps; `failure` then receives the reason. A given
// `connection` is handed to the component for the call (a batch's connection in the middle of its
// transaction). A class that cannot be created is told to the user ("Cannot create calculation
// object"): at once when `notCreated` is not given; else `notCreated` is set and the caller, which
// calls inside its write, throws CalculationFailed and tells the user once the write is rolled back.
bool CallCalculationComponent(const QString& calculationName, tv::Recordset& records,
                              tv::ComponentExtras* extras = nullptr, QString* failure = nullptr,
                              tv::Connection* connection = nullptr, bool* notCreated = nullptr);

namespace tv {
// A calculation that left nothing to store, thrown out of the write it was part of.
class CalculationFailed : public DbError {
public:
    CalculationFailed(const QString& message, bool notCreated) : DbError(message), m_notCreated(notCreated) {}
    bool notCreated() const { return m_notCreated; }

private:
    bool m_notCreated;
};
// After the write has been rolled back: "Cannot create calculation object" when `error` is a
// CalculationFailed whose class could not be created; nothing for any other error.
void tellIfCalculationNotCreated(const std::exception_ptr& error);
} // namespace tv

// A new object of the class with the shared connection's string handed over; null when it cannot
// be created (`why` receives the reason). The caller owns the object for one call.
std::unique_ptr<tv::clsCalculate> CreateCalculateObject(const QString& className, QString* why = nullptr);
std::unique_ptr<tv::clsValidate> CreateValidateObject(const QString& className, QString* why = nullptr);

namespace tv {
// The connection string the components receive: that of the open shared connection.
QString componentConnectionString();
} // namespace tv
