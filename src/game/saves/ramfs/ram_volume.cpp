/*
 * Holds files in memory and converts them to and from one binary image. The image consists of the
 * magic, the length of the index in four bytes, a compressed XML index and the blobs end to end.
 * ReadFSFile and GetFSFileAsBytes must agree on that layout. A path is kept as a folder with its
 * closing slash and a file name, and SetPath and FindFileIndex split it in the same way. Adding,
 * renaming or deleting a file sets dirty, which tells the owner that there is something to save.
 */
#include "game/saves/ramfs/ram_volume.h"

#include "engine/system/log.h"
#include "game/core/xml/xml_attributes.h"
#include "game/core/xml/xml_document.h"

namespace brambleton {
namespace {

using Code = RamVolume::Code;

constexpr std::string_view Magic = "BRT0";
constexpr size_t HeaderSize = 8;

// A path starts at the root and names a file: "/a/b" passes, while "a/b", "/a/" and an empty path
// do not.
bool IsValidPath(std::string_view path) {
    return path.starts_with('/') && !path.ends_with('/');
}

size_t IndexLength(std::span<const uint8_t> image) {
    size_t length = 0;
    // The lowest byte comes first: the bytes 10 02 00 00 in hexadecimal give 0x210, which is 528.
    for (size_t byte = 0; byte < 4; ++byte) length |= size_t{image[Magic.size() + byte]} << (8 * byte);
    // The subtraction cannot wrap, since ReadFSFile has checked that the image holds a whole
    // header.
    if (length > image.size() - HeaderSize) throw std::runtime_error("The index reaches past the end of the image");
    return length;
}

}  // namespace

void RamVolume::FSFileEntry::SetPath(const std::string& path) {
    // The + 1 leaves the slash with the folder: "/levels/a.snapshot" becomes "/levels/" and
    // "a.snapshot". Without a slash, npos + 1 wraps to 0 and the folder is empty.
    const size_t nameStart = path.rfind('/') + 1;
    parentPath = path.substr(0, nameStart);
    filename = path.substr(nameStart);
}

Code RamVolume::ReadFSFile(std::span<const uint8_t> image) {
    if (image.size() < HeaderSize) return Code::BlobTooSmall;
    if (!std::ranges::equal(image.first(Magic.size()), Magic)) return Code::IncorrectHeader;

    const size_t indexLength = IndexLength(image);
    const XmlDocument index = GetXmlDocFromBytes(image.subspan(HeaderSize, indexLength));
    if (!index) throw std::runtime_error("The index of the image cannot be read");

    const std::span<const uint8_t> blobs = image.subspan(HeaderSize + indexLength);
    for (pugi::xml_node file : index->document_element().children("file")) {
        FSFileEntry entry{ParseAttrStr(file, "parentPath"), ParseAttrStr(file, "filename"),
                          ParseAttrLong(file, "timestamp", -1)};
        const int64_t start = ParseAttrLong(file, "blobIndex", -1);
        const int64_t size = ParseAttrLong(file, "blobSize", -1);
        // A missing size ends the whole read, while a bad position below costs only the one file.
        if (size < 0) throw std::runtime_error("The index gives no size for " + entry.filename);

        // Written as a subtraction because start + size could overflow. With 100 bytes of blobs, a
        // start of 90 and a size of 20 fail, as only 10 bytes are left.
        if (start < 0 || size > std::ssize(blobs) - start) {
            Log::Error("Error copying contents of file {}: it lies outside the image", entry.filename);
            Log::Error("Discarded unreadable file {}", entry.filename);
            continue;
        }
        entry.blob.assign(blobs.begin() + start, blobs.begin() + start + size);
        fileEntries.push_back(std::move(entry));
    }
    return Code::OK;
}

Bytes RamVolume::GetFSFileAsBytes() const {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("files");
    size_t blobIndex = 0;
    for (const FSFileEntry& entry : fileEntries) {
        pugi::xml_node file = root.append_child("file");
        AddAttribute(file, "parentPath", entry.parentPath);
        AddAttribute(file, "filename", entry.filename);
        AddAttribute(file, "timestamp", entry.timestamp);
        // Counted from the end of the index, so it does not depend on the compressed length of the
        // index. Blobs of 10, 20 and 5 bytes get 0, 10 and 30.
        AddAttribute(file, "blobIndex", blobIndex);
        AddAttribute(file, "blobSize", entry.blob.size());
        blobIndex += entry.blob.size();
    }
    const Bytes index = GetCompressedBytesFromXmlDoc(document);

    Bytes image(Magic.begin(), Magic.end());
    // After the loop, blobIndex is the total size of the blobs.
    image.reserve(HeaderSize + index.size() + blobIndex);
    for (size_t byte = 0; byte < 4; ++byte) image.push_back(static_cast<uint8_t>(index.size() >> (8 * byte)));
    image.insert(image.end(), index.begin(), index.end());
    // Has to visit the entries in the same order as the index did, or the positions would point at
    // other files' bytes.
    for (const FSFileEntry& entry : fileEntries) image.insert(image.end(), entry.blob.begin(), entry.blob.end());
    return image;
}

Code RamVolume::AddFile(const std::string& path, int64_t timestamp, Bytes blob) {
    if (!IsValidPath(path)) return Code::InvalidPath;
    // A file that is in place is not overwritten; to replace it, delete it first.
    if (FindFileIndex(path) >= 0) return Code::FileAlreadyExists;

    fileEntries.push_back({.timestamp = timestamp, .blob = std::move(blob)});
    fileEntries.back().SetPath(path);
    dirty = true;
    return Code::OK;
}

Code RamVolume::DoRenameFile(const std::string& originalPath, const std::string& newPath) {
    if (!IsValidPath(originalPath) || !IsValidPath(newPath)) return Code::InvalidPath;
    // This is also the answer when both paths name the same existing file.
    if (FindFileIndex(newPath) >= 0) return Code::FileAlreadyExists;
    if (const Code code = FileExists(originalPath); code != Code::OK) return code;

    // Only the path changes; the blob and the timestamp stay.
    fileEntries[FindFileIndex(originalPath)].SetPath(newPath);
    dirty = true;
    return Code::OK;
}

Code RamVolume::DoDeleteFile(const std::string& path) {
    // Once this check has passed, FindFileIndex cannot return -1, so the erase below hits an
    // entry.
    if (const Code code = FileExists(path); code != Code::OK) return code;
    fileEntries.erase(fileEntries.begin() + FindFileIndex(path));
    dirty = true;
    return Code::OK;
}

Code RamVolume::DoReadFile(const std::string& path, Bytes& blob) const {
    const Code code = FileExists(path);
    // Copies the content out. After a failure the caller's blob is as it was.
    if (code == Code::OK) blob = fileEntries[FindFileIndex(path)].blob;
    return code;
}

Code RamVolume::FileExists(const std::string& path) const {
    if (!IsValidPath(path)) return Code::InvalidPath;
    return FindFileIndex(path) < 0 ? Code::FileNotFound : Code::OK;
}

Code RamVolume::ClassifySnapshot(const std::string& rootFilename, std::string& suffix) const {
    if (!IsValidPath(rootFilename)) return Code::InvalidPath;
    // The first match wins: if both "/a.snapshot" and "/a.v.snapshot" exist, "/a" gives an empty
    // suffix.
    for (const char* candidate : {"", ".c", ".v"}) {
        if (FindFileIndex(rootFilename + candidate + ".snapshot") < 0) continue;
        suffix = candidate;
        return Code::OK;
    }
    return Code::FileNotFound;
}

std::vector<std::string> RamVolume::List(std::string_view folder, std::string_view ending) const {
    std::vector<std::string> paths;
    for (const FSFileEntry& entry : fileEntries) {
        // The folder must match as a whole, so files in subfolders are left out and "/levels"
        // without its closing slash finds nothing. An empty ending lets each file name through.
        if (entry.parentPath == folder && entry.filename.ends_with(ending))
            paths.push_back(entry.parentPath + entry.filename);
    }
    return paths;
}

// Searches from the front and gives -1 if there is no such file. Erasing an entry shifts the later
// ones, so a result is good only until the next change.
int RamVolume::FindFileIndex(std::string_view path) const {
    const size_t nameStart = path.rfind('/') + 1;
    for (int index = 0; index < Count(fileEntries); ++index) {
        const FSFileEntry& entry = fileEntries[index];
        if (entry.filename == path.substr(nameStart) && entry.parentPath == path.substr(0, nameStart)) return index;
    }
    return -1;
}

}  // namespace brambleton
