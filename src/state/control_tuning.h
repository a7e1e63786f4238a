#pragma once
// How the player wants the camera to answer a drag and the coach its steering: the settings' camera
// sensitivity and invert and the steering sensitivity, as an engine service the cameras and the coaches'
// drivers read (absent: their own speeds, upright, the steering as made).

namespace sefer {

struct ControlTuning {
    float cameraSensitivity = 1;   ///< times the camera's own drag speed
    bool cameraInvert = false;     ///< a drag upwards turns the camera down instead of up
    float steeringSensitivity = 1; ///< times the lock that full steering gives at speed
};

} // namespace sefer
