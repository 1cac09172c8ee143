#pragma once
// The built-in "PRICE" and "VOLUME" indicators: they compute nothing and only
// hold the graphic of the main zone (price) or of the volume zone, so a zone
// can treat its graphic like any other indicator. Never stored.

#include "analysis/rv_indicator.h"
#include "chart/rv_price_graphics.h"
#include "chart/rv_volume_graphics.h"

#include <vector>

// What sets one graphic indicator apart from the other.
struct RvGraphicIndicatorKind {
    RvAtom name;
    wxString displayText;
    std::vector<unsigned int> inputTypes;
    int zoneType;
};

// An indicator that holds one graphic of type `Graphic` as its only drawable.
template <class Graphic>
class RvGraphicIndicator : public RvIndicator {
public:
    ~RvGraphicIndicator() override
    {
        drawables.clear();
        graphic = nullptr;
    }

    RvAtom getName() const override { return m_kind.name; }
    RvAtom getGroup() const override
    {
        static const RvAtom group("BASIC");
        return group;
    }
    const wxString& getDisplayText() const override { return m_kind.displayText; }
    int getDefaultZoneType() const override { return m_kind.zoneType; }
    const std::vector<unsigned int>& getInputTypes() const override { return m_kind.inputTypes; }
    const std::vector<RvParamInfo>& getParamInfos() const override
    {
        static const std::vector<RvParamInfo> none;
        return none;
    }
    const std::vector<RvParamInfo>& getParams() const override { return getParamInfos(); }
    int setParam(unsigned int, const RvDataValue&) override { return 0; }
    const std::vector<RvAtom>& getOutputNames() const override
    {
        static const std::vector<RvAtom> none;
        return none;
    }
    int calculate(const std::vector<RvSeries>&, std::vector<RvSeries>&) override { return 0; }
    // The one graphic, whatever the argument.
    RvDrawableList& getDrawables(bool) override { return drawables; }
    // The graphic cannot be replaced: 0, nothing changes.
    int setDrawables(const RvDrawableList&) override { return 0; }
    wxXmlNode* toXml(wxXmlNode*, int) const override { return nullptr; }
    int fromXml(const wxXmlNode*) override { return 0; }

    RvObjectSmartPtr<Graphic> graphic;
    RvDrawableList drawables;

protected:
    RvGraphicIndicator(const RvGraphicIndicatorKind& kind, Graphic* made) : graphic(made), m_kind(kind)
    {
        drawables.push_back(RvObjectSmartPtr<RvDrawable>(graphic.get()));
    }
    // The graphic is a clone of the source's; inputs are not copied.
    RvGraphicIndicator(const RvGraphicIndicator& other) : RvIndicator(other), m_kind(other.m_kind)
    {
        RvObjectSmartPtr<RvDrawable> copy(other.graphic ? other.graphic->clone() : nullptr);
        graphic = dynamic_cast<Graphic*>(copy.get());
        if (graphic)  // a graphic of another kind is dropped, never listed as null
            drawables.push_back(RvObjectSmartPtr<RvDrawable>(graphic.get()));
    }

private:
    const RvGraphicIndicatorKind& m_kind;
};

class RvPrice : public RvGraphicIndicator<RvPriceObj> {
public:
    RvPrice();
    RvIndicator* clone(int flags) const override;
};

class RvVolume : public RvGraphicIndicator<RvVolumeObj> {
public:
    RvVolume();
    RvIndicator* clone(int flags) const override;
};

class RvIndicatorRegistry;

// Registers prototypes of "PRICE" and "VOLUME" with the application; the
// first failing code, else 0. Their graphics copy the chart preferences,
// which hold fonts: only a program with a display may call this.
int rvAddPriceAndVolumeIndicators(RvIndicatorRegistry& registry);
