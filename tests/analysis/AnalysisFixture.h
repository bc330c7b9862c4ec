#pragma once
// A questionnaire window with the built-in bank, folders in temporary places, a fixed clock
// and recorded message boxes; helpers to replace the bank by a few questions of a test's own.

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "analysis/Analysis.h"
#include "bank/Module1.h"
#include "framework/Application.h"
#include "framework/Date.h"
#include "framework/Files.h"
#include "framework/MsgBox.h"
#include "framework/Window.h"
#include "questionnaire/TestWindow.h"
#include "support/Bundle.h"
#include "support/Clocks.h"

namespace analysis_tests {

inline const QString kCRLF = QStringLiteral("\r\n");

class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(documents_.isValid() && defaults_.isValid());
        RemoveWindow();
        fw::SetDocumentsFolder(documents_.path());
        fw::SetDefaultFolder(defaults_.path());
        fw::SetExecutablePath(BundleExecutable());
        previousBoxes_ = fw::SetMessageBoxHandler([this](const QString& text, int buttons, const QString&) {
            boxes_.append(text);
            return buttons == fw::kMsgBoxYesNoQuestion ? fw::kMsgBoxNo : fw::kMsgBoxOK;
        });
        Module1::AllocateTables();
        ::Test(); // opens the window, which fills the built-in bank
        // Let its first activation happen now rather than in the middle of an analysis.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        RemoveWindow();
        Module1::ReleaseTables();
        fw::SetMessageBoxHandler(previousBoxes_);
        fw::SetDocumentsFolder(QString());
        fw::SetDefaultFolder(QString());
        fw::SetExecutablePath(QString());
    }

    static void RemoveWindow() { delete fw::ImplicitWindows::Get(QStringLiteral("Test.Test")); }

    // Replaces the bank by `count` empty questions of the type "Choice" with three options.
    static void UseOwnQuestions(int count) {
        Module1::AllocateTables();
        for (int q = 1; q <= count; ++q) {
            Module1::Questions(q, Module1::SectionHeading) = QStringLiteral("About you");
            Module1::Questions(q, Module1::AnswerType) = QStringLiteral("Choice");
            for (int i = 1; i <= 3; ++i) Module1::OptionText(q, i) = QStringLiteral("Option %1").arg(i);
        }
        Module1::NumQuestions = count;
    }
    // Runs the analysis as the Next handler does: as a program handler, which no other
    // handler can interrupt. An exception would show up as a message box.
    void Analyse() {
        ASSERT_TRUE(fw::RunHandler([] { Module1::Show_Analysis(); }));
        EXPECT_EQ(boxes_, QStringList());
    }
    static void Answer(int q, const QString& option) { Module1::Questions(q, Module1::ChosenOption) = option; }

    QString Heading() const { return QStringLiteral("Orvanel relationship Analysis - ") + fw::Date().LongDate(); }
    QString Report() const { return ::Test().AnalysisText1().Text(); }
    QString AnalysisFilePath() const { return documents_.path() + "/Analysis.dat"; }
    QByteArray AnalysisFileBytes() const {
        QFile file(AnalysisFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList boxes_;

private:
    QTemporaryDir documents_;
    QTemporaryDir defaults_;
    FixedClock clock_{QDateTime(QDate(2024, 3, 7), QTime(15, 30))};
    fw::MessageBoxHandler previousBoxes_;
};

} // namespace analysis_tests
