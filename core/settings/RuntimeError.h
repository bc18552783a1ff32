#pragma once

#include <string>

namespace fbs {

// A failure as the error report shows it: an error number with its description (53 File not
// found, 61 Disk full, ...), so that users and help topics see the same numbers every time.
struct RuntimeError {
    int number = 0;
    std::string description;
};

namespace errors {
inline RuntimeError fileNotFound() {
    return {53, "File not found"};
}
inline RuntimeError deviceIo() {
    return {57, "Device I/O error"};
}
inline RuntimeError diskFull() {
    return {61, "Disk full"};
}
inline RuntimeError inputPastEnd() {
    return {62, "Input past end of file"};
}
inline RuntimeError permissionDenied() {
    return {70, "Permission denied"};
}
inline RuntimeError diskNotReady() {
    return {71, "Disk not ready"};
}
inline RuntimeError pathFileAccess() {
    return {75, "Path/File access error"};
}
inline RuntimeError pathNotFound() {
    return {76, "Path not found"};
}
// A chord-chart record no version of the program could have written.
inline RuntimeError invalidFileFormat() {
    return {321, "Invalid file format"};
}
} // namespace errors

} // namespace fbs
