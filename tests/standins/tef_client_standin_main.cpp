// The TEF client stand-in as a program of the build tree (<build>/tests/tef-client-standin), for tests that
// need the client in a process of its own:
//
//     tef-client-standin REQ_FOLDER RESP_FOLDER JOURNAL [SCRIPT]
//
// SCRIPT holds one answer per line: "APROVA <cents> <nsu> [network] [authorisation] [finalisation]" or
// "RECUSA <message>". The program looks at the request folder every 20 ms until it is ended.
#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QFile>

#include "standins/tef_client_standin.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    tavil::test::TEFClientStandin cliente(args.at(1), args.at(2), args.at(3));
    if (args.size() > 4) {
        QFile roteiro(args.at(4));
        if (roteiro.open(QIODevice::ReadOnly))
            for (const QString &linha :
                 QString::fromUtf8(roteiro.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const QStringList p = linha.trimmed().split(QLatin1Char(' '));
                if (p.value(0) == QLatin1String("APROVA") && p.size() >= 3)
                    cliente.roteiro.push_back(tavil::test::TEFClientStandin::Aprova(
                        p.at(1).toInt(), p.at(2), p.value(3, QStringLiteral("REDECARD")),
                        p.value(4, QStringLiteral("654321")), p.value(5, QStringLiteral("FIN1"))));
                else if (p.value(0) == QLatin1String("RECUSA"))
                    cliente.roteiro.push_back(
                        tavil::test::TEFClientStandin::Recusa(p.mid(1).join(QLatin1Char(' '))));
            }
    }
    tavil::test::TEFClientStandinThread linha(cliente, std::chrono::milliseconds(20));
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
