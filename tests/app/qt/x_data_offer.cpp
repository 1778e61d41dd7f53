#include "x_data_offer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <array>
#include <chrono>

namespace dotweaver::testing {
namespace {

constexpr long kXdndVersion = 5;

struct Atoms {
  explicit Atoms(Display* d)
      : clipboard(XInternAtom(d, "CLIPBOARD", False)),
        targets(XInternAtom(d, "TARGETS", False)),
        xdnd_aware(XInternAtom(d, "XdndAware", False)),
        xdnd_selection(XInternAtom(d, "XdndSelection", False)),
        xdnd_type_list(XInternAtom(d, "XdndTypeList", False)),
        xdnd_enter(XInternAtom(d, "XdndEnter", False)),
        xdnd_position(XInternAtom(d, "XdndPosition", False)),
        xdnd_status(XInternAtom(d, "XdndStatus", False)),
        xdnd_leave(XInternAtom(d, "XdndLeave", False)),
        xdnd_drop(XInternAtom(d, "XdndDrop", False)),
        xdnd_finished(XInternAtom(d, "XdndFinished", False)),
        xdnd_action_copy(XInternAtom(d, "XdndActionCopy", False)),
        timestamp_probe(XInternAtom(d, "DOTWEAVER_TEST_TIMESTAMP", False)) {}
  Atom clipboard, targets, xdnd_aware, xdnd_selection, xdnd_type_list, xdnd_enter, xdnd_position,
      xdnd_status, xdnd_leave, xdnd_drop, xdnd_finished, xdnd_action_copy, timestamp_probe;
};

// A server timestamp: the time of a property change on our own window.
Time ServerTime(Display* d, Window w, const Atoms& atoms) {
  XChangeProperty(d, w, atoms.timestamp_probe, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent event;
  XWindowEvent(d, w, PropertyChangeMask, &event);
  return event.xproperty.time;
}

void SendClientMessage(Display* d, Window to, Atom type, const std::array<long, 5>& data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = d;
  event.xclient.window = to;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  for (size_t i = 0; i < data.size(); ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(d, to, False, NoEventMask, &event);
  XFlush(d);
}

}  // namespace

XDataOffer::XDataOffer(Formats formats) : formats_(std::move(formats)) {
  thread_ = std::thread([this] { Run(); });
}

XDataOffer::~XDataOffer() {
  stop_ = true;
  thread_.join();
}

bool XDataOffer::OwnClipboard() {
  command_ = kOwnClipboard;
  // Only the server takes part: no need to run the toolkit meanwhile.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (command_.load() != kNoCommand || !answered_.load()) {
    if (failed_.load() || std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return clipboard_owned_.load();
}

void XDataOffer::DropOn(unsigned long target, QPoint at) {
  drop_target_ = target;
  drop_x_ = at.x();
  drop_y_ = at.y();
  drop_state_ = DropState::kRunning;
  command_ = kDrop;
}

void XDataOffer::Run() {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    failed_ = true;
    return;
  }
  const Atoms atoms(d);
  const Window root = DefaultRootWindow(d);
  const Window w = XCreateSimpleWindow(d, root, -10, -10, 1, 1, 0, 0, 0);
  XSelectInput(d, w, PropertyChangeMask);
  std::vector<Atom> types;
  for (const auto& [name, bytes] : formats_) types.push_back(XInternAtom(d, name.c_str(), False));
  XChangeProperty(d, w, atoms.xdnd_type_list, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(types.data()),
                  static_cast<int>(types.size()));
  XFlush(d);

  Window target = None;
  Time drop_time = CurrentTime;
  const auto serve = [&](const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = d;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    const Atom property = request.property == None ? request.target : request.property;
    if (request.target == atoms.targets) {
      std::vector<Atom> offered{atoms.targets};
      offered.insert(offered.end(), types.begin(), types.end());
      XChangeProperty(d, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered.data()),
                      static_cast<int>(offered.size()));
      reply.xselection.property = property;
    }
    for (size_t i = 0; i < types.size(); ++i) {
      if (request.target != types[i]) continue;
      const QByteArray& bytes = formats_[i].second;
      XChangeProperty(d, request.requestor, property, types[i], 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(bytes.constData()),
                      static_cast<int>(bytes.size()));
      reply.xselection.property = property;
    }
    XSendEvent(d, request.requestor, False, NoEventMask, &reply);
    XFlush(d);
  };

  while (!stop_.load()) {
    switch (command_.exchange(kNoCommand)) {
      case kOwnClipboard:
        XSetSelectionOwner(d, atoms.clipboard, w, ServerTime(d, w, atoms));
        clipboard_owned_ = XGetSelectionOwner(d, atoms.clipboard) == w;
        answered_ = true;
        break;
      case kDrop: {
        target = drop_target_.load();
        drop_time = ServerTime(d, w, atoms);
        XSetSelectionOwner(d, atoms.xdnd_selection, w, drop_time);
        const long more_than_three = types.size() > 3 ? 1 : 0;
        std::array<long, 5> enter{static_cast<long>(w), kXdndVersion << 24 | more_than_three, 0, 0,
                                  0};
        for (size_t i = 0; i < types.size() && i < 3; ++i) {
          enter[2 + i] = static_cast<long>(types[i]);
        }
        SendClientMessage(d, target, atoms.xdnd_enter, enter);
        SendClientMessage(
            d, target, atoms.xdnd_position,
            {static_cast<long>(w), 0, static_cast<long>(drop_x_.load()) << 16 | drop_y_.load(),
             static_cast<long>(drop_time), static_cast<long>(atoms.xdnd_action_copy)});
        break;
      }
      default:
        break;
    }

    while (XPending(d) > 0) {
      XEvent event;
      XNextEvent(d, &event);
      if (event.type == SelectionRequest) {
        serve(event.xselectionrequest);
      } else if (event.type == SelectionClear &&
                 event.xselectionclear.selection == atoms.clipboard) {
        clipboard_owned_ = false;
      } else if (event.type == ClientMessage && event.xclient.message_type == atoms.xdnd_status) {
        if (drop_state_.load() != DropState::kRunning) continue;
        if (event.xclient.data.l[1] & 1) {
          SendClientMessage(d, target, atoms.xdnd_drop,
                            {static_cast<long>(w), 0, static_cast<long>(drop_time), 0, 0});
        } else {
          SendClientMessage(d, target, atoms.xdnd_leave, {static_cast<long>(w), 0, 0, 0, 0});
          drop_state_ = DropState::kRefused;
        }
      } else if (event.type == ClientMessage && event.xclient.message_type == atoms.xdnd_finished) {
        drop_accepted_ = (event.xclient.data.l[1] & 1) != 0;
        drop_state_ = DropState::kFinished;
      }
    }
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    poll(&fd, 1, 10);
  }
  XDestroyWindow(d, w);
  XCloseDisplay(d);
}

}  // namespace dotweaver::testing
