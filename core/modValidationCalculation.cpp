#include "core/modValidationCalculation.h"

#include "core/ErrorReport.h"
#include "core/FiscalYearText.h"
#include "core/PromptService.h"
#include "core/clsMyAdoUtils.h"
#include "platform/ComponentHost.h"
#include "platform/DbError.h"

#include <QDebug>
#include <QLocale>

#include <cmath>

QString gValidateClassName;
QString gCalculateClassName;

namespace tv {

QString componentConnectionString()
{
    return makeConnectionString(sharedConnection().path());
}

} // namespace tv

namespace {

const QString kValidateSuffix = QStringLiteral(".clsValidate");
const QString kCalculateSuffix = QStringLiteral(".clsCalculate");

template <typename T>
void handOverConnection(T& object)
{
    // A failing hand-over does not stop the call: the component may not need the database.
    try {
        object.SetConnectionString(tv::componentConnectionString());
    } catch (const std::exception& e) {
        qWarning() << "Component connection string not handed over:" << e.what();
    } catch (...) {
        qWarning() << "Component connection string not handed over";
    }
}

// Figures beyond this are no amounts or counts of any form (a currency column ends near 9.2e14).
constexpr double kLargestFigure = 1e15;

QString figureText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// Why the rows a calculation answered cannot be stored: its first figure that is not finite or
// lies beyond what any column keeps (stored, Infinity would stay and NaN become an empty value).
// Empty when every figure is one a user could have typed or imported.
QString resultRefusal(const QString& calculationName, tv::Recordset& rows)
{
    QString why;
    const int position = rows.absolutePosition();
    for (rows.moveFirst(); !rows.eof() && why.isEmpty(); rows.moveNext()) {
        for (int i = 0; i < rows.fieldCount(); ++i) {
            const QVariant v = rows.value(i);
            if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float)
                continue;
            const double d = v.toDouble();
            if (std::isfinite(d) && std::abs(d) < kLargestFigure)
                continue;
            const QString component = gCalculateClassName.section(QLatin1Char('.'), 0, 0);
            why = QStringLiteral("The calculation component %1 answered %2 for the field %3 of %4, which is not a "
                                 "finite figure within the range the program keeps.")
                      .arg(component, figureText(d), rows.field(i).name, calculationName);
            break;
        }
    }
    if (position > 0 && position <= rows.recordCount())
        rows.setAbsolutePosition(position);
    return why;
}

// Checks one kind of component in the configuration rows; appends a line to `message` when it
// is not defined or cannot be created.
void checkKind(tv::Recordset& rows, int periodId, const QString& typeName, const QString& suffix,
               const QString& undefinedText, QString& className, QString& message)
{
    rows.setFilter(QStringLiteral("ComponentTypeName='%1'").arg(typeName));
    if (rows.eof()) {
        message += undefinedText + QLatin1Char('\n');
        return;
    }
    const QString stored = rows.value(QStringLiteral("ComponentName")).toString();
    const QString name = stored.trimmed();
    className = name + suffix;
    QString why;
    // Created as the kind the row names, so a factory answering the other kind is refused here.
    std::unique_ptr<tv::ComponentObject> object;
    if (suffix == kCalculateSuffix)
        object = tv::ComponentHost::instance().createCalculate(className, &why);
    else
        object = tv::ComponentHost::instance().createValidate(className, &why);
    if (!object) {
        // A library that failed its trial run: one line for the pair of classes it stands for.
        const QString probeRefusal = tv::ComponentHost::instance().probeRefusal(name);
        if (!probeRefusal.isEmpty()) {
            const QString line = QStringLiteral("The component %1 for %2 could not be loaded: %3.\n")
                                     .arg(name, tv::periodName(periodId), probeRefusal);
            if (!message.contains(line))
                message += line;
            return;
        }
        message += stored + QStringLiteral(" not present");
        // A refused or broken library, or a missing folder, says why; a plain missing one keeps
        // the short line.
        if (!tv::ComponentHost::instance().isAbsent(name))
            message += QStringLiteral(" (") + why + QLatin1Char(')');
        message += QLatin1Char('\n');
    }
}

} // namespace

bool ComponentStatus(int fiscalYear, int periodId)
{
    gValidateClassName.clear();
    gCalculateClassName.clear();
    QString message;
    try {
        tv::Recordset rows = tv::sharedConnection().query(
            QStringLiteral("SELECT ComponentTypeName, ComponentName  FROM ComponentType A\n"
                           "INNER JOIN ComponentConfiguration B on A.ComponentTypeID = B.ComponentTypeID\n"
                           "WHERE Fiscal_Year= ? AND Period_ID= ?"),
            {fiscalYear, periodId});
        checkKind(rows, periodId, QStringLiteral("Validate"), kValidateSuffix,
                  QStringLiteral("No Validation Component defined in database"), gValidateClassName, message);
        checkKind(rows, periodId, QStringLiteral("Calculate"), kCalculateSuffix,
                  QStringLiteral("No Calculation Component defined in database"), gCalculateClassName, message);
    } catch (...) {
        const tv::ErrorInfo info = tv::errorFromException(std::current_exception(), QStringLiteral("modValidationCalculation"),
                                                          QStringLiteral("ComponentStatus"));
        message += QStringLiteral("Unknown Error in ComponentStatus - %1\n%2\n").arg(info.number).arg(info.description);
    }
    if (message.trimmed().isEmpty())
        return true;
    tv::showMessage(message.trimmed(), tv::PromptIcon::Warning);
    return false;
}

std::unique_ptr<tv::clsCalculate> CreateCalculateObject(const QString& className, QString* why)
{
    std::unique_ptr<tv::clsCalculate> object = tv::ComponentHost::instance().createCalculate(className, why);
    if (object)
        handOverConnection(*object);
    return object;
}

std::unique_ptr<tv::clsValidate> CreateValidateObject(const QString& className, QString* why)
{
    std::unique_ptr<tv::clsValidate> object = tv::ComponentHost::instance().createValidate(className, why);
    if (object)
        handOverConnection(*object);
    return object;
}

namespace tv {

void tellIfCalculationNotCreated(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CalculationFailed& e) {
        if (e.notCreated())
            showMessage(QStringLiteral("Cannot create calculation object"), PromptIcon::Warning);
    } catch (...) {
    }
}

} // namespace tv

bool CallCalculationComponent(const QString& calculationName, tv::Recordset& records, tv::ComponentExtras* extras,
                              QString* failure, tv::Connection* connection, bool* notCreated)
{
    QString why;
    std::unique_ptr<tv::clsCalculate> object = CreateCalculateObject(gCalculateClassName, &why);
    if (notCreated)
        *notCreated = !object;
    if (!object) {
        if (!notCreated)
            tv::showMessage(QStringLiteral("Cannot create calculation object"), tv::PromptIcon::Warning);
        if (failure)
            *failure = why;
        return false;
    }
    // The component works on a copy, so a calculation that fails half-way leaves the caller's
    // rows as they were rather than half calculated.
    tv::Recordset working = records;
    QString name = calculationName;
    bool answer = false;
    try {
        object->SetConnection(connection);
        answer = object->Calculate(name, working, extras);
        object->SetConnection(nullptr);
        if (!answer)
            why = QStringLiteral("The component made no calculation for %1.").arg(calculationName);
        else
            why = resultRefusal(calculationName, working);
        answer = answer && why.isEmpty();
    } catch (...) {
        why = tv::errorFromException(std::current_exception(), QStringLiteral("modValidationCalculation"),
                                     QStringLiteral("CallCalculationComponent"))
                  .description;
        answer = false;
    }
    if (answer)
        records = std::move(working);
    else if (failure)
        *failure = why;
    return answer;
}
