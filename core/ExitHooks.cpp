#include "ExitHooks.h"

#include <QList>

namespace {

struct Hook
{
    int id;
    std::function<void()> run;
    std::function<bool()> running;
};

QList<Hook> &hooks()
{
    static QList<Hook> list;
    return list;
}

int lastId = 0;

} // namespace

int ExitHooks::add(std::function<void()> hook, std::function<bool()> running)
{
    hooks().append({ ++lastId, std::move(hook), std::move(running) });
    return lastId;
}

void ExitHooks::remove(int id)
{
    QList<Hook> &list = hooks();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).id == id) {
            list.removeAt(i);
            return;
        }
    }
}

bool ExitHooks::workRunning()
{
    for (const Hook &hook : hooks()) {
        if (hook.running && hook.running())
            return true;
    }
    return false;
}

void ExitHooks::runAll()
{
    // A hook may remove itself (or others) while it runs: take the list first.
    QList<Hook> list;
    list.swap(hooks());
    for (int i = list.size() - 1; i >= 0; --i)
        list.at(i).run();
}
