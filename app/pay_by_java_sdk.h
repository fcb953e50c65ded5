#pragma once
// Calls into the Java host activity: show the ad of a placement, ask whether a placement's ad is
// available, and ask the host to end the game. Every call writes its log line first, then looks the
// host method up afresh and calls it only when found.

namespace veldmoor {

class PayByJavaSDK {
public:
    PayByJavaSDK() = delete;

    // Slash-separated class path of the host activity.
    static const char* const ClassName;

    // "OnShowAd" (I)V; placements of 0 or less are logged and not sent.
    static void addShow_AD(int placement);
    // "GetAdFlag" (I)Z; false when the host has no such method.
    static bool GetAdFlag(int placement);
    // "OnExitGame" ()Z; false when the host has no such method.
    static bool exitGameBySDK();
};

}  // namespace veldmoor
