#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/geometry.h"
#include "ui/window.h"

namespace kestrel::gfx::text {
class Layout;
}

namespace kestrel::game::orv2 {

/// One cell of a row of credits.
struct CreditsCell {
    enum class Kind { kPlain, kTitle, kHeader };

    std::string text;
    Kind kind = Kind::kPlain;

    bool operator==(const CreditsCell&) const = default;
};

using CreditsRow = std::vector<CreditsCell>;
using CreditsPage = std::vector<CreditsRow>;

/// Pages split at lines that start with "---", rows at line breaks and cells at "|". A leading "+" marks a header
/// cell and a leading "*" a title cell. Pages without rows are dropped.
std::vector<CreditsPage> parseCredits(std::string_view text);

/// The game's credits as a slide show: each page of "credits.txt" is laid out in centred rows of columns, faded in,
/// held and faded out, and the pages repeat for as long as the window lives.
class Credits final : public ui::Window {
public:
    explicit Credits(ui::WindowManager& owner);
    ~Credits() override;

    float pageAlpha() const { return alpha_; }
    std::uint64_t currentPage() const { return currentPage_; }

    std::string_view typeName() const override { return "Credits"; }
    void init(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    bool onTimer() override;
    std::string describe() const override;

private:
    struct PlacedText {
        std::unique_ptr<gfx::text::Layout> layout;
        int x = 0;
        int y = 0;
    };

    void layoutPage();

    std::vector<CreditsPage> pages_;
    std::vector<PlacedText> lines_;
    std::uint64_t currentPage_ = 0;
    double clockMs_ = 0;
    double fadeUpMs_ = 300;
    double showTimeMs_ = 4000;
    double fadeDownMs_ = 500;
    float alpha_ = 0;
    std::string fontName_ = "__DEFAULT";
    /// By kind: plain, title, header.
    std::array<gfx::Color, 3> colors_{gfx::kBlack, gfx::kBlack, gfx::kBlack};
    std::array<int, 3> sizes_{20, 30, 40};
};

}  // namespace kestrel::game::orv2
