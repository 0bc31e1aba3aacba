import QuorvaneDesignSystem

// The bordered full-width button.
ButtonBase {
    prominent: false
}
