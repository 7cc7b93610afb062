namespace juce
{
namespace
{
#if JUCE_DSP_USE_SHARED_FFTW && JUCE_LINUX
// FFTW keeps its plans' twiddle tables for as long as the library is
// loaded, while JUCE opens and closes libfftw3f with every FFT object:
// each reload would strand the last tables. Held open here once, the
// library and its tables stay for the life of the process. (The handle
// stays reachable, so nothing counts as leaked.)
[[maybe_unused]] const auto* const fftwHeldOpen = new DynamicLibrary ("libfftw3f.so");
#endif
} // namespace

bool ZrFftEngineInfo::usesFftw()
{
#if JUCE_DSP_USE_SHARED_FFTW && ! JUCE_MAC && ! JUCE_WINDOWS
    DynamicLibrary library;

    if (! library.open ("libfftw3f.so"))
        return false;

    for (auto* symbol : { "fftwf_plan_dft_1d", "fftwf_plan_dft_r2c_1d", "fftwf_plan_dft_c2r_1d",
                          "fftwf_destroy_plan", "fftwf_execute_dft", "fftwf_execute_dft_r2c",
                          "fftwf_execute_dft_c2r" })
        if (library.getFunction (symbol) == nullptr)
            return false;

    return true;
#else
    return false;
#endif
}

String ZrFftEngineInfo::getEngineName()
{
    return usesFftw() ? "FFTW" : "JUCE fallback";
}
} // namespace juce
