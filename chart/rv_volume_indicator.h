#pragma once
// The built-in "VOLUME" indicator: computes nothing and only holds the volume graphic of the volume zone, so
// the zone can treat it like any other indicator. Never stored.

#include "chart/rv_volume_graphics.h"
#include "analysis/rv_indicator.h"

class RvVolume : public RvIndicator {
public:
    RvVolume();
    // The graphic is a clone of the source's; inputs are not copied.
    RvVolume(const RvVolume& other);
    ~RvVolume() override;

    RvIndicator* clone(int flags) const override;
    RvAtom getName() const override;
    RvAtom getGroup() const override;
    const wxString& getDisplayText() const override;
    int getDefaultZoneType() const override { return eVolumeZone; }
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

    RvObjectSmartPtr<RvVolumeObj> volumeObj;
    RvDrawableList drawables;
};
