// GameAdv: the waiting screen that can stand before a scene. It asks for a full-screen advert,
// waits until one has loaded or its time is up, then asks for a touch and loads the scene named
// in `nextLevel`. It runs once per program run: its flags are class-wide and only ever cleared.
#pragma once

#include <string>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class UIText;

class GameAdv : public BehaviourOf<GameAdv> {
public:
    Ref<UIText> txtInfo;
    float timeWaiting = 4;
    std::string nextLevel;

    static inline bool IsShowAdvFull = true;
    static inline bool _isLoading = true;

    void SetText(std::string_view message);

protected:
    void Start() override;
    void Update() override;

private:
    bool InterstitialLoaded() const;
    bool PointerHeld() const;
};

}  // namespace chipfall
