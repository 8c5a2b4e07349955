#include "screens/charter/CharterFlags.h"

bool gbOptionDayYes = false;
bool gbTrackChangeRefused = false;
