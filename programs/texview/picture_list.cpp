/*
 * Turns the names given to the viewer into one flat list of picture files. listPictures keeps the
 * order of the names and expands a folder in place through addFolder, which sorts that folder's
 * pictures among themselves. A name that is no folder goes in unchecked, so a missing file comes
 * to light when loadPicture tries to read it.
 */
#include "programs/texview/picture_list.h"

#include <algorithm>
#include <filesystem>

#include "image/image_io.h"

bool isPictureName(const std::string &name) {
    for (const char *ending : {".dds", ".tga", ".bmp", ".pcx", ".png", ".jpg", ".jpeg"})
        if (hasExtension(name.c_str(), ending)) return true;
    return false;
}

namespace {

// A folder's pictures, sorted by name; none is a fault of its own.
void addFolder(const std::filesystem::path &folder, PictureList &list) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<std::string> found;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (isPictureName(it->path().filename().string()) && !it->is_directory(error))
            found.push_back(it->path().string());
    // An error partway through drops the names found so far, so a folder gives its whole list or
    // one fault.
    if (error) {
        list.faults.push_back(folder.string() + ": " + error.message());
        return;
    }
    if (found.empty())
        list.faults.push_back(folder.string() + ": no pictures in this folder (.dds, .tga, .bmp, "
                                                ".pcx, .png, .jpg)");
    std::sort(found.begin(), found.end());
    list.files.insert(list.files.end(), found.begin(), found.end());
}

} // namespace

PictureList listPictures(const std::vector<std::string> &names) {
    PictureList list;
    for (const std::string &name : names) {
        std::error_code error;
        if (std::filesystem::is_directory(name, error))
            addFolder(name, list);
        else
            list.files.push_back(name); // one that does not read says so when shown
    }
    return list;
}
