#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gfx/geometry.h"

namespace kestrel::ui {
class WindowManager;
}

namespace kestrel::app {

/// What a test script may ask about the windows. Names are searched from the top modal down.
class WindowQueries {
public:
    virtual ~WindowQueries() = default;

    /// `name` may also be the script of a modal.
    virtual bool isWindowShown(std::string_view name) const = 0;
    /// Leaves `out` alone when no window of that name has a label.
    virtual bool getLabel(std::string_view name, std::string& out) const = 0;
    /// The visible sprites of all visible windows whose names start with `prefix`.
    virtual int countSprites(std::string_view prefix) const = 0;
    virtual std::string dumpWindows() const = 0;
    /// Where on the canvas an automatic player of the top modal should click.
    virtual std::optional<gfx::PointF> autoplayTarget() const = 0;
    /// Where on the canvas a shown window of that name in the top modal lies.
    virtual std::optional<gfx::RectF> shownRectInTopModal(std::string_view name) const = 0;
    /// Whether Lua errors were logged while the modal of that name or script was on top.
    virtual bool hasScriptErrors(std::string_view name) const = 0;
};

/// The queries answered from a run's window manager, which must outlive this.
class ManagerQueries final : public WindowQueries {
public:
    explicit ManagerQueries(const ui::WindowManager& windows) : windows_(windows) {}

    bool isWindowShown(std::string_view name) const override;
    bool getLabel(std::string_view name, std::string& out) const override;
    int countSprites(std::string_view prefix) const override;
    std::string dumpWindows() const override;
    std::optional<gfx::PointF> autoplayTarget() const override;
    bool hasScriptErrors(std::string_view name) const override;
    std::optional<gfx::RectF> shownRectInTopModal(std::string_view name) const override;

private:
    const ui::WindowManager& windows_;
};

}  // namespace kestrel::app
