namespace juce
{
    float ZrFftSpectrumFrame::fastLog2 (float x) noexcept
    {
        const auto bits = std::bit_cast<uint32_t> (x);
        auto exponent = (float) ((int) ((bits >> 23) & 0xffu) - 127);
        auto mantissa = std::bit_cast<float> ((bits & 0x7fffffu) | 0x3f800000u);

        // Centre the mantissa on 1 so the series below converges fast.
        if (mantissa > MathConstants<float>::sqrt2)
        {
            mantissa *= 0.5f;
            exponent += 1.0f;
        }

        // ln(m) = 2 atanh(z), z = (m - 1) / (m + 1), |z| < 0.172.
        const auto z = (mantissa - 1.0f) / (mantissa + 1.0f);
        const auto z2 = z * z;
        const auto ln = 2.0f * z * (1.0f + z2 * (1.0f / 3.0f + z2 * (1.0f / 5.0f + z2 * (1.0f / 7.0f))));
        return exponent + ln * 1.4426950409f;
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

        for (int k = 0; k < numBins; ++k)
        {
            const auto re = work[2 * k];
            const auto im = work[2 * k + 1];
            const auto power = re * re + im * im;
            work[k] = power > 0.0f ? fastLog2 (power) * pixelsPerLog2 + y0 : std::numeric_limits<float>::infinity();
        }

        const auto curveBins = jlimit (0, numBins, curveLength);

        if (curve != nullptr && curveBins > 0)
            for (int k = 0; k < curveBins; ++k)
                work[k] += curve[k] * pixelsPerDb;

        // Silence, and anything quieter than the floor, rests on the floor. The
        // comparison is written so that a NaN lands there too.
        for (int k = 0; k < numBins; ++k)
            work[k] = work[k] < floorY ? work[k] : floorY;
    }

    void ZrFftSpectrumFrame::keepLoudest (float* dest, const float* other, int numBins) noexcept
    {
        FloatVectorOperations::min (dest, dest, other, numBins);
    }
}
