// SdlStillPicture: what stays still behind the moving parts of a frame (the background and the
// board's cells), kept in a texture of the output's size so that a frame starts with one copy of
// it instead of drawing it all again. SdlRenderer describes the still part of every frame as a
// list of entries and asks whether the kept picture shows exactly that; it is redrawn only once
// the still part has stopped changing, so a gliding camera never redraws it frame after frame.
#pragma once

#include <cstdint>
#include <vector>

#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/SdlWindow.h"
#include "platform/Color.h"
#include "platform/Vector3.h"

struct SDL_Renderer;

namespace chipfall {

class SdlStillPicture {
public:
    // One thing drawn in the still part, with all that decides its pixels: the view for the first
    // entry of a frame, then the background and the items in drawing order.
    struct Entry {
        const void* picture = nullptr;  // the texture's owner, with the revision of its pixels
        uint64_t revision = 0;
        Vector3 position;
        float width = 0;
        float height = 0;
        float rotation = 0;
        Color color;
        int flips = 0;

        bool operator==(const Entry&) const = default;
    };

    enum class Use {
        Copy,          // the kept picture shows the still part: copy it
        Redraw,        // draw the still part into Target(), then copy it
        DrawDirectly,  // the still part is changing: draw it straight to the screen
    };

    // The entries of this frame's still part, to be filled before Decide.
    std::vector<Entry>& Describe();
    Use Decide(WindowSize output);
    // The texture to draw the still part into, of the output's size, made on first need.
    SDL_Texture* Target(SDL_Renderer* renderer, WindowSize output);
    SDL_Texture* Picture() const { return texture_.get(); }
    // The kept picture is lost (a renderer that dropped its textures) or must not be trusted.
    void Forget();

private:
    TexturePtr texture_;
    WindowSize size_;
    WindowSize previousSize_;
    bool kept_ = false;
    std::vector<Entry> current_;
    std::vector<Entry> previous_;
    std::vector<Entry> shown_;
};

}  // namespace chipfall
