#include "platform/sdl/SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/PictureHeader.h"
#include "platform/sdl/PixelRows.h"

namespace platform {

SdlImageCodec::SdlImageCodec(LogFunction log) : log_(std::move(log)) {
    // SDL_image sets up a format's library on its first load without a lock;
    // done here, on one thread, before any decode. The pack's pictures are
    // WebP: an SDL_image built without it reads none of them, said once here.
    const int wanted = IMG_INIT_PNG | IMG_INIT_WEBP;
    readsWebP_ = (IMG_Init(wanted) & IMG_INIT_WEBP) != 0;
    if (!readsWebP_ && log_)
        log_(std::string("SdlImageCodec: this SDL_image reads no WebP pictures: ") +
             IMG_GetError());
}

std::optional<engine::Image> SdlImageCodec::decode(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return std::nullopt;
    // SDL_image takes the memory a header claims before it reads a pixel (and
    // crashes inside its PNG library on some sizes it could take; its WebP
    // reader makes the whole surface first): a PNG or WebP over the engine's
    // limits is refused unread.
    if (const auto claimed = engine::pictureClaimedSize(bytes.data(), bytes.size());
        claimed && !engine::Image::sizeAllowed(claimed->width, claimed->height))
        return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return std::nullopt;
    std::optional<engine::Image> result;
    if (!engine::Image::sizeAllowed(loaded->w, loaded->h)) {  // another format, as big
        SDL_FreeSurface(loaded);
        return result;
    }
    // RGBA32 is R,G,B,A in memory on any byte order (ABGR8888 on little endian).
    // Converted straight into the image: no second surface of the picture's
    // size, which costs as much as the decode itself on large backgrounds.
    // Palette and colour-keyed surfaces go through SDL's surface conversion,
    // which knows their rules.
    const bool direct = !SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) &&
                        !SDL_HasColorKey(loaded) && SDL_LockSurface(loaded) == 0;
    if (direct) {
        result = engine::Image::uninitialized(loaded->w, loaded->h);
        // An opaque WebP or PNG comes as RGB24, which SDL converts pixel by pixel.
        if (loaded->format->format == SDL_PIXELFORMAT_RGB24) {
            PixelRows::rgbToRgba(loaded->pixels, loaded->pitch, loaded->w, loaded->h,
                                 result->rgba.data());
        } else if (SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels,
                                     loaded->pitch, SDL_PIXELFORMAT_RGBA32, result->rgba.data(),
                                     loaded->w * 4) != 0) {
            result.reset();
        }
        SDL_UnlockSurface(loaded);
        SDL_FreeSurface(loaded);
        return result;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;

    if (SDL_LockSurface(rgba) == 0) {
        result = engine::Image::uninitialized(rgba->w, rgba->h);
        const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(result->pixel(0, y), src + static_cast<size_t>(y) * rgba->pitch, rowBytes);
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return result;
}

void SdlImageCodec::threadEnding() {
    SDL_TLSCleanup();
}

bool SdlImageCodec::writePng(const engine::Image& image, const std::string& path) {
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        if (log_) log_("SdlImageCodec: cannot write an empty or malformed image to " + path);
        return false;
    }
    // SDL only reads through this pointer while saving.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok && log_) log_("SdlImageCodec: cannot write " + path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace platform
