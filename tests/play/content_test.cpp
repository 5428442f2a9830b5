#include "engine/anim/animation_graph_field.h"
#include "engine/assets/assets.h"
#include "engine/assets/object_loader.h"
#include "engine/audio/audio.h"
#include "engine/render/images/image.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

/// All content loads, used or not. Nothing of it is run.
using ContentTest = Playtest;

/// Whatever cannot be loaded is logged as an error, with its file and line, and so fails the test.
void LoadEach(const std::vector<std::string>& names, void (*load)(const std::string& name)) {
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) Guard(nullptr, "Loading " + name, [&] { load(name); });
}

TEST_F(ContentTest, EverySceneLoads) {
    LoadEach(Assets::List("scenes", ".xml"), [](const std::string& name) {
        ObjectLoader::LoadScene(ContentNode::Load("scenes/" + name + ".xml")).DestroyNow();
    });
}

TEST_F(ContentTest, EveryTemplateLoads) {
    LoadEach(Assets::List("templates", ".xml"), [](const std::string& name) { Templates::Get(name); });
}

TEST_F(ContentTest, EveryClipAndSoundTableLoads) {
    Audio::LoadTables();
    LoadEach(Assets::List("animation", ".xml"), [](const std::string& name) { LoadAnimationGraph(name); });
}

TEST_F(ContentTest, EveryPictureCanBeDrawn) {
    LoadEach(Image::NamesUnder(""), [](const std::string& name) {
        EXPECT_FALSE(Image::Named(name).Rasterize({16, 16}).IsEmpty()) << name;
    });
}

}  // namespace
}  // namespace brambleton
