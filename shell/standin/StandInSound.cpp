/*
 * Gives these sound manager calls empty bodies, so they change nothing.
 */
#include "shell/standin/StandInSound.h"

void TGlobalSnd::setup() {}
void TGlobalSnd::update() {}
void TGlobalSnd::stopAllSounds() {}
void TGlobalSnd::resumeAllSounds() {}
void TGlobalSnd::setMusicVol(float) {}
void TGlobalSnd::setSoundVol(float) {}
