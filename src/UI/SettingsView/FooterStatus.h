#pragma once

#include <QString>

// What the footer says about the Accessibility permission. Granted reads in green, missing
// in the secondary colour.
namespace FooterStatus {

QString accessibilityText(bool granted, bool english);

} // namespace FooterStatus
