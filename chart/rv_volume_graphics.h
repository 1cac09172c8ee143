#pragma once
// The volume graphic of the volume zone: a histogram of the volume field,
// coloured by the direction of the price with the preferences' colours.

#include "chart/rv_histogram.h"

#include <wx/colour.h>

class RvVolumeObj : public RvDrawableKind<RvVolumeObj, RvHistogram> {
public:
    static constexpr const char* kName = "VOLUMEOBJ";
    static constexpr const char* kText = "Volume Graphic";

    // Copies the current volume colours; the first setup builds the scheme.
    RvVolumeObj();
    RvVolumeObj(const RvVolumeObj& other) = default;
    RvVolumeObj& operator=(const RvVolumeObj&) = delete;
    ~RvVolumeObj() override;

    // DATA "Volume", the volume price field.
    const std::vector<RvDataInfo>& getParamInfos() const override;
    // Resolves the volume; the first time (or without scheme) replaces the
    // scheme by one of the two colours: uniform when they are equal, else
    // rising and falling. Then sets the scheme up.
    int setup(const RvCalculator* calculator) override;

    wxColour priceUpColor;
    wxColour priceDownColor;
    bool rebuildScheme = true;
};
