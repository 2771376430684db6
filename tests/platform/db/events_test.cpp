/*
 * Checks that an event posted in one connection reaches a listener built from the same parameters.
 * SP_POST posts the name it is given, the listener's callback adds the count to Received, and the
 * test blocks on Received until the total it expects is there or ten seconds pass.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include <QMap>

#include "db_test_env.h"
#include "platform/db/events.h"
#include "platform/db/query.h"

using namespace tavil::platform::db;

namespace {

struct Received
{
    std::mutex mutex;
    std::condition_variable cv;
    QMap<QString, int> counts;

    void add(const QString &name, int count)
    {
        std::lock_guard lock(mutex);
        counts[name] += count;
        cv.notify_all();
    }
    bool waitFor(const QString &name, int count)
    {
        std::unique_lock lock(mutex);
        // The test is on the running total, so a count that arrived before the wait began still
        // satisfies it.
        return cv.wait_for(lock, std::chrono::seconds(10), [&] { return counts.value(name) >= count; });
    }
};

void post(Connection &c, const QString &name)
{
    Query q(c, QStringLiteral("execute procedure SP_POST(:NOME)"));
    q.param("NOME").setString(name);
    q.execute(); // own transaction: committed, so the event is delivered
}

} // namespace

TEST(EventListener, EventPostedByOneConnectionReachesAnother)
{
    // Declared before the listener so that it is destroyed after it: the callback holds a
    // reference to it.
    Received received;
    EventListener listener(dbtest::params(), {QStringLiteral("EV_A"), QStringLiteral("EV_B")},
                           [&](const QString &name, int count) { received.add(name, count); });
    Connection poster(dbtest::params());
    poster.open();
    post(poster, QStringLiteral("EV_A"));
    ASSERT_TRUE(received.waitFor(QStringLiteral("EV_A"), 1));
    // Re-queued after each delivery: later posts arrive too.
    post(poster, QStringLiteral("EV_B"));
    post(poster, QStringLiteral("EV_A"));
    ASSERT_TRUE(received.waitFor(QStringLiteral("EV_B"), 1));
    ASSERT_TRUE(received.waitFor(QStringLiteral("EV_A"), 2));
    // A rolled-back post is not delivered; an unlistened name is ignored.
    {
        // Nothing commits t, so leaving the block undoes the post.
        Transaction t(poster);
        Query q(poster, QStringLiteral("execute procedure SP_POST('EV_B')"), &t);
        q.execute();
    }
    post(poster, QStringLiteral("OUTRO"));
    // Waiting for this later post gives the two before it time to show up, so their absence below
    // means something.
    post(poster, QStringLiteral("EV_A"));
    ASSERT_TRUE(received.waitFor(QStringLiteral("EV_A"), 3));
    std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.counts.value(QStringLiteral("EV_B")), 1);
    EXPECT_FALSE(received.counts.contains(QStringLiteral("OUTRO")));
}
