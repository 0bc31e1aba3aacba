/*
 * Both factories list the first three members only, so stop keeps its default token, which never
 * fires until a caller assigns a real one.
 */
#include "QuorvaneCore/Criteria/ScanContext.hpp"

namespace quorvane {

ScanContext ScanContext::current()
{
    return ScanContext{PolicyLoader::snapshot(), LocalizedString::currentLanguageCode(), BundleModel::currentShared()};
}

ScanContext ScanContext::pinnedOnThisThread()
{
    return ScanContext{PolicyLoader::pinnedSnapshot(), LocalizedString::pinnedLanguageCode().value_or(std::string()),
                       BundleModel::currentShared()};
}

}  // namespace quorvane
