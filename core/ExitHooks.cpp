#include "ExitHooks.h"

#include <QList>
#include <QPair>

namespace {

QList<QPair<int, std::function<void()>>> &hooks()
{
    static QList<QPair<int, std::function<void()>>> list;
    return list;
}

int lastId = 0;

} // namespace

int ExitHooks::add(std::function<void()> hook)
{
    hooks().append({ ++lastId, std::move(hook) });
    return lastId;
}

void ExitHooks::remove(int id)
{
    QList<QPair<int, std::function<void()>>> &list = hooks();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).first == id) {
            list.removeAt(i);
            return;
        }
    }
}

void ExitHooks::runAll()
{
    // A hook may remove itself (or others) while it runs: take the list first.
    QList<QPair<int, std::function<void()>>> list;
    list.swap(hooks());
    for (int i = list.size() - 1; i >= 0; --i)
        list.at(i).second();
}
