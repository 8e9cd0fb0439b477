#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kestrel::test {

/// What `work` writes to standard error.
template <typename Work>
std::string errorsOf(Work work) {
    testing::internal::CaptureStderr();
    work();
    return testing::internal::GetCapturedStderr();
}

}  // namespace kestrel::test
