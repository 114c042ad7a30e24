namespace cw {

// Shown by the tools so a report names the build it came from.
const char* GameVersion() {
    return "0.1";
}

}  // namespace cw
