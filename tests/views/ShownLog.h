#pragma once

// What the tests of the log view share: a pinned font, numbered lines, and a log text with
// the view that shows it, as the event log and the main window hold them.

#include "views/QtLogTextView.h"

#include <QFontDatabase>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace voltaro {

// A font every machine running the tests has, so that pixel positions are known.
inline QFont pinnedFont() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Liberation Mono") : families.first();
    }();
    QFont font(family);
    font.setPixelSize(20);
    return font;
}

// "line 0" to "line <count - 1>", each ended by a carriage return as in the log file.
inline std::string numberedLines(int count) {
    std::string log;
    for (int i = 0; i < count; ++i)
        log += "line " + std::to_string(i) + "\r";
    return log;
}

// A log text and the view that shows it, as the event log and the main window hold them.
// The text is declared first, so it outlives the view.
struct ShownLog {
    std::unique_ptr<std::string> text = std::make_unique<std::string>();
    std::unique_ptr<QtLogTextView> view = std::make_unique<QtLogTextView>();

    QtLogTextView* operator->() const { return view.get(); }
    QtLogTextView& operator*() const { return *view; }
    QtLogTextView* get() const { return view.get(); }
    void append(std::string_view bytes) {
        text->append(bytes);
        view->textAppended();
    }
};

// Shows `text` in `view`, keeping it in `owner`, as the event log does.
inline void showIn(QtLogTextView& view, std::string& owner, std::string_view text) {
    owner.assign(text);
    view.showText(owner);
}

// A view on screen with the pinned font, sized so a known number of lines fit.
inline ShownLog shownView(std::string_view text, QSize size = {400, 200}) {
    ShownLog log;
    log->setFont(pinnedFont());
    log->resize(size);
    showIn(*log, *log.text, text);
    log->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(log.get()));
    return log;
}

} // namespace voltaro
