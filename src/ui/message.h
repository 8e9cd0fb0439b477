#pragma once

#include <functional>
#include <string>

#include "ui/window_id.h"

namespace kestrel::ui {

// Message types. The prelude gives the scripts the same numbers, and the games add their own, so they are plain ints.
inline constexpr int kGeneric = 0;
inline constexpr int kCloseWindow = 1;
inline constexpr int kDefaultAction = 2;
inline constexpr int kButtonPress = 3;
inline constexpr int kPressAnyKey = 4;
inline constexpr int kQuitNow = 5;
inline constexpr int kModalClosed = 6;
inline constexpr int kTextEditChanged = 7;
inline constexpr int kCommandOnly = 8;
inline constexpr int kSliderValChanged = 9;
inline constexpr int kSliderMouseUp = 10;
inline constexpr int kSliderPageUp = 11;
inline constexpr int kSliderPageDown = 12;
inline constexpr int kUserMessageBase = 1000;

/// The most messages that one `WindowManager::pumpMessages` delivers.
inline constexpr int kMaxMessagesPerPump = 10000;

struct Message {
    int type = kGeneric;
    std::string name;
    /// Without a live target the message starts at the focus window, else at the top modal.
    WindowId target = kNoWindow;

    bool operator==(const Message&) const = default;
};

/// Sees every delivered message of one type for as long as its window lives. It cannot consume the message.
struct MessageWatcher {
    WindowId windowId = kNoWindow;
    int type = kGeneric;
    std::function<void(const Message&)> callback;
};

}  // namespace kestrel::ui
