// The process-wide chart configuration: defaults need the toolkit's GUI fonts,
// so these run with a display.
#include <gtest/gtest.h>

#include "chart/rv_chart_configuration.h"
#include "app/rv_application.h"

#include <wx/app.h>

namespace {

TEST(CurrentChartConfig, SavedRecordBecomesCurrentAndSurvivesAReload)
{
    wxAppConsole* previous = wxApp::GetInstance();
    auto* app = new RvApplication;  // its store is where the record is saved

    const RvChartAllConfiguration& defaults = getDefaultChartAllConfig();
    EXPECT_TRUE(defaults.axisConfig.labelFont.IsOk());
    EXPECT_EQ(defaults, getCurrentChartAllConfig());

    RvChartAllConfiguration changed = defaults;
    changed.priceObjConfig.tickWidth = defaults.priceObjConfig.tickWidth + 2;
    changed.axisConfig.labelFont.SetPointSize(defaults.axisConfig.labelFont.GetPointSize() + 3);
    saveChartAllConfig(changed);
    EXPECT_EQ(changed, getCurrentChartAllConfig());
    EXPECT_NE(changed, getDefaultChartAllConfig());  // the built-in defaults stay as they were

    // A later start reads the saved record back from the store.
    loadChartAllConfig();
    EXPECT_EQ(changed, getCurrentChartAllConfig());
    RvChartAllConfiguration reread;
    readChartAllConfig(app->getConfig(), defaults, reread);
    EXPECT_EQ(changed, reread);

    delete app;
    wxApp::SetInstance(previous);
}

}  // namespace
