#pragma once
// Maps values (bar indices or prices) to pixels and back, linearly or on the
// natural logarithm of the value.

namespace Rv {

// Which side of the drawing an axis lies on. Value axes: 1 left of the zone,
// 2 right of it. Date axis: 2 puts marks and labels below the given point,
// 1 above it.
enum RvAxisOrientation : int {
    eAxisLeftOrTop = 1,
    eAxisRightOrBottom = 2,
};

}  // namespace Rv

class RvScale {
public:
    RvScale() = default;

    // Maps valueFrom to pixelFrom and valueTo to pixelTo. Logarithmic only
    // when asked and both values are above 0 and differ; two equal values
    // map every value to pixelFrom. The origin is kept.
    void setup(int pixelFrom, const double& valueFrom, const double& valueTo, int pixelTo, bool logarithmic);

    // Rounds half up by truncating toward zero after adding 0.5 (-0.7 gives
    // 0), then adds the origin. Results are kept within +-2^30 so that values
    // outside a logarithmic scale's domain (0 and below) or far off the
    // drawing still give a usable pixel; NaN lands on the origin (on
    // pixelFrom when the scale has no extent).
    int valueToPixel(const double& value) const;
    // 0 when the scale has no extent (factor 0).
    double pixelToValue(int pixel) const;

    double getFactor() const { return m_factor; }
    double getOffset() const { return m_offset; }
    bool isLogarithmic() const { return m_logarithmic; }
    double getRangeFrom() const { return m_rangeFrom; }
    double getRangeTo() const { return m_rangeTo; }

    // Pixel added to every result; users of the scale move it to place a copy
    // (a zone's body top, for example).
    int getOrigin() const { return m_origin; }
    void setOrigin(int origin) { m_origin = origin; }

    // Largest distance from the origin that valueToPixel returns.
    static constexpr int kPixelLimit = 1 << 30;

private:
    double m_factor = 1.0;  // pixels per unit (per natural-log unit when logarithmic)
    double m_offset = 0.0;  // pixel of 0 (of ln value 0) before the origin
    bool m_logarithmic = false;
    double m_rangeFrom = 0.0;
    double m_rangeTo = -1.0;
    int m_origin = 0;
};
