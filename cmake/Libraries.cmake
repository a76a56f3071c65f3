# The installed libraries, as imported targets.

find_package(GTest CONFIG REQUIRED)
find_package(ZLIB REQUIRED)
foreach(library IN ITEMS libcurl muparser samplerate sleef soundtouch)
    pkg_check_modules(${library} REQUIRED IMPORTED_TARGET ${library})
endforeach()

# Static, and hidden in the bundles: FFTW's planner is global state that a host may use too.
find_library(FFTW_FLOAT libfftw3f.a REQUIRED)
find_library(FFTW_DOUBLE libfftw3.a REQUIRED)
find_library(RUBBERBAND librubberband.a REQUIRED)
add_library(fftw INTERFACE)
target_link_libraries(fftw INTERFACE ${FFTW_FLOAT})
# The pitch detector of imported audio; it plans its transforms with the same FFTW.
find_library(AUBIO libaubio.a REQUIRED)
add_library(aubio INTERFACE)
target_link_libraries(aubio INTERFACE ${AUBIO} ${FFTW_FLOAT} m)
add_library(rubberband INTERFACE)
target_link_libraries(rubberband INTERFACE ${RUBBERBAND} ${FFTW_DOUBLE} PkgConfig::samplerate)

set(LUMAR_LIBRARY_DEFINITIONS FMT_HEADER_ONLY=1)
