#pragma once
// The remote announcement as its banner shows it, made from the app
// configuration's announcement by the one rule the window and the
// harness's picture of the banner share.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "Quorvane/Foundation/AppConfig.hpp"

namespace quorvane::app {

struct AnnouncementValues {
    Q_GADGET
    QML_VALUE_TYPE(announcementValues)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString message MEMBER message FINAL)
    // "info", "success" or "warning"; "info" for anything else.
    Q_PROPERTY(QString tone MEMBER tone FINAL)
    // The action shows only with both a title and an address that may be
    // opened.
    Q_PROPERTY(bool hasAction MEMBER hasAction FINAL)
    Q_PROPERTY(QString actionTitle MEMBER actionTitle FINAL)
public:
    QString id;
    QString title;
    QString message;
    QString tone = QStringLiteral("info");
    bool hasAction = false;
    QString actionTitle;
    bool operator==(const AnnouncementValues&) const = default;
};

// The banner of an announcement: its title and action title on one line,
// its tone's name, the action only with a title and an address that may be
// opened (http or https).
AnnouncementValues announcementValues(const ProductAnnouncement& announcement);

// The harness's picture of the banner ("announcement-banner"): a few
// announcements as the configuration would bring them, each shown as the
// window shows its own.
class AnnouncementBannerPreviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the harness")
    Q_PROPERTY(int count READ count CONSTANT FINAL)
    // The banners in order (announcementValues).
    Q_PROPERTY(QVariantList banners READ banners CONSTANT FINAL)

public:
    AnnouncementBannerPreviewModel(std::vector<ProductAnnouncement> announcements, QObject* parent);
    int count() const { return static_cast<int>(announcements_.size()); }
    // The banner of the announcement at index (an empty one outside).
    Q_INVOKABLE quorvane::app::AnnouncementValues banner(int index) const;
    QVariantList banners() const;

private:
    std::vector<ProductAnnouncement> announcements_;
};

}  // namespace quorvane::app
