#pragma once

#include "platform/Connection.h"
#include "support/TestSupport.h"

#include <QStringList>
#include <optional>

namespace tvtest {

// The texts of the messages asked so far, in order.
QStringList askedTexts(const ScriptedPrompts& prompts);

// Every row `sql` answers as one comparable text, "COLUMN=value COLUMN=value ...", every column.
QStringList rowTexts(tv::Connection& db, const QString& sql, const QVariantList& params = {});

// A stored number, or none for a null or missing value.
std::optional<double> storedNumber(const QVariant& value);

} // namespace tvtest
