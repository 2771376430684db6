// The point of sale's side of the crash test: takes one card payment of 25,00 from the client stand-in
// program watching the folders under BASE, with the real pauses, and ends at once, before any confirmation;
// with "aguarda" it stays instead (a sale still being taken), saying "pronto" once the payment was taken.
//
//     tef_crt_child BASE [aguarda]
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include <QCoreApplication>

#include "platform/core/currency.h"
#include "shared/payments/tef/tef_processo.h"
#include "shared/routines/system/local_paths.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString base = QString::fromLocal8Bit(argv[1]);
    tavil::shared::PastaLocal = base + QStringLiteral("/local/");
    tavil::shared::tef::TProcessoTEF tef;
    tef.IniciaTEF(QStringLiteral("tefdial"), base + QStringLiteral("/estacao.ini"), false);
    tef.Ultimo_Cartao = true;
    const auto r = tef.TransacaoCRT(tavil::platform::Currency(25));
    if (argc > 2 && std::string_view(argv[2]) == "aguarda") {
        std::puts(r.Result ? "pronto" : "recusado");
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    ::_exit(r.Result ? 0 : 1);
}
