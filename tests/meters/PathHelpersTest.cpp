/*
 * Checks that addTextToPath appends a string's outlines to a path without removing what it already
 * held, keeps the outlines inside the given area with the requested justification, and squeezes a
 * string too wide for the box onto one line inside it. An empty string adds nothing.
 */
#include <gtest/gtest.h>

#include <TesselModules.h>

TEST (PathHelpers, TextOutlinesAreAddedInsideTheAreaAndKeepWhatThePathHeld)
{
    const juce::Font font (20.0f);
    const juce::Rectangle<float> area (100.0f, 50.0f, 80.0f, 24.0f);

    juce::Path path;
    juce::zr_path_helpers::addTextToPath (path, font, "", area, juce::Justification::centred, 1, 0.0f, false);
    EXPECT_TRUE (path.isEmpty());

    path.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    const auto before = path.getBounds();
    juce::zr_path_helpers::addTextToPath (path, font, "20k", area, juce::Justification::centredRight, 1, 0.0f, false);

    EXPECT_TRUE (path.contains (5.0f, 5.0f));
    // The rectangle ends at x = 10, well left of the area, which starts at x = 100. A larger right
    // edge therefore means the text was added to the path rather than replacing it.
    EXPECT_GT (path.getBounds().getRight(), before.getRight());

    juce::Path text;
    juce::zr_path_helpers::addTextToPath (text, font, "20k", area, juce::Justification::centredRight, 1, 0.0f, false);
    // The area is widened by one unit so that outlines touching its edge still count as inside.
    EXPECT_TRUE (area.expanded (1.0f).contains (text.getBounds()));
    EXPECT_GT (text.getBounds().getCentreX(), area.getCentreX()); // right-justified

    // A text far too wide for the box is squeezed onto one line inside it.
    juce::Path squeezed;
    juce::zr_path_helpers::addTextToPath (squeezed, font, "a label much wider than its box", area,
                                          juce::Justification::centred, 1, 0.0f, false);
    EXPECT_FALSE (squeezed.isEmpty());
    EXPECT_LE (squeezed.getBounds().getHeight(), area.getHeight() + 1.0f);
    EXPECT_TRUE (area.expanded (1.0f).contains (squeezed.getBounds()));
}
