#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <thread>
#include <vector>

// A client of an X server that looks at other programs' windows as a window manager or a task
// bar does: by their process, their icon property and their size.
class XWindows {
public:
    explicit XWindows(const QString& display)
    {
        m_connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~XWindows() { xcb_disconnect(m_connection); }
    XWindows(const XWindows&) = delete;
    XWindows& operator=(const XWindows&) = delete;

    bool isConnected() const { return m_root != XCB_WINDOW_NONE; }

    // The top-level window that process `pid` shows, once it shows one; none after `wait`.
    std::optional<xcb_window_t> waitForShownWindow(qint64 pid, std::chrono::milliseconds wait = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        do {
            if (std::optional<xcb_window_t> window = shownWindow(pid))
                return window;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        return std::nullopt;
    }

    // The pictures of the window's _NET_WM_ICON, by width.
    std::map<int, QImage> icons(xcb_window_t window)
    {
        std::map<int, QImage> result;
        xcb_get_property_reply_t* reply = property(window, atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 1 << 24);
        if (!reply)
            return result;
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i + 2 <= count;) {
            const int width = static_cast<int>(values[i]);
            const int height = static_cast<int>(values[i + 1]);
            i += 2;
            if (width <= 0 || height <= 0 || i + width * height > count)
                break;
            QImage image(width, height, QImage::Format_ARGB32);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x)
                    image.setPixel(x, y, values[i + y * width + x]);
            }
            i += width * height;
            result.emplace(width, image);
        }
        std::free(reply);
        return result;
    }

    QSize size(xcb_window_t window)
    {
        xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (!reply)
            return {};
        const QSize result(reply->width, reply->height);
        std::free(reply);
        return result;
    }

    // The window of process `pid` that a window manager lists as managed (_NET_CLIENT_LIST), once
    // there is one; none after `wait`. A managed window sits in the manager's frame, not on the
    // root, so waitForShownWindow() does not find it.
    std::optional<xcb_window_t> waitForManagedWindow(qint64 pid, std::chrono::milliseconds wait = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        do {
            for (xcb_window_t window : cardinals(m_root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
                if (processOf(window) == pid)
                    return window;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        return std::nullopt;
    }

    // The area of the first desktop that panels leave free (_NET_WORKAREA); empty without one.
    QRect workArea()
    {
        const std::vector<uint32_t> area = cardinals(m_root, "_NET_WORKAREA", XCB_ATOM_CARDINAL);
        return area.size() >= 4 ? QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3])) : QRect();
    }

    // The window's content on the screen.
    QRect contentGeometry(xcb_window_t window)
    {
        xcb_translate_coordinates_reply_t* place =
            xcb_translate_coordinates_reply(m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr);
        const QSize extent = size(window);
        QRect result;
        if (place)
            result = QRect(QPoint(place->dst_x, place->dst_y), extent);
        std::free(place);
        return result;
    }

    // The content with the frame the window manager drew around it (_NET_FRAME_EXTENTS); none
    // until the manager has said how large its frame is.
    std::optional<QRect> frameGeometry(xcb_window_t window)
    {
        const std::vector<uint32_t> extents = cardinals(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
        if (extents.size() != 4)
            return std::nullopt;
        return contentGeometry(window).adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
    }

    // The smallest size the program asks for (WM_NORMAL_HINTS); empty when it asks none.
    QSize minimumSize(xcb_window_t window)
    {
        // The size hints: flags, then x, y, width, height, then the minimum width and height.
        const std::vector<uint32_t> hints = cardinals(window, "WM_NORMAL_HINTS", atom("WM_SIZE_HINTS"));
        constexpr uint32_t programMinimumSize = 1u << 4;
        if (hints.size() < 7 || !(hints[0] & programMinimumSize))
            return {};
        return QSize(int(hints[5]), int(hints[6]));
    }

    // What the screen shows, as a picture: the root window's pixels, which hold every window on
    // a server without compositing.
    QImage screen()
    {
        const QSize extent = size(m_root);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, 0, uint16_t(extent.width()),
                          uint16_t(extent.height()), ~0u),
            nullptr);
        QImage image;
        if (reply && reply->depth == 24
            && xcb_get_image_data_length(reply) >= extent.width() * extent.height() * 4) {
            image = QImage(xcb_get_image_data(reply), extent.width(), extent.height(), QImage::Format_RGB32).copy();
        }
        std::free(reply);
        return image;
    }

    // Resizes the window as a user dragging its edge would, with no window manager between.
    void resize(xcb_window_t window, QSize size)
    {
        const uint32_t values[] = {static_cast<uint32_t>(size.width()), static_cast<uint32_t>(size.height())};
        xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_flush(m_connection);
    }

private:
    std::optional<xcb_window_t> shownWindow(qint64 pid)
    {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
        if (!tree)
            return std::nullopt;
        std::optional<xcb_window_t> found;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
            if (isViewable(children[i]) && processOf(children[i]) == pid)
                found = children[i];
        }
        std::free(tree);
        return found;
    }

    bool isViewable(xcb_window_t window)
    {
        xcb_get_window_attributes_reply_t* reply =
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return viewable;
    }

    std::optional<qint64> processOf(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply = property(window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 1);
        std::optional<qint64> pid;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return pid;
    }

    std::vector<uint32_t> cardinals(xcb_window_t window, const char* name, xcb_atom_t type)
    {
        std::vector<uint32_t> values;
        xcb_get_property_reply_t* reply = property(window, atom(name), type, 1024);
        if (reply && reply->format == 32) {
            const auto* begin = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            values.assign(begin, begin + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }

    xcb_get_property_reply_t* property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type, uint32_t longs)
    {
        return xcb_get_property_reply(m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, longs), nullptr);
    }

    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};
