#pragma once

#include <lilv/lilv.h>
#include <lv2/atom/forge.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tessel::lv2host
{
// The host's URI <-> URID table. The plug-in may map from any of its
// threads, so both directions are guarded.
class UridTable
{
public:
    UridTable();

    LV2_URID map (const char* uri);
    const char* unmap (LV2_URID urid);

    LV2_URID_Map* mapFeatureData() { return &mapData; }
    LV2_URID_Unmap* unmapFeatureData() { return &unmapData; }

private:
    std::mutex lock;
    std::map<std::string, LV2_URID> ids;
    std::vector<std::unique_ptr<std::string>> uris;
    LV2_URID_Map mapData;
    LV2_URID_Unmap unmapData;
};

// The plug-in's description as lilv reads it from the built bundle.
class Lv2World
{
public:
    static Lv2World& get();
    static void setBundlePath (std::string path);
    static const std::string& getBundlePath();

    LilvWorld* world() const { return lilvWorld; }
    const LilvPlugin* plugin() const { return lilvPlugin; }

    struct Parameter
    {
        std::string uri;
        std::string label;
        float defaultValue = 0.0f;
    };

    // Every parameter the plug-in lets a host write, in description order.
    const std::vector<Parameter>& parameters() const { return params; }
    const Parameter* findParameter (const std::string& label) const;

    // A node for a full URI; freed with the world.
    const LilvNode* uri (const std::string& text);

    ~Lv2World();

private:
    Lv2World();

    LilvWorld* lilvWorld = nullptr;
    const LilvPlugin* lilvPlugin = nullptr;
    std::vector<Parameter> params;
    std::map<std::string, LilvNode*> nodes;
};

// One instance of the plug-in, wired the way a host wires it: stereo audio,
// the atom ports for patch messages, and blocks run on the calling thread,
// which plays the host's audio thread.
class Lv2Session
{
public:
    static constexpr int blockSize = 256;
    static constexpr double sampleRate = 48000.0;

    Lv2Session();
    ~Lv2Session();

    bool isValid() const noexcept { return instance != nullptr; }

    // Queues a patch:Set for the next block (a value in the parameter's own terms).
    void setParameter (const std::string& label, float value);

    // Runs one block and reads the plug-in's patch:Set messages.
    void runBlock();

    // Runs blocks at the pace of a real device until the condition holds
    // or ten seconds have passed; returns whether it held.
    template <typename Condition>
    bool runUntil (Condition&& condition)
    {
        for (int i = 0; i < maxBlocksToWait; ++i)
        {
            runBlock();

            if (condition())
                return true;

            pauseLikeAnAudioDevice();
        }

        return false;
    }

    // The last value the plug-in reported for a parameter, if any.
    const float* reportedValue (const std::string& label) const;
    bool hasReportedAll() const;
    void forgetReports() { reported.clear(); }

    // The plug-in's state, as a host saves it into a project and restores it.
    LilvState* saveState();
    void restoreState (const LilvState* state);

private:
    static constexpr int maxBlocksToWait = 2000;
    static constexpr size_t atomCapacity = 65536;
    static void pauseLikeAnAudioDevice();

    void connectPorts();
    void writeInputSequence();
    void readOutputSequence();

    UridTable urids;
    LV2_Atom_Forge forge {};
    int32_t maxBlockLength = blockSize;
    int32_t sequenceSize = (int32_t) atomCapacity;
    std::vector<LV2_Options_Option> options;
    std::vector<LV2_Feature> featureStore;
    std::vector<const LV2_Feature*> features;

    LilvInstance* instance = nullptr;
    std::vector<std::vector<float>> audioBuffers;
    std::vector<float> controlValues;
    std::vector<uint64_t> atomIn, atomOut; // 8-byte aligned, as atoms need
    std::vector<std::pair<LV2_URID, float>> pendingSets;
    std::map<std::string, float> reported;
};
} // namespace tessel::lv2host
