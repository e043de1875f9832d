#pragma once

#include <gmock/gmock.h>

/// Expects a statement to throw an error of that kind whose what() matches a text or a matcher.
#define EXPECT_ERROR(statement, Kind, text) EXPECT_THAT([&] { statement; }, ::testing::ThrowsMessage<Kind>(text))
