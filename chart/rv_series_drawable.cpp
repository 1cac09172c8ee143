/*
 * Finds which bars of a series can be drawn, which colour a bar gets and how much margin a
 * drawable needs. A drawable narrows its window through windowSeries, which resolves DATA and
 * leaves the clipping to rvClipToSeries. Errors come back as codes, while a window without bars is
 * no error.
 */
#include "chart/rv_series_drawable.h"

#include "analysis/rv_scale.h"
#include "core/rv_error.h"

#include <algorithm>

namespace {

const RvAtom& dataAtom()
{
    static const RvAtom atom("DATA");
    return atom;
}

// Pixel row of a value on the scale, without the scale's origin.
int rowOf(const RvScale& scale, double value)
{
    return scale.valueToPixel(value) - scale.getOrigin();
}

}  // namespace

int rvClipToSeries(const RvSeries* series, unsigned int& first, unsigned int& last, bool& empty)
{
    if (!series)
        return Rv::eSeriesNotAvailable;
    if (!series->isValid() || series->end < 0)
        return Rv::eInvalidData;
    // The 0 keeps a negative start from turning into a huge unsigned number. With begin 0, offset
    // 14 and end 99, a window of 5..200 becomes 14..99, and 150..200 becomes 150..99, which is
    // empty.
    const int lowest = std::max({series->begin, series->offset, 0});
    first = std::max(first, static_cast<unsigned int>(lowest));
    last = std::min(last, static_cast<unsigned int>(series->end));
    empty = last < first;
    return Rv::eNoError;
}

RvBarColours::RvBarColours(const RvDrawable& drawable, const wxColour& fallback)
    : scheme(drawable.getColorScheme(false))
{
    // A missing scheme counts as uniform, so at() and changes() do not reach through the null
    // pointer.
    uniform = !scheme || scheme->isUniform();
    fixed = scheme ? scheme->getBarColor(0) : fallback;
}

const std::vector<RvDataInfo>& RvSeriesDrawable::getParamInfos() const
{
    static const std::vector<RvDataInfo> infos{{dataAtom(), "Data", RvSeriesId::eIndicatorOutput}};
    return infos;
}

const RvSeries* RvSeriesDrawable::windowSeries(unsigned int& first, unsigned int& last, int& rc) const
{
    const RvSeries* series = dataSeries(dataAtom());
    bool empty = false;
    rc = rvClipToSeries(series, first, last, empty);
    return rc != Rv::eNoError || empty ? nullptr : series;
}

int RvSeriesDrawable::marginsFor(unsigned int first, unsigned int last, const RvScale& yScale, int room,
                                 wxPoint& topLeft, wxPoint& bottomRight) const
{
    const RvRange<double> range = getDataRange(first, last);
    if (range.isEmpty())
        return Rv::eSetupNotCalled;
    if (yScale.getRangeTo() < yScale.getRangeFrom())
        return Rv::eInvalidInput;
    topLeft.x = 0;
    bottomRight.x = 0;
    // Rows grow downwards. With room 10 and the lowest value 4 pixels above the bottom, the margin
    // is 6; a value 3 pixels below the bottom gives 13.
    const int below = rowOf(yScale, yScale.getRangeFrom()) - rowOf(yScale, range.first);
    bottomRight.y = below < room ? room - below : 0;
    const int above = rowOf(yScale, range.second) - rowOf(yScale, yScale.getRangeTo());
    topLeft.y = above < room ? room - above : 0;
    return Rv::eNoError;
}

const RvSeriesId& RvSeriesDrawable::dataId() const
{
    return getSeries(dataAtom());
}
