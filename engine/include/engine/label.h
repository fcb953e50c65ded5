#pragma once
// A line of text. Its picture is re-made only when the text actually changes.
#include <memory>
#include <string>
#include "engine/node.h"

namespace engine {

struct Texture;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Label : public Node {
public:
    static constexpr const char* kDefaultFont = "default.ttf";
    // Large enough to read at 1.5 times on a small phone, where the design area is squeezed to
    // about half its height.
    static constexpr float kDefaultFontSize = 16.0f;

    // The engine's default label font and size.
    static std::unique_ptr<Label> create(const std::string& text);
    // A font file of the asset pack by name and size; dimensions 0 x 0 means "fit the text".
    static std::unique_ptr<Label> createWithFont(const std::string& text, const std::string& fontFile, float fontSize,
                                                 Size dimensions = {}, HAlign h = HAlign::Left, VAlign v = VAlign::Top);

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    const std::string& font() const { return font_; }
    float fontSize() const { return fontSize_; }
    HAlign hAlign() const { return hAlign_; }
    VAlign vAlign() const { return vAlign_; }
    // How many times the text was laid out (a test aid: setting the same text costs nothing).
    int renderCount() const { return renderCount_; }
    const Texture* texture() const { return texture_.get(); }

    std::string_view typeName() const override { return "Label"; }
    void writeDumpFields(JsonWriter& out) const override;
    void draw(DrawList& list, const Affine& world) const override;
    ~Label() override;

private:
    void render();
    std::string text_;
    std::string font_;
    float fontSize_ = kDefaultFontSize;
    Size dimensions_;
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Top;
    int renderCount_ = 0;
    std::unique_ptr<Texture> texture_;
};

}  // namespace engine
