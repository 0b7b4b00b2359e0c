#pragma once

#include <string>
#include <vector>

// The files the viewer steps through: those named, and the pictures of each
// folder named (by name, not into its subfolders). The fault is one line
// for what was named and gave no file: a missing name, an empty folder.
struct PictureList {
    std::vector<std::string> files;
    std::vector<std::string> faults;
};
PictureList listPictures(const std::vector<std::string> &names);

// True for the file endings the image library reads.
bool isPictureName(const std::string &name);
