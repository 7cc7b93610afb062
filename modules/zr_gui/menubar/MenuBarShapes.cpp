namespace juce::MenuBarShapes
{
Path menu()
{
    Path p;

    for (int row = 0; row < 3; ++row)
        p.addRoundedRectangle (0.0f, (float) row * 8.0f, 20.0f, 4.0f, 2.0f);

    return p;
}

Path undoArrow()
{
    // A thick arc bent from the right back to an arrowhead on the left.
    Path arc;
    arc.addCentredArc (22.0f, 12.0f, 14.0f, 8.0f, 0.0f, -MathConstants<float>::halfPi * 0.9f,
                       MathConstants<float>::halfPi * 1.1f, true);
    Path p;
    PathStrokeType (3.0f, PathStrokeType::curved, PathStrokeType::rounded).createStrokedPath (p, arc);
    p.addTriangle (2.0f, 4.0f, 12.0f, -1.0f, 12.0f, 9.0f);
    return p;
}

Path redoArrow()
{
    auto p = undoArrow();
    p.applyTransform (AffineTransform::scale (-1.0f, 1.0f));
    return p;
}

Path usb()
{
    // Trunk along the middle, a round tip on the left, arrow on the right,
    // and two branches: one ending in a circle, one in a square.
    Path p;
    p.addEllipse (0.0f, 6.5f, 7.0f, 7.0f);
    p.addRectangle (6.0f, 9.0f, 30.0f, 2.0f);
    p.addTriangle (36.0f, 5.5f, 45.0f, 10.0f, 36.0f, 14.5f);

    Path branches;
    branches.startNewSubPath (12.0f, 10.0f);
    branches.lineTo (17.0f, 3.0f);
    branches.lineTo (25.0f, 3.0f);
    branches.startNewSubPath (16.0f, 10.0f);
    branches.lineTo (21.0f, 17.0f);
    branches.lineTo (28.0f, 17.0f);
    // Stroked into a path of its own: createStrokedPath replaces its target.
    Path strokedBranches;
    PathStrokeType (2.0f, PathStrokeType::mitered, PathStrokeType::square).createStrokedPath (strokedBranches, branches);
    p.addPath (strokedBranches);
    p.addEllipse (24.0f, 0.5f, 5.0f, 5.0f);
    p.addRectangle (27.0f, 14.5f, 5.0f, 5.0f);
    return p;
}

Path arrowLeft()
{
    Path p;
    p.addTriangle (0.0f, 5.0f, 8.0f, 0.0f, 8.0f, 10.0f);
    return p;
}

Path arrowRight()
{
    Path p;
    p.addTriangle (8.0f, 5.0f, 0.0f, 0.0f, 0.0f, 10.0f);
    return p;
}
} // namespace juce::MenuBarShapes
