/*
 * Tests the chart's node tree and its drawn curves through two test nodes: RecordingNode logs
 * painting, listener updates and deletion by name, and FixedCurveNode feeds GraphColouredNode
 * levels chosen by the test and counts handle updates. The tree tests cover ownership, passing
 * ranges and sizes down, change notices rising to the root, and which child a switch paints. The
 * coloured-node tests cover the dB-to-row transform, the alpha state table with its 250 ms fades,
 * and the area and outline paths that are built and painted.
 */
#include <gtest/gtest.h>

#include <gui/chart/GraphColouredNode.h>
#include <gui/chart/GraphSwitchNode.h>
#include <gui/chart/CurvePointGrid.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// A node that only records what reaches it.
struct RecordingNode : GraphNode
{
    RecordingNode (std::string nameIn, Log& logIn) : name (std::move (nameIn)), log (logIn) {}
    ~RecordingNode() override { log.push_back ("delete " + name); }

    void recalculatePath() override {}
    void paintGraph (juce::Graphics&) override { log.push_back ("paint " + name); }
    void updateListenersImplementation (bool add) override { log.push_back ((add ? "add " : "remove ") + name); }
    // Only the parentless node records the child a notice came through, so the test can see what
    // reached the top. Every node still hands the notice to the base behaviour.
    void childGraphChanged (GraphNode* child) override
    {
        if (parent == nullptr)
            changedFrom.push_back (child);
        GraphNode::childGraphChanged (child);
    }

    std::string name;
    Log& log;
    std::vector<GraphNode*> changedFrom;
};

// A curve whose levels the test sets directly.
struct FixedCurveNode : GraphColouredNode
{
    FixedCurveNode() : GraphColouredNode (juce::Colours::red) {}

    // The graph buffer is sized to one float per level before recalculating, so the copy into
    // levels() has room for all of them.
    void setLevels (std::vector<float> l)
    {
        wanted = std::move (l);
        graphData.setSize (wanted.size() * sizeof (float), true);
        recalculatePath();
    }

    void applyFilterToGraphData() override { std::copy (wanted.begin(), wanted.end(), levels()); }
    // Counting calls shows whether a recalculation got as far as the handle.
    void recalculateNodeHandle() override { ++handleUpdates; }

    void setInputs (bool over, bool eng, bool drag, bool hover)
    {
        mouseOverEditor = over;
        engaged = eng;
        dragged = drag;
        hovered = hover;
        updateGraphAlphaColour();
    }

    std::vector<float> wanted;
    int handleUpdates = 0;
};

std::unique_ptr<RecordingNode> node (const std::string& name, Log& log) { return std::make_unique<RecordingNode> (name, log); }
} // namespace

TEST (GraphNode, OwnsItsChildrenAndHandsChangesAndRangesDown)
{
    Log log;
    {
        RecordingNode root ("root", log);
        // A null child is not counted, so the root ends with two children.
        root.addNode (nullptr);
        root.addNode (node ("a", log));
        root.addNode (node ("b", log));
        root.getChild (0)->addNode (node ("a1", log));
        ASSERT_EQ (root.getNumChildren(), 2);
        EXPECT_EQ (root.getChild (0)->getParentNode(), &root);

        root.setChartGainRange ({ -20.0f, 20.0f }, true);
        root.setChartFrequencyRange ({ 10.0f, 35000.0f }, true);
        root.setGraphSize (800, 300, true);
        auto* leaf = root.getChild (0)->getChild (0);
        EXPECT_EQ (leaf->getChartGainRange(), juce::Range<float> (-20.0f, 20.0f));
        EXPECT_EQ (leaf->getChartFrequencyRange(), juce::Range<float> (10.0f, 35000.0f));
        EXPECT_EQ (leaf->getGraphWidth(), 800);

        root.setGraphSize (100, 50, false);
        EXPECT_EQ (leaf->getGraphWidth(), 800) << "without propagation the children keep their size";

        // A change deep down reaches the root named by the root's own child.
        leaf->childGraphChanged (nullptr);
        ASSERT_EQ (root.changedFrom.size(), 1u);
        EXPECT_EQ (root.changedFrom[0], root.getChild (0));

        // Listener updates run depth first: a child's whole subtree comes before its next sibling.
        log.clear();
        root.updateListeners (true);
        EXPECT_EQ (log, (Log { "add root", "add a", "add a1", "add b" }));
        log.clear();
    }
    // The root's own destructor body runs first. Its children then go last-added first, each
    // before its own children.
    EXPECT_EQ (log, (Log { "delete root", "delete b", "delete a", "delete a1" }));
}

TEST (GraphSwitchNode, PaintsOnlyAValidSelection)
{
    struct Switch : GraphSwitchNode
    {
        void recalculatePath() override {}
        void select (int i) { selectedIndex = i; }
    };

    Log log;
    Switch s;
    s.addNode (node ("a", log));
    s.addNode (node ("b", log));
    juce::Image image (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (image);

    // -1 and 2 fall outside the two children and paint nothing.
    for (int index : { -1, 2, 1 })
    {
        s.select (index);
        s.paintGraph (g);
    }

    EXPECT_EQ (log, (Log { "paint b" }));
}

TEST (GraphNodeWithPath, GainMapsTopToRowZeroAndBottomToTheHeight)
{
    struct Case
    {
        float db;
        int height;
        float row;
    };
    // The row is (20 − dB) / 40 × height. So 10 dB at height 788 gives 197, and -10000 dB at
    // height 400 gives 100200, far below the graph and not clamped.
    const Case cases[] { { 20.0f, 394, 0.0f }, { -20.0f, 394, 394.0f }, { 0.0f, 394, 197.0f }, { 10.0f, 788, 197.0f }, { -10000.0f, 400, 100200.0f } };

    for (const auto& c : cases)
    {
        FixedCurveNode n;
        n.setChartGainRange ({ -20.0f, 20.0f }, false);
        n.setGraphSize (10, c.height, false);
        float x = 3.0f, y = c.db;
        n.getGraphTransform().transformPoint (x, y);
        EXPECT_FLOAT_EQ (x, 3.0f);
        EXPECT_NEAR (y, c.row, 1e-3) << c.db << " dB at height " << c.height;
    }

    // No height, or an axis that does not rise, keeps the previous transform.
    FixedCurveNode n;
    // The zero height comes first, so setting the range has nothing to scale by and the transform
    // stays identity. Later, a zero-width range and a negative height both leave the height-400
    // scale in place.
    n.setGraphSize (10, 0, false);
    n.setChartGainRange ({ -20.0f, 20.0f }, false);
    EXPECT_TRUE (n.getGraphTransform().isIdentity());
    n.setGraphSize (10, 400, false);
    const auto valid = n.getGraphTransform();
    n.setChartGainRange ({ 5.0f, 5.0f }, false);
    n.setGraphSize (10, -3, false);
    EXPECT_EQ (n.getGraphTransform().mat11, valid.mat11);
}

TEST (GraphColouredNode, AlphaStatesFromTheMouseAndEngage)
{
    struct Case
    {
        bool over, engaged, dragged, hovered;
        int state;
        float fill, stroke;
    };
    // State 0 whenever the mouse is off the editor. While engaged, a drag outranks hover (states 2
    // and 3 beyond idle 1), and states 4 to 6 repeat that order when disengaged. onAnimationEnd
    // jumps each fade to its target so current can be compared.
    const Case cases[] {
        { false, true, true, true, 0, 0.0f, 0.0f },
        { true, true, false, false, 1, 0.0f, 0.45f },
        { true, true, true, false, 2, 0.7f, 0.0f },
        { true, true, true, true, 2, 0.7f, 0.0f },
        { true, true, false, true, 3, 0.2f, 0.75f },
        { true, false, false, false, 4, 0.0f, 0.3f },
        { true, false, true, true, 5, 0.4f, 0.0f },
        { true, false, false, true, 6, 0.15f, 0.5f },
    };

    for (const auto& c : cases)
    {
        FixedCurveNode n;
        n.setInputs (c.over, c.engaged, c.dragged, c.hovered);
        EXPECT_EQ (n.getAlphaState(), c.state);
        n.onAnimationEnd();
        EXPECT_FLOAT_EQ (n.getFillAlpha().current, c.fill) << c.state;
        EXPECT_FLOAT_EQ (n.getStrokeAlpha().current, c.stroke) << c.state;
    }
}

TEST (GraphColouredNode, AFadeTakes250MsAndAFrameLongerThanTheRestLandsOnTheTarget)
{
    FixedCurveNode n;
    n.setInputs (true, true, false, true); // hovered: fill 0.2, stroke 0.75
    // Fades are linear over 250 ms, so 125 ms gives half of each target.
    n.performAnimation (125.0);
    EXPECT_NEAR (n.getFillAlpha().current, 0.1f, 1e-6);
    EXPECT_NEAR (n.getStrokeAlpha().current, 0.375f, 1e-6);

    // The same state again leaves the running fade alone.
    const float step = n.getStrokeAlpha().step;
    n.setInputs (true, true, false, true);
    EXPECT_EQ (n.getStrokeAlpha().step, step);

    n.performAnimation (1000.0);
    EXPECT_EQ (n.getFillAlpha().current, 0.2f);
    EXPECT_EQ (n.getStrokeAlpha().current, 0.75f);

    // Fading out, the same: exactly on the target, never below it.
    n.setInputs (false, true, false, true);
    // Going from 0.75 to 0, 100 ms removes 100/250 × 0.75 = 0.3. The next 400 ms would overshoot
    // and stops at 0.
    n.performAnimation (100.0);
    EXPECT_NEAR (n.getStrokeAlpha().current, 0.45f, 1e-6);
    n.performAnimation (400.0);
    EXPECT_EQ (n.getStrokeAlpha().current, 0.0f);
    EXPECT_EQ (n.getFillAlpha().current, 0.0f);
}

TEST (GraphColouredNode, BuildsTheCurveItsAreaAndAStrokeInPixels)
{
    FixedCurveNode n;
    n.setChartGainRange ({ -20.0f, 20.0f }, false);
    // With ±20 dB over 400 rows, 0 dB is row 200 and +10 dB is row 100.
    n.setGraphSize (4, 400, false);

    // Without data nothing is built.
    n.recalculatePath();
    EXPECT_TRUE (n.getCurvePath().isEmpty());
    EXPECT_EQ (n.handleUpdates, 0);

    // Flat at 0 dB: the area has no height, the stroke is one line thick around row 200.
    n.setLevels ({ 0.0f, 0.0f, 0.0f, 0.0f });
    EXPECT_EQ (n.handleUpdates, 1);
    EXPECT_NEAR (n.getCurvePath().getBounds().getHeight(), 0.0f, 1e-4);
    EXPECT_NEAR (n.getCurvePath().getBounds().getRight(), 4.0f, 1e-4);
    const auto stroke = n.getOutlinePath().getBounds();
    EXPECT_NEAR (stroke.getCentreY(), 200.0f, 1e-3);
    EXPECT_NEAR (stroke.getHeight(), 1.0f, 1e-3);

    // +10 dB: the area reaches from row 100 down to 0 dB at row 200.
    n.setLevels ({ 10.0f, 10.0f, 10.0f, 10.0f });
    EXPECT_NEAR (n.getCurvePath().getBounds().getY(), 100.0f, 1e-3);
    EXPECT_NEAR (n.getCurvePath().getBounds().getBottom(), 200.0f, 1e-3);

    // A silent point drops out of the bottom of the graph.
    n.setLevels ({ 0.0f, CurvePointGrid::floorDb, 0.0f, 0.0f });
    EXPECT_GT (n.getOutlinePath().getBounds().getBottom(), 10000.0f);
}

TEST (GraphColouredNode, OneColumnGivesATriangleAndNoStroke)
{
    FixedCurveNode n;
    n.setChartGainRange ({ -20.0f, 20.0f }, false);
    n.setGraphSize (1, 400, false);
    // A single column gives an area one pixel wide, from 20 dB at row 0 down to 0 dB at row 200,
    // and an outline whose bounds are empty.
    n.setLevels ({ 20.0f });
    EXPECT_EQ (n.getCurvePath().getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 1.0f, 200.0f));
    EXPECT_TRUE (n.getOutlinePath().getBounds().isEmpty());
}

TEST (GraphColouredNode, PaintsAreaAndOutlineWithTheirOwnAlphas)
{
    FixedCurveNode n;
    n.setChartGainRange ({ -20.0f, 20.0f }, false);
    n.setGraphSize (40, 40, false);
    // At height 40, 10 dB is row 10 and 0 dB is row 20, so pixel row 15 lies inside the area.
    n.setLevels (std::vector<float> (40, 10.0f));
    n.setInputs (true, true, true, false); // dragged: area 0.7, no outline
    n.onAnimationEnd();

    juce::Image image (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (image);
        n.paintGraph (g);
    }

    const auto inside = image.getPixelAt (20, 15);
    EXPECT_NEAR (inside.getFloatAlpha(), 0.7f, 0.01f);
    EXPECT_NEAR (inside.getRed(), 255, 3);
    EXPECT_EQ (image.getPixelAt (20, 5).getAlpha(), 0) << "above the curve";
    EXPECT_EQ (image.getPixelAt (20, 30).getAlpha(), 0) << "below 0 dB";
}
