#include "support/Clicks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

namespace Kivo::test {
namespace {

/// One biquad section, direct form I, in double precision.
class HighPass {
public:
    HighPass(double rate, double hertz, double q) {
        const double w = 2.0 * std::numbers::pi * hertz / rate;
        const double alpha = std::sin(w) / (2.0 * q), cosine = std::cos(w);
        const double a0 = 1.0 + alpha;
        b0 = (1.0 + cosine) / 2.0 / a0;
        b1 = -(1.0 + cosine) / a0;
        b2 = b0;
        a1 = -2.0 * cosine / a0;
        a2 = (1.0 - alpha) / a0;
    }

    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }

private:
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

/// The two sections of a fourth-order Butterworth response.
constexpr double butterworthQ[] = {0.5411961, 1.3065630};

struct Windows {
    std::vector<double> high, level; ///< mean squares per window
    size_t length;
};

Windows windowsOf(Samples signal, double rate, const ClickSettings& settings) {
    const auto high = highBand(signal, rate, settings.cornerHertz);
    Windows windows{.length =
                        std::max<size_t>(1, size_t(std::lround(settings.windowSeconds * rate)))};
    for (size_t start = 0; start + windows.length <= signal.size(); start += windows.length) {
        double highSum = 0.0, levelSum = 0.0;
        for (size_t i = start; i < start + windows.length; ++i) {
            highSum += double(high[i]) * high[i];
            levelSum += double(signal[i]) * signal[i];
        }
        windows.high.push_back(highSum / double(windows.length));
        windows.level.push_back(levelSum / double(windows.length));
    }
    return windows;
}

/// The loudest window within the neighbourhood, so that a quiet moment of a loud sound is not
/// judged on its own.
double localLevel(const Windows& windows, size_t index, size_t span) {
    const size_t from = index > span ? index - span : 0;
    const size_t to = std::min(windows.level.size(), index + span + 1);
    return *std::max_element(windows.level.begin() + std::ptrdiff_t(from),
                             windows.level.begin() + std::ptrdiff_t(to));
}

double floorFor(const Windows& windows, size_t index, size_t span, const ClickSettings& settings) {
    return std::max(localLevel(windows, index, span) *
                        std::pow(10.0, settings.levelFloorDecibels / 10.0),
                    settings.absoluteFloor * settings.absoluteFloor);
}

std::pair<size_t, size_t> windowRange(const Windows& windows, double rate, double from, double to) {
    const auto index = [&](double seconds) {
        return size_t(
            std::clamp(seconds * rate / double(windows.length), 0.0, double(windows.high.size())));
    };
    return {index(from), index(to)};
}

double decibels(double power, double reference) {
    return 10.0 * std::log10(power / reference);
}

} // namespace

Signal highBand(Samples signal, double rate, double cornerHertz) {
    HighPass first(rate, cornerHertz, butterworthQ[0]), second(rate, cornerHertz, butterworthQ[1]);
    Signal out(signal.size());
    for (size_t i = 0; i < signal.size(); ++i)
        out[i] = float(second(first(signal[i])));
    return out;
}

ClickReading worstClick(Samples signal, double rate, double from, double to,
                        const ClickSettings& settings) {
    const auto windows = windowsOf(signal, rate, settings);
    const auto count = [&](double seconds) {
        return std::max<size_t>(1, size_t(std::lround(seconds / settings.windowSeconds)));
    };
    const size_t span = count(settings.neighbourSeconds), guard = count(settings.guardSeconds);
    const auto [first, last] = windowRange(windows, rate, from, to);

    ClickReading worst;
    for (size_t k = first; k < last; ++k) {
        double reference = floorFor(windows, k, span, settings);
        for (size_t j = k > guard + span ? k - guard - span : 0; j + guard < k; ++j)
            reference = std::max(reference, windows.high[j]);
        for (size_t j = k + guard + 1; j <= k + guard + span && j < windows.high.size(); ++j)
            reference = std::max(reference, windows.high[j]);
        const double reading = decibels(windows.high[k], reference);
        if (reading > worst.decibels)
            worst = {reading, double(k * windows.length) / rate};
    }
    return worst;
}

ClickReading worstExcess(Samples signal, Samples reference, Samples otherReference, double rate,
                         double from, double to, const ClickSettings& settings) {
    const auto windows = windowsOf(signal, rate, settings);
    const auto one = windowsOf(reference, rate, settings);
    const auto other = windowsOf(otherReference, rate, settings);
    const size_t span = std::max<size_t>(
        1, size_t(std::lround(settings.neighbourSeconds / settings.windowSeconds)));
    const auto [first, last] = windowRange(windows, rate, from, to);

    ClickReading worst;
    for (size_t k = first; k < std::min({last, one.high.size(), other.high.size()}); ++k) {
        // The references' loudest windows nearby, so that the phase of their own edges matters not.
        double louder = 0.0;
        for (size_t j = k > span ? k - span : 0; j <= k + span && j < one.high.size(); ++j)
            louder = std::max({louder, one.high[j], other.high[j]});
        const double reading =
            decibels(windows.high[k], std::max(louder, floorFor(windows, k, span, settings)));
        if (reading > worst.decibels)
            worst = {reading, double(k * windows.length) / rate};
    }
    return worst;
}

namespace {

/// How far a held, repeating sound's gain falls within one window around a suspected fall, in dB
/// of its gain before: the sound after the fall is compared with the same moment of its last
/// period before it, so that the shape of its own waveform, which makes the peak of a millisecond
/// swing with the beat of a low chord, does not count. None when the sound before the fall does
/// not repeat closely enough to tell.
std::optional<double> periodicFall(Samples signal, double rate, size_t at,
                                   const FallSettings& settings) {
    const auto samples = [&](double seconds) {
        return std::max<size_t>(1, size_t(std::lround(seconds * rate)));
    };
    const size_t window = samples(settings.windowSeconds);
    const size_t gainWindow = samples(settings.gainSeconds);
    const size_t shortest = samples(settings.shortestPeriodSeconds);
    const size_t longest = samples(settings.memorySeconds);
    const size_t stretch = samples(settings.templateSeconds);
    // The gain is taken as 1 before the anchor: a fall that a window reads as steep begins
    // within the few windows before it.
    constexpr size_t anchorWindows = 3;
    if (at < anchorWindows * window + stretch + longest ||
        at + 3 * window + gainWindow > signal.size())
        return std::nullopt;
    const size_t anchor = at - anchorWindows * window;

    // The lag at which the stretch before the anchor best matches itself.
    const auto correlation = [&](size_t lag) {
        double cross = 0.0, own = 0.0, lagged = 0.0;
        for (size_t n = anchor - stretch; n < anchor; ++n) {
            cross += double(signal[n]) * signal[n - lag];
            own += double(signal[n]) * signal[n];
            lagged += double(signal[n - lag]) * signal[n - lag];
        }
        return own > 0.0 && lagged > 0.0 ? cross / std::sqrt(own * lagged) : 0.0;
    };
    size_t period = 0;
    double best = settings.periodicCorrelation;
    for (size_t lag = shortest; lag <= longest; ++lag)
        if (const double c = correlation(lag); c > best)
            best = c, period = lag;
    if (period == 0)
        return std::nullopt;

    // The same moment of the last period that ended before the anchor.
    const auto reference = [&](size_t n) {
        const size_t periods = n < anchor ? 1 : (n - anchor) / period + 1;
        return double(signal[n - periods * period]);
    };
    double meanSquare = 0.0;
    for (size_t n = anchor - stretch; n < anchor; ++n)
        meanSquare += double(signal[n]) * signal[n];
    meanSquare /= double(stretch);
    // Least-squares gain of the sound against its reference over [from, from + gainWindow); none
    // where the reference is too quiet to tell, or where the sound is no longer the one before
    // with another gain, as after a switch to another sound.
    const auto gainAt = [&](size_t from) -> std::optional<double> {
        double cross = 0.0, own = 0.0, power = 0.0;
        for (size_t n = from; n < from + gainWindow; ++n) {
            cross += double(signal[n]) * reference(n);
            own += reference(n) * reference(n);
            power += double(signal[n]) * signal[n];
        }
        if (own < settings.reliableShare * meanSquare * double(gainWindow))
            return std::nullopt;
        const double unexplained = std::max(0.0, power - cross * cross / own);
        if (unexplained > settings.unexplainedShare * std::max(power, 1e-30))
            return std::nullopt;
        return cross / own;
    };

    const auto before = gainAt(anchor - gainWindow);
    if (!before || *before <= 0.0)
        return std::nullopt;
    const size_t hop = std::max<size_t>(1, gainWindow / 4);
    // Every moment around the fall must read, or the gain does not tell it: a sound that turned
    // into another is left to the peaks.
    double steepest = 0.0;
    for (size_t t = anchor; t <= at + 2 * window; t += hop) {
        const auto earlier = gainAt(t - gainWindow), later = gainAt(t + window);
        if (!earlier || !later)
            return std::nullopt;
        steepest = std::max(steepest, *earlier - *later);
    }
    return 20.0 * std::log10(std::max(steepest, 1e-9) / *before);
}

} // namespace

ClickReading steepestFall(Samples signal, double rate, double from, double to,
                          const FallSettings& settings) {
    const auto length = std::max<size_t>(1, size_t(std::lround(settings.windowSeconds * rate)));
    std::vector<double> peaks;
    for (size_t start = 0; start + length <= signal.size(); start += length)
        peaks.push_back(peak(signal.subspan(start, length)));
    const auto span =
        std::max<size_t>(1, size_t(std::lround(settings.memorySeconds / settings.windowSeconds)));
    const double floor = std::pow(10.0, settings.floorDecibels / 20.0);
    const auto first = size_t(std::max(0.0, from * rate)) / length;
    const auto last = std::min(peaks.size(), size_t(std::max(0.0, to * rate)) / length);

    std::vector<ClickReading> falls;
    for (size_t k = std::max(first, span); k + span < last; ++k) {
        const double before = *std::max_element(peaks.begin() + std::ptrdiff_t(k - span + 1),
                                                peaks.begin() + std::ptrdiff_t(k + 1));
        const double after = *std::max_element(peaks.begin() + std::ptrdiff_t(k + 1),
                                               peaks.begin() + std::ptrdiff_t(k + span + 1));
        if (before < floor || peaks[k] <= after)
            continue;
        falls.push_back(
            {20.0 * std::log10((peaks[k] - after) / before), double(k * length) / rate});
    }

    // The peaks bound the fall from above: a held chord's fade can read as steep where its
    // waveform happens to turn down from a crest. Each fall, steepest first, is measured again on
    // the sound's gain, which a fade lowers gradually and a cut at once; the gain only ever lowers
    // a reading, so the search ends once the peaks allow no worse one.
    std::ranges::sort(falls, std::greater{}, &ClickReading::decibels);
    ClickReading worst;
    for (const auto& fall : falls) {
        if (fall.decibels <= worst.decibels)
            break;
        const auto gain =
            periodicFall(signal, rate, size_t(std::lround(fall.seconds * rate)), settings);
        const double reading = gain ? std::min(fall.decibels, *gain) : fall.decibels;
        if (reading > worst.decibels)
            worst = {reading, fall.seconds};
    }
    return worst;
}

} // namespace Kivo::test
