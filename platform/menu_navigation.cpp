#include "platform/menu_navigation.h"

#include "platform/virtual_keys.h"

namespace platform {

namespace {

bool canHighlight(const MenuItem &item) { return !item.separator && item.enabled; }

// The next item the keyboard can reach from index from (-1: from before the
// first, or after the last going back), wrapping; -1 when there is none.
int step(const Menu &menu, int from, int direction) {
    const int n = static_cast<int>(menu.items.size());
    if (n == 0) return -1;
    int at = from < 0 ? (direction > 0 ? -1 : n) : from;
    for (int tries = 0; tries < n; ++tries) {
        at = ((at + direction) % n + n) % n;
        if (canHighlight(menu.items[static_cast<std::size_t>(at)])) return at;
    }
    return -1;
}

int first(const Menu *menu) { return menu ? step(*menu, -1, 1) : -1; }
int last(const Menu *menu) { return menu ? step(*menu, -1, -1) : -1; }

const Menu *popupOf(const Menu *menu, int index) {
    if (!menu || index < 0 || index >= static_cast<int>(menu->items.size())) return nullptr;
    const MenuItem &item = menu->items[static_cast<std::size_t>(index)];
    return item.enabled ? item.popup.get() : nullptr;
}

// The item of the menu whose mnemonic is the key's letter, or -1.
int withMnemonic(const Menu *menu, unsigned virtualKey) {
    if (!menu || virtualKey > 0xFF) return -1;
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem &item = menu->items[i];
        if (canHighlight(item) && menuMnemonic(item.text) == static_cast<char>(virtualKey))
            return static_cast<int>(i);
    }
    return -1;
}

bool isLetterOrDigit(unsigned vk) { return (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'); }

const Menu *deepest(const Menu &bar, const MenuCursor &c) {
    return c.items.empty() ? &bar : menuAtLevel(bar, c, c.items.size());
}

// The bar's next menu, the open one (if any) closed and the next opened.
void nextTitle(const Menu &bar, MenuCursor &c, int direction) {
    const int title = step(bar, c.title, direction);
    if (title < 0) return;
    c.title = title;
    if (!c.items.empty()) c.items.assign(1, -1);
}

// Enter on the highlighted item: a sub-menu opens at its first item, a
// command is chosen and the bar left.
MenuKeyResult choose(const Menu &bar, MenuCursor &c) {
    MenuKeyResult result{true, 0};
    if (c.items.empty()) {
        c.items.assign(1, first(popupOf(&bar, c.title)));
        return result;
    }
    const Menu *menu = deepest(bar, c);
    const int h = c.items.back();
    if (!menu || h < 0 || !canHighlight(menu->items[static_cast<std::size_t>(h)])) return result;
    const MenuItem &item = menu->items[static_cast<std::size_t>(h)];
    if (item.popup) {
        c.items.push_back(first(item.popup.get()));
    } else {
        result.command = item.id;
        c = MenuCursor{};
    }
    return result;
}

void move(const Menu &bar, MenuCursor &c, unsigned vk) {
    const bool backwards = vk == VK_UP || vk == VK_END;
    if (c.items.empty()) { // a title: its menu opens, at its first (or last) item
        const Menu *menu = popupOf(&bar, c.title);
        c.items.assign(1, backwards ? last(menu) : first(menu));
        return;
    }
    const Menu *menu = deepest(bar, c);
    if (!menu) return;
    int &h = c.items.back();
    const int to = vk == VK_HOME ? first(menu)
                   : vk == VK_END ? last(menu)
                                   : step(*menu, h, backwards ? -1 : 1);
    if (to >= 0) h = to;
}

} // namespace

const Menu *menuAtLevel(const Menu &bar, const MenuCursor &c, std::size_t level) {
    if (!c.active() || level == 0) return level == 0 ? &bar : nullptr;
    const Menu *menu = popupOf(&bar, c.title);
    for (std::size_t k = 1; k < level && menu; ++k)
        menu = k - 1 < c.items.size() ? popupOf(menu, c.items[k - 1]) : nullptr;
    return menu;
}

MenuKeyResult menuKey(const Menu &bar, MenuCursor &c, unsigned vk, bool alt) {
    if (!c.active()) {
        const int title = vk == VK_F10 && !alt          ? first(&bar)
                          : alt && isLetterOrDigit(vk) ? withMnemonic(&bar, vk)
                                                       : -1;
        if (title < 0) return MenuKeyResult{};
        c.title = title;
        c.items.clear();
        if (vk != VK_F10) return choose(bar, c);
        return MenuKeyResult{true, 0};
    }
    if (alt && isLetterOrDigit(vk)) { // Alt and a letter are always the bar's
        const int title = withMnemonic(&bar, vk);
        if (title < 0) return MenuKeyResult{true, 0};
        c.title = title;
        c.items.clear();
        return choose(bar, c);
    }
    switch (vk) {
    case VK_F10:
        c = MenuCursor{};
        break;
    case VK_ESCAPE:
        if (c.items.empty())
            c = MenuCursor{};
        else
            c.items.pop_back();
        break;
    case VK_LEFT:
        if (c.items.size() >= 2)
            c.items.pop_back();
        else
            nextTitle(bar, c, -1);
        break;
    case VK_RIGHT: {
        const int h = c.items.empty() ? -1 : c.items.back();
        if (const Menu *sub = popupOf(deepest(bar, c), h))
            c.items.push_back(first(sub));
        else
            nextTitle(bar, c, 1);
        break;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
        move(bar, c, vk);
        break;
    case VK_RETURN:
        return choose(bar, c);
    default:
        if (isLetterOrDigit(vk)) {
            const int at = withMnemonic(deepest(bar, c), vk);
            if (at < 0) break;
            if (c.items.empty())
                c.title = at;
            else
                c.items.back() = at;
            return choose(bar, c);
        }
        break;
    }
    return MenuKeyResult{true, 0};
}

std::vector<int> openChain(const MenuCursor &c) {
    std::vector<int> chain;
    if (!c.active() || c.items.empty()) return chain;
    chain.push_back(c.title);
    chain.insert(chain.end(), c.items.begin(), c.items.end() - 1);
    return chain;
}

MenuCursor cursorForChain(const std::vector<int> &chain, int highlighted) {
    MenuCursor c;
    if (chain.empty()) return c;
    c.title = chain[0];
    c.items.assign(chain.begin() + 1, chain.end());
    c.items.push_back(highlighted);
    return c;
}

} // namespace platform
