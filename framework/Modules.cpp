/*
 * Finds the network and print modules in the bundle's lib folder, or else by bare name, and calls
 * each one's entry function for its object. That object is kept in a static reference; when
 * loading throws, the static stays unset, so the next call tries again.
 */
#include "framework/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <stdexcept>

namespace fw {

namespace {

#define ORT_STRINGIFY2(x) #x
// The extra step expands the argument first; ORT_STRINGIFY2 alone would give
// "ORT_NETWORK_MODULE_ENTRY", not "OrvanelNetworkModule".
#define ORT_STRINGIFY(x) ORT_STRINGIFY2(x)

template <class Module>
const Module& Load(const char* library, const char* entry) {
    using Entry = const Module* (*)();
    const QString name = QString::fromLatin1(library);
    QString problem;
    for (const QString& file : {QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../lib/" + name), name}) {
        QLibrary loaded(file);
        // A loaded library stays loaded: QLibrary unloads only when asked.
        if (const auto get = reinterpret_cast<Entry>(loaded.resolve(entry)))
            if (const Module* module = get()) return *module;
        // Only the first error is kept, normally that of the bundle's own file.
        if (problem.isEmpty()) problem = loaded.errorString();
    }
    throw std::runtime_error("cannot load the " + name.toStdString() + " module: " + problem.toStdString());
}

} // namespace

const NetworkModule& Network() {
    static const NetworkModule& module = Load<NetworkModule>("framework_network", ORT_STRINGIFY(ORT_NETWORK_MODULE_ENTRY));
    return module;
}

const PrintModule& Printing() {
    static const PrintModule& module = Load<PrintModule>("framework_printing", ORT_STRINGIFY(ORT_PRINT_MODULE_ENTRY));
    return module;
}

} // namespace fw
