#include "screens/charter/BlockGrantPages.h"

int gRecordType = 0;
