// A component for the tests only. Its calculation writes every column of the rows it is handed
// to the file named by TV_RECORDING_FILE ("column=value" lines, one block per row) and leaves the
// rows as they came, so a test can see what a screen handed its calculation; its check finds nothing.
// With TV_RECORDING_ANSWER set ("column=figure", the figure "Infinity", "NaN" or a number) the
// calculation answers that figure in the column of every row that has it.

#include "platform/ComponentInterface.h"

#include <QFile>
#include <QTextStream>

#include <limits>

namespace {

class RecordingCalculate : public tv::clsCalculate {
public:
    void SetConnectionString(const QString&) override {}

    bool Calculate(QString& calculationName, tv::Recordset& records, tv::ComponentExtras*) override
    {
        QFile file(qEnvironmentVariable("TV_RECORDING_FILE"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            return false;
        QTextStream out(&file);
        out << "calculation=" << calculationName << '\n';
        const int position = records.absolutePosition();
        for (records.moveFirst(); !records.eof(); records.moveNext()) {
            for (int i = 0; i < records.fieldCount(); ++i)
                out << records.field(i).name << '=' << records.value(i).toString() << '\n';
        }
        const QString answer = qEnvironmentVariable("TV_RECORDING_ANSWER");
        const QString column = answer.section(QLatin1Char('='), 0, 0);
        if (!column.isEmpty() && records.hasField(column)) {
            const QString text = answer.section(QLatin1Char('='), 1);
            const double figure = text == QLatin1String("Infinity") ? std::numeric_limits<double>::infinity()
                                  : text == QLatin1String("NaN")    ? std::numeric_limits<double>::quiet_NaN()
                                                                    : text.toDouble();
            for (records.moveFirst(); !records.eof(); records.moveNext()) {
                records.setValue(column, figure);
                records.update();
            }
        }
        if (position > 0 && position <= records.recordCount())
            records.setAbsolutePosition(position);
        return true;
    }
};

// A check that finds nothing, so the component is complete as the host expects. It writes the
// extras it is handed ("extra.name=value" lines) to the same file, when one is named.
class RecordingValidate : public tv::clsValidate {
public:
    void SetConnectionString(const QString&) override {}

    tv::Recordset ValidateRecords(QString& formName, tv::Recordset&, tv::ComponentExtras* extras) override
    {
        if (qEnvironmentVariableIsSet("TV_RECORDING_FILE")) {
            QFile file(qEnvironmentVariable("TV_RECORDING_FILE"));
            if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
                QTextStream out(&file);
                out << "validation=" << formName << '\n';
                if (extras)
                    for (auto it = extras->cbegin(); it != extras->cend(); ++it)
                        out << "extra." << it.key() << '=' << it.value().toString() << '\n';
            }
        }
        QVector<tv::FieldInfo> fields;
        for (const char* name : {"FiscalYear", "PeriodID", "CountyID", "SchoolDistrictID", "School_ID", "Table_Name",
                                 "FieldName", "Where_Clause", "Error_Check", "Form_No", "Line_Name", "Error_Msg",
                                 "Where_Clause_Description", "Error_Type", "Res_County_ID", "Res_School_District_ID",
                                 "Line_Name2", "Column_No"}) {
            tv::FieldInfo f;
            f.name = QLatin1String(name);
            f.type = tv::FieldType::Text;
            fields.append(f);
        }
        return tv::Recordset(fields);
    }
};

} // namespace

TV_COMPONENT_EXPORT int tv_component_api_version()
{
    return tv::kComponentApiVersion;
}

TV_COMPONENT_EXPORT tv::ComponentObject* tv_create_component(const char* className)
{
    if (QLatin1String(className) == QLatin1String("clsCalculate"))
        return new RecordingCalculate;
    if (QLatin1String(className) == QLatin1String("clsValidate"))
        return new RecordingValidate;
    return nullptr;
}
