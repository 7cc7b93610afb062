/*
 * Tests TesselStateTreeReader::read against bytes made by the framework's own ValueTree
 * serialisation through bytesOf. Round trips must give a tree equivalent to the source that also
 * serialises back to the very same bytes. Every truncated prefix of a valid stream, and a stream
 * in which a later repeated name or text is corrupted, must be refused with an invalid tree rather
 * than read in part.
 */
#include <gtest/gtest.h>

#include <support/StateBytes.h>

#include <core/StateTreeReader.h>

#include <string>
#include <string_view>

using tessel::test::bytesOf;

TEST (StateTreeReader, ReadsEveryKindOfValueTheFrameworkWrites)
{
    juce::Array<juce::var> inner { 1.5, juce::var ("x"), juce::var() };
    juce::Array<juce::var> outer { 2.0, juce::var (inner) };
    // Includes a zero byte and 0xff, so the blob round trip covers both ends of the byte range.
    const char binary[] { 0, 1, 2, (char) 0xff };

    juce::ValueTree tree ("ROOT");
    tree.setProperty ("INT", -123456, nullptr);
    tree.setProperty ("INT64", (juce::int64) -9876543210123, nullptr);
    tree.setProperty ("TRUE", true, nullptr);
    tree.setProperty ("FALSE", false, nullptr);
    tree.setProperty ("DOUBLE", -0.1, nullptr);
    // Non-ASCII UTF-8 text, to check the reader passes multi-byte sequences through unchanged.
    tree.setProperty ("TEXT", juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x8e\x9b")), nullptr);
    tree.setProperty ("EMPTY TEXT", juce::String(), nullptr);
    tree.setProperty ("VOID", juce::var(), nullptr);
    tree.setProperty ("ARRAY", outer, nullptr);
    tree.setProperty ("BINARY", juce::MemoryBlock (binary, sizeof (binary)), nullptr);

    juce::ValueTree child ("CHILD");
    child.appendChild (juce::ValueTree ("GRANDCHILD").setProperty ("N", 1, nullptr), nullptr);
    tree.appendChild (child, nullptr);
    // A child with neither properties nor children.
    tree.appendChild (juce::ValueTree ("EMPTY"), nullptr);

    const auto bytes = bytesOf (tree);
    const auto read = TesselStateTreeReader::read (bytes.getData(), bytes.getSize());

    EXPECT_TRUE (read.isEquivalentTo (tree)) << read.toXmlString() << tree.toXmlString();
    // Stricter than equivalence: re-serialising what was read must reproduce the input byte for
    // byte.
    EXPECT_EQ (bytesOf (read), bytes);
}

TEST (StateTreeReader, RefusesWhatTheFrameworkWouldOnlyHalfRead)
{
    juce::ValueTree tree ("ROOT");
    tree.appendChild (juce::ValueTree ("A").setProperty ("V", 1.0, nullptr), nullptr);
    tree.appendChild (juce::ValueTree ("B").setProperty ("V", "text", nullptr), nullptr);
    const auto bytes = bytesOf (tree);

    // Every prefix from zero bytes up to one byte short must be refused.
    for (size_t length = 0; length < bytes.getSize(); ++length)
    {
        SCOPED_TRACE (length);
        EXPECT_FALSE (TesselStateTreeReader::read (bytes.getData(), length).isValid());
    }
}

TEST (StateTreeReader, RepeatedNamesAndTextsReadAlikeWhereverTheyStand)
{
    // Names and texts that are prefixes of one another, each many times.
    const char* texts[] { "LO", "LO BOOST", "LO BOOST CH1", "", "LO BOOST CH2" };
    const char* names[] { "V", "VALUE", "VALUE 2" };

    juce::ValueTree tree ("ROOT");

    // Forty children; i % 3 picks the tag and gives one to three properties, and names and texts
    // cycle by (i + k), so combinations recur at different positions. For example, i = 4 gives
    // PARAM with VALUE = "LO BOOST CH2" and VALUE 2 = "LO".
    for (int i = 0; i < 40; ++i)
    {
        juce::ValueTree child (i % 3 == 0 ? "P" : "PARAM");

        for (int k = 0; k <= i % 3; ++k)
            child.setProperty (names[(i + k) % 3], juce::String (texts[(i + k) % 5]), nullptr);

        tree.appendChild (child, nullptr);
    }

    auto bytes = bytesOf (tree);
    const auto read = TesselStateTreeReader::read (bytes.getData(), bytes.getSize());
    EXPECT_TRUE (read.isEquivalentTo (tree)) << read.toXmlString();
    EXPECT_EQ (bytesOf (read), bytes);

    // A damaged copy of a name or text already read is still refused.
    for (const std::string repeated : { "PARAM", "VALUE 2", "LO BOOST CH2" })
    {
        SCOPED_TRACE (repeated);
        auto damaged = bytes;
        const std::string_view all (static_cast<const char*> (damaged.getData()), damaged.getSize());
        // The last occurrence, so the damage falls on a copy that comes after the reader has
        // already seen the name or text once.
        const auto at = all.rfind (repeated);
        ASSERT_NE (at, std::string_view::npos);
        static_cast<char*> (damaged.getData())[at] = (char) 0xc3; // a lead byte before ASCII: not UTF-8
        EXPECT_FALSE (TesselStateTreeReader::read (damaged.getData(), damaged.getSize()).isValid());
    }
}
