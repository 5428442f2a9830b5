/*
 * Opens, closes and resets a lock together with the locks nested inside it, by passing each change
 * on to them.
 */
#include "game/pieces/items/lock_item.h"

namespace brambleton {

REGISTER_COMPONENT(LockItem);

std::vector<Ref<LockItem>> LockItem::InnerLocks() const {
    std::vector<Ref<LockItem>> locks = FindAllInChildren<LockItem>(Inactive::Include);
    // Without this, a search that returns the lock itself would make Disable and Enable call
    // themselves endlessly.
    std::erase_if(locks, [this](const Ref<LockItem>& lock) { return lock.Get() == this; });
    return locks;
}

void LockItem::Disable() {
    ActiveBlock::Disable();
    for (const Ref<LockItem>& lock : InnerLocks()) lock->Disable();
}

void LockItem::Enable() {
    ActiveBlock::Enable();
    for (const Ref<LockItem>& lock : InnerLocks()) lock->Enable();
}

void LockItem::Open() {
    std::vector<Ref<LockItem>> opened = InnerLocks();
    opened.emplace_back(this);
    std::vector<bool> wasPlaced;
    // Noted before Disable, so each lock gets back its own placed flag afterwards.
    for (const Ref<LockItem>& lock : opened) wasPlaced.push_back(lock->placed);
    Disable();
    for (size_t index = 0; index < opened.size(); ++index) opened[index]->placed = wasPlaced[index];
}

void LockItem::Reset() {
    ActiveBlock::Reset();
    Enable();
}

}  // namespace brambleton
