#pragma once
// Cleared by a property page whose values do not validate; the sheet sets it before OK and stays
// open while it is false.
extern bool bIsPropertyPageOK;
