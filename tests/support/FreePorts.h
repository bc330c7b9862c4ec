#pragma once
// A run of consecutive ports of this machine on which nothing listens, for a test of a program
// that tries fixed ports in turn: another program on those ports (a real server, another test
// run) does not get in its way.

#include <QTcpServer>
#include <QtGlobal>

class FreePortRun {
public:
    // Looks from `from` upwards, below the ports that the system hands out to outgoing
    // connections, for `count` free ports in a row and one more after them. That one is held,
    // listening, while this lives: another run looking the same way passes these by.
    FreePortRun(quint16 from, int count);
    FreePortRun(const FreePortRun&) = delete;
    FreePortRun& operator=(const FreePortRun&) = delete;

    bool Found() const { return held_.isListening(); }
    // The first and the last port of the run; 0 when none was found.
    quint16 First() const { return first_; }
    quint16 Last() const { return first_ ? quint16(first_ + count_ - 1) : 0; }

private:
    QTcpServer held_;
    quint16 first_ = 0;
    int count_;
};
