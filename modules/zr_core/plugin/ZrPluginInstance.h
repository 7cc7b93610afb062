#pragma once

namespace juce
{
// The maker's processor base: owns the parameter hub, publishes its host
// parameters in id order, and answers the host's fixed questions.
//
// An instance may be destroyed on any thread; its message-thread work stops
// with it (see ZrMessageThreadTeardownLock).
class ZrPluginInstance : private ZrMessageThreadTeardownLock,
                         public AudioProcessor
{
public:
    ZrPluginInstance (const BusesProperties& buses, std::unique_ptr<ZrParamsManager> hub);
    ~ZrPluginInstance() override;

    const String getName() const override { return "ZR Tessel"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (AudioBuffer<float>&, MidiBuffer&) override {}
    using AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    // Hosts list the one program by name; a nameless one is rejected by some.
    const String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const String&) override {}
    void getStateInformation (MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    ZrParamsManager& getParamsManager() const noexcept { return *hub; }

protected:
    // Tells the processor's listeners every host parameter's current value, as
    // a change. A host that learns values only from changes (LV2) starts
    // listening after construction; this gives it the values it missed.
    // Any thread but the audio thread.
    void reportAllParameterValues();

    // The first statement of the most derived destructor: parks the message
    // thread until the whole instance is gone, when destroyed on another thread.
    void holdMessageThreadForTeardown() { ZrMessageThreadTeardownLock::acquire(); }

private:
    std::unique_ptr<ZrParamsManager> hub;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZrPluginInstance)
};
} // namespace juce
