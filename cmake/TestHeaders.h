// The third-party headers that are precompiled for the tests.
#pragma once

#include "ProductHeaders.h"

#define GTEST_HAS_PTHREAD 1 // as on the command line that its CMake package makes

#include <gmock/gmock.h>
#include <gtest/gtest.h>
