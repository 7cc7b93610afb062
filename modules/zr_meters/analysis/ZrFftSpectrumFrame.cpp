namespace juce
{
    namespace
    {
        // The per-bin loops below are the analyser's hot path after the FFT. GCC
        // vectorises open loops only from -O3, so these few ask for it.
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

        // |X[k]|^2 from the transform's interleaved bins.
        ZR_VECTORISE void powerOfBins (const float* __restrict bins, float* __restrict power, int numBins) noexcept
        {
            for (int k = 0; k < numBins; ++k)
                power[k] = bins[2 * k] * bins[2 * k] + bins[2 * k + 1] * bins[2 * k + 1];
        }

        // y = log2 (power) * scale + offset. No power at all counts as -300 dB,
        // far below any floor the chart can have.
        constexpr auto silentPower = 1.0e-30f;

       #if defined(__GNUC__)
        // Four bins at a time in the compiler's portable vector types (SSE or
        // NEON underneath); the same arithmetic as log2Approx.
        using Floats4 = float __attribute__ ((vector_size (16)));
        using Ints4 = int32_t __attribute__ ((vector_size (16)));

        inline Floats4 log2Approx4 (Floats4 x) noexcept
        {
            constexpr auto sqrt2 = MathConstants<float>::sqrt2;
            const auto bits = (Ints4) x;
            const auto exponent = __builtin_convertvector (((bits >> 23) & 0xff) - 127, Floats4);
            const auto mantissa = (Floats4) ((bits & 0x7fffff) | 0x3f800000);
            const auto z = (mantissa - sqrt2) / (mantissa + sqrt2);
            const auto z2 = z * z;
            const auto atanhTimes2 = 2.0f * z * (1.0f + z2 * (1.0f / 3.0f + z2 * (1.0f / 5.0f + z2 * (1.0f / 7.0f))));
            return exponent + 0.5f + atanhTimes2 * 1.4426950409f;
        }

        void chartYOfBins (const float* power, float* y, int numBins, float scale, float offset) noexcept
        {
            const Floats4 silent = { silentPower, silentPower, silentPower, silentPower };
            const auto grouped = numBins / 4 * 4;

            for (int k = 0; k < grouped; k += 4)
            {
                Floats4 p;
                std::memcpy (&p, power + k, sizeof (p));
                const auto louder = (Ints4) (p > silent);
                p = (Floats4) ((louder & (Ints4) p) | (~louder & (Ints4) silent));
                const auto result = log2Approx4 (p) * scale + offset;
                std::memcpy (y + k, &result, sizeof (result));
            }

            for (int k = grouped; k < numBins; ++k)
                y[k] = log2Approx (std::max (power[k], silentPower)) * scale + offset;
        }
       #else
        void chartYOfBins (const float* power, float* y, int numBins, float scale, float offset) noexcept
        {
            for (int k = 0; k < numBins; ++k)
                y[k] = log2Approx (std::max (power[k], silentPower)) * scale + offset;
        }
       #endif

        // Anything below the floor, and a NaN, rests on the floor.
        ZR_VECTORISE void clampToFloor (float* y, int numBins, float floorY) noexcept
        {
            for (int k = 0; k < numBins; ++k)
                y[k] = y[k] < floorY ? y[k] : floorY;
        }

        #undef ZR_VECTORISE
        #undef ZR_ALWAYS_INLINE
    }

    float ZrFftSpectrumFrame::fastLog2 (float x) noexcept
    {
        return log2Approx (x);
    }

    void ZrFftSpectrumFrame::computeChannel (const dsp::FFT& fft,
                                             const float* window, int windowSize,
                                             const float* samples,
                                             float* work,
                                             const float* curve, int curveLength,
                                             const ZrFftChartScale& scale) noexcept
    {
        const auto n = fft.getSize();
        const auto numBins = n / 2;
        const auto windowed = jlimit (0, n, windowSize);

        FloatVectorOperations::multiply (work, samples, window, windowed);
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
        const auto floorY = scale.floorY;

        // The powers go behind the bins (n + 2 floats), inside the 2n of work.
        auto* power = work + n + 2;
        powerOfBins (work, power, numBins);
        chartYOfBins (power, work, numBins, pixelsPerLog2, y0);

        const auto curveBins = jlimit (0, numBins, curveLength);

        if (curve != nullptr && curveBins > 0)
            FloatVectorOperations::addWithMultiply (work, curve, pixelsPerDb, curveBins);

        clampToFloor (work, numBins, floorY);
    }

    void ZrFftSpectrumFrame::keepLoudest (float* dest, const float* other, int numBins) noexcept
    {
        FloatVectorOperations::min (dest, dest, other, numBins);
    }
}
