#pragma once
// Installs the price-history editor in the handler through which the chart
// view's context menu reaches it.

void rvInstallDataDialogs();
