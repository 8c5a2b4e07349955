#pragma once

// The contract between the program and its outside calculation and edit-check components.
// A component is a shared library in the program's "components" folder; one component name
// stands for a pair of classes, "<Name>.clsCalculate" and "<Name>.clsValidate".

#include "platform/Recordset.h"

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

namespace tv {

// Raised whenever the layout of these classes or of Recordset changes; the host refuses a
// library built against another one.
constexpr int kComponentApiVersion = 2;

enum class ComponentKind { Calculate, Validate };

// Named values a caller hands a component beside the records ("LocalPropertyTax", "UserGroup").
using ComponentExtras = QVariantMap;

// Every component object: created by the library's factory, deleted by the host.
class ComponentObject {
public:
    virtual ~ComponentObject() = default;
    virtual ComponentKind kind() const = 0;
    // Written once on each new object, before any other call: the shared connection's string.
    virtual void SetConnectionString(const QString& connectionString) = 0;
    // For one call: the caller's own open connection, inside whose transaction the call runs, so
    // the component sees what the caller wrote before it; null again after the call.
    virtual void SetConnection(Connection* connection) { Q_UNUSED(connection); }
};

class clsCalculate : public ComponentObject {
public:
    ComponentKind kind() const final { return ComponentKind::Calculate; }
    // Calculates `calculationName` (a form's or batch step's table name) on the records. The
    // component may update the rows in place or assign another recordset to `records`; the caller
    // writes back what `records` holds afterwards. `extras` is null when the caller passes none.
    // Answers whether the calculation was made.
    virtual bool Calculate(QString& calculationName, Recordset& records, ComponentExtras* extras) = 0;
};

class clsValidate : public ComponentObject {
public:
    ComponentKind kind() const final { return ComponentKind::Validate; }
    // Edit-checks the records of the form `formName`; answers the findings, one row per error
    // ("E") or warning ("W"), with the fields FiscalYear, PeriodID, CountyID, SchoolDistrictID,
    // School_ID, Table_Name, FieldName, Where_Clause, Error_Check, Form_No, Line_Name, Error_Msg,
    // Where_Clause_Description, Error_Type, Res_County_ID, Res_School_District_ID, Line_Name2 and
    // Column_No. `records` afterwards holds the recordset the caller keeps.
    virtual Recordset ValidateRecords(QString& formName, Recordset& records, ComponentExtras* extras) = 0;
};

} // namespace tv

// What a component library exports (C names, so the host can look them up):
//   int tv_component_api_version();                               answers kComponentApiVersion
//   tv::ComponentObject* tv_create_component(const char* className);   "clsCalculate" or
//                                                                  "clsValidate"; null for others
extern "C" {
using tv_component_api_version_fn = int (*)();
using tv_create_component_fn = tv::ComponentObject* (*)(const char* className);
}

#define TV_COMPONENT_EXPORT extern "C" Q_DECL_EXPORT
