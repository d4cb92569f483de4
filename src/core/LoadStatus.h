#pragma once

// How a load of pending items went, for callers that try it again later: a
// load that failed is retried at the next notice check rather than hours
// later, and a retry that fails again does not repeat its message.
namespace core {

struct LoadStatus {
    bool quiet = false;  // in: no message on failure
    bool failed = false; // out: the load stopped on an error
};

} // namespace core
