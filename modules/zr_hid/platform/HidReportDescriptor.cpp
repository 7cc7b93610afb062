/*
 * Parses a HID report descriptor item by item. It tracks the global Report Size, Report Count and
 * Report ID, with Push and Pop, and adds the bits of each Input or Output main item to its report
 * id. The largest total in each direction becomes a byte count, plus one id byte when any Report
 * ID item appears. A truncated item, an id outside 1..255 or an unbalanced Push or Pop gives the
 * default -1 sizes.
 */
namespace juce
{
namespace
{
enum : uint8
{
    itemTypeMain = 0,
    itemTypeGlobal = 1,

    mainInput = 0x8,
    mainOutput = 0x9,

    globalReportSize = 0x7,
    globalReportId = 0x8,
    globalReportCount = 0x9,
    globalPush = 0xA,
    globalPop = 0xB,

    longItemPrefix = 0xFE
};

struct GlobalState
{
    int64 reportSizeBits = 0;
    int64 reportCount = 0;
    uint32 reportId = 0;
};

// Bits per report id; ids are one byte, so a fixed table serves.
using BitsPerReport = std::array<int64, 256>;

int toBytes (const BitsPerReport& bits, bool numbered)
{
    const auto largest = *std::max_element (bits.begin(), bits.end());
    // Example: a numbered device whose largest input report holds 63 bits gives (63 + 7) / 8 = 8
    // bytes plus 1 id byte, so 9. An all-zero table gives 0 and no id byte.
    const auto bytes = (largest + 7) / 8 + ((numbered && largest > 0) ? 1 : 0);
    return (int) jmin<int64> (bytes, std::numeric_limits<int>::max());
}
} // namespace

HidReportSizes parseHidReportSizes (const uint8* descriptor, size_t length)
{
    if (descriptor == nullptr || length == 0)
        return {};

    constexpr int64 bitLimit = int64 (1) << 40; // far above any real report, far below overflow
    constexpr int64 fieldLimit = int64 (1) << 20; // keeps size x count clear of overflow
    constexpr size_t maxPushDepth = 16;

    BitsPerReport inputBits {}, outputBits {};
    GlobalState global;
    std::vector<GlobalState> pushed;
    bool numbered = false;
    size_t pos = 0;

    while (pos < length)
    {
        const auto prefix = descriptor[pos];

        if (prefix == longItemPrefix)
        {
            // A long item needs its prefix, a data-size byte and a tag byte. Its data is skipped
            // unread, so a size running past the end just ends the loop.
            if (pos + 2 >= length)
                return {};

            pos += 3 + (size_t) descriptor[pos + 1];
            continue;
        }

        // The low two bits of a short item give its data size: 0, 1 or 2 bytes, with 3 meaning 4
        // bytes.
        const size_t dataSize = (prefix & 0x03) == 3 ? 4 : (size_t) (prefix & 0x03);

        if (pos + 1 + dataSize > length)
            return {};

        uint32 data = 0;
        // Data is little-endian and zero-extended, so Report Size and Count are never negative.
        for (size_t i = 0; i < dataSize; ++i)
            data |= (uint32) descriptor[pos + 1 + i] << (8 * i);

        const auto type = (uint8) ((prefix >> 2) & 0x03);
        const auto tag = (uint8) (prefix >> 4);
        pos += 1 + dataSize;

        if (type == itemTypeGlobal)
        {
            switch (tag)
            {
                case globalReportSize: global.reportSizeBits = jmin<int64> (data, fieldLimit); break;
                case globalReportCount: global.reportCount = jmin<int64> (data, fieldLimit); break;
                case globalReportId:
                    if (data == 0 || data > 255)
                        return {};
                    global.reportId = data;
                    numbered = true;
                    break;
                case globalPush:
                    if (pushed.size() >= maxPushDepth)
                        return {};
                    pushed.push_back (global);
                    break;
                case globalPop:
                    if (pushed.empty())
                        return {};
                    global = pushed.back();
                    pushed.pop_back();
                    break;
                default: break;
            }
        }
        else if (type == itemTypeMain && (tag == mainInput || tag == mainOutput))
        {
            // Items before any Report ID item count under id 0.
            auto& bits = (tag == mainInput ? inputBits : outputBits)[global.reportId];
            bits = jmin (bitLimit, bits + global.reportSizeBits * global.reportCount);
        }
    }

    return { toBytes (inputBits, numbered), toBytes (outputBits, numbered) };
}
} // namespace juce
