#pragma once

namespace juce
{
namespace stack_blur_tables
{
// 9 plus the whole binary logarithm of the weights' sum (r + 1)^2.
constexpr uint8 shiftForRadius (int r)
{
    const auto weights = (uint32) ((r + 1) * (r + 1));
    uint8 log2 = 0;

    while ((weights >> (log2 + 1)) != 0)
        ++log2;

    return (uint8) (9 + log2);
}

constexpr uint16 multiplierForRadius (int r)
{
    const auto weights = (uint32) ((r + 1) * (r + 1));
    return (uint16) (((1u << shiftForRadius (r)) + weights - 1) / weights);
}

template <typename Value, size_t size>
constexpr std::array<Value, size> make (Value (*maker) (int), size_t used)
{
    std::array<Value, size> table {};

    for (size_t r = 0; r < used; ++r)
        table[r] = maker ((int) r);

    return table;
}
} // namespace stack_blur_tables

// Multiplier and shift per radius of the stack blur: the triangle of
// weights over 2r + 1 pixels sums to (r + 1)^2, and (sum * mul) >> shr
// divides by it in integer arithmetic. The multiplier table ends with 0.
inline constexpr auto stackblur_mul = stack_blur_tables::make<uint16, 256> (stack_blur_tables::multiplierForRadius, 255);
inline constexpr auto stackblur_shr = stack_blur_tables::make<uint8, 255> (stack_blur_tables::shiftForRadius, 255);

static_assert (stackblur_mul[0] == 512 && stackblur_mul[1] == 512 && stackblur_mul[2] == 456
               && stackblur_mul[3] == 512 && stackblur_mul[4] == 328 && stackblur_mul[254] == 259
               && stackblur_mul[255] == 0);
static_assert (stackblur_shr[0] == 9 && stackblur_shr[1] == 11 && stackblur_shr[2] == 12
               && stackblur_shr[3] == 13 && stackblur_shr[4] == 13 && stackblur_shr[254] == 24);

// Blurs a single-channel image in place: each pixel becomes the
// triangle-weighted mean of the 2r + 1 pixels around it, first along the
// rows, then along the columns; edge pixels repeat past the border. The
// radius is held to 2..254, and the cost hardly depends on it. Images of
// another format, or empty ones, are left as they are.
void applyStackBlur (Image& image, unsigned int radius);
} // namespace juce
