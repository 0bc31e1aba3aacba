/*
 * Turns a card's names and numbers into a computed look and caches it for QML. A changed input
 * passes through assign to update, which parses the names, builds the card parameters, asks
 * cardLook for the look and emits lookChanged only when a result differs. The constructor runs
 * update as well, so a look exists before any property is set.
 */
#include "QuorvaneDesignSystem/Qml/CardLookObject.hpp"

#include "QuorvaneDesignSystem/Qml/QtColor.hpp"

namespace quorvane::design {

Material materialNamed(const QString& name)
{
    if (name == QLatin1String("thin")) {
        return Material::thin;
    }
    if (name == QLatin1String("regular")) {
        return Material::regular;
    }
    if (name == QLatin1String("thick")) {
        return Material::thick;
    }
    // Every other name ends here, so an unknown one silently counts as ultraThin.
    return Material::ultraThin;
}

CardLookObject::CardLookObject(QObject* parent) : QObject(parent) { update(); }

template <typename T>
void CardLookObject::assign(T& field, const T& value)
{
    if (field == value) {
        return;
    }
    field = value;
    // Sent before update, so a handler that reads the fill or kind here still gets the previous
    // look; lookChanged announces the new one.
    emit inputsChanged();
    update();
}

void CardLookObject::setTheme(const QString& theme) { assign(theme_, theme); }
void CardLookObject::setScheme(const QString& scheme) { assign(scheme_, scheme); }
void CardLookObject::setStyle(const QString& style) { assign(style_, style); }
void CardLookObject::setCornerRadius(double radius) { assign(cornerRadius_, radius); }
void CardLookObject::setMaterial(const QString& material) { assign(material_, material); }
void CardLookObject::setEmphasized(bool emphasized) { assign(emphasized_, emphasized); }
void CardLookObject::setContentPadding(double padding) { assign(contentPadding_, padding); }

QString CardLookObject::kind() const
{
    switch (look_.kind) {
    case CardLookKind::glass: return QStringLiteral("glass");
    case CardLookKind::obsidianPanel: return QStringLiteral("obsidianPanel");
    case CardLookKind::paperPanel: return QStringLiteral("paperPanel");
    }
    return QStringLiteral("glass");
}

void CardLookObject::update()
{
    // Kept in a named variable because the string_view below only points into its bytes.
    const QByteArray raw = theme_.toUtf8();
    const DesignTheme theme =
        designThemeFromStored(std::string_view(raw.constData(), static_cast<std::size_t>(raw.size())));
    const ColorScheme scheme = scheme_ == QLatin1String("dark") ? ColorScheme::dark : ColorScheme::light;
    const auto card = GlassCardParameters::make(
        style_ == QLatin1String("document") ? GlassCardStyle::document : GlassCardStyle::liquid, cornerRadius_,
        materialNamed(material_), emphasized_, contentPadding_);
    const CardLook look = cardLook(theme, scheme, card);
    const QColor fill = toQColor(look.flatFill());
    const QColor sheen = toQColor(look.sheen);
    const QColor stroke = toQColor(look.stroke);
    // Compared while the members still hold the previous result.
    const bool same = card == card_ && look.kind == look_.kind && fill == fill_ && sheen == sheen_ &&
                      stroke == stroke_ && look.strokeWidth == look_.strokeWidth && look.shadow == look_.shadow;
    // Everything is stored before the signal, so its handlers read one consistent look.
    card_ = card;
    look_ = look;
    fill_ = fill;
    sheen_ = sheen;
    stroke_ = stroke;
    if (!same) {
        emit lookChanged();
    }
}

}  // namespace quorvane::design
