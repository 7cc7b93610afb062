/*
 * Builds, for a set of lines within an area, each row's crossings, then turns their windings into
 * the coverage levels iterate walks. build clears only the rows the area needs and keeps their
 * storage. It adds each line near the area as sub-pixel steps, each filed under the row it falls
 * in, then sorts each row by x and merges equal xs into one level. Positions are in 256ths of a
 * pixel, with y counted from the area's top.
 */
#include "Tessel_EdgeRows.h"

#include <algorithm>

void Tessel_EdgeRows::begin (juce::Rectangle<int> area)
{
    bounds = area;

    // Rows only grow, so storage from earlier builds is reused.
    if (rows.size() < (size_t) bounds.getHeight())
        rows.resize ((size_t) bounds.getHeight());

    for (int i = 0; i < bounds.getHeight(); ++i)
        rows[(size_t) i].clear();

    // Sub-pixel units: an area starting at column 10 gives leftLimit 2560.
    leftLimit = scale * bounds.getX();
    topLimit = scale * bounds.getY();
    rightLimit = scale * bounds.getRight();
    heightLimit = scale * bounds.getHeight();
}

void Tessel_EdgeRows::build (juce::Rectangle<int> area, const Line* lines, size_t numLines, bool useNonZeroWinding)
{
    begin (area);

    // Lines wholly above or below the rows add nothing.
    const auto top = (float) area.getY() - 1.0f;
    const auto bottom = (float) area.getBottom() + 1.0f;

    for (size_t i = 0; i < numLines; ++i)
    {
        const auto& line = lines[i];

        if ((line.y1 < top && line.y2 < top) || (line.y1 > bottom && line.y2 > bottom))
            continue;

        addLine (line.x1, line.y1, line.x2, line.y2);
    }

    sanitiseLevels (useNonZeroWinding);
}

void Tessel_EdgeRows::addLine (float x1, float fy1, float x2, float fy2)
{
    // The arithmetic and its types are juce::EdgeTable's, so that every
    // crossing rounds to the same sub-pixel.
    auto y1 = juce::roundToInt (fy1 * 256.0f);
    auto y2 = juce::roundToInt (fy2 * 256.0f);

    // A horizontal line crosses no row and adds no winding.
    if (y1 == y2)
        return;

    y1 -= topLimit;
    y2 -= topLimit;

    const auto startY = y1;
    // A line going down adds -1 windings and one going up adds +1.
    int direction = -1;

    if (y1 > y2)
    {
        std::swap (y1, y2);
        direction = 1;
    }

    if (y1 < 0)
        y1 = 0;

    if (y2 > heightLimit)
        y2 = heightLimit;

    if (y1 >= y2)
        return;

    const double startX = 256.0f * x1;
    const double multiplier = (x2 - x1) / (fy2 - fy1);
    // The steeper the line in x, the shorter the step: slope 0 steps 256, slope 3 steps 64, which
    // samples x often enough.
    const auto stepSize = juce::jlimit (1, 256, 256 / (1 + (int) std::abs (multiplier)));

    do
    {
        // A step never crosses into the next pixel row, since 256 - (y1 & 255) is what is left of
        // the current one.
        const auto step = juce::jmin (stepSize, y2 - y1, 256 - (y1 & 255));
        auto x = juce::roundToInt (startX + multiplier * ((y1 + (step >> 1)) - startY));

        // Crossings outside the area go to its first or last column.
        if (x < leftLimit)
            x = leftLimit;
        else if (x >= rightLimit)
            x = rightLimit - 1;

        // The level is the step's signed height, so a row's levels sum to its windings in 256ths.
        rows[(size_t) (y1 / scale)].push_back ({ x, direction * step });
        y1 += step;
    } while (y1 < y2);
}

void Tessel_EdgeRows::sortRow (std::vector<Item>& row)
{
    // Any order of equal xs gives the same levels: they are summed below.
    const auto byX = [] (const Item& a, const Item& b) { return a.x < b.x; };
    // A budget of moves before falling back: 100 items allow 864.
    auto movesLeft = 8 * row.size() + 64;

    for (size_t i = 1; i < row.size(); ++i)
    {
        const auto item = row[i];
        auto j = i;

        for (; j > 0 && row[j - 1].x > item.x; --j)
        {
            row[j] = row[j - 1];

            if (--movesLeft == 0)
            {
                // Not nearly in order after all.
                row[j - 1] = item;
                std::sort (row.begin(), row.end(), byX);
                return;
            }
        }

        row[j] = item;
    }
}

void Tessel_EdgeRows::sanitiseLevels (bool useNonZeroWinding)
{
    // Relative windings become absolute levels, as in juce::EdgeTable.
    for (int y = 0; y < bounds.getHeight(); ++y)
    {
        auto& row = rows[(size_t) y];

        if (row.empty())
            continue;

        sortRow (row);

        size_t src = 0, dest = 0;
        int level = 0;

        while (src < row.size())
        {
            level += row[src].level;
            const auto x = row[src].x;

            for (++src; src < row.size() && row[src].x == x; ++src)
                level += row[src].level;

            auto corrected = std::abs (level);

            // Non-zero winding makes any level of 256 or more full (255). Even-odd folds it: 300
            // stays 300 after & 511, then becomes 511 - 300 = 211; 600 becomes 88 and is kept.
            if (corrected / scale)
            {
                if (useNonZeroWinding)
                {
                    corrected = 255;
                }
                else
                {
                    corrected &= 511;

                    if (corrected / scale)
                        corrected = 511 - corrected;
                }
            }

            row[dest++] = { x, corrected };
        }

        row.resize (dest);
        // The last crossing gets level 0, so nothing is drawn beyond it.
        row.back().level = 0;
    }
}
