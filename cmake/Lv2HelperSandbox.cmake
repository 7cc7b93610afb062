# JUCE's LV2 post-build step runs a target named juce_lv2_helper, which JUCE
# creates only when no such target exists. Define it first, from a source that
# runs JUCE's description writer inside a throw-away HOME and then mends the
# description it wrote.
if(NOT TARGET juce_lv2_helper AND NOT APPLE)
    get_target_property(_tessel_juce_modules juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    add_executable(juce_lv2_helper "${CMAKE_CURRENT_LIST_DIR}/lv2_helper/SandboxedLv2Helper.cpp")
    target_include_directories(juce_lv2_helper PRIVATE "${_tessel_juce_modules}")
    target_compile_features(juce_lv2_helper PRIVATE cxx_std_17)
    set_target_properties(juce_lv2_helper PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
    set(THREADS_PREFER_PTHREAD_FLAG ON)
    find_package(Threads REQUIRED)
    target_link_libraries(juce_lv2_helper PRIVATE ${CMAKE_DL_LIBS} Threads::Threads)
    target_compile_definitions(juce_lv2_helper PRIVATE
        TESSEL_LV2_URI="${TESSEL_LV2_URI}"
        TESSEL_LV2_MINOR_VERSION=${TESSEL_LV2_MINOR_VERSION}
        TESSEL_LV2_MICRO_VERSION=${TESSEL_LV2_MICRO_VERSION})
endif()
