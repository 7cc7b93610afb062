/*
 * Turns control positions and selector frequencies into component values for the passive circuit
 * model. Knob positions go through the linear track scale and, for the low pots, a taper that is
 * linear to 79 and a fitted quintic above. Each pot returns its two sections, and each frequency
 * selector returns its capacitors or resonator from exponential or polynomial fits.
 */
#include "CircuitValues.h"

#include "FittedPolynomial.h"

#include <dsp/PassiveEqModel.h>

#include <algorithm>
#include <cmath>

namespace CircuitValues
{
namespace
{
struct LoHzRow
{
    float a, b, e, a2, b2, e2;
};

// The two calibration rows of the LO Hz selector, below/at 30 Hz and above.
constexpr LoHzRow loHzRows[2] {
    { 72.4945984f, 38.0691986f, 8.70084f, 89.4578018f, 42.0074005f, 13.9736004f },
    { 108.518997f, 64.3283997f, 5.1514802f, 112.781998f, 56.2154007f, 10.3120003f },
};
} // namespace

float knobToTrack (float knob) noexcept { return 10.0f * knob; }

float potTaper (float x) noexcept
{
    if (x <= 79.0f)
        return x;

    static constexpr double c[6] { -106818.0, 5993.2, -134.337, 1.50421, -0.00841666, 1.8858e-5 };
    return (float) FittedPolynomial::quintic (x, c);
}

float loBoostPot (float x) noexcept { return 78.0f * potTaper (x) + 1.0f; }
float loCutPot (float x) noexcept { return 780.0f * potTaper (x) + 1.0f; }

Pair loHzCaps (float hz) noexcept
{
    // Frequencies up to and including 30 Hz use the first row; anything above uses the second.
    const auto& r = loHzRows[hz <= 30.0f ? 0 : 1];
    // Each capacitor is a power of ten falling with hz, plus an offset, with the first scaled by
    // 1e-9 and the second by 1e-8.
    return { (std::pow (10.0f, (r.a - hz) / r.b) + r.e) / 1.0e9f,
             (std::pow (10.0f, (r.a2 - hz) / r.b2) + r.e2) / 1.0e8f };
}

Pair hiBoostPot (float x) noexcept
{
    const float shunt = 198.9f * x + 1.0f;
    // The two sections always add up to the pot's whole track.
    return { PassiveEqLeaf::hiBoostTrackOhms - shunt, shunt };
}

float hiBoostCurveRes (float x) noexcept { return 130.26f * x + 1.0f; }

Pair hiBoostResonator (float hz) noexcept
{
    const double f = hz;
    const double cap = (std::pow (10.0, (12171.630662138487 - f) / 8000.0) + 0.9894936023826073) / 1.0e9;

    // The square is rounded to float before the higher powers are built from it in double, so
    // every term depends on that rounding.
    const double f2 = (float) (hz * hz);
    const double f3 = f2 * f;
    const double f4 = f2 * f2;
    const double f5 = f4 * f;
    // Up to 16 kHz a fifth-degree fit is used, and above that a cubic; the second value returned
    // is the fit divided by 100.
    const double q = hz <= 16000.0f
                         ? 46.625 - 0.0148656 * f + 2.22931e-6 * f2 - 1.5720999999999945e-10 * f3
                               + 5.1726999999999762e-15 * f4 - 6.4109999999999617e-20 * f5
                         : 0.00162904 * f - 9.8659999999999879e-8 * f2 + 1.5899999999999971e-12 * f3;

    return { (float) cap, (float) (q / 100.0) };
}

Pair hiCutPot (float x) noexcept
{
    // At x = 0 the series section is 27 · 78 + 1 = 2107 ohm, and at x = 100 it drops to 1 ohm; the
    // shunt takes the rest of the track.
    const float series = ((x / 100.0f) * -27.0f + 27.0f) * 78.0f + 1.0f;
    return { series, PassiveEqLeaf::hiCutTrackOhms - series };
}

float hiCutCap (float hz) noexcept
{
    // Below 5 kHz the capacitor stays where 5 kHz puts it.
    const double g = hz >= 5000.0f ? (50078.4 - std::min ((double) hz, 20000.0)) / 11519.4
                                   : 3.913259371147803;
    // Frequencies above 20 kHz are clamped to the 20 kHz value.
    return (float) ((std::pow (10.0, g) + 2175.58) / 1.0e11);
}
} // namespace CircuitValues
