#include "chart/rv_price_indicator.h"

#include "chart/rv_volume_indicator.h"
#include "analysis/rv_indicator_registry.h"

#include <wx/intl.h>

RvPrice::RvPrice() : priceObj(new RvPriceObj)
{
    drawables.push_back(RvObjectSmartPtr<RvDrawable>(priceObj.get()));
}

RvPrice::RvPrice(const RvPrice& other) : RvIndicator(other)
{
    RvObjectSmartPtr<RvDrawable> copy(other.priceObj ? other.priceObj->clone() : nullptr);
    priceObj = dynamic_cast<RvPriceObj*>(copy.get());
    if (priceObj)  // a graphic of another kind is dropped, never listed as null
        drawables.push_back(RvObjectSmartPtr<RvDrawable>(priceObj.get()));
}

RvPrice::~RvPrice()
{
    drawables.clear();
    priceObj = nullptr;
}

RvIndicator* RvPrice::clone(int) const { return new RvPrice(*this); }

RvAtom RvPrice::getName() const
{
    static const RvAtom name("PRICE");
    return name;
}

RvAtom RvPrice::getGroup() const
{
    static const RvAtom group("BASIC");
    return group;
}

const wxString& RvPrice::getDisplayText() const
{
    static const wxString text = wxGetTranslation("Price History");
    return text;
}

const std::vector<unsigned int>& RvPrice::getInputTypes() const
{
    static const std::vector<unsigned int> types{RvSeriesId::eOpen,   RvSeriesId::eHigh,   RvSeriesId::eLow,
                                                 RvSeriesId::eClose,  RvSeriesId::eVolume, RvSeriesId::eOpenInterest};
    return types;
}

const std::vector<RvParamInfo>& RvPrice::getParamInfos() const
{
    static const std::vector<RvParamInfo> none;
    return none;
}

const std::vector<RvAtom>& RvPrice::getOutputNames() const
{
    static const std::vector<RvAtom> none;
    return none;
}

int rvAddPriceAndVolumeIndicators(RvIndicatorRegistry& registry)
{
    // Held here so that a refused prototype is released.
    const RvObjectSmartPtr<RvIndicator> price(new RvPrice);
    const RvObjectSmartPtr<RvIndicator> volume(new RvVolume);
    const int rc = registry.addIndicator(price.get());
    const int rcVolume = registry.addIndicator(volume.get());
    return rc != 0 ? rc : rcVolume;
}
