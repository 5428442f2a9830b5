#pragma once

namespace brambleton {

/// The main menu's scene, as its page of the tablet sees it. The scene's controller implements it and hands itself to
/// the page.
class IMainMenu {
public:
    /// A local game is loading: leaving the book then keeps the players.
    virtual void MarkStarting() = 0;

protected:
    ~IMainMenu() = default;
};

}  // namespace brambleton
