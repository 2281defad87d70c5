/*
 * Describes one pop-up game purely as constant data: two pictures, each with its layers, standing
 * places and put-back places, gathered in kPictures, and one value set, kFizzoGame, that points to
 * them. The constructor hands that set to PopUpGame together with the frame row keyed by this
 * class, and the base class does the playing. The tables refer to each other by address, so they
 * stay at namespace scope, where they live as long as the program.
 */
#include "games/Game06Scene.h"

#include "engine/TypeName.h"

namespace gloomberry {
namespace {

// The layers of the two pictures, back to front; the fizzos stand between them.
constexpr PopUpLayer kLayers1[] = {
    {"game_6/1_1.png", 1, "layer_1"}, {"game_6/1_2.png", 3, "layer_2"},
    {"game_6/1_3.png", 5, "layer_3"}, {"game_6/1_4.png", 7, "layer_4"},
    {"game_6/1_5.png", 9, "layer_5"}, {"game_6/1_6.png", 11, "layer_6"},
};
// Layers take odd z-orders and places even ones, so a place at 4 stands in front of layer_2 (3)
// and behind layer_3 (5). The highest place of this picture, 6, is still covered by layer_4 at 7.
constexpr PopUpLayer kLayers2[] = {
    {"game_6/2_1.png", 1, "layer_1"},
    {"game_6/2_2.png", 3, "layer_2"},
    {"game_6/2_3.png", 5, "layer_3"},
    {"game_6/2_4.png", 7, "layer_4"},
};

// The seven places (factors of the first layer's box from the centre, the
// fizzo's z-order there), and where a found fizzo is put back.
constexpr PopUpPlace kPlaces1[] = {
    {-0.322f, -0.076f, 8}, {-0.25f, 0.06f, 4},   {-0.139f, -0.287f, 10}, {-0.082f, -0.128f, 6},
    {0.153f, -0.164f, 10}, {0.283f, -0.119f, 2}, {0.323f, -0.268f, 10},
};
// Rows pair by index with kPlaces1: the first goes from y -0.076 to -0.066, a hundredth of the box
// height, while the fourth does not move.
constexpr PopUpPlace kAfterFind1[] = {
    {-0.322f, -0.066f, 0}, {-0.231f, 0.093f, 0}, {-0.139f, -0.277f, 0}, {-0.082f, -0.128f, 0},
    {0.143f, -0.164f, 0},  {0.283f, -0.129f, 0}, {0.323f, -0.268f, 0},
};
constexpr PopUpPlace kPlaces2[] = {
    {-0.329f, -0.142f, 6}, {-0.25f, 0.122f, 4}, {-0.08f, -0.235f, 6}, {0.118f, 0.097f, 2},
    {0.145f, -0.235f, 6},  {0.265f, 0.03f, 4},  {0.326f, -0.205f, 6},
};
constexpr PopUpPlace kAfterFind2[] = {
    {-0.329f, -0.122f, 0}, {-0.239f, 0.122f, 0}, {-0.09f, -0.183f, 0}, {0.118f, 0.097f, 0},
    {0.116f, -0.221f, 0},  {0.248f, 0.05f, 0},   {0.326f, -0.196f, 0},
};

constexpr PopUpScenery kPictures[] = {
    {kLayers1, kPlaces1, kAfterFind1, "game_6/hitArea.png"},
    {kLayers2, kPlaces2, kAfterFind2, "game_3/hitArea.png"},
};

// Z-orders from 12 up clear the front layer, which is 11 in the first picture. The reward's 14
// lies over the smoke (13) and level with the cloud (14) of this game's frame row.
constexpr PopUpValues kFizzoGame{
    .creature = "fizzo",
    .sheetList = "game_6/6_fizzo.plist",
    .sheetPicture = "game_6/6_fizzo.png",
    .framePattern = "6_fizzo_%d.png",
    .popUpFrameCount = 18,
    .duckFrom = 6,
    .duckDelay = 0.06f,
    .draw = PlaceDraw::Modulo,
    .sceneries = kPictures,
    .hitAreaZ = 12,
    .countIcon = "common/count_fizzo.png",
    .badgeZ = 12,
    .labelZ = 12,
    .findSound = "audio/6_entry.mp3",
    .beforeReward = 1.0f,
    .rewardPicture = "game_5/2_7_2.png",
    .pictureA = -0.055f,
    .pictureB = 0.02f,
    .pictureScale = 0.8f,
    .pictureJumps = true,
    .creatureA = 0.082f,
    .creatureB = -0.06f,
    .creatureScale = 0.8f,
    .rewardZ = 14,
};

}  // namespace

Game06Scene::Game06Scene() : PopUpGame(frameValues<Game06Scene>(), kFizzoGame) {}

engine::Ptr<engine::Scene> Game06Scene::createScene() {
    return engine::Scene::createFor<Game06Scene>();
}

}  // namespace gloomberry
