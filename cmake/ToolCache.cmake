# The per-user folder where scripts/setup puts JUCE and the FST headers and the build looks for
# them: $XDG_CACHE_HOME/lumar, or ~/.cache/lumar when that variable does not hold an absolute path,
# which the XDG rules ignore. Included by cmake/Juce.cmake as lumar_tool_cache; scripts/setup reads
# it from `cmake -P cmake/ToolCache.cmake`, which prints it, so that the two look in one place.

set(lumar_tool_cache "$ENV{XDG_CACHE_HOME}")
if(NOT lumar_tool_cache MATCHES "^/")
    set(lumar_tool_cache "$ENV{HOME}/.cache")
endif()
string(APPEND lumar_tool_cache "/lumar")

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${lumar_tool_cache}")
endif()
