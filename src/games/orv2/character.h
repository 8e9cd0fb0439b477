#pragma once

#include <array>
#include <memory>
#include <string>

#include "ui/widgets/hsq_window.h"

namespace kestrel::gfx {
struct Texture;
}

namespace kestrel::game::orv2 {

/// A character's portrait: a body picture with one of three mood faces over it.
class Character final : public ui::HSQWindow {
public:
    enum class Face { kDispleased, kNeutral, kPleased };

    using HSQWindow::HSQWindow;

    const std::string& characterKey() const { return characterKey_; }
    Face face() const { return face_; }
    void setMood(double mood);

    std::string_view typeName() const override { return "Character"; }
    void postChildrenInit(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    std::string describe() const override;

private:
    bool hasFaces() const { return faces_[0] && faces_[1] && faces_[2]; }
    void loadPictures();

    std::string characterKey_;
    std::string appearance_;
    double mood_ = 50;
    std::shared_ptr<gfx::Texture> body_;
    std::array<std::shared_ptr<gfx::Texture>, 3> faces_;
    Face face_ = Face::kPleased;
};

/// The face that a mood from 0 to 100 shows.
Character::Face faceForMood(double mood);

}  // namespace kestrel::game::orv2
