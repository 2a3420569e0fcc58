#include "platform/linux/x11topwindows.h"

#include <QGuiApplication>

#include <array>
#include <optional>
#include <vector>

// Xlib's macros (None, Bool, Status, ...) clash with Qt's names: it comes after every Qt header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

namespace {

int s_errors = 0;

int recordError(Display *, XErrorEvent *)
{
    ++s_errors;
    return 0;
}

// A window may vanish between two requests; the default handler would end the program on the
// BadWindow that follows. While a trap lives, errors are counted instead.
class ErrorTrap
{
public:
    explicit ErrorTrap(Display *display)
        : m_display(display)
    {
        // Errors of earlier requests belong to whoever sent them.
        XSync(m_display, False);
        s_errors = 0;
        m_previous = XSetErrorHandler(recordError);
    }
    ~ErrorTrap()
    {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;

    bool failed()
    {
        XSync(m_display, False);
        return s_errors != 0;
    }

private:
    Display *m_display;
    XErrorHandler m_previous = nullptr;
};

struct Atoms
{
    Atom clientList;
    Atom supportingCheck;
    Atom netName;
    Atom utf8;
    Atom windowType;
    Atom typeDesktop;
    Atom typeDock;
    Atom wmState;
};

Atoms internAtoms(Display *display)
{
    std::array<char *, 8> names { const_cast<char *>("_NET_CLIENT_LIST"),
                                  const_cast<char *>("_NET_SUPPORTING_WM_CHECK"),
                                  const_cast<char *>("_NET_WM_NAME"),
                                  const_cast<char *>("UTF8_STRING"),
                                  const_cast<char *>("_NET_WM_WINDOW_TYPE"),
                                  const_cast<char *>("_NET_WM_WINDOW_TYPE_DESKTOP"),
                                  const_cast<char *>("_NET_WM_WINDOW_TYPE_DOCK"),
                                  const_cast<char *>("WM_STATE") };
    std::array<Atom, 8> atoms {};
    XInternAtoms(display, names.data(), names.size(), False, atoms.data());
    return { atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6], atoms[7] };
}

// Enough for any title and any client list; a longer property is read cut short.
constexpr long maxLongs = 1 << 16;

struct Property
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned char *data = nullptr;

    Property() = default;
    Property(const Property &) = delete;
    Property &operator=(const Property &) = delete;
    ~Property()
    {
        if (data)
            XFree(data);
    }
};

// False when the window is gone or has no such property of that type.
bool readProperty(Display *display, Window window, Atom name, Atom type, Property &property)
{
    unsigned long bytesAfter = 0;
    const int status = XGetWindowProperty(display,
                                          window,
                                          name,
                                          0,
                                          maxLongs,
                                          False,
                                          type,
                                          &property.type,
                                          &property.format,
                                          &property.items,
                                          &bytesAfter,
                                          &property.data);
    return status == Success && property.type != None && property.data
        && (type == AnyPropertyType || property.type == type);
}

// A 32-bit property, which Xlib hands over as longs.
std::optional<std::vector<unsigned long>>
readLongs(Display *display, Window window, Atom name, Atom type)
{
    Property property;
    if (!readProperty(display, window, name, type, property) || property.format != 32)
        return std::nullopt;
    const auto *values = reinterpret_cast<const unsigned long *>(property.data);
    return std::vector<unsigned long>(values, values + property.items);
}

bool hasProperty(Display *display, Window window, Atom name)
{
    Property property;
    return readProperty(display, window, name, AnyPropertyType, property);
}

// Text properties may hold several strings separated by NULs: the first is the title.
QByteArray firstString(const Property &property)
{
    if (property.format != 8)
        return {};
    const QByteArray bytes(reinterpret_cast<const char *>(property.data),
                           static_cast<qsizetype>(property.items));
    const qsizetype end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.left(end);
}

QString legacyTitle(Display *display, Window window, const Atoms &atoms)
{
    Property property;
    if (!readProperty(display, window, XA_WM_NAME, AnyPropertyType, property))
        return {};
    if (property.type == XA_STRING)
        return QString::fromLatin1(firstString(property));
    if (property.type == atoms.utf8)
        return QString::fromUtf8(firstString(property));
    // Compound text and the like: Xlib converts them.
    XTextProperty text { property.data, property.type, property.format, property.items };
    char **list = nullptr;
    int count = 0;
    QString title;
    if (Xutf8TextPropertyToTextList(display, &text, &list, &count) >= Success && list) {
        if (count > 0 && list[0])
            title = QString::fromUtf8(list[0]);
        XFreeStringList(list);
    }
    return title;
}

QString windowTitle(Display *display, Window window, const Atoms &atoms)
{
    Property property;
    if (readProperty(display, window, atoms.netName, atoms.utf8, property)) {
        const QString title = QString::fromUtf8(firstString(property));
        if (!title.isEmpty())
            return title;
    }
    return legacyTitle(display, window, atoms);
}

WindowKind windowKind(Display *display, Window window, const Atoms &atoms)
{
    const auto types = readLongs(display, window, atoms.windowType, XA_ATOM);
    if (!types)
        return WindowKind::Normal;
    for (const unsigned long type : *types) {
        if (type == atoms.typeDesktop)
            return WindowKind::Desktop;
        if (type == atoms.typeDock)
            return WindowKind::Dock;
    }
    return WindowKind::Normal;
}

// The client list of a window manager that still runs: its check window names itself. A manager
// that has gone may leave a stale list behind.
std::optional<std::vector<unsigned long>>
managerClientList(Display *display, Window root, const Atoms &atoms)
{
    const auto check = readLongs(display, root, atoms.supportingCheck, XA_WINDOW);
    if (!check || check->empty())
        return std::nullopt;
    const auto self = readLongs(display, check->front(), atoms.supportingCheck, XA_WINDOW);
    if (!self || self->empty() || self->front() != check->front())
        return std::nullopt;
    return readLongs(display, root, atoms.clientList, XA_WINDOW);
}

std::vector<Window> childrenOf(Display *display, Window window)
{
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return {};
    std::vector<Window> result(children, children + count);
    if (children)
        XFree(children);
    return result;
}

// The application's window inside a frame: the first descendant, level by level, that carries
// WM_STATE. Without a window manager there is no frame and the window is its own client.
Window clientWindow(Display *display, Window frame, const Atoms &atoms)
{
    std::vector<Window> level { frame };
    // Frames nest a few levels at most.
    for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
        std::vector<Window> next;
        for (const Window window : level) {
            if (hasProperty(display, window, atoms.wmState))
                return window;
            const std::vector<Window> children = childrenOf(display, window);
            next.insert(next.end(), children.begin(), children.end());
        }
        level = std::move(next);
    }
    return frame;
}

// Without a window manager's list: the root's mapped children. Menus and tooltips
// (override-redirect) are no windows a manager could minimise.
std::vector<unsigned long> mappedClients(Display *display, Window root, const Atoms &atoms)
{
    std::vector<unsigned long> clients;
    for (const Window child : childrenOf(display, root)) {
        XWindowAttributes attributes {};
        if (!XGetWindowAttributes(display, child, &attributes) || attributes.map_state != IsViewable
            || attributes.override_redirect)
            continue;
        clients.push_back(clientWindow(display, child, atoms));
    }
    return clients;
}

Display *qtDisplay()
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application)
        return nullptr;
    auto *x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

} // namespace

X11TopWindows::X11TopWindows()
    : m_display(qtDisplay())
{
    if (!m_display) {
        m_display = XOpenDisplay(nullptr);
        m_ownsDisplay = m_display != nullptr;
    }
}

X11TopWindows::X11TopWindows(const QByteArray &displayName)
    : m_display(XOpenDisplay(displayName.constData()))
    , m_ownsDisplay(m_display != nullptr)
{
}

X11TopWindows::~X11TopWindows()
{
    if (m_ownsDisplay)
        XCloseDisplay(m_display);
}

QList<TopWindow> X11TopWindows::list() const
{
    QList<TopWindow> windows;
    if (!m_display)
        return windows;
    ErrorTrap trap(m_display);
    const Atoms atoms = internAtoms(m_display);
    for (int screen = 0; screen < ScreenCount(m_display); ++screen) {
        const Window root = RootWindow(m_display, screen);
        std::optional<std::vector<unsigned long>> clients
            = managerClientList(m_display, root, atoms);
        if (!clients)
            clients = mappedClients(m_display, root, atoms);
        for (const unsigned long client : *clients) {
            // A window that has gone by now yields no title and drops out.
            QString title = windowTitle(m_display, client, atoms);
            if (title.isEmpty())
                continue;
            windows.append({ std::move(title), client, windowKind(m_display, client, atoms) });
        }
    }
    return windows;
}

bool X11TopWindows::minimise(WindowId id)
{
    if (!m_display)
        return false;
    ErrorTrap trap(m_display);
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(m_display, id, &attributes))
        return false;
    // The ICCCM request (WM_CHANGE_STATE to the root window): the window manager iconifies.
    const Status sent = XIconifyWindow(m_display, id, XScreenNumberOfScreen(attributes.screen));
    return sent != 0 && !trap.failed();
}

bool X11TopWindows::clearTitle(WindowId id)
{
    if (m_display == nullptr)
        return false;
    ErrorTrap trap(m_display);
    const Atoms atoms = internAtoms(m_display);
    // Both names: a window manager, and the minimising of any client, reads the newer one first
    // and the older one where there is none.
    const unsigned char nothing = 0;
    XChangeProperty(m_display, id, atoms.netName, atoms.utf8, 8, PropModeReplace, &nothing, 0);
    XChangeProperty(m_display, id, XA_WM_NAME, XA_STRING, 8, PropModeReplace, &nothing, 0);
    return !trap.failed();
}

bool X11TopWindows::compositing() const
{
    if (!m_display)
        return false;
    // A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(m_display));
    const Atom atom = XInternAtom(m_display, selection.constData(), False);
    return XGetSelectionOwner(m_display, atom) != None;
}

} // namespace platform
