#pragma once
// Installs the data dialogs (data source, securities, database info, the
// price-history editor) in the handlers through which the windows reach them.

void rvInstallDataDialogs();
