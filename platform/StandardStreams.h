#pragma once
// Standard output and error carry the bytes written, line ends included, on every system.
namespace colvane {

void UseBinaryStandardStreams();

}  // namespace colvane
