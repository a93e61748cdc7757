/*
 * Keeps a window's control list and a drawer for each bound name, and from them caches the order
 * in which render() and renderTimers() run the drawers. Any setControls, addControls or bind drops
 * that cache, and the next render builds it again from the list. The lookups at the end (shownBy,
 * ignoredWhy, unbound, unknown) read the same maps for the binding check.
 */
#include "shell/ui/ControlBinding.h"

#include <QTimer>
#include <algorithm>
#include <set>

namespace kv {

void ControlBinding::setControls(ControlList controls)
{
    controls_ = std::move(controls);
    // The cached order follows the list, so a new list drops it.
    order_.reset();
}

void ControlBinding::addControls(const ControlList& controls)
{
    order_.reset();
    // Each entry is added again with its own kind: drawn, or state-only with its state-only value.
    for (const ControlRef& e : controls.entries()) {
        if (e.drawn())
            std::visit([&](auto* c) { controls_.drawn(e.name, *c); }, e.control);
        else
            std::visit([&](auto* c) { controls_.stateOnly(e.name, *c, e.stateOnly); }, e.control);
    }
}

void ControlBinding::bind(const QString& name, std::vector<QObject*> shownBy, std::function<void()> draw)
{
    order_.reset();
    // Binding a name again replaces its drawer.
    drawers_[name] = std::make_shared<const Drawer>(Drawer{std::move(shownBy), std::move(draw)});
}

void ControlBinding::bind(const QStringList& names, std::vector<QObject*> shownBy, std::function<void()> draw)
{
    order_.reset();
    // One shared drawer under every name, so order() lists it, and render() runs it, only once.
    const auto drawer = std::make_shared<const Drawer>(Drawer{std::move(shownBy), std::move(draw)});
    for (const QString& name : names)
        drawers_[name] = drawer;
}

void ControlBinding::bind(const QString& name, int first, int last,
                          const std::function<std::vector<QObject*>(int)>& shownBy,
                          const std::function<void(int)>& draw)
{
    // Each element gets its own drawer; shownBy is asked once per element and draw is copied into
    // each lambda; each bind call resets the cached order itself.
    for (int i = first; i <= last; ++i)
        bind(ControlList::indexed(name, i), shownBy(i), [draw, i] { draw(i); });
}

void ControlBinding::ignores(const QString& name, const QString& field, const QString& why)
{
    // Kept under the key "name.field", the key ignoredWhy looks up.
    ignored_[name + QLatin1Char('.') + field] = why;
}

const std::vector<const ControlBinding::Drawer*>& ControlBinding::order() const
{
    // The drawers in the order of the list, each once: found by name once,
    // not at every render.
    if (!order_) {
        Order order;
        std::set<const Drawer*> listed;
        for (const ControlRef& e : controls_.entries()) {
            if (!e.drawn())
                continue;
            const auto d = drawers_.find(e.name);
            // Skipped: names with no drawer, drawers without a draw function, and a drawer already
            // listed under an earlier name.
            if (d == drawers_.end() || !d->second->draw || !listed.insert(d->second.get()).second)
                continue;
            order.all.push_back(d->second.get());
            const auto& shown = d->second->shownBy;
            // A drawer counts as a timer's when any object it is shown on is a QTimer.
            if (std::any_of(shown.begin(), shown.end(), [](QObject* o) { return qobject_cast<QTimer*>(o); }))
                order.timers.push_back(d->second.get());
        }
        order_ = std::move(order);
    }
    return order_->all;
}

void ControlBinding::render() const
{
    for (const Drawer* d : order())
        d->draw();
}

void ControlBinding::renderTimers() const
{
    // Builds the cache first if needed, so order_ holds a value below.
    order();
    for (const Drawer* d : order_->timers)
        d->draw();
}

void ControlBinding::render(const QString& name) const
{
    // Looks the name up among the drawers only, without the list: a bound name runs even if the
    // list lacks it.
    const auto d = drawers_.find(name);
    if (d != drawers_.end() && d->second->draw)
        d->second->draw();
}

const std::vector<QObject*>* ControlBinding::shownBy(const QString& name) const
{
    const auto d = drawers_.find(name);
    // Points into the drawer held by the map; binding that name again can free it.
    return d == drawers_.end() ? nullptr : &d->second->shownBy;
}

QString ControlBinding::ignoredWhy(const QString& name, const QString& field) const
{
    auto i = ignored_.find(name + QLatin1Char('.') + field);
    if (i == ignored_.end()) {
        // A field ignored for a whole array "name" holds for each "name(i)".
        const int paren = name.indexOf(QLatin1Char('('));
        if (paren > 0)
            i = ignored_.find(name.left(paren) + QLatin1Char('.') + field);
    }
    return i == ignored_.end() ? QString() : i->second;
}

QStringList ControlBinding::unbound() const
{
    QStringList out;
    for (const ControlRef& e : controls_.entries())
        if (e.drawn() && !drawers_.count(e.name))
            out << e.name;
    return out;
}

QStringList ControlBinding::unknown() const
{
    QStringList out;
    for (const auto& [name, drawer] : drawers_) {
        const ControlRef* e = controls_.find(name);
        // Also listed: a drawer whose name is on the list only as state-only.
        if (!e || !e->drawn())
            out << name;
    }
    return out;
}

}  // namespace kv
