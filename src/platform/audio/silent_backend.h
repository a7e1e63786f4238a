#pragma once
// The backend of a machine without sound: a ledger of the voices it was asked to sound, and no noise (the
// sources keep playback state and time themselves). Owned by AudioDevice.

#include "platform/audio/audio_backend.h"

#include <unordered_map>

namespace engine {

class SilentBackend final : public AudioBackend {
public:
    std::string name() const override { return "silent"; }
    bool start(VoiceId id, const AudioClipPtr& clip, double offset, const VoiceMix& mix) override;
    void update(VoiceId id, const VoiceMix& mix) override;
    void stop(VoiceId id) override { m_paused.erase(id); }
    bool audible(VoiceId id) const override;

private:
    std::unordered_map<VoiceId, bool> m_paused; ///< every voice started and not yet stopped
};

} // namespace engine
