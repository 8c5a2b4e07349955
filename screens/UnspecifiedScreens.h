#pragma once

// The screens that the catalogue and the Tools menu name but whose behaviour is not defined:
// the district revenue limit data (DISTRICTLIMITK12), the cross-county revenue limit ADA
// (CROSSCTYREVLT), the necessary small school funding model (SMALL SCHOOL FUNDING MODEL and
// Tools > funding model) and the county's certification selection (Tools). Each opens as a
// message under the screen's name saying it is not available, and touches no data.
namespace tv {
void registerUnspecifiedScreens();
}
