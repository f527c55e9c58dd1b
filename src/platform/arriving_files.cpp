// Files of the data set still on their way. A backend whose data set arrives while the game runs
// (the page: its files come over the network in the order the game will want them) names each
// file before the game starts, and says when it is there. Until then, a picture's load hands out
// its handles at once, from the size named here, and a sound's load its handle; what they hold
// is filled once the file is there (images.cpp, mixer_sound.cpp), and a draw or a play that
// needs it first waits for it (WaitForArrival). The other backends name none.
#include <deque>
#include <unordered_map>

#include "platform/platform_internal.h"
#include "platform/scripting.h"

namespace {

struct Coming {
    int width, height;  // a picture's size; 0 for any other file
};
std::unordered_map<std::string, Coming> coming;  // by the path as the file system names it
std::deque<std::string> arrivedSounds;           // arrived files that are no pictures, in order

}  // namespace

void ExpectFile(const std::string& path, int width, int height) {
    coming[path] = Coming{width > 0 && height > 0 ? width : 0, width > 0 && height > 0 ? height : 0};
}

void FileArrived(const std::string& path) {
    auto it = coming.find(path);
    if (it == coming.end()) return;
    if (it->second.width == 0) arrivedSounds.push_back(path);
    coming.erase(it);
}

bool SysAllFilesHere() { return coming.empty(); }

bool FileComing(const std::string& path) { return !coming.empty() && coming.count(path) != 0; }

bool ComingPicture(const std::string& path, int& width, int& height) {
    auto it = coming.find(path);
    if (it == coming.end() || it->second.width == 0) return false;
    width = it->second.width;
    height = it->second.height;
    return true;
}

bool TakeArrivedFile(std::string& path) {
    if (arrivedSounds.empty()) return false;
    path = std::move(arrivedSounds.front());
    arrivedSounds.pop_front();
    return true;
}
