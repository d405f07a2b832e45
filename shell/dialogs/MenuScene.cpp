/*
 * Storage for the shared hooks, each empty until it is assigned.
 */
#include "shell/dialogs/MenuScene.h"

std::function<void()> MenuScene::draw;
std::function<void()> MenuScene::update;
std::function<void()> MenuScene::updateFade;
std::function<void()> MenuScene::drawEffects;
std::function<void()> MenuScene::refreshProfile;
