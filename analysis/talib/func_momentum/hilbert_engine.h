#pragma once
// The Hilbert-transform machinery behind MAMA, HT_TRENDLINE and the cycle
// indicators: a 4-bar weighted price, the detrender and quadrature filters run
// separately on even and odd bars, and the smoothed dominant cycle period.
#include <cmath>

namespace ta_momentum {

// One Hilbert filter; even and odd bars keep their own history.
class HilbertFilter {
public:
    double value = 0.0;

    void step(double input, bool even, int idx, double adjustedPrevPeriod)
    {
        Side& s = even ? even_ : odd_;
        const double t = a * input;
        value = -s.taps[idx];
        s.taps[idx] = t;
        value += t;
        value -= s.prev;
        s.prev = b * s.prevInput;
        value += s.prev;
        s.prevInput = input;
        value *= adjustedPrevPeriod;
    }

private:
    static constexpr double a = 0.0962;
    static constexpr double b = 0.5769;
    struct Side {
        double taps[3] = {0.0, 0.0, 0.0};
        double prev = 0.0;
        double prevInput = 0.0;
    };
    Side odd_;
    Side even_;
};

class HilbertEngine {
public:
    // Primes the weighted price with bars first..first + 2 and `warmup` more
    // bars; nextBar() then gives the first bar the filters see.
    HilbertEngine(const double* in, int first, int warmup) : in_(in), trailingIdx_(first)
    {
        int today = first;
        double v = in[today++];
        wmaSub_ = v;
        wmaSum_ = v;
        v = in[today++];
        wmaSub_ += v;
        wmaSum_ += v * 2.0;
        v = in[today++];
        wmaSub_ += v;
        wmaSum_ += v * 3.0;
        for (int i = warmup; i > 0; --i)
            priceWma(in[today++]);
        next_ = today;
    }

    int nextBar() const { return next_; }

    // Runs bar `today` through the filters and updates the period estimate.
    void step(int today)
    {
        const double adjusted = (0.075 * period) + 0.54;
        smoothed = priceWma(in_[today]);
        const bool even = (today % 2) == 0;
        double i2;
        double q2;
        if (even) {
            detrender_.step(smoothed, true, hilbertIdx_, adjusted);
            q1_.step(detrender_.value, true, hilbertIdx_, adjusted);
            ji_.step(i1EvenPrev3_, true, hilbertIdx_, adjusted);
            jq_.step(q1_.value, true, hilbertIdx_, adjusted);
            if (++hilbertIdx_ == 3)
                hilbertIdx_ = 0;
            i1 = i1EvenPrev3_;
            q2 = (0.2 * (q1_.value + ji_.value)) + (0.8 * prevQ2_);
            i2 = (0.2 * (i1EvenPrev3_ - jq_.value)) + (0.8 * prevI2_);
            i1OddPrev3_ = i1OddPrev2_;
            i1OddPrev2_ = detrender_.value;
        } else {
            detrender_.step(smoothed, false, hilbertIdx_, adjusted);
            q1_.step(detrender_.value, false, hilbertIdx_, adjusted);
            ji_.step(i1OddPrev3_, false, hilbertIdx_, adjusted);
            jq_.step(q1_.value, false, hilbertIdx_, adjusted);
            i1 = i1OddPrev3_;
            q2 = (0.2 * (q1_.value + ji_.value)) + (0.8 * prevQ2_);
            i2 = (0.2 * (i1OddPrev3_ - jq_.value)) + (0.8 * prevI2_);
            i1EvenPrev3_ = i1EvenPrev2_;
            i1EvenPrev2_ = detrender_.value;
        }
        q1 = q1_.value;

        re_ = (0.2 * ((i2 * prevI2_) + (q2 * prevQ2_))) + (0.8 * re_);
        im_ = (0.2 * ((i2 * prevQ2_) - (q2 * prevI2_))) + (0.8 * im_);
        prevQ2_ = q2;
        prevI2_ = i2;
        const double prevPeriod = period;
        if (im_ != 0.0 && re_ != 0.0)
            period = 360.0 / (std::atan(im_ / re_) * rad2Deg_);
        double limit = 1.5 * prevPeriod;
        if (period > limit)
            period = limit;
        limit = 0.67 * prevPeriod;
        if (period < limit)
            period = limit;
        if (period < 6)
            period = 6;
        else if (period > 50)
            period = 50;
        period = (0.2 * period) + (0.8 * prevPeriod);
        smoothPeriod = (0.33 * period) + (0.67 * smoothPeriod);
    }

    static double rad2Deg() { return 180.0 / (4.0 * std::atan(1.0)); }

    double smoothed = 0.0;      // weighted price of the last bar
    double i1 = 0.0;            // in-phase component of the last bar
    double q1 = 0.0;            // quadrature component of the last bar
    double period = 0.0;        // dominant cycle period
    double smoothPeriod = 0.0;  // its smoothed value

private:
    double priceWma(double price)
    {
        wmaSub_ += price;
        wmaSub_ -= trailingValue_;
        wmaSum_ += price * 4.0;
        trailingValue_ = in_[trailingIdx_++];
        const double smoothedValue = wmaSum_ * 0.1;
        wmaSum_ -= wmaSub_;
        return smoothedValue;
    }

    const double* in_;
    const double rad2Deg_ = rad2Deg();
    int trailingIdx_;
    int next_ = 0;
    double wmaSub_ = 0.0;
    double wmaSum_ = 0.0;
    double trailingValue_ = 0.0;
    int hilbertIdx_ = 0;
    HilbertFilter detrender_;
    HilbertFilter q1_;
    HilbertFilter ji_;
    HilbertFilter jq_;
    double i1OddPrev2_ = 0.0;
    double i1OddPrev3_ = 0.0;
    double i1EvenPrev2_ = 0.0;
    double i1EvenPrev3_ = 0.0;
    double prevI2_ = 0.0;
    double prevQ2_ = 0.0;
    double re_ = 0.0;
    double im_ = 0.0;
};

}  // namespace ta_momentum
