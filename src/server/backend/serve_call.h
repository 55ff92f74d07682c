#pragma once

#include <algorithm>
#include <exception>
#include <span>
#include <stdexcept>
#include <string_view>

#include "engine/runtime/log.h"
#include "protocol/calls.h"
#include "protocol/codec.h"
#include "protocol/envelope.h"
#include "server/service.h"

namespace server {

// Thrown by the handler of a call to answer it with an error.
class Refusal : public std::exception {
public:
    explicit Refusal(protocol::Status status) : status(status) {}

    protocol::Status status;
};

inline void Require(bool condition, protocol::Status otherwise) {
    if (!condition) throw Refusal(otherwise);
}

// What a call of one type costs the server, in units of a plain read.
template <typename Type>
struct CallCost {
    Type type;
    double cost = 1;
};

// The cost that the table gives the message's type. A message of any other type is not answered
// but ends its connection, which costs what a plain read does.
template <typename Type>
double CostInTable(std::span<const CallCost<Type>> table, std::string_view message) {
    const Type type = protocol::TypeOf<Type>(message);
    const auto found = std::ranges::find(table, type, &CallCost<Type>::type);
    return found == table.end() ? 1 : found->cost;
}

// Replies to a call of one of `Requests` with what `handle` answers for it. Any other message
// ends the connection, since there is no id to reply to.
template <typename... Requests, typename Handler>
void ServeCall(ServiceHost& host, ConnectionId connection, std::string_view message,
               const Handler& handle) {
    protocol::Reply reply;
    bool understood = true;
    try {
        understood = protocol::Dispatch<protocol::Call<Requests>...>(
            message, [&]<typename Request>(const protocol::Call<Request>& call) {
                reply.id = call.id;
                const typename Request::Answer answer = handle(call.request);
                reply.answer = protocol::EncodeFields(answer);
            });
    } catch (const Refusal& refusal) {
        reply.status = refusal.status;
    } catch (const std::runtime_error& error) {
        engine::LogError("A request failed: {}", error.what());
        reply.status = protocol::Status::ServerFault;
    }

    if (understood) {
        host.Send(connection, protocol::Encode(reply));
    } else {
        host.Close(connection);
    }
}

}  // namespace server
