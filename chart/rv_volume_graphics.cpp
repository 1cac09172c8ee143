/*
 * Gives a histogram of the volume field its two colours, and builds the colour scheme from them in
 * setup rather than at construction.
 */
#include "chart/rv_volume_graphics.h"

#include "chart/rv_chart_configuration.h"
#include "analysis/rv_color_scheme.h"
#include "core/rv_error.h"

#include <wx/intl.h>

RvVolumeObj::RvVolumeObj()
{
    const RvVolumeObjConfiguration& config = getCurrentChartAllConfig().volumeObjConfig;
    priceUpColor = config.priceUpColor;
    priceDownColor = config.priceDownColor;
}

RvVolumeObj::~RvVolumeObj() = default;

const std::vector<RvDataInfo>& RvVolumeObj::getParamInfos() const
{
    static const std::vector<RvDataInfo> params{{RvAtom("DATA"), wxGetTranslation("Volume"), RvSeriesId::eVolume}};
    return params;
}

int RvVolumeObj::setup(const RvCalculator* calculator)
{
    const int rc = RvDrawable::setup(calculator);
    if (rc != Rv::eNoError)
        return rc;
    RvColorScheme* scheme = getColorScheme(false);
    // An existing scheme survives only while rebuildScheme is false; after changing the colours,
    // set the flag again or the old scheme stays.
    if (!rebuildScheme && scheme)
        return scheme->setup(calculator);
    RvObjectSmartPtr<RvColorScheme> made;
    if (priceUpColor == priceDownColor)
        made = new RvUniColorScheme(priceDownColor);
    else
        made = new RvPriceColorScheme(priceUpColor, priceDownColor);
    // The local pointer keeps its own reference, so the scheme can still be set up after the
    // handover.
    setColorScheme(made.get());
    rebuildScheme = false;
    return made->setup(calculator);
}
