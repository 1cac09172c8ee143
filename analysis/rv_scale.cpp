/*
 * Maps values to pixels and back along a straight line, pixel = x * factor + offset, where x is
 * the value or its natural logarithm. The setup call fixes factor and offset, and both conversions
 * rely on them; the origin is added last and taken off first.
 */
#include "analysis/rv_scale.h"

#include <cmath>

void RvScale::setup(int pixelFrom, const double& valueFrom, const double& valueTo, int pixelTo, bool logarithmic)
{
    m_rangeFrom = valueFrom;
    m_rangeTo = valueTo;
    // A logarithm needs both ends positive; otherwise the scale falls back to linear.
    m_logarithmic = logarithmic && valueFrom > 0 && valueTo > 0 && valueFrom != valueTo;
    if (m_logarithmic) {
        const double lnFrom = std::log(valueFrom);
        m_factor = (pixelTo - pixelFrom) / (std::log(valueTo) - lnFrom);
        m_offset = pixelFrom - m_factor * lnFrom;
    } else {
        // Values 0 to 50 on pixels 100 to 0 give factor -2 and offset 100, so 20 lands on pixel
        // 60. Equal ends give factor 0, which puts finite values at pixelFrom.
        m_factor = valueFrom == valueTo ? 0.0 : (pixelFrom - pixelTo) / (valueFrom - valueTo);
        m_offset = pixelFrom - m_factor * valueFrom;
    }
}

int RvScale::valueToPixel(const double& value) const
{
    // ln of 0 is -inf and of a negative value NaN; both would make the
    // conversion to int undefined.
    const double x = m_logarithmic && !std::isnan(value) ? (value > 0 ? std::log(value) : -HUGE_VAL) : value;
    double pixel = x * m_factor + m_offset + 0.5;
    // An infinite value times a zero factor is NaN; the offset is then still the right pixel.
    if (std::isnan(pixel))
        pixel = m_factor == 0 && !std::isnan(m_offset) ? m_offset + 0.5 : 0.0;
    // Limiting comes before the cast, since converting an out-of-range double to int is undefined.
    if (pixel > kPixelLimit)
        pixel = kPixelLimit;
    else if (pixel < -kPixelLimit)
        pixel = -kPixelLimit;
    return static_cast<int>(pixel) + m_origin;
}

double RvScale::pixelToValue(int pixel) const
{
    // A zero factor has no inverse, so 0 is returned instead of dividing.
    if (m_factor == 0)
        return 0.0;
    const double x = (static_cast<double>(pixel) - m_offset - m_origin) / m_factor;
    return m_logarithmic ? std::exp(x) : x;
}
