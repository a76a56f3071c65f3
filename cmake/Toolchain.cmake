# Language level, optimisation, sanitizers, linker and compiler cache, for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Flags that change the meaning of code. The precompiled headers are built with the same list.
set(LUMAR_CODE_FLAGS -fPIC -fvisibility=hidden -fvisibility-inlines-hidden -pthread
    -ffunction-sections -fdata-sections -fno-math-errno)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
# JUCE on Linux takes a debug build from _DEBUG, which its own modules are given as well.
set(CMAKE_CXX_FLAGS_DEBUG "-g -DDEBUG=1 -D_DEBUG=1")
add_link_options(-fuse-ld=lld-19 -pthread LINKER:--gc-sections LINKER:--as-needed)

if(LUMAR_SANITIZE)
    set(CMAKE_CXX_FLAGS_RELEASE "-O1 -gline-tables-only -DNDEBUG -D_GLIBCXX_ASSERTIONS")
    list(APPEND LUMAR_CODE_FLAGS -fsanitize=${LUMAR_SANITIZE} -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${LUMAR_SANITIZE})
    if(LUMAR_BUNDLES)
        # A bundle and the program that loads it must share one sanitizer runtime.
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-resource-dir
            OUTPUT_VARIABLE resource_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
        add_link_options(-shared-libsan LINKER:-rpath,${resource_dir}/lib/linux)
    endif()
endif()
add_compile_options(${LUMAR_CODE_FLAGS})

find_program(CCACHE ccache)
if(CCACHE)
    # Paths are hashed relative to the checkout, so that all checkouts share one cache. The
    # settings travel in a script, because JUCE hands only a launcher's first word on to the CMake
    # run that builds its helper program.
    set(launcher "${PROJECT_BINARY_DIR}/ccache-launcher")
    file(CONFIGURE OUTPUT "${launcher}" @ONLY CONTENT [[#!/bin/sh
export CCACHE_BASEDIR="@PROJECT_SOURCE_DIR@" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
exec "@CCACHE@" "$@"
]])
    file(CHMOD "${launcher}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
        GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${launcher}")
    set(CMAKE_C_COMPILER_LAUNCHER "${launcher}")
endif()
