#pragma once
// Texts of the QML views. Views write qsTr("English wording"); a translator
// over the text table answers in the current interface language, and every
// engine that uses the Texts singleton re-evaluates its texts as soon as
// the language preference changes, so an open window switches at once.
// Texts.format fills the table's placeholders (%@, %d, %1$@ …).

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTranslator>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvane::app {

// Looks every source text up in the text table; texts the table lacks are
// left to Qt (the source text is shown).
class TextTableTranslator final : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Installs the translator into the application once; later calls do nothing.
// Runs by itself when the application object is made.
void installTextTableTranslator();

class TextsObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Texts)
    QML_SINGLETON
    // "en", "fr" or "es".
    Q_PROPERTY(QString language READ language NOTIFY languageChanged FINAL)

public:
    explicit TextsObject(QQmlEngine* engine, QObject* parent = nullptr);
    static TextsObject* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    QString language() const;
    // The pattern (already looked up) filled with the arguments: texts,
    // and whole numbers for %d and its kin.
    Q_INVOKABLE QString format(const QString& pattern, const QVariantList& arguments) const;

signals:
    void languageChanged();

private:
    QPointer<QQmlEngine> engine_;
};

}  // namespace quorvane::app
