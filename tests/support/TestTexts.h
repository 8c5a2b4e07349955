#pragma once

#include "platform/Connection.h"
#include "support/TestSupport.h"

#include <QStringList>

namespace tvtest {

// The texts of the messages asked so far, in order.
QStringList askedTexts(const ScriptedPrompts& prompts);

// Every row `sql` answers as one comparable text, "COLUMN=value COLUMN=value ...", every column.
QStringList rowTexts(tv::Connection& db, const QString& sql, const QVariantList& params = {});

} // namespace tvtest
