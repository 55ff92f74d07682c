/*
 * Shows the score sheet of a finished deal, counts down, saves a picture of the sheet and closes.
 * The table kLines drives both halves of the work: Build makes a row from each entry, and Fill
 * writes the deal's values into the rows and hides those with nothing to tell. DealOver runs the
 * whole sequence, from filling the sheet and reporting the outcome for the experience points to
 * removing the screen. The picture is taken by a routine of its own, so saving it does not hold up
 * the closing.
 */
#include "screens/table/score_screen.h"

#include <cmath>

#include "engine/runtime/log.h"
#include "engine/ui/device.h"
#include "screens/table/ornaments.h"
#include "services/player/xpoints.h"
#include "shell/ui_manager.h"
#include "shell/widgets/animation_manager.h"

namespace baloot {
namespace {

using enum alignment;

// The ribbon takes the room of this many rows.
constexpr int kTopRows = 3;

// Pointers to members name the two fields of a DealResult that a row shows, so a new row needs
// only a new entry in kLines.
struct Line {
    ScoreText label;
    const char* name;
    int DealResult::*southNorth;
    int DealResult::*eastWest;
};

using Deal = DealResult;
// The rows appear in this order. TotalPoints and BidResult read the same fields, but ValuesOf
// changes the second when the contract is broken.
constexpr Line kLines[] = {
    {ScoreText::CardPoints, "roundPointsBase", &Deal::SouthNorthRoundPoints,
     &Deal::EastWestRoundPoints},
    {ScoreText::Projects, "projectsPointsBase", &Deal::SouthNorthProjectPoints,
     &Deal::EastWestProjectPoints},
    {ScoreText::AllTricks, "allHandsBase", &Deal::SouthNorthAllHandsPoints,
     &Deal::EastWestAllHandsPoints},
    {ScoreText::LastTrick, "floorPointsBase", &Deal::SouthNorthFloorPoints,
     &Deal::EastWestFloorPoints},
    {ScoreText::TotalPoints, "totalPointsBase", &Deal::SouthNorthPoints, &Deal::EastWestPoints},
    {ScoreText::BidResult, "contractStatusBase", &Deal::SouthNorthPoints, &Deal::EastWestPoints},
    {ScoreText::Multiplied, "scoreMultiplierBase", &Deal::SouthNorthMultiplePoints,
     &Deal::EastWestMultiplePoints},
    {ScoreText::Baloot, "balootPointsBase", &Deal::SouthNorthBalootPoints,
     &Deal::EastWestBalootPoints},
    {ScoreText::Score, "finalScoreBase", &Deal::SouthNorthScore, &Deal::EastWestScore},
};

// A broken contract gives the bidders' points to their opponents, except in a tie.
PerTeam<int> ValuesOf(const Line& line, const DealResult& deal) {
    PerTeam<int> values{deal.*line.southNorth, deal.*line.eastWest};
    if (line.label == ScoreText::BidResult && deal.ContractNotKept) {
        const Team bidders = TeamOf(deal.Contract.OriginalBidder);
        // The points are added before the bidders' own are cleared. Bidders with 70 against 92 end
        // with 0 against 162; in a tie of 81 each they end with 0 and the opponents keep 81.
        if (values.southNorth != values.eastWest) values[Opponents(bidders)] += values[bidders];
        values[bidders] = 0;
    }
    return values;
}

// BidResult always stays, because it carries the tag that says how the contract ended. Score
// depends on the points, so it can appear even when both scores are 0. Any other row goes when
// both of its values are 0.
bool IsWorthShowing(const Line& line, const DealResult& deal) {
    if (line.label == ScoreText::BidResult) return true;
    if (line.label == ScoreText::Score)
        return deal.SouthNorthPoints != 0 || deal.EastWestPoints != 0;
    return ValuesOf(line, deal) != PerTeam<int>{};
}

DealOutcome OutcomeOf(const DealResult& deal) {
    const Contract& contract = deal.Contract;
    const bool weBid = TeamOf(contract.OriginalBidder) == Team::SouthNorth;
    // `bid` is about the user alone, while `win` is about the team. `win` is true if the team bid
    // and kept the contract, or if the opponents bid and broke it. The two comparisons below are
    // strict, so 0 against 0 counts for neither side.
    return {.bid = contract.OriginalBidder == PlayerPosition::SOUTH,
            .win = weBid != deal.ContractNotKept,
            .lastHand = deal.SouthNorthFloorPoints > deal.EastWestFloorPoints,
            .allHand = deal.SouthNorthAllHandsPoints > deal.EastWestAllHandsPoints,
            .X2 = contract.IsDoubled,
            .X3 = contract.IsThree,
            .X4 = contract.IsFour,
            .Gahwa = contract.IsGahwa};
}

// The game's summary names the run of three in English, such as "1X SIRA 1X 100".
std::string InPlayersWords(std::string projectTexts, const SkinManager& skin) {
    constexpr std::string_view kSira = "SIRA";
    const std::string& sira = skin.Text(UiText::Sira);
    // The search goes on behind the inserted word, so it ends even if the translation itself
    // contains the word that is sought.
    for (auto at = projectTexts.find(kSira); at != std::string::npos;
         at = projectTexts.find(kSira, at + sira.size())) {
        projectTexts.replace(at, kSira.size(), sira);
    }
    return projectTexts;
}

// The user's team stands left of the middle, the opponents at the left edge.
Placement InColumn(const Screen& screen, Team team, ui::Vec2 size, ui::Vec2 offset = {}) {
    if (team == Team::SouthNorth) return {MiddleCenter, size, offset + ui::Vec2{-screen.W(5), 0}};
    return {MiddleLeft, size, offset + ui::Vec2{screen.W(15), 0}};
}

}  // namespace

void ScoreScreen::Build() {
    CreatePopUp("ScoreScreen", {.size = {W(90), H(80)}});
    // A little above the middle, so that its ribbon stands out over the top edge.
    const ui::Widget contents = CreateColumn(base, "content", W(80), H(5));
    CreateHeader(contents);
    for (const Line& line : kLines) CreateRow(contents, line.label, line.name);
    // The project texts and the tags hang on rows found through RowOf, so the rows have to be
    // created before this loop.
    for (const Team team : kTeams) {
        projectTexts[team] =
            Gui().CreateText("", RowOf(ScoreText::Projects).base,
                             InColumn(*this, team, {W(19), W(3)}, {0, -W(4)}), FontSize(3));
        contractStatusTags[team] = Gui().CreateImage(
            Skin().BID_RESULT_WIN, "contractStatusTag", RowOf(ScoreText::BidResult).base,
            InColumn(*this, team, {W(10), W(10)}, {W(7), 0}));
    }
    const ui::Widget info = Gui().CreateImage(Skin().SCORE_INFO_BASE, "info", base,
                                              {BottomCenter, {W(44), W(8)}, {0, -W(5)}});
    timerTxt = Gui().CreateText("Time", info, {.size = {W(40), W(5)}}, FontSize(2));
    Localize(timerTxt, ScoreText::Time);
    confetti = CreateScoreConfetti(*this);
}

void ScoreScreen::CreateHeader(const ui::Widget& contents) {
    const ui::Widget top = contents.AddChild("popUpTopBase");
    // The same truncated row height, taken kTopRows times, is what Fill allows for the ribbon.
    GUIBaseClass::MakeItemScrollable(top, W(75), kTopRows * std::trunc(W(12)));
    contractTxt = CreateSuitRibbon(*this, top, -W(5), "contractTxt", ui::kBlack);

    const ui::Widget usThem = contents.AddChild("usThem");
    GUIBaseClass::MakeItemScrollable(usThem, W(75), W(5));
    for (const Team team : kTeams) {
        CreateLabel(team == Team::SouthNorth ? UiText::Us : UiText::Them, usThem,
                    InColumn(*this, team, {W(15), W(5)}, {0, W(1)}), FontSize(2));
    }
}

void ScoreScreen::CreateRow(const ui::Widget& contents, ScoreText line, const char* name) {
    // The reference is used only within this call, before another row is appended.
    Row& row = rows.emplace_back();
    row.base = Gui().CreateImage(Skin().itemsBase, name, contents, {.size = ui::kZero});
    GUIBaseClass::MakeItemScrollable(row.base, W(75), W(12));
    CreateLabel(line, row.base, {MiddleRight, {W(25), W(4)}, {-W(15), 0}}, FontSize(2),
                textalign::Right);
    for (const Team team : kTeams) {
        row.values[team] =
            Gui().CreateText(team == Team::SouthNorth ? "southNorth" : "eastWest", row.base,
                             InColumn(*this, team, {W(15), W(5)}), FontSize(2));
    }
}

void ScoreScreen::ScreenOutAnimation(bool animation) {
    // The confetti is started with a delay, and a sheet that closes sooner must not set it off
    // afterwards.
    confettiCall.Stop();
    Screen::ScreenOutAnimation(animation);
}

engine::Routine ScoreScreen::DealOver(DealResult dealResult) {
    Fill(dealResult);
    // Goes by the deal's points and not by the score; equal points bring no confetti.
    if (dealResult.SouthNorthPoints > dealResult.EastWestPoints) {
        confettiCall = CallLater(0.5F, [this] { confetti.PlayConfetti(); });
    }
    XPoints::Instance(GetRuntime()).GameRoundXPPoints(OutcomeOf(dealResult));

    // Each number stands for one second. A limit of 5 shows 5, 4, 3, 2, 1, and the sheet closes
    // without ever showing 0.
    for (int left = static_cast<int>(Constants::scoreScreenWaitTimeLimit); left > 0; --left) {
        timerTxt.SetText(Skin().Text(MessageText::NextDealIn, left));
        co_await engine::Seconds(1);
    }
    // Starts before the shrinking, so that the sheet is still there to be pictured at the end of
    // the frame.
    shareScreenshot();
    // Not PopOut, whose first swell would be in the picture.
    Run(AnimationManager::TransformAnimation(base,
                                             {.toScale = ui::kZero, .duration = kScaleSeconds}));
    // Lasts exactly as long as the shrinking, so the screen is switched off only when the sheet
    // has gone.
    co_await engine::Seconds(kScaleSeconds);
    SetInactive();
    Shell().RemoveScreen(Id(), false);
}

void ScoreScreen::Fill(const DealResult& deal) {
    contractTxt.SetText(Skin().GetBidText(ToBidType(deal.Contract.Type), false));
    // Counting begins with the room of the ribbon, and each visible row adds one.
    int rowCount = kTopRows;
    for (const Line& line : kLines) {
        const Row& row = RowOf(line.label);
        row.base.SetActive(IsWorthShowing(line, deal));
        if (row.base.IsActive()) ++rowCount;
        for (const Team team : kTeams) {
            // Hidden rows are written too, so no row keeps the values of an earlier deal.
            row.values[team].SetText(std::to_string(ValuesOf(line, deal)[team]));
        }
    }
    projectTexts.southNorth.SetText(InPlayersWords(deal.SouthNorthProjectTexts, Skin()));
    projectTexts.eastWest.SetText(InPlayersWords(deal.EastWestProjectTexts, Skin()));
    for (const Team team : kTeams) {
        const ui::Widget& tag = contractStatusTags[team];
        // Only the bidders' team shows a tag, since the contract is theirs to keep or break. The
        // other tag gets its sprite as well but stays hidden.
        tag.SetActive(team == TeamOf(deal.Contract.OriginalBidder));
        tag.SetSprite(deal.ContractNotKept ? Skin().BID_RESULT_LOST : Skin().BID_RESULT_WIN);
    }
    // The sheet shrinks with its hidden rows. If W(12) is 48.6 and five rows are visible, the
    // height is (3 + 5) * 48 = 384.
    base.SetSize({W(90), static_cast<float>(rowCount) * std::trunc(W(12))});
}

void ScoreScreen::shareScreenshot() {
    // While one picture is being taken or written, a further request is dropped.
    if (!capture.IsRunning()) capture = Run(captureScreenshot());
}

engine::Routine ScoreScreen::captureScreenshot() {
    // At the end of the frame everything has been drawn, so the picture shows the sheet complete.
    co_await engine::EndOfFrame();
    const engine::Bytes png = co_await Use<engine::ScreenCapture>().CapturePng();
    // No bytes mean that there is no picture, and no empty file is written.
    if (png.empty()) co_return;
    const engine::TimePoint now = GetRuntime().GetClock().Now();
    // The name goes down to the second in local time, so sheets of different deals get files of
    // their own that sort by time.
    const std::string name = engine::FormatLocalTime(now, "%Y-%m-%d-%H%M%S.png");
    try {
        co_await GetRuntime().Files().WriteInBackground(name, png);
    } catch (const engine::FileError& error) {
        // A failed write is only logged, because the game can go on without the picture.
        engine::LogError("The picture of the score sheet was not saved: {}", error.what());
    }
}

}  // namespace baloot
