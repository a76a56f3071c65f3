// lumar-xdrop: drops files on a window of an X display as a file manager does, by the drag and
// drop protocol that the window's peer speaks, so that the editor's drop targets can be driven
// under Xvfb. The drop lands on the deepest window at the point that takes drops: a plug-in's
// editor is a window of its own inside its host's.

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Exit codes: 0 when the target reports that it has finished, 1 when no window takes drops, the
// target refuses or time runs out, 2 for a wrong call or no display.
constexpr auto usage = "Usage: lumar-xdrop WINDOW X Y FILE...\n"
                       "Drops the files at X, Y of the window (an id that xdotool gives) on the\n"
                       "display of $DISPLAY; exits with 0 once the target has taken them.\n";
constexpr long protocolVersion = 3;
// Bounds the whole exchange after the position is sent, not each answer.
constexpr auto patience = std::chrono::seconds(10);

// One drag from start to end. The connection belongs to the caller and must stay open while `run`
// works.
class Drop {
public:
    explicit Drop(Display* display) : display(display) {}

    // False makes the server create a name it does not know yet, so the result can be compared and
    // sent even when no other program has used it.
    Atom atom(const char* name) const { return XInternAtom(display, name, False); }

    // The first data word is the source window, to which the target addresses its answers, so
    // `source` must exist before the first call; `a` to `d` fill words 1 to 4.
    void send(Window target, const char* type, long a, long b, long c, long d) const {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.display = display;
        event.xclient.window = target;
        event.xclient.message_type = atom(type);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(source);
        event.xclient.data.l[1] = a;
        event.xclient.data.l[2] = b;
        event.xclient.data.l[3] = c;
        event.xclient.data.l[4] = d;
        // With an empty event mask the event goes to the client that created the target window,
        // whatever events that client selected.
        XSendEvent(display, target, False, NoEventMask, &event);
        XFlush(display);
    }

    bool takesDrops(Window window) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The call also succeeds for a missing property, with a count of 0, so the count decides.
        // Only presence matters here; the version stored in it is not read.
        const bool found =
            XGetWindowProperty(display, window, atom("XdndAware"), 0, 1, False, AnyPropertyType,
                               &type, &format, &count, &after, &data) == Success &&
            count > 0;
        if (data != nullptr)
            XFree(data);
        return found;
    }

    // Follows the child under the point from the root down and remembers the last window that
    // takes drops. If a host takes drops, a frame inside it does not and an editor inside that
    // does, the editor wins; without the editor, the host does. Returns None when no window on the
    // way qualifies.
    Window deepestTargetAt(int x, int y) const {
        Window window = DefaultRootWindow(display), found = None;
        for (;;) {
            if (takesDrops(window))
                found = window;
            Window child = None;
            int childX = 0, childY = 0;
            // The point is given relative to the root at every step, so no offsets add up on the
            // way down.
            if (!XTranslateCoordinates(display, DefaultRootWindow(display), window, x, y, &childX,
                                       &childY, &child) ||
                child == None)
                return found;
            window = child;
        }
    }

    /// The text of the selection that the target asks for: one URI a line.
    static std::string uriList(char** files, int count) {
        std::string list;
        for (int i = 0; i < count; ++i) {
            list += "file://";
            for (const char* c = files[i]; *c != 0; ++c)
                list += *c == ' ' ? std::string("%20") : std::string(1, *c);
            list += "\r\n";
        }
        return list;
    }

    int run(Window top, int x, int y, const std::string& uris) {
        Window child = None;
        int rootX = 0, rootY = 0;
        XTranslateCoordinates(display, top, DefaultRootWindow(display), x, y, &rootX, &rootY,
                              &child);
        const Window target = deepestTargetAt(rootX, rootY);
        if (target == None) {
            std::fprintf(stderr, "lumar-xdrop: no window at %d, %d takes drops\n", rootX, rootY);
            return 1;
        }
        // Never mapped: it only owns the selection and receives the target's messages.
        source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        // Ownership comes before the first message, as a target may ask for the data while the
        // drag is still over it.
        XSetSelectionOwner(display, atom("XdndSelection"), source, CurrentTime);
        // The version sits in the top byte: 3 << 24 is 0x03000000.
        send(target, "XdndEnter", protocolVersion << 24, long(atom("text/uri-list")), 0, 0);
        // Root coordinates, x in the upper 16 bits and y in the lower: 100, 50 is sent as 6553650.
        send(target, "XdndPosition", 0, long(rootX) << 16 | rootY, CurrentTime,
             long(atom("XdndActionCopy")));

        bool dropped = false;
        for (const auto until = std::chrono::steady_clock::now() + patience;
             std::chrono::steady_clock::now() < until;) {
            // Polls and sleeps instead of blocking in XNextEvent, which would never return to the
            // deadline if the target stayed silent.
            while (XPending(display) != 0) {
                XEvent event{};
                XNextEvent(display, &event);
                // Answered at any time, before or after the drop, since the target chooses when to
                // fetch the list.
                if (event.type == SelectionRequest) {
                    answer(event.xselectionrequest, uris);
                } else if (event.type == ClientMessage &&
                           event.xclient.message_type == atom("XdndStatus") && !dropped) {
                    // Only the first status counts; a later one must not cause a second drop.
                    dropped = true;
                    // The lowest bit says whether the target accepts. A refusal ends the drag with
                    // a leave message, so that the target can drop its hover state.
                    if ((event.xclient.data.l[1] & 1) == 0) {
                        send(target, "XdndLeave", 0, 0, 0, 0);
                        std::fprintf(stderr, "lumar-xdrop: the window refused the files\n");
                        return 1;
                    }
                    send(target, "XdndDrop", 0, CurrentTime, 0, 0);
                } else if (event.type == ClientMessage &&
                           event.xclient.message_type == atom("XdndFinished")) {
                    return 0;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::fprintf(stderr, "lumar-xdrop: the window did not answer\n");
        return 1;
    }

private:
    void answer(const XSelectionRequestEvent& request, const std::string& uris) const {
        // The data has to be in the requestor's property before the notification goes out, because
        // the requestor reads it on that event.
        XChangeProperty(display, request.requestor, request.property, request.target, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(uris.data()),
                        int(uris.size()));
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.property = request.property;
        reply.xselection.time = request.time;
        XSendEvent(display, request.requestor, False, NoEventMask, &reply);
        XFlush(display);
    }

    Display* display;
    Window source = None;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fputs(usage, stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("lumar-xdrop: no display\n", stderr);
        return 2;
    }
    Drop drop(display);
    // Base 0 accepts the window id in decimal or as 0x hexadecimal.
    const int result = drop.run(Window(std::strtoul(argv[1], nullptr, 0)), std::atoi(argv[2]),
                                std::atoi(argv[3]), Drop::uriList(argv + 4, argc - 4));
    // Closing the connection destroys the source window and gives up the selection, so it waits
    // until `run` has returned.
    XCloseDisplay(display);
    return result;
}
