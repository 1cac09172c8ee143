/*
 * Wraps one volume graphic as an indicator, binding it to the volume price field when new and
 * cloning it when copied, with the same object held both by volumeObj and in the drawables list.
 */
#include "chart/rv_volume_indicator.h"

#include <wx/intl.h>

RvVolume::RvVolume() : volumeObj(new RvVolumeObj)
{
    const std::vector<RvDataInfo>& params = volumeObj->getParamInfos();
    if (!params.empty())
        volumeObj->setSeries(params.front().name, RvSeriesId::priceField(RvSeriesId::eVolume));
    drawables.push_back(RvObjectSmartPtr<RvDrawable>(volumeObj.get()));
}

RvVolume::RvVolume(const RvVolume& other) : RvIndicator(other)
{
    // The local pointer keeps the clone alive until volumeObj takes it; if the cast fails, the
    // clone is released on return and the list stays empty.
    RvObjectSmartPtr<RvDrawable> copy(other.volumeObj ? other.volumeObj->clone() : nullptr);
    volumeObj = dynamic_cast<RvVolumeObj*>(copy.get());
    if (volumeObj)  // a graphic of another kind is dropped, never listed as null
        drawables.push_back(RvObjectSmartPtr<RvDrawable>(volumeObj.get()));
}

RvVolume::~RvVolume()
{
    drawables.clear();
    volumeObj = nullptr;
}

RvIndicator* RvVolume::clone(int) const { return new RvVolume(*this); }

RvAtom RvVolume::getName() const
{
    static const RvAtom name("VOLUME");
    return name;
}

RvAtom RvVolume::getGroup() const
{
    static const RvAtom group("BASIC");
    return group;
}

const wxString& RvVolume::getDisplayText() const
{
    // Translated once, at the first call; a later change of language does not alter it.
    static const wxString text = wxGetTranslation("Price Volume History");
    return text;
}

const std::vector<unsigned int>& RvVolume::getInputTypes() const
{
    static const std::vector<unsigned int> types{RvSeriesId::eVolume};
    return types;
}

const std::vector<RvParamInfo>& RvVolume::getParamInfos() const
{
    static const std::vector<RvParamInfo> none;
    return none;
}

const std::vector<RvAtom>& RvVolume::getOutputNames() const
{
    static const std::vector<RvAtom> none;
    return none;
}
