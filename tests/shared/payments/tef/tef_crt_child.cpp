// Takes one card payment of 25,00 from the client stand-in in the folder given and ends at once, before
// any confirmation: the crash between the payment and the sale's record.
#include <unistd.h>

#include <QCoreApplication>

#include "tef_ambiente.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    tavil::test::AmbienteTEF amb(QStringLiteral("tefdial"), QString::fromLocal8Bit(argv[1]));
    amb.cliente->roteiro.push_back(tavil::test::TEFClientStandin::Aprova(2500, QStringLiteral("424242")));
    tavil::shared::tef::TProcessoTEF tef;
    tef.IniciaTEF(QStringLiteral("tefdial"), amb.ini, false);
    tef.Ultimo_Cartao = true;
    const auto r = tef.TransacaoCRT(tavil::platform::Currency(25));
    ::_exit(r.Result ? 0 : 1);
}
