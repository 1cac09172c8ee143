#pragma once
// The built-in "PRICE" indicator: computes nothing and only holds the price graphic of the main zone, so
// the zone can treat it like any other indicator. Never stored.

#include "chart/rv_price_graphics.h"
#include "analysis/rv_indicator.h"

class RvPrice : public RvIndicator {
public:
    RvPrice();
    // The graphic is a clone of the source's; inputs are not copied.
    RvPrice(const RvPrice& other);
    ~RvPrice() override;

    RvIndicator* clone(int flags) const override;
    RvAtom getName() const override;
    RvAtom getGroup() const override;
    const wxString& getDisplayText() const override;
    int getDefaultZoneType() const override { return ePriceZone; }
    const std::vector<unsigned int>& getInputTypes() const override;
    const std::vector<RvParamInfo>& getParamInfos() const override;
    const std::vector<RvParamInfo>& getParams() const override { return getParamInfos(); }
    int setParam(unsigned int, const RvDataValue&) override { return 0; }
    const std::vector<RvAtom>& getOutputNames() const override;
    int calculate(const std::vector<RvSeries>&, std::vector<RvSeries>&) override { return 0; }
    // The one graphic, whatever the argument.
    RvDrawableList& getDrawables(bool) override { return drawables; }
    // The graphic cannot be replaced: 0, nothing changes.
    int setDrawables(const RvDrawableList&) override { return 0; }
    wxXmlNode* toXml(wxXmlNode*, int) const override { return nullptr; }
    int fromXml(const wxXmlNode*) override { return 0; }

    RvObjectSmartPtr<RvPriceObj> priceObj;
    RvDrawableList drawables;
};

class RvIndicatorRegistry;

// Registers prototypes of "PRICE" and "VOLUME" with the application; the
// first failing code, else 0. Their graphics copy the chart preferences,
// which hold fonts: only a program with a display may call this.
int rvAddPriceAndVolumeIndicators(RvIndicatorRegistry& registry);
