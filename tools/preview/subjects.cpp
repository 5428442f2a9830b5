#include "subjects.h"

#include "contact_sheet.h"
#include "engine/assets/assets.h"
#include "engine/assets/content_node.h"
#include "engine/assets/template.h"
#include "engine/render/images/image.h"
#include "engine/render/screen.h"
#include "engine/scene/lifecycle/guard.h"
#include "engine/scene/scene.h"
#include "engine/system/os/build_info.h"
#include "engine/system/text/strings.h"
#include "stage.h"

namespace brambleton::preview {
namespace {

constexpr IVec2 CellSize{380, 300};
constexpr IVec2 StripCellSize{190, 240};
constexpr IVec2 ScreenCellSize{384, 216};
constexpr float CellScale = 100;
constexpr float LoneScale = 300;
constexpr std::string_view CatalogueName = "catalogue";
constexpr std::string_view WardrobePrefix = "wardrobe/";
constexpr char Layered = '+';

/// The poses in which an outfit is most likely to slip, and the cursor that it is also drawn on.
constexpr std::string_view WardrobePoses[] = {"idle1", "run1", "apex", "slide1", "crouch", "dead", "cursor-ok"};

enum class Kind { Scene, Template, Image };

struct Subject {
    Kind kind;
    std::string name;
    bool startsRow = false;
};

struct Folder {
    Kind kind;
    std::string_view name;
};

constexpr Folder Folders[] = {{Kind::Scene, "scenes"}, {Kind::Template, "templates"}, {Kind::Image, "art"}};

/// "animals/fox@" stands for all poses of that puppet.
std::vector<std::string> ImagesIn(const std::string& name) {
    if (!name.ends_with('@'))
        return name.find_first_of("#@") != name.npos ? std::vector{name} : Image::NamesUnder(name);
    std::vector<std::string> poses = Image::PosesOf(name.substr(0, name.size() - 1));
    for (std::string& pose : poses) pose.insert(0, name);
    return poses;
}

bool OnlyInTheTests(const Folder& folder, const std::string& file) {
    const std::filesystem::path tests = TestAssets();
    return std::ranges::none_of(Assets::Roots(), [&](const std::filesystem::path& root) {
        return root != tests && std::filesystem::exists(root / folder.name / (file + ".xml"));
    });
}

std::vector<std::string> NamesIn(const Folder& folder, const std::string& name) {
    if (folder.kind == Kind::Image) return ImagesIn(name);
    if (!name.empty() && (folder.kind == Kind::Scene ? Scene::Exists(name) : Templates::Exists(name))) return {name};
    std::vector<std::string> names = Assets::List(folder.name, ".xml");
    std::erase_if(names, [&](const std::string& file) { return !name.empty() && !file.starts_with(name + '/'); });
    // A folder of the tests' own lists what it holds.
    std::vector<std::string> games = names;
    std::erase_if(games, [&](const std::string& file) { return OnlyInTheTests(folder, file); });
    return games.empty() ? names : games;
}

/// Every piece that players can be given, in the catalogue's order, and its glued variants.
std::vector<Subject> CatalogueSubjects() {
    std::vector<Subject> pieces, variants;
    for (const ContentNode& entry : ContentNode::Load("data/PieceCatalogue.xml").children) {
        (entry.name == "variant" ? variants : pieces).push_back({Kind::Template, entry.text});
    }
    std::ranges::copy(variants, std::back_inserter(pieces));
    return pieces;
}

/// A skin extends its animal and replaces it; every other outfit is worn over it.
bool IsSkin(const std::string& outfit, const std::string& animal) {
    return Assets::Read("art/" + outfit + ".svg").find(fmt::format(" extends=\"{}\"", animal)) != std::string::npos;
}

/// "wardrobe/fox": each outfit of the fox, and the zombie look, worn in the poses above, one outfit a row.
std::vector<Subject> WardrobeSubjects(const std::string& name) {
    const std::string animal = "animals/" + name.substr(WardrobePrefix.size());
    if (!Image::Exists(animal)) throw std::runtime_error(fmt::format("There is no animal \"{}\".", animal));
    std::vector<std::string> outfits{""};
    std::string zombie = "animals/zombie";  // Unless the animal moves in a way of its own, and has its own.
    for (const std::string& file : Assets::List("art/" + animal, ".svg")) {
        (file == "zombie" ? zombie : outfits.emplace_back()) = animal + '/' + file;
    }
    outfits.push_back(zombie);
    std::vector<Subject> subjects;
    for (const std::string& outfit : outfits) {
        const bool skin = !outfit.empty() && IsSkin(outfit, animal);
        for (std::string_view pose : WardrobePoses) {
            std::string layers = skin ? "" : fmt::format("{}@{}", animal, pose);
            if (!outfit.empty()) layers += fmt::format("{}{}@{}", skin ? "" : std::string(1, Layered), outfit, pose);
            subjects.push_back({Kind::Image, layers, pose == WardrobePoses[0]});
        }
    }
    return subjects;
}

/// A name may begin with its folder, and has to where a scene, a template and a picture share it.
std::vector<Subject> FindSubjects(std::string name) {
    if (name == CatalogueName) return CatalogueSubjects();
    if (name.starts_with(WardrobePrefix)) return WardrobeSubjects(name);
    if (name.starts_with("assets/")) name.erase(0, name.find('/') + 1);
    if (name.ends_with(".xml") || name.ends_with(".svg")) name.erase(name.rfind('.'));
    if (name.ends_with('/')) name.pop_back();

    std::span<const Folder> folders = Folders;
    const auto named = std::ranges::find(folders, Split(name, '/').front(), &Folder::name);
    if (named != folders.end()) {
        folders = std::span(named, 1);
        name.erase(0, named->name.size() + 1);
    }
    for (const Folder& folder : folders) {
        std::vector<Subject> subjects;
        for (const std::string& found : NamesIn(folder, name)) subjects.push_back({folder.kind, found});
        if (!subjects.empty()) return subjects;
    }
    throw std::runtime_error(fmt::format("There is no scene, template, picture or folder \"{}\".", name));
}

void Show(Stage& stage, const Subject& subject) {
    switch (subject.kind) {
        case Kind::Scene: return stage.ShowScene(subject.name);
        case Kind::Template: return stage.ShowTemplate(subject.name);
        case Kind::Image:
            for (std::string_view layer : Split(subject.name, Layered)) stage.ShowImage(std::string(layer));
            return;
    }
}

Cell DrawCell(const Subject& subject, const Options& options, IVec2 maxSize, float usualScale) {
    Stage stage(options);
    Show(stage, subject);
    std::string caption = subject.name;
    if (subject.kind == Kind::Image && subject.name.find(Layered) != std::string::npos) {
        const std::string_view top = Split(subject.name, Layered).back();
        caption = top.substr(top.rfind('/') + 1);
    } else if (subject.kind == Kind::Image) {
        const Vec2 size = Image::Named(subject.name).Size();
        caption += fmt::format("\n{:.3g} x {:.3g}", size.x, size.y);
    } else {
        stage.Run(options.seconds);
    }
    return {stage.Photograph(maxSize, usualScale), caption, subject.startsRow};
}

/// All pictures of a strip show the same part of the world, so that movement can be seen.
void DrawStrip(Stage& stage, const std::string& clip, const Options& options, std::vector<Cell>& cells) {
    const float length = stage.ClipLength(clip);
    const int frames = length > 0 ? options.frames : 1;
    auto moment = [&](int frame) { return length * frame / (options.frames - 1); };

    std::optional<Rect> view;
    for (int frame = 0; frame < frames; ++frame) {
        stage.Pose(clip, moment(frame));
        view = stage.Extent().Union(view.value_or(stage.Extent()));
    }
    if (options.view) view = options.view->Flat();
    for (int frame = 0; frame < frames; ++frame) {
        stage.Pose(clip, moment(frame));
        const IVec2 maxSize = options.size.value_or(StripCellSize);
        cells.push_back(
            {stage.UsesOwnCameras() ? stage.PhotographScreen() : stage.Photograph(*view, maxSize, CellScale),
             fmt::format("{}\n{:.2f} s", clip, moment(frame)), frame == 0});
    }
}

void DrawCells(const Subject& subject, const Options& options, std::vector<Cell>& cells) {
    if (options.clips.empty()) {
        return cells.push_back(DrawCell(subject, options, options.size.value_or(CellSize), CellScale));
    }
    Stage stage(options);
    Show(stage, subject);
    for (const std::string& clip : Contains(options.clips, "all") ? stage.ClipNames() : options.clips) {
        DrawStrip(stage, clip, options, cells);
    }
}

}  // namespace

std::filesystem::path TestAssets() {
    return BuildInfo::SourceFolder() / "tests/assets";
}

Picture DrawSubjects(const Options& options) {
    std::vector<Subject> subjects;
    for (const std::string& name : options.names) std::ranges::copy(FindSubjects(name), std::back_inserter(subjects));
    if (subjects.size() == 1 && options.clips.empty()) {
        Screen::SetSize(options.size.value_or(Screen::DefaultSize));
        return DrawCell(subjects[0], options, Screen::Size(), LoneScale).picture;
    }
    Screen::SetSize(options.size.value_or(ScreenCellSize));
    std::vector<Cell> cells;
    for (const Subject& subject : subjects) {
        Guard(nullptr, "Drawing " + subject.name, [&] { DrawCells(subject, options, cells); });
    }
    return ContactSheet(cells);
}

}  // namespace brambleton::preview
