#pragma once

// The unit's fitted curves are quintics evaluated as calibrated: the powers
// of x formed in single precision, the weighted sum in double.
namespace FittedPolynomial
{
inline double quintic (float x, const double (&c)[6]) noexcept
{
    const float x2 = x * x;
    const float x3 = x2 * x;
    const float x4 = x2 * x2;
    const float x5 = x4 * x;
    return c[0] + c[1] * x + c[2] * x2 + c[3] * x3 + c[4] * x4 + c[5] * x5;
}
} // namespace FittedPolynomial
