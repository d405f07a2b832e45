// The map's four birds, made by the park's bird factory and flown as the park flies its.
#include "campaign/TBirdChar.h"
#include "campaign/TMapa.h"
#include "campaign/TPark.h"
#include "platform/Random.h"

void TMapa::_prepareBirds() {
  birds.clear();
  if (!park) return;
  birds.push_back(park->CreateBirdChar(0.2f, -1, 0.25f, 30 + Rand(0, 30)));
  birds.push_back(park->CreateBirdChar(0.25f, 1, 0.3f, 60 + Rand(20, 40)));
  birds.push_back(park->CreateBirdChar(0.3f, -1, 0.4f, 110 + Rand(20, 30)));
  birds.push_back(park->CreateBirdChar(0.32f, 1, 0.5f, 150 + Rand(10, 30)));
}

void TMapa::_drawBirds() {
  for (const std::shared_ptr<TBirdChar>& b : birds) {
    b->update();
    b->draw();
  }
}
