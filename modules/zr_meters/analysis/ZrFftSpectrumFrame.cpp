namespace juce
{
namespace
{
// The per-bin work below is the analyser's hot path after the FFT. GCC
// vectorises open loops only from -O3, so the scalar form asks for it.
#if defined(__GNUC__) && ! defined(__clang__)
#define ZR_VECTORISE __attribute__ ((optimize ("O3")))
#else
#define ZR_VECTORISE
#endif

#if defined(__GNUC__)
#define ZR_ALWAYS_INLINE __attribute__ ((always_inline))
#else
#define ZR_ALWAYS_INLINE
#endif

ZR_VECTORISE ZR_ALWAYS_INLINE inline float log2Approx (float x) noexcept
{
    const auto bits = std::bit_cast<uint32_t> (x);
    const auto exponent = (float) ((int) ((bits >> 23) & 0xffu) - 127);
    const auto mantissa = std::bit_cast<float> ((bits & 0x7fffffu) | 0x3f800000u);

    // ln(m) = ln(sqrt 2) + 2 atanh(z), z = (m - sqrt 2) / (m + sqrt 2),
    // |z| < 0.172 over the whole mantissa range, with no branch.
    constexpr auto sqrt2 = MathConstants<float>::sqrt2;
    const auto z = (mantissa - sqrt2) / (mantissa + sqrt2);
    const auto z2 = z * z;
    const auto atanhTimes2 = 2.0f * z * (1.0f + z2 * (1.0f / 3.0f + z2 * (1.0f / 5.0f + z2 * (1.0f / 7.0f))));
    return exponent + 0.5f + atanhTimes2 * 1.4426950409f;
}

// No power at all counts as -300 dB, far below any floor the chart can have.
constexpr auto silentPower = 1.0e-30f;

// What turns the transform's bins into chart y, in one pass:
// y = log2 (max (|X|^2, silent)) * pixelsPerLog2 + y0, plus curve * pixelsPerDb
// where the tap has a curve, then anything below the floor (and a NaN)
// rests on the floor.
struct BinsToChartY
{
    float pixelsPerLog2, y0, pixelsPerDb, floorY;
    const float* curve;
    int curveBins;

    float operator() (float re, float im, int k) const noexcept
    {
        // Not above silence (a NaN included) counts as silence, as in the
        // vector form: log2Approx would read a NaN's bits as a loud level.
        const auto power = re * re + im * im;
        auto y = log2Approx (power > silentPower ? power : silentPower) * pixelsPerLog2 + y0;

        if (k < curveBins)
            y = y + curve[k] * pixelsPerDb;

        return y < floorY ? y : floorY;
    }
};

#if defined(__GNUC__)
// Several bins at a time in the compiler's portable vector types: four
// (SSE or NEON underneath) everywhere, eight where the processor has
// AVX2. Only plain IEEE operations are used (no fused multiply-add), so
// every width gives the same y, bit for bit, as the others.
using Floats4 = float __attribute__ ((vector_size (16)));
using Ints4 = int32_t __attribute__ ((vector_size (16)));
using Floats8 = float __attribute__ ((vector_size (32)));
using Ints8 = int32_t __attribute__ ((vector_size (32)));

template <typename Floats>
constexpr int widthOf = (int) (sizeof (Floats) / sizeof (float));

// Chart y of bins k .. k + width - 1 from their interleaved (re, im)
// pairs in work, written over work[k ...]. Vectors stay local, so an
// instance compiled for a wider instruction set crosses no call boundary.
template <typename Floats, typename Ints, bool withCurve>
ZR_ALWAYS_INLINE inline void chartYOfGroup (const BinsToChartY& f, float* work, int k) noexcept
{
    constexpr auto width = widthOf<Floats>;
    Floats first, second;
    std::memcpy (&first, work + 2 * k, sizeof (Floats));
    std::memcpy (&second, work + 2 * k + width, sizeof (Floats));
    first = first * first;
    second = second * second;

    Floats power;

    if constexpr (width == 4)
        power = __builtin_shufflevector (first, second, 0, 2, 4, 6)
                + __builtin_shufflevector (first, second, 1, 3, 5, 7);
    else
        power = __builtin_shufflevector (first, second, 0, 2, 4, 6, 8, 10, 12, 14)
                + __builtin_shufflevector (first, second, 1, 3, 5, 7, 9, 11, 13, 15);

    // Not above silence (a NaN included) counts as silence.
    const auto silent = Floats {} + silentPower;
    const auto louder = (Ints) (power > silent);
    power = (Floats) ((louder & (Ints) power) | (~louder & (Ints) silent));

    // log2, the same arithmetic as log2Approx.
    constexpr auto sqrt2 = MathConstants<float>::sqrt2;
    const auto bits = (Ints) power;
    const auto exponent = __builtin_convertvector(((bits >> 23) & 0xff) - 127, Floats);
    const auto mantissa = (Floats) ((bits & 0x7fffff) | 0x3f800000);
    const auto z = (mantissa - sqrt2) / (mantissa + sqrt2);
    const auto z2 = z * z;
    const auto atanhTimes2 = 2.0f * z * (1.0f + z2 * (1.0f / 3.0f + z2 * (1.0f / 5.0f + z2 * (1.0f / 7.0f))));
    const auto log2 = exponent + 0.5f + atanhTimes2 * 1.4426950409f;

    auto y = log2 * f.pixelsPerLog2 + f.y0;

    if constexpr (withCurve)
    {
        Floats curve;
        std::memcpy (&curve, f.curve + k, sizeof (Floats));
        y = y + curve * f.pixelsPerDb;
    }

    const auto floor = Floats {} + f.floorY;
    const auto below = (Ints) (y < floor);
    y = (Floats) ((below & (Ints) y) | (~below & (Ints) floor));
    std::memcpy (work + k, &y, sizeof (Floats));
}

// The bins are read from work and y is written over them: y[k] lands at
// or before the pair of bin k, which has been read by then.
template <typename Floats, typename Ints>
ZR_ALWAYS_INLINE inline void binsToChartYIn (float* work, int numBins, const BinsToChartY& f) noexcept
{
    constexpr auto width = widthOf<Floats>;
    const auto curveBins = f.curve != nullptr ? jlimit (0, numBins, f.curveBins) : 0;
    const auto groupedCurve = curveBins / width * width;
    const auto grouped = numBins / width * width;
    int k = 0;

    for (; k < groupedCurve; k += width)
        chartYOfGroup<Floats, Ints, true> (f, work, k);

    // The group that holds the curve's end, one bin at a time.
    const auto curveEnd = jmin (curveBins > groupedCurve ? groupedCurve + width : groupedCurve, grouped);

    for (; k < curveEnd; ++k)
        work[k] = f (work[2 * k], work[2 * k + 1], k);

    for (; k < grouped; k += width)
        chartYOfGroup<Floats, Ints, false> (f, work, k);

    for (; k < numBins; ++k)
        work[k] = f (work[2 * k], work[2 * k + 1], k);
}

template <typename Floats>
ZR_ALWAYS_INLINE inline void applyWindowIn (float* work, const float* samples, const float* window, int count) noexcept
{
    constexpr auto width = widthOf<Floats>;
    const auto grouped = count / width * width;
    int i = 0;

    for (; i < grouped; i += width)
    {
        Floats s, w;
        std::memcpy (&s, samples + i, sizeof (Floats));
        std::memcpy (&w, window + i, sizeof (Floats));
        s = s * w;
        std::memcpy (work + i, &s, sizeof (Floats));
    }

    for (; i < count; ++i)
        work[i] = samples[i] * window[i];
}

void binsToChartYPortable (float* work, int numBins, const BinsToChartY& f) noexcept
{
    binsToChartYIn<Floats4, Ints4> (work, numBins, f);
}

void applyWindowPortable (float* work, const float* samples, const float* window, int count) noexcept
{
    applyWindowIn<Floats4> (work, samples, window, count);
}

#if JUCE_INTEL
__attribute__ ((target ("avx2"))) void binsToChartYAvx2 (float* work, int numBins, const BinsToChartY& f) noexcept
{
    binsToChartYIn<Floats8, Ints8> (work, numBins, f);
}

__attribute__ ((target ("avx2"))) void applyWindowAvx2 (float* work, const float* samples, const float* window, int count) noexcept
{
    applyWindowIn<Floats8> (work, samples, window, count);
}
#endif

void binsToChartY (float* work, int numBins, const BinsToChartY& f, bool wide) noexcept
{
#if JUCE_INTEL
    if (wide && SystemStats::hasAVX2())
        return binsToChartYAvx2 (work, numBins, f);
#endif

    binsToChartYPortable (work, numBins, f);
}

void applyWindow (float* work, const float* samples, const float* window, int count, bool wide) noexcept
{
#if JUCE_INTEL
    if (wide && SystemStats::hasAVX2())
        return applyWindowAvx2 (work, samples, window, count);
#endif

    applyWindowPortable (work, samples, window, count);
}
#else
void binsToChartY (float* work, int numBins, const BinsToChartY& f, bool) noexcept
{
    for (int k = 0; k < numBins; ++k)
        work[k] = f (work[2 * k], work[2 * k + 1], k);
}

void applyWindow (float* work, const float* samples, const float* window, int count, bool) noexcept
{
    FloatVectorOperations::multiply (work, samples, window, count);
}
#endif

#undef ZR_VECTORISE
#undef ZR_ALWAYS_INLINE
} // namespace

float ZrFftSpectrumFrame::fastLog2 (float x) noexcept
{
    return log2Approx (x);
}

void ZrFftSpectrumFrame::computeChannel (const dsp::FFT& fft,
                                         const float* window, int windowSize,
                                         const float* samples,
                                         float* work,
                                         const float* curve, int curveLength,
                                         const ZrFftChartScale& scale,
                                         Vectors vectors) noexcept
{
    const auto wide = vectors == Vectors::widest;
    const auto n = fft.getSize();
    const auto numBins = n / 2;
    const auto windowed = jlimit (0, n, windowSize);

    applyWindow (work, samples, window, windowed, wide);
    FloatVectorOperations::copy (work + windowed, samples + windowed, n - windowed);

    if (numBins < 1)
        return;

    const auto range = scale.maxDecibels - scale.minDecibels;

    if (! (range > 0.0f) || ! std::isfinite (range))
    {
        FloatVectorOperations::fill (work, scale.floorY, numBins);
        return;
    }

    // Only bins below N/2 are shown, so the mirrored half is never built.
    fft.performRealOnlyForwardTransform (work, true);

    // level dB = 20 log10 (|X| * 2 / N) = 10 log10 (|X|^2) + 20 log10 (2 / N)
    // y = (level - minDb) * (-h / range) + top + h, folded into one multiply-add.
    const auto pixelsPerDb = -scale.height / range;
    const auto offsetDb = 20.0f * std::log10 (2.0f / (float) n);
    const auto pixelsPerLog2 = pixelsPerDb * 10.0f * std::log10 (2.0f);
    const auto y0 = scale.top + scale.height + (offsetDb - scale.minDecibels) * pixelsPerDb;

    const BinsToChartY toChartY { pixelsPerLog2, y0, pixelsPerDb, scale.floorY, curve, curveLength };
    binsToChartY (work, numBins, toChartY, wide);
}

void ZrFftSpectrumFrame::keepLoudest (float* dest, const float* other, int numBins) noexcept
{
    FloatVectorOperations::min (dest, dest, other, numBins);
}
} // namespace juce
