/*
 * Passes each notice, with the object, to a free function; `zephyr::` is needed because the
 * members hide those names.
 */
#include "games/zephyr/shop/suspendable.h"

#include "games/zephyr/story/tutorial_spider.h"

namespace kestrel::games::zephyr {

void VSuspendable::notifyTutorialUse() {
    zephyr::notifyTutorialUse(*this);
}

void VSuspendable::notifyTutorial(bool stillWaiting) {
    zephyr::notifyTutorial(stillWaiting, *this);
}

}  // namespace kestrel::games::zephyr
