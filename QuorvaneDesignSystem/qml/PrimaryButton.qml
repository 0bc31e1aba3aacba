import QuorvaneDesignSystem

// The prominent full-width button, filled with the accent colour.
ButtonBase {
    prominent: true
}
