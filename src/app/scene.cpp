/*
 * Gives the runtime a Shell object and hangs the game's components on it. BuildScene switches the
 * object off, lets five helpers fill it and switches it on again. The helpers go from the services
 * over the shell to the lobby, social and table screens, so moving a call or an Add changes who
 * has its first frame before whom. Some components are also registered with the runtime under an
 * interface, so that other code can ask for that without naming the class.
 */
#include "app/scene.h"

#include "screens/lobby/ad_panel.h"
#include "screens/lobby/daily_bonus_screen.h"
#include "screens/lobby/home_screen.h"
#include "screens/lobby/language_screen.h"
#include "screens/lobby/lucky/lucky_card_screen.h"
#include "screens/lobby/lucky/prizes_screen.h"
#include "screens/lobby/profile_screen.h"
#include "screens/lobby/rate_screen.h"
#include "screens/lobby/settings_screen.h"
#include "screens/lobby/social/friends_screen.h"
#include "screens/lobby/social/leaderboard_screen.h"
#include "screens/lobby/social/notification_screen.h"
#include "screens/lobby/social/social_dialog_host.h"
#include "screens/table/bet_screen.h"
#include "screens/table/bid_selection_screen.h"
#include "screens/table/game_over_screen.h"
#include "screens/table/game_play_screen.h"
#include "screens/table/match_maker_screen.h"
#include "screens/table/private_screen.h"
#include "screens/table/projects_screen.h"
#include "screens/table/score_screen.h"
#include "services/ads/ads_manager.h"
#include "services/backend/backend_manager.h"
#include "services/chat/chat_manager.h"
#include "services/games_service_authentication.h"
#include "services/online/network_manager.h"
#include "services/player/player_data.h"
#include "services/player/xpoints.h"
#include "services/utilities.h"
#include "shell/busy_screen.h"
#include "shell/catalogue/audio_manager.h"
#include "shell/message_screen.h"
#include "shell/splash_screen.h"
#include "shell/ui_manager.h"
#include "shell/widgets/language_manager.h"

namespace baloot {
namespace {

// These are added before the rest, so their first frames precede those of the shell and of all
// screens.
void AddServices(engine::SceneObject& shell) {
    shell.Add<PlayerData>();
    // Add returns the new component, which is registered at once as the ExperienceLedger;
    // NetworkManager becomes the MatchLink in the same way.
    shell.GetRuntime().Provide<ExperienceLedger>(shell.Add<XPoints>());
    shell.Add<Utilities>();
    shell.Add<BackendManager>();
    shell.GetRuntime().Provide<MatchLink>(shell.Add<NetworkManager>());
    shell.Add<ChatManager>();
    shell.Add<AdsManager>();
    shell.Add<GamesServiceAuthentication>();
}

// Runs before the lobby, social and table screens are added, so UIManager has had its first frame
// before any of those has one.
void AddShell(engine::SceneObject& shell, const Catalogue& catalogue) {
    shell.Add<SkinManager>(catalogue);
    shell.Add<AudioManager>();
    shell.Add<LanguageManager>();
    shell.Add<GUIBaseClass>();
    auto& manager = shell.Add<UIManager>();
    // Both interfaces lead to the same UIManager, so ShellLink and TableBridge share its state.
    shell.GetRuntime().Provide<ShellLink>(manager);
    shell.GetRuntime().Provide<TableBridge>(manager);

    shell.Add<SplashScreen>();
    shell.Add<MessageScreen>();
    shell.Add<BusyScreen>();
}

void AddLobbyScreens(engine::SceneObject& shell) {
    shell.Add<LanguageScreen>();
    shell.Add<HomeScreen>();
    shell.Add<DailyBonusScreen>();
    shell.Add<ProfileScreen>();
    shell.Add<SettingsScreen>();
    shell.Add<LuckyCardScreen>();
    shell.Add<PrizesScreen>();
    shell.Add<RateScreen>();
    shell.Add<AdPanel>();
}

void AddSocialScreens(engine::SceneObject& shell) {
    shell.Add<LeaderboardScreen>();
    shell.Add<FriendsScreen>();
    shell.Add<NotificationScreen>();
    shell.Add<SignInScreen>();
    shell.Add<RecipientsScreen>();
    shell.Add<SocialDialogHost>();
}

// Added last: a screen at the end of this list has its first frame after everything else here.
void AddTableScreens(engine::SceneObject& shell) {
    shell.Add<BetScreen>();
    shell.Add<PrivateScreen>();
    shell.Add<MatchMakerScreen>();
    shell.Add<GamePlayScreen>();
    shell.Add<ProjectsScreen>();
    shell.Add<BidSelectionScreen>();
    shell.Add<ScoreScreen>();
    shell.Add<GameOverScreen>();
}

}  // namespace

// Components have their first frame in the order in which they are added. The object is inactive
// until all are there, so that they find each other when they are enabled.
void BuildScene(engine::Runtime& runtime, const Catalogue& catalogue) {
    engine::SceneObject& shell = runtime.Scene().CreateChild("Shell");
    // Must come before the first Add. Otherwise early components would be enabled while the later
    // ones they look for do not exist yet.
    shell.SetActive(false);
    AddServices(shell);
    AddShell(shell, catalogue);
    AddLobbyScreens(shell);
    AddSocialScreens(shell);
    AddTableScreens(shell);
    shell.SetActive(true);
}

}  // namespace baloot
