#include "games/Game03Scene.h"

#include "engine/TypeName.h"

namespace gloomberry {
namespace {

// The field, then the bushes drawn over the lambs and their hit areas.
constexpr PopUpLayer kLayers[] = {
    {"game_3/3_bg_1.png", 1, "bg"},
    {"game_3/3_bg_2.png", 5, "fg"},
};

// The eight places, as factors of the field's box from the centre; every lamb
// stands between the field and the bushes.
constexpr PopUpPlace kPlaces[] = {
    {-0.196f, 0.008f, 2}, {0.0f, 0.12f, 2},      {0.208f, 0.042f, 2},  {-0.066f, -0.124f, 2},
    {0.112f, -0.12f, 2},  {-0.206f, -0.255f, 2}, {0.014f, -0.337f, 2}, {0.239f, -0.227f, 2},
};

// A found lamb goes back to its own place.
constexpr PopUpScenery kField[] = {{kLayers, kPlaces, kPlaces, "game_3/hitArea.png"}};

constexpr PopUpValues kLambGame{
    .creature = "lamb",
    .sheetList = "game_3/3_sh.plist",
    .sheetPicture = "game_3/3_sh.png",
    .framePattern = "3_sh_%d.png",
    .popUpFrameCount = 19,
    .duckFrom = 6,
    .duckDelay = 0.08f,
    .draw = PlaceDraw::Masked,
    .sceneries = kField,
    .hitAreaZ = 3,
    .countIcon = "common/count_sh.png",
    .badgeZ = 5,
    .labelZ = 6,
    .findSound = "audio/apple_yay.mp3",
    .beforeReward = 0,
    .rewardPicture = "game_5/1_1_2.png",
    .pictureA = -0.063f,
    .pictureB = 0,
    .pictureScale = 1,
    .pictureJumps = false,
    .creatureA = 0.06f,
    .creatureB = -0.048f,
    .creatureScale = 0.7f,
    .rewardZ = 11,
};

}  // namespace

Game03Scene::Game03Scene() : PopUpGame(frameValues<Game03Scene>(), kLambGame) {}

engine::Ptr<engine::Scene> Game03Scene::createScene() {
    return engine::Scene::createFor<Game03Scene>();
}

}  // namespace gloomberry
