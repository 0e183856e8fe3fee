#pragma once
#include <string>
#include <utility>

namespace engine {

// How an action that hands back nothing else went: true when it failed, with
// the reason. Never ignored, so a failed write cannot pass for a good one.
class [[nodiscard]] Failure {
public:
    Failure() = default;  // it went well
    Failure(std::string reason) : failed_(true), reason_(std::move(reason)) {}
    Failure(const char* reason) : Failure(std::string(reason)) {}

    explicit operator bool() const { return failed_; }
    // Empty when it went well.
    const std::string& reason() const { return reason_; }

private:
    bool failed_ = false;
    std::string reason_;
};

}  // namespace engine
