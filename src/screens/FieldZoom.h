// The camera size that shows the whole board: wide boards are fitted to the screen's width, tall
// ones to its height. The field camera glides to it when a level starts; headless runs and the
// window place the camera there at once.
#pragma once

namespace chipfall {

// Orthographic size (half the visible height in world units) for a board of `boardWidth` ×
// `boardHeight` cells on a screen of `screenWidth` × `screenHeight` pixels.
inline float FieldZoom(int boardWidth, int boardHeight, float screenWidth, float screenHeight) {
    const float byWidth = boardWidth * 0.37f * screenHeight / screenWidth;
    const float byHeight = boardHeight * 0.45f;
    return byWidth > byHeight ? byWidth : byHeight;
}

}  // namespace chipfall
