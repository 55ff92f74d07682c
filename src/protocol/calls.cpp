/*
 * Maps each Status to a string literal, so the returned view stays valid for the whole run.
 */
#include "protocol/calls.h"

namespace protocol {

std::string_view Describe(Status status) {
    switch (status) {
        case Status::Ok:
            return "ok";
        case Status::Invalid:
            return "invalid request";
        case Status::NotSignedIn:
            return "not signed in";
        case Status::Denied:
            return "denied";
        case Status::NotFound:
            return "not found";
        case Status::ServerFault:
            return "server fault";
        case Status::Unreachable:
            return "server unreachable";
        case Status::TimedOut:
            return "timed out";
        case Status::Cancelled:
            return "cancelled";
    }
    // Reached by a value without an enumerator: the codec casts any byte to Status, so a reply
    // could carry 50.
    return "unknown status";
}

}  // namespace protocol
