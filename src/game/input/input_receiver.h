#pragma once

namespace brambleton {

struct InputEvent;

class InputReceiver {
public:
    virtual void ReceiveEvent(InputEvent& event) = 0;

protected:
    ~InputReceiver() = default;
};

}  // namespace brambleton
