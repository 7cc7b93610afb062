#include <gtest/gtest.h>

#include "support/StateBytes.h"

#include <core/StateTreeReader.h>

using tessel::test::bytesOf;

TEST (StateTreeReader, ReadsEveryKindOfValueTheFrameworkWrites)
{
    juce::Array<juce::var> inner { 1.5, juce::var ("x"), juce::var() };
    juce::Array<juce::var> outer { 2.0, juce::var (inner) };
    const char binary[] { 0, 1, 2, (char) 0xff };

    juce::ValueTree tree ("ROOT");
    tree.setProperty ("INT", -123456, nullptr);
    tree.setProperty ("INT64", (juce::int64) -9876543210123, nullptr);
    tree.setProperty ("TRUE", true, nullptr);
    tree.setProperty ("FALSE", false, nullptr);
    tree.setProperty ("DOUBLE", -0.1, nullptr);
    tree.setProperty ("TEXT", juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x8e\x9b")), nullptr);
    tree.setProperty ("EMPTY TEXT", juce::String(), nullptr);
    tree.setProperty ("VOID", juce::var(), nullptr);
    tree.setProperty ("ARRAY", outer, nullptr);
    tree.setProperty ("BINARY", juce::MemoryBlock (binary, sizeof (binary)), nullptr);

    juce::ValueTree child ("CHILD");
    child.appendChild (juce::ValueTree ("GRANDCHILD").setProperty ("N", 1, nullptr), nullptr);
    tree.appendChild (child, nullptr);
    tree.appendChild (juce::ValueTree ("EMPTY"), nullptr);

    const auto bytes = bytesOf (tree);
    const auto read = TesselStateTreeReader::read (bytes.getData(), bytes.getSize());

    EXPECT_TRUE (read.isEquivalentTo (tree)) << read.toXmlString() << tree.toXmlString();
    EXPECT_EQ (bytesOf (read), bytes);
}

TEST (StateTreeReader, RefusesWhatTheFrameworkWouldOnlyHalfRead)
{
    juce::ValueTree tree ("ROOT");
    tree.appendChild (juce::ValueTree ("A").setProperty ("V", 1.0, nullptr), nullptr);
    tree.appendChild (juce::ValueTree ("B").setProperty ("V", "text", nullptr), nullptr);
    const auto bytes = bytesOf (tree);

    for (size_t length = 0; length < bytes.getSize(); ++length)
    {
        SCOPED_TRACE (length);
        EXPECT_FALSE (TesselStateTreeReader::read (bytes.getData(), length).isValid());
    }
}
