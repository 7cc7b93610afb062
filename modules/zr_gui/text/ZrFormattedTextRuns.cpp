namespace juce
{
Array<ZrFormattedTextRun> findFormattedTextRuns (const String& text,
                                                 const StringArray& openTokens,
                                                 const StringArray& closeTokens)
{
    Array<ZrFormattedTextRun> runs;

    for (int token = 1; token < openTokens.size(); ++token)
    {
        const auto open = openTokens[token];
        const auto close = closeTokens[token];

        // An empty tag would match everywhere and never move on.
        if (open.isEmpty() || close.isEmpty())
            continue;

        auto start = text.indexOf (open);
        auto end = text.indexOf (close);

        while (start >= 0 && end >= 0 && start < end)
        {
            const auto innerStart = start + open.length();

            // An opening tag overlapping its closing one ("<b>" inside "</b>"
            // of a strange pair) leaves nothing between them.
            if (innerStart <= end)
            {
                runs.add ({ { start, innerStart }, ZrFormattedTextRun::hiddenTag });
                runs.add ({ { innerStart, end }, token });
                runs.add ({ { end, end + close.length() }, ZrFormattedTextRun::hiddenTag });
            }

            start = text.indexOf (end, open);
            end = text.indexOf (end + 1, close);
        }
    }

    return runs;
}
} // namespace juce
