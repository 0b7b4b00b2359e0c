// Every camera-path file the fuzzer kept, read through the real loader:
// whole poses only, each the very bytes it came from.

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <gtest/gtest.h>
#include <string>

#include "foundation/camera_path_file.h"
#include "tests/temp_folder.h"

TEST(CameraPathRegressions, EachFileLoadsItsWholePosesBitForBit) {
    const std::string images = SHADOWFOG_IMAGE_TEST_DATA; // tests/image/data
    // Two cuts from the right: "/src/tests/image/data" loses "/data" and then "/image", which
    // leaves "/src/tests".
    const std::string tests = images.substr(0, images.rfind('/', images.rfind('/') - 1));
    const std::string folder = tests + "/foundation/data/camera_path_regressions";
    DIR *dir = opendir(folder.c_str());
    ASSERT_NE(dir, nullptr) << folder;
    int files = 0;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        SCOPED_TRACE(entry->d_name);
        const std::string path = folder + "/" + entry->d_name;
        const std::string bytes = readWholeFile(path);
        CameraPathRecord *records = nullptr;
        std::int32_t count = 0;
        const bool loaded = readCameraPath(path.c_str(), &records, &count);
        // A file shorter than one record must be refused. A longer one loads, and the division
        // below drops an incomplete tail: two and a half records count as 2.
        ASSERT_EQ(loaded, bytes.size() >= CAMERA_PATH_RECORD_SIZE);
        if (loaded) {
            ASSERT_EQ(std::size_t(count), bytes.size() / CAMERA_PATH_RECORD_SIZE);
            for (std::int32_t i = 0; i < count; i++) {
                unsigned char again[CAMERA_PATH_RECORD_SIZE];
                encodeCameraPathRecord(records[i], again);
                // Encoding each pose again and comparing bytes catches a value that was rounded or
                // normalised on the way in.
                EXPECT_EQ(std::memcmp(again, bytes.data() + std::size_t(i) * CAMERA_PATH_RECORD_SIZE,
                                      sizeof again),
                          0)
                    << "pose " << i;
            }
        }
        // The caller owns the records. After a refused file the pointer may still be null, which
        // free accepts.
        std::free(records);
        ++files;
    }
    closedir(dir);
    // An empty folder would otherwise pass without a single check.
    EXPECT_GT(files, 0);
}
