#pragma once
// The order exchange's twenty ports, while this lives, on a run of this machine's ports on which
// nothing listens, so that an order server on the same machine (on 6900 to 6919) is never
// reached; 6900 to 6919 again after it.

#include <gtest/gtest.h>

#include "ordersubmit/OrderSubmit.h"
#include "support/FreePorts.h"

class OrderPorts {
public:
    OrderPorts() {
        EXPECT_TRUE(run_.Found()) << "no run of 20 free ports";
        Module1::SetOrderPortsForTests(run_.First());
    }
    ~OrderPorts() { Module1::SetOrderPortsForTests(0); }
    OrderPorts(const OrderPorts&) = delete;
    OrderPorts& operator=(const OrderPorts&) = delete;

    quint16 First() const { return run_.First(); }
    quint16 Last() const { return run_.Last(); }

private:
    FreePortRun run_{6900, 20};
};
