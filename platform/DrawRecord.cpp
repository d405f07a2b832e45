/*
 * Hooks gfx::recordOp to collect drawing operations in a list that both replays run again through
 * gfx::Execute; each replay unhooks first, so that what it draws cannot be appended to the list it
 * is walking.
 */
#include "platform/DrawRecord.h"

#include <memory>
#include <vector>

#include "platform/SdlState.h"

namespace {

std::vector<gfx::DrawOp> ops;
std::vector<std::shared_ptr<const gfx::TTextureImage>> kept;

void record(const gfx::DrawOp& op) {
  // Operations in a row on one picture share a single kept pointer: pictures A, A, B, A store A,
  // B, A.
  if (op.image && !(kept.size() && kept.back().get() == op.image)) {
    auto image = op.image->weak_from_this().lock();
    if (!image) return;  // not owned by anyone who could keep it: it may not outlive the frame
    kept.push_back(std::move(image));
  }
  ops.push_back(op);
}

}  // namespace

namespace DrawRecord {

void Start() {
  Clear();
  gfx::recordOp = record;
}

void Stop() { gfx::recordOp = nullptr; }

int Count() { return static_cast<int>(ops.size()); }

void Replay() {
  Stop();
  for (const gfx::DrawOp& op : ops) gfx::Execute(op);
  gfx::FlushDrawing();
}

void ReplayThroughSdl() {
  Stop();
  if (!gfx::state.renderer) return;
  SDL_Rect clip{-1, -1, -1, -1};
  for (const gfx::DrawOp& op : ops) {
    if (!SDL_RectEquals(&clip, &op.clip)) {
      clip = op.clip;
      gfx::SetSdlClip(clip);
    }
    gfx::Execute(op, true);
  }
  SDL_RenderFlush(gfx::state.renderer);
  gfx::ApplyClip();
}

void Clear() {
  Stop();
  ops.clear();
  kept.clear();
}

}  // namespace DrawRecord
