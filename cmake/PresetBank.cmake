# The built-in preset bank is kept as a readable table in the repository. A
# small generator (plain C++, no JUCE) turns it into the binary value-tree
# stream that the plug-in embeds, as a generated source of the shared target.
add_executable(tessel_bank_generator
    "${CMAKE_CURRENT_SOURCE_DIR}/tools/bank_generator/BankGenerator.cpp")

# A fuzzing build instruments every target for coverage; the generator needs
# the coverage runtime to link, though it never runs under the fuzzer.
if(TESSEL_BUILD_FUZZERS)
    target_link_options(tessel_bank_generator PRIVATE -fsanitize=fuzzer-no-link)
endif()

set(TESSEL_BANK_TABLE "${CMAKE_CURRENT_SOURCE_DIR}/plugin/core/bank/BuiltInPresets.txt")
set(TESSEL_BANK_SOURCE "${CMAKE_CURRENT_BINARY_DIR}/generated/PresetBankData.cpp")

add_custom_command(
    OUTPUT "${TESSEL_BANK_SOURCE}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/generated"
    COMMAND tessel_bank_generator "${TESSEL_BANK_TABLE}" "${TESSEL_BANK_SOURCE}"
    DEPENDS tessel_bank_generator "${TESSEL_BANK_TABLE}"
    COMMENT "Building the built-in preset bank"
    VERBATIM)

target_sources(ZRTessel PRIVATE "${TESSEL_BANK_SOURCE}")
