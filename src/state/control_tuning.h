#pragma once
// How the player wants the camera to answer a drag: the settings' camera sensitivity and invert, as an
// engine service the cameras read when they turn (absent: their own speeds, upright).

namespace sefer {

struct ControlTuning {
    float cameraSensitivity = 1; ///< times the camera's own drag speed
    bool cameraInvert = false;   ///< a drag upwards turns the camera down instead of up
};

} // namespace sefer
