#pragma once

#include <TesselModules.h>

#include <vector>

// The crossings of a path with the rows of a rectangle and the coverage
// levels between them: the same table juce::EdgeTable makes of a path, step
// for step, so that walking it gives the same calls with the same levels.
// JUCE sorts every row with a general sort and grows its table by copying
// it; the lines of a spectrum or of an ordered outline come mostly from left
// to right, so here each row keeps its own storage and is sorted by
// insertion, which costs little on rows already nearly in order.
class Tessel_EdgeRows
{
public:
    // A path's lines, as juce::PathFlatteningIterator gives them (closing
    // lines included).
    struct Line
    {
        float x1, y1, x2, y2;
    };

    // The table of a path made of these lines, in the path's order.
    void build (juce::Rectangle<int> area, const Line* lines, size_t numLines, bool useNonZeroWinding);

    // As juce::EdgeTable::iterate.
    template <class Callback>
    void iterate (Callback& callback) const noexcept;

private:
    struct Item
    {
        int x, level;
    };

    void begin (juce::Rectangle<int> area);
    void addLine (float x1, float y1, float x2, float y2);
    static void sortRow (std::vector<Item>& row);
    void sanitiseLevels (bool useNonZeroWinding);

    static constexpr int scale = 256;
    juce::Rectangle<int> bounds;
    int leftLimit = 0, topLimit = 0, rightLimit = 0, heightLimit = 0;
    std::vector<std::vector<Item>> rows;
};

template <class Callback>
void Tessel_EdgeRows::iterate (Callback& callback) const noexcept
{
    for (int y = 0; y < bounds.getHeight(); ++y)
    {
        const auto& row = rows[(size_t) y];
        auto numPoints = (int) row.size();

        if (--numPoints <= 0)
            continue;

        const auto* item = row.data();
        auto x = item->x;
        auto levelAccumulator = 0;
        callback.setEdgeTableYPos (bounds.getY() + y);

        while (--numPoints >= 0)
        {
            const auto level = item->level;
            const auto endX = (++item)->x;
            const auto endOfRun = endX / scale;

            if (endOfRun == x / scale)
            {
                levelAccumulator += (endX - x) * level;
            }
            else
            {
                levelAccumulator += (0x100 - (x & 0xff)) * level;
                levelAccumulator /= scale;
                x /= scale;

                if (levelAccumulator > 0)
                {
                    if (levelAccumulator >= 255)
                        callback.handleEdgeTablePixelFull (x);
                    else
                        callback.handleEdgeTablePixel (x, levelAccumulator);
                }

                if (level > 0)
                {
                    const auto numPix = endOfRun - ++x;

                    if (numPix > 0)
                        callback.handleEdgeTableLine (x, numPix, level);
                }

                levelAccumulator = (endX & 0xff) * level;
            }

            x = endX;
        }

        levelAccumulator /= scale;

        if (levelAccumulator > 0)
        {
            x /= scale;

            if (levelAccumulator >= 255)
                callback.handleEdgeTablePixelFull (x);
            else
                callback.handleEdgeTablePixel (x, levelAccumulator);
        }
    }
}
