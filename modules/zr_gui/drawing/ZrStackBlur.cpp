/*
 * Blurs a one-channel image in place with a stack blur: a horizontal pass over rows, then a
 * vertical pass over columns. Each pass keeps running sums, so the work per pixel stays the same
 * at any radius.
 */
namespace juce
{
namespace
{
constexpr int minimumBlurRadius = 2;
constexpr int maximumBlurRadius = 254;

// One pass over `count` lines of `length` pixels each; pixels of a
// line lie `step` bytes apart, lines `lineStep` bytes apart.
void blurLines (uint8* first, int count, int lineStep, int length, int step, int r, uint8* ring)
{
    const auto div = 2 * r + 1;
    const auto mul = (uint64) stackblur_mul[(size_t) r];
    const auto shr = (uint64) stackblur_shr[(size_t) r];
    const auto last = length - 1;

    for (int line = 0; line < count; ++line)
    {
        auto* pixels = first + (size_t) line * (size_t) lineStep;
        // sum is the window's weighted total, with weights rising from 1 at the ends to r + 1 at
        // the centre. sumOut holds the centre and the pixels behind it; sumIn holds those ahead.
        uint64 sum = 0, sumIn = 0, sumOut = 0;

        const auto firstPixel = (uint64) pixels[0];

        // Beyond the line the end pixels repeat: the r + 1 slots behind the centre hold the first
        // pixel, and reads past the end keep the last.
        for (int i = 0; i <= r; ++i)
        {
            ring[i] = pixels[0];
            sum += firstPixel * (uint64) (i + 1);
            sumOut += firstPixel;
        }

        for (int i = 1; i <= r; ++i)
        {
            const auto p = pixels[(size_t) jmin (i, last) * (size_t) step];
            ring[i + r] = p;
            sum += (uint64) p * (uint64) (r + 1 - i);
            sumIn += p;
        }

        auto stackPointer = r;
        auto readIndex = jmin (r, last);

        for (int x = 0; x < length; ++x)
        {
            pixels[(size_t) x * (size_t) step] = (uint8) ((sum * mul) >> shr);

            // Sliding one pixel lowers by one the weight of every pixel at or behind the centre,
            // so their plain sum comes off.
            sum -= sumOut;

            auto oldest = stackPointer + div - r;

            if (oldest >= div)
                oldest -= div;

            sumOut -= ring[oldest];

            if (readIndex < last)
                ++readIndex;

            // Reads run r + 1 pixels ahead of writes, so the pass can
            // work in place.
            const auto incoming = pixels[(size_t) readIndex * (size_t) step];
            ring[oldest] = incoming;
            sumIn += incoming;
            sum += sumIn;

            if (++stackPointer >= div)
                stackPointer = 0;

            sumOut += ring[stackPointer];
            sumIn -= ring[stackPointer];
        }
    }
}
} // namespace

void applyStackBlur (Image& image, unsigned int radius)
{
    if (! image.isValid() || image.getFormat() != Image::SingleChannel)
        return;

    // The radius is clamped to 2–254, the largest being the size the ring is built for; a radius
    // of 1 blurs like 2.
    const auto r = (int) jlimit ((unsigned int) minimumBlurRadius, (unsigned int) maximumBlurRadius, radius);
    const Image::BitmapData data (image, Image::BitmapData::readWrite);

    // The ring holds the 2r + 1 pixels under the window.
    uint8 ring[2 * maximumBlurRadius + 1];

    // Rows first (height lines, pixels pixelStride apart), then columns (width lines, pixels
    // lineStride apart).
    blurLines (data.data, data.height, data.lineStride, data.width, data.pixelStride, r, ring);
    blurLines (data.data, data.width, data.pixelStride, data.height, data.lineStride, r, ring);
}
} // namespace juce
