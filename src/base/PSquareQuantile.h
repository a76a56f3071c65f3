/// Estimates one quantile of a long sequence in constant memory. Never allocates; one thread at a
/// time.
#pragma once

#include <array>
#include <cstddef>

namespace Kivo {

/// The P² algorithm of Jain and Chlamtac (1985): five markers follow the minimum, the quantile, the
/// maximum and the two points halfway between them.
class PSquareQuantile {
public:
    /// `quantile` lies in 0..1; 0.5 is the median.
    explicit PSquareQuantile(double quantile);

    void add(double value);

    /// The estimate so far; 0 before the first value.
    double getQuantile() const;

private:
    struct Marker {
        double fraction; ///< of the values that should lie below it
        double height = 0;
        double position = 0; ///< its rank among the values, a whole number from 1
        double desiredPosition = 0;
    };

    static constexpr size_t markerCount = 5;
    static constexpr size_t middle = markerCount / 2;

    void start();
    void adjust(size_t index);
    double pickFromFirstValues() const;

    std::array<Marker, markerCount> markers;
    std::array<double, markerCount> firstValues{}; ///< kept in ascending order
    size_t count = 0;
};

} // namespace Kivo
