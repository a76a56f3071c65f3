// The third-party headers that are precompiled for the rooms that draw nothing. JUCE's graphics
// headers stay out, because they add static initialisers to every file that sees them.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <complex>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>
#include <nlohmann/json.hpp>
