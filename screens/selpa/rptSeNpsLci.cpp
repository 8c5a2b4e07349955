#include "screens/selpa/rptSeNpsLci.h"

void registerSeNpsLciReports()
{
}
