#pragma once
// Several Qt Test classes in one executable. Each test file registers its
// class with QV_QTEST_CLASS(Class) instead of QTEST_MAIN(Class); the shared
// main runs the class named by the first argument (CTest starts one process
// per class, so no class sees another's windows or settings), or every
// class in turn when no class is named:
//   qt_tests LineSeriesTest [Qt Test options and functions]

#include <QObject>
#include <memory>

namespace qv::test {

using QtTestFactory = std::unique_ptr<QObject> (*)();

// Makes the class known to the shared main; returns true for use in a
// static initializer.
bool RegisterQtTestClass(const char* name, QtTestFactory factory);

}  // namespace qv::test

#define QV_QTEST_CLASS(Class)                                                                       \
    [[maybe_unused]] static const bool qvQtTestRegistered##Class = ::qv::test::RegisterQtTestClass( \
        #Class, []() -> std::unique_ptr<QObject> { return std::make_unique<Class>(); });
