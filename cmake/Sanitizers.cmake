# Sanitizer flags for every target of a build; chosen with -DTESSEL_SANITIZE.
#
# A sanitized build is there to find faults, and its reports need only file,
# line and function: line tables (-g1) in place of full debug information,
# and -O1 where the build optimises, compile in about a third of the time.
function(tessel_apply_sanitizers target)
    set(report_flags -g1 $<$<CONFIG:RelWithDebInfo,Release>:-O1>)

    if(TESSEL_SANITIZE STREQUAL "address")
        target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined ${report_flags})
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    elseif(TESSEL_SANITIZE STREQUAL "thread")
        target_compile_options(${target} PUBLIC -fsanitize=thread -fno-omit-frame-pointer ${report_flags})
        target_link_options(${target} PUBLIC -fsanitize=thread)
    elseif(NOT TESSEL_SANITIZE STREQUAL "")
        message(FATAL_ERROR "Unknown TESSEL_SANITIZE value '${TESSEL_SANITIZE}'")
    endif()
endfunction()
