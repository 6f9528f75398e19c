#include "helpbrowser.h"

namespace vexa::platform {

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenExternalLinks(false);
    // The browser would otherwise load a linked file in place of the page.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (isLocalAnchor(url)) {
            scrollToAnchor(url.fragment());
        }
    });
}

QVariant HelpBrowser::loadResource(int, const QUrl&) {
    return {};
}

bool HelpBrowser::isLocalAnchor(const QUrl& url) {
    return url.scheme().isEmpty() && url.authority().isEmpty() && url.path().isEmpty() &&
           url.query().isEmpty() && url.hasFragment() && !url.fragment().isEmpty();
}

}  // namespace vexa::platform
