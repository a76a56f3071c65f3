# JUCE, from the per-user cache that scripts/setup fills.
#
# juce_headers  what our code compiles against
# juce_modules  the modules compiled once for tests and tools, with plug-in hosting switched on;
#               the bundles compile their own copy (src/plugin)

include("${CMAKE_CURRENT_LIST_DIR}/ToolCache.cmake")
if(DEFINED ENV{LUMAR_JUCE_DIR})
    set(LUMAR_JUCE_DIR "$ENV{LUMAR_JUCE_DIR}" CACHE PATH "The JUCE source tree")
endif()
set(LUMAR_JUCE_DIR "${lumar_tool_cache}/juce-8.0.6" CACHE PATH "The JUCE source tree")
set(LUMAR_FST_DIR "${lumar_tool_cache}/fst-0.177" CACHE PATH "The folder that holds pluginterfaces/vst2.x")
if(NOT EXISTS "${LUMAR_JUCE_DIR}/CMakeLists.txt" OR NOT EXISTS "${LUMAR_FST_DIR}")
    message(FATAL_ERROR "JUCE or the FST headers are missing: run scripts/setup")
endif()

# scripts/setup applies our patches to the tree and keeps a copy of each in it: a tree whose
# copies differ from the repository's patches was not patched as this checkout needs.
file(GLOB juce_patches CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/scripts/patches/juce/*.patch")
file(GLOB juce_applied "${LUMAR_JUCE_DIR}/.lumar-patches/*.patch")
list(LENGTH juce_patches wanted_count)
list(LENGTH juce_applied applied_count)
if(NOT wanted_count EQUAL applied_count)
    message(FATAL_ERROR "${LUMAR_JUCE_DIR} is not patched as this checkout needs: run scripts/setup")
endif()
foreach(patch IN LISTS juce_patches)
    get_filename_component(name "${patch}" NAME)
    set(copy "${LUMAR_JUCE_DIR}/.lumar-patches/${name}")
    file(SHA256 "${patch}" wanted)
    set(applied "")
    if(EXISTS "${copy}")
        file(SHA256 "${copy}" applied)
    endif()
    if(NOT applied STREQUAL wanted)
        message(FATAL_ERROR "${LUMAR_JUCE_DIR} lacks ${name} as this checkout has it: run "
            "scripts/setup")
    endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${juce_patches})

add_subdirectory("${LUMAR_JUCE_DIR}" juce EXCLUDE_FROM_ALL SYSTEM)
juce_set_vst2_sdk_path("${LUMAR_FST_DIR}")

set(LUMAR_JUCE_MODULES juce_core juce_events juce_data_structures juce_graphics juce_gui_basics
    juce_gui_extra juce_audio_basics juce_audio_formats juce_audio_devices juce_audio_processors
    juce_audio_utils juce_dsp)

set(LUMAR_JUCE_DEFINITIONS JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1 JUCE_WEB_BROWSER=0 JUCE_USE_CURL=0
    JUCE_USE_MP3AUDIOFORMAT=1 JUCE_ALSA=1 JUCE_JACK=1 JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_VST3_CAN_REPLACE_VST2=0 JUCE_DISABLE_JUCE_VERSION_PRINTING=1)
foreach(module IN LISTS LUMAR_JUCE_MODULES)
    list(APPEND LUMAR_JUCE_DEFINITIONS JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()

add_library(juce_headers INTERFACE)
target_include_directories(juce_headers SYSTEM INTERFACE "${LUMAR_JUCE_DIR}/modules")
target_compile_definitions(juce_headers INTERFACE ${LUMAR_JUCE_DEFINITIONS})

# This JUCE tree bundles no codecs.
find_package(PkgConfig REQUIRED)
pkg_check_modules(codecs REQUIRED IMPORTED_TARGET
    flac vorbis vorbisenc vorbisfile ogg libpng libjpeg zlib)

# Compiles JUCE's modules into a target.
function(lumar_compile_juce target)
    target_link_libraries(${target} PRIVATE ${LUMAR_JUCE_MODULES} PkgConfig::codecs
        PUBLIC juce_headers)
    # JUCE is not ours to mend: its warnings and its undefined behaviour are not reported.
    target_compile_options(${target} PRIVATE -w -fno-sanitize=undefined)
endfunction()

add_library(juce_modules STATIC EXCLUDE_FROM_ALL)
lumar_compile_juce(juce_modules)
target_link_libraries(juce_modules PRIVATE juce_vst2_sdk juce_vst3_headers)
target_compile_definitions(juce_modules PRIVATE JUCE_STANDALONE_APPLICATION=1
    JUCE_PLUGINHOST_VST=1 JUCE_PLUGINHOST_VST3=1)
set_property(SOURCE "${LUMAR_JUCE_DIR}/modules/juce_audio_processors/juce_audio_processors.cpp"
    PROPERTY COMPILE_DEFINITIONS VST_LOGGING=0)
