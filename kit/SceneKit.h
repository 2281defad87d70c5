// What every screen of the game does alike, written once: the back button in
// its corner, the keyboard listener that logs every key and takes the back
// key, the quieting of a layer before it leaves, the fade to the next screen,
// the sounds, the sheets, and the random draws.
//
//     SceneKit::addBackButton(*this, 10, [this] { bn_back_tapped(); });
//     SceneKit::addKeyListener(*this, [this] { bn_back_tapped(); });
//     SceneKit::quiet(*this);
//     SceneKit::fadeTo(Screens::picker(), 1.0f);
//     SceneKit::playEffect(SceneKit::kButtonSound);
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"

namespace gloomberry::SceneKit {

inline constexpr const char* kBackPicture = "common/bn_back.png";
inline constexpr const char* kButtonSound = "audio/button.mp3";

// A menu at (0, 0) with z-order menuZ holding the back button ("common/bn_back.png"
// for both pictures) at (bw / 1.5, H - bh / 1.5). The item is named "back".
engine::MenuItemImage* addBackButton(engine::Layer& layer, int menuZ, std::function<void()> onTap);

// A keyboard listener with the layer's priority: on key-down it logs
// "Key with keycode %d pressed" for every key and runs onBack for the back
// key, engine::KeyCode::kBack (nothing when onBack is empty). Key releases do
// nothing. onClose, when given, hears the window's close request in kiosk
// mode (engine::Director::requestClose); without it the layer does not.
void addKeyListener(engine::Layer& layer, std::function<void()> onBack,
                    std::function<void()> onClose = {});

// The first steps of every back handler: the layer's own listeners paused
// (not its children's), every sound effect stopped, the layer's actions
// stopped and its call-backs unscheduled.
void quiet(engine::Layer& layer);

// Replaces the running scene through a fade (black unless told).
void fadeTo(engine::Ptr<engine::Scene> scene, float seconds,
            engine::Color3B colour = engine::Color3B::black());

// An effect played once at pitch 1.0, pan 0.0 and gain 1.0.
void playEffect(const char* file);
// A spoken question or praise, at the voice volume of the settings.
void playVoice(const char* file);

// Background music started afresh: the current music stopped, file
// preloaded and played looped.
void restartMusic(const char* file);

// An action that runs fn once: the step of a sequence that calls a scene's operation.
engine::Ptr<engine::Action> call(std::function<void()> fn);

// An asset name from a printf pattern with one number ("taxi_%d.png", 3).
std::string nameOf(const char* pattern, int n);

// Clears the sprite-frame cache, then loads each (frame list, picture) pair.
using Sheet = std::pair<const char*, const char*>;
void loadSheets(std::span<const Sheet> sheets);
inline void loadSheets(std::initializer_list<Sheet> sheets) {
    loadSheets(std::span<const Sheet>(sheets.begin(), sheets.size()));
}

// Short screens: the least move that puts box (world coordinates) wholly
// inside the visible area (0, 0, W, H); none when it is inside already, so the
// layout's own formula holds wherever it fits. Along a side the box is longer
// than, its centre goes to the area's centre.
engine::Vec2 moveOnScreen(const engine::Rect& box, engine::Size visible);
// Moves each node by the move its own box needs (nodes whose parent sits at
// the origin unscaled: the layer, or a menu at (0, 0)).
void keepOnScreen(std::initializer_list<engine::Node*> nodes, engine::Size visible);
// Moves every node of a group by the one move their joint box needs, so they
// keep their places relative to each other (the maze's lattice, the keypad).
// The followers go along by the same move without being measured (the wolf
// beside the maze, the panel behind the keypad).
void keepGroupOnScreen(std::span<engine::Node* const> nodes, engine::Size visible,
                       std::initializer_list<engine::Node*> followers = {});
// Moves a group to the right, as far as it must and no further than the
// visible width allows, so that none of its nodes lies under keepOut (a
// control in a corner, such as the back button, that a short screen brought
// over it); the followers go along, unmeasured.
void keepGroupRightOf(std::span<engine::Node* const> nodes, const engine::Rect& keepOut,
                      engine::Size visible, std::initializer_list<engine::Node*> followers = {});

// A clear node of size centred at `at` on layer (z-order z), a target of the keys and of
// switch scanning that draws nothing: a place a tap lands on (a maze's corner, a board's spot).
engine::Node* addKeyArea(engine::Layer& layer, const std::string& name, engine::Size size,
                         engine::Vec2 at, int z);

// Shrinks a node (never grows it) so that its own width is at most maxWidth:
// a long translation fits its place at a smaller size. Fitted again after a
// new text, it takes the size the new text needs (1 when it fits).
void fitWidth(engine::Node& node, float maxWidth);

// Calm mode (engine::Settings::calm): how many times slower the scenery moves
// (4 when calm, else 1), and whether flashes and shakes are left out.
float calmSlowing();
bool calm();

// Random draws through the platform's source: (value % n) + 1, and
// (value & (n - 1)) + 1 for the power-of-two draws the game uses.
std::uint32_t randomValue();
int drawModulo(int n);
int drawMasked(int n);

}  // namespace gloomberry::SceneKit
