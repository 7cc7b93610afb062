#include "Tessel_AnalyserRefresh.h"

const Tessel_AnalyserRefresh::Spectra* Tessel_AnalyserRefresh::refresh (Source& source)
{
    if (! source.isReadable())
        return nullptr;

    // Taken on every refresh, with or without a new block, so the spectra keep falling.
    return source.takeBlock();
}
