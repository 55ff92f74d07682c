#pragma once

#include <functional>

#include "protocol/calls.h"

namespace platform {

using protocol::Done;
using protocol::Status;
using protocol::TextMap;

// How a request ended. The value is empty unless it succeeded.
template <typename T>
struct Result {
    Status status = Status::Ok;
    T value{};

    bool Ok() const { return status == Status::Ok; }
};

// Called exactly once, from the client's Poll, unless the client is destroyed first. It may be
// empty, and it may make further requests.
template <typename T>
using Callback = std::function<void(const Result<T>&)>;

}  // namespace platform
