#pragma once
// A questionnaire window for a test: folders in temporary places, the pictures from the built
// bundle, Module1's tables allocated; the window is removed again after the test.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "bank/Module1.h"
#include "framework/Files.h"
#include "framework/Window.h"
#include "questionnaire/TestWindow.h"
#include "support/Bundle.h"

namespace questionnaire_tests {

// Drops the implicit questionnaire window and the order form that it opens, if there are any.
inline void RemoveTestWindow() {
    delete fw::ImplicitWindows::Get(QStringLiteral("Test.Test"));
    delete fw::ImplicitWindows::Get(QStringLiteral("Order.Order"));
}

class QuestionnaireTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(documents_.isValid() && defaults_.isValid());
        RemoveTestWindow();
        fw::SetDocumentsFolder(documents_.path());
        fw::SetDefaultFolder(defaults_.path());
        fw::SetExecutablePath(BundleExecutable());
        Module1::AllocateTables();
    }
    void TearDown() override {
        RemoveTestWindow();
        fw::SetDocumentsFolder(QString());
        fw::SetDefaultFolder(QString());
        fw::SetExecutablePath(QString());
    }
    QString DefaultFolder() const { return defaults_.path(); }

private:
    QTemporaryDir documents_;
    QTemporaryDir defaults_;
};

} // namespace questionnaire_tests
