// Start-up and shutdown: the order of tables, application object and first window, the exit
// status, also after a failure, and the display the program needs.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/App.h"
#include "bank/Module1.h"
#include "framework/Files.h"
#include "framework/MsgBox.h"
#include "framework/Window.h"
#include "questionnaire/TestWindow.h"
#include "support/Bundle.h"

namespace {

// What the first window saw while opening. It is kept outside the window because the tests read it
// after RunProgram has returned, when the tables are already released.
struct Probe {
    bool tablesAllocated = false;
    bool tablesEmpty = false;
    bool appExisted = false;
};
Probe gProbe;
bool gThrowInOpen = false;

class ProbeWindow : public fw::Window {
protected:
    void Event_Open() override {
        gProbe.tablesAllocated = Module1::Questions.Allocated() && Module1::EncryptionFont.Allocated();
        // One filled cell turns this false for good and ends the outer loop. Row 0 and column 0
        // are checked as well, up to the last row and column of each table.
        bool empty = Module1::NumQuestions == 0;
        for (int q = 0; q <= Module1::kLastQuestionRow && empty; ++q) {
            for (int c = 0; c <= 7; ++c) empty = empty && Module1::Questions(q, c).isEmpty();
            for (int c = 0; c <= 5; ++c)
                empty = empty && Module1::OptionText(q, c).isEmpty() && Module1::Weighting(q, c) == 0 &&
                        Module1::ParagraphText(q, c).isEmpty();
        }
        gProbe.tablesEmpty = empty;
        gProbe.appExisted = app::TheApp() != nullptr;
        // Thrown last, so the probe is already filled in when opening fails.
        if (gThrowInOpen) throw std::runtime_error("cannot open");
    }
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(documents.isValid() && defaults.isValid());
        fw::SetDocumentsFolder(documents.path());
        fw::SetDefaultFolder(defaults.path());
        // The probe and the flag are globals shared by the tests, so each test starts by resetting
        // them.
        gProbe = Probe{};
        Module1::NumQuestions = 0; // as at process start; an earlier run in this process set it
        gThrowInOpen = false;
        // The handler answers OK at once, so no box waits for a user, and keeps the text for the
        // checks. It captures the fixture, so TearDown has to put the previous handler back before
        // the fixture is destroyed.
        previousBoxes = fw::SetMessageBoxHandler([this](const QString& text, int, const QString&) {
            boxes << text;
            return fw::kMsgBoxOK;
        });
    }
    void TearDown() override {
        fw::SetMessageBoxHandler(previousBoxes);
        fw::SetDocumentsFolder({});
        fw::SetDefaultFolder({});
    }

    QTemporaryDir documents, defaults;
    QStringList boxes;
    fw::MessageBoxHandler previousBoxes;
};

TEST_F(StartupTest, QuestionnaireIsTheOneWindowAndClosingItEndsTheRunWithZero) {
    size_t windowsAtLoopStart = 0;
    bool visible = false;
    QObject callbacks; // ends the deferred look with the test, should the loop not have run it
    const int status = app::RunProgram([&] {
        app::MakeDefaultView();
        QTimer::singleShot(0, &callbacks, [&] {
            windowsAtLoopStart = fw::AllWindows().size();
            visible = ::Test().Visible();
            ::Test().Close();
        });
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(windowsAtLoopStart, 1u);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();
    EXPECT_FALSE(Module1::Questions.Allocated()) << "tables are released after the loop";
    EXPECT_EQ(app::TheApp(), nullptr);
}

TEST_F(StartupTest, TablesAndApplicationExistEmptyWhenTheFirstWindowOpens) {
    const int status = app::RunProgram([] {
        auto& w = fw::ImplicitInstance<ProbeWindow>(QStringLiteral("Probe.Probe"));
        // The window is the timer's context object, so the call is dropped if the window is
        // destroyed first and the reference is never used too late.
        QTimer::singleShot(0, &w, [&w] { w.Close(); });
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(gProbe.tablesAllocated);
    EXPECT_TRUE(gProbe.tablesEmpty);
    EXPECT_TRUE(gProbe.appExisted);
}

TEST_F(StartupTest, FailureInOpenSkipsTheLoopReleasesTablesAndFails) {
    gThrowInOpen = true;
    // Nothing here closes a window, so the test counts on the loop never starting for RunProgram
    // to return.
    const int status = app::RunProgram([] { fw::ImplicitInstance<ProbeWindow>(QStringLiteral("Probe.Probe")); });
    EXPECT_NE(status, 0);
    // This has to be an ASSERT, since the next line reads the first box.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("cannot open"));
    EXPECT_FALSE(Module1::Questions.Allocated());
    // A window that failed to open must not stay in the list.
    EXPECT_TRUE(fw::AllWindows().empty());
}

// The libraries mapped into a running process, as /proc lists them.
QByteArray Mappings(qint64 pid) {
    // The listing names the file behind each mapping, so a loaded library shows by its name. If it
    // cannot be opened, for instance because the process has ended, the result is empty and a
    // search in it finds nothing.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

TEST(ProgramStartTest, TheProgramStartsWithoutQtsNetworkAndPrintSupport) {
    // Both are loaded with their modules when first used, long after start-up.
    if (!QFile::exists(QStringLiteral("/proc/self/maps"))) GTEST_SKIP() << "no /proc to read mappings from";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    // These variables would take precedence over HOME and lead the program out of the temporary
    // folder.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"}) environment.remove(name);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(BundleExecutable(), {});
    ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();
    // The first picture of the questionnaire window's construction brings the JPEG reader in.
    const bool building = QTest::qWaitFor([&] { return Mappings(program.processId()).contains("libqjpeg"); }, 30000);
    // The snapshot has to be taken before the kill, as the listing goes away with the process.
    const QByteArray mappings = Mappings(program.processId());
    program.kill();
    program.waitForFinished();
    // Checked only after the program has been stopped, so a failure here does not leave it
    // running.
    ASSERT_TRUE(building) << "the program did not get to its window";
    // A library that must be there shows that the snapshot was read and that names appear in this
    // form. Without it, the two checks for absence would also pass on an empty listing.
    EXPECT_TRUE(mappings.contains("libQt6Widgets"));
    EXPECT_FALSE(mappings.contains("libQt6Network"));
    EXPECT_FALSE(mappings.contains("libQt6PrintSupport"));
}

// The program started with the given variables set, and the display's and platform's others
// removed.
void StartProgram(QProcess& program, const QList<std::pair<QString, QString>>& set) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        environment.remove(name);
    for (const auto& [name, value] : set) environment.insert(name, value);
    program.setProcessEnvironment(environment);
    program.start(BundleExecutable(), {});
}

bool Connects(int family, const sockaddr* address, socklen_t length) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected = fd >= 0 && ::connect(fd, address, length) == 0;
    if (fd >= 0) ::close(fd);
    return connected;
}

// The abstract socket of an X display's number, as Linux names it.
sockaddr_un AbstractAddress(int display, socklen_t& length) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = "/tmp/.X11-unix/X" + std::to_string(display);
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

bool LocalhostServes(int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo("localhost", std::to_string(port).c_str(), &hints, &found) != 0) return false;
    bool serves = false;
    for (const addrinfo* a = found; a && !serves; a = a->ai_next) serves = Connects(a->ai_family, a->ai_addr, a->ai_addrlen);
    ::freeaddrinfo(found);
    return serves;
}

// An X display number that nothing serves here: no socket or lock file of its number, nothing
// on its abstract socket, nothing on its TCP port on localhost. The search starts at a number
// of this process's own, so that test runs side by side take different ones.
int UnservedDisplay() {
    for (int i = 0; i < 500; ++i) {
        const int display = 300 + (int(::getpid()) + i) % 500;
        socklen_t length = 0;
        const sockaddr_un abstract = AbstractAddress(display, length);
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)) &&
            !Connects(AF_UNIX, reinterpret_cast<const sockaddr*>(&abstract), length) && !LocalhostServes(6000 + display))
            return display;
    }
    return -1;
}

// Where a display's server is not there, the program says so in one line and fails, as it does
// where no display is named at all.
TEST(ProgramStartTest, WithoutADisplayThatAnswersTheProgramSaysItNeedsOne) {
    const int unserved = UnservedDisplay();
    ASSERT_GE(unserved, 0) << "every display number tried is served";
    const QString number = QString::number(unserved);
    const QByteArray needs = "The Orvanel Relationship Test needs a graphical display, and ";
    const QByteArray noneNamed = needs + "neither DISPLAY nor WAYLAND_DISPLAY is set.\n";
    struct Case {
        const char* name;
        QList<std::pair<QString, QString>> set;
        QByteArray said;
    };
    const Case cases[] = {
        {"no display", {}, noneNamed},
        {"xcb without DISPLAY", {{"QT_QPA_PLATFORM", "xcb"}}, noneNamed},
        {"a local display nobody serves", {{"DISPLAY", ":" + number}}, needs + "the display \":" + number.toUtf8() + "\" does not answer.\n"},
        {"a display on localhost nobody serves", {{"DISPLAY", "localhost:" + number}},
         needs + "the display \"localhost:" + number.toUtf8() + "\" does not answer.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess program;
        StartProgram(program, c.set);
        ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();
        ASSERT_TRUE(program.waitForFinished(60000));
        const QByteArray said = program.readAllStandardError();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said.toStdString();
        EXPECT_EQ(program.exitCode(), 1);
        EXPECT_EQ(said.toStdString(), c.said.toStdString());
    }
}

// A display server that takes connections and answers nothing: it sees whether a client began
// the X connection setup, and whether a connection left before that.
class SilentDisplay {
public:
    enum class On { AbstractSocket, Loopback };

    SilentDisplay(On on, int display) {
        if (on == On::AbstractSocket) {
            socklen_t length = 0;
            const sockaddr_un address = AbstractAddress(display, length);
            Listen(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length);
        } else {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(uint16_t(6000 + display));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            Listen(AF_INET, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        }
    }
    ~SilentDisplay() {
        for (int fd : clients_) ::close(fd);
        if (listener_ >= 0) ::close(listener_);
    }
    bool Listening() const { return listener_ >= 0; }

    // Waits until a client sends its first byte, the byte order that opens the X connection
    // setup, or the program ends.
    bool AwaitSetup(QProcess& program) {
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            std::vector<pollfd> polled{{listener_, POLLIN, 0}};
            for (int fd : clients_) polled.push_back({fd, POLLIN, 0});
            ::poll(polled.data(), polled.size(), 20);
            if (polled[0].revents & POLLIN)
                if (const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC); fd >= 0) clients_.push_back(fd);
            for (size_t i = 1; i < polled.size(); ++i) {
                if (!(polled[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                char byte = 0;
                if (::recv(polled[i].fd, &byte, 1, 0) == 1) {
                    setupByte = byte;
                    return true;
                }
                leftBeforeSetup = true;
                ::close(polled[i].fd);
                clients_.erase(std::find(clients_.begin(), clients_.end(), polled[i].fd));
            }
            if (program.waitForFinished(1)) return false;
        }
        return false;
    }

    char setupByte = 0;
    bool leftBeforeSetup = false;

private:
    void Listen(int family, const sockaddr* address, socklen_t length) {
        listener_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The rows take the same port one after another.
        const int reuse = 1;
        if (family != AF_UNIX) ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        if (listener_ >= 0 && (::bind(listener_, address, length) != 0 || ::listen(listener_, 8) != 0)) {
            ::close(listener_);
            listener_ = -1;
        }
    }

    int listener_ = -1;
    std::vector<int> clients_;
};

// A display that answers is left to Qt, in each place an X client finds one; and the server
// never sees the program leave before Qt's own connection is made, as a server with no other
// client resets then, or ends when started with -terminate.
TEST(ProgramStartTest, ADisplayThatAnswersIsLeftToQt) {
    const int display = UnservedDisplay();
    ASSERT_GE(display, 0) << "every display number tried is served";
    const QString number = QString::number(display);
    struct Case {
        const char* name;
        SilentDisplay::On on;
        QString named;
    };
    const Case cases[] = {
        {"a local display on its abstract socket", SilentDisplay::On::AbstractSocket, ":" + number},
        {"a local display on TCP only", SilentDisplay::On::Loopback, ":" + number},
        {"a display on localhost", SilentDisplay::On::Loopback, "localhost:" + number},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SilentDisplay server(c.on, display);
        ASSERT_TRUE(server.Listening());
        QProcess program;
        StartProgram(program, {{"DISPLAY", c.named}});
        ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();
        const bool setup = server.AwaitSetup(program);
        program.kill();
        program.waitForFinished();
        ASSERT_TRUE(setup) << program.readAllStandardError().toStdString();
        EXPECT_TRUE(server.setupByte == 'l' || server.setupByte == 'B') << int(server.setupByte);
        EXPECT_FALSE(server.leftBeforeSetup);
    }
}

} // namespace
