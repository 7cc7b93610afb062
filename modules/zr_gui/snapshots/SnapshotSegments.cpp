/*
 * Provides the geometry of one digit cell as JUCE paths: sixteen polygon outlines and a circular
 * decimal point, seventeen shapes indexed 0 to numSegments - 1, plus a table mapping each digit to
 * the shapes it fills. Callers build one path per index with segment and combine the indices that
 * litSegmentsOf returns. Both tables are function-local statics, built once on first use and then
 * shared by every caller.
 */
namespace juce::SnapshotSegments
{
namespace
{
using Outline = std::vector<Point<float>>;

const std::array<Outline, numSegments - 1>& polygonSegments()
{
    // Holds numSegments - 1 polygon shapes. The last index has no entry here because segment draws
    // it as a circle. Every outline has at least five points, which segment relies on when it
    // reads front().
    static const std::array<Outline, numSegments - 1> outlines {
        Outline { { 12.302f, 7.672f }, { 15.798f, 7.672f }, { 15.544f, 8.877f }, { 12.585f, 8.877f }, { 11.900f, 8.073f } },
        Outline { { 16.076f, 7.678f }, { 18.840f, 7.678f }, { 19.111f, 8.038f }, { 18.131f, 8.871f }, { 15.834f, 8.871f } },
        Outline { { 18.191f, 13.647f }, { 18.692f, 13.647f }, { 19.577f, 8.695f }, { 19.252f, 8.252f }, { 18.308f, 9.054f }, { 17.565f, 13.180f } },
        Outline { { 17.222f, 15.084f }, { 18.208f, 14.407f }, { 18.567f, 14.407f }, { 17.715f, 19.294f }, { 17.205f, 19.811f }, { 16.512f, 19.026f } },
        Outline { { 13.982f, 20.363f }, { 16.629f, 20.354f }, { 17.005f, 19.978f }, { 16.337f, 19.185f }, { 14.182f, 19.185f } },
        Outline { { 10.774f, 19.177f }, { 13.881f, 19.177f }, { 13.656f, 20.363f }, { 10.206f, 20.363f }, { 9.839f, 19.987f } },
        Outline { { 10.231f, 14.299f }, { 10.741f, 14.299f }, { 11.401f, 14.767f }, { 10.657f, 18.951f }, { 9.655f, 19.828f }, { 9.304f, 19.502f } },
        Outline { { 10.332f, 13.764f }, { 10.749f, 13.764f }, { 11.676f, 13.105f }, { 12.395f, 9.054f }, { 11.718f, 8.235f }, { 11.225f, 8.736f } },
        Outline { { 11.635f, 13.439f }, { 14.625f, 13.439f }, { 14.399f, 14.616f }, { 11.635f, 14.616f }, { 10.816f, 14.015f } },
        Outline { { 14.875f, 13.430f }, { 17.498f, 13.430f }, { 18.300f, 14.032f }, { 17.489f, 14.616f }, { 14.658f, 14.616f } },
        Outline { { 16.295f, 9.146f }, { 15.084f, 9.146f }, { 14.600f, 11.835f }, { 14.600f, 13.255f }, { 15.117f, 13.255f }, { 15.836f, 11.860f } },
        Outline { { 14.407f, 14.808f }, { 14.850f, 14.808f }, { 15.059f, 16.170f }, { 14.549f, 18.968f }, { 13.347f, 18.968f }, { 13.848f, 16.036f } },
        Outline { { 15.660f, 13.263f }, { 16.111f, 13.263f }, { 17.648f, 11.100f }, { 18.056f, 9.121f }, { 17.849f, 9.121f }, { 16.021f, 12.106f } },
        Outline { { 13.205f, 14.817f }, { 13.856f, 14.817f }, { 13.556f, 16.061f }, { 11.442f, 18.959f }, { 10.941f, 18.959f }, { 11.234f, 17.481f } },
        Outline { { 13.681f, 13.238f }, { 14.157f, 13.238f }, { 14.157f, 11.985f }, { 12.896f, 9.171f }, { 12.612f, 9.171f }, { 12.447f, 10.113f } },
        Outline { { 16.278f, 18.993f }, { 16.053f, 18.993f }, { 15.180f, 16.178f }, { 15.180f, 14.800f }, { 15.744f, 14.800f }, { 16.562f, 17.456f } },
    };

    return outlines;
}
} // namespace

Path segment (int k)
{
    Path p;
    p.setUsingNonZeroWinding (true);

    // k must lie in 0 to numSegments - 1. The last index is handled here without touching the
    // polygon table.
    if (k == numSegments - 1)
    {
        // The decimal point.
        constexpr float radius = 0.737f;
        // addEllipse takes a top-left corner and a size, so subtracting the radius centres a
        // circle of diameter 1.474 on (18.961, 19.622).
        p.addEllipse (18.961f - radius, 19.622f - radius, 2.0f * radius, 2.0f * radius);
        return p;
    }

    const auto& outline = polygonSegments()[(size_t) k];
    // Each outline becomes one closed subpath: a move to its first point, a line to each later
    // point, then a close back to the start.
    p.startNewSubPath (outline.front());

    for (size_t i = 1; i < outline.size(); ++i)
        p.lineTo (outline[i]);

    p.closeSubPath();
    return p;
}

const std::vector<int>& litSegmentsOf (int digit)
{
    // Indexed by digit. No list contains 16, so a digit never lights the decimal point.
    static const std::array<std::vector<int>, 10> lit {
        std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7 },
        std::vector<int> { 0, 10, 11, 4, 5 },
        std::vector<int> { 0, 1, 2, 9, 8, 6, 5, 4 },
        std::vector<int> { 0, 1, 2, 9, 3, 4, 5 },
        std::vector<int> { 7, 8, 9, 2, 3 },
        std::vector<int> { 1, 0, 7, 8, 9, 3, 4, 5 },
        std::vector<int> { 1, 0, 7, 6, 5, 4, 3, 9, 8 },
        std::vector<int> { 0, 1, 2, 3 },
        std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 },
        std::vector<int> { 0, 1, 2, 3, 4, 5, 7, 8, 9 },
    };

    // Out-of-range digits are clamped rather than refused: -3 reads as 0 and 12 reads as 9.
    return lit[(size_t) jlimit (0, 9, digit)];
}
} // namespace juce::SnapshotSegments
