#pragma once
// A picture from a file, anchored at its centre. A missing or undecodable picture gives an empty
// sprite (0 x 0, draws nothing) and one diagnostic line.
#include <memory>
#include <string>
#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

class Sprite : public Node {
public:
    // `file` is a name inside the asset pack, e.g. "hint.png". Never null (but for allocation).
    static std::unique_ptr<Sprite> create(const std::string& file);
    // Changes the picture; the content size follows the new picture.
    void setTexture(const std::string& file);
    const std::string& file() const { return file_; }
    const Texture* texture() const { return texture_.get(); }

    std::string_view typeName() const override { return "Sprite"; }
    void writeDumpFields(JsonWriter& out) const override;
    void draw(DrawList& list, const Affine& world) const override;

private:
    std::string file_;
    PictureRef texture_;  // held, so the cache keeps the picture while this sprite lives
};

}  // namespace engine
