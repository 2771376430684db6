#include "pos/station/com_ports.h"

#include "pos/station/station_files.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::pos {

std::map<int, QString> PortasCOMEstacao(const QString &arquivo)
{
    std::map<int, QString> portas;
    for (int n = 1; n <= 32; ++n) {
        const QString caminho =
            shared::LeValorIni(arquivo, QStringLiteral("PORTAS_COM"), QStringLiteral("COM%1").arg(n),
                               platform::ftString, QString())
                .toString()
                .trimmed();
        if (!caminho.isEmpty())
            portas[n] = caminho;
    }
    return portas;
}

std::map<int, QString> PortasCOMEstacao()
{
    return PortasCOMEstacao(ArquivoIniEstacao());
}

} // namespace tavil::pos
