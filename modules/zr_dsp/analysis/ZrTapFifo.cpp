namespace juce
{
    void ZrTapFifo::allocate (const std::vector<int>& channelsPerTap, int newCapacity)
    {
        capacity = jmax (2, newCapacity);
        fifo.setTotalSize (capacity);
        fifo.reset();

        rings.resize (channelsPerTap.size());

        for (size_t t = 0; t < rings.size(); ++t)
        {
            rings[t].setSize (jmax (0, channelsPerTap[t]), capacity, false, false, true);
            rings[t].clear();
        }
    }

    void ZrTapFifo::reset() noexcept
    {
        fifo.reset();

        for (auto& ring : rings)
            ring.clear();
    }

    int ZrTapFifo::getNumChannels (int tap) const noexcept
    {
        return tap >= 0 && tap < getNumTaps() ? rings[(size_t) tap].getNumChannels() : 0;
    }

    ZrTapFifo::Region ZrTapFifo::toRegion (int start1, int size1, int start2, int size2) noexcept
    {
        Region region;
        region.start1 = start1;
        region.size1 = jmax (0, size1);
        region.start2 = start2;
        region.size2 = jmax (0, size2);
        return region;
    }

    ZrTapFifo::Region ZrTapFifo::prepareToWrite (int numSamples) const noexcept
    {
        int start1, size1, start2, size2;
        fifo.prepareToWrite (jmax (0, numSamples), start1, size1, start2, size2);
        return toRegion (start1, size1, start2, size2);
    }

    ZrTapFifo::Region ZrTapFifo::prepareToRead (int numSamples) const noexcept
    {
        int start1, size1, start2, size2;
        fifo.prepareToRead (jmax (0, numSamples), start1, size1, start2, size2);
        return toRegion (start1, size1, start2, size2);
    }

    void ZrTapFifo::writeTap (const Region& region, int tap, const AudioBuffer<float>& source, int sourceStart) noexcept
    {
        if (tap < 0 || tap >= getNumTaps() || region.getTotal() == 0)
            return;

        auto& ring = rings[(size_t) tap];
        const auto available = source.getNumSamples() - sourceStart;

        if (sourceStart < 0 || available <= 0)
            return;

        // Never read past the source, whatever the region says.
        const auto size1 = jmin (region.size1, available);
        const auto size2 = jmin (region.size2, available - size1);
        const auto numChannels = jmin (ring.getNumChannels(), source.getNumChannels());

        for (int c = 0; c < numChannels; ++c)
        {
            if (size1 > 0)
                ring.copyFrom (c, region.start1, source, c, sourceStart, size1);

            if (size2 > 0)
                ring.copyFrom (c, region.start2, source, c, sourceStart + size1, size2);
        }
    }

    const float* ZrTapFifo::getReadPointer (int tap, int channel) const noexcept
    {
        return rings[(size_t) tap].getReadPointer (channel);
    }
}
