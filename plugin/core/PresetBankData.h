#pragma once

// The built-in preset bank as one binary value-tree stream, generated at build
// time from plugin/core/bank/BuiltInPresets.txt.
namespace TesselPresetBankData
{
extern const unsigned char data[];
extern const int size;
} // namespace TesselPresetBankData
