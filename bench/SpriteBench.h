// Sprite throughput: N copies of a 48-pixel star, each running the same loop
// of move, rotate and fade actions, drawn at 1280 x 720 on SDL's software
// renderer; once through the engine (sprites, actions, director) and once as
// a raw loop over a plain array that does the same maths and the same
// SDL_RenderCopyExF calls. Registered as Google Benchmark benchmarks
// "BM_EngineSprites/N/render" and "BM_RawSprites/N/render" (render 0: update only).
#pragma once

namespace bench {

void registerSpriteBenchmarks();

}  // namespace bench
