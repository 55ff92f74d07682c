#include <gmock/gmock.h>

#include "engine/ui/canvas.h"
#include "platform/realtime/realtime_client.h"
#include "screens/prototypes/chat_vusk.h"
#include "screens/prototypes/chatt.h"
#include "shell/ui_manager.h"
#include "sim/world.h"

namespace baloot {
namespace {

template <class Prototype>
sim::Device& DeviceWith(sim::World& world) {
    sim::Device& device = world.AddDevice();
    device.SignIn();
    device.Shell().Object().Add<Prototype>();
    world.Advance(1);
    return device;
}

const platform::RealtimeClient& ClientOf(const sim::Device& device) {
    return device.GetRuntime().Use<platform::RealtimeClient>();
}

TEST(Prototypes, TheNewestLineTopsEveryMembersList) {
    sim::World world;
    sim::Device& writer = DeviceWith<Chatt>(world);
    DeviceWith<Chatt>(world);
    for (const char* line : {"first", "second"}) {
        writer.GetCanvas().Tap(writer.Find("field"));
        writer.Type(line);
        writer.Tap("Send");
    }
    world.Advance(1);
    for (const sim::Device& device : world.Devices()) {
        EXPECT_EQ(device.Find("lines").ChildCount(), 2);
        EXPECT_EQ(device.Find("Massage").Text(), ClientOf(writer).NickName() + " : second");
    }
    EXPECT_THAT(world.Failures(), testing::IsEmpty());
}

TEST(Prototypes, TheDefaultRoomIsGivenUpForANamedOne) {
    sim::World world;
    sim::Device& device = DeviceWith<ChatVusk>(world);
    const auto waitForRoom = [&](const std::string& name) {
        world.WaitUntil(name, [&] {
            const platform::RoomView* room = ClientOf(device).Room();
            return room != nullptr && room->name == name && device.Find("ChatPanel");
        });
    };
    waitForRoom("vusk");
    device.Tap("Back");
    device.GetCanvas().Tap(device.Find("field"));
    device.Type("majlis");
    device.Tap("Create");
    waitForRoom("majlis");
    device.Tap("Leave");
    EXPECT_EQ(ClientOf(device).Room(), nullptr);
}

}  // namespace
}  // namespace baloot
