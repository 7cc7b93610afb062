#pragma once

namespace juce
{
// The analyser's scale as filled paths: level and frequency grid lines, their labels,
// a subclass's own special drawing and the level/frequency readout under the mouse.
// Each part is rebuilt only after its dirty flag was raised. Message thread only.
class ZrFftRuller
{
public:
    struct Label
    {
        String text;
        Rectangle<float> area;
        Justification justification;
    };

    ZrFftRuller() = default;
    virtual ~ZrFftRuller() = default;

    virtual void setChartRulerBounds (const int& x, const int& y, const int& width, const int& height);

    void setLevelRange (float minimumDb, float maximumDb);
    void setFrequencyRange (float minimumHz, float maximumHz);
    void markScaleDirty() noexcept;

    void setCursorVisible (bool visible) noexcept { cursorVisible = visible; }
    void setCursorPosition (float newX, float newY);

    // The view's paint: lines, then the spectra, then text, special and cursor.
    void drawRullerOnlyLines (Graphics& g);
    // Brings the grid's outline up to date, so that drawRullerOnlyLines only
    // reads it afterwards and several threads may draw it at once; true
    // when it changed.
    bool prepareLines();
    void drawRullerOnlyText (Graphics& g);
    virtual void drawRullerOnlySpecial (Graphics& g);
    virtual void drawRullerOnlyCursor (Graphics& g);
    // The pixels drawRullerOnlyCursor covers at the cursor's position now,
    // one area per label; none while the cursor is hidden.
    RectangleList<int> getCursorAreas();

    virtual void updateTextPath (Path& path);
    virtual void updateLinesPath (Path& path);
    virtual void updateCoursorTextPath (Path& path);
    virtual void updateSpecialPath (Path& path);

    // What updateTextPath and updateCoursorTextPath lay out, before it becomes outlines.
    std::vector<Label> getScaleLabels() const;
    std::vector<Label> getCursorLabels() const;
    ZrFftRullerScale getScale() const noexcept;

    Colour backgroundColour { Colours::black };
    Colour textColour { Colours::white }, cursorTextColour { Colours::white },
        linesColour { Colours::white }, specialColour { Colours::white };

    Rectangle<float> levelLabelArea, frequencyLabelArea, cursorLevelArea, cursorFrequencyArea;
    Font labelFont { 20.0f }, cursorFont { 20.0f };
    float lineThickness = 0.25f;
    Point<float> cursorLevelOffset, cursorFrequencyOffset;
    Image cursorFrequencyImage, cursorLevelImage;

    Path linesPath, textPath, specialPath, cursorTextPath;

protected:
    float minDecibels = -90.0f, maxDecibels = 0.0f;
    float minFrequency = 10.0f, maxFrequency = 30000.0f;
    float chartWidth = 1000.0f, chartHeight = 200.0f;

    std::atomic<bool> textDirty { false }, linesDirty { false }, specialDirty { false };
    bool cursorTextDirty = false;

    bool cursorVisible = false;
    float cursorX = 0.0f, cursorY = 0.0f;

private:
    void rangeChanged() noexcept;
    void updateCursorTextIfDirty();
    static void addLabelToPath (Path& path, const Font& font, const Label& label);
    RectangleList<int> labelAreas (const std::vector<Label>& cursorLabels) const;
    Rectangle<float> cursorFrequencyAreaNow() const noexcept;
    Rectangle<float> cursorLevelAreaNow() const noexcept;
    void drawPart (Graphics& g, std::atomic<bool>& dirty, void (ZrFftRuller::*update) (Path&), Path& path, Colour colour);
    static void fillIfVisible (Graphics& g, const Path& path, Colour colour);

    // Built with the readout's outline.
    RectangleList<int> cursorAreas;

    JUCE_DECLARE_NON_COPYABLE (ZrFftRuller)
};
} // namespace juce
