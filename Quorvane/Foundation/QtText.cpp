#include "Quorvane/Foundation/QtText.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane {

QString localizedText(std::string_view key) { return qText(LocalizedString::text(key)); }

}  // namespace quorvane
