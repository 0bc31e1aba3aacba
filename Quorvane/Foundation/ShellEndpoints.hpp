#pragma once
// The addresses the build is configured with (the QUORVANE_*_URL options of
// CMake): the app configuration, the criteria feed, the help and home pages.

#include <QUrl>
#include <string>

namespace quorvane::app {

// The addresses the build is configured with.
struct ShellEndpoints {
    QUrl appConfig;
    std::string criteriaManifest;
    QUrl help;
    QUrl homePage;

    // The build's settings (see the QUORVANE_*_URL options of CMake).
    static ShellEndpoints fromBuild();
};

}  // namespace quorvane::app
