/*
 * Lists, loads, saves, overwrites and deletes the player's rulesets, as files in the rules folder
 * or, where the platform uses RamFS, in its image. A save takes the live rules into a preset at
 * once; PresetSave then carries it and the callbacks through the file worker to a finishing step.
 * Saves and deletions change the list in GameSettings only after the file operation has succeeded,
 * so the list follows what is stored. Loading lists the names, reads the bytes and lets
 * AddPresetFromFile turn them into presets.
 */
#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/system/files/backed_up_file.h"
#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "game/core/events/user_message_events.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/saves/ramfs/ram_fs.h"
#include "game/saves/save_folders.h"

namespace brambleton {

namespace {

using PresetPtr = GameSettings::PresetPtr;
using ReturnCode = RamFS::FSOperationReturnCode;

// Both the ending of new files and the filter that finds them again, so the two cannot drift
// apart.
constexpr const char* Extension = ".ruleset";
constexpr size_t MaxRulesetSize = 1 << 20;  ///< Bytes, stored or unpacked. A real one has about 10,000.
constexpr float MessageSeconds = 2;
/// A folder that refuses the file is no fault of the name, so the player is not told to change it.
constexpr std::string_view WriteFailedTerm = "Snapshot/ErrorSavingFile";

// Takes a translation term, not finished text.
void TellUser(std::string_view term) {
    ShowUserMessage({.Text = Localization::Translate(term),
                     .Duration = MessageSeconds,
                     .Priority = UserMsgPriority::hi,
                     .TiedToCurrentScene = true});
}

/// A file that is too large, cut short or of another kind is left alone, and the player hears of it.
void TellUnreadable(const std::string& path) {
    ShowUserMessage(
        {.Text = Localization::Translate("RuleBook/Presets/UnreadableRuleset", Files::Path(path).filename().string()),
         .Duration = MessageSeconds,
         .Priority = UserMsgPriority::hi,
         .TiedToCurrentScene = true});
}

// The preset joins the list as the last step, so an error while reading leaves the list as it was.
void AddPresetFromFile(const std::string& path, const Bytes& content, bool applyOnLoad) {
    try {
        XmlDocument document = GetXmlDocFromBytes(content, MaxRulesetSize);
        // The document can be null, which has to be ruled out before it is asked for its child.
        if (!document || !document->child("Ruleset")) throw std::runtime_error("it holds no rules");
        auto preset = std::make_shared<GameRulePreset>();
        preset->LoadRulesetFromXML(*document);
        preset->PathToFile = path;
        preset->ObjectName = preset->Name;
        GameSettings::GetInstance().AddRulePreset(std::move(preset), applyOnLoad);
    } catch (const std::runtime_error& error) {
        Log::Error("Skipping ruleset {}: {}", path, error.what());
        TellUnreadable(path);
    }
}

// Takes the rules as they stand at the call, before any work is handed to the worker. An empty
// name is replaced by a translated default, which PresetSave::Name later reports as a changed
// name.
PresetPtr PresetFromLiveRules(const std::string& nameInput, const std::string& descriptionInput) {
    auto preset = std::make_shared<GameRulePreset>(GameRulePreset::GetRulesetFromCurrentRules());
    preset->Name = nameInput.empty() ? Localization::Translate("RuleBook/Presets/Custom") : nameInput;
    preset->Description = descriptionInput;
    return preset;
}

/// A ruleset's text, compressed and written on the file worker, where a full one takes longer than a frame. The
/// worker takes the files one after another, so that each finds the names of those before it.
struct RulesetFile {
    /// The file takes its name from the path. Gives the term to tell the player after a failure, or none.
    std::string_view Write() {
        // getValidFilename gives an empty path for a name it refuses.
        if (path.empty()) {
            Log::Error("Couldn't save file: no file can have that name");
            return "Snapshot/InvalidCharacters";
        }
        // The file may have another name than the player typed, so the rules take theirs from it:
        // a path ending in "Duel 2.ruleset" stores "Duel 2". This has to happen before the
        // document is compressed.
        document->document_element().attribute("Name").set_value(Files::Path(path).stem().string().c_str());
        try {
            BackedUpFile::Write(path, GetCompressedBytesFromXmlDoc(*document));
        } catch (const FileError& error) {
            Log::Error("Couldn't save file: {}", error.what());
            return WriteFailedTerm;
        }
        return {};
    }

    XmlDocument document;
    // Must be set before Write runs. ToFolder does so inside the job, OverwriteRules before it
    // queues the job.
    std::string path;
    std::string_view failure = WriteFailedTerm;  ///< Until it is written.
};

/// One preset on its way into a file.
struct PresetSave {
    // Copies of a PresetSave share this one preset, so a name set through one copy is seen through
    // the others.
    PresetPtr preset;
    // As typed, kept to tell whether the final name differs.
    std::string nameInput;
    std::function<void(const std::string&)> onNameSanitized;
    std::function<void(PresetPtr)> onRulesetCreated;

    void ToFolder() const {
        // The XML is made here, before the job is queued, so the worker handles its own document
        // and not the preset. The job and the finishing step share this object: one fills it in,
        // the other reads the outcome.
        auto file = std::make_shared<RulesetFile>(RulesetFile{.document = preset->GetRulesetXml()});
        const auto write = [file, name = preset->Name] {
            file->path = GameRulePreset::getValidFilename(name);
            file->failure = file->Write();
        };
        // The step captures a copy of this PresetSave, because the original may be gone by the
        // time the worker is done.
        WorkerThreadManager::Instance().AddFileOpJob(write, [save = *this, file] {
            if (!file->failure.empty()) {
                TellUser(file->failure);
                return save.Finish(false);
            }
            // Comes before Finish, so that the preset enters the list under its final name.
            save.Name(file->path);
            save.Finish(true);
        });
    }

    void ToImage(const std::optional<std::vector<std::string>>& existing) const {
        // No list of names means that the listing failed, and a free name cannot be chosen without
        // one. The empty path stands for this case and for a refused name alike.
        std::string path = existing ? GameRulePreset::getValidFilename(preset->Name, &*existing) : "";
        if (path.empty()) {
            Log::Error("{}", existing ? "Problem getting filename for file" : "Problem enumerating files");
            return Finish(false);
        }
        // Comes before GetRulesetXml below, so that the XML is made from a preset that already has
        // its final name. In the folder, RulesetFile::Write puts the name into the finished
        // document instead.
        Name(path);
        // As in the folder, the file worker compresses the rules, and the image takes them in the order saved.
        auto bytes = std::make_shared<Bytes>();
        // A shared_ptr lets every copy of the job use the same document.
        const auto compress = [bytes, document = std::shared_ptr<pugi::xml_document>(preset->GetRulesetXml())] {
            *bytes = GetCompressedBytesFromXmlDoc(*document);
        };
        WorkerThreadManager::Instance().AddFileOpJob(compress, [save = *this, path, bytes] {
            // The bytes start out empty, so this also catches a job that never filled them.
            if (bytes->empty()) {
                Log::Error("Could not compress the rules for \"{}\"", path);
                return save.Finish(false);
            }
            // Success is known only when this operation answers, so Finish waits for its return
            // code. The callback holds its own copy of save until then.
            RamFS::AddAddFileOperation(path, *bytes, [save](ReturnCode code) {
                if (code != ReturnCode::OK)
                    Log::Error("Error adding file \"{}\" ({})", save.preset->PathToFile, EnumName(code));
                save.Finish(code == ReturnCode::OK);
            });
        });
    }

    /// Names the preset after its file.
    void Name(const std::string& path) const {
        preset->PathToFile = path;
        preset->Name = Files::Path(path).stem().string();
        // Tells the caller when the stored name is not the typed one: " Duel " is trimmed for the
        // file and comes back as "Duel".
        if (preset->Name != nameInput && onNameSanitized) onNameSanitized(preset->Name);
    }

    /// Only a preset whose file is written joins the list and is chosen, so a failed save leaves the choice alone.
    void Finish(bool saved) const {
        if (saved) GameSettings::GetInstance().AddRulePreset(preset, true);
        // The callback hears of both outcomes; null means that nothing was saved.
        if (onRulesetCreated) onRulesetCreated(saved ? preset : nullptr);
    }
};

// Turns the exception into a result, so that FinishDeleting serves the folder and the image alike.
bool DeleteFromFolder(const std::string& path) {
    try {
        BackedUpFile::Delete(path);
        return true;
    } catch (const FileError& error) {
        Log::Error("Could not delete rule file: {}", error.what());
        return false;
    }
}

// The common end of a deletion. An empty onFinish is allowed.
void FinishDeleting(const GameRulePreset& preset, bool deleted, const std::function<void(bool)>& onFinish) {
    if (deleted) {
        // The entry leaves the list only when its file is gone; otherwise the ruleset would be
        // back after the next load.
        GameSettings::GetInstance().RemoveRulePreset(preset);
    } else {
        Log::Error("Could not delete ruleset at {}", preset.PathToFile);
        TellUser("Snapshot/CouldNotDelete");
        Audio::Post("UI_Snapshot_Error", GameState::GetInstance().GetObject());
    }
    if (onFinish) onFinish(deleted);
}

}  // namespace

void GameRulePreset::LoadAllSavedRulesets(bool clearExisting) {
    // The reset comes first, because the files are added one by one as their reads finish.
    if (clearExisting) GameSettings::GetInstance().ResetToPremadeRulesets();
    getRulesFilenames(Extension, [](const std::vector<std::string>& names) {
        // False, so that loading the saved rulesets does not choose one of them.
        for (const std::string& name : names) LoadRules(name, false);
    });
}

// Both branches answer with bare names such as "Duel.ruleset", which is the form LoadRules
// expects.
void GameRulePreset::getRulesFilenames(std::string extensionFilter,
                                       std::function<void(std::vector<std::string>)> onFinish) {
    if (RamFS::PlatformUsesRamFS()) {
        auto reduceToNames = [onFinish](std::optional<std::vector<std::string>> paths) {
            // A failed listing is passed on as an empty list, so the caller gets an answer either
            // way.
            std::vector<std::string> names = std::move(paths).value_or(std::vector<std::string>());
            for (std::string& name : names) name = Files::Path(name).filename().string();
            onFinish(std::move(names));
        };
        return RamFS::AddGetExistingFilenamesOperation(SaveFolders::Rules() + "/", extensionFilter, true,
                                                       reduceToNames);
    }
    auto names = std::make_shared<std::vector<std::string>>();
    auto list = [names, extensionFilter, folder = SaveFolders::Rules()] {
        // Without a folder the list stays empty, and onFinish is still called.
        if (!Files::FolderExists(folder)) return;
        for (const Files::Entry& file : Files::List(folder, extensionFilter)) names->push_back(file.Name());
    };
    WorkerThreadManager::Instance().AddFileOpJob(list, [names, onFinish] { onFinish(*names); });
}

void GameRulePreset::LoadRules(const std::string& filename, bool applyOnLoad) {
    std::string path = SaveFolders::Rules() + "/" + filename;
    if (RamFS::PlatformUsesRamFS()) {
        return RamFS::AddReadFileOperation(path, [=](ReturnCode code, const Bytes& content) {
            if (code == ReturnCode::OK) AddPresetFromFile(path, content, applyOnLoad);
        });
    }
    // Filled by the worker's step and read by the finishing one. It stays empty unless a file that
    // holds rules was read.
    auto content = std::make_shared<std::optional<Bytes>>();
    auto failed = std::make_shared<bool>(false);
    auto read = [=] {
        try {
            // Read here to see that it holds rules, so that a damaged one gives way to its backup.
            const bool read = BackedUpFile::Read(
                path,
                [&](const Files::Path& from) {
                    Bytes bytes = Files::ReadBytes(from, MaxRulesetSize);
                    // This document serves only as a test. The bytes are what is passed on, and
                    // AddPresetFromFile parses them again.
                    XmlDocument document = GetXmlDocFromBytes(bytes, MaxRulesetSize);
                    if (!document || !document->child("Ruleset")) throw std::runtime_error("it holds no rules");
                    *content = std::move(bytes);
                },
                fmt::format("ruleset {}", path));
            *failed = !read && (Files::Exists(path) || Files::Exists(BackedUpFile::BackupOf(path)));
        } catch (const std::exception& error) {
            Log::Error("Exception while reading ruleset: {}", error.what());
            *failed = true;
        }
    };
    WorkerThreadManager::Instance().AddFileOpJob(read, [=] {
        if (*content) AddPresetFromFile(path, **content, applyOnLoad);
        // A file that has simply vanished is not reported: failed is set only if the file or its
        // backup still exists, or if the read threw.
        if (*failed) TellUnreadable(path);
    });
}

std::string GameRulePreset::getValidFilename(std::string_view suggestedFilename,
                                             const std::vector<std::string>* existingFiles) {
    using namespace std::string_view_literals;
    std::string_view name = Trim(suggestedFilename);
    // The sv literal is needed because an ordinary C string would end at the \0 and leave that
    // character out of the search. "a/b" is refused, while " Duel " has already been trimmed to
    // "Duel" and passes.
    if (name.empty() || name.find_first_of("/\\\0"sv) != name.npos) return "";
    return SaveFolders::EnsureUniqueFilename(fmt::format("{}/{}{}", SaveFolders::Rules(), name, Extension),
                                             existingFiles);
}

void GameRulePreset::SaveRules(const std::string& nameInput, const std::string& descriptionInput,
                               std::function<void(const std::string&)> onNameSanitized,
                               std::function<void(PresetPtr)> onRulesetCreated) {
    PresetPtr preset = PresetFromLiveRules(nameInput, descriptionInput);
    SaveFolders::CheckSaveFolders();

    PresetSave save{preset, nameInput, std::move(onNameSanitized), std::move(onRulesetCreated)};
    if (!RamFS::PlatformUsesRamFS()) return save.ToFolder();
    // The names in use are fetched first, since ToImage needs them to choose a free one.
    RamFS::AddGetExistingFilenamesOperation(SaveFolders::Rules() + "/", Extension, false,
                                            [save](const auto& existing) { save.ToImage(existing); });
}

void GameRulePreset::OverwriteRules(PresetPtr old, const std::string& nameInput, const std::string& descriptionInput,
                                    std::function<void(const std::string&)> onNameSanitized,
                                    std::function<void(PresetPtr)> onRulesetCreated) {
    if (RamFS::PlatformUsesRamFS()) {
        // The image of files has no replace: the new file goes in beside the old, which is then deleted.
        return SaveRules(nameInput, descriptionInput, std::move(onNameSanitized),
                         [old, onRulesetCreated](PresetPtr saved) {
                             // Runs only when the new ruleset is stored, so a failed save keeps
                             // the old one.
                             if (saved) DeleteRuleset(old, {});
                             if (onRulesetCreated) onRulesetCreated(saved);
                         });
    }
    PresetPtr preset = PresetFromLiveRules(nameInput, descriptionInput);
    SaveFolders::CheckSaveFolders();
    const Files::Path oldPath(old->PathToFile);
    // True if the trimmed new name leads back to the old file. For an old "Duel.ruleset" in the
    // rules folder, " Duel " is the same file and "Duel 2" is not. A preset without a path, or
    // from another folder, never matches.
    const bool sameFile = !old->PathToFile.empty() && oldPath.stem().string() == Trim(preset->Name) &&
                          oldPath.parent_path() == Files::Path(SaveFolders::Rules());
    // The same file keeps its path, because a search for a unique name would count the old file as
    // taken.
    const std::string path = sameFile ? old->PathToFile : getValidFilename(preset->Name);
    auto file = std::make_shared<RulesetFile>(RulesetFile{.document = preset->GetRulesetXml(), .path = path});
    const PresetSave save{preset, nameInput, std::move(onNameSanitized), std::move(onRulesetCreated)};
    const auto finish = [save, file, old, sameFile] {
        // On a failed write the old preset stays in the list and its file is not deleted.
        if (!file->failure.empty()) {
            TellUser(file->failure);
            return save.Finish(false);
        }
        save.Name(file->path);

        GameSettings& settings = GameSettings::GetInstance();
        if (sameFile) {
            // The path now holds the new rules, so only the old list entry goes. Deleting by path
            // here would remove what was just written.
            settings.RemoveRulePreset(*old);
        } else {
            // A new name means a second file, so the old one is deleted now that the new one is
            // written. If that fails, the player is told and the old ruleset stays listed beside
            // the new one.
            FinishDeleting(*old, DeleteFromFolder(old->PathToFile), {});
        }
        save.Finish(true);
    };
    WorkerThreadManager::Instance().AddFileOpJob([file] { file->failure = file->Write(); }, finish);
}

void GameRulePreset::DeleteRuleset(PresetPtr ruleset, std::function<void(bool)> onFinish) {
    // A premade ruleset is left alone, and onFinish is not called.
    if (ruleset->IsPremade) return;
    // In the folder the file is deleted during the call, so onFinish runs before this method
    // returns; with RamFS it waits for the operation's answer.
    if (!RamFS::PlatformUsesRamFS()) return FinishDeleting(*ruleset, DeleteFromFolder(ruleset->PathToFile), onFinish);
    RamFS::AddDeleteFileOperation(ruleset->PathToFile, [ruleset, onFinish](ReturnCode code) {
        if (code != ReturnCode::OK) Log::Error("RamFS error deleting file: {}", EnumName(code));
        FinishDeleting(*ruleset, code == ReturnCode::OK, onFinish);
    });
}

}  // namespace brambleton
