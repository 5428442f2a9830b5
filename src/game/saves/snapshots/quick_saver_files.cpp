/*
 * Reads level files and bytes into documents, writes local saves, and lists, counts and hashes
 * what is stored. Several jobs have two routes, chosen by `RamFS::PlatformUsesRamFS`: operations
 * on an image that answer through callbacks, or plain files on disk. Slow work goes to the file
 * worker, whose follow-up gets the result through a shared pointer that both hold. In a save, the
 * scene is captured by the caller, compressed by the worker, and only then given a file name.
 */
#include "engine/scene/scene.h"
#include "engine/system/bytes.h"
#include "engine/system/codecs/crypto.h"
#include "engine/system/files/backed_up_file.h"
#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "game/core/rules/modifiers/mod_source.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/core/xml/xml_attributes.h"
#include "game/pieces/catalogue/placeable_metadata.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"
#include "game/saves/ramfs/ram_fs.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {
namespace {

using Names = QuickSaver::Names;
using ReturnCode = RamFS::FSOperationReturnCode;

/// `source` is empty, or a path with a blank before it.
XmlDocument Decode(std::span<const uint8_t> bytes, const std::string& source) {
    // This has to come first, since `front()` below needs at least one byte.
    if (bytes.empty()) {
        Log::Error("Snapshot file is empty{}{}", source.empty() ? "" : ":", source);
        return nullptr;
    }
    try {
        // A first byte of '<' marks plain XML, and anything else is taken for the compressed form.
        return ParseXml(bytes.front() == '<' ? std::string(bytes.begin(), bytes.end()) : DecompressXml(bytes));
    } catch (const std::runtime_error& failure) {
        Log::Error("Could not open snapshot file{}: {}", source, failure.what());
        return nullptr;
    }
}

bool IsTooBig(uint64_t size) {
    // The limit itself still passes: 20,971,520 bytes are accepted, and one more is refused.
    if (size > QuickSaver::MaxFileSize) Log::Error("Could not open snapshot file: File too big!");
    return size > QuickSaver::MaxFileSize;
}

/// A save that is about to get its name.
struct LocalSave {
    /// On the file worker, which takes the saves one after another, so that each finds the names of those before.
    /// Empty after a failure.
    std::string ToFolder() const {
        const std::string path = QuickSaver::GetValidFilename(suggestedName, levelType);
        if (path.empty()) return "";
        try {
            Files::Write(path, bytes);
        } catch (const FileError& failure) {
            Log::Error("Couldn't save file: {}", failure.what());
            // With an error code `remove` does not throw, so a failed clean-up still ends in the
            // empty answer.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);  // The name may have been reserved.
            return "";
        }
        return path;
    }

    void ToImage(const std::optional<Names>& existingFiles) const {
        // No list means that the names could not be read. An empty list is a valid answer, and the
        // save goes on.
        if (!existingFiles) return Fail("Problem enumerating files");
        const std::string path = QuickSaver::GetValidFilename(suggestedName, levelType, &*existingFiles);
        if (path.empty()) return Fail("Problem getting filename for file");

        // The operation gets its own copy of the save, because this object may be gone by the time
        // it answers.
        RamFS::AddAddFileOperation(path, bytes, [save = *this, path](ReturnCode code) {
            if (code != ReturnCode::OK)
                return save.Fail(fmt::format("Error adding file \"{}\" ({})", path, EnumName(code)));
            save.onComplete(true, path);
        });
    }

    void Fail(std::string_view reason) const {
        Log::Error("{}", reason);
        onComplete(false, "");
    }

    std::string suggestedName;
    LevelTypes levelType;
    Bytes bytes;
    QuickSaver::LocalSaveCompleteDelegate onComplete;
};

std::string ImageLevelFolder() {
    return SaveFolders::Levels() + "/";
}

int CountLevelsOnDisk() {
    try {
        return Count(Files::List(SaveFolders::Levels(), QuickSaver::Extension));
    } catch (const FileError& failure) {
        Log::Error("Could not count the local saves: {}", failure.what());
        return 0;
    }
}

}  // namespace

// Reading

XmlDocument QuickSaver::TryLoadSnapshotXMLFromPath(const std::string& fullPath) {
    try {
        XmlDocument document;
        const bool read = BackedUpFile::Read(
            fullPath,
            [&](const Files::Path& from) {
                // The size is asked first, so that a huge file is not read into memory. The throw
                // marks this read as failed, as does the one below for a file that holds no level.
                if (IsTooBig(Files::Inspect(from).size)) throw FileError("it is too big");
                document = Decode(Files::ReadBytes(from, MaxFileSize), " " + from.string());
                if (!document) throw FileError("it holds no level");
            },
            fmt::format("snapshot file {}", fullPath));
        // A missing file gets a reason of its own through the handler below. If the file is there
        // but could not be read, the answer is null without a further line from here.
        if (!read && !Files::Exists(fullPath)) throw FileError(fmt::format("there is no file {}", fullPath));
        return read ? std::move(document) : nullptr;
    } catch (const FileError& failure) {
        Log::Error("Exception while trying to open file {}: {}", fullPath, failure.what());
        return nullptr;
    }
}

XmlDocument QuickSaver::TryLoadSnapshotXMLFromBytes(std::span<const uint8_t> bytes) {
    return IsTooBig(bytes.size()) ? nullptr : Decode(bytes, "");
}

void QuickSaver::LoadCompressedSnapshotThreaded(Bytes compressedBytes,
                                                std::function<void(const XmlDocument&)> callback) {
    // Filled by the job and read by its follow-up, so it must outlive this call. It stays null if
    // parsing fails. The callback only borrows the document, and cannot take it over.
    auto document = std::make_shared<XmlDocument>();
    auto parse = [document, bytes = std::move(compressedBytes)] {
        try {
            *document = ParseXml(DecompressXml(bytes));
        } catch (const std::runtime_error& failure) {
            Log::Error("Could not parse XML snapshot from string: {}", failure.what());
        }
    };
    WorkerThreadManager::Instance().AddFileOpJob(std::move(parse), [document, callback] { callback(*document); });
}

int QuickSaver::CalculateLevelFullness() {
    int fullness = 0;
    for (const Ref<PlaceableMetadata>& metadata : Scene::FindAll<PlaceableMetadata>()) {
        const Placeable* piece = metadata->placeableRef();
        // Level geometry, unplaced pieces and unsaveable ones cost nothing: with placed pieces of
        // 3 and 5 and an unplaced one of 4, the sum is 8.
        if (piece && !metadata->isLevelGeometry && piece->Placed() && piece->IsSaveable)
            fullness += piece->placementCost;
    }
    return fullness;
}

int QuickSaver::CalculateLevelFullnessFromXML(const pugi::xml_document& document,
                                              const PlaceableMetadataList* catalogue) {
    if (!catalogue) catalogue = PlaceableMetadataList::Instance();
    // Summed in 64 bits and capped at the end, so that a document with very many blocks cannot
    // overflow the result: 3,000,000,000 comes back as 2,147,483,647. A block that the catalogue
    // has no piece for adds nothing.
    int64_t fullness = 0;
    for (pugi::xml_node block : document.document_element().children("block")) {
        const Placeable* piece = catalogue->GetPlaceableByIndex(ParseAttrInt(block, "blockID", -1));
        if (piece) fullness += piece->placementCost;
    }
    return static_cast<int>(std::min<int64_t>(fullness, std::numeric_limits<int>::max()));
}

// Without a `mods` node the selections stay as constructed. After a malformed one, the answer
// rests on what they hold by then.
bool QuickSaver::CheckNonDefaultModsFromXML(const pugi::xml_document& document) {
    ModSource selections;
    try {
        if (pugi::xml_node mods = document.document_element().child("mods")) selections.ReadFromXmlNode(mods);
    } catch (const ParseError& failure) {
        Log::Error("Could not read the snapshot's modifiers: {}", failure.what());
    }
    return !selections.HasDefaultValues();
}

// Local files

void QuickSaver::DoLocalSave(const std::string& suggestedName, LevelTypes levelType, bool omitModifiers,
                             LocalSaveCompleteDelegate onComplete) {
    SaveFolders::CheckSaveFolders();
    // A full level takes longer than a frame to compress, so the file worker compresses it, and writes it too.
    auto save = std::make_shared<LocalSave>(LocalSave{suggestedName, levelType, {}, std::move(onComplete)});
    const bool toImage = RamFS::PlatformUsesRamFS();
    auto path = std::make_shared<std::string>();
    // The scene is turned into text here, on the caller's thread, because pieces may only be
    // touched on the main thread. The worker gets the finished text, so later changes to the level
    // do not get into the save.
    const auto work = [save, toImage, path, xml = GetXmlString(*GetCurrentXmlSnapshot(omitModifiers))] {
        save->bytes = GetCompressedBytesFromXmlString(xml);
        if (!toImage) *path = save->ToFolder();
    };
    // On disk the worker has already done the whole job, and an empty path means failure. For the
    // image, the names in use are asked for only now, and `ToImage` picks a free one with their
    // help.
    WorkerThreadManager::Instance().AddFileOpJob(work, [save, toImage, path] {
        if (!toImage) return save->onComplete(!path->empty(), *path);
        if (save->bytes.empty()) return save->Fail("Could not compress the level");
        RamFS::AddGetExistingFilenamesOperation(ImageLevelFolder(), "", false,
                                                [save](const std::optional<Names>& files) { save->ToImage(files); });
    });
}

void QuickSaver::FindLocalSaveFilenameWithoutExt(std::string_view saveName,
                                                 std::function<void(const std::string&)> callback) {
    // The cleaned name is what gets looked up and also what the callback receives, so the answer
    // can differ from `saveName`.
    const std::string name = SanitizePath(saveName, "_");
    const std::string basePath = SaveFolders::Levels() + "/" + name;
    if (RamFS::PlatformUsesRamFS()) {
        return RamFS::AddClassifySnapshotOperation(
            basePath, [name, callback](ReturnCode, const std::string& suffix) { callback(name + suffix); });
    }
    // The first hit wins: if `Farm.snapshot` and `Farm.v.snapshot` both exist, the answer is
    // "Farm", and with only the second it is "Farm.v". Without a hit, the bare name is passed on.
    for (const char* suffix : {"", ".c", ".v"}) {
        if (Files::Exists(basePath + suffix + Extension)) return callback(name + suffix);
    }
    callback(name);
}

void QuickSaver::GetLocalSaveFilenamesWithoutExtensions(std::string extensionFilter,
                                                        std::function<void(const Names&)> callback) {
    if (RamFS::PlatformUsesRamFS()) {
        const auto answer = [callback](const std::optional<Names>& files) {
            // A listing that failed reaches the callback as an empty list.
            Names names = files.value_or(Names());
            // `stem` drops only the last extension, so "The Farm.007.c.snapshot" becomes "The
            // Farm.007.c" and keeps its type suffix.
            for (std::string& name : names) name = Files::Path(name).stem().string();
            callback(names);
        };
        return RamFS::AddGetExistingFilenamesOperation(ImageLevelFolder(), std::move(extensionFilter), true, answer);
    }
    auto names = std::make_shared<Names>();
    const auto list = [names, extensionFilter, folder = SaveFolders::Levels()] {
        for (const Files::Entry& file : Files::List(folder, extensionFilter))
            names->push_back(file.path.stem().string());
    };
    WorkerThreadManager::Instance().AddFileOpJob(list, [names, callback] { callback(*names); });
}

void QuickSaver::RecountLocalSaves(std::function<void()> callback) {
    // Set before the answer is there, so on the image route it can be true while `numLocalSaves`
    // still holds the old count or -1. On disk, the count and the callback are done before this
    // returns.
    numLocalSavesQueried = true;
    SaveFolders::CheckSaveFolders();
    const auto store = [callback](ReturnCode, int count) {
        numLocalSaves = count;
        if (callback) callback();
    };
    if (RamFS::PlatformUsesRamFS()) return RamFS::AddCountFilesOperation(ImageLevelFolder(), store);
    store(ReturnCode::OK, CountLevelsOnDisk());
}

bool QuickSaver::SaveBytesToFile(std::span<const uint8_t> bytes, const std::string& fullFilename) {
    try {
        BackedUpFile::Write(fullFilename, bytes);
        return true;
    } catch (const FileError& failure) {
        Log::Error("Exception while saving file: {}", failure.what());
        return false;
    }
}

// Joins the SHA-1 in hexadecimal, a plus sign and the length in bytes: the text "abc" gives 40
// digits followed by "+3".
std::string QuickSaver::GetHashForFile(std::span<const uint8_t> bytes) {
    return fmt::format("{}+{}", ToHex(Sha1(bytes)), bytes.size());
}

std::string QuickSaver::GetHashForFile(std::string_view text) {
    return GetHashForFile(AsBytes(text));
}

}  // namespace brambleton
