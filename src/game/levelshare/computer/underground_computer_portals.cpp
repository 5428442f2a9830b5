/*
 * Puts levels on the doors, empties the doors, and compares what they hold with the selected entry
 * or the typed code. Levels come from a validated code, a local save or the backend, and each of
 * these ways ends in FillPortal. Doors and their slot buttons are two lists that share one index.
 * currentQuery keeps a further load from starting while one is waiting for the backend, and
 * onFinish carries the result, which OnClickPlayNow uses to warp after a load. Selecting an entry
 * or a slot button leads to OnSelectEntry, which sets the quick info and decides whether the slots
 * offer themselves.
 */
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "game/character/character.h"
#include "game/core/levels/level_title.h"
#include "game/core/players/player.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/treehouse_control.h"
#include "game/core/state/game_state.h"
#include "game/core/xml/xml_attributes.h"
#include "game/core/xml/xml_document.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/levelshare/computer/computer_entries.h"
#include "game/levelshare/computer/custom_portal.h"
#include "game/levelshare/computer/featured_quick_info_pane.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/menus/book/inventory_book.h"
#include "game/net/messages/rule_messages.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {
namespace {

using namespace computer;
using LevelSlotEnum = PickableBuildButton::LevelSlotEnum;

// An index out of range gives null, as does an object that does not implement the door interface,
// so callers test a single pointer.
ICustomPortal* PortalAt(const std::vector<Ref<CustomLevelPortal>>& portals, int index) {
    if (index < 0 || index >= Count(portals)) return nullptr;
    return portals[index].AsImplemented<ICustomPortal>().Get();
}

// Points into the door's own record, so the result must not be used after that record is replaced.
const SnapshotInfo* HeldBy(const ICustomPortal* portal) {
    return portal && portal->HeldSnapshot() ? &*portal->HeldSnapshot() : nullptr;
}

/// Doors keep a code in the form that it came in, dashed from the code field and plain from a list, so codes are
/// compared in their cleaned form.
bool SameCode(const std::string& held, const std::string& code) {
    // Empty codes never match, not even each other; otherwise all doors with local saves would
    // seem to hold the same level.
    if (held.empty() || code.empty()) return false;
    const std::optional<std::string> a = GameSparksQuery::SanitizeSnapshotCode(held);
    const std::optional<std::string> b = GameSparksQuery::SanitizeSnapshotCode(code);
    // Codes that cannot both be cleaned are compared as they stand.
    return a && b ? *a == *b : held == code;
}

bool HoldsCode(const ICustomPortal* portal, const std::string& code) {
    const SnapshotInfo* held = HeldBy(portal);
    return held && SameCode(held->code, code);
}

/// An entry without a code stands for a local save, known by its name alone.
bool HoldsEntry(const ICustomPortal* portal, const SnapshotEntry& entry) {
    const SnapshotInfo* held = HeldBy(portal);
    if (!held) return false;
    // The door's code must be empty as well, so an online level with the same name is not taken
    // for the local save.
    if (CodeOf(entry).empty()) return held->code.empty() && held->snapshotName == entry.SnapshotName();
    return SameCode(held->code, CodeOf(entry));
}

/// The level scene that a level's XML is built on, or none with the reason logged.
std::optional<LevelName> ReadTargetLevel(const std::string& xml, XmlDocument& document) {
    try {
        // Assigned only once parsing has succeeded. Only std::runtime_error is turned into no
        // level; other exceptions pass on to the caller.
        document = ParseXml(xml);
    } catch (const std::runtime_error& failure) {
        Log::Error("Error loading XML: {}", failure.what());
        return std::nullopt;
    }
    // The empty default makes a missing attribute and an empty one end in the same error.
    const std::string sceneName = ParseAttrStr(document->document_element(), "levelSceneName", "");
    if (sceneName.empty()) {
        Log::Error("Could not find level scene name in XML payload.");
        return std::nullopt;
    }
    return LevelNameOfScene(sceneName);
}

}  // namespace

Ref<CustomLevelPortal> UndergroundComputer::GetPortalForSlot(LevelSlotEnum slotEnum) const {
    const int index = GetPortalIdxFromSlot(slotEnum);
    return index >= 0 && index < Count(slotPortals) ? slotPortals[index] : nullptr;
}

bool UndergroundComputer::IsPortalPopulated(LevelSlotEnum slotEnum) const {
    const ICustomPortal* portal = PortalAt(slotPortals, GetPortalIdxFromSlot(slotEnum));
    return portal && portal->IsPopulated();
}

bool UndergroundComputer::IsAnyPortalPopulated() const {
    for (int index = 0; index < Count(slotPortals); ++index) {
        if (const ICustomPortal* portal = PortalAt(slotPortals, index); portal && portal->IsPopulated()) return true;
    }
    return false;
}

bool UndergroundComputer::CodeAlreadyLoaded(const std::string& code) const {
    for (int index = 0; index < Count(slotPortals); ++index) {
        if (HoldsCode(PortalAt(slotPortals, index), code)) return true;
    }
    return false;
}

bool UndergroundComputer::CodeAlreadyLoadedInSlot(const std::string& code, LevelSlotEnum slotEnum) const {
    return HoldsCode(PortalAt(slotPortals, GetPortalIdxFromSlot(slotEnum)), code);
}

bool UndergroundComputer::CodeEntryAlreadyLoaded() const {
    // The text is passed as typed, since HoldsCode cleans it. An empty field matches no door.
    return codeEntryField && codeEntryField->inputField && CodeAlreadyLoaded(codeEntryField->inputField->Text());
}

bool UndergroundComputer::CodeEntryMatchesLoadedCodeInSlot(LevelSlotEnum slotEnum) const {
    return codeEntryField && codeEntryField->inputField &&
           CodeAlreadyLoadedInSlot(codeEntryField->inputField->Text(), slotEnum);
}

bool UndergroundComputer::SnapshotAlreadyLoaded(const PickableBuildButton& entry) const {
    for (int index = 0; index < Count(slotPortals); ++index) {
        // Turns the door's index into a slot, which the called method maps back. This relies on
        // the slot values counting from 0 in the order of the doors.
        if (SnapshotAlreadyLoadedInSlot(entry, static_cast<LevelSlotEnum>(index))) return true;
    }
    return false;
}

bool UndergroundComputer::SnapshotAlreadyLoadedInSlot(const PickableBuildButton& entry, LevelSlotEnum slotEnum) const {
    const Ref<SnapshotEntry> snapshot = entry.GetObject().Find<SnapshotEntry>();
    return snapshot && HoldsEntry(PortalAt(slotPortals, GetPortalIdxFromSlot(slotEnum)), *snapshot);
}

std::vector<LevelSlotEnum> UndergroundComputer::GetSlotsContainingSnapshot(const std::string& code,
                                                                           const std::string& levelName) const {
    const std::optional<std::string> sanitized = GameSparksQuery::SanitizeSnapshotCode(code);
    std::vector<LevelSlotEnum> slots;
    for (int index = 0; index < Count(slotPortals); ++index) {
        const SnapshotInfo* held = HeldBy(PortalAt(slotPortals, index));
        if (!held) continue;
        // With a usable code only the code is compared, so a renamed level is still found. Without
        // one the name decides.
        const bool matches = sanitized ? SameCode(held->code, *sanitized) : held->snapshotName == levelName;
        if (matches) slots.push_back(static_cast<LevelSlotEnum>(index));
    }
    return slots;
}

Ref<SnapshotEntry> UndergroundComputer::FindSnapshotInDisplayList(const std::string& code,
                                                                  const std::string& snapshotName) const {
    const std::vector<Ref<Object>>* slots = GetCurrentEntrySlots();
    if (!slots) return nullptr;
    for (const Ref<Object>& slot : *slots) {
        if (!slot) continue;
        const Ref<SnapshotEntry> entry = slot->FindInChildren<SnapshotEntry>();
        // Code and name must both be equal, and the code is compared as written, without cleaning.
        if (entry && CodeOf(*entry) == code && entry->SnapshotName() == snapshotName) return entry;
    }
    return nullptr;
}

std::optional<Image> UndergroundComputer::GetSpriteForLevel(LevelName levelEnum) const {
    for (const LevelSignSprite& sign : levelSignSprites) {
        if (sign.level == levelEnum) return sign.sprite;
    }
    // FillPortal then shows an empty picture; a level without a sign still loads.
    return std::nullopt;
}

Ref<PickCursor> UndergroundComputer::GetPickCursorForController(const Controller& sender) const {
    const int number = sender.GetLastPlayerNumber();
    // Player numbers start at 1, so a lower one means that the controller has no player yet.
    if (number < 1) return nullptr;
    const Ref<ITreehouseControl> treehouse = ITreehouseControl::Last();
    const Ref<InventoryBook> book = treehouse ? treehouse->RuleBook() : nullptr;
    return book ? book->GetCursor(number) : nullptr;
}

namespace {

/// The "Visible" flag of each slot button: whether it offers itself as a target for the selected level.
void OfferSlots(const std::vector<Ref<PickableBuildButton>>& slots, bool offer) {
    for (const Ref<PickableBuildButton>& slot : slots) {
        // Entries in the list may be empty, and a button without an animator is left as it is.
        if (!slot) continue;
        if (Ref<Animator> animator = slot->GetObject().Find<Animator>()) animator->SetBool("Visible", offer);
    }
}

}  // namespace

/// Shows the level on the door and on its button; with authority, also makes it the door's record and writes it
/// into the main user's saved doors. Returns whether the level could be read.
bool UndergroundComputer::FillPortal(int portalIdx, const PortalFill& fill) {
    ICustomPortal* portal = PortalAt(slotPortals, portalIdx);
    if (!portal) return false;
    XmlDocument document;
    const std::optional<LevelName> target = ReadTargetLevel(fill.xml, document);
    // Nothing has been changed up to here, so an unreadable level leaves the door with what it
    // held before.
    if (!target) return false;
    // Written out from the parsed document, so the record and the shown contents receive the same
    // text.
    const std::string xml = GetXmlString(*document);
    const Image picture = GetSpriteForLevel(*target).value_or(Image());
    if (portal->HostsContents()) {
        portal->SetSnapshotInfo(*target, fill.recordCode, fill.name, xml, fill.levelType);
        // The backend's record is preferred because it also carries the platform ids; a plain
        // author passes null for them. The pointer from get() lasts only until the call returns.
        if (fill.authorRecord) {
            portal->SetAuthorInfo(fill.authorRecord->GetString("playerID").value_or(""),
                                  fill.authorRecord->GetString("authorDisplayName").value_or(""),
                                  fill.authorRecord->GetGSData("authorPlatformIds").get());
        } else if (fill.author) {
            portal->SetAuthorInfo(fill.author->GSID, fill.author->displayName, nullptr);
        }
    }
    std::optional<AuthorInfo> author = fill.author;
    // If the caller named no author, the door's own record is asked. This has to follow the block
    // above, which may have just replaced that record.
    if (!author && portal->HeldSnapshot()) author = portal->HeldSnapshot()->authorInfo;
    portal->SetContents(*target, fill.name, fill.shownCode, xml, picture, author);
    // There may be fewer slot buttons than doors, so the shared index is tested against both
    // lists.
    if (portalIdx < Count(ComputerSlots) && ComputerSlots[portalIdx]) {
        ComputerSlots[portalIdx]->SetComputerSlotAppearance(fill.name, picture);
    }
    // Saved only now, so that the stored copy includes the author set above. A door that does not
    // host its contents is shown but not saved.
    if (portal->HostsContents() && portal->HeldSnapshot()) {
        MainUser().SetPortalInfo(portalIdx, *portal->HeldSnapshot());
    }
    Audio::Post("UI_Snapshot_LoadComplete", GetObject());
    return true;
}

void UndergroundComputer::LoadCurrentCodeIntoSlot(LevelSlotEnum slot, bool selectEntry, OnFinish onFinish) {
    const int index = GetPortalIdxFromSlot(slot);
    // Captures by reference, which is enough because each call happens before this method returns.
    const auto finish = [&](bool success) {
        if (onFinish) onFinish(success);
    };
    // Needs a validated code and no query under way, since the level comes from the fields kept
    // with the current code.
    if (!currentCodeValidated || currentQuery || index >= Count(slotPortals)) return finish(false);
    const std::string fieldText =
        codeEntryField && codeEntryField->inputField ? codeEntryField->inputField->Text() : "";
    // The code is shown and recorded as it was typed. Later comparisons go through SameCode, so
    // dashes in it do no harm.
    const PortalFill fill{.xml = currentCodeAssociatedXml,
                          .name = currentCodeAssociatedName,
                          .shownCode = fieldText,
                          .recordCode = fieldText,
                          .levelType = currentCodeLevelType,
                          .author = currentCodeAuthorInfo};
    if (!FillPortal(index, fill)) {
        Audio::Post("UI_Snapshot_Error", GetObject());
        return finish(false);
    }
    // Selected only after the door is filled, because OnSelectLevelSlot does nothing for a door
    // without a record.
    if (selectEntry && index < Count(ComputerSlots) && ComputerSlots[index]) ComputerSlots[index]->Select(false);
    finish(true);
}

void UndergroundComputer::LoadCurrentLocalSaveIntoSlot(PickableBuildButton& button, LevelSlotEnum slot,
                                                       bool selectEntry, OnFinish onFinish) {
    const int index = GetPortalIdxFromSlot(slot);
    if (currentQuery || index >= Count(slotPortals)) return;
    const Ref<SnapshotEntry> entry = button.GetObject().Find<SnapshotEntry>();
    if (!entry) return;
    // Captures by value, unlike its counterpart for typed codes, because it is called from a
    // callback after this method may have returned.
    const auto finish = [onFinish](bool success) {
        if (onFinish) onFinish(success);
    };
    const std::string name = entry->SnapshotName();
    // A name with a separator in it is shown, but never taken for a file.
    if (!IsSafeLevelFileName(name)) {
        Log::Error("Failed to read snapshot file");
        ShowError("Snapshot/ErrorLoadingFromDisk");
        return finish(false);
    }
    // The name is first resolved to a file name, and the rest follows in the callback. Computer,
    // button and entry are held by reference objects, as each may have gone by then.
    QuickSaver::FindLocalSaveFilenameWithoutExt(name, [this, self = Ref(this), button = Ref(&button), entry, index,
                                                       name, selectEntry, finish](const std::string& fileName) {
        // Must stay ahead of everything else here, because the members used below are reached
        // through this.
        if (!self) return;
        // The type of a local save comes from its file name, not from the XML.
        const LevelTypes levelType = QuickSaver::InferLevelTypeFromFilename(fileName);
        XmlDocument document =
            QuickSaver::TryLoadSnapshotXMLFromPath(SaveFolders::Levels() + "/" + fileName + QuickSaver::Extension);
        if (!document) {
            Log::Error("Failed to read snapshot file");
            ShowError("Snapshot/ErrorLoadingFromDisk");
            return finish(false);
        }
        const bool codeShown = entry && CodeTextShown(*entry);
        // The door shows a code only if the entry shows it and it is valid. The record below takes
        // the shown code even if it is not valid.
        const std::string code =
            codeShown && GameSparksQuery::ValidateSnapshotCode(CodeOf(*entry)) ? CodeOf(*entry) : "";
        const PortalFill fill{.xml = GetXmlString(*document),
                              .name = name,
                              .shownCode = code,
                              .recordCode = codeShown && entry ? CodeOf(*entry) : "",
                              .levelType = levelType};
        if (!FillPortal(index, fill)) return finish(false);
        if (selectEntry && button) button->Select(false);
        // Reached only after success, so after a failure the slots go on offering themselves for
        // another try.
        OfferSlots(ComputerSlots, false);
        finish(true);
    });
}

void UndergroundComputer::LoadCurrentRecentCodeIntoSlot(PickableBuildButton& button, LevelSlotEnum slot,
                                                        bool selectEntry, OnFinish onFinish) {
    const Ref<SnapshotEntry> entry = button.GetObject().Find<SnapshotEntry>();
    // An archived level is refused before anything is masked or asked of the backend.
    if (currentQuery || !entry || (entry->LevelData().archived)) return;
    const int index = GetPortalIdxFromSlot(slot);
    if (index >= Count(slotPortals)) {
        if (onFinish) onFinish(false);
        return;
    }
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) {
        if (onFinish) onFinish(false);
        return;
    }
    // From here on the masks, the loading count and currentQuery have to be undone by the listener
    // below. A new early return therefore belongs above this line.
    PickableButton::maskAll = true;
    AddLoadingOperation();
    Audio::Post("UI_Snapshot_Load", GetObject());
    for (int other = 0; other < Count(ComputerSlots); ++other) {
        const Ref<PickableBuildButton>& slotButton = ComputerSlots[other];
        const Ref<Animator> animator = slotButton ? slotButton->GetObject().Find<Animator>() : nullptr;
        if (!animator) continue;
        // The chosen slot shows that it is loading, while the others stop offering themselves.
        if (other == index) {
            animator->SetTrigger("Loading");
        } else {
            animator->SetBool("Visible", false);
        }
    }
    // Copied now, so the answer is matched to the requested code even if the entry shows another
    // level by then.
    const std::string code = CodeOf(*entry);
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    currentQuery = query;
    query->FinishListeners.Connect(*this, [this, code, slot, index, selectEntry, onFinish](GameSparksQuery& answer) {
        PickableButton::ResetMasks();
        // Stays false on an error, on a level archived in the meantime, and on contents that
        // cannot be read, so all three reach the same message and sound.
        bool success = false;
        if (answer.HasError()) {
            Log::Error("The code could not be validated: {}", answer.Error());
        } else if (answer.GetResultDataBool("archived", false)) {
            Log::Error("Could not load into slot: level is archived");
        } else {
            // Each part of the answer may be missing. Without a name the level gets an empty one,
            // and without a type it counts as Any.
            const std::string* name = answer.GetResultData<std::string>("name");
            const Bytes* bytes = answer.GetResultData<Bytes>("bytes");
            const LevelTypes* levelType = answer.GetResultData<LevelTypes>("levelType");
            // Bytes that do not unpack give no text, which then reads as no level.
            const std::string xml = bytes ? GetXmlStringFromBytes(*bytes) : "";
            success = LoadSnapshotIntoPortalSlot(slot, xml, code, name ? *name : "", index,
                                                 levelType ? *levelType : LevelTypes::Any,
                                                 answer.GetResultDataGSData("authorInfo"), selectEntry);
        }
        if (!success) {
            ShowError("Snapshot/CodeNotValidated");
            Audio::Post("UI_Snapshot_Error", GetObject());
        }
        OfferSlots(ComputerSlots, false);
        RemoveLoadingOperation();
        // Released before onFinish, so that whatever follows may start a load of its own without
        // being refused.
        currentQuery.reset();
        if (onFinish) onFinish(success);
    });
    // The query starts only after the listener is connected and currentQuery is set.
    query->GetXmlStringFromSnapshotCode(code, true);
}

bool UndergroundComputer::LoadSnapshotIntoPortalSlot(LevelSlotEnum slot, const std::string& xml,
                                                     const std::string& code, const std::string& name, int portalIdx,
                                                     LevelTypes levelType, std::shared_ptr<GSData> authorInfo,
                                                     bool selectEntry) {
    PortalFill fill{.xml = xml, .name = name, .shownCode = code, .recordCode = code, .levelType = levelType};
    // The record goes along for its platform ids, while the author built from it below is what the
    // door displays. Without a player id only the record is passed.
    fill.authorRecord = authorInfo;
    if (authorInfo) {
        const std::string id = authorInfo->GetString("playerID").value_or("");
        if (!id.empty()) {
            fill.author = AuthorInfoFromRecord(id, authorInfo->GetString("authorDisplayName").value_or(""),
                                               authorInfo->GetGSData("authorPlatformIds").get());
        }
    }
    if (!FillPortal(portalIdx, fill)) return false;
    if (selectEntry) {
        // The entry in the visible list is preferred. The slot's own button is selected only when
        // the list does not show this level.
        if (const Ref<SnapshotEntry> shown = FindSnapshotInDisplayList(code, name)) {
            if (Ref<PickableBuildButton> button = shown->GetObject().Find<PickableBuildButton>()) button->Select(false);
        } else {
            const int index = GetPortalIdxFromSlot(slot);
            if (index < Count(ComputerSlots) && ComputerSlots[index]) ComputerSlots[index]->Select(false);
        }
    }
    return true;
}

void UndergroundComputer::LoadCurrentFavoriteIntoPortalSlot(PickableBuildButton& button, LevelSlotEnum slot,
                                                            bool selectEntry, OnFinish onFinish) {
    if (currentQuery || GetPortalIdxFromSlot(slot) >= Count(slotPortals)) return;
    const Ref<SnapshotEntry> entry = button.GetObject().Find<SnapshotEntry>();
    // Favourites mix online levels and local saves, and a valid code tells them apart. A button
    // without an entry takes the local way, which then does nothing.
    if (entry && GameSparksQuery::ValidateSnapshotCode(CodeOf(*entry))) {
        LoadCurrentRecentCodeIntoSlot(button, slot, selectEntry, std::move(onFinish));
    } else {
        LoadCurrentLocalSaveIntoSlot(button, slot, selectEntry, std::move(onFinish));
    }
}

void UndergroundComputer::OnClickClearCode(LevelSlotEnum slotEnum) {
    const int index = GetPortalIdxFromSlot(slotEnum);
    ICustomPortal* portal = PortalAt(slotPortals, index);
    // An empty door is left alone, so callers may clear a slot without asking first.
    if (!portal || !portal->IsPopulated()) return;
    if (index < Count(ComputerSlots) && ComputerSlots[index]) ComputerSlots[index]->ClearComputerSlotContents();
    portal->ClearContents();
}

void UndergroundComputer::ClearAllSlots() {
    for (int index = 0; index < Count(slotPortals); ++index) {
        if (ICustomPortal* portal = PortalAt(slotPortals, index)) portal->ClearContents();
        if (index < Count(ComputerSlots) && ComputerSlots[index]) ComputerSlots[index]->ClearComputerSlotContents();
    }
    // Passes an empty list of records, so the profile's doors are emptied in one call and not door
    // by door.
    MainUser().SetPortalInfo(std::span<const SnapshotInfo* const>());
}

// Carries the new name of a local save over to the door, the slot button and the given save data.
// It stops at the first door that matches.
void UndergroundComputer::updateLevelPortalInfo(const std::string& originalName, const std::string& newName,
                                                SaveFileData& saveFileData) {
    for (int index = 0; index < Count(slotPortals); ++index) {
        ICustomPortal* portal = PortalAt(slotPortals, index);
        const SnapshotInfo* held = HeldBy(portal);
        // A valid code on the door means an online level, which keeps its name even if it equals
        // the old name of the save.
        if (!held || held->snapshotName != originalName || GameSparksQuery::ValidateSnapshotCode(portal->ShownCode())) {
            continue;
        }
        // Read before the contents are set again, because the same picture has to be handed back.
        const Image picture = portal->ShownLevelImage();
        if (index < Count(ComputerSlots) && ComputerSlots[index]) {
            ComputerSlots[index]->SetComputerSlotAppearance(newName, picture);
            ComputerSlots[index]->Select(false);
        }
        // A copy is needed because held points into the record that SetSnapshotInfo replaces just
        // below.
        const SnapshotInfo renamed = *held;
        if (portal->HostsContents()) {
            portal->SetSnapshotInfo(renamed.targetLevel, renamed.code, newName, renamed.xml, renamed.levelType);
            saveFileData.SetPortalInfo(index, *portal->HeldSnapshot());
        }
        // A local save has no code to show, so the code is empty, and no author is passed.
        portal->SetContents(renamed.targetLevel, newName, "", renamed.xml, picture, std::nullopt);
        return;
    }
}

void UndergroundComputer::OnSelectEntry(PickableBuildButton* button) {
    // No button means that the selection was dropped: the quick info closes and the slots stop
    // offering themselves.
    if (!button) {
        ShowQuickLevelInfo(nullptr);
        OfferSlots(ComputerSlots, false);
        return;
    }
    const Ref<SnapshotEntry> entry = button->GetObject().Find<SnapshotEntry>();
    if (!entry) return;
    SetFavoriteButtonState(MainUser().IsFavorite(entry->SnapshotName(), CodeOf(*entry)));
    if (PickableBuildButton::buildMenuCurrentState == BuildScreenStates::FeaturedLevelTab) ShowQuickLevelInfo(entry);
    const bool archived = entry->LevelData().archived;
    // Slots offer themselves only for a level that can be placed. An archived level, a slot button
    // and a level that already stands on a door do not qualify.
    OfferSlots(ComputerSlots,
               !archived && button->job != BuildButtonJobs::LevelSlot && !SnapshotAlreadyLoaded(*button));
}

void UndergroundComputer::ShowQuickLevelInfo(SnapshotEntry* snapshotEntry) {
    // Set even when there is no pane, because paging and BackOutOfSubmenu go by this flag.
    featuredQuickInfoEnabled = snapshotEntry != nullptr;
    if (quickInfoPane) {
        if (snapshotEntry) {
            FeaturedLevelData& data = snapshotEntry->LevelData();
            // Asked before the archived flag, so a local save gets its own view whatever its
            // record says.
            if (IsLocalEntry(*snapshotEntry)) {
                quickInfoPane->SetLocalSaveInfo(*snapshotEntry);
            } else if (data.archived) {
                quickInfoPane->SetArchivedLevelInfo(data);
            } else {
                quickInfoPane->SetSnapshotInfo(data);
            }
        }
        quickInfoPane->Show(snapshotEntry != nullptr);
        if (quickInfoPane->removeRecentCodeContainer) {
            // A code can be removed from the recent list only while that tab is highlighted.
            quickInfoPane->removeRecentCodeContainer->SetActive(IsTabHighlighted(BuildButtonJobs::RecentTab));
        }
    }
    UpdateVisibility();
    MemorizeBreadcrumbs();
}

void UndergroundComputer::OnSelectLevelSlot(PickableBuildButton& button) {
    const int index = GetPortalIdxFromSlot(button.ControlsLevelSlot);
    const SnapshotInfo* held = HeldBy(PortalAt(slotPortals, index));
    if (!held) return;
    const Ref<SnapshotEntry> slotEntry = button.GetObject().Find<SnapshotEntry>();
    if (!slotEntry) return;
    // If the level is in the visible list, its entry is selected and lends the slot button its
    // identity, which saves a query.
    if (const Ref<SnapshotEntry> shown = FindSnapshotInDisplayList(held->code, held->snapshotName)) {
        if (Ref<PickableBuildButton> shownButton = shown->GetObject().Find<PickableBuildButton>()) {
            shownButton->Select(false);
            slotEntry->SetInfoInternal(CodeOf(*shown), shown->SnapshotName(), shown->Local());
            OnSelectEntry(shownButton);
            return;
        }
    }
    // A door with a usable code asks the backend for the level's details. The selection is
    // completed when the answer comes.
    if (const std::optional<std::string> code = GameSparksQuery::SanitizeSnapshotCode(held->code)) {
        GameSparksManager* backEnd = GameSparksManager::Instance();
        if (!backEnd) return;
        std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
        query->FinishListeners.Connect(*this, [this, slotButton = Ref(&button), slotEntry](GameSparksQuery& answer) {
            const auto* records = answer.GetResultData<std::vector<FeaturedLevelData>>("records");
            // An error, a missing list and an empty list end alike for the player; only the logged
            // text differs.
            if (answer.HasError() || !records || records->empty()) {
                if (answer.HasError()) {
                    Log::Error("Could not grab level info: {}", answer.Error());
                } else {
                    Log::Error("Could not find level info in response");
                }
                ShowError("UndergroundComputer/LevelNotFound");
                Audio::Post("UI_Snapshot_Error", GetObject());
                return;
            }
            // The slot may have gone while the query was running.
            if (!slotButton || !slotEntry) return;
            const FeaturedLevelData& record = records->front();
            slotEntry->SetInfoInternal(record.code.value_or(""), record.name.value_or(""), false);
            // Assigned after SetInfoInternal, so the full record has the last word on what the
            // entry holds.
            slotEntry->LevelData() = record;
            OnSelectEntry(slotButton);
        });
        query->GetLevelInfo({*code});
        return;
    }
    // Without a usable code the door holds a local save, which is known by its name and needs no
    // query.
    slotEntry->SetInfoInternal("", held->snapshotName, true);
    OnSelectEntry(&button);
}

void UndergroundComputer::OnClickPlayNow(PickCursor* pickCursor, bool suggested) {
    if (currentQuery || WaitingForFileOperationOnCurrentPage()) return;
    const Ref<PickableBuildButton> selected = PickableBuildButton::SelectedEntry;
    // Builds the callback for a load: it warps to the given door, but only after success and only
    // if the computer still exists. The cursor is held the same way, as it may be gone by then.
    const auto warpTo = [self = Ref(this), cursor = Ref(pickCursor)](int portalIdx) {
        return [self, cursor, portalIdx](bool success) {
            if (success && self) self->CloseComputerAndWarpToPortal(cursor, portalIdx);
        };
    };
    if (selected) {
        const Ref<SnapshotEntry> entry = selected->GetObject().Find<SnapshotEntry>();
        if (!entry) return;
        // The mode changes only when the suggested play was clicked and another mode is running.
        // The message goes out before the level is loaded or the player warps.
        if (suggested && GameSettings::GetInstance().GameMode() != quickPlayMode) {
            MsgSwitchToMode message;
            message.toMode = quickPlayMode;
            Net::SendToAll(message);
        }
        // A level already on one of the first four doors needs no loading. The lowest such door
        // wins.
        for (int index = 0; index < std::min(4, Count(slotPortals)); ++index) {
            if (SnapshotAlreadyLoadedInSlot(*selected, static_cast<LevelSlotEnum>(index))) {
                return CloseComputerAndWarpToPortal(pickCursor, index);
            }
        }
        // Otherwise the level goes onto the first door, replacing what stood there, and the warp
        // waits for the load to succeed.
        const bool local = IsLocalEntry(*entry);
        if (local) {
            LoadCurrentLocalSaveIntoSlot(*selected, LevelSlotEnum::A, false, warpTo(0));
        } else {
            LoadCurrentRecentCodeIntoSlot(*selected, LevelSlotEnum::A, false, warpTo(0));
        }
        return;
    }
    // Without a selected entry, the typed code is played, and that only after it was validated.
    if (!currentCodeValidated) return;
    const std::string fieldText =
        codeEntryField && codeEntryField->inputField ? codeEntryField->inputField->Text() : "";
    const std::optional<std::string> code = GameSparksQuery::SanitizeSnapshotCode(fieldText);
    // Only the first door is compared here. A code that stands on another door is still loaded
    // onto the first.
    if (code && CodeAlreadyLoadedInSlot(*code, LevelSlotEnum::A)) return CloseComputerAndWarpToPortal(pickCursor, 0);
    LoadCurrentCodeIntoSlot(LevelSlotEnum::A, false, warpTo(0));
}

void UndergroundComputer::CloseComputerAndWarpToPortal(PickCursor* pickCursor, int portalIdx) {
    if (!pickCursor) return;
    // The book is closed before the door and the character are looked up, so it closes even when
    // no warp follows.
    if (pickCursor->InventoryBookMenu) pickCursor->InventoryBookMenu->ForceClose();
    const ICustomPortal* portal = PortalAt(slotPortals, portalIdx);
    Player* player = pickCursor->FindLocalPlayer();
    const Ref<Character> character = player ? player->PlayerCharacter() : nullptr;
    if (!portal || !character) return;
    character->GetObject().Teleport(portal->StandingPlace() + Vec3(0, 2, 0));
}

void UndergroundComputer::SuggestQuickPlayMode(GameMode mode) {
    // In hot seat play the mode is always creative, whatever was suggested; the two stepping
    // methods below keep to the same rule.
    quickPlayMode = GameState::GetInstance().UsingHotSeat ? GameMode::CREATIVE : mode;
}

namespace {

/// One step along party, creative, challenge, free play and round again.
GameMode StepQuickPlayMode(GameMode mode, int direction) {
    static constexpr GameMode cycle[] = {GameMode::PARTY, GameMode::CREATIVE, GameMode::CHALLENGE, GameMode::FREEPLAY};
    const auto place = std::ranges::find(cycle, mode);
    // A mode outside the cycle has no neighbours and is returned unchanged.
    if (place == std::end(cycle)) return mode;
    const int at = static_cast<int>(place - std::begin(cycle));
    // Adding 4 keeps the sum from going negative, since % keeps the sign in C++. From party, a
    // step of -1 gives (0 - 1 + 4) % 4 = 3, which is free play, and from there 1 gives 4 % 4 = 0,
    // party again.
    return cycle[(at + direction + 4) % 4];
}

}  // namespace

void UndergroundComputer::NextQuickPlayMode() {
    quickPlayMode = GameState::GetInstance().UsingHotSeat ? GameMode::CREATIVE : StepQuickPlayMode(quickPlayMode, 1);
}

void UndergroundComputer::PrevQuickPlayMode() {
    quickPlayMode = GameState::GetInstance().UsingHotSeat ? GameMode::CREATIVE : StepQuickPlayMode(quickPlayMode, -1);
}

}  // namespace brambleton
