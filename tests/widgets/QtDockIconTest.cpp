#include "widgets/QtDockIcon.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <malloc.h>

namespace voltaro {
namespace {

// The colour at the middle of an icon's 64 px picture.
QRgb middleOf(const QIcon& icon) {
    return icon.pixmap(64, 64).toImage().pixel(32, 32);
}

TEST(QtDockIconTest, LoadsBundlePicturesAndLeavesMissingOnesEmpty) {
    QtDockIcon icon{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
    EXPECT_NE(icon.loadImage("Single_4.tif"), nullptr);
    EXPECT_NE(icon.standardIcon(), nullptr);
    EXPECT_EQ(icon.loadImage("Single_9.tif"), nullptr);
}

TEST(QtDockIconTest, ShowsThePictureAsWindowAndTrayIcon) {
    QtDockIcon icon{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
    QSystemTrayIcon tray;
    icon.setTrayIcon(&tray);
    const IconHandle full = icon.loadImage("Single_8.tif");
    const IconHandle empty = icon.loadImage("Single_0.tif");

    icon.setApplicationIconImage(full);
    EXPECT_EQ(middleOf(QApplication::windowIcon()), middleOf(QtDockIcon::iconOf(full)));
    EXPECT_EQ(middleOf(tray.icon()), middleOf(QtDockIcon::iconOf(full)));

    icon.setApplicationIconImage(empty);
    EXPECT_EQ(middleOf(QApplication::windowIcon()), middleOf(QtDockIcon::iconOf(empty)));
    EXPECT_NE(middleOf(QtDockIcon::iconOf(full)), middleOf(QtDockIcon::iconOf(empty)));

    // A picture that failed to load shows the application's own icon, never a blank.
    icon.setApplicationIconImage(nullptr);
    EXPECT_EQ(middleOf(QApplication::windowIcon()), middleOf(QtDockIcon::iconOf(icon.standardIcon())));
}

TEST(QtDockIconTest, HandsTheSamePictureToTheToolkitOnlyOnce) {
    QtDockIcon icon{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
    const IconHandle picture = icon.loadImage("Single_5.tif");
    icon.setApplicationIconImage(picture);
    // Someone else changes the window icon; the same picture again is not re-sent.
    QApplication::setWindowIcon(QIcon());
    icon.setApplicationIconImage(picture);
    EXPECT_TRUE(QApplication::windowIcon().isNull());
}

TEST(QtDockIconTest, KeepsOnlyTheShownPictureDecoded) {
    QtDockIcon icon{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
    const auto heapInUse = [] { return ::mallinfo2().uordblks; };
    // One decoded 128 px picture takes 64 KB; the eighteen level pictures over a megabyte.
    constexpr std::size_t kOnePicture = 128 * 128 * 4;
    const std::size_t before = heapInUse();
    std::vector<IconHandle> pictures;
    for (int level = 0; level <= 8; ++level) {
        pictures.push_back(icon.loadImage("Single_" + std::to_string(level) + ".tif"));
        pictures.push_back(icon.loadImage("Single_Charge_" + std::to_string(level) + ".tif"));
    }
    EXPECT_LT(heapInUse() - before, 2 * kOnePicture) << "pictures decoded when loaded";
    for (const IconHandle& picture : pictures)
        icon.setApplicationIconImage(picture);
    EXPECT_LT(heapInUse() - before, 3 * kOnePicture) << "pictures no longer shown stay decoded";
    EXPECT_EQ(middleOf(QApplication::windowIcon()), middleOf(QtDockIcon::iconOf(pictures.back())));
}

TEST(QtDockIconTest, APictureShownAgainIsTheSameIconSoWhatQtCachesOfItIsReused) {
    QtDockIcon icon{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
    QSystemTrayIcon tray;
    icon.setTrayIcon(&tray);
    std::vector<IconHandle> pictures;
    for (int level = 0; level <= 8; ++level) {
        pictures.push_back(icon.loadImage("Single_" + std::to_string(level) + ".tif"));
        pictures.push_back(icon.loadImage("Single_Charge_" + std::to_string(level) + ".tif"));
    }
    // What a window manager and a tray take of the icon on show, at their sizes.
    const auto showAll = [&] {
        for (const IconHandle& picture : pictures) {
            icon.setApplicationIconImage(picture);
            for (const int side : {16, 22, 48, 128}) {
                (void)QApplication::windowIcon().pixmap(side, side).cacheKey();
                (void)tray.icon().pixmap(side, side).cacheKey();
            }
        }
    };
    showAll();
    const qint64 firstKey = QtDockIcon::iconOf(pictures.front()).cacheKey();
    const std::size_t afterOneRound = ::mallinfo2().uordblks;
    for (int round = 0; round < 5; ++round)
        showAll();
    EXPECT_EQ(QtDockIcon::iconOf(pictures.front()).cacheKey(), firstKey);
    EXPECT_EQ(tray.icon().cacheKey(), QtDockIcon::iconOf(pictures.back()).cacheKey());
    // A new icon at every change left a decoded 64 KB picture in Qt's pixmap cache each time:
    // 90 changes would add almost 6 MB.
    constexpr std::ptrdiff_t kOnePicture = 128 * 128 * 4;
    EXPECT_LT(std::ptrdiff_t(::mallinfo2().uordblks) - std::ptrdiff_t(afterOneRound), 2 * kOnePicture);
}

// An icon theme in a temporary folder, made the one Qt looks in, holding the application icon
// at the given sizes (none: a theme without it).
class IconThemeFixture {
public:
    explicit IconThemeFixture(const QList<int>& sizes)
        : m_previousName(QIcon::themeName()), m_previousPaths(QIcon::themeSearchPaths()) {
        const QDir theme(m_folder.filePath(QStringLiteral("hicolor")));
        QStringList directories;
        for (int size : sizes)
            directories << QStringLiteral("%1x%1/apps").arg(size);
        QString index =
            QStringLiteral("[Icon Theme]\nName=Hicolor\nDirectories=%1\n").arg(directories.join(','));
        for (int size : sizes) {
            const QString directory = QStringLiteral("%1x%1/apps").arg(size);
            index += QStringLiteral("[%1]\nSize=%2\nType=Fixed\n").arg(directory).arg(size);
            theme.mkpath(directory);
            QImage picture(size, size, QImage::Format_ARGB32);
            picture.fill(Qt::red);
            picture.save(theme.filePath(directory + QStringLiteral("/" VOLTARO_APP_ID ".png")));
        }
        QFile file(theme.filePath(QStringLiteral("index.theme")));
        theme.mkpath(QStringLiteral("."));
        if (file.open(QIODevice::WriteOnly))
            file.write(index.toUtf8());
        QIcon::setThemeSearchPaths({m_folder.path()});
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }
    ~IconThemeFixture() {
        QIcon::setThemeSearchPaths(m_previousPaths);
        QIcon::setThemeName(m_previousName);
    }

private:
    QTemporaryDir m_folder;
    QString m_previousName;
    QStringList m_previousPaths;
};

// The sizes of the window icon, smallest first.
QList<QSize> windowIconSizes() {
    QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    return sizes;
}

TEST(QtDockIconTest, StandardIconOnShowComesFromTheIconThemeAtEverySizeItHolds) {
    IconThemeFixture theme({16, 48});
    QtDockIcon icon{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
    icon.setApplicationIconImage(icon.standardIcon());
    EXPECT_EQ(windowIconSizes(), (QList<QSize>{QSize(16, 16), QSize(48, 48)}));
    EXPECT_EQ(QApplication::windowIcon().pixmap(16, 16).toImage().pixel(8, 8), QColor(Qt::red).rgb());
    // A picture that failed to load shows the same.
    icon.setApplicationIconImage(icon.loadImage("Single_4.tif"));
    icon.setApplicationIconImage(nullptr);
    EXPECT_EQ(windowIconSizes(), (QList<QSize>{QSize(16, 16), QSize(48, 48)}));
    // The picture file itself stays the bundle's.
    EXPECT_EQ(QtDockIcon::iconOf(icon.standardIcon()).availableSizes(), QList<QSize>{QSize(128, 128)});
}

TEST(QtDockIconTest, StandardIconFallsBackToTheBundlePictureOutsideTheTheme) {
    IconThemeFixture theme({});
    QtDockIcon icon{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
    icon.setApplicationIconImage(icon.standardIcon());
    EXPECT_EQ(windowIconSizes(), QList<QSize>{QSize(128, 128)});
}

} // namespace
} // namespace voltaro
