/*
 * Declares a QML type with two groups of properties: writable inputs and a read-only look derived
 * from them. Inputs are kept as given, and the private update works out card_, look_ and the three
 * colours from them. The look's getters read those cached results, so evaluating a binding does
 * not recompute the look. materialNamed stands outside the class, so a material name can be parsed
 * without a card.
 */
#pragma once
// CardLook: the look of one glass card as typed properties, recomputed
// when the theme, the scheme or the card's own parameters change. Each
// GlassCard holds one; typed properties keep a window of many cards cheap
// to update.

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "QuorvaneDesignSystem/Components/CardLook.hpp"

namespace quorvane::design {

// Each group shares one notify signal, so a change to one input re-evaluates bindings on all the
// inputs, and a change to one colour re-evaluates bindings on the whole look.
class CardLookObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CardLook)
    // Inputs.
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString scheme READ scheme WRITE setScheme NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString style READ style WRITE setStyle NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString material READ material WRITE setMaterial NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bool emphasized READ emphasized WRITE setEmphasized NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double contentPadding READ contentPadding WRITE setContentPadding NOTIFY inputsChanged FINAL)
    // The look.
    Q_PROPERTY(QString kind READ kind NOTIFY lookChanged FINAL)
    Q_PROPERTY(QColor fill READ fill NOTIFY lookChanged FINAL)
    Q_PROPERTY(QColor sheen READ sheen NOTIFY lookChanged FINAL)
    Q_PROPERTY(bool hasSheen READ hasSheen NOTIFY lookChanged FINAL)
    Q_PROPERTY(QColor stroke READ stroke NOTIFY lookChanged FINAL)
    Q_PROPERTY(double strokeWidth READ strokeWidth NOTIFY lookChanged FINAL)
    Q_PROPERTY(double radius READ radius NOTIFY lookChanged FINAL)
    Q_PROPERTY(double padding READ padding NOTIFY lookChanged FINAL)
    Q_PROPERTY(bool hasShadow READ hasShadow NOTIFY lookChanged FINAL)
    Q_PROPERTY(double shadowOpacity READ shadowOpacity NOTIFY lookChanged FINAL)
    Q_PROPERTY(double shadowRadius READ shadowRadius NOTIFY lookChanged FINAL)
    Q_PROPERTY(double shadowX READ shadowX NOTIFY lookChanged FINAL)
    Q_PROPERTY(double shadowY READ shadowY NOTIFY lookChanged FINAL)

public:
    explicit CardLookObject(QObject* parent = nullptr);

    QString theme() const { return theme_; }
    void setTheme(const QString& theme);
    QString scheme() const { return scheme_; }
    void setScheme(const QString& scheme);
    QString style() const { return style_; }
    void setStyle(const QString& style);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    QString material() const { return material_; }
    void setMaterial(const QString& material);
    bool emphasized() const { return emphasized_; }
    void setEmphasized(bool emphasized);
    double contentPadding() const { return contentPadding_; }
    void setContentPadding(double padding);

    QString kind() const;
    QColor fill() const { return fill_; }
    QColor sheen() const { return sheen_; }
    // A fully transparent sheen counts as none.
    bool hasSheen() const { return sheen_.alpha() > 0; }
    QColor stroke() const { return stroke_; }
    double strokeWidth() const { return look_.strokeWidth; }
    // Read from card_ rather than cornerRadius_, so it reports what GlassCardParameters::make
    // produced, not the raw input; padding does the same.
    double radius() const { return card_.cornerRadius; }
    double padding() const { return card_.contentPadding; }
    // Without a shadow the four values below read 0, so a binding may use them without checking
    // this first.
    bool hasShadow() const { return look_.shadow.has_value(); }
    double shadowOpacity() const { return look_.shadow ? look_.shadow->color.a : 0; }
    double shadowRadius() const { return look_.shadow ? look_.shadow->radius : 0; }
    double shadowX() const { return look_.shadow ? look_.shadow->x : 0; }
    double shadowY() const { return look_.shadow ? look_.shadow->y : 0; }

signals:
    void inputsChanged();
    void lookChanged();

private:
    // Sets an input and recomputes the look when it changed.
    template <typename T>
    void assign(T& field, const T& value);
    // Recomputes the whole look from all the inputs, so the order of the setters does not affect
    // the final result. Setting three changed inputs runs it three times.
    void update();

    // These initialisers run before the constructor's body, so its call to update already sees
    // them.
    QString theme_ = QStringLiteral("classic");
    QString scheme_ = QStringLiteral("light");
    QString style_ = QStringLiteral("liquid");
    double cornerRadius_ = 24;
    QString material_ = QStringLiteral("ultraThin");
    bool emphasized_ = false;
    double contentPadding_ = 16;

    // Results of the last update, kept both for the getters and to tell whether the next one
    // differs. The colours are stored already converted to QColor.
    GlassCardParameters card_;
    CardLook look_;
    QColor fill_;
    QColor sheen_;
    QColor stroke_;
};

// The match is exact and case-sensitive; an unknown name gives Material::ultraThin, the same
// material as the default input.
Material materialNamed(const QString& name);

}  // namespace quorvane::design
