// A behaviour that writes every lifecycle call it receives into a shared log as "tag.Hook", so a
// test can read the order of calls frame by frame.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace chipfall::testing {

using CallLog = std::vector<std::string>;

class RecordingBehaviour : public BehaviourOf<RecordingBehaviour> {
public:
    RecordingBehaviour(CallLog& log, std::string tag) : log_(&log), tag(std::move(tag)) {}

    CallLog* log_;
    std::string tag;
    int configuredValue = 0;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnMessage(std::string_view message) override { Record("Message:" + std::string(message)); }

private:
    void Record(const std::string& hook) { log_->push_back(tag + "." + hook); }
};

// Takes the log's contents, leaving it empty for the next frame.
inline CallLog Drain(CallLog& log) {
    CallLog taken;
    taken.swap(log);
    return taken;
}

}  // namespace chipfall::testing
