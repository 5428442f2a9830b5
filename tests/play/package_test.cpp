#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/system/files/files.h"
#include "engine/system/os/build_info.h"
#include "engine/system/text/strings.h"
#include "support/shell_command.h"
#include "support/temporary_folder.h"

namespace brambleton {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

/// What a command printed, which must have succeeded.
std::string OutputOf(const std::string& command) {
    std::string output;
    const int status = RunShellCommand(command + " 2>&1", output);
    if (status != 0) ADD_FAILURE() << command << " failed:\n" << output;
    return output;
}

/// The names of the packages in a Depends field, without their versions; of alternatives, each.
std::set<std::string> PackagesOf(std::string_view depends) {
    std::set<std::string> names;
    for (std::string_view entry : SplitList(depends, ',')) {
        for (std::string_view alternative : SplitList(entry, '|')) {
            if (std::string_view name = Trim(alternative.substr(0, alternative.find('('))); !name.empty())
                names.emplace(name);
        }
    }
    return names;
}

/// The packages that packages.txt lists as needed while the game runs.
std::set<std::string> GameRunTimePackages() {
    std::set<std::string> names;
    bool inRunTime = false;
    for (std::string_view line : Split(Files::ReadText(BuildInfo::SourceFolder() / "packages.txt"), '\n')) {
        if (line.starts_with('#')) {
            inRunTime = inRunTime || line == "# Needed while the game runs";
        } else if (inRunTime && !Trim(line).empty()) {
            names.emplace(Trim(line));
        }
    }
    return names;
}

/// For each library that a program of the build links by name, the packages of this machine that would give it: the
/// one that holds it, and the names that that one provides.
std::map<std::string, std::set<std::string>> PackagesOfLinkedLibraries(std::string_view program) {
    const std::string path = (BuildInfo::BuildFolder() / program).string();
    std::map<std::string, std::string> found;
    for (std::string_view line : Split(OutputOf(fmt::format("ldd '{}'", path)), '\n')) {
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.size() >= 3 && words[1] == "=>") found.emplace(words[0], words[2]);
    }
    std::map<std::string, std::set<std::string>> packages;
    const std::string needed =
        OutputOf(fmt::format("readelf -d '{}' | sed -n 's/.*Shared library: \\[\\(.*\\)\\]/\\1/p'", path));
    for (std::string_view library : Split(needed, '\n')) {
        if (library.empty()) continue;
        const std::string file = found[std::string(library)];
        // dpkg may know the library by the path where ld.so found it, or by the one that its links lead to.
        std::string holder;
        RunShellCommand(fmt::format("dpkg-query -S '{0}' 2>/dev/null || dpkg-query -S \"$(realpath '{0}')\"", file),
                        holder);
        holder = holder.substr(0, holder.find(':'));
        EXPECT_FALSE(holder.empty()) << "no package holds " << library << " (" << file << ")";
        if (holder.empty()) continue;
        packages[std::string(library)] =
            PackagesOf(OutputOf(fmt::format("dpkg-query -W -f '${{Package}}, ${{Provides}}' '{}'", holder)));
    }
    return packages;
}

/// Each library that the program links is named by one of its packages among those of a Depends field.
void ExpectLinkedLibrariesAmong(std::string_view program, const std::set<std::string>& depends) {
    for (const auto& [library, packages] : PackagesOfLinkedLibraries(program)) {
        EXPECT_TRUE(std::ranges::any_of(packages, [&](const std::string& p) { return depends.contains(p); }))
            << program << " links " << library << ", which comes with " << testing::PrintToString(packages);
    }
}

/// A package's files, each with its mode as `tar` lists it, by their paths in the package.
std::map<std::string, std::string> FilesOf(const std::string& listing) {
    std::map<std::string, std::string> files;
    for (std::string_view line : Split(listing, '\n')) {
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.size() >= 6) files.emplace(words.back(), words.front());
    }
    return files;
}

bool IsExecutable(const std::map<std::string, std::string>& files, const std::string& path) {
    const auto file = files.find(path);
    return file != files.end() && file->second.starts_with("-rwxr-xr-x");
}

/// The game's and the server's Debian packages, as cpack makes them of this build.
class PackageTest : public testing::Test {
protected:
    void SetUp() override {
        // Left uncompressed, which changes nothing that is read here and spares a quarter of the time.
        OutputOf(fmt::format("cpack --config '{}' -B '{}' -D CPACK_DEBIAN_COMPRESSION_TYPE=none",
                             (BuildInfo::BuildFolder() / "CPackConfig.cmake").string(), folder.Path().string()));
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("brambleton_") && name.ends_with(".deb")) game = entry.path().string();
            if (name.starts_with("brambleton-server_") && name.ends_with(".deb")) server = entry.path().string();
        }
        ASSERT_FALSE(game.empty() || server.empty()) << OutputOf(fmt::format("ls -l '{}'", folder.Path().string()));
    }

    static std::string Field(const std::string& package, std::string_view field) {
        return OutputOf(fmt::format("dpkg-deb --field '{}' {}", package, field));
    }
    static std::map<std::string, std::string> Contents(const std::string& package) {
        return FilesOf(OutputOf(fmt::format("dpkg-deb --contents '{}'", package)));
    }
    static std::map<std::string, std::string> ControlFiles(const std::string& package) {
        return FilesOf(OutputOf(fmt::format("dpkg-deb --ctrl-tarfile '{}' | tar -tvf -", package)));
    }

    TemporaryFolder folder;
    std::string game, server;
};

// Over a minute on a loaded machine, most of it the packager's look at each of the game's two thousand files.
TEST_F(PackageTest, EachPackageNeedsWhatItsProgramOpensAndHoldsItsFilesWhereTheyBelong) {
    const std::set<std::string> runTime = GameRunTimePackages();
    ASSERT_THAT(runTime, IsSupersetOf({"libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0"}));

    // The game opens some of its libraries at their first call, which the packager cannot see; packages.txt names them.
    EXPECT_EQ(Field(game, "Package"), "brambleton\n");
    const std::set<std::string> gameNeeds = PackagesOf(Field(game, "Depends"));
    EXPECT_THAT(gameNeeds, IsSupersetOf(runTime));
    ExpectLinkedLibrariesAmong("brambleton", gameNeeds);
    const std::map<std::string, std::string> gameFiles = Contents(game);
    EXPECT_TRUE(IsExecutable(gameFiles, "./usr/bin/brambleton"));
    for (const char* file :
         {"./usr/share/applications/brambleton.desktop", "./usr/share/icons/hicolor/256x256/apps/brambleton.png",
          "./usr/share/brambleton/assets/scenes/MainMenu.xml", "./usr/share/brambleton/music/title.mid",
          "./usr/share/brambleton/music/title.voices"}) {
        EXPECT_THAT(gameFiles, Contains(testing::Key(file)));
    }
    EXPECT_THAT(gameFiles, Not(Contains(testing::Key("./usr/bin/brambleton-server"))));

    // The server goes without the game's pictures, fonts and sounds, and makes its user with adduser.
    EXPECT_EQ(Field(server, "Package"), "brambleton-server\n");
    const std::set<std::string> serverNeeds = PackagesOf(Field(server, "Depends"));
    EXPECT_THAT(serverNeeds, Contains("adduser"));
    ExpectLinkedLibrariesAmong("brambleton-server", serverNeeds);
    for (const std::string& package : runTime) EXPECT_THAT(serverNeeds, Not(Contains(package)));
    const std::map<std::string, std::string> serverFiles = Contents(server);
    EXPECT_TRUE(IsExecutable(serverFiles, "./usr/bin/brambleton-server"));
    EXPECT_THAT(serverFiles, Not(Contains(testing::Key("./usr/bin/brambleton"))));
    const std::string unit = "./usr/lib/systemd/system/brambleton-server.service";
    ASSERT_THAT(serverFiles, Contains(testing::Key(unit)));
    EXPECT_THAT(OutputOf(fmt::format("dpkg-deb --fsys-tarfile '{}' | tar -xOf - {}", server, unit)),
                HasSubstr("\nExecStart=/usr/bin/brambleton-server "))
        << "the unit names the program where the package puts it";

    const std::map<std::string, std::string> scripts = ControlFiles(server);
    for (const char* script : {"postinst", "prerm", "postrm"}) {
        EXPECT_TRUE(IsExecutable(scripts, fmt::format("./{}", script))) << script;
        EXPECT_EQ(OutputOf(fmt::format("dpkg-deb --info '{}' {}", server, script)),
                  Files::ReadText(BuildInfo::SourceFolder() / "dist/server" / script));
    }
    EXPECT_THAT(ControlFiles(game), Not(Contains(testing::Key("./postinst"))));
}

}  // namespace
}  // namespace brambleton
