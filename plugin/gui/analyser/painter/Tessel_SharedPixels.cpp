/*
 * Owns one block of pixel memory through a shared pointer, and hands out juce::Images (ARGB or
 * opaque RGB) that all point into it. Each view makes its own software renderer over that memory.
 * Resizing or releasing swaps the shared pointer, so views made earlier keep their old memory
 * alive.
 */
#include "Tessel_SharedPixels.h"

struct Tessel_SharedPixels::Memory
{
    // Four bytes per pixel, with at least one pixel in each direction, so even a 0×0 size gets
    // memory. For example, 100×50 gives a line stride of 400 bytes and 20000 bytes in all.
    Memory (int w, int h)
        : lineStride ((pixelStride * juce::jmax (1, w) + 3) & ~3),
          bytes ((size_t) lineStride * (size_t) juce::jmax (1, h))
    {
    }

    static constexpr int pixelStride = 4;
    const int lineStride;
    juce::HeapBlock<juce::uint8> bytes;
};

namespace
{
class PixelView : public juce::ImagePixelData
{
public:
    PixelView (std::shared_ptr<Tessel_SharedPixels::Memory> m, juce::Image::PixelFormat format, int w, int h)
        : ImagePixelData (format, w, h),
          memory (std::move (m))
    {
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        // Each context draws through a new software renderer on this view alone, so threads using
        // different views never share renderer state.
        sendDataChangeMessage();
        return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (this));
    }

    void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode mode) override
    {
        const auto offset = (size_t) x * (size_t) memory->pixelStride + (size_t) y * (size_t) memory->lineStride;
        bitmap.data = memory->bytes + offset;
        // The bitmap covers everything from (x, y) to the end of the memory, not just one
        // rectangle.
        bitmap.size = (size_t) height * (size_t) memory->lineStride - offset;
        bitmap.pixelFormat = pixelFormat;
        bitmap.lineStride = memory->lineStride;
        bitmap.pixelStride = memory->pixelStride;

        if (mode != juce::Image::BitmapData::readOnly)
            sendDataChangeMessage();
    }

    // A copy is an ordinary image: it shares nothing with the views.
    Ptr clone() override
    {
        juce::Image copy (pixelFormat, width, height, false);
        const juce::Image::BitmapData to (copy, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < height; ++y)
        {
            const auto* from = memory->bytes + (size_t) y * (size_t) memory->lineStride;

            for (int x = 0; x < width; ++x)
                to.setPixelColour (x, y, juce::Colour (reinterpret_cast<const juce::PixelARGB*> (from)[x].getUnpremultiplied()));
        }

        return copy.getPixelData();
    }

    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

private:
    const std::shared_ptr<Tessel_SharedPixels::Memory> memory;
};
} // namespace

void Tessel_SharedPixels::setSize (int w, int h)
{
    if (pixels != nullptr && w == width && h == height)
        return;

    width = w;
    height = h;
    // New memory is left uninitialised; views made before this point still hold the previous
    // block.
    pixels = std::make_shared<Memory> (w, h);
}

void Tessel_SharedPixels::release()
{
    pixels.reset();
    width = height = 0;
}

juce::Image Tessel_SharedPixels::makeView() const
{
    if (pixels == nullptr)
        return {};

    return juce::Image (new PixelView (pixels, juce::Image::ARGB, width, height));
}

juce::Image Tessel_SharedPixels::makeOpaqueView() const
{
    if (pixels == nullptr)
        return {};

    return juce::Image (new PixelView (pixels, juce::Image::RGB, width, height));
}
