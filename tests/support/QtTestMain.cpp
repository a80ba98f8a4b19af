#include "tests/support/QtTestMain.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace qv::test {

namespace {

std::map<std::string, QtTestFactory>& Registry() {
    static std::map<std::string, QtTestFactory> classes;
    return classes;
}

// Runs one class with the given Qt Test arguments (argv[0] first).
int RunClass(QtTestFactory factory, std::vector<char*> arguments) {
    const std::unique_ptr<QObject> test = factory();
    return QTest::qExec(test.get(), static_cast<int>(arguments.size()), arguments.data());
}

}  // namespace

bool RegisterQtTestClass(const char* name, QtTestFactory factory) {
    Registry().emplace(name, factory);
    return true;
}

}  // namespace qv::test

// As QTEST_MAIN does for a widget test: one application, 96 DPI fonts.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const auto& classes = qv::test::Registry();

    if (argc > 1 && argv[1][0] != '-') {
        const auto found = classes.find(argv[1]);
        if (found == classes.end()) {
            std::fprintf(stderr, "%s: no test class %s\n", argv[0], argv[1]);
            return 2;
        }
        std::vector<char*> arguments{argv[0]};
        arguments.insert(arguments.end(), argv + 2, argv + argc);
        return qv::test::RunClass(found->second, arguments);
    }
    bool failed = false;
    for (const auto& [name, factory] : classes)
        failed |= qv::test::RunClass(factory, std::vector<char*>(argv, argv + argc)) != 0;
    return failed ? 1 : 0;
}
