/*
 * Makes the two indicators that do nothing but carry a graphic, and registers a prototype of each.
 * A constructor hands the base a shared description and a newly made graphic. Cloning goes through
 * the copy constructor, so a clone has its own graphic but refers to the same description.
 */
#include "chart/rv_price_indicator.h"

#include "analysis/rv_indicator_registry.h"

#include <wx/intl.h>

namespace {

const RvGraphicIndicatorKind& priceKind()
{
    // Static because the base class keeps only a reference to it, so it must outlive its
    // indicators. The display text is translated once, on the first call.
    static const RvGraphicIndicatorKind kind{RvAtom("PRICE"),
                                             wxGetTranslation("Price History"),
                                             {RvSeriesId::eOpen, RvSeriesId::eHigh, RvSeriesId::eLow,
                                              RvSeriesId::eClose, RvSeriesId::eVolume, RvSeriesId::eOpenInterest},
                                             RvIndicator::ePriceZone};
    return kind;
}

const RvGraphicIndicatorKind& volumeKind()
{
    static const RvGraphicIndicatorKind kind{RvAtom("VOLUME"),
                                             wxGetTranslation("Price Volume History"),
                                             {RvSeriesId::eVolume},
                                             RvIndicator::eVolumeZone};
    return kind;
}

}  // namespace

RvPrice::RvPrice() : RvGraphicIndicator(priceKind(), new RvPriceObj)
{
}

RvIndicator* RvPrice::clone(int) const
{
    return new RvPrice(*this);
}

RvVolume::RvVolume() : RvGraphicIndicator(volumeKind(), new RvVolumeObj)
{
    const std::vector<RvDataInfo>& params = graphic->getParamInfos();
    // Binds the graphic's first parameter to the volume field; with no parameters it stays
    // unbound.
    if (!params.empty())
        graphic->setSeries(params.front().name, RvSeriesId::priceField(RvSeriesId::eVolume));
}

RvIndicator* RvVolume::clone(int) const
{
    return new RvVolume(*this);
}

int rvAddPriceAndVolumeIndicators(RvIndicatorRegistry& registry)
{
    // Held here so that a refused prototype is released.
    const RvObjectSmartPtr<RvIndicator> price(new RvPrice);
    const RvObjectSmartPtr<RvIndicator> volume(new RvVolume);
    const int rc = registry.addIndicator(price.get());
    const int rcVolume = registry.addIndicator(volume.get());
    // Volume is registered even when price was refused; the price code then wins.
    return rc != 0 ? rc : rcVolume;
}
