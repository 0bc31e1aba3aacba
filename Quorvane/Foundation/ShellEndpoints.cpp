/*
 * Gathers the four addresses compiled into the program; each default below applies only when the
 * build has not defined its macro.
 */
#include "Quorvane/Foundation/ShellEndpoints.hpp"

#ifndef QUORVANE_APP_CONFIG_URL
#define QUORVANE_APP_CONFIG_URL "https://quorvane.app/app-config/v1.json"
#endif
#ifndef QUORVANE_CRITERIA_MANIFEST_URL
#define QUORVANE_CRITERIA_MANIFEST_URL "https://quorvane.app/criteria/manifest.json"
#endif
#ifndef QUORVANE_HELP_URL
#define QUORVANE_HELP_URL "https://quorvane.app/help"
#endif
#ifndef QUORVANE_HOME_URL
#define QUORVANE_HOME_URL "https://quorvane.app"
#endif

namespace quorvane::app {

ShellEndpoints ShellEndpoints::fromBuild()
{
    // Matched to the struct's fields by position, so both orders must agree.
    return {QUrl(QStringLiteral(QUORVANE_APP_CONFIG_URL)), QUORVANE_CRITERIA_MANIFEST_URL,
            QUrl(QStringLiteral(QUORVANE_HELP_URL)), QUrl(QStringLiteral(QUORVANE_HOME_URL))};
}

}  // namespace quorvane::app
