#include "net/testing/RefusingPort.h"

namespace Corvane::testing {

RefusingPort::RefusingPort() {
  // Without SO_REUSEADDR, so no other socket can bind the port beside this one.
  socket_.open(asio::ip::tcp::v4());
  socket_.bind(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  port_ = socket_.local_endpoint().port();
}

}  // namespace Corvane::testing
