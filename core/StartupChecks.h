#pragma once

#include <QString>

namespace tv {

class Connection;

// What the database lacks of the schema the program ships: the first table or column missing
// ("table LEA_FORMS_STATUS is missing"). Empty when it has them all.
QString databaseSchemaFault(Connection& connection);

// What is wrong with a link at the database's place that leads to no file: nothing may be built
// at its target. Empty when it is no such link.
QString danglingDatabaseLinkFault(const QString& databaseFile);

// What is wrong with a "Database" setting that no file name could mend: control characters, or
// blanks before or after the path. Empty when nothing is.
QString databaseSettingFault(const QString& setting);

// Why the components folder of a program in `programFolder` is refused: it leads (through a
// link) out of the program folder. Empty when it does not, or when it is not there.
QString componentsFolderFault(const QString& programFolder, const QString& componentsFolder);

// Said once at start when the settings store cannot be written.
QString unwritableSettingsText(const QString& settingsFile);

// Component libraries that passed their trial run are remembered in the settings store, so the
// trial runs once per new library file rather than at every start.
void rememberComponentTrialsInSettings();

} // namespace tv
