/*
 * Runs real and complex Fourier transforms through FFTW. The first transform of a kind and size
 * has its plans made under a lock in one shared planner; later ones get a pointer to the same
 * plans. Running a transform takes no lock: it picks the plan that suits the alignment of the
 * caller's buffers. Results are not scaled, so forward then inverse multiplies by the size.
 */
#include "dsp/core/FFT.h"
#include "dsp/core/FFTPlanning.h"

#include <fftw3.h>

#include <bit>
#include <cassert>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Kivo {
namespace {

enum class Signal { real, complex };

// FFTW takes no const pointers, but an out-of-place plan that preserves its input only reads it.
float* raw(std::span<const float> samples) {
    return const_cast<float*>(samples.data());
}
fftwf_complex* raw(std::span<const Complex> bins) {
    return reinterpret_cast<fftwf_complex*>(const_cast<Complex*>(bins.data()));
}

/// One direction of one transform: a vectorised plan, and one for buffers that it cannot take.
class Direction {
public:
    /// Estimated rather than measured plans are made at once and give the same result every run.
    template <typename MakePlan>
    explicit Direction(MakePlan make)
        : aligned(make(FFTW_ESTIMATE), fftwf_destroy_plan),
          unaligned(make(FFTW_ESTIMATE | FFTW_UNALIGNED), fftwf_destroy_plan) {}

    // FFTW runs a plan on other buffers only if they are aligned like those it was made for, so
    // one misaligned buffer is enough to call for the unaligned plan.
    fftwf_plan planFor(void* input, void* output) const {
        const auto isAligned = [](void* data) {
            return fftwf_alignment_of(static_cast<float*>(data)) == 0;
        };
        return (isAligned(input) && isAligned(output) ? aligned : unaligned).get();
    }

private:
    using Plan = std::unique_ptr<fftwf_plan_s, void (*)(fftwf_plan)>;
    Plan aligned, unaligned;
};

} // namespace

struct FFTPlans {
    Direction forward, inverse;
};

namespace {

// The scratch buffers die on return, as the plans are run only on buffers named at the call. Being
// two separate buffers, they make the plans out-of-place, so input and output must differ in every
// call too.
FFTPlans makePlans(Signal signal, int size) {
    std::vector<Complex> timeBuffer(size_t(size) + 1), binBuffer(size_t(size) + 1);
    auto* time = raw(timeBuffer);
    auto* bins = raw(binBuffer);

    if (signal == Signal::real)
        return {Direction([&](unsigned flags) {
                    // `*time` is a pair of floats that decays to a float pointer, so the complex
                    // buffer serves for real samples.
                    return fftwf_plan_dft_r2c_1d(size, *time, bins, flags);
                }),
                Direction([&](unsigned flags) {
                    return fftwf_plan_dft_c2r_1d(size, bins, *time, flags);
                })};
    return {Direction([&](unsigned flags) {
                return fftwf_plan_dft_1d(size, time, bins, FFTW_FORWARD, flags);
            }),
            Direction([&](unsigned flags) {
                return fftwf_plan_dft_1d(size, bins, time, FFTW_BACKWARD, flags);
            })};
}

/// The only door to FFTW's planner, which is not thread-safe.
class Planner {
public:
    ~Planner() {
        // Plans must go before fftwf_cleanup, which leaves existing ones undefined; the member's
        // own destructor would run too late.
        made.clear();
        fftwf_cleanup(); // the planner's own tables would outlive an unloaded plug-in
    }

    // The mutex is not recursive, so `plan` must not construct a RealFFT or ComplexFFT, nor come
    // through here again.
    void planElsewhere(const std::function<void()>& plan) {
        const std::scoped_lock lock(mutex);
        plan();
    }

    const FFTPlans* get(Signal signal, int size) {
        assert(size > 0 && std::has_single_bit(unsigned(size)));
        const std::scoped_lock lock(mutex);
        auto found = made.find({signal, size});
        if (found == made.end())
            found = made.emplace(std::pair(signal, size), makePlans(signal, size)).first;
        // The pointer holds until the planner is destroyed: map entries do not move, and none is
        // erased earlier.
        return &found->second;
    }

private:
    std::mutex mutex;
    std::map<std::pair<Signal, int>, FFTPlans> made;
};

Planner& planner() {
    static Planner instance;
    return instance;
}

void transform(const Direction& direction, std::span<const Complex> input,
               std::span<Complex> output) {
    fftwf_execute_dft(direction.planFor(raw(input), raw(output)), raw(input), raw(output));
}

} // namespace

void planOutsideTransforms(const std::function<void()>& plan) {
    planner().planElsewhere(plan);
}

RealFFT::RealFFT(int size) : size(size), plans(planner().get(Signal::real, size)) {}

// FFTW writes size / 2 + 1 bins, 513 for 1024 samples; the rest would only mirror them.
void RealFFT::forward(std::span<const float> samples, std::span<Complex> bins) const {
    assert(std::ssize(samples) >= size && std::ssize(bins) >= getNumBins());
    fftwf_execute_dft_r2c(plans->forward.planFor(raw(samples), raw(bins)), raw(samples), raw(bins));
}

// FFTW overwrites the input of this transform, so the contents of `bins` are lost. Eight samples
// of 1 give 8 in the first bin and come back as 8s.
void RealFFT::inverse(std::span<Complex> bins, std::span<float> samples) const {
    assert(std::ssize(samples) >= size && std::ssize(bins) >= getNumBins());
    fftwf_execute_dft_c2r(plans->inverse.planFor(raw(bins), raw(samples)), raw(bins), raw(samples));
}

ComplexFFT::ComplexFFT(int size) : size(size), plans(planner().get(Signal::complex, size)) {}

void ComplexFFT::forward(std::span<const Complex> samples, std::span<Complex> bins) const {
    assert(std::ssize(samples) >= size && std::ssize(bins) >= size);
    transform(plans->forward, samples, bins);
}

// Unlike the real inverse, this leaves `bins` intact.
void ComplexFFT::inverse(std::span<const Complex> bins, std::span<Complex> samples) const {
    assert(std::ssize(samples) >= size && std::ssize(bins) >= size);
    transform(plans->inverse, bins, samples);
}

} // namespace Kivo
