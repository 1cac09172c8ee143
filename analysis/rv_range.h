#pragma once
// Two values of one type, the lower end first: visible bar ranges (unsigned
// bar indices) and value ranges (doubles).

template <class T>
struct RvRange {
    T first{};
    T second{};

    RvRange() = default;
    RvRange(const T& lower, const T& upper) : first(lower), second(upper) {}

    // A range whose upper end lies below its lower end holds nothing.
    bool isEmpty() const { return second < first; }

    bool operator==(const RvRange& other) const { return first == other.first && second == other.second; }
    bool operator!=(const RvRange& other) const { return !(*this == other); }
};
