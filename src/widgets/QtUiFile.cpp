/*
 * Loads Qt Designer descriptions into widget trees. readUiFile reads the bytes, buildUi runs them
 * through a loader that hands out caller-supplied widgets of the project's own classes before
 * creating new ones, and loadUiFile chains the two. Failure is signalled by empty bytes or a null
 * widget, with the reason written to the error string.
 */
#include "QtUiFile.h"

#include "views/GraphView.h"
#include "views/QtLogTextView.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QUiLoader>

#include <algorithm>
#include <utility>

namespace voltaro {

namespace {

// Each ready-made widget is handed out at most once, to the first element of its class in the
// description.
class VoltaroUiLoader final : public QUiLoader {
public:
    explicit VoltaroUiLoader(std::vector<QWidget*> readyMade) : m_readyMade(std::move(readyMade)) {}

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        QWidget* widget = takeReadyMade(className);
        // A ready-made widget is reparented into the tree being built. It then takes its object
        // name from the description, just like a newly made one.
        if (widget)
            widget->setParent(parent);
        else if (className == QLatin1String("GraphView"))
            widget = new GraphView(parent);
        else if (className == QLatin1String("QtLogTextView"))
            widget = new QtLogTextView(parent);
        else
            return QUiLoader::createWidget(className, parent, name);
        widget->setObjectName(name);
        return widget;
    }

private:
    QWidget* takeReadyMade(const QString& className) {
        // The description names classes without the namespace, so "GraphView" is matched against
        // the meta-object name "voltaro::GraphView".
        const QByteArray wanted = QByteArrayLiteral("voltaro::") + className.toLatin1();
        const auto found = std::find_if(m_readyMade.begin(), m_readyMade.end(), [&](const QWidget* widget) {
            return wanted == widget->metaObject()->className();
        });
        if (found == m_readyMade.end())
            return nullptr;
        QWidget* widget = *found;
        m_readyMade.erase(found);
        return widget;
    }

    std::vector<QWidget*> m_readyMade;
};

} // namespace

QByteArray readUiFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return {};
    }
    QByteArray description = file.readAll();
    // An empty file is reported as a failure too. Both an empty file and a failed open leave an
    // empty array, which loadUiFile treats as failure.
    if (description.isEmpty())
        *error = QStringLiteral("%1 is empty or unreadable").arg(path);
    return description;
}

QWidget* buildUi(const QByteArray& description, const QString& path, QWidget* parent,
                 const std::vector<QWidget*>& readyMade, QString* error) {
    QBuffer buffer;
    buffer.setData(description);
    buffer.open(QIODevice::ReadOnly);
    // A new loader loads every designer plugin in the library paths at once; Qt Quick's
    // widget plugin alone maps several megabytes into an idle monitor. Our files name only
    // Qt's own widgets and ours, so the loader is made while no library path is set.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    // The library paths are restored as soon as the loader exists, so the rest of the program sees
    // them unchanged.
    QCoreApplication::setLibraryPaths({});
    VoltaroUiLoader loader(readyMade);
    QCoreApplication::setLibraryPaths(libraryPaths);
    // The loader reads from the buffer opened above, which must stay open for this call.
    QWidget* widget = loader.load(&buffer, parent);
    if (!widget)
        *error = QStringLiteral("%1: %2").arg(path, loader.errorString());
    return widget;
}

QWidget* loadUiFile(const QString& path, QWidget* parent, QString* error) {
    const QByteArray description = readUiFile(path, error);
    return description.isEmpty() ? nullptr : buildUi(description, path, parent, {}, error);
}

} // namespace voltaro
