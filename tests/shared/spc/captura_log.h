#pragma once

#include <mutex>

#include <QStringList>
#include <QtGlobal>

// Keeps every log line of the program while alive (to show that no line holds a credential).
namespace tavil::test::spc {

struct LinhasLog
{
    std::mutex m;
    QStringList linhas;
};
inline LinhasLog *g_linhasLog = nullptr;

struct CapturaLog
{
    LinhasLog registro;
    QtMessageHandler anterior;
    CapturaLog()
    {
        g_linhasLog = &registro;
        anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &texto) {
            std::lock_guard l(g_linhasLog->m);
            g_linhasLog->linhas << texto;
        });
    }
    ~CapturaLog()
    {
        qInstallMessageHandler(anterior);
        g_linhasLog = nullptr;
    }
};

} // namespace tavil::test::spc
