// Measures how quickly a window's event loop answers: sends the window manager's
// _NET_WM_PING to the top-level window whose title starts with the given text and
// times the reply, which the toolkit sends back to the root window from its event
// loop. Prints one line per ping: when it was sent (CLOCK_MONOTONIC, milliseconds) and
// its round trip in milliseconds.
//
//   bremora_xping "Bremora Monitor" <interval-ms> <duration-s>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/xcb.h>

// Milliseconds on CLOCK_MONOTONIC, so changes to the wall clock never show in a round trip; 12 s
// and 500000 ns give 12000.5.
static double nowMs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// only_if_exists is 0, so the server creates the atom if it has none. XCB_ATOM_NONE comes back
// when there is no reply.
static xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
}

// Reads up to 256 32-bit units of the legacy WM_NAME only. A window with no title has length 0 and
// so never matches.
static int titleStarts(xcb_connection_t* c, xcb_window_t w, const char* prefix) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), NULL);
    int found = 0;
    if (r) {
        int len = xcb_get_property_value_length(r);
        size_t want = strlen(prefix);
        found = len >= (int)want && memcmp(xcb_get_property_value(r), prefix, want) == 0;
        free(r);
    }
    return found;
}

// Searches only the root's direct children, and the first match wins.
static xcb_window_t findWindow(xcb_connection_t* c, xcb_window_t root, const char* prefix) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), NULL);
    xcb_window_t found = XCB_WINDOW_NONE;
    if (!tree)
        return found;
    xcb_window_t* children = xcb_query_tree_children(tree);
    int n = xcb_query_tree_children_length(tree);
    for (int i = 0; i < n && found == XCB_WINDOW_NONE; ++i) {
        if (titleStarts(c, children[i], prefix))
            found = children[i];
    }
    free(tree);
    return found;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s <title-prefix> <interval-ms> <duration-s>\n", argv[0]);
        return 2;
    }
    const char* prefix = argv[1];
    const double intervalMs = atof(argv[2]);
    const double durationMs = atof(argv[3]) * 1000.0;

    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(NULL, &screenNumber);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "no X display\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    // The root of the screen that xcb_connect chose from the display, reached by stepping the
    // iterator screenNumber times.
    xcb_window_t root = it.data->root;

    const double start = nowMs();
    xcb_window_t target = XCB_WINDOW_NONE;
    // Polls every 2 ms for up to 30 seconds, so the tool can start before the window appears.
    while (target == XCB_WINDOW_NONE && nowMs() - start < 30000) {
        target = findWindow(c, root, prefix);
        if (target == XCB_WINDOW_NONE) {
            struct timespec pause = {0, 2 * 1000 * 1000};
            nanosleep(&pause, NULL);
        }
    }
    if (target == XCB_WINDOW_NONE) {
        fprintf(stderr, "window not found\n");
        return 1;
    }

    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(c, "_NET_WM_PING");

    // The serial starts at 1 and goes up by one per ping, so a late reply to an earlier ping is
    // never taken as the current one.
    uint32_t serial = 1;
    const double begin = nowMs();
    while (nowMs() - begin < durationMs) {
        xcb_client_message_event_t message;
        memset(&message, 0, sizeof message);
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = target;
        message.type = protocols;
        // The ping atom, the serial in the timestamp slot and the window come back in the reply,
        // so the serial tells replies apart.
        message.data.data32[0] = ping;
        message.data.data32[1] = serial;
        message.data.data32[2] = target;
        const double sent = nowMs();
        // With propagate 0 and an empty mask, the event goes to the client that created the target
        // window.
        xcb_send_event(c, 0, target, XCB_EVENT_MASK_NO_EVENT, (const char*)&message);
        xcb_flush(c);
        int answered = 0;
        // Blocks until the matching reply arrives and frees every other event. A window that never
        // answers holds the loop here.
        while (!answered) {
            xcb_generic_event_t* event = xcb_wait_for_event(c);
            // A null event means the connection is gone, so the tool stops with 1.
            if (!event)
                return 1;
            // The top bit marks events sent with SendEvent, so it is masked off before the type is
            // compared.
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                xcb_client_message_event_t* reply = (xcb_client_message_event_t*)event;
                answered = reply->data.data32[0] == ping && reply->data.data32[1] == serial;
            }
            free(event);
        }
        printf("%.3f %.3f\n", sent, nowMs() - sent);
        fflush(stdout);
        ++serial;
        // Pacing counts from the send time: with a 100 ms interval and a 30 ms round trip, the
        // wait is about 70 ms. A round trip longer than the interval starts the next ping at once.
        const double next = sent + intervalMs;
        double wait = next - nowMs();
        if (wait > 0) {
            // Splits the wait into seconds and nanoseconds: 1250.5 ms gives 1 s and 250500000 ns.
            struct timespec pause = {(time_t)(wait / 1000),
                                     (long)((wait - (long)(wait / 1000) * 1000) * 1e6)};
            nanosleep(&pause, NULL);
        }
    }
    xcb_disconnect(c);
    return 0;
}
