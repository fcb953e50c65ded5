#pragma once
// A director on a small fake platform for the engine core's own tests: pictures of fixed sizes
// (counting how often each file is read), text measured as 10 points a character by the font size,
// silent audio, and an optional renderer that keeps what it was given. Header-only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/testing/temp_folder.h"
#include "engine/trace.h"

namespace engine::test {

using testing::TempFolder;

struct FakeCounts {
    std::map<std::string, int> loads;  // by full path
    int textRenders = 0;
    std::vector<std::string> texts;  // every text laid out, in order
    std::vector<std::string> fontPaths;
    int renders = 0;
    std::size_t lastQuads = 0;
    Size lastDesign;
};

class FakePictures : public PictureSource {
public:
    FakePictures(std::map<std::string, Size> sizes, FakeCounts& counts) : sizes_(std::move(sizes)), counts_(counts) {}
    std::optional<Picture> load(const std::string& path, std::string* why) override {
        ++counts_.loads[path];
        const std::string name = path.substr(path.find_last_of('/') + 1);
        auto it = sizes_.find(name);
        if (it == sizes_.end()) {
            if (why) *why = "no such file";
            return std::nullopt;
        }
        Picture p;
        p.width = static_cast<int>(it->second.width);
        p.height = static_cast<int>(it->second.height);
        return p;
    }
    std::optional<Picture> decode(const std::vector<std::uint8_t>&, std::string* why) override {
        if (why) *why = "not supported";
        return std::nullopt;
    }

private:
    std::map<std::string, Size> sizes_;
    FakeCounts& counts_;
};

class FakeText : public TextRasterizer {
public:
    explicit FakeText(FakeCounts& counts) : counts_(counts) {}
    Picture render(const std::string& text, const std::string& fontPath, float size) override {
        ++counts_.textRenders;
        counts_.texts.push_back(text);
        counts_.fontPaths.push_back(fontPath);
        Picture p;
        p.width = static_cast<int>(text.size()) * 10;
        p.height = static_cast<int>(size);
        return p;
    }

private:
    FakeCounts& counts_;
};

class FakeRenderer : public Renderer {
public:
    explicit FakeRenderer(FakeCounts& counts) : counts_(counts) {}
    void render(const DrawList& list, Size design) override {
        ++counts_.renders;
        counts_.lastDesign = design;
        std::size_t quads = 0;
        for (const DrawCommand& c : list.commands()) quads += c.quadCount;
        counts_.lastQuads = quads;
    }
    bool screenshot(const std::string&, std::string*) override { return true; }

private:
    FakeCounts& counts_;
};

struct CoreOptions {
    std::map<std::string, Size> pictures;
    Size viewSize{1024, 768};
    bool renderer = false;
    bool designResolution = true;
};

// Owns a director and captures the engine's diagnostics and scene trace lines.
class CoreDirector {
public:
    explicit CoreDirector(CoreOptions options = {}) {
        setDiagnosticSink([this](const std::string& line) { diagnostics.push_back(line); });
        DirectorConfig config;
        config.platform.pictures = std::make_unique<FakePictures>(options.pictures, counts);
        config.platform.text = std::make_unique<FakeText>(counts);
        if (options.renderer) config.platform.renderer = std::make_unique<FakeRenderer>(counts);
        config.platform.viewSize = options.viewSize;
        config.assetRoot = "/assets";
        config.dataFolder = data_.path();
        config.storeFileName = "test.store";
        director_ = std::make_unique<Director>(std::move(config));
        if (options.designResolution) director_->setDesignResolution({1024, 768});
        director_->trace().setObserver([this](TraceCategory c, const std::string& line) {
            trace.push_back(std::string(Trace::name(c)) + ": " + line);
        });
    }
    ~CoreDirector() {
        director_.reset();
        setDiagnosticSink(nullptr);
    }
    CoreDirector(const CoreDirector&) = delete;
    CoreDirector& operator=(const CoreDirector&) = delete;

    Director& director() { return *director_; }
    Director* operator->() { return director_.get(); }

    // A new running scene (at once when none runs, else at the next frame) holding one layer.
    Layer* runLayer() {
        auto scene = Scene::create();
        Layer* layer = scene->add(Layer::create());
        director_->runWithScene(std::move(scene));
        return layer;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director_->stepFrame(1.0f / 60.0f);
    }
    void touch(TouchPhase phase, float x, float y, int id = 0) {
        // design points to view pixels (design and view of the same size unless a test says not)
        const Size view = director_->viewSize();
        const Size design = director_->winSize();
        director_->handleTouch(phase, id,
                               {x * view.width / design.width, (design.height - y) * view.height / design.height});
    }

    FakeCounts counts;
    std::vector<std::string> diagnostics;
    std::vector<std::string> trace;

private:
    TempFolder data_;
    std::unique_ptr<Director> director_;
};

}  // namespace engine::test
