// The picture accessors: nothing while the Resources folder is missing, tried again at every
// call; once loaded, the one picture object for the rest of the run.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/Pictures.h"
#include "framework/Files.h"
#include "support/Bundle.h"

namespace {

struct PictureCase {
    const char* name;
    fw::PicturePtr (*accessor)();
    const char* file;
};

const PictureCase kPictures[] = {
    {"Pellory", Pellory, "Pellory.jpg"},
    {"StartButton", StartButton, "StartButton.jpg"},
    {"BlankTick", BlankTick, "BlankTick.jpg"},
    {"Ticked", Ticked, "Ticked.jpg"},
    {"Previous", Previous, "Previous.jpg"},
    {"Next1", Next1, "Next.jpg"},
    {"Info", Info, "Info.jpg"},
    {"Print", Print, "Print.jpg"},
    {"BuyNow", BuyNow, "BuyNow.jpg"},
    {"Pellory_Sm", Pellory_Sm, "Pellory_Sm.jpg"},
    {"Wait1", Wait1, "Wait1.gif"},
    {"Wait2", Wait2, "Wait2.gif"},
    {"Wait3", Wait3, "Wait3.gif"},
    {"Wait4", Wait4, "Wait4.gif"},
    {"Wait5", Wait5, "Wait5.gif"},
    {"Wait6", Wait6, "Wait6.gif"},
    {"Wait7", Wait7, "Wait7.gif"},
    {"Wait8", Wait8, "Wait8.gif"},
    {"lock", lock, "lock.png"},
    {"CrossButton", CrossButton, "CrossButton.jpg"},
    {"TickButton", TickButton, "TickButton.jpg"},
    {"NextButton", NextButton, "NextButton.jpg"},
    {"Info_sm", Info_sm, "Info_sm.jpg"},
};


// Counts the tests started in this process, over every repeat. Before any other test has run,
// no picture can have been loaded yet.
class StartedTests final : public ::testing::EmptyTestEventListener {
public:
    static int Count() { return count_; }

private:
    void OnTestStart(const ::testing::TestInfo&) override { ++count_; }
    static inline int count_ = 0;
};
[[maybe_unused]] const bool kCountingStartedTests =
    (::testing::UnitTest::GetInstance()->listeners().Append(new StartedTests), true);

struct ExecutablePathReset {
    ~ExecutablePathReset() { fw::SetExecutablePath(QString()); }
};

// One test, in this order, since the accessors keep their state for the whole process. A picture
// that another test or an earlier repeat may have loaded is kept: the test then sees the kept
// object come back where the process's first test sees nothing.
TEST(PictureAccessors, NothingWithoutResourcesThenOneObjectEachOnceLoaded) {
    ExecutablePathReset reset;
    QTemporaryDir bare;
    ASSERT_TRUE(bare.isValid());
    ASSERT_TRUE(QDir(bare.path()).mkpath("bin"));
    ASSERT_TRUE(QDir(BundleFolder()).exists("Resources")) << "bundle not built at " << BundleFolder().toStdString();

    // No Resources folder beside bin/: nothing, at every call, unless loaded before.
    const bool nothingLoadedYet = StartedTests::Count() == 1;
    fw::SetExecutablePath(bare.path() + "/bin/OrvanelRelationshipTest");
    std::vector<fw::PicturePtr> keptBefore;
    for (const PictureCase& c : kPictures) {
        const fw::PicturePtr first = c.accessor();
        if (nothingLoadedYet) {
            EXPECT_EQ(first, nullptr) << c.name;
        }
        EXPECT_EQ(c.accessor(), first) << c.name << ", second call";
        keptBefore.push_back(first);
    }

    // The real bundle: the same accessors now load, each its own file.
    fw::SetExecutablePath(BundleExecutable());
    std::vector<fw::PicturePtr> loaded;
    for (size_t i = 0; i < std::size(kPictures); ++i) {
        const PictureCase& c = kPictures[i];
        const fw::PicturePtr picture = c.accessor();
        ASSERT_NE(picture, nullptr) << c.name;
        const QImage expected(BundleFolder() + "/Resources/" + c.file);
        ASSERT_FALSE(expected.isNull()) << c.file;
        EXPECT_EQ(picture->Image(), expected) << c.name << " should show " << c.file;
        EXPECT_EQ(c.accessor().get(), picture.get()) << c.name << ": two calls, two objects";
        if (keptBefore[i]) {
            EXPECT_EQ(picture.get(), keptBefore[i].get()) << c.name << ": loaded anew";
        }
        loaded.push_back(picture);
    }

    // Loaded is final: with the folder gone the kept objects still come back.
    fw::SetExecutablePath(bare.path() + "/bin/OrvanelRelationshipTest");
    for (size_t i = 0; i < std::size(kPictures); ++i)
        EXPECT_EQ(kPictures[i].accessor().get(), loaded[i].get()) << kPictures[i].name;
}

} // namespace
