#include "platform/menu.h"

#include <algorithm>

namespace platform {

void Menu::appendItem(const char *text, int id) {
    MenuItem item;
    item.text = text ? text : "";
    item.id = id;
    items.push_back(std::move(item));
}

void Menu::appendSeparator() {
    MenuItem item;
    item.separator = true;
    items.push_back(std::move(item));
}

Menu *Menu::appendPopup(const char *text) {
    MenuItem item;
    item.text = text ? text : "";
    item.popup.reset(new Menu);
    items.push_back(std::move(item));
    return items.back().popup.get();
}

namespace {

template <typename Visit> void forEachWithId(Menu &menu, int id, Visit visit) {
    for (MenuItem &item : menu.items) {
        if (item.popup)
            forEachWithId(*item.popup, id, visit);
        else if (!item.separator && item.id == id)
            visit(item);
    }
}

} // namespace

bool Menu::checkItem(int id, bool checked) {
    bool found = false, previous = false;
    forEachWithId(*this, id, [&](MenuItem &item) {
        if (!found) previous = item.checked;
        found = true;
        item.checked = checked;
    });
    return previous;
}

bool Menu::isChecked(int id) const {
    MenuItem *item = const_cast<Menu *>(this)->findItem(id);
    return item && item->checked;
}

bool Menu::enableItem(int id, bool enabled) {
    bool found = false;
    forEachWithId(*this, id, [&](MenuItem &item) {
        found = true;
        item.enabled = enabled;
    });
    return found;
}

MenuItem *Menu::findItem(int id) {
    MenuItem *found = nullptr;
    forEachWithId(*this, id, [&](MenuItem &item) {
        if (!found) found = &item;
    });
    return found;
}

std::string menuDisplayText(const std::string &text, std::string *shortcut) {
    std::string shown;
    std::string::size_type tab = text.find('\t');
    std::string label = tab == std::string::npos ? text : text.substr(0, tab);
    if (shortcut) *shortcut = tab == std::string::npos ? std::string() : text.substr(tab + 1);
    for (std::string::size_type i = 0; i < label.size(); ++i) {
        if (label[i] == '&') {
            if (i + 1 < label.size() && label[i + 1] == '&') {
                shown += '&';
                ++i;
            }
            continue;
        }
        shown += label[i];
    }
    return shown;
}

char menuMnemonic(const std::string &text) {
    const std::string::size_type end = std::min(text.find('\t'), text.size());
    for (std::string::size_type i = 0; i + 1 < end; ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        const char c = text[i + 1];
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return 0;
}

} // namespace platform
