/*
 * Puts one game together and ties the server's clients to its frame loop. The constructor stores
 * the settings, registers what the seams supply, creates the clients and only then builds the
 * scene, whose components need all of these in the runtime. From then on the runtime's events
 * drive the clients: between frames they are polled with the time of the last frame, and when the
 * runtime works out how long it may wait, they lower that wait to their next due time.
 */
#include "app/app.h"

#include <algorithm>

#include "app/scene.h"
#include "platform/backend/backend_client.h"
#include "platform/device/device_identity.h"
#include "platform/device/link_opener.h"
#include "platform/net/http_client.h"
#include "platform/preferences/preference_store.h"
#include "platform/realtime/chat_client.h"
#include "platform/realtime/realtime_client.h"
#include "platform/social/social_client.h"

namespace baloot {

// The clients of the server's services. They deliver their answers between frames.
struct App::Clients {
    Clients(engine::Runtime& runtime, const Seams& seams)
        : server(seams.server),
          backend(seams.transport),
          social(seams.transport, runtime.Shared<platform::DeviceIdentity>().Identifier()),
          realtime(seams.transport),
          chat(seams.transport),
          polling(
              runtime.onBetweenFrames.Subscribe([this, &runtime] { Poll(runtime.FrameTime()); })),
          waiting(runtime.onWorkDue.Subscribe(
              [this, &runtime](double& seconds) { LowerToDue(seconds, runtime.FrameTime()); })) {
        runtime.Provide<platform::ServerAddress>(server);
        runtime.Provide<platform::HttpClient>(seams.http);
        runtime.Provide<platform::BackendClient>(backend);
        runtime.Provide<platform::SocialClient>(social);
        runtime.Provide<platform::RealtimeClient>(realtime);
        runtime.Provide<platform::ChatClient>(chat);
    }

    void Poll(double elapsedSeconds) {
        backend.Poll(elapsedSeconds);
        social.Poll(elapsedSeconds);
        realtime.Poll(elapsedSeconds);
        chat.Poll(elapsedSeconds);
    }

    // The next poll hands the clients the time of the last frame, which they have not had yet.
    void LowerToDue(double& seconds, double unpolledSeconds) const {
        const double due = std::min({backend.SecondsUntilDue(), social.SecondsUntilDue(),
                                     realtime.SecondsUntilDue(), chat.SecondsUntilDue()});
        // With a client due in 0.5 s and a last frame of 0.1 s still to be handed over, the wait
        // becomes at most 0.4 s. A wait that is already shorter stays.
        seconds = std::min(seconds, due - unpolledSeconds);
    }

    platform::ServerAddress server;
    platform::BackendClient backend;
    platform::SocialClient social;
    platform::RealtimeClient realtime;
    platform::ChatClient chat;
    // Declared after the clients, so the subscriptions are made once all four exist and are
    // destroyed before them.
    engine::Subscription polling;
    engine::Subscription waiting;
};

App::App(const Seams& seams, const Catalogue& catalogue, const Settings& settings)
    : runtime(seams.clock, seams.files, seams.seed) {
    runtime.Shared<Settings>() = settings;
    runtime.Provide<platform::LinkOpener>(seams.links);
    seams.provideHost(runtime);
    clients = std::make_unique<Clients>(runtime, seams);
    BuildScene(runtime, catalogue);
}

// Defaulted here because unique_ptr needs the complete Clients to delete it.
App::~App() = default;

void App::Save() {
    runtime.Shared<platform::PreferenceStore>().Flush();
}

}  // namespace baloot
